/*
 * Always-on-top tool window with a 2×2 grid of cells, each a group box holding a label, showing
 * the values of up to four active channels. Disposition recomputes the cell assignment from the
 * graph and applies visibility, captions, colours and font sizes; it runs on show, on resize and
 * on each activation. LabelVumetre and GBVumetre look slots up in the last assignment, so before
 * Disposition has run they return null.
 */
#include "VumetreForm.h"

#include "Controles.h"
#include "Graphe.h"
#include "Voie.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>

#include <algorithm>

TVumetreForm::TVumetreForm(const Tgraphe &graphe, std::function<QString(int)> titre,
                           QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), g(graphe), titreVoie(std::move(titre))
{
    setObjectName("VumetreForm");
    auto *grille = new QGridLayout(this);
    grille->setObjectName("GridPanel1");
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setSpacing(0);
    // Row k / 2 and column k % 2: cells 1 and 2 on top, 3 and 4 below.
    for (int k = 0; k < 4; ++k) {
        auto *gb = new QGroupBox(this);
        gb->setObjectName(QStringLiteral("GroupBox%1").arg(k + 1));
        gb->setAutoFillBackground(true);
        // The Ignored policy lets the grid split the window evenly, whatever the label texts.
        gb->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        auto *l = new QLabel(QStringLiteral("0"), gb);
        l->setObjectName(QStringLiteral("Label%1").arg(k + 1));
        l->setFont(QFont(QStringLiteral("Courier New")));
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        grille->addWidget(gb, k / 2, k % 2);
        GroupBox[std::size_t(k)] = gb;
        Label[std::size_t(k)] = l;
    }
    resize(638, 379);
    if (parent)
        move(parent->geometry().center() - QPoint(width() / 2, height() / 2));
}

QLabel *TVumetreForm::LabelVumetre(int voie) const
{
    // A slot outside 0 … NbreAfficheurs − 1, or with cell 0, gives null; cell c is at index c − 1.
    const int c = voie >= 0 && voie < NbreAfficheurs ? cellules.cellule[std::size_t(voie)] : 0;
    return c > 0 ? Label[std::size_t(c - 1)] : nullptr;
}

QGroupBox *TVumetreForm::GBVumetre(int voie) const
{
    const int c = voie >= 0 && voie < NbreAfficheurs ? cellules.cellule[std::size_t(voie)] : 0;
    return c > 0 ? GroupBox[std::size_t(c - 1)] : nullptr;
}

// Caption lines 2 h/6 pixels high, value lines 2 h/3, the value a third down.
void TVumetreForm::tailles(int cellule, int h)
{
    QGroupBox *gb = GroupBox[std::size_t(cellule - 1)];
    QLabel *l = Label[std::size_t(cellule - 1)];
    gb->setFont(fonteDeHauteur(gb->font(), (h / 6) * 2));
    l->setFont(fonteDeHauteur(l->font(), (h / 3) * 2));
    // The label starts a third of h down and fills the rest of the box, at least 1 pixel high.
    l->setGeometry(0, h / 3, gb->width(), std::max(gb->height() - h / 3, 1));
}

void TVumetreForm::Disposition()
{
    cellules = cellulesVumetre(g);
    // With no active channel the cells keep their visibility and texts, and the loop below writes
    // nothing because every cell is 0.
    if (cellules.nbreActives > 0) {
        const std::array<bool, 5> montre = TcellulesVumetre::visibles(cellules.nbreActives);
        for (int k = 1; k <= 4; ++k)
            GroupBox[std::size_t(k - 1)]->setVisible(montre[std::size_t(k)]);
        // Cells without a channel keep nothing of a former one.
        for (int k = 1; k <= 4; ++k)
            if (std::find(cellules.cellule.cbegin(), cellules.cellule.cend(), k) ==
                cellules.cellule.cend()) {
                GroupBox[std::size_t(k - 1)]->setTitle(QString());
                Label[std::size_t(k - 1)]->clear();
            }
        // Applies the layout now, so the cell sizes read below reflect the cells just shown or
        // hidden.
        if (layout())
            layout()->activate();
    }
    QGroupBox *premier = GroupBox[0];
    // h is the first cell's height, capped at 3 × max(width / 8, 11).
    const int h = std::min(premier->height(), 3 * std::max(premier->width() / 8, 11));
    for (int i = 0; i < NbreAfficheurs; ++i) {
        const int c = cellules.cellule[std::size_t(i)];
        // VoieClavier gets no caption, colour or font from here.
        if (c == 0 || i == VoieClavier)
            continue;
        QGroupBox *gb = GroupBox[std::size_t(c - 1)];
        gb->setTitle(titreVoie ? titreVoie(i) : QString());
        // White background with text in the channel's colour, given to both the box and the label.
        QPalette p = gb->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, g.voie(i).couleur);
        gb->setPalette(p);
        Label[std::size_t(c - 1)]->setPalette(p);
        // The calculated channel sizes its texts on its own cell.
        tailles(c, i == VoieCalcIndex ? gb->height() : h);
    }
}

bool TVumetreForm::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        Disposition();
    return QWidget::event(e);
}

void TVumetreForm::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    Disposition();
}

void TVumetreForm::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Disposition();
}

void TVumetreForm::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // Not when the desktop hides it with a minimised main window.
    if (!e->spontaneous())
        emit cache();
}
