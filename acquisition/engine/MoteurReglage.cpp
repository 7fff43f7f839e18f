// Set-up half of the engine: the convergence point AfficheReglage, the mode
// set-up, arming, the command states, the trigger caption and the time base.
#include "MoteurAcq.h"

#include "Catalogue.h"
#include "CommandesTelvo.h"
#include "DecodeurTelvo.h"
#include "Durees.h"
#include "EtapesRadar.h"
#include "EtapesCardiaque.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "Voie.h"

#include <QTimer>

#include <algorithm>

namespace {
// Recognition value the capsule on input 0 must carry for the Vortan mode to survive
// AfficheReglageAsync; any other value, or no capsule at all, sends the engine back to time mode.
constexpr int codeFourche = 220;
// Timer periods in milliseconds, set by ReglageModeAsync for the keyboard and point modes, the
// Vortan mode and the heart-rate mode.
constexpr int intervallePoint = 300;
constexpr int intervalleVortan = 250;
constexpr int intervalleCardiaque = 500;
// Notice shared by AfficheReglageAsync and monocoupSelonDuree; both show it only when single shot
// was off before being forced on.
const QString monocoupObligatoireTexte = QStringLiteral("Monocoup obligatoire");

// Caption for the trigger bar. In manual mode, boutonSeul leaves the space bar out of the text. A
// value outside the four cases gives an empty string.
QString texteSynchro(TmodeSynchro m, bool boutonSeul)
{
    switch (m) {
    case msRelaxe:
        return QStringLiteral("Relaxé");
    case msSeuil:
        return QStringLiteral("Seuil");
    case msManuel:
        return boutonSeul ? QStringLiteral("Bouton Acquisition")
                          : QStringLiteral("Barre d'espace ou bouton Acquisition");
    case msFront:
        return QStringLiteral("Front");
    }
    return {};
}
} // namespace

// ---------------------------------------------------------------- commands state

TentreeBoutons TmoteurAcq::entreeBoutons() const
{
    // Snapshot of every input the free function ::MajBoutons needs, so button states are computed
    // from values alone and can be compared.
    TentreeBoutons e;
    e.boitePresente = boite;
    e.mode = acq.modeAcq;
    e.etat = acq.etatAcq;
    e.modeSynchro = acq.modeSynchro;
    e.boutonSeul = acq.boutonSeul;
    e.monocoup = barre.monocoup;
    e.duree = acq.duree;
    e.lent = lent();
    e.NbreVoie = acq.NbreVoie;
    e.NbreAff = graphe.NbreAff;
    e.NbreCourant = graphe.NbreCourant;
    e.nbrePages = graphe.nbrePages;
    e.LectureReco = LectureReco;
    // Auto point recording counts as running only while the checkbox is ticked, even though
    // AutoEnCours stays true through a pause.
    e.pointAutoEnCours = pointAuto && AutoEnCours;
    e.arrete = arrete;
    e.traitements = traitements;
    e.reglagesSuspendus = reglagesSuspendus;
    e.statusBarSynchro = statusBarSynchro;
    e.qualite = qualite;
    return e;
}

// Recomputes the button states and applies them only when they differ from the stored ones. Unlike
// MajBoutons, it leaves reglagesSuspendus, the keyboard line and the timer as they are.
void TmoteurAcq::rafraichitBoutons()
{
    const TetatBoutons b = ::MajBoutons(entreeBoutons());
    if (b == boutons)
        return;
    boutons = b;
    applique();
}

// Lifts the suspension before computing, so the states describe unlocked controls. It always
// applies them, then restarts the timer through activeTimer.
void TmoteurAcq::MajBoutons()
{
    reglagesSuspendus = false;
    boutons = ::MajBoutons(entreeBoutons());
    applique();
    if (acq.modeAcq == maClavier)
        vue.PrepareLigneClavier();
    activeTimer();
}

void TmoteurAcq::SuspendReglages()
{
    aSonTour([this] { return SuspendReglagesAsync(); });
}

