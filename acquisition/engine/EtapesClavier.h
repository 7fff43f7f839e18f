#pragma once

// Keyboard acquisition: the abscissa is a value the user types in the grid
// (the keyboard variable, channel 11); Enter records it with the current
// values of the channels, refreshed at every tick like in point mode. An
// earlier row typed again replaces that point's abscissa and measures its
// channels again.

#include "EnregistrementPoint.h"
#include "EtapesMode.h"

class Tgraphe;
class TmoteurAcq;
class TvueMoteur;

class TetapesClavier : public TetapesMode
{
public:
    TetapesClavier(TmoteurAcq &moteur, Tgraphe &graphe, TvueMoteur &vue)
        : moteur(moteur), graphe(graphe), vue(vue)
    {
    }

    // Enter on row `RowEdit` of the grid (2 … NbreAff + 2, the last one being
    // the input row) holding `texte`: true when the point was recorded. A
    // refused value is said to the user and the input row prepared again.
    bool ValideClavier(const QString &texte, int RowEdit);
    TissuePoint EnregistreClavier(int RowEdit);

private:
    TmoteurAcq &moteur;
    Tgraphe &graphe;
    TvueMoteur &vue;
};
