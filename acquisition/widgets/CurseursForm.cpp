/*
 * Shows the cursor values in a fixed-size, read-only table of seven rows by two columns, inside a
 * tool window that stays on top of its parent. remplit copies the texts into the cells, and texte
 * reads a cell back. The constructor creates every cell item once, and later calls only change
 * their text. On its first showing the window centres itself on the parent's window. Closing it
 * emits ferme.
 */
#include "CurseursForm.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int largeurColonne = 84;
constexpr int hauteurLigne = 24;
constexpr int nbreLignes = 7;

} // namespace

TCurseursForm::TCurseursForm(QWidget *fenetre)
    : QWidget(fenetre, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName("CurseursForm");
    setWindowTitle(QStringLiteral("Curseurs"));
    setFont(QFont(QStringLiteral("Calibri")));
    // Rows and columns are fixed here; remplit and the fixed size below both assume nbreLignes
    // rows of 2 columns.
    Grid = new QTableWidget(nbreLignes, 2, this);
    Grid->setObjectName("Grid");
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    // Display only: no editing, selection, focus or scroll bars, so the grid can never grow past
    // the fixed window size.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    Grid->setFocusPolicy(Qt::NoFocus);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c < 2; ++c)
        Grid->setColumnWidth(c, largeurColonne);
    for (int l = 0; l < nbreLignes; ++l) {
        Grid->setRowHeight(l, hauteurLigne);
        for (int c = 0; c < 2; ++c) {
            // Every cell gets its item here, so remplit can use Grid->item(l, c) without a null
            // check.
            auto *item = new QTableWidgetItem;
            item->setForeground(couleurLigne(l));
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            Grid->setItem(l, c, item);
        }
    }
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(Grid);
    // Example: with a 1-pixel frame, cadre = 2, giving 2*84+2 = 170 wide and 7*24+2 = 170 high.
    const int cadre = 2 * Grid->frameWidth();
    setFixedSize(2 * largeurColonne + cadre, nbreLignes * hauteurLigne + cadre);
}

QColor TCurseursForm::couleurLigne(int ligne)
{
    // Rows cycle through three colours: rows 0, 3 and 6 take the first, rows 1 and 4 the second,
    // rows 2 and 5 the third.
    return couleurCurseurs[ligne % 3];
}

void TCurseursForm::remplit(const TlignesCurseurs &lignes)
{
    for (int l = 0; l < nbreLignes; ++l)
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem *item = Grid->item(l, c);
            // `lignes` must hold at least nbreLignes rows of two texts each.
            const QString &t = lignes[std::size_t(l)][std::size_t(c)];
            // Only cells whose text changed are set, so a steady refresh repaints nothing.
            if (item->text() != t)
                item->setText(t);
        }
}

QString TCurseursForm::texte(int ligne, int colonne) const
{
    const QTableWidgetItem *item = Grid->item(ligne, colonne);
    // An out-of-range cell has no item and reads as an empty string.
    return item ? item->text() : QString();
}

void TCurseursForm::closeEvent(QCloseEvent *e)
{
    e->accept();
    emit ferme();
}

void TCurseursForm::showEvent(QShowEvent *e)
{
    // centree limits the centring to the first showing, so a position the user chose later is
    // kept.
    if (!centree && parentWidget()) {
        centree = true;
        const QRect f = parentWidget()->window()->frameGeometry();
        move(f.center() - QPoint(width() / 2, height() / 2));
    }
    QWidget::showEvent(e);
}