QCoro::Task<bool> TmoteurAcq::SuspendReglagesAsync()
{
    // Remembers whether the timer ran, so RestaureReglages and MajBase restart it only in that
    // case.
    SauveTimerEnab = Timer->isActive();
    Timer->stop();
    reglagesSuspendus = true;
    rafraichitBoutons();
    // While a time sweep is awaited or being updated, the input buffer is drained so stale bytes
    // are not decoded later. A failed drain returns false and the caller stops.
    if (acq.modeAcq == maTemps && (acq.etatAcq == eaAttenteResul || acq.etatAcq == eaMajResul))
        co_return co_await commandes.VideInBuffer();
    co_return true;
}

// Opposite of SuspendReglagesAsync; used when a change is dropped, so the timer and the controls
// are not left locked.
void TmoteurAcq::RestaureReglages()
{
    // Not while the box is gone (lost while a dialog was open).
    if (SauveTimerEnab && boite)
        Timer->start();
    reglagesSuspendus = false;
    rafraichitBoutons();
}

void TmoteurAcq::EffaceDonnees()
{
    graphe.effaceDonnees();
    // Resets the sweep quality, the count last displayed and the processing choice along with the
    // graph data. Listeners are told before the buttons are recomputed.
    qualite = TqualiteBalayage::complet;
    oldNbreAff = 0;
    traitements = Ttraitements::selonPoints;
    if (donneesEffacees)
        donneesEffacees();
    rafraichitBoutons();
    PremiereAcquisition = true;
    // The graph shows what the data hold.
    vue.repeint();
}

// ---------------------------------------------------------------- set-up

void TmoteurAcq::AfficheReglage()
{
    aSonTour([this] { return AfficheReglageAsync(); });
}

