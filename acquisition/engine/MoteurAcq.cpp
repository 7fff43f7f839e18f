#include "MoteurAcq.h"

#include "CommandesTelvo.h"
#include "DecodeurTelvo.h"
#include "Durees.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "SortieBinaire.h"
#include "Voie.h"

#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
constexpr double deltatRapide = 0.011; // s: below, the elapsed time is not shown
constexpr int toucheEspace = 32;
constexpr int toucheSuppr = 46;
constexpr int toucheInsert3 = 3;
} // namespace

TmoteurAcq::TmoteurAcq(TetatTelvo &etat, Tgraphe &g, TlienTelvo &l, TdecodeurTelvo &d,
                       TcommandesTelvo &c, TvueMoteur &v, QTimer *timer, QObject *parent)
    : QObject(parent), reconnaissance(etat.catalogue.tableCapsules), acq(etat.acq),
      reglages(etat.reglages), graphe(g), lien(l), decodeur(d), commandes(c), vue(v), Timer(timer)
{
    connect(Timer, &QTimer::timeout, this, &TmoteurAcq::TimerTimer);
    if (graphe.NbreInter <= 0)
        graphe.NbreInter = 64; // start value of the time base
    if (graphe.valeurSynchro < seuilMini || graphe.valeurSynchro > seuilMaxi)
        graphe.valeurSynchro = seuilMilieu;
    decodeur.crochets.finReco = [this] { Reconnaissance(); };
    decodeur.crochets.calculeVoieCalculee = [this] { calculVoieCalculee(); };
    decodeur.crochets.majVoltmetres = [this] { vue.majVoltmetres(); };
    decodeur.crochets.majVoltmetresTous = [this] { vue.majVoltmetresTous(); };
    TcrochetsHauteFreq &h = commandes.crochetsHauteFreq;
    h.suspendReglages = [this] { SuspendReglages(); };
    h.restaureReglages = [this] { RestaureReglages(); };
    h.arret = [this] { StopBtnClick(); };
    h.sortieAnalogiqueActive = [this] {
        return sortieAnalogiqueActive && sortieAnalogiqueActive();
    };
    h.hauteFreqChange = [this](bool active) {
        if (hauteFreqChange)
            hauteFreqChange(active);
    };
}

void TmoteurAcq::setEtapes(TmodeAcq mode, std::unique_ptr<TetapesMode> e)
{
    etapesModes.at(mode) = std::move(e);
}

TetapesMode &TmoteurAcq::etapes(TmodeAcq mode)
{
    TetapesMode *e = mode < etapesModes.size() ? etapesModes[mode].get() : nullptr;
    return e ? *e : sansEtapes;
}

TmoteurAcq::~TmoteurAcq()
{
    decodeur.crochets.finReco = nullptr;
    decodeur.crochets.calculeVoieCalculee = nullptr;
    decodeur.crochets.majVoltmetres = nullptr;
    decodeur.crochets.majVoltmetresTous = nullptr;
    commandes.crochetsHauteFreq = {};
}

bool TmoteurAcq::lent() const
{
    return acq.modeAcq == maTemps && (graphe.avecFrequence || filtrage50HzGlb);
}

int TmoteurAcq::intervalle() const
{
    return Timer->interval();
}

void TmoteurAcq::activeTimer()
{
    if (lien.TelvoPresent)
        Timer->start();
}

void TmoteurAcq::lieDecodeur()
{
    lien.setTriggerAvail([this](const QByteArray &o) {
        const bool enCours = acq.etatAcq == eaAttenteResul;
        decodeur.TriggerAvail(o);
        // The last point is in: shown now rather than at the next tick.
        if (enCours && acq.etatAcq == eaMajResul)
            anticipeTic();
    });
}

void TmoteurAcq::anticipeTic()
{
    if (ticPoste)
        return;
    ticPoste = true;
    QTimer::singleShot(0, this, &TmoteurAcq::ticAnticipe);
}

