/*
 * Builds a status bar of two labels, a mode panel of fixed minimum width and a message panel that
 * takes the remaining width, and reads or writes either one by index.
 */
#include "BarreStatut.h"

#include <QLabel>

TbarreStatut::TbarreStatut(QWidget *parent) : QStatusBar(parent)
{
    setObjectName("StatusBar");
    setSizeGripEnabled(true);
    for (int i = 0; i < 2; ++i) {
        panneaux[i] = new QLabel(this);
        panneaux[i]->setObjectName(QStringLiteral("StatusBarPanel%1").arg(i));
        addWidget(panneaux[i], i == 0 ? 0 : 1);
    }
    panneaux[0]->setMinimumWidth(200);
    panneaux[0]->setText("Acquisition temporelle");
}

void TbarreStatut::setStatut(int panneau, const QString &texte)
{
    // Only the lowest bit of the index counts: 2 writes panel 0, while 3 and -1 write panel 1.
    panneaux[panneau & 1]->setText(texte);
}

QString TbarreStatut::statut(int panneau) const
{
    return panneaux[panneau & 1]->text();
}