// Every set-up change converges here. It abandons the running acquisition, fits the mode to the
// capsules, chooses the abscissa, counts the channels, runs the mode set-up and the trigger
// set-up, then arms again. Any failed box exchange returns false at once and leaves the later
// steps undone.
QCoro::Task<bool> TmoteurAcq::AfficheReglageAsync()
{
    // 1. Whatever runs is abandoned.
    montrePbSynchro(false);
    // Discards whatever the decoder had half-assembled.
    decodeur.etatAvail = eaNone;
    Timer->stop();
    // The guard keeps a zero or negative setting from dividing; a setting of 4 gives a filter
    // coefficient of 0.25.
    if (reglages.moyenneCardiaque > 0)
        decodeur.coeffFiltreCardiaque = 1.0 / reglages.moyenneCardiaque;
    // A heart-beat stream is stopped before the drain, which then takes what
    // it had sent; the heart-rate mode starts it again when it arms.
    if (const auto suite = co_await commandes.StopCardiaque(); !suite)
        co_return false;
    if (const auto suite = co_await commandes.VideInBuffer(); !suite)
        co_return false;
    if (SA_afaire && chargeGenerateur) {
        if (const auto suite = co_await chargeGenerateur(); !suite)
            co_return false;
    }

    // 2. Modes that no longer fit the capsules. An input test the box never
    // answered ends here.
    if (acq.modeAcq == maTestU || acq.modeAcq == maTestI)
        acq.modeAcq = maTemps;
    // A stimulation capsule allows neither keyboard, point nor Vortan acquisition.
    if (graphe.CapsuleStimul &&
        (acq.modeAcq == maClavier || acq.modeAcq == maPoint || acq.modeAcq == maVortan))
        acq.modeAcq = maTemps;
    // An edge trigger needs a capsule on inputs 0…3 that can synchronise; without one, the trigger
    // falls back to manual.
    if (acq.modeAcq == maTemps && acq.modeSynchro == msFront) {
        bool synchro = false;
        for (int i = 0; i <= 3; ++i)
            synchro = synchro || graphe.voie(i).isSynchro();
        if (!synchro)
            acq.modeSynchro = msManuel;
    }
    // The heart-rate capsule gone, its mode (without mode buttons) goes too.
    if (acq.modeAcq == maCardiaque && !graphe.CapsuleCardiaque)
        acq.modeAcq = maTemps;
    if (acq.modeAcq == maVortan) {
        const Tcapsule *c = graphe.voie(0).Capsule;
        if (!c || c->ValeurRecon != codeFourche)
            acq.modeAcq = maTemps;
    }

    // 3. Mode buttons, keyboard channel, abscissa.
    panneaux.boutonsMode =
        acq.modeAcq != maVortan && acq.modeAcq != maRadar && acq.modeAcq != maCardiaque;
    // The capsule fixes the acquisition: no mode nor abscissa to choose.
    if (!panneaux.boutonsMode)
        panneaux.barreMode = false;
    // The keyboard channel is active only in keyboard mode, so it is counted and drawn only there.
    graphe.voie(VoieClavier).active = acq.modeAcq == maClavier;
    // Clamped to 0…10 so every loop below stays inside the channel table.
    const int anaMax = std::clamp<int>(graphe.VoieAnaMax, 0, 10);
    // Index of the first active analog channel, or -1 when none is active; callers then keep the
    // abscissa they had.
    auto premiereActive = [&]() -> int {
        for (int i = 0; i <= anaMax; ++i)
            if (graphe.voie(i).active)
                return i;
        return -1;
    };
    // Only an analog abscissa that has gone inactive is moved; the time and keyboard abscissas lie
    // above anaMax and are left alone.
    if (graphe.voieAbscisse <= anaMax && !graphe.voie(graphe.voieAbscisse).active) {
        const int p = premiereActive();
        if (p >= 0)
            graphe.voieAbscisse = indiceVoie(p);
    }

    // 4. 50 Hz filtering; the analog output group is decided below.
    filtrage50HzGlb = false;
    // Filtering is on as soon as any active channel asks for it.
    for (int i = 0; i <= anaMax; ++i)
        filtrage50HzGlb = filtrage50HzGlb || (graphe.voie(i).active && graphe.voie(i).filtrage50Hz);
    panneaux.sortieAnalogique = false;
    if (acq.modeAcq != maTemps && effaceReperes)
        effaceReperes();

    // 5. Per mode.
    panneaux.modeGras = acq.modeAcq;
    switch (acq.modeAcq) {
    case maClavier:
        graphe.voieAbscisse = VoieClavier;
        break;
    case maTemps:
    case maRadar:
        if (graphe.voieAbscisse == VoieClavier)
            graphe.voieAbscisse = VoieTemps;
        if (acq.modeAcq == maTemps)
            panneaux.sortieAnalogique = acq.estTelvoNex && acq.duree > 10 && acq.deltat > 0.011;
        break;
    case maPoint: {
        int actives = 0;
        for (int i = 0; i <= anaMax; ++i)
            actives += graphe.voie(i).active ? 1 : 0;
        // Time stays the abscissa in point mode only with a single active channel. With two active
        // channels, for example, the first active one becomes the abscissa.
        if ((graphe.voieAbscisse == VoieTemps && actives > 1) ||
            graphe.voieAbscisse == VoieClavier) {
            const int p = premiereActive();
            if (p >= 0)
                graphe.voieAbscisse = indiceVoie(p);
        }
        break;
    }
    case maVortan:
        graphe.voieAbscisse = VoieTemps;
        break;
    default:
        break;
    }

    // 6. Counts.
    acq.NbreVoie = 0;
    // At most four channels are counted; a fifth active channel in the range is left out of
    // NbreVoie.
    for (int i = 0; i <= anaMax && acq.NbreVoie < 4; ++i)
        if (graphe.voie(i).active)
            ++acq.NbreVoie;
    // The vectors hold NbreInter points of every acquired channel.
    if (acq.NbreVoie > 0)
        graphe.NbreInter = bornePoints(graphe.NbreInter, acq.NbreVoie);
    graphe.avecFrequence = false;
    for (int i = 0; i <= anaMax; ++i)
        graphe.avecFrequence = graphe.avecFrequence || (graphe.voie(i).active &&
                                                        graphe.voie(i).utilisationEF == fFrequence);
    graphe.compteCourbes();
    // A lone channel in time or radar mode with no curve to draw still gets time as its abscissa
    // and counts as one curve.
    if ((acq.modeAcq == maTemps || acq.modeAcq == maRadar) && acq.NbreVoie == 1 &&
        graphe.NbreCourbe == 0) {
        graphe.voieAbscisse = VoieTemps;
        graphe.voie(VoieTemps).nom = QStringLiteral("t");
        graphe.voie(VoieTemps).setNomUnite(QStringLiteral("s"));
        graphe.compteCourbes();
        graphe.NbreCourbe = std::max(graphe.NbreCourbe, 1);
    }

    // 7.
    if (const auto suite = co_await ReglageModeAsync(); !suite)
        co_return false;
    // The order matters. ReglageModeAsync may switch between time and radar and turn off the
    // banana inputs before the channels and the trigger caption read those values.
    ReglageVoies();
    if (const auto suite = co_await MajSynchroAsync(); !suite)
        co_return false;

    // 8. Long acquisitions are single shots.
    if ((acq.modeAcq == maTemps || acq.modeAcq == maRadar) && monocoupObligatoire(acq.duree) &&
        acq.NbreVoie > 0) {
        // The notice appears only when single shot was off; the flag is then forced on in either
        // case.
        if (!barre.monocoup)
            vue.afficheAvis(monocoupObligatoireTexte);
        barre.monocoup = true;
    }
    vue.appliqueBarre(barre);

    // 9.
    if (const auto suite = co_await commandes.StopCardiaque(); !suite)
        co_return false;

    // 10.
    panneaux.repere = acq.modeAcq == maTemps && acq.duree > 5;
    // The marker panel is offered only in time mode for sweeps longer than 5 s; MajBase recomputes
    // it when the time base changes.
    vue.appliquePanneaux(panneaux);
    vue.repeint();

    // 11. Armed again.
    if (acq.NbreVoie > 0) {
        // A reset pending on the buttons takes the reset path instead of arming directly.
        if (boutons.raz)
            co_return co_await ResetBtnClickAsync(TdemandeRaz::aucune);
        PremiereAcquisition = true;
        co_return co_await PrepareAcquisitionAsync();
    }
    // With no channel, nothing is armed and the timer only polls at the slow interval.
    Timer->setInterval(intervalleSansVoie);
    activeTimer();
    co_return true;
}

