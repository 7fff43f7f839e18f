/*
 * Radar set-up and steps, driven by acq.etatAcq. baseRadar and voieRadar prepare the time base and
 * channel 0. lance arms a recording; tic reads live values while awaiting synchro, then either
 * publishes the box's stream or records one point per tick, and calls fin once arret has moved the
 * state to eaMajResul. The decoder's envoie hook catches the stream's own stop order and queues a
 * stop on the engine.
 */
#include "EtapesRadar.h"

#include "CommandesTelvo.h"
#include "DecodeurTelvo.h"
#include "Durees.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "MoteurAcq.h"
#include "OrdresTelvo.h"
#include "Voie.h"
#include "VueMoteur.h"

#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {
constexpr double maxiDistance = 3;    // m
constexpr double maxiDuree = 0.00875; // s, the echo time of 3 m
} // namespace

void baseRadar(TbaseTemps &b)
{
    // Below seuilRadarAuto the box's stream is used, whose period is fixed at deltatRadarAuto.
    b.radarAuto = b.deltat < seuilRadarAuto;
    if (b.radarAuto)
        b.deltat = deltatRadarAuto;
    // The period is kept: the count follows the duration.
    b.NbreInter = bornePoints(std::nearbyint(b.duree / b.deltat), b.NbreVoie);
    SetDuree(b);
    // The stream stops when the vectors are full: the duration says so.
    if (b.radarAuto && b.NbreInter >= NbreInterMaxi(b.NbreVoie))
        b.duree = std::min(b.duree, b.NbreInter * b.deltat);
}

void voieRadar(Tvoie &v, bool position)
{
    if (position) {
        v.setNomUnite(QStringLiteral("m"));
        v.nom = QStringLiteral("x");
        v.Maxi = maxiDistance;
    } else {
        v.setNomUnite(QStringLiteral("s"));
        v.nom = QStringLiteral("Δt");
        v.Maxi = maxiDuree;
    }
    v.setMinMax(v.Maxi, 0);
}

TetapesRadar::TetapesRadar(TmoteurAcq &moteur, TetatAcquisition &acq, Tgraphe &graphe,
                           TlienTelvo &lien, TdecodeurTelvo &decodeur, TcommandesTelvo &commandes,
                           TvueMoteur &vue)
    : moteur(moteur), acq(acq), graphe(graphe), lien(lien), decodeur(decodeur),
      commandes(commandes), vue(vue)
{
    // The hook sees each order the decoder sends; only the radar's stop order calls stoppe. The
    // destructor clears it so it no longer points at this object.
    decodeur.crochets.envoie = [this](const QByteArray &ordre) {
        if (ordre == ordre::stopRadar())
            stoppe();
    };
}

TetapesRadar::~TetapesRadar()
{
    decodeur.crochets.envoie = nullptr;
}

void TetapesRadar::stoppe()
{
    // The call is queued because the decoder runs inside the data-available handler; the QPointer
    // drops it if the engine is gone by then, and aSonTour runs envoieArret as a sequence of its
    // own.
    const QPointer<TmoteurAcq> m(&moteur);
    QMetaObject::invokeMethod(
        &moteur,
        [m, this] {
            if (!m)
                return;
            m->aSonTour([this] { return envoieArret(); });
        },
        Qt::QueuedConnection);
}

QCoro::Task<bool> TetapesRadar::envoieArret()
{
    const TresultatLien r = co_await lien.ecrit(ordre::stopRadar());
    // True unless the link was destroyed during the write.
    co_return !r.lienDetruit;
}

QCoro::Task<bool> TetapesRadar::lance()
{
    // The graph restarts empty.
    graphe.NbreAff = 0;
    // Both counts at zero so publishing and step recording start again at index 0.
    graphe.NbreCourant = 0;
    acq.AcqEnCours = true;
    if (moteur.radarAutomatique()) {
        // The stream needs the decoder reset before the order is written, so that the first count
        // is parsed from its first byte.
        moteur.setIntervalle(intervalleRadar);
        decodeur.premierOctet = true;
        decodeur.PremierCarac = 0;
        // Read from the order on: the first count comes at once.
        decodeur.etatAvail = eaRadarAuto;
        const TresultatLien r = co_await lien.ecrit(ordre::lanceRadar());
        if (r.lienDetruit)
            co_return false;
    } else {
        // Step mode ticks once per period in ms, at least 1: 0.5 s gives 500, 0.0004 s rounds to 0
        // and becomes 1.
        moteur.setIntervalle(std::max(arrondiEntier(acq.deltat * 1000), 1));
    }
    vue.repeint();
    co_return true;
}

