/*
 * Drives the box's acquisition for every mode. Each timer tick, click, key press, frame hook and
 * test end becomes a sequence: aSonTour waits for the link's turn, runs the body, then, if the
 * body returned true, runs finTrame to recognise any frame that came meanwhile. The tick chooses
 * its path from modeAcq. Fast time sweeps are fed by the data-available handler installed by
 * lieDecodeur. Slow time sweeps take one point per tick. The other modes go through the step
 * objects from etapes(). Flags such as lancementPoste, repeintDiffere, trameRecue and LectureReco
 * carry state between sequences, beside acq.etatAcq.
 */
#include "MoteurAcq.h"

#include "CommandesTelvo.h"
#include "DecodeurTelvo.h"
#include "Durees.h"
#include "EtapesCardiaque.h"
#include "EtapesClavier.h"
#include "EtapesFourche.h"
#include "EtapesPoint.h"
#include "EtapesRadar.h"
#include "EtapesTest.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "SortieBinaire.h"
#include "Voie.h"

#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
constexpr double deltatRapide = 0.011; // s: below, the elapsed time is not shown
constexpr int toucheEspace = 32;
constexpr int toucheSuppr = 46;
constexpr int toucheInsert3 = 3;
} // namespace

// Wires the timer, link loss and the decoder and command hooks to this engine, and installs one
// step object per mode that has one.
TmoteurAcq::TmoteurAcq(TetatTelvo &etat, Tgraphe &g, TlienTelvo &l, TdecodeurTelvo &d,
                       TcommandesTelvo &c, TvueMoteur &v, QTimer *timer, QObject *parent)
    : QObject(parent), reconnaissance(etat.catalogue.tableCapsules), acq(etat.acq),
      reglages(etat.reglages), graphe(g), lien(l), decodeur(d), commandes(c), vue(v), Timer(timer),
      frequence(l, d, g, etat.acq, etat.reglages)
{
    // Each timeout goes through TimerTimer, which drops the tick when a sequence holds the link.
    connect(Timer, &QTimer::timeout, this, &TmoteurAcq::TimerTimer);
    // After the sequence that was running has given up.
    connect(&lien, &TlienTelvo::lienPerdu, this, &TmoteurAcq::boitePerdue, Qt::QueuedConnection);
    // A sweep length is needed later: DureeResulMax and the progress bar both use NbreInter.
    if (graphe.NbreInter <= 0)
        graphe.NbreInter = 64; // start value of the time base
    // A trigger threshold outside seuilMini … seuilMaxi, such as one read from an old setting, is
    // put back to the middle.
    if (graphe.valeurSynchro < seuilMini || graphe.valeurSynchro > seuilMaxi)
        graphe.valeurSynchro = seuilMilieu;
    // The frame is recognised by the sequence that asked for it, once read;
    // one that came with no sequence left, by a sequence of its own.
    decodeur.crochets.finReco = [this] {
        // Set even while a sequence runs: that sequence's finTrame sees the flag and recognises
        // the frame before giving the turn back.
        trameRecue = true;
        // Queued, so the new sequence starts from the event loop and not inside the decoder's
        // callback.
        if (!lien.estOccupe())
            QMetaObject::invokeMethod(
                this, [this] { aSonTour([this] { return finTrame(); }); }, Qt::QueuedConnection);
    };
    decodeur.crochets.calculeVoieCalculee = [this] { calculVoieCalculee(); };
    decodeur.crochets.majVoltmetres = [this] { vue.majVoltmetres(); };
    decodeur.crochets.majVoltmetresTous = [this] { vue.majVoltmetresTous(); };
    // These hooks let the command code suspend and restore settings and stop an acquisition
    // through this engine.
    TcrochetsHauteFreq &h = commandes.crochetsHauteFreq;
    h.suspendReglages = [this] { return SuspendReglagesAsync(); };
    h.restaureReglages = [this] { RestaureReglages(); };
    h.arret = [this] { return StopBtnClickAsync(); };
    // False when no sortieAnalogiqueActive callback is set.
    h.sortieAnalogiqueActive = [this] {
        return sortieAnalogiqueActive && sortieAnalogiqueActive();
    };
    h.hauteFreqChange = [this](bool active) {
        if (hauteFreqChange)
            hauteFreqChange(active);
    };
    // Modes given no step object here, such as maTemps, get sansEtapes from etapes().
    setEtapes(maPoint, std::make_unique<TetapesPoint>(*this, graphe, vue));
    setEtapes(maClavier, std::make_unique<TetapesClavier>(*this, graphe, vue));
    setEtapes(maRadar,
              std::make_unique<TetapesRadar>(*this, acq, graphe, lien, decodeur, commandes, vue));
    setEtapes(maVortan, std::make_unique<TetapesFourche>(*this, acq, graphe, lien, decodeur, vue,
                                                         reglages));
    // One type serves both input tests; m tells them apart.
    for (TmodeAcq m : {maTestU, maTestI})
        setEtapes(m, std::make_unique<TetapesTest>(m, *this, acq, graphe, lien, decodeur, vue));
    setEtapes(maCardiaque, std::make_unique<TetapesCardiaque>(*this, acq, graphe, commandes,
                                                              decodeur, vue, Timer));
    // The end of a test's sweeps is seen by the data-available handler: the
    // evaluation waits for its turn.
    decodeur.crochets.finTest = [this](TetatAvail e) {
        QMetaObject::invokeMethod(
            this, [this, e] { aSonTour([this, e] { return finTestAsync(e); }); },
            Qt::QueuedConnection);
    };
}

// Besides the table, typed pointers to the keyboard and heart-rate step objects are kept for the
// calls that need those types.
void TmoteurAcq::setEtapes(TmodeAcq mode, std::unique_ptr<TetapesMode> e)
{
    // dynamic_cast gives null when the object is not of that type.
    if (mode == maClavier)
        etapesClavier = dynamic_cast<TetapesClavier *>(e.get());
    if (mode == maCardiaque)
        etapesCardiaque = dynamic_cast<TetapesCardiaque *>(e.get());
    etapesModes.at(mode) = std::move(e);
}

TetapesMode &TmoteurAcq::etapes(TmodeAcq mode)
{
    // A mode past the table or an empty slot gives sansEtapes, so tic, lance and arret can be
    // called for any mode.
    TetapesMode *e = mode < etapesModes.size() ? etapesModes[mode].get() : nullptr;
    return e ? *e : sansEtapes;
}

