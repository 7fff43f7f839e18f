/*
 * Builds the fixed toolbar of banana inputs: six checkable switches, two range check boxes and the
 * search button. It also maps a channel number to its switch. No signal is connected here.
 */
#include "BarreBananes.h"

#include "Controles.h"

#include <QCheckBox>
#include <QToolButton>

TbarreBananes::TbarreBananes(QWidget *parent) : QToolBar("Entrées bananes", parent)
{
    setObjectName("UIToolBar");
    setMovable(false);
    // Each switch is made checkable and added in call order, which sets its place on the bar.
    const auto bascule = [this](const char *nom, const QString &texte) {
        auto *b = new QToolButton(this);
        b->setObjectName(nom);
        b->setText(texte);
        b->setCheckable(true);
        addWidget(b);
        return b;
    };
    const auto caseCochee = [this](const char *nom, const QString &texte) {
        auto *c = new QCheckBox(texte, this);
        c->setObjectName(nom);
        addWidget(c);
        return c;
    };
    I1Btn = bascule("I1Btn", " I1  ");
    I2Btn = bascule("I2Btn", " I2 ");
    I3Btn = bascule("I3Btn", " I3 ");
    I3_1A_cb = caseCochee("I3_1A_cb", "1 A");
    addSeparator();
    U1Btn = bascule("U1Btn", " U1 ");
    U2Btn = bascule("U2Btn", " U2 ");
    U3Btn = bascule("U3Btn", " U3 ");
    u3_6v_cb = caseCochee("u3_6v_cb", "6 V");
    addSeparator();
    ChercheUIbtn = new QToolButton(this);
    ChercheUIbtn->setObjectName("ChercheUIbtn");
    ChercheUIbtn->setText("?");
    setConseil(ChercheUIbtn, "?|Recherche des entrées utilisées");
    addWidget(ChercheUIbtn);
}

// Channels 4 … 9 map to I1 … U3 in that order. Every other number, 10 included, gives null, which
// callers must check.
QToolButton *TbarreBananes::bouton(int voie) const
{
    switch (voie) {
    case 4:
        return I1Btn;
    case 5:
        return I2Btn;
    case 6:
        return I3Btn;
    case 7:
        return U1Btn;
    case 8:
        return U2Btn;
    case 9:
        return U3Btn;
    default:
        return nullptr;
    }
}