void TmoteurAcq::ticAnticipe()
{
    ticPoste = false;
    // A stopped timer means a step is running (or the loop waits for a box).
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
    if (visible == pbSynchroVisible)
        return;
    pbSynchroVisible = visible;
    vue.montrePbSynchro(visible);
}

// ---------------------------------------------------------------- the loop

void TmoteurAcq::TimerTimer()
{
    Timer->stop();
    if (acq.NbreVoie > 0) {
        switch (acq.modeAcq) {
        case maClavier:
            LectureCourante();
            break;
        case maTemps:
            if (lent())
                TimerTempsLent();
            else
                TimerTemps();
            break;
        case maPoint:
        case maVortan:
        case maRadar:
        case maCardiaque:
            etapes(acq.modeAcq).tic();
            break;
        case maTestU:
        case maTestI:
            break;
        }
    } else {
        LanceReco();
        Timer->setInterval(intervalleSansVoie);
    }
    // No launch follows the finished sweep after all: show it now.
    if (!lancementPoste && !ticPoste)
        repeintEnAttente();
    activeTimer();
}

void TmoteurAcq::LanceReco()
{
    Timer->stop();
    ModifReconnaissance = false;
    commandes.LanceReco();
}

void TmoteurAcq::Reconnaissance()
{
    TtrameReco trame;
    trame.gammeCapsule = decodeur.gammeCapsule;
    trame.recoCapsule = decodeur.recoCapsule;
    trame.MesureEA = decodeur.MesureEA;
    const TresultatReco r = reconnaissance.applique(
        trame, {&graphe.voie(0), &graphe.voie(1), &graphe.voie(2), &graphe.voie(3)});
    RadarDetecte = r.RadarDetecte;
    if (!r.message.isEmpty())
        vue.afficheErreur(r.message);
    synchroSelonCapsules(r.ModifReconnaissance);
    if (finReconnaissance)
        finReconnaissance(r);
    int voies = r.NbreVoie;
    for (int i = 4; i <= std::min<int>(graphe.VoieAnaMax, 10); ++i)
        voies += graphe.voie(i).active ? 1 : 0;
    const bool test = testEnCours;
    testEnCours = false;
    if (suiteReconnaissance(r.ModifReconnaissance, test, voies) == srAfficheReglage) {
        ModifReconnaissance = true;
        AfficheReglage();
    } else {
        vue.majVoltmetres();
    }
}