// The hooks capture this, so they are cleared before the decoder and the commands can call them
// again.
TmoteurAcq::~TmoteurAcq()
{
    decodeur.crochets.finReco = nullptr;
    decodeur.crochets.calculeVoieCalculee = nullptr;
    decodeur.crochets.majVoltmetres = nullptr;
    decodeur.crochets.majVoltmetresTous = nullptr;
    decodeur.crochets.finTest = nullptr;
    commandes.crochetsHauteFreq = {};
}

// With deltat = 1/64 s: 4 × 0.015625 + 2 = 2.0625 s. A negative deltat gives 2 s, and one above
// 3600 s is taken as 3600 s.
double TmoteurAcq::silenceMax() const
{
    // A few sampling periods, and room for a window busy for a while.
    return 4 * std::clamp(acq.deltat, 0.0, 3600.0) + 2;
}

// In time mode, a frequency channel or the 50 Hz filter makes the sweep slow: sampled once per
// tick instead of streamed.
bool TmoteurAcq::lent() const
{
    return acq.modeAcq == maTemps && (graphe.avecFrequence || filtrage50HzGlb);
}

int TmoteurAcq::intervalle() const
{
    return Timer->interval();
}

void TmoteurAcq::setIntervalle(int ms)
{
    Timer->setInterval(ms);
}

// Without a box the timer stays stopped; a click or a found box starts it again.
void TmoteurAcq::activeTimer()
{
    // The input tests run without the timer: their sweeps drive them.
    if (lien.TelvoPresent && acq.modeAcq != maTestU && acq.modeAcq != maTestI)
        Timer->start();
}

// ---------------------------------------------------------------- sequences

void TmoteurAcq::aSonTour(Tcorps corps)
{
    sequence(std::move(corps));
}

QCoro::Task<> TmoteurAcq::sequence(Tcorps corps)
{
    // The engine may be destroyed while it waits for the turn; the guard then becomes null and the
    // body is not run.
    const QPointer<TmoteurAcq> garde(this);
    // The token holds the turn until the sequence ends; an empty token means the turn was not
    // given.
    const TlienTelvo::Tjeton jeton = co_await lien.acquiert();
    if (!jeton || !garde)
        co_return;
    // A false result ends the sequence here, and no recognition follows.
    if (const auto suite = co_await corps(); suite)
        co_await finTrame();
}

// The turn is held in the frame until the tick ends.
QCoro::Task<> TmoteurAcq::tic([[maybe_unused]] TlienTelvo::Tjeton jeton)
{
    // The token parameter lives until the tick ends, so no other sequence starts in the middle of
    // the tick.
    if (const auto suite = co_await TimerTimerAsync(); suite)
        co_await finTrame();
}

QCoro::Task<bool> TmoteurAcq::ecrit(QByteArray ordre)
{
    // True unless the link was destroyed during the write.
    const TresultatLien r = co_await lien.ecrit(std::move(ordre));
    co_return !r.lienDetruit;
}

// Loops because recognising a frame can ask for another. While etatAvail is eaReco it waits for
// the frame; an empty answer from AttendReco ends the sequence.
QCoro::Task<bool> TmoteurAcq::finTrame()
{
    while (decodeur.etatAvail == eaReco || trameRecue) {
        if (decodeur.etatAvail == eaReco) {
            const std::optional<bool> complete = co_await commandes.AttendReco();
            if (!complete)
                co_return false;
        }
        // The flag is cleared before recognition, so a frame arriving during it sets the flag
        // again and is taken on the next pass.
        if (std::exchange(trameRecue, false)) {
            if (const auto suite = co_await ReconnaissanceAsync(); !suite)
                co_return false;
        }
    }
    co_return true;
}

void TmoteurAcq::lieDecodeur()
{
    // Every received chunk passes here during a fast sweep: gap check, decoding, then an early
    // tick if the sweep ended.
    lien.setTriggerAvail([this](const QByteArray &o) {
        // Read before decoding, so that a chunk which ends the sweep, moving etatAcq to
        // eaMajResul, is told apart from one that came after the end.
        const bool enCours = acq.etatAcq == eaAttenteResul;
        if (enCours && decodeur.etatAvail == eaResul) {
            // The stream came back after a gap: what follows is out of time.
            if (decodeur.octetsBalayage > 0 && silence.isValid() &&
                silence.elapsed() > silenceMax() * 1000)
                decodeur.perturbe();
            // Restarted on each chunk, so it measures the time since the last one; TimerTempsAsync
            // reads it to see a stream that stopped.
            silence.start();
        }
        decodeur.TriggerAvail(o);
        // The last point is in: shown now rather than at the next tick.
        if (enCours && acq.etatAcq == eaMajResul)
            anticipeTic();
    });
}

void TmoteurAcq::anticipeTic()
{
    // Delay 0: runs from the event loop once the current handler has returned.
    QTimer::singleShot(0, this, &TmoteurAcq::ticAnticipe);
}

void TmoteurAcq::ticAnticipe()
{
    // A stopped timer: the loop waits (for a box, or until the controls are
    // given back).
    if (Timer->isActive())
        TimerTimer();
    else if (!lancementPoste)
        repeintEnAttente();
}

void TmoteurAcq::calculVoieCalculee()
{
    if (calculeVoieCalculee)
        calculeVoieCalculee();
}

void TmoteurAcq::transfertFait(int lignes)
{
    // regleTraitements counts the points displayed since this transfer.
    oldNbreAff = lignes;
    traitements = Ttraitements::envoye;
    rafraichitBoutons();
}

void TmoteurAcq::setBoitePresente(bool presente)
{
    // A box that is gone goes through the full loss handling.
    if (presente)
        boite = true;
    else
        boitePerdue();
}

