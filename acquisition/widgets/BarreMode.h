#pragma once

#include "EtatTelvo.h"

#include <QFrame>

#include <array>

class QToolButton;
class Tgraphe;

// "Abscisse et mode d'acquisition": the modes "Temps", "Clavier", "Point",
// then one abscissa button per channel 0 … 10 with its channel.
class TbarreMode : public QFrame
{
    Q_OBJECT
public:
    explicit TbarreMode(QWidget *parent = nullptr);

    // The mode buttons shown or not; the current mode in bold red (maTestU:
    // none).
    void appliqueModes(bool visibles, TmodeAcq gras);
    // The abscissa buttons of the active channels, when there are several;
    // inputs 4 … 9 on a TelvoNex only.
    void ReglageVoies(const Tgraphe &g, bool estTelvoNex, int NbreVoie);
    void cacheBananes(); // a box without banana inputs

    QToolButton *AcqTempsBtn;
    QToolButton *AcqClavierBtn;
    QToolButton *AcqPointBtn;
    std::array<QToolButton *, 11> BtnVoie{}; // Voie0Btn … U3cVoieBtn

signals:
    void modeChoisi(TmodeAcq mode);
    void voieChoisie(int voie); // an abscissa button, by its channel
};