QCoro::Task<bool> TmoteurAcq::ReglageModeAsync()
{
    // The default; the fast time mode and the heart-rate mode replace it below.
    LectureReco = true;
    // Time and radar are exchanged according to whether a radar was detected, so the user's time
    // choice becomes radar automatically.
    if (acq.modeAcq == maTemps && RadarDetecte)
        acq.modeAcq = maRadar;
    else if (acq.modeAcq == maRadar && !RadarDetecte)
        acq.modeAcq = maTemps;
    if (acq.modeAcq != maTemps) {
        if (const auto suite = co_await commandes.DesactiveHauteFreq(); !suite)
            co_return false;
    }

    panneaux.calcul = acq.modeAcq == maTemps || acq.modeAcq == maPoint;
    panneaux.balayage = acq.modeAcq == maTemps || acq.modeAcq == maRadar;
    panneaux.clavier = graphe.voie(VoieClavier).active;
    panneaux.cardiaque = acq.modeAcq == maCardiaque;
    panneaux.point = acq.modeAcq == maPoint;
    // Banana inputs exist only on the Telvo Nex and in the modes declared up to maPoint; otherwise
    // channels 4…9 are switched off.
    panneaux.bananes = acq.estTelvoNex && acq.modeAcq <= maPoint;
    if (!panneaux.bananes)
        for (int i = 4; i <= 9; ++i)
            graphe.voie(i).active = false;
    vue.setStatut(0, nomMode(acq.modeAcq));
    vue.setStatut(1, QString());

    const int anaMax = std::clamp<int>(graphe.VoieAnaMax, 0, 10);
    switch (acq.modeAcq) {
    case maClavier:
    case maPoint:
        // Without a line, the points are drawn as markers.
        if (!graphe.traceLigne)
            graphe.traceMotif = true;
        Timer->setInterval(intervallePoint);
        // The first time only: each synchronising channel becomes a frequency channel. If there
        // are several, the last one found becomes VoieSynchro.
        if (!graphe.avecFrequence)
            for (int i = 0; i <= anaMax; ++i) {
                Tcourbe &c = graphe.voie(i);
                if (c.isSynchro()) {
                    c.utilisationEF = fFrequence;
                    // The unit the values are measured in ("tr/min" multiplies by 60).
                    c.setNomUnite(frequence.FreqTourMin ? QStringLiteral("tr/min")
                                                        : QStringLiteral("Hz"));
                    graphe.VoieSynchro = indiceVoie(i);
                    // Measured from the next live reading on, not from the next set-up.
                    graphe.avecFrequence = true;
                }
            }
        break;
    case maTemps:
        if (lent()) {
            if (const auto suite = co_await BaseLente(); !suite)
                co_return false;
        } else {
            Timer->setInterval(intervalleTemps);
            vue.setProgression(0, std::max(graphe.NbreInter - 1, 0));
            // With a fast time base, the recognition frames are read only while the trigger is
            // manual.
            LectureReco = acq.modeSynchro == msManuel;
            if (acq.modeSynchro == msFront)
                graphe.voie(std::clamp<int>(graphe.VoieSynchro, 0, 13)).signif =
                    QStringLiteral("Déclenchement");
            if (const auto suite = co_await PrepareOrdresBase(); !suite)
                co_return false;
        }
        break;
    case maVortan:
        vue.setProgression(0, 512);
        Timer->setInterval(intervalleVortan);
        acq.etatAcq = eaAttenteSynchro;
        // The time axis is set to 0.2 s when nothing is displayed yet or its maximum is below 0.1
        // s.
        if (Tcourbe &t = graphe.voie(VoieTemps); graphe.NbreAff == 0 || t.Maxi < 0.1)
            t.Maxi = 0.2;
        if (const auto suite = co_await ecrit(ordre::vortanMode()); !suite)
            co_return false;
        break;
    case maRadar: {
        // The radar time base is adjusted on a copy and then written back.
        TbaseTemps b = base();
        baseRadar(b);
        appliqueBase(b);
        Tcourbe &t = graphe.voie(VoieTemps);
        t.ValeurCourante = 0;
        t.valeurAff = 0;
        t.nom = QStringLiteral("t");
        t.setNomUnite(QStringLiteral("s"));
        vue.setProgression(0, std::max(graphe.NbreInter - 1, 0));
        LectureReco = true;
        Timer->setInterval(intervalleRadar);
        voieRadar(graphe.voie(0), reglages.radarPosition);
        if (const auto suite = co_await PrepareOrdresBase(); !suite)
            co_return false;
        break;
    }
    case maCardiaque:
        // At least 15 s with a fixed step; for example, a 10 s setting becomes 15 s.
        acq.duree = std::max(acq.duree, 15.0);
        acq.deltat = deltatCardiaque;
        vue.setProgression(0, progressionCardiaqueMax(acq.duree));
        Timer->setInterval(intervalleCardiaque);
        LectureReco = false;
        // The duration shown on the cardiac bar.
        if (const auto suite = co_await PrepareOrdresBase(); !suite)
            co_return false;
        break;
    default:
        break;
    }

    panneaux.progression = acq.modeAcq == maTemps || acq.modeAcq == maVortan;
    // Each mode set-up restarts the automatic point recording.
    AutoEnCours = true;
    statusBarSynchro = statusBarSynchroReglage(acq.NbreVoie, LectureReco, acq.modeAcq);
    rafraichitBoutons();
    co_return true;
}