// Also cancels a posted launch in effect: WMLanceAcquisitionAsync clears lancementPoste, finds
// boite false and only repaints.
void TmoteurAcq::boitePerdue()
{
    boite = false;
    Timer->stop();
    lancementPoste = false;
    montrePbSynchro(false);
    // The points received so far are moved to the display.
    if (acq.etatAcq == eaAttenteResul || acq.etatAcq == eaMajResul) {
        // The points received are kept, to be saved, copied or handed over.
        vue.curseurNormal();
        montreDuree(false, 0);
        graphe.CourantVersAff();
        vue.repeint();
        acq.AcqEnCours = false;
        traitements = Ttraitements::permis;
        // Cut short: said so, and the recovery file takes the points kept.
        if (decodeur.balayagePerturbe())
            qualite = TqualiteBalayage::perturbe;
        else if (graphe.NbreCourant < graphe.NbreInter)
            qualite = TqualiteBalayage::incomplet;
        if (donneesChangees)
            donneesChangees(true);
    }
    // Whatever the state, the engine ends terminated and the decoder waits for nothing.
    acq.etatAcq = eaTerminee;
    decodeur.etatAvail = eaNone;
    rafraichitBoutons();
}

void TmoteurAcq::RecoApresDetection()
{
    // ReconnaissanceAsync reads and clears this flag and passes it to suiteReconnaissance.
    testEnCours = true;
    RecoBtnClick();
}

void TmoteurAcq::applique()
{
    vue.appliqueBoutons(boutons);
}

void TmoteurAcq::montreDuree(bool visible, double secondes)
{
    dureeVisible = visible;
    vue.montreDuree(visible, visible ? formatDureeHMS(secondes) : QString());
}

void TmoteurAcq::montrePbSynchro(bool visible)
{
    // Nothing is sent to the view when the indication is already as asked.
    if (visible == pbSynchroVisible)
        return;
    pbSynchroVisible = visible;
    vue.montrePbSynchro(visible);
}

// ---------------------------------------------------------------- the loop

void TmoteurAcq::TimerTimer()
{
    // A tick that finds a sequence running is skipped.
    TlienTelvo::Tjeton jeton = lien.essaieAcquerir();
    // No token: a sequence holds the link, and this tick is dropped rather than queued.
    if (jeton)
        tic(std::move(jeton));
}

QCoro::Task<bool> TmoteurAcq::TimerTimerAsync()
{
    // Stopped for the tick and restarted by activeTimer at its end, so ticks never overlap and the
    // interval counts from the end of one.
    Timer->stop();
    // Sampled before the tick: a repaint deferred by an earlier sweep is done at the end of this
    // tick, while one deferred during this tick waits for the early tick it asked for.
    const bool differe = repeintDiffere;
    if (acq.NbreVoie > 0) {
        bool suite = true;
        switch (acq.modeAcq) {
        case maClavier:
            suite = co_await LectureCouranteAsync();
            break;
        case maTemps:
            if (lent())
                suite = co_await TimerTempsLentAsync();
            else
                suite = co_await TimerTempsAsync();
            break;
        case maPoint:
        case maVortan:
        case maRadar:
        case maCardiaque:
            // Point, fork, radar and heart-rate modes each have their own step object.
            suite = co_await etapes(acq.modeAcq).tic();
            break;
        // The input tests are driven by their sweeps through finTest, not by the timer.
        case maTestU:
        case maTestI:
            break;
        }
        if (!suite)
            co_return false;
    } else {
        // With no channel the tick only tries to recognise a box, at the slower intervalleSansVoie
        // pace.
        if (const auto suite = co_await LanceRecoAsync(); !suite)
            co_return false;
        Timer->setInterval(intervalleSansVoie);
    }
    // No launch follows the finished sweep after all: show it now. A sweep
    // this tick finished waits for the tick it anticipated.
    if (!lancementPoste && (differe || !repeintDiffere))
        repeintEnAttente();
    activeTimer();
    co_return true;
}

void TmoteurAcq::LanceReco()
{
    aSonTour([this] { return LanceRecoAsync(); });
}

QCoro::Task<bool> TmoteurAcq::LanceRecoAsync()
{
    // Callers restart the timer through activeTimer once recognition has been asked for.
    Timer->stop();
    // ReconnaissanceAsync sets it again when the settings are shown; identification reads it.
    ModifReconnaissance = false;
    // The box answers nothing else while it sends heart beats; the heart-rate
    // mode's next tick starts them again.
    if (const auto suite = co_await commandes.StopCardiaque(); !suite)
        co_return false;
    co_return co_await commandes.LanceReco();
}

void TmoteurAcq::Reconnaissance()
{
    aSonTour([this] { return ReconnaissanceAsync(); });
}

QCoro::Task<bool> TmoteurAcq::ReconnaissanceAsync()
{
    // Cleared here too, so that a direct call leaves no pending frame for finTrame to recognise
    // again.
    trameRecue = false;
    panneaux.barreMode = true; // until a capsule that fixes the mode is found
    TtrameReco trame;
    trame.gammeCapsule = decodeur.gammeCapsule;
    trame.recoCapsule = decodeur.recoCapsule;
    trame.MesureEA = decodeur.MesureEA;
    // Only the four capsule inputs are passed to the recognition.
    TresultatReco r = reconnaissance.applique(
        trame, {&graphe.voie(0), &graphe.voie(1), &graphe.voie(2), &graphe.voie(3)});
    RadarDetecte = r.RadarDetecte;
    if (!r.message.isEmpty())
        vue.afficheErreur(r.message);
    capsulesParticulieres(r);
    if (const auto suite = co_await synchroSelonCapsules(r.ModifReconnaissance); !suite)
        co_return false;
    if (finReconnaissance)
        finReconnaissance(r);
    // Active analog channels 4 … min(VoieAnaMax, 10) count too. For example, with r.NbreVoie = 2,
    // VoieAnaMax = 6 and channels 4 and 6 active, voies = 4.
    int voies = r.NbreVoie;
    for (int i = 4; i <= std::min<int>(graphe.VoieAnaMax, 10); ++i)
        voies += graphe.voie(i).active ? 1 : 0;
    // Consumed once: a later recognition is no longer a test.
    const bool test = testEnCours;
    testEnCours = false;
    // When the settings are not to be shown, the point-wait path follows instead.
    if (suiteReconnaissance(r.ModifReconnaissance, test, voies) == srAfficheReglage) {
        ModifReconnaissance = true;
        // A radar alone sets its own mode, whatever the mode was.
        if (RadarDetecte && voies == 1)
            acq.modeAcq = maRadar;
        co_return co_await AfficheReglageAsync();
    }
    co_return co_await WMAcqPointAttenteAsync();
}

