/*
 * Point-by-point steps: each tick reads the current values through the engine and, when automatic
 * recording runs and the values moved enough, stores them as a point, while "Acquisition" stores
 * one at once. Both go through EnregistrePoint, which draws the point or reports the outcome, and
 * both show the full-table status.
 */
#include "EtapesPoint.h"

#include "Graphe.h"
#include "MoteurAcq.h"
#include "VueMoteur.h"

QCoro::Task<bool> TetapesPoint::tic()
{
    // A false read means the link was destroyed, so nothing more is touched.
    if (const auto suite = co_await moteur.LectureCouranteAsync(); !suite)
        co_return false;
    if (moteur.modifReconnaissance() || !moteur.pointAutoEnCours())
        co_return true;
    if (!pointSignificatif(graphe, moteur.ecart()))
        co_return true;
    if (EnregistrePoint() == TissuePoint::plein) {
        // The table is full: the automatic recording stops there.
        moteur.arreteAuto();
        moteur.MajBoutons();
        vue.setStatut(1, texteTableauPlein);
        co_return true;
    }
    moteur.MajBoutons();
    co_return true;
}

QCoro::Task<bool> TetapesPoint::lance()
{
    if (EnregistrePoint() == TissuePoint::plein) {
        moteur.MajBoutons();
        vue.setStatut(1, texteTableauPlein);
    }
    co_return true;
}

TissuePoint TetapesPoint::EnregistrePoint()
{
    // A channel with no value is named with the error text; a full table is left to the callers,
    // which show its status.
    const TpointEnregistre r = enregistrePoint(graphe);
    switch (r.issue) {
    case TissuePoint::erreurVoie:
        vue.texteVoie(r.voieSansValeur, texteErreurVoie);
        break;
    case TissuePoint::plein:
        break;
    case TissuePoint::enregistre:
        for (int v : r.traces)
            vue.tracePoint(v);
        vue.majVoltmetres();
        break;
    }
    return r.issue;
}
