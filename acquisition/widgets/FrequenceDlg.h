#pragma once

// "Capsule synchro": the synchro capsule's channel as the trigger input of a
// timed acquisition or as a frequency meter, with its name, meaning, colour,
// marker, the edge it triggers on, and the frequency unit and bounds.
//
// It edits one channel by index and the frequency settings given to `charge`;
// `valide` (OK) stores them, sets `modif` when the channel's use or unit
// changed, and refuses bounds that are not positive numbers (a message, the
// field keeps the focus). The window applies what follows (`apresFrequence`).

#include "EtatTelvo.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TboiteCouleur;
class TgroupeRadio;
class Tgraphe;

// The frequency settings the dialog edits besides the channel.
struct TreglageFrequence
{
    double FreqMin = 1;   // Hz, the lowest frequency measured
    double FreqMax = 100; // Hz, the top of the display
    bool FreqTourMin = false;
};

class TTelvoFrequenceDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TTelvoFrequenceDlg(Tgraphe &graphe, QWidget *parent = nullptr);

    // Opening on channel `voie`: its settings and `r` into the controls.
    void charge(int voie, const TreglageFrequence &r);
    // OK: false when "Maxi" or "Mini" is refused (nothing is stored then).
    bool valide();

    int voieCourante = 0;
    bool modif = false;
    TreglageFrequence reglage; // as stored by the last OK

    QLineEdit *NomEdit, *SignifEdit;
    TboiteCouleur *Couleur;
    QComboBox *MotifBox;
    TgroupeRadio *ModeRG; // "Mode de fonctionnement"
    QStackedWidget *Pages;
    QGroupBox *PageTemps, *PageFrequence;
    TgroupeRadio *SensRG, *UniteRG;
    QLineEdit *MaxiEdit, *MiniEdit;
    QPushButton *OkBtn, *FermerBtn;

    std::function<void(const QString &)> signaleErreur;

signals:
    void aide(int contexte);

private:
    void montrePage(int mode);
    // The bound typed in `champ`, or none (a message) when it is not a
    // positive number.
    std::optional<double> borne(QLineEdit *champ, const QString &nom);

    Tgraphe &graphe;
};