QCoro::Task<bool> TmoteurAcq::synchroSelonCapsules(bool modif)
{
    bool source = false; // a synchro, stimulation or edge capsule holds the trigger
    // Order counts: a plain capsule using the edge input becomes the source only if no earlier
    // input already holds the trigger, while a later synchro or stimulation capsule takes
    // VoieSynchro anyway.
    for (int k = 0; k <= 3; ++k) {
        Tcourbe &v = graphe.voie(k);
        if (!v.active || !v.Capsule)
            continue;
        switch (v.Capsule->casParticulier) {
        case cSynchro:
            graphe.VoieSynchro = indiceVoie(k);
            // With a frequency display the capsule keeps its frequency use and unit, and the start
            // is manual.
            if (graphe.avecFrequence) {
                // A frequency meter already: the capsule found again stays one.
                v.utilisationEF = fFrequence;
                if (v.nomUnite() != frequence.UniteFreq)
                    v.setNomUnite(frequence.UniteFreq);
                acq.modeSynchro = msManuel;
            } else {
                acq.modeSynchro = msFront;
                source = true;
                // Only a recognition that changed the settings moves the mode to time.
                if (modif)
                    acq.modeAcq = maTemps;
            }
            break;
        case cStimul:
            // The stimulation fixes the mode: no mode or abscissa to choose.
            panneaux.barreMode = false;
            acq.modeSynchro = msManuel;
            graphe.VoieSynchro = indiceVoie(k);
            source = true;
            break;
        case cCardiaque:
            acq.modeSynchro = msManuel;
            graphe.VoieSynchro = indiceVoie(k);
            break;
        case cVortan:
            // The fork is always read on input 0.
            graphe.VoieSynchro = 0;
            capsuleFourche(graphe.voie(0), acq);
            break;
        case cNone:
            if (v.Capsule->UseEF0 && !source) {
                acq.modeSynchro = msFront;
                graphe.VoieSynchro = indiceVoie(k);
                source = true;
                if (modif) {
                    barre.monocoup = true;
                    acq.modeAcq = maTemps;
                }
            }
            break;
        default:
            break;
        }
    }
    // An edge trigger with no capsule left to give it falls back to a manual start; in time mode
    // the base orders are sent again.
    if (acq.modeSynchro == msFront && !source) {
        acq.modeSynchro = msManuel;
        if (acq.modeAcq == maTemps) {
            if (const auto suite = co_await PrepareOrdresBase(); !suite)
                co_return false;
        }
    }
    // A threshold on an input that is gone falls back to the manual start;
    // not on one whose capsule was seen once and is activated by the next
    // frame (a configuration read before the capsules were recognised keeps
    // its trigger).
    if (const Tcourbe &vs = graphe.voie(graphe.VoieSynchro);
        acq.modeSynchro == msSeuil && !vs.active && !vs.capsulePrecedente)
        acq.modeSynchro = msManuel;
    // The fork mode needs the fork on input 0; otherwise it falls back to time.
    if (acq.modeAcq == maVortan && !fourcheSurEntree0(graphe.voie(0)))
        acq.modeAcq = maTemps;
    // After a change, a threshold-triggered time mode is programmed again: base orders, then
    // synchro, then program, in that order.
    if (modif && acq.modeAcq == maTemps && acq.modeSynchro == msSeuil) {
        if (const auto suite = co_await PrepareOrdresBase(); !suite)
            co_return false;
        if (const auto suite = co_await ecrit(commandes.ordreSynchro); !suite)
            co_return false;
        if (const auto suite = co_await ecrit(commandes.OrdreProgramme); !suite)
            co_return false;
    }
    co_return true;
}

void TmoteurAcq::RecoBtnClick()
{
    aSonTour([this] { return RecoBtnClickAsync(); });
}

QCoro::Task<bool> TmoteurAcq::RecoBtnClickAsync()
{
    if (const auto suite = co_await LanceRecoAsync(); !suite)
        co_return false;
    activeTimer();
    co_return true;
}

// Returns true also when nothing changed; modifie tells whether recognition showed the settings.
QCoro::Task<bool> TmoteurAcq::identification(bool &modifie)
{
    if (const auto suite = co_await LanceRecoAsync(); !suite)
        co_return false;
    // Bounded: a mute box gives up after the frame's wait.
    if (const auto suite = co_await finTrame(); !suite)
        co_return false;
    modifie = ModifReconnaissance;
    co_return true;
}

QCoro::Task<bool> TmoteurAcq::actionsOptionnelles()
{
    // Each optional step runs only when configured, and any failure ends the sequence.
    if (suitNiveauSortie) {
        if (const auto suite = co_await suitNiveauSortie(); !suite)
            co_return false;
    }
    if (graphe.avecFrequence && lien.TelvoPresent) {
        if (const auto suite = co_await frequence.MesureFrequence(); !suite)
            co_return false;
    }
    // Awaited: what the tick then shows or records is the filtered value.
    if (filtrage50HzGlb && lien.TelvoPresent) {
        // An empty answer from Lecture50Hz ends the sequence.
        if (const std::optional<bool> lu = co_await commandes.Lecture50Hz(); !lu)
            co_return false;
    }
    co_return true;
}

void TmoteurAcq::LectureCourante()
{
    aSonTour([this] { return LectureCouranteAsync(); });
}