void TmoteurAcq::ReglageVoies()
{
    // Channels with the same name are numbered before the view lists them.
    graphe.numeroteHomonymes();
    vue.ReglageVoies();
}

void TmoteurAcq::PrepareAcquisition()
{
    aSonTour([this] { return PrepareAcquisitionAsync(); });
}

// Arms the next acquisition. Manual time or radar and Vortan wait for the trigger; time mode with
// any other trigger launches at once.
QCoro::Task<bool> TmoteurAcq::PrepareAcquisitionAsync()
{
    if (nouvelleAcquisition)
        nouvelleAcquisition();
    if ((acq.modeAcq == maTemps || acq.modeAcq == maRadar) && acq.modeSynchro == msManuel)
        acq.etatAcq = eaAttenteSynchro;
    if (acq.modeAcq == maVortan)
        acq.etatAcq = eaAttenteSynchro;
    // Cleared before MajBoutons so the buttons show a running acquisition.
    arrete = false;
    MajBoutons();
    montrePbSynchro(false);
    montreDuree(false, 0);
    if (acq.modeAcq == maTemps && acq.modeSynchro != msManuel)
        postLanceAcquisition();
    if (acq.modeAcq == maClavier)
        vue.dispositionClavier();
    // The live rate: the heart-beat stream runs from the arming on.
    if (acq.modeAcq == maCardiaque && etapesCardiaque) {
        if (const auto suite = co_await etapesCardiaque->LanceCardiaque(); !suite)
            co_return false;
    }
    rafraichitBoutons();
    activeTimer();
    vue.repeint();
    co_return true;
}

