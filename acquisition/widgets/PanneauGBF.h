#pragma once

// The function generator's panel above the graph ("S.A." down): waveform,
// amplitude, offset and frequency, the preview, the update lamps; and under
// it the panel of the arbitrary waveform's expression. It edits the analog
// output (TSA) and tells the window when the box must be loaded again.

#include <QWidget>

#include <array>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLCDNumber;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;
class TSA;

enum TledGBF { lGray, lRed, lGreen };
enum TuniteGBF { uHz, ukHz, umHz };

// The frequency display: value in the unit pressed.
struct TaffichageGBF
{
    double valeur = 100;
    TuniteGBF unite = uHz;
};
// What the display shows for f Hz with `unite` pressed.
TaffichageGBF afficheFrequence(double f, TuniteGBF unite);
// Hz of a displayed value.
double frequenceAffichee(double valeur, TuniteGBF unite);

class TpanneauGBF : public QWidget
{
    Q_OBJECT
public:
    explicit TpanneauGBF(TSA &sa, QWidget *parent = nullptr);

    bool estTelvoNex = true;
    // "S.A." down: the panel (and the expression's, for "Arbitraire") shown.
    void montre(bool sa);
    // The generator update run by every change: the settings into the
    // output, the period computed, the box to be loaded (aFaire).
    void MajGBF();
    // The box was loaded with the settings shown.
    void chargementFait();
    // The box was gone: the controls are given back, the settings still to
    // load.
    void chargementManque();
    void setLedGBF(TledGBF l);
    void setLedArbitraire(TledGBF l);
    TledGBF ledGBF() const { return LedGBF; }
    TledGBF ledArbitraire() const { return LedArbitraire; }
    // The display from a frequency in Hz (the unit follows the value).
    void setFrequence(double f);
    TuniteGBF unite() const;
    void setUnite(TuniteGBF u);
    QString texteFrequence() const; // value text of the display
    int signalChoisi() const;       // pressed waveform button, -1 none
    void choisitSignal(int s);      // presses it (no update)

    // "+"/"-" of the digit with this step (100 … 0.01, in the unit shown).
    void pas(double pas, bool plus);
    void AmplitudeEditExit();
    void OffsetEditExit();
    void FreqEditExit();
    // The scroll bars from the amplitude and offset texts, then the update
    // (a configuration read).
    void depuisTextes();

    QWidget *PanelArbitraire; // the expression's panel, placed by the window
    QGroupBox *AmplitudeGB;
    QLineEdit *AmplitudeEdit;
    QScrollBar *AmplitudeScroll;
    QGroupBox *OffsetGB;
    QLineEdit *OffsetEdit;
    QScrollBar *OffsetScroll;
    QPushButton *ZeroBtn;
    QWidget *FreqPanel;
    QLCDNumber *LCD10k;
    std::array<QToolButton *, 3> UniteBtn{}; // Hz, kHz, mHz
    std::array<QToolButton *, 10> PasBtn{};  // + of each digit, then -
    QLineEdit *FreqEdit;
    QToolButton *MajGBFBtn;
    std::array<QToolButton *, 5> SignalBtn{}; // Carré … Arbitraire
    QWidget *GBFpaintBox;
    QLineEdit *ExpressionEdit;
    QPushButton *MajArbitrBtn;
    QToolButton *AideBtn;
    QTimer *TimerGBF;
    int compteurGBF = 0;

    // The box is to be loaded (SA_afaire).
    std::function<void()> aFaire;
    // "Validation": load the box now.
    std::function<void()> chargeMaintenant;
    // The expression was refused: its reason.
    std::function<void(const QString &)> erreurExpression;
    // The syntax help (a modal dialog unless replaced).
    std::function<void()> montreSyntaxe;

protected:
    // A click in the frequency box empties it.
    bool eventFilter(QObject *o, QEvent *e) override;

signals:
    // "S.A." panels shown or hidden: the channel panels are laid out again.
    void disposition();

private:
    void TimerGBFTimer();
    void defilement();
    void valeursDepuisBarres();
    void majTimer();
    void lampe(QToolButton *b, TledGBF l);
    void syntaxe();

    TSA &sa;
    QButtonGroup *signaux;
    QButtonGroup *unites;
    TledGBF LedGBF = lGray;
    TledGBF LedArbitraire = lGreen;
    bool saBas = false;
};
