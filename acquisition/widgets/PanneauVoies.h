#pragma once

#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class Tcourbe;
class TgroupeSortie;
class Tgraphe;
struct TvaleursVoltmetres;

// The channel panels: one box per channel slot 0 … 12 (slot 11, the keyboard
// variable, has its own box elsewhere) with the channel's value.
class TpanneauVoies : public QWidget
{
    Q_OBJECT
public:
    explicit TpanneauVoies(QWidget *parent = nullptr);

    // The texts a refresh gives to the boxes.
    void appliqueValeurs(const TvaleursVoltmetres &v);
    // Box heights, fonts and colours for the active channels; `hauteurSA`:
    // the height the analog-output box takes off the panel.
    void DispositionVoies(const Tgraphe &g, int NbreVoie, int hauteurSA = 0);
    // Boxes after a change of the channel set-up: shown, caption, hint and
    // colours; values cleared. The sensor box (slot 10) belongs to a TelvoNex.
    void ReglageVoies(const Tgraphe &g, bool estTelvoNex);
    void montreCalcul(bool visible);
    // The calculated channel's box caption: its symbol and "(Calcul)", or
    // "Calcul" while it is off; its hint: the symbol and the unit shown.
    void ReglageCalcul(const Tcourbe &x);

    std::array<QGroupBox *, 13> GBvoie{}; // GBvoie0 …; null for slot 11
    std::array<QLabel *, 13> LabelVoie{};
    TgroupeSortie *SAGroupBox; // "Sortie analogique", below the channels

signals:
    // The panel changed size: the boxes are laid out again.
    void redimensionne();
    // A click on a channel's box or on its value.
    void voieCliquee(int voie);

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void tailles(int i, int h);
};