// Fills the whole time vector, not only NbreInter points, so that index i holds i·deltat; with
// deltat 0.01 s, index 100 holds 1 s. The limits span 0 to the duration.
void TmoteurAcq::reconstruitTemps()
{
    Tcourbe &t = graphe.voie(VoieTemps);
    t.nom = QStringLiteral("t");
    t.setNomUnite(QStringLiteral("s"));
    for (int i = 0; i <= IndiceVecteurMax; ++i)
        t.vecteurCourant[size_t(i)] = i * acq.deltat;
    t.Mini = 0;
    t.Maxi = acq.duree;
    t.MiniCapteur = 0;
    t.MaxiCapteur = acq.duree;
}

QCoro::Task<bool> TmoteurAcq::MajSynchroAsync()
{
    // Point mode keeps its own abscissa. Vortan keeps its time vector and only has its minimum
    // reset.
    if (acq.modeAcq != maPoint) {
        Tcourbe &t = graphe.voie(VoieTemps);
        t.Mini = 0;
        t.nom = QStringLiteral("t");
        t.setNomUnite(QStringLiteral("s"));
        if (acq.modeAcq != maVortan)
            reconstruitTemps();
    }
    // Only time and radar have a trigger caption.
    if (acq.modeAcq != maTemps && acq.modeAcq != maRadar)
        co_return true;
    QString texte;
    if (acq.modeAcq == maTemps) {
        texte = texteSynchro(acq.modeSynchro, acq.boutonSeul);
        switch (acq.modeSynchro) {
        case msRelaxe:
            // A relaxed trigger repeats sweeps, so single shot is turned off; a manual trigger
            // forces it on.
            barre.monocoup = false;
            break;
        case msSeuil:
            texte += QLatin1Char(' ') + flecheSynchro[graphe.montant ? 1 : 0];
            break;
        case msManuel:
            barre.monocoup = true;
            break;
        case msFront: {
            // The caption shows the trigger channel's number. The edge direction for that
            // channel's capsule is sent to the box, and a failed write aborts.
            texte += QLatin1Char(' ') + QString::number(graphe.VoieSynchro);
            const Tcourbe &c = graphe.voie(std::clamp<int>(graphe.VoieSynchro, 0, 13));
            if (const auto suite =
                    co_await ecrit(ordre::frontCapsule(c.CodeFront(), graphe.montant));
                !suite)
                co_return false;
            break;
        }
        }
    } else {
        // Radar is always triggered by hand.
        acq.modeSynchro = msManuel;
        texte = texteSynchro(msManuel, acq.boutonSeul);
    }
    barre.LabelSynchro = texte;
    vue.appliqueBarre(barre);
    co_return true;
}

// ---------------------------------------------------------------- trigger dialog

TreglageSynchro TmoteurAcq::reglageSynchro() const
{
    TreglageSynchro r;
    r.modeSynchro = acq.modeSynchro;
    r.VoieSynchro = graphe.VoieSynchro;
    r.valeurSynchro = graphe.valeurSynchro;
    r.montant = graphe.montant;
    r.preTrig = graphe.preTrig;
    r.loupeAuto = graphe.loupeAuto;
    r.boutonSeul = acq.boutonSeul;
    r.CapsuleStimul = graphe.CapsuleStimul;
    return r;
}

// Clamps the channel to 0…13 and the threshold to seuilMini…seuilMaxi, whatever the dialog
// returned.
void TmoteurAcq::appliqueSynchro(const TreglageSynchro &r)
{
    acq.modeSynchro = r.modeSynchro;
    graphe.VoieSynchro = indiceVoie(std::clamp(r.VoieSynchro, 0, 13));
    graphe.valeurSynchro = std::clamp(r.valeurSynchro, seuilMini, seuilMaxi);
    graphe.montant = r.montant;
    graphe.preTrig = r.preTrig;
    graphe.loupeAuto = r.loupeAuto;
    acq.boutonSeul = r.boutonSeul;
}

void TmoteurAcq::TriggerBtnClick()
{
    aSonTour([this] { return TriggerBtnClickAsync(); });
}

