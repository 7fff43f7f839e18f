/*
 * Builds the red band with its label and two buttons, hidden at first. No button is connected
 * here.
 */
#include "BandeAbsent.h"

#include "Controles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TbandeAbsent::TbandeAbsent(QWidget *parent) : QFrame(parent)
{
    setObjectName("TelvoAbsent");
    setAutoFillBackground(true);
    // The selectors match the object name set above, so the red fill and the white bold text stay
    // inside this frame.
    setStyleSheet("#TelvoAbsent { background: red; } #TelvoAbsent QLabel { color: "
                  "white; font-weight: bold; }");
    setFocusPolicy(Qt::StrongFocus);
    auto *h = new QHBoxLayout(this);
    TelvoAbsentLabel = new QLabel("TelvoNex non trouvé", this);
    TelvoAbsentLabel->setObjectName("TelvoAbsentLabel");
    ComBtn = new QPushButton("Vérifier la présence d'TelvoNex", this);
    ComBtn->setObjectName("ComBtn");
    setConseil(ComBtn, "Recherche TelvoNex");
    EscapeBtn = new QPushButton("&Abandon", this);
    EscapeBtn->setObjectName("EscapeBtn");
    h->addWidget(TelvoAbsentLabel);
    h->addStretch();
    h->addWidget(ComBtn);
    h->addWidget(EscapeBtn);
    hide();
}
