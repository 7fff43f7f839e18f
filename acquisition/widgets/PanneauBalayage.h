#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
struct TbarreBase;

// The time-base bar of the timed mode: duration, number of points and
// sampling frequency, each with its arrows; elapsed time and progress; the
// trigger button and what it is set to; "Monocoup".
class TpanneauBalayage : public QWidget
{
    Q_OBJECT
public:
    explicit TpanneauBalayage(QWidget *parent = nullptr);

    // The fields, the single-shot box and the trigger as the engine set them;
    // "Monocoup" changes silently.
    void applique(const TbarreBase &b);
    // The time-base controls (fields and arrows) enabled or not.
    void activeBase(bool actif);
    // Elapsed-time label; hidden when `visible` is false.
    void montreDuree(bool visible, const QString &texte);
    void setProgression(int valeur, int maximum);

    QLineEdit *DureeEdit;
    QSpinBox *DureeSpin;
    QLineEdit *NbreEdit;
    QSpinBox *NombreSpin;
    QLineEdit *FechEdit;
    QSpinBox *DeltatSpin;
    QLabel *DureeLabel;
    QProgressBar *Gauge;
    QPushButton *TriggerBtn;
    QLabel *LabelSynchro;
    QCheckBox *MonocoupCB;

signals:
    // One step of an arrow; a frequency up is a shorter period.
    void dureeHaut();
    void dureeBas();
    void nombreHaut();
    void nombreBas();
    void deltatHaut();
    void deltatBas();
    // A typed duration / number of points, on Enter or when leaving the field.
    void dureeSaisie(const QString &texte);
    void nombreSaisi(const QString &texte);
};