QCoro::Task<bool> TmoteurAcq::TriggerBtnClickAsync()
{
    // Suspends the controls and the timer while the dialog is open.
    if (const auto suite = co_await SuspendReglagesAsync(); !suite)
        co_return false;
    QList<TvoieSynchro> voies;
    // The dialog offers only the active analog channels, each with its index and name.
    for (int i = 0; i <= std::clamp<int>(graphe.VoieAnaMax, 0, 10); ++i)
        if (graphe.voie(i).active)
            voies.append({i, graphe.voie(i).nom});
    TreglageSynchro r = reglageSynchro();
    const bool change = vue.choisitSynchro(r, voies);
    // Applied whether or not the dialog reports a change; only a change clears the data.
    appliqueSynchro(r);
    // Stored points belong to the former trigger set-up.
    if (change)
        EffaceDonnees();
    co_return co_await AfficheReglageAsync();
}

// ---------------------------------------------------------------- time base

TbaseTemps TmoteurAcq::base() const
{
    // Snapshot handed to the free time-base functions. appliqueBase writes back only the duration,
    // step, count, radarAuto and interval; the other fields are inputs only.
    TbaseTemps b;
    b.duree = acq.duree;
    b.deltat = acq.deltat;
    b.NbreInter = graphe.NbreInter;
    b.mode = acq.modeAcq;
    b.lent = lent();
    b.NbreVoie = acq.NbreVoie;
    b.estTelvoNex = acq.estTelvoNex;
    b.hauteFreqPermis = commandes.hauteFreqPermis;
    b.intervalle = Timer->interval();
    b.radarAuto = radarAuto;
    return b;
}

void TmoteurAcq::appliqueBase(const TbaseTemps &b)
{
    acq.duree = b.duree;
    acq.deltat = b.deltat;
    graphe.NbreInter = b.NbreInter;
    radarAuto = b.radarAuto;
    Timer->setInterval(b.intervalle);
}

QCoro::Task<bool> TmoteurAcq::PrepareOrdresBase()
{
    // A slow base prepares only the 50 Hz orders, and only when filtering is on. Radar and
    // heart-rate modes prepare no orders here; the others do and warn when more than four channels
    // are active.
    if (lent()) {
        if (filtrage50HzGlb)
            commandes.PrepareOrdres50Hz();
    } else if (acq.modeAcq != maRadar && acq.modeAcq != maCardiaque) {
        if (const auto suite = co_await commandes.PrepareOrdres(); !suite)
            co_return false;
        if (commandes.quatreVoiesMaxi)
            vue.afficheErreur(QStringLiteral("Quatre voies maxi"));
    }
    const TtextesBase t = textesBase(acq.duree, acq.deltat, graphe.NbreInter);
    barre.duree = t.duree;
    barre.frequence = t.frequence;
    barre.nombre = t.nombre;
    // The trigger controls are disabled while a frequency is being measured.
    barre.declenchementActif = !graphe.avecFrequence;
    vue.appliqueBarre(barre);
    co_return true;
}

void TmoteurAcq::monocoupSelonDuree()
{
    if (monocoupObligatoire(acq.duree) && !barre.monocoup) {
        vue.afficheAvis(monocoupObligatoireTexte);
        barre.monocoup = true;
    }
    vue.appliqueBarre(barre);
}

void TmoteurAcq::MajBase()
{
    if (acq.modeAcq != maTemps && acq.modeAcq != maRadar)
        return;
    panneaux.repere = acq.duree > 5;
    vue.appliquePanneaux(panneaux);
    // Automatic radar follows from a step below seuilRadarAuto, and only in radar mode.
    radarAuto = acq.modeAcq == maRadar && acq.deltat < seuilRadarAuto;
    // The timer restarts only if it was running before the suspension.
    if (SauveTimerEnab)
        Timer->start();
    reglagesSuspendus = false;
    rafraichitBoutons();
    const TtextesBase t = textesBase(acq.duree, acq.deltat, graphe.NbreInter);
    barre.duree = t.duree;
    barre.frequence = t.frequence;
    barre.nombre = t.nombre;
    vue.appliqueBarre(barre);
    reconstruitTemps();
    // A new time base makes the stored points and pages meaningless.
    EffaceDonnees();
}