QCoro::Task<bool> TetapesRadar::arret()
{
    // The step-by-step recording ends with its duration only.
    if (!moteur.radarAutomatique() || acq.etatAcq != eaAttenteResul)
        co_return true;
    // eaMajResul makes the next tick call fin.
    acq.etatAcq = eaMajResul;
    // What comes after the stop is not stored.
    decodeur.etatAvail = eaNone;
    const TresultatLien r = co_await lien.ecrit(ordre::stopRadar());
    co_return !r.lienDetruit;
}

QCoro::Task<bool> TetapesRadar::tic()
{
    switch (acq.etatAcq) {
    case eaAttenteSynchro:
        co_return co_await moteur.LectureCouranteAsync();
    case eaAttenteResul:
        if (!moteur.radarAutomatique())
            co_return co_await enregistrePas();
        publie();
        // Progress is the points received against NbreInter − 1, never below 0.
        vue.setProgression(graphe.NbreCourant, std::max(graphe.NbreInter - 1, 0));
        // "Enregistrement en cours" with the first point.
        moteur.MajBoutons();
        break;
    case eaMajResul:
        fin();
        break;
    case eaTerminee:
        // Until "RàZ".
        break;
    }
    co_return true;
}

void TetapesRadar::publie()
{
    const int avant = graphe.NbreAff;
    graphe.CourantVersAff();
    // A full repaint for the first batch or when the count shrank; otherwise only the new part of
    // the curves is traced.
    if (avant == 0 || graphe.NbreCourant < avant)
        vue.repeint();
    else
        vue.traceCourbes();
    Tcourbe &v = graphe.voie(0);
    if (graphe.NbreAff > 0) {
        vue.majVoltmetres();
        // The index is clamped to IndiceVecteurMax, so the live value is the last point shown
        // without reading past the vectors.
        v.valeurAff = v.vecteurAff[size_t(std::min(graphe.NbreAff - 1, IndiceVecteurMax))];
        vue.majVoltmetres();
    }
    // donneesChangees(false) fires only when points were added.
    if (moteur.donneesChangees && graphe.NbreAff != avant)
        moteur.donneesChangees(false);
}

QCoro::Task<bool> TetapesRadar::enregistrePas()
{
    // The time is taken before the read, so it is stored alongside the value that read returns.
    const double t = secondesDepuis(moteur.instantDebut());
    Tcourbe &temps = graphe.voie(VoieTemps);
    temps.ValeurCourante = t;
    if (const std::optional<bool> lu = co_await commandes.LitRadar(); !lu)
        co_return false;
    const int n = graphe.NbreAff;
    // A point is stored only while its index fits the vectors; beyond IndiceVecteurMax the read
    // still updates the live value.
    if (n >= 0 && n <= IndiceVecteurMax) {
        Tcourbe &v = graphe.voie(0);
        for (Tcourbe *c : {&temps, &v}) {
            c->vecteurCourant[size_t(n)] = c->ValeurCourante;
            c->vecteurAff[size_t(n)] = c->ValeurCourante;
        }
        graphe.NbreAff = n + 1;
        graphe.NbreCourant = n + 1;
        vue.tracePoint(0);
        vue.setProgression(graphe.NbreAff, std::max(graphe.NbreInter - 1, 0));
        if (moteur.donneesChangees)
            moteur.donneesChangees(false);
    }
    // The tick whose time reaches the duration stores its point, then ends the recording; e.g. 10
    // s at 1 s periods ends at the tick with t ≥ 10.
    if (t >= acq.duree || graphe.NbreAff > IndiceVecteurMax) {
        acq.etatAcq = eaTerminee;
        acq.AcqEnCours = false;
        vue.curseurNormal();
        if (moteur.donneesChangees)
            moteur.donneesChangees(true);
    }
    moteur.MajBoutons();
    co_return true;
}

void TetapesRadar::fin()
{
    // The decoder stops storing before the final copy, so what is drawn is exactly what had come.
    decodeur.etatAvail = eaNone;
    graphe.CourantVersAff();
    vue.repeint();
    Tcourbe &v = graphe.voie(0);
    if (graphe.NbreAff > 0)
        v.valeurAff = v.vecteurAff[size_t(std::min(graphe.NbreAff - 1, IndiceVecteurMax))];
    vue.majVoltmetres();
    // The progress bar is shown full.
    const int maxi = std::max(graphe.NbreInter - 1, 0);
    vue.setProgression(maxi, maxi);
    acq.etatAcq = eaTerminee;
    acq.AcqEnCours = false;
    vue.curseurNormal();
    moteur.MajBoutons();
    if (moteur.donneesChangees)
        moteur.donneesChangees(true);
}
