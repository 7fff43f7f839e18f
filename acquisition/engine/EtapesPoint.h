#pragma once

// Point-by-point acquisition: every tick refreshes the current values (the
// identification frame, then the banana inputs); a point is those values,
// recorded on "Acquisition" or the space bar, or by the automatic recording
// when they moved enough since the last point.

#include "EnregistrementPoint.h"
#include "EtapesMode.h"

class Tgraphe;
class TmoteurAcq;
class TvueMoteur;

class TetapesPoint : public TetapesMode
{
public:
    TetapesPoint(TmoteurAcq &moteur, Tgraphe &graphe, TvueMoteur &vue)
        : moteur(moteur), graphe(graphe), vue(vue)
    {
    }

    QCoro::Task<bool> tic() override; // TimerPoint
    QCoro::Task<bool> lance() override;

    // The current values as a new point, drawn at once; what it gave.
    TissuePoint EnregistrePoint();

private:
    TmoteurAcq &moteur;
    Tgraphe &graphe;
    TvueMoteur &vue;
};