void TmoteurAcq::synchroSelonCapsules(bool modif)
{
    bool source = false; // a synchro, stimulation or edge capsule holds the trigger
    for (int k = 0; k <= 3; ++k) {
        Tcourbe &v = graphe.voie(k);
        if (!v.active || !v.Capsule)
            continue;
        switch (v.Capsule->casParticulier) {
        case cSynchro:
            graphe.VoieSynchro = indiceVoie(k);
            if (graphe.avecFrequence) {
                acq.modeSynchro = msManuel;
            } else {
                acq.modeSynchro = msFront;
                source = true;
                if (modif)
                    acq.modeAcq = maTemps;
            }
            break;
        case cStimul:
            acq.modeSynchro = msManuel;
            graphe.VoieSynchro = indiceVoie(k);
            source = true;
            break;
        case cCardiaque:
            acq.modeSynchro = msManuel;
            graphe.VoieSynchro = indiceVoie(k);
            break;
        case cVortan:
            graphe.VoieSynchro = 0;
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
    if (acq.modeSynchro == msFront && !source) {
        acq.modeSynchro = msManuel;
        if (acq.modeAcq == maTemps)
            PrepareOrdresBase();
    }
    if (acq.modeSynchro == msSeuil && !graphe.voie(graphe.VoieSynchro).active)
        acq.modeSynchro = msManuel;
    if (modif && acq.modeAcq == maTemps && acq.modeSynchro == msSeuil) {
        PrepareOrdresBase();
        lien.ecritTelvo(commandes.ordreSynchro);
        lien.ecritTelvo(commandes.OrdreProgramme);
    }
}

void TmoteurAcq::RecoBtnClick()
{
    LanceReco();
    activeTimer();
}

bool TmoteurAcq::identification()
{
    LanceReco();
    // Bounded: a mute box gives up after the frame's wait.
    commandes.AttendReco();
    return !ModifReconnaissance;
}

void TmoteurAcq::actionsOptionnelles()
{
    if (graphe.avecFrequence && MesureFrequence)
        MesureFrequence();
    if (filtrage50HzGlb && lien.TelvoPresent) {
        decodeur.etatAvail = eaResul50Hz;
        decodeur.Nbre50Hz = 0;
        decodeur.premierOctet = true;
        decodeur.VoieCourante = decodeur.VoieDebut;
        lien.ecritTelvo(commandes.ordreSynchro50Hz);
        lien.ecritTelvo(commandes.OrdreProgramme50Hz);
        lien.ecritTelvo(commandes.ordreLance50Hz);
    }
}

void TmoteurAcq::LectureCourante()
{
    decodeur.premierOctet = true;
    if (RadarDetecte)
        commandes.LitRadar();
    switch (acq.modeAcq) {
    case maClavier:
    case maPoint:
        if (!identification())
            return;
        actionsOptionnelles();
        calculVoieCalculee();
        break;
    case maTemps: {
        if (acq.etatAcq == eaAttenteResul && acq.deltat > deltatRapide) {
            const double e = secondesDepuis(InstantDebut);
            montreDuree(true, e);
            graphe.voie(13).ValeurCourante = e;
            if (rampeSortie)
                rampeSortie(e);
        }
        if (LectureReco && (acq.etatAcq == eaAttenteSynchro || acq.etatAcq == eaTerminee)) {
            if (!identification())
                return;
        }
        actionsOptionnelles();
        // Repetitive sweep: the next one starts as soon as this one is done.
        if (acq.modeSynchro != msManuel && !monocoupTemporaire &&
            (!barre.monocoup || acq.etatAcq != eaTerminee))
            postLanceAcquisition();
        calculVoieCalculee();
        break;
    }
    case maRadar:
        if (!commandes.CardiaqueEnCours && decodeur.etatAvail != eaRadarAuto) {
            if (++compteurRecoRadar > 10) {
                compteurRecoRadar = 0;
                QThread::msleep(100);
                if (LectureReco)
                    LanceReco();
            }
        }
        calculVoieCalculee();
        break;
    default:
        calculVoieCalculee();
        break;
    }
}

void TmoteurAcq::postLanceAcquisition()
{
    if (lancementPoste)
        return;
    lancementPoste = true;
    QMetaObject::invokeMethod(this, &TmoteurAcq::WMLanceAcquisition, Qt::QueuedConnection);
}

void TmoteurAcq::postLanceCardiaque()
{
    if (lancementCardiaquePoste)
        return;
    lancementCardiaquePoste = true;
    QMetaObject::invokeMethod(this, &TmoteurAcq::WMLanceCardiaque, Qt::QueuedConnection);
}

void TmoteurAcq::WMLanceCardiaque()
{
    lancementCardiaquePoste = false;
    etapes(maCardiaque).lance();
}

void TmoteurAcq::WMLanceAcquisition()
{
    lancementPoste = false;
    if (acq.NbreVoie == 0) {
        repeintEnAttente();
        return;
    }
    montrePbSynchro(false);
    Timer->stop();
    Reactiver = false;
    if (SA_afaire && chargeGenerateur)
        chargeGenerateur();

    decodeur.premierOctet = true;
    acq.etatAcq = eaAttenteResul;
    graphe.NbreCourant = 0;
    vue.setProgression(0, std::max(graphe.NbreInter - 1, 0));
    decodeur.VoieCourante = decodeur.VoieDebut;
    boutonsLancement(boutons);
    DureeResulMax = graphe.NbreInter * acq.NbreVoie * 0.0005 + acq.duree + 2;
    if (graphe.sortieBinaire().active) {
        const int vs = std::clamp(int(graphe.VoieSynchro), 0, 13);
        lien.ecritTelvo(ordre::zrbit(graphe.voie(vs).ZRBIT()));
    }
    montreDuree(false, 0);
    InstantDebut = QDateTime::currentDateTime();
    applique();

    // The finished sweep is drawn while the box stops, before it becomes a
    // remanence page.
    const bool peintPendantArret = repeintDiffere && acq.modeAcq == maTemps && !lent();
    if (acq.modeAcq == maTemps) {
        if (!peintPendantArret)
            graphe.sauvePage();
        LectureReco = false;
        if (acq.deltat > deltatRapide)
            montreDuree(true, 0);
        Timer->setInterval(intervalleTemps);
        acq.AcqEnCours = true;
        if (acq.modeSynchro == msManuel)
            graphe.NbreAff = 0;
        monocoupTemporaire = false;
        if (rampeSortie)
            rampeSortie(0);
        if (!lent()) {
            lieDecodeur();
            if (peintPendantArret)
                commandes.pendantArret = [this] {
                    repeintDiffere = false;
                    vue.repeintImmediat();
                };
            commandes.VideInBuffer(); // sends 'm': the state is eaAttenteResul
            commandes.pendantArret = nullptr;
            repeintEnAttente(); // no box to stop: drawn the usual way
            if (peintPendantArret)
                graphe.sauvePage();
            acq.AcqEnCours = true;
            acq.etatAcq = eaAttenteResul;
            decodeur.etatAvail = eaResul;
            decodeur.premierOctet = true;
            decodeur.VoieCourante = decodeur.VoieDebut;
            graphe.NbreCourant = 0;
            lien.ecritTelvo(commandes.ordreSynchro);
            lien.ecritTelvo(commandes.OrdreProgramme);
            lien.ecritTelvo(commandes.ordreLance);
            if ((acq.modeSynchro == msSeuil || acq.modeSynchro == msFront) && effaceValeurs)
                effaceValeurs();
        }
    } else if (acq.modeAcq == maRadar) {
        if (radarAuto) {
            Timer->setInterval(intervalleRadar);
            lien.ecritTelvo(ordre::lanceRadar());
            decodeur.etatAvail = eaRadarAuto;
            decodeur.premierOctet = true;
            decodeur.PremierCarac = 0;
        } else {
            Timer->setInterval(std::max(arrondiEntier(acq.deltat * 1000), 1));
        }
    }
    repeintEnAttente();
    activeTimer();
}

void TmoteurAcq::publie()
{
    const int avant = graphe.NbreAff;
    graphe.CourantVersAff();
    if (avant == graphe.NbreCourant)
        vue.traceCourbes();
    else
        vue.repeint();
}

void TmoteurAcq::regleTraitements()
{
    if (!boutons.traitements && acq.duree > 600 && graphe.NbreAff - oldNbreAff > 9) {
        boutons.traitements = true;
        applique();
    }
}

void TmoteurAcq::TimerTemps()
{
    switch (acq.etatAcq) {
    case eaAttenteSynchro:
    case eaTerminee:
        LectureCourante();
        break;
    case eaAttenteResul: {
        const double e = secondesDepuis(InstantDebut);
        if (dureeVisible)
            montreDuree(true, e);
        if (rampeSortie)
            rampeSortie(e);
        // A fast free-running or manual sweep whose points do not come.
        if ((acq.modeSynchro == msRelaxe || acq.modeSynchro == msManuel) &&
            acq.deltat < deltatRapide && e > DureeResulMax) {
            decodeur.etatAvail = eaNone;
            commandes.VideInBuffer();
            MajBoutons();
            etapes(acq.modeAcq).pointAttente();
            return;
        }
        montrePbSynchro(acq.modeSynchro == msSeuil && e > 10 * DureeResulMax);
        if (PremiereAcquisition)
            publie();
        vue.setProgression(graphe.NbreCourant, std::max(graphe.NbreInter - 1, 0));
        if (acq.deltat > deltatRapide && graphe.NbreAff > 0) {
            vue.majVoltmetres();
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
        finAcquisition();
        break;
    }
}

void TmoteurAcq::finAcquisition()
{
    vue.curseurNormal();
    montreDuree(false, 0);
    graphe.CourantVersAff();
    if (acq.modeSynchro == msSeuil)
        graphe.setOrigineTemps();
    const bool relance = acq.modeSynchro != msManuel && !barre.monocoup && !monocoupTemporaire;
    if (relance)
        repeintDiffere = true;
    else
        vue.repeint();
    vue.setProgression(std::max(graphe.NbreInter - 1, 0), std::max(graphe.NbreInter - 1, 0));
    boutons.statut = statuts::terminee;
    acq.etatAcq = eaTerminee;
    if (acq.modeSynchro == msRelaxe) {
        for (int i = 0; i <= std::min<int>(graphe.VoieAnaMax, 10); ++i)
            graphe.voie(i).valeurAff = graphe.voie(i).vecteurAff[0];
        graphe.voie(13).valeurAff = 0;
        calculVoieCalculee();
        vue.majVoltmetres();
    }
    if (acq.modeSynchro == msManuel) {
        acq.etatAcq = eaAttenteSynchro;
        LectureReco = true;
    }
    MajBoutons();
    if (acq.modeSynchro != msManuel) {
        if (barre.monocoup)
            LectureReco = true;
        else
            PremiereAcquisition = false;
    }
    boutons.traitements = true;
    applique();
    // A repetitive sweep goes on from the tick that follows at once.
    if (relance)
        anticipeTic();
}

void TmoteurAcq::repeintEnAttente()
{
    if (std::exchange(repeintDiffere, false))
        vue.repeint();
}

void TmoteurAcq::TimerTempsLent()
{
    LectureCourante();
    if (ModifReconnaissance)
        return;
    if (acq.etatAcq == eaAttenteResul) {
        Tcourbe &t = graphe.voie(13);
        const int n = graphe.NbreCourant;
        if (n <= IndiceVecteurMax &&
            (n == 0 || t.vecteurCourant[size_t(n - 1)] + acq.deltat <= t.ValeurCourante)) {
            t.vecteurCourant[size_t(n)] = t.ValeurCourante;
            for (int i = 0; i <= std::min<int>(graphe.VoieAnaMax, 10); ++i)
                graphe.voie(i).vecteurCourant[size_t(n)] = graphe.voie(i).ValeurCourante;
            graphe.NbreCourant = n + 1;
            if (rampeSortie)
                rampeSortie(t.ValeurCourante);
            publie();
            vue.setProgression(graphe.NbreCourant, std::max(graphe.NbreInter - 1, 0));
            regleTraitements();
        }
        if (graphe.NbreCourant >= graphe.NbreInter)
            finAcquisitionLente();
    } else if (acq.etatAcq == eaTerminee) {
        vue.repeint();
    }
}

void TmoteurAcq::finAcquisitionLente()
{
    vue.curseurNormal();
    montreDuree(false, 0);
    graphe.CourantVersAff();
    vue.repeint();
    vue.setProgression(std::max(graphe.NbreInter - 1, 0), std::max(graphe.NbreInter - 1, 0));
    boutons.statut = statuts::terminee;
    acq.etatAcq = eaTerminee;
    acq.AcqEnCours = false;
    MajBoutons();
    LectureReco = true;
    boutons.traitements = true;
    applique();
}

// ---------------------------------------------------------------- commands

void TmoteurAcq::EnregistreBtnClick()
{
    switch (acq.modeAcq) {
    case maClavier:
        etapes(maClavier).lance();
        break;
    case maTemps:
    case maRadar:
        postLanceAcquisition();
        break;
    case maPoint:
        if (pointAuto)
            AutoEnCours = true;
        else
            etapes(maPoint).lance();
        MajBoutons();
        break;
    case maVortan:
        etapes(maVortan).lance();
        break;
    case maCardiaque:
        postLanceCardiaque();
        break;
    case maTestU:
    case maTestI:
        break;
    }
}

void TmoteurAcq::StopBtnClick()
{
    switch (acq.modeAcq) {
    case maTemps:
        if (lent()) {
            montreDuree(false, 0);
            boutons.statut = statuts::terminee;
            acq.etatAcq = eaTerminee;
            acq.AcqEnCours = false;
            LectureReco = true;
            MajBoutons();
            break;
        }
        monocoupTemporaire = !barre.monocoup;
        if (!(acq.duree <= 0.1 && acq.modeSynchro == msManuel && PremiereAcquisition)) {
            SuspendReglages();
            acq.etatAcq = eaTerminee;
            MajBoutons();
        }
        if (acq.modeSynchro == msManuel) {
            LectureReco = true;
            boutonsArret(boutons, false);
        } else if (acq.modeSynchro == msFront) {
            boutonsArret(boutons, false);
            LanceReco();
        } else {
            LectureReco = false;
            boutonsArret(boutons, true);
        }
        applique();
        break;
    case maPoint:
        if (pointAuto) {
            AutoEnCours = false;
            MajBoutons();
        }
        break;
    case maVortan:
        etapes(maVortan).arret();
        break;
    case maRadar:
        if (radarAuto) {
            acq.etatAcq = eaMajResul;
            lien.ecritTelvo(ordre::stopRadar());
        }
        break;
    default:
        SuspendReglages();
        acq.etatAcq = eaTerminee;
        MajBoutons();
        break;
    }
}

void TmoteurAcq::ResetBtnClick(TdemandeRaz demande)
{
    if (acq.modeAcq == maTemps && demande == TdemandeRaz::bouton && graphe.nbrePages > 1) {
        EffaceDonnees();
        vue.repeint();
        return;
    }
    if (acq.modeAcq != maTemps && demande != TdemandeRaz::aucune &&
        !vue.confirmation(QStringLiteral("Suppression de l'acquisition courante")))
        return;
    monocoupTemporaire = false;
    if (demande != TdemandeRaz::aucune)
        EffaceDonnees();
    PrepareAcquisition();
}

void TmoteurAcq::UndoBtnClick()
{
    if (graphe.NbreAff <= 0)
        return;
    --graphe.NbreAff;
    graphe.invalideTrace();
    vue.repeint();
    MajBoutons();
}

bool TmoteurAcq::FormKeyPress(int touche)
{
    if (touche != toucheEspace)
        return false;
    switch (acq.modeAcq) {
    case maTemps:
        if (boutons.raz)
            ResetBtnClick(TdemandeRaz::fenetre);
        else if (acq.modeSynchro == msManuel && !acq.boutonSeul && boutons.acquisition)
            EnregistreBtnClick();
        return true;
    case maPoint:
        EnregistreBtnClick();
        return true;
    case maVortan:
        if (boutons.acquisition)
            EnregistreBtnClick();
        else if (boutons.arret)
            StopBtnClick();
        else if (boutons.raz)
            ResetBtnClick(TdemandeRaz::fenetre);
        return true;
    default:
        return false;
    }
}

bool TmoteurAcq::FormKeyDown(int touche)
{
    if (touche == toucheSuppr || (touche == toucheInsert3 && acq.modeAcq == maPoint)) {
        if (boutons.defaireVisible && boutons.defaire)
            UndoBtnClick();
        return true;
    }
    return false;
}

void TmoteurAcq::Reprise()
{
    if (!Reactiver)
        return;
    Reactiver = false;
    if (acq.modeAcq == maTemps) {
        Timer->stop();
        graphe.voie(13).ValeurCourante = 0;
        PrepareAcquisition();
    } else {
        activeTimer();
    }
}

void TmoteurAcq::MonocoupCBClick(bool coche)
{
    barre.monocoup = coche;
    if (coche && acq.etatAcq == eaTerminee) {
        boutons.raz = true;
        applique();
    }
}