QCoro::Task<bool> TmoteurAcq::LectureCouranteAsync()
{
    // The next byte received starts a new value.
    decodeur.premierOctet = true;
    // A radar is read first, whatever the mode.
    if (RadarDetecte) {
        if (const auto suite = co_await commandes.LitRadar(); !suite)
            co_return false;
    }
    switch (acq.modeAcq) {
    case maClavier:
    case maPoint: {
        bool modifie = false;
        if (const auto suite = co_await identification(modifie); !suite)
            co_return false;
        // Recognition changed the settings: this read stops and the new settings take over.
        if (modifie)
            co_return true;
        if (const auto suite = co_await actionsOptionnelles(); !suite)
            co_return false;
        calculVoieCalculee();
        break;
    }
    case maTemps: {
        // Elapsed time is shown only for slow sampling. Channel 13 takes it as its current value,
        // which TimerTempsLentAsync records as the time of each point.
        if (acq.etatAcq == eaAttenteResul && acq.deltat > deltatRapide) {
            const double e = secondesDepuis(InstantDebut);
            montreDuree(true, e);
            graphe.voie(13).ValeurCourante = e;
            if (rampeSortie) {
                if (const auto suite = co_await rampeSortie(e); !suite)
                    co_return false;
            }
        }
        // Recognition runs only between sweeps, and only while LectureReco allows it.
        if (LectureReco && (acq.etatAcq == eaAttenteSynchro || acq.etatAcq == eaTerminee)) {
            bool modifie = false;
            if (const auto suite = co_await identification(modifie); !suite)
                co_return false;
            if (modifie)
                co_return true;
        }
        if (const auto suite = co_await actionsOptionnelles(); !suite)
            co_return false;
        // Repetitive sweep: the next one starts as soon as this one is done.
        if (acq.modeSynchro != msManuel && !monocoupTemporaire &&
            (!barre.monocoup || acq.etatAcq != eaTerminee))
            postLanceAcquisition();
        calculVoieCalculee();
        break;
    }
    case maRadar:
        if (!commandes.CardiaqueEnCours && decodeur.etatAvail != eaRadarAuto) {
            // The counter goes 1 … 11 and is then reset, so every eleventh radar read pauses and
            // may ask for recognition.
            if (++compteurRecoRadar > 10) {
                compteurRecoRadar = 0;
                const TresultatLien p = co_await lien.pause(100);
                if (p.lienDetruit)
                    co_return false;
                if (LectureReco) {
                    if (const auto suite = co_await LanceRecoAsync(); !suite)
                        co_return false;
                }
            }
        }
        calculVoieCalculee();
        break;
    default:
        calculVoieCalculee();
        break;
    }
    co_return true;
}

// Posted: the launch asks for its turn from the event loop, so that what the
// window does meanwhile comes first, as with any posted message.
void TmoteurAcq::postLanceAcquisition()
{
    // At most one launch is posted; the flag is cleared when the launch runs, and meanwhile it
    // keeps the ticks from repainting.
    if (lancementPoste)
        return;
    lancementPoste = true;
    QMetaObject::invokeMethod(this, &TmoteurAcq::WMLanceAcquisition, Qt::QueuedConnection);
}

void TmoteurAcq::postLanceCardiaque()
{
    // Same single posting for the heart-rate launch.
    if (lancementCardiaquePoste)
        return;
    lancementCardiaquePoste = true;
    QMetaObject::invokeMethod(this, &TmoteurAcq::WMLanceCardiaque, Qt::QueuedConnection);
}

void TmoteurAcq::WMLanceCardiaque()
{
    aSonTour([this] { return WMLanceCardiaqueAsync(); });
}

QCoro::Task<bool> TmoteurAcq::WMLanceCardiaqueAsync()
{
    // Cleared first, so a request made during the launch can be posted again.
    lancementCardiaquePoste = false;
    co_return co_await etapes(maCardiaque).lance();
}

void TmoteurAcq::WMLanceAcquisition()
{
    aSonTour([this] { return WMLanceAcquisitionAsync(); });
}

QCoro::Task<bool> TmoteurAcq::WMLanceAcquisitionAsync()
{
    lancementPoste = false;
    // No acquisition starts without a box, whatever asked for it.
    if (acq.NbreVoie == 0 || !boite) {
        repeintEnAttente();
        co_return true;
    }
    montrePbSynchro(false);
    Timer->stop();
    Reactiver = false;
    // The generator is loaded before the sweep starts.
    if (SA_afaire && chargeGenerateur) {
        if (const auto suite = co_await chargeGenerateur(); !suite)
            co_return false;
        // Lost meanwhile: the sweep shown stays as it is.
        if (!boite) {
            repeintEnAttente();
            co_return true;
        }
    }

    // The sweep state is set before any order, so the bytes that come are counted for this sweep.
    decodeur.debutBalayage();
    qualite = TqualiteBalayage::complet;
    silence.start();
    acq.etatAcq = eaAttenteResul;
    graphe.NbreCourant = 0;
    vue.setProgression(0, std::max(graphe.NbreInter - 1, 0));
    decodeur.VoieCourante = decodeur.VoieDebut;
    arrete = false;
    // For NbreInter = 64, NbreVoie = 2 and duree = 1 s: 64 × 2 × 0.0005 + 1 + 2 = 3.064 s.
    // TimerTempsAsync gives up after it, and shows the synchro problem after ten times it.
    DureeResulMax = graphe.NbreInter * acq.NbreVoie * 0.0005 + acq.duree + 2;
    if (graphe.sortieBinaire().active) {
        // VoieSynchro is kept within 0 … 13 before its channel is read.
        const int vs = std::clamp(int(graphe.VoieSynchro), 0, 13);
        if (const auto suite = co_await ecrit(ordre::zrbit(graphe.voie(vs).ZRBIT())); !suite)
            co_return false;
    }
    montreDuree(false, 0);
    InstantDebut = QDateTime::currentDateTime();
    rafraichitBoutons();

    // The finished sweep is drawn while the box stops, before it becomes a
    // remanence page.
    const bool peintPendantArret = repeintDiffere && acq.modeAcq == maTemps && !lent();
    if (acq.modeAcq == maTemps) {
        // When the sweep is not painted during the stop, the page is saved now; otherwise it is
        // saved after that paint.
        if (!peintPendantArret)
            graphe.sauvePage();
        LectureReco = false;
        rafraichitBoutons();
        if (acq.deltat > deltatRapide)
            montreDuree(true, 0);
        Timer->setInterval(intervalleTemps);
        acq.AcqEnCours = true;
        // A manual start clears the display count.
        if (acq.modeSynchro == msManuel)
            graphe.NbreAff = 0;
        monocoupTemporaire = false;
        if (rampeSortie) {
            if (const auto suite = co_await rampeSortie(0); !suite)
                co_return false;
        }
        // Fast sweep: the handler is installed, the box is stopped, then synchro, program and
        // launch are sent in that order.
        if (!lent()) {
            lieDecodeur();
            // The hook is set only around VideInBuffer and cleared right after.
            if (peintPendantArret)
                commandes.pendantArret = [this] {
                    repeintDiffere = false;
                    vue.repeintImmediat();
                };
            // Sends 'm': the state is eaAttenteResul.
            if (const auto suite = co_await commandes.VideInBuffer(); !suite)
                co_return false;
            commandes.pendantArret = nullptr;
            repeintEnAttente(); // no box to stop: drawn the usual way
            if (peintPendantArret)
                graphe.sauvePage();
            // The sweep start is repeated after the stop, so the sweep is counted from the orders
            // that follow.
            acq.AcqEnCours = true;
            acq.etatAcq = eaAttenteResul;
            decodeur.etatAvail = eaResul;
            decodeur.debutBalayage();
            silence.start();
            graphe.NbreCourant = 0;
            if (const auto suite = co_await ecrit(commandes.ordreSynchro); !suite)
                co_return false;
            if (const auto suite = co_await ecrit(commandes.OrdreProgramme); !suite)
                co_return false;
            if (const auto suite = co_await ecrit(commandes.ordreLance); !suite)
                co_return false;
            // Only triggered sweeps clear the values shown.
            if ((acq.modeSynchro == msSeuil || acq.modeSynchro == msFront) && effaceValeurs)
                effaceValeurs();
        }
    } else if (acq.modeAcq == maRadar) {
        if (const auto suite = co_await etapes(maRadar).lance(); !suite)
            co_return false;
    }
    // Lost while its orders went: the sweep ends at once.
    if (!boite) {
        perteLien();
        co_return true;
    }
    repeintEnAttente();
    activeTimer();
    // A sweep short enough to end during the last order's pause is taken now.
    if (acq.etatAcq == eaMajResul)
        anticipeTic();
    co_return true;
}

