#include "PanneauVoies.h"

#include "Graphe.h"
#include "Voie.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

namespace {

// An active channel's panel: white, caption and value in the channel colour;
// an inactive one goes back to the button face.
void couleurPanneau(QGroupBox *gb, QLabel *label, const Tcourbe &c, bool active)
{
    QPalette p = QApplication::palette(gb);
    if (active) {
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, c.couleur);
    } else {
        p.setColor(QPalette::Window, p.color(QPalette::Button));
    }
    gb->setAutoFillBackground(active);
    gb->setPalette(p);
    label->setPalette(p);
}

} // namespace

TpanneauVoies::TpanneauVoies(QWidget *parent) : QWidget(parent)
{
    setObjectName("PanelVoies");
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(2, 0, 2, 0);
    const QString titres[13] = {"Voie 0", "Voie 1", "Voie 2", "Voie 3",         "I1", "I2",    "I3",
                                "U1",     "U2",     "U3",     "Capteur sur U3", "",   "Calcul"};
    for (int i = 0; i < 13; ++i) {
        if (i == VoieClavier)
            continue;
        auto *gb = new QGroupBox(titres[i], this);
        gb->setObjectName(QStringLiteral("GBvoie%1").arg(i));
        auto *vGb = new QVBoxLayout(gb);
        auto *label = new QLabel(gb);
        label->setObjectName(QStringLiteral("LabelVoie%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(QFont("Calibri", 14));
        vGb->addWidget(label);
        gb->setVisible(i == VoieCapteurIndex || i == VoieCalcIndex);
        v->addWidget(gb);
        GBvoie[size_t(i)] = gb;
        LabelVoie[size_t(i)] = label;
    }
    v->addStretch();
}

void TpanneauVoies::majVoltmetres(const Tgraphe &g, std::uint8_t gammeFrequence)
{
    for (int i = 0; i <= 12; ++i) {
        QLabel *l = LabelVoie[size_t(i)];
        if (l && g.voie(i).active)
            l->setText(g.voie(i).AffVoltmetre(gammeFrequence));
    }
}

void TpanneauVoies::ReglageVoies(const Tgraphe &g, bool estTelvoNex)
{
    for (int i = 0; i <= 10; ++i) {
        QGroupBox *gb = GBvoie[size_t(i)];
        const Tcourbe &c = g.voie(i);
        const bool montre = c.active && (estTelvoNex || i < 4);
        const bool capteur = i == VoieCapteurIndex;
        gb->setVisible(montre || (capteur && estTelvoNex));
        if (capteur)
            gb->setEnabled(estTelvoNex);
        gb->setTitle(c.active ? c.GBcaption()
                              : (capteur ? QStringLiteral("Capteur sur U3") : QString()));
        gb->setToolTip(c.active ? c.capteur : QString());
        couleurPanneau(gb, LabelVoie[size_t(i)], c, c.active);
        LabelVoie[size_t(i)]->clear();
    }

    // The calculated channel has no calibre of its own to show.
    const Tcourbe &x = g.voie(VoieCalcIndex);
    GBvoie[VoieCalcIndex]->setTitle(x.active ? x.nom + QStringLiteral("(Calcul)")
                                             : QStringLiteral("Calcul"));
    couleurPanneau(GBvoie[VoieCalcIndex], LabelVoie[VoieCalcIndex], x, x.active);
}

void TpanneauVoies::montreCalcul(bool visible)
{
    GBvoie[VoieCalcIndex]->setVisible(visible);
}