// Steps: snapshot, adjustment by regle, write-back, orders and bar, the single-shot check, MajBase
// (which clears the data), then arming. If regle rejects the base, nothing is applied and the
// coroutine ends with true.
QCoro::Task<bool> TmoteurAcq::saisieBase(bool (*regle)(TbaseTemps &), bool monocoupSelonLaDuree)
{
    TbaseTemps b = base();
    if (!regle(b))
        co_return true;
    appliqueBase(b);
    if (const auto suite = co_await PrepareOrdresBase(); !suite)
        co_return false;
    if (monocoupSelonLaDuree && acq.modeAcq == maTemps)
        monocoupSelonDuree();
    MajBase();
    co_return co_await PrepareAcquisitionAsync();
}

QCoro::Task<bool> TmoteurAcq::BaseLente()
{
    TbaseTemps b = base();
    ::BaseLente(b);
    appliqueBase(b);
    // A slow base is always manual and single shot, with recognition frames read between readings.
    acq.modeSynchro = msManuel;
    barre.monocoup = true;
    Timer->setInterval(intervalleLent);
    LectureReco = true;
    vue.setProgression(0, std::max(graphe.NbreInter - 1, 0));
    co_return co_await PrepareOrdresBase();
}

void TmoteurAcq::commandeBase(std::function<void()> change, bool (*regle)(TbaseTemps &),
                              bool monocoupSelonLaDuree)
{
    // The change is queued with aSonTour, and runs only after the suspension, so it never alters a
    // running sweep.
    aSonTour([this, change = std::move(change), regle, monocoupSelonLaDuree] {
        return commandeBaseAsync(change, regle, monocoupSelonLaDuree);
    });
}

QCoro::Task<bool> TmoteurAcq::commandeBaseAsync(std::function<void()> change,
                                                bool (*regle)(TbaseTemps &),
                                                bool monocoupSelonLaDuree)
{
    if (const auto suite = co_await SuspendReglagesAsync(); !suite)
        co_return false;
    // The raw change is made first; regle then adjusts it in saisieBase.
    change();
    co_return co_await saisieBase(regle, monocoupSelonLaDuree);
}

void TmoteurAcq::DureeSpinUp()
{
    // Duration and step changes check whether single shot becomes mandatory; point-count changes
    // do not.
    commandeBase([this] { acq.duree = dureePlus(acq.duree); }, &::SetDuree, true);
}

void TmoteurAcq::DureeSpinDown()
{
    commandeBase([this] { acq.duree = dureeMoins(acq.duree); }, &::SetDuree, true);
}

void TmoteurAcq::NombreSpinUp()
{
    commandeBase([this] { graphe.NbreInter = nombrePlus(graphe.NbreInter); }, &::AppliqueNombre,
                 false);
}

void TmoteurAcq::NombreSpinDown()
{
    commandeBase([this] { graphe.NbreInter = nombreMoins(graphe.NbreInter); }, &::AppliqueNombre,
                 false);
}

void TmoteurAcq::DeltatSpinUp()
{
    commandeBase([this] { acq.deltat = frequencePlus(acq.deltat, acq.modeAcq == maRadar); },
                 &::SetDeltat, true);
}

void TmoteurAcq::DeltatSpinDown()
{
    commandeBase([this] { acq.deltat = frequenceMoins(acq.deltat, acq.modeAcq == maRadar); },
                 &::SetDeltat, true);
}

void TmoteurAcq::DureeEditValide(const QString &texte)
{
    commandeBase([this, texte] { acq.duree = lireDuree(texte); }, &::SetDuree, true);
}

void TmoteurAcq::NbreEditValide(const QString &texte)
{
    aSonTour([this, texte] { return NbreEditValideAsync(texte); });
}

QCoro::Task<bool> TmoteurAcq::NbreEditValideAsync(QString texte)
{
    if (const auto suite = co_await SuspendReglagesAsync(); !suite)
        co_return false;
    const std::optional<int> n = lirePoints(texte);
    // Unreadable: the change is dropped; the loop and the controls go on as
    // they were (left locked, the timer would stay stopped too).
    if (!n) {
        RestaureReglages();
        co_return true;
    }
    // The value read is bounded by the number of channels before the shared path runs.
    graphe.NbreInter = bornePoints(*n, acq.NbreVoie);
    co_return co_await saisieBase(&::AppliqueNombre, false);
}