void TmoteurAcq::publie()
{
    // The displayed count before the copy is compared with the current count: when they are equal
    // only the curves are traced, otherwise the whole view is repainted.
    const int avant = graphe.NbreAff;
    graphe.CourantVersAff();
    if (avant == graphe.NbreCourant)
        vue.traceCourbes();
    else
        vue.repeint();
    // Listeners hear of the change only when the display count moved.
    if (donneesChangees && graphe.NbreAff != avant)
        donneesChangees(false);
}

void TmoteurAcq::regleTraitements()
{
    // Long recordings (duree above 600 s) allow processing once more than 9 points have been shown
    // since the last transfer, for example 30 shown after 20.
    if (!boutons.traitements && acq.duree > 600 && graphe.NbreAff - oldNbreAff > 9)
        traitements = Ttraitements::permis;
    // Also "Attente de déclenchement" becomes "Enregistrement en cours" with
    // the first point.
    rafraichitBoutons();
}

void TmoteurAcq::TimerTemps()
{
    aSonTour([this] { return TimerTempsAsync(); });
}

QCoro::Task<bool> TmoteurAcq::TimerTempsAsync()
{
    switch (acq.etatAcq) {
    case eaAttenteSynchro:
    case eaTerminee:
        // Bytes after the end of the sweep shown: it was not what it seemed.
        if (qualite != TqualiteBalayage::perturbe && decodeur.octetsEnTrop > 0) {
            qualite = TqualiteBalayage::perturbe;
            MajBoutons();
        }
        co_return co_await LectureCouranteAsync();
    case eaAttenteResul: {
        const double e = secondesDepuis(InstantDebut);
        if (dureeVisible)
            montreDuree(true, e);
        if (rampeSortie) {
            if (const auto suite = co_await rampeSortie(e); !suite)
                co_return false;
        }
        // A fast free-running or manual sweep whose points do not come.
        if ((acq.modeSynchro == msRelaxe || acq.modeSynchro == msManuel) &&
            acq.deltat < deltatRapide && e > DureeResulMax) {
            decodeur.etatAvail = eaNone;
            if (const auto suite = co_await commandes.VideInBuffer(); !suite)
                co_return false;
            qualite = decodeur.balayagePerturbe() ? TqualiteBalayage::perturbe
                                                  : TqualiteBalayage::incomplet;
            MajBoutons();
            co_return co_await WMAcqPointAttenteAsync();
        }
        // The stream stopped: before the first byte only where nothing waits
        // for a trigger.
        const bool attenteDepart = decodeur.octetsBalayage == 0 &&
                                   (acq.modeSynchro == msSeuil || acq.modeSynchro == msFront);
        // The wait is longer than the perturbation gap in lieDecodeur: with deltat = 1/64 s it is
        // 3.0625 s.
        if (decodeur.etatAvail == eaResul && !attenteDepart &&
            silence.elapsed() > (silenceMax() + 1) * 1000)
            co_return co_await finFluxInterrompu();
        // Shown in threshold mode after ten times DureeResulMax, for example 30.64 s.
        montrePbSynchro(acq.modeSynchro == msSeuil && e > 10 * DureeResulMax);
        // Points are published during the sweep only on a first sweep; a repetitive sweep is shown
        // once it is complete.
        if (PremiereAcquisition)
            publie();
        vue.setProgression(graphe.NbreCourant, std::max(graphe.NbreInter - 1, 0));
        if (acq.deltat > deltatRapide && graphe.NbreAff > 0) {
            vue.majVoltmetres();
            // Channels 0 … 13 except 11 and 13 show their last displayed point, with the index
            // capped at 8000.
            for (int i = 0; i < 14; ++i)
                if (i != 11 && i != 13) {
                    Tcourbe &c = graphe.voie(i);
                    c.valeurAff = c.vecteurAff[size_t(std::min(graphe.NbreAff - 1, 8000))];
                }
            vue.majVoltmetres();
        }
        regleTraitements();
        break;
    }
    case eaMajResul:
        // The last point is in: the sweep is closed on this tick.
        finAcquisition();
        break;
    }
    co_return true;
}

void TmoteurAcq::perteLien()
{
    boitePerdue();
}

void TmoteurAcq::donneesRestaurees()
{
    qualite = TqualiteBalayage::complet;
    MajBoutons();
    vue.repeint();
}

void TmoteurAcq::boiteRetrouvee()
{
    boite = true;
    MajBoutons();
}

QCoro::Task<bool> TmoteurAcq::finFluxInterrompu()
{
    // The decoder waits for nothing before the box is stopped.
    decodeur.etatAvail = eaNone;
    // Sends 'm': the state is still eaAttenteResul.
    if (const auto suite = co_await commandes.VideInBuffer(); !suite)
        co_return false;
    acq.AcqEnCours = false;
    finAcquisition();
    co_return true;
}

