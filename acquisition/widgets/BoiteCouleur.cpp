/*
 * A combo box whose colour items carry their QColor as data, followed by a last "Autre…" item
 * without data that opens the colour dialog. precedente holds the last colour set or chosen, so
 * couleur() and a cancelled dialog can fall back on it.
 */
#include "BoiteCouleur.h"

#include <QColorDialog>
#include <QPixmap>

namespace {

QIcon pastille(const QColor &c)
{
    QPixmap p(16, 12);
    p.fill(c);
    return QIcon(p);
}

} // namespace

TboiteCouleur::TboiteCouleur(QWidget *parent) : QComboBox(parent)
{
    const std::pair<const char *, QColor> standard[] = {
        {"Noir", QColor(0, 0, 0)},          {"Bordeaux", QColor(128, 0, 0)},
        {"Vert", QColor(0, 128, 0)},        {"Olive", QColor(128, 128, 0)},
        {"Bleu marine", QColor(0, 0, 128)}, {"Violet", QColor(128, 0, 128)},
        {"Sarcelle", QColor(0, 128, 128)},  {"Gris", QColor(128, 128, 128)},
        {"Argent", QColor(192, 192, 192)},  {"Rouge", QColor(255, 0, 0)},
        {"Citron vert", QColor(0, 255, 0)}, {"Jaune", QColor(255, 255, 0)},
        {"Bleu", QColor(0, 0, 255)},        {"Fuchsia", QColor(255, 0, 255)},
        {"Cyan", QColor(0, 255, 255)},      {"Blanc", QColor(255, 255, 255)},
    };
    for (const auto &[nom, c] : standard)
        addItem(pastille(c), QString::fromUtf8(nom), c);
    // Must stay the last item, since indexAutre() is count() - 1.
    addItem(QStringLiteral("Autre…"));
    precedente = standard[0].second;
    connect(this, &QComboBox::activated, this, &TboiteCouleur::choisit);
}

QColor TboiteCouleur::couleur() const
{
    const QVariant v = currentData();
    // On "Autre…", which has no data, the previous colour is returned.
    return v.canConvert<QColor>() ? v.value<QColor>() : precedente;
}

void TboiteCouleur::setCouleur(const QColor &c)
{
    const QColor rgb = QColor(c.rgb()); // colours are kept without transparency
    int i = findData(rgb);
    if (i < 0) {
        // Inserted just before "Autre…", so the new item ends up at indexAutre() - 1. A colour
        // already listed is found by findData and is not added twice.
        insertItem(indexAutre(), pastille(rgb), QStringLiteral("Personnalisée"), rgb);
        i = indexAutre() - 1;
    }
    setCurrentIndex(i);
    precedente = rgb;
}

void TboiteCouleur::choisit(int index)
{
    if (index != indexAutre()) {
        precedente = couleur();
        return;
    }
    const QColor c = QColorDialog::getColor(precedente, this);
    // A cancelled dialog gives an invalid colour, so the previous colour is selected again, which
    // also moves the selection off "Autre…".
    setCouleur(c.isValid() ? c : precedente);
}
