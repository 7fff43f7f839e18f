// Point-by-point acquisition without a window: nobody is there to press
// "Acquisition" or the space bar, so the points come from the engine's
// point steps on their own for the time asked. With "Acquisition
// automatique" in the configuration its automatic recording runs (a first
// point, then one whenever the values moved more than the significant
// deviation), as in the window with the box checked; without it, every
// refresh of the values (one a tick) is recorded, as if "Acquisition" were
// pressed each time.
#include "AcquisitionConsole.h"

#include "EnregistrementPoint.h"
#include "Voie.h"

#include <algorithm>

namespace {

// A line of progress at most this often, ms.
constexpr double pasProgression = 10000;
// The end's timer may come this early, ms.
constexpr double toleranceFin = 5;

} // namespace

void TacquisitionConsole::armePoints()
{
    // Points recorded while the capsules were being recognised, or by the
    // previous acquisition, belong to no acquisition of this one.
    moteur.EffaceDonnees();
    pointsEnCours = true;
    debutPoints.start();
    attendsFinPoints();
    if (reglFenetre.pointAuto)
        moteur.EnregistreBtnClick(); // the automatic recording runs from the next tick
}

// The end of the recording, or the next line of progress.
void TacquisitionConsole::attendsFinPoints()
{
    const double reste = options.duree * 1000 - double(debutPoints.elapsed());
    delaiPoints.start(int(std::clamp(reste, 0.0, pasProgression)));
}

// Called after each identification frame of a tick, the values of inputs
// 0 … 3 just read; the rest of the refresh (banana inputs, calculated
// channel) completes in the same turn, before the point is taken.
void TacquisitionConsole::pointsRafraichis(const TresultatReco &r)
{
    if (!pointsEnCours || finie || etat.acq.modeAcq != maPoint)
        return;
    if (graphe.NbreAff > IndiceVecteurMax) {
        // Nothing more fits: the acquisition ends with what it holds.
        dit(texteTableauPlein);
        delaiPoints.start(0);
        return;
    }
    // A new set-up is under way: these values are not a point.
    if (!reglFenetre.pointAuto && !r.ModifReconnaissance)
        moteur.EnregistreBtnClick();
}

QCoro::Task<bool> TacquisitionConsole::finPoints()
{
    if (!pointsEnCours || finie)
        co_return true;
    const qint64 ecoule = debutPoints.elapsed();
    if (double(ecoule) + toleranceFin < options.duree * 1000 &&
        graphe.NbreAff <= IndiceVecteurMax) {
        dit(QStringLiteral("%1 s : %2 point(s)").arg(ecoule / 1000).arg(graphe.NbreAff));
        attendsFinPoints();
        co_return true;
    }
    pointsEnCours = false;
    // "Arrêt": the automatic recording stops before the table is written.
    if (moteur.pointAutoEnCours()) {
        if (const auto suite = co_await moteur.StopBtnClickAsync(); !suite)
            co_return false;
    }
    acquisitionFinie();
    co_return true;
}