void TmoteurAcq::finAcquisition()
{
    // Exactly one of the three qualities is set.
    if (decodeur.balayagePerturbe())
        qualite = TqualiteBalayage::perturbe;
    else if (graphe.NbreCourant < graphe.NbreInter)
        qualite = TqualiteBalayage::incomplet;
    else
        qualite = TqualiteBalayage::complet;
    vue.curseurNormal();
    montreDuree(false, 0);
    graphe.CourantVersAff();
    // A threshold sweep sets its time origin.
    if (acq.modeSynchro == msSeuil)
        graphe.setOrigineTemps();
    // A sweep that repeats defers its repaint; the next launch or tick draws it through
    // repeintEnAttente.
    const bool relance =
        acq.modeSynchro != msManuel && !barre.monocoup && !monocoupTemporaire && boite;
    if (relance)
        repeintDiffere = true;
    else
        vue.repeint();
    vue.setProgression(std::max(graphe.NbreInter - 1, 0), std::max(graphe.NbreInter - 1, 0));
    acq.etatAcq = eaTerminee;
    // Free-running: the meters show the first point, and channel 13 shows 0.
    if (acq.modeSynchro == msRelaxe) {
        for (int i = 0; i <= std::min<int>(graphe.VoieAnaMax, 10); ++i)
            graphe.voie(i).valeurAff = graphe.voie(i).vecteurAff[0];
        graphe.voie(13).valeurAff = 0;
        calculVoieCalculee();
        vue.majVoltmetres();
    }
    // A manual sweep goes back to waiting for the start, with recognition allowed.
    if (acq.modeSynchro == msManuel) {
        acq.etatAcq = eaAttenteSynchro;
        LectureReco = true;
    }
    if (acq.modeSynchro != msManuel) {
        if (barre.monocoup)
            LectureReco = true;
        else
            PremiereAcquisition = false;
    }
    traitements = Ttraitements::permis;
    MajBoutons();
    if (donneesChangees)
        donneesChangees(true);
    // A repetitive sweep goes on from the tick that follows at once.
    if (relance)
        anticipeTic();
}

void TmoteurAcq::repeintEnAttente()
{
    // Repaints only when a repaint was deferred, and clears the deferral.
    if (std::exchange(repeintDiffere, false))
        vue.repeint();
}

void TmoteurAcq::TimerTempsLent()
{
    aSonTour([this] { return TimerTempsLentAsync(); });
}

QCoro::Task<bool> TmoteurAcq::TimerTempsLentAsync()
{
    if (const auto suite = co_await LectureCouranteAsync(); !suite)
        co_return false;
    if (ModifReconnaissance)
        co_return true;
    if (acq.etatAcq == eaAttenteResul) {
        Tcourbe &t = graphe.voie(13);
        const int n = graphe.NbreCourant;
        // A point is recorded only while room remains and once time has moved on by deltat. With
        // deltat = 0.5 and a last time of 2.0, a reading at 2.4 is skipped and one at 2.5 is
        // recorded.
        if (n <= IndiceVecteurMax &&
            (n == 0 || t.vecteurCourant[size_t(n - 1)] + acq.deltat <= t.ValeurCourante)) {
            t.vecteurCourant[size_t(n)] = t.ValeurCourante;
            for (int i = 0; i <= std::min<int>(graphe.VoieAnaMax, 10); ++i)
                graphe.voie(i).vecteurCourant[size_t(n)] = graphe.voie(i).ValeurCourante;
            graphe.NbreCourant = n + 1;
            if (rampeSortie) {
                if (const auto suite = co_await rampeSortie(t.ValeurCourante); !suite)
                    co_return false;
            }
            publie();
            vue.setProgression(graphe.NbreCourant, std::max(graphe.NbreInter - 1, 0));
            regleTraitements();
        }
        // The sweep ends after NbreInter points.
        if (graphe.NbreCourant >= graphe.NbreInter)
            finAcquisitionLente();
    } else if (acq.etatAcq == eaTerminee) {
        vue.repeint();
    }
    co_return true;
}

void TmoteurAcq::finAcquisitionLente()
{
    vue.curseurNormal();
    montreDuree(false, 0);
    graphe.CourantVersAff();
    vue.repeint();
    vue.setProgression(std::max(graphe.NbreInter - 1, 0), std::max(graphe.NbreInter - 1, 0));
    acq.etatAcq = eaTerminee;
    acq.AcqEnCours = false;
    LectureReco = true;
    traitements = Ttraitements::permis;
    MajBoutons();
    if (donneesChangees)
        donneesChangees(true);
}

// ---------------------------------------------------------------- commands

void TmoteurAcq::EnregistreBtnClick()
{
    aSonTour([this] { return EnregistreBtnClickAsync(); });
}

QCoro::Task<bool> TmoteurAcq::EnregistreBtnClickAsync()
{
    // Without a box the click does nothing.
    if (!boite)
        co_return true;
    switch (acq.modeAcq) {
    case maClavier:
        co_return co_await etapes(maClavier).lance();
    case maTemps:
    case maRadar:
        // Posted; the launch runs in its own turn.
        postLanceAcquisition();
        break;
    case maPoint:
        // In automatic point mode the click only sets AutoEnCours.
        if (pointAuto) {
            AutoEnCours = true;
        } else {
            if (const auto suite = co_await etapes(maPoint).lance(); !suite)
                co_return false;
        }
        MajBoutons();
        break;
    case maVortan:
        co_return co_await etapes(maVortan).lance();
    case maCardiaque:
        postLanceCardiaque();
        break;
    case maTestU:
    case maTestI:
        break;
    }
    co_return true;
}

void TmoteurAcq::StopBtnClick()
{
    aSonTour([this] { return StopBtnClickAsync(); });
}

