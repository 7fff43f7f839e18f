/*
 * Runs the heart-rate mode's steps on the engine's turn. Arming starts the box's beat stream with
 * the timer at 500 ms. Each tick restarts a stopped stream and, while recording, publishes the
 * decoder's beats, ending the recording once its duration plus the longest beat period has passed.
 * At construction the decoder gets a clock for beat times and a restart hook that posts relance to
 * run later on the engine's turn; the destructor clears both. lance starts a recording and arret
 * ends it; both report the changed data.
 */
#include "EtapesCardiaque.h"

#include "BaseTemps.h"
#include "CommandesTelvo.h"
#include "DecodeurTelvo.h"
#include "Durees.h"
#include "Graphe.h"
#include "MoteurAcq.h"
#include "VueMoteur.h"

#include <QMetaObject>
#include <QTimer>

#include <algorithm>

namespace {
// No beat can come later than this after the previous one (the decoder keeps
// none longer): a recording whose beats stopped ends that long after its
// duration rather than never.
constexpr double periodeBattementMaxi = 5;
} // namespace

int progressionCardiaqueMax(double duree)
{
    // Two beats a second and never below 1: a 10 s recording shows 20.
    return std::max(arrondiEntier(2 * duree), 1);
}

TetapesCardiaque::TetapesCardiaque(TmoteurAcq &moteur, TetatAcquisition &acq, Tgraphe &graphe,
                                   TcommandesTelvo &commandes, TdecodeurTelvo &decodeur,
                                   TvueMoteur &vue, QTimer *timer)
    : moteur(moteur), acq(acq), graphe(graphe), commandes(commandes), decodeur(decodeur), vue(vue),
      Timer(timer)
{
    horloge.start();
    decodeur.crochets.secondes = [this] { return horloge.nsecsElapsed() / 1e9; };
    // Seen inside the data-available handler: the restart takes its turn.
    decodeur.crochets.relanceCardiaque = [this] {
        // Only one restart is posted at a time; relance clears the flag when it runs.
        if (relancePostee)
            return;
        relancePostee = true;
        // Queued so the restart runs after the data-available handler returns, then waits for the
        // engine's turn like any other step.
        QMetaObject::invokeMethod(
            &this->moteur, [this] { this->moteur.aSonTour([this] { return relance(); }); },
            Qt::QueuedConnection);
    };
}

TetapesCardiaque::~TetapesCardiaque()
{
    decodeur.crochets.secondes = nullptr;
    decodeur.crochets.relanceCardiaque = nullptr;
}

QCoro::Task<bool> TetapesCardiaque::LanceCardiaque()
{
    Timer->setInterval(intervalle);
    co_return co_await commandes.LanceCardiaque();
}

QCoro::Task<bool> TetapesCardiaque::relance()
{
    // Cleared first, so a later request can post again even when this one ends early.
    relancePostee = false;
    // Stopped or left meanwhile: nothing to restart.
    if (acq.modeAcq != maCardiaque || !commandes.CardiaqueEnCours)
        co_return true;
    co_return co_await LanceCardiaque();
}

double TetapesCardiaque::ecoule() const
{
    // Milliseconds since the start plus decalage, in seconds; before any start only decalage
    // counts.
    return (InstantDebut.isValid() ? InstantDebut.elapsed() : 0) / 1000.0 + decalage / 1000.0;
}

void TetapesCardiaque::debutIlYa(qint64 ms)
{
    // Set so that ecoule() gives ms / 1000 now: with 2000 ms already elapsed and ms = 600000,
    // decalage becomes 598000.
    decalage = ms - (InstantDebut.isValid() ? InstantDebut.elapsed() : 0);
}

void TetapesCardiaque::publie()
{
    const int avant = graphe.NbreAff;
    // When the points only grow past those already shown, the new traces are drawn; otherwise, as
    // for the first points, the whole graph is repainted.
    const bool ajout = avant > 0 && graphe.NbreCourant >= avant;
    graphe.CourantVersAff();
    if (ajout)
        vue.traceCourbes();
    else
        vue.repeint();
    // The data is reported as changed but unfinished only when the shown count moved.
    if (moteur.donneesChangees && graphe.NbreAff != avant)
        moteur.donneesChangees(false);
}

QCoro::Task<bool> TetapesCardiaque::tic()
{
    // The stream runs in every state (an identification stopped it).
    if (!commandes.CardiaqueEnCours && moteur.boitePresente()) {
        if (const auto suite = co_await LanceCardiaque(); !suite)
            co_return false;
    }
    switch (acq.etatAcq) {
    case eaAttenteSynchro:
    case eaTerminee:
        break;
    case eaAttenteResul:
    case eaMajResul: {
        const double e = ecoule();
        // With a 60 s recording, the state moves to eaMajResul once more than 65 s have elapsed.
        if (acq.etatAcq == eaAttenteResul && e > acq.duree + periodeBattementMaxi)
            acq.etatAcq = eaMajResul;
        publie();
        vue.setProgression(graphe.NbreAff, progressionCardiaqueMax(acq.duree));
        vue.montreDuree(true, formatDureeHMS(e));
        // The tick that reaches eaMajResul also finishes it: timer back to 500 ms, duration
        // hidden, state eaTerminee, then the data is reported as complete.
        if (acq.etatAcq == eaMajResul) {
            Timer->setInterval(intervalle);
            acq.etatAcq = eaTerminee;
            vue.montreDuree(false, QString());
        }
        moteur.MajBoutons();
        if (acq.etatAcq == eaTerminee && moteur.donneesChangees)
            moteur.donneesChangees(true);
        break;
    }
    }
    co_return true;
}

QCoro::Task<bool> TetapesCardiaque::lance()
{
    // With no active channel or no box nothing starts, yet the step succeeds.
    if (acq.NbreVoie == 0 || !moteur.boitePresente())
        co_return true;
    // The timer stays stopped while the recording is set up, so no tick sees a half-reset state.
    Timer->stop();
    moteur.setReactiver(false);
    // A stream stopped meanwhile would give no beat to record.
    if (!commandes.CardiaqueEnCours) {
        if (const auto suite = co_await LanceCardiaque(); !suite)
            co_return false;
    }
    acq.etatAcq = eaAttenteResul;
    graphe.NbreCourant = 0;
    vue.setProgression(0, progressionCardiaqueMax(acq.duree));
    InstantDebut.start();
    decalage = 0;
    vue.montreDuree(true, formatDureeHMS(0));
    Timer->setInterval(intervalle);
    // "Acquisition" off, "Arrêt" on, "Enregistrement en cours"; the timer on.
    moteur.MajBoutons();
    co_return true;
}

QCoro::Task<bool> TetapesCardiaque::arret()
{
    // Settings are suspended first; a lost link ends the step before the state is touched.
    if (const auto suite = co_await moteur.SuspendReglagesAsync(); !suite)
        co_return false;
    // Only a recording in progress is published and reported as changed; an idle stop just
    // refreshes the buttons.
    const bool enregistrait = acq.etatAcq == eaAttenteResul || acq.etatAcq == eaMajResul;
    acq.etatAcq = eaTerminee;
    if (enregistrait) {
        publie();
        vue.montreDuree(false, QString());
    }
    moteur.MajBoutons();
    if (enregistrait && moteur.donneesChangees)
        moteur.donneesChangees(true);
    co_return true;
}
