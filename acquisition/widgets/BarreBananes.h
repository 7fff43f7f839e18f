#pragma once

#include <QToolBar>

class QCheckBox;
class QToolButton;

// The banana-input bar of a TelvoNex: one switch per input I1 … U3
// (channels 4 … 9), the 1 A range of I3, the 6 V range of U3, and the search
// for the inputs in use.
class TbarreBananes : public QToolBar
{
    Q_OBJECT
public:
    explicit TbarreBananes(QWidget *parent = nullptr);

    // The switch of channel `voie` (4 … 9), null for the others.
    QToolButton *bouton(int voie) const;

    QToolButton *I1Btn;
    QToolButton *I2Btn;
    QToolButton *I3Btn;
    QCheckBox *I3_1A_cb;
    QToolButton *U1Btn;
    QToolButton *U2Btn;
    QToolButton *U3Btn;
    QCheckBox *u3_6v_cb;
    QToolButton *ChercheUIbtn;
};