QCoro::Task<bool> TmoteurAcq::StopBtnClickAsync()
{
    switch (acq.modeAcq) {
    case maTemps:
        // A slow sweep stops on the engine side only; no order is sent to the box.
        if (lent()) {
            montreDuree(false, 0);
            acq.etatAcq = eaTerminee;
            acq.AcqEnCours = false;
            LectureReco = true;
            MajBoutons();
            break;
        }
        // Stopping a repetitive sweep makes it single-shot until the next reset.
        monocoupTemporaire = !barre.monocoup;
        // Except for a short first manual sweep, the settings are suspended and the sweep is
        // marked terminated.
        if (!(acq.duree <= 0.1 && acq.modeSynchro == msManuel && PremiereAcquisition)) {
            if (const auto suite = co_await SuspendReglagesAsync(); !suite)
                co_return false;
            acq.etatAcq = eaTerminee;
            MajBoutons();
        }
        arrete = true;
        // After the stop, a manual start allows recognition again, an edge start asks for it at
        // once, and the other starts disallow it.
        if (acq.modeSynchro == msManuel) {
            LectureReco = true;
        } else if (acq.modeSynchro == msFront) {
            rafraichitBoutons();
            if (const auto suite = co_await LanceRecoAsync(); !suite)
                co_return false;
        } else {
            LectureReco = false;
        }
        rafraichitBoutons();
        break;
    case maPoint:
        if (pointAuto) {
            AutoEnCours = false;
            MajBoutons();
        }
        break;
    case maVortan:
        co_return co_await etapes(maVortan).arret();
    case maCardiaque:
        co_return co_await etapes(maCardiaque).arret();
    case maRadar:
        co_return co_await etapes(maRadar).arret();
    default:
        if (const auto suite = co_await SuspendReglagesAsync(); !suite)
            co_return false;
        acq.etatAcq = eaTerminee;
        MajBoutons();
        break;
    }
    co_return true;
}

void TmoteurAcq::ResetBtnClick(TdemandeRaz demande)
{
    aSonTour([this, demande] { return ResetBtnClickAsync(demande); });
}

QCoro::Task<bool> TmoteurAcq::ResetBtnClickAsync(TdemandeRaz demande)
{
    // With several pages in time mode, the button only erases; no new acquisition is prepared.
    if (acq.modeAcq == maTemps && demande == TdemandeRaz::bouton && graphe.nbrePages > 1) {
        EffaceDonnees();
        vue.repeint();
        co_return true;
    }
    // Outside time mode, erasing asks for confirmation unless no data are to be erased.
    if (acq.modeAcq != maTemps && demande != TdemandeRaz::aucune &&
        !vue.confirmation(QStringLiteral("Suppression de l'acquisition courante")))
        co_return true;
    monocoupTemporaire = false;
    // TdemandeRaz::aucune keeps the data and only prepares again.
    if (demande != TdemandeRaz::aucune)
        EffaceDonnees();
    co_return co_await PrepareAcquisitionAsync();
}

void TmoteurAcq::UndoBtnClick()
{
    // Undo removes the last displayed point; nothing happens when none is shown.
    if (graphe.NbreAff <= 0)
        return;
    --graphe.NbreAff;
    graphe.invalideTrace();
    vue.repeint();
    MajBoutons();
}

bool TmoteurAcq::FormKeyPress(int touche)
{
    // Only the space key is handled here.
    if (touche != toucheEspace)
        return false;
    switch (acq.modeAcq) {
    case maTemps:
    case maPoint:
    case maVortan:
        // The key is the program's whatever the box: without one it neither
        // starts nor erases, nor reaches the control that has the focus.
        if (!boite)
            return true;
        // What it does is decided in its turn, from the state then.
        aSonTour([this] { return FormKeyPressAsync(); });
        return true;
    default:
        return false;
    }
}

QCoro::Task<bool> TmoteurAcq::FormKeyPressAsync()
{
    switch (acq.modeAcq) {
    case maTemps:
        if (boutons.raz)
            co_return co_await ResetBtnClickAsync(TdemandeRaz::fenetre);
        if (acq.modeSynchro == msManuel && !acq.boutonSeul && boutons.acquisition)
            co_return co_await EnregistreBtnClickAsync();
        break;
    case maPoint:
        co_return co_await EnregistreBtnClickAsync();
    case maVortan:
        if (boutons.acquisition)
            co_return co_await EnregistreBtnClickAsync();
        if (boutons.arret)
            co_return co_await StopBtnClickAsync();
        if (boutons.raz)
            co_return co_await ResetBtnClickAsync(TdemandeRaz::fenetre);
        break;
    default:
        break;
    }
    co_return true;
}

bool TmoteurAcq::FormKeyDown(int touche)
{
    // The delete key, or code 3 in point mode, undoes a point when undo is visible and enabled.
    if (touche == toucheSuppr || (touche == toucheInsert3 && acq.modeAcq == maPoint)) {
        if (boutons.defaireVisible && boutons.defaire)
            UndoBtnClick();
        // Consumed even when no undo is possible.
        return true;
    }
    return false;
}

void TmoteurAcq::Reprise()
{
    aSonTour([this] { return RepriseAsync(); });
}

QCoro::Task<bool> TmoteurAcq::RepriseAsync()
{
    // Launching clears Reactiver, so nothing is resumed unless it was set since.
    if (!Reactiver)
        co_return true;
    Reactiver = false;
    if (acq.modeAcq == maTemps) {
        Timer->stop();
        // The time channel restarts from 0 before the new preparation.
        graphe.voie(13).ValeurCourante = 0;
        co_return co_await PrepareAcquisitionAsync();
    }
    activeTimer();
    co_return true;
}

void TmoteurAcq::MonocoupCBClick(bool coche)
{
    barre.monocoup = coche;
    rafraichitBoutons();
}

// ---------------------------------------------------------------- input test

void TmoteurAcq::AutoSetBtnClick()
{
    aSonTour([this] { return AutoSetBtnClickAsync(); });
}

QCoro::Task<bool> TmoteurAcq::AutoSetBtnClickAsync()
{
    // The timer is stopped and a running acquisition is stopped if the stop button is enabled;
    // then the voltage test starts, with its sweeps feeding the decoder handler.
    Timer->stop();
    if (boutons.arret) {
        if (const auto suite = co_await StopBtnClickAsync(); !suite)
            co_return false;
    }
    acq.modeAcq = maTestU;
    MajBoutons();
    lieDecodeur();
    co_return co_await etapes(maTestU).lance();
}

QCoro::Task<bool> TmoteurAcq::finTestAsync(TetatAvail etat)
{
    // Any state other than eaTestU is taken as the current test.
    const TmodeAcq mode = etat == eaTestU ? maTestU : maTestI;
    // A set-up came first: the test is over.
    if (acq.modeAcq != mode)
        co_return true;
    co_return co_await etapes(mode).tic();
}
