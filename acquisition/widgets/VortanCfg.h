#pragma once

// "Vortan": the optical fork's settings (stripe pitch, unit and symbol of the
// position, sign of a fall, automatic stop). While it is open and active the
// box is in its live position mode and the rule's position is shown every
// 250 ms; closing it or leaving it ends that mode.
//
// The dialog does not talk to the box: the window gives it the requests,
// each a sequence that takes the link's turn.

#include "LectureVoie.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
struct TreglagesTelvo;

// Position text of a count of the fork ("z=0.0036 m"); empty for a count that
// is no position (16 or less, above 59999).
QString textePositionVortan(int compte, double pas, const QString &symbole, const QString &unite);

class TVortanCfg : public QDialog
{
    Q_OBJECT
public:
    TVortanCfg(TreglagesTelvo &reglages, const TaccesBoitier &acces, QWidget *parent);

    static constexpr int periode = 250; // ms
    static constexpr int longueurSymbole = 8;
    static const QString messagePas;

    // The box into its live position mode (0x0F, then 0x10 10 ms later), one
    // sequence; set by the window.
    std::function<void()> entreeReglage;
    std::function<void(const QString &)> signaleErreur;

    bool modif = false;

    // The fields from the settings, and the live position mode entered.
    void charge();
    // "Taille des traits" left or validated: step, unit and symbol stored at
    // once. False (with the message) when the step is not a positive number.
    bool stockePas();
    // OK: everything stored; false when refused (the dialog stays).
    bool valide();
    bool enDirect() const { return direct; }

    QLineEdit *PasEdit, *UniteEdit, *SymboleEdit;
    QCheckBox *SensCB;
    QGroupBox *ArretGroupe;
    QCheckBox *ActifCB;
    QLabel *DureeLabel;
    QSpinBox *DureeSpin;
    QLabel *PositionLabel;
    QPushButton *DefautBtn;

protected:
    bool event(QEvent *e) override;
    void done(int r) override;

private:
    void entre();
    void sort();
    void tic();
    void montre(std::optional<int> compte);

    TreglagesTelvo &reglages;
    const TaccesBoitier &acces;
    QTimer timer;
    bool direct = false;  // in the live position mode (0x12 not sent yet)
    bool attente = false; // a reading is on its way
};
