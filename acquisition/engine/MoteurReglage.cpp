// Set-up half of the engine: the convergence point AfficheReglage, the mode
// set-up, arming, the command states, the trigger caption and the time base.
#include "MoteurAcq.h"

#include "Catalogue.h"
#include "CommandesTelvo.h"
#include "DecodeurTelvo.h"
#include "Durees.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "Voie.h"

#include <QTimer>

#include <algorithm>

namespace {
constexpr int codeFourche = 220;
constexpr int intervallePoint = 300;
constexpr int intervalleVortan = 250;
constexpr int intervalleCardiaque = 500;
const QString monocoupObligatoireTexte = QStringLiteral("Monocoup obligatoire");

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

void TmoteurAcq::MajBoutons()
{
    TentreeBoutons e;
    e.mode = acq.modeAcq;
    e.etat = acq.etatAcq;
    e.modeSynchro = acq.modeSynchro;
    e.monocoup = barre.monocoup;
    e.NbreAff = graphe.NbreAff;
    e.NbreCourant = graphe.NbreCourant;
    e.nbrePages = graphe.nbrePages;
    e.LectureReco = LectureReco;
    e.pointAutoEnCours = pointAuto && AutoEnCours;
    e.statusBarSynchro = boutons.statusBarSynchro;
    boutons = ::MajBoutons(e);
    applique();
    activeTimer();
}

void TmoteurAcq::SuspendReglages()
{
    SauveTimerEnab = Timer->isActive();
    Timer->stop();
    boutons.baseTemps = false;
    applique();
    if (acq.modeAcq == maTemps && (acq.etatAcq == eaAttenteResul || acq.etatAcq == eaMajResul))
        commandes.VideInBuffer();
}

void TmoteurAcq::RestaureReglages()
{
    if (SauveTimerEnab)
        Timer->start();
    boutons.baseTemps =
        acq.modeAcq == maTemps || acq.modeAcq == maRadar || acq.modeAcq == maCardiaque;
    applique();
}

void TmoteurAcq::EffaceDonnees()
{
    graphe.effaceDonnees();
    oldNbreAff = 0;
    boutonsEfface(boutons);
    applique();
    PremiereAcquisition = true;
}

// ---------------------------------------------------------------- set-up

void TmoteurAcq::AfficheReglage()
{
    // 1. Whatever runs is abandoned.
    montrePbSynchro(false);
    decodeur.etatAvail = eaNone;
    Timer->stop();
    lancementPoste = false;
    if (reglages.moyenneCardiaque > 0)
        decodeur.coeffFiltreCardiaque = 1.0 / reglages.moyenneCardiaque;
    commandes.VideInBuffer();
    if (SA_afaire && chargeGenerateur)
        chargeGenerateur();

    // 2. Modes that no longer fit the capsules.
    if (graphe.CapsuleStimul &&
        (acq.modeAcq == maClavier || acq.modeAcq == maPoint || acq.modeAcq == maVortan))
        acq.modeAcq = maTemps;
    if (acq.modeAcq == maTemps && acq.modeSynchro == msFront) {
        bool synchro = false;
        for (int i = 0; i <= 3; ++i)
            synchro = synchro || graphe.voie(i).isSynchro();
        if (!synchro)
            acq.modeSynchro = msManuel;
    }
    if (acq.modeAcq == maVortan) {
        const Tcapsule *c = graphe.voie(0).Capsule;
        if (!c || c->ValeurRecon != codeFourche)
            acq.modeAcq = maTemps;
    }

    // 3. Mode buttons, keyboard channel, abscissa.
    panneaux.boutonsMode =
        acq.modeAcq != maVortan && acq.modeAcq != maRadar && acq.modeAcq != maCardiaque;
    graphe.voie(VoieClavier).active = acq.modeAcq == maClavier;
    const int anaMax = std::clamp<int>(graphe.VoieAnaMax, 0, 10);
    auto premiereActive = [&]() -> int {
        for (int i = 0; i <= anaMax; ++i)
            if (graphe.voie(i).active)
                return i;
        return -1;
    };
    if (graphe.voieAbscisse <= anaMax && !graphe.voie(graphe.voieAbscisse).active) {
        const int p = premiereActive();
        if (p >= 0)
            graphe.voieAbscisse = indiceVoie(p);
    }

    // 4. 50 Hz filtering; the analog output group is decided below.
    filtrage50HzGlb = false;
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
    if ((acq.modeAcq == maTemps || acq.modeAcq == maRadar) && acq.NbreVoie == 1 &&
        graphe.NbreCourbe == 0) {
        graphe.voieAbscisse = VoieTemps;
        graphe.voie(VoieTemps).nom = QStringLiteral("t");
        graphe.voie(VoieTemps).setNomUnite(QStringLiteral("s"));
        graphe.compteCourbes();
        graphe.NbreCourbe = std::max(graphe.NbreCourbe, 1);
    }

    // 7.
    ReglageMode();
    ReglageVoies();
    MajSynchro();

    // 8. Long acquisitions are single shots.
    if ((acq.modeAcq == maTemps || acq.modeAcq == maRadar) && acq.duree > 2 && acq.NbreVoie > 0) {
        if (!barre.monocoup)
            vue.afficheErreur(monocoupObligatoireTexte);
        barre.monocoup = true;
        barre.monocoupActif = false;
    }
    vue.appliqueBarre(barre);

    // 9.
    commandes.StopCardiaque();

    // 10.
    panneaux.repere = acq.modeAcq == maTemps && acq.duree > 5;
    vue.appliquePanneaux(panneaux);
    vue.repeint();

    // 11. Armed again.
    if (acq.NbreVoie > 0) {
        if (boutons.raz) {
            ResetBtnClick(TdemandeRaz::aucune);
        } else {
            PremiereAcquisition = true;
            PrepareAcquisition();
        }
    } else {
        Timer->setInterval(intervalleSansVoie);
        activeTimer();
    }
}

void TmoteurAcq::ReglageMode()
{
    LectureReco = true;
    if (acq.modeAcq == maTemps && RadarDetecte)
        acq.modeAcq = maRadar;
    else if (acq.modeAcq == maRadar && !RadarDetecte)
        acq.modeAcq = maTemps;
    if (acq.modeAcq != maTemps)
        commandes.DesactiveHauteFreq();

    panneaux.calcul = acq.modeAcq == maTemps || acq.modeAcq == maPoint;
    panneaux.balayage = acq.modeAcq == maTemps || acq.modeAcq == maRadar;
    panneaux.clavier = graphe.voie(VoieClavier).active;
    panneaux.cardiaque = acq.modeAcq == maCardiaque;
    panneaux.point = acq.modeAcq == maPoint;
    panneaux.bananes = acq.estTelvoNex && acq.modeAcq <= maPoint;
    if (!panneaux.bananes)
        for (int i = 4; i <= 9; ++i)
            graphe.voie(i).active = false;
    vue.setStatut(0, nomMode(acq.modeAcq));
    boutons.statut.clear();
    vue.setStatut(1, QString());

    const int anaMax = std::clamp<int>(graphe.VoieAnaMax, 0, 10);
    switch (acq.modeAcq) {
    case maClavier:
    case maPoint:
        if (!graphe.traceLigne)
            graphe.traceMotif = true;
        Timer->setInterval(intervallePoint);
        if (!graphe.avecFrequence)
            for (int i = 0; i <= anaMax; ++i) {
                Tcourbe &c = graphe.voie(i);
                if (c.isSynchro()) {
                    c.utilisationEF = fFrequence;
                    c.setNomUnite(QStringLiteral("Hz"));
                    graphe.VoieSynchro = indiceVoie(i);
                }
            }
        break;
    case maTemps:
        if (lent()) {
            BaseLente();
        } else {
            Timer->setInterval(intervalleTemps);
            vue.setProgression(0, std::max(graphe.NbreInter - 1, 0));
            LectureReco = acq.modeSynchro == msManuel;
            if (acq.modeSynchro == msFront)
                graphe.voie(std::clamp<int>(graphe.VoieSynchro, 0, 13)).signif =
                    QStringLiteral("Déclenchement");
            PrepareOrdresBase();
        }
        break;
    case maVortan:
        vue.setProgression(0, 512);
        Timer->setInterval(intervalleVortan);
        acq.etatAcq = eaAttenteSynchro;
        lien.ecritTelvo(ordre::vortanMode());
        break;
    case maRadar:
        Timer->setInterval(intervalleRadar);
        LectureReco = true;
        PrepareOrdresBase();
        break;
    case maCardiaque:
        acq.duree = std::max(acq.duree, 15.0);
        Timer->setInterval(intervalleCardiaque);
        LectureReco = false;
        break;
    default:
        break;
    }

    panneaux.progression = acq.modeAcq == maTemps || acq.modeAcq == maVortan;
    AutoEnCours = true;
    boutonsReglageMode(boutons, acq.NbreVoie, LectureReco, acq.modeAcq);
    applique();
}

void TmoteurAcq::ReglageVoies()
{
    graphe.numeroteHomonymes();
    vue.ReglageVoies();
}

void TmoteurAcq::PrepareAcquisition()
{
    if (nouvelleAcquisition)
        nouvelleAcquisition();
    if ((acq.modeAcq == maTemps || acq.modeAcq == maRadar) && acq.modeSynchro == msManuel)
        acq.etatAcq = eaAttenteSynchro;
    if (acq.modeAcq == maVortan)
        acq.etatAcq = eaAttenteSynchro;
    MajBoutons();
    montrePbSynchro(false);
    montreDuree(false, 0);
    if (acq.modeAcq == maTemps && acq.modeSynchro != msManuel)
        postLanceAcquisition();
    if (acq.modeAcq == maCardiaque)
        etapes(maCardiaque).lance();
    const QString s =
        statutPreparation(acq.modeAcq, acq.modeSynchro, acq.boutonSeul, pointAuto, AutoEnCours);
    if (!s.isEmpty()) {
        boutons.statut = s;
        applique();
    }
    activeTimer();
    vue.repeint();
}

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

void TmoteurAcq::MajSynchro()
{
    if (acq.modeAcq != maPoint) {
        Tcourbe &t = graphe.voie(VoieTemps);
        t.Mini = 0;
        t.nom = QStringLiteral("t");
        t.setNomUnite(QStringLiteral("s"));
        if (acq.modeAcq != maVortan)
            reconstruitTemps();
    }
    if (acq.modeAcq != maTemps && acq.modeAcq != maRadar)
        return;
    QString texte;
    if (acq.modeAcq == maTemps) {
        texte = texteSynchro(acq.modeSynchro, acq.boutonSeul);
        barre.monocoupActif = acq.modeSynchro == msSeuil || acq.modeSynchro == msFront;
        switch (acq.modeSynchro) {
        case msRelaxe:
            barre.monocoup = false;
            break;
        case msSeuil:
            texte += QLatin1Char(' ') + flecheSynchro[graphe.montant ? 1 : 0];
            break;
        case msManuel:
            barre.monocoup = true;
            break;
        case msFront: {
            texte += QLatin1Char(' ') + QString::number(graphe.VoieSynchro);
            const Tcourbe &c = graphe.voie(std::clamp<int>(graphe.VoieSynchro, 0, 13));
            lien.ecritTelvo(ordre::frontCapsule(c.CodeFront(), graphe.montant));
            break;
        }
        }
    } else {
        acq.modeSynchro = msManuel;
        texte = texteSynchro(msManuel, acq.boutonSeul);
    }
    barre.LabelSynchro = texte;
    vue.appliqueBarre(barre);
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
    SuspendReglages();
    QList<TvoieSynchro> voies;
    for (int i = 0; i <= std::clamp<int>(graphe.VoieAnaMax, 0, 10); ++i)
        if (graphe.voie(i).active)
            voies.append({i, graphe.voie(i).nom});
    TreglageSynchro r = reglageSynchro();
    const bool change = vue.choisitSynchro(r, voies);
    appliqueSynchro(r);
    // Stored points belong to the former trigger set-up.
    if (change)
        EffaceDonnees();
    AfficheReglage();
}

// ---------------------------------------------------------------- time base

TbaseTemps TmoteurAcq::base() const
{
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

void TmoteurAcq::PrepareOrdresBase()
{
    if (lent()) {
        if (filtrage50HzGlb)
            commandes.PrepareOrdres50Hz();
    } else if (acq.modeAcq != maRadar && acq.modeAcq != maCardiaque) {
        commandes.PrepareOrdres();
        if (commandes.quatreVoiesMaxi)
            vue.afficheErreur(QStringLiteral("Quatre voies maxi"));
    }
    const TtextesBase t = textesBase(acq.duree, acq.deltat, graphe.NbreInter);
    barre.duree = t.duree;
    barre.frequence = t.frequence;
    barre.nombre = t.nombre;
    barre.declenchementActif = !graphe.avecFrequence;
    vue.appliqueBarre(barre);
}

void TmoteurAcq::monocoupSelonDuree()
{
    barre.monocoupActif = acq.duree < 2;
    if (monocoupObligatoire(acq.duree) && !barre.monocoup) {
        vue.afficheErreur(monocoupObligatoireTexte);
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
    radarAuto = acq.modeAcq == maRadar && acq.deltat < seuilRadarAuto;
    if (SauveTimerEnab)
        Timer->start();
    boutons.baseTemps = true;
    applique();
    const TtextesBase t = textesBase(acq.duree, acq.deltat, graphe.NbreInter);
    barre.duree = t.duree;
    barre.frequence = t.frequence;
    barre.nombre = t.nombre;
    vue.appliqueBarre(barre);
    reconstruitTemps();
    // A new time base makes the stored points and pages meaningless.
    EffaceDonnees();
}

void TmoteurAcq::saisieBase(bool (*regle)(TbaseTemps &), bool monocoupSelonLaDuree)
{
    TbaseTemps b = base();
    if (!regle(b))
        return;
    appliqueBase(b);
    PrepareOrdresBase();
    if (monocoupSelonLaDuree && acq.modeAcq == maTemps)
        monocoupSelonDuree();
    MajBase();
    PrepareAcquisition();
}

void TmoteurAcq::SetDuree()
{
    saisieBase(&::SetDuree, true);
}

void TmoteurAcq::SetDeltat()
{
    saisieBase(&::SetDeltat, true);
}

void TmoteurAcq::AppliqueNombre()
{
    saisieBase(&::AppliqueNombre, false);
}

void TmoteurAcq::BaseLente()
{
    TbaseTemps b = base();
    ::BaseLente(b);
    appliqueBase(b);
    acq.modeSynchro = msManuel;
    barre.monocoup = true;
    barre.monocoupActif = false;
    Timer->setInterval(intervalleLent);
    LectureReco = true;
    vue.setProgression(0, std::max(graphe.NbreInter - 1, 0));
    PrepareOrdresBase();
}

void TmoteurAcq::DureeSpinUp()
{
    SuspendReglages();
    acq.duree = dureePlus(acq.duree);
    SetDuree();
}

void TmoteurAcq::DureeSpinDown()
{
    SuspendReglages();
    acq.duree = dureeMoins(acq.duree);
    SetDuree();
}

void TmoteurAcq::NombreSpinUp()
{
    SuspendReglages();
    graphe.NbreInter = nombrePlus(graphe.NbreInter);
    AppliqueNombre();
}

void TmoteurAcq::NombreSpinDown()
{
    SuspendReglages();
    graphe.NbreInter = nombreMoins(graphe.NbreInter);
    AppliqueNombre();
}

void TmoteurAcq::DeltatSpinUp()
{
    SuspendReglages();
    acq.deltat = frequencePlus(acq.deltat, acq.modeAcq == maRadar);
    SetDeltat();
}

void TmoteurAcq::DeltatSpinDown()
{
    SuspendReglages();
    acq.deltat = frequenceMoins(acq.deltat, acq.modeAcq == maRadar);
    SetDeltat();
}

void TmoteurAcq::DureeEditValide(const QString &texte)
{
    SuspendReglages();
    acq.duree = lireDuree(texte);
    SetDuree();
}

void TmoteurAcq::NbreEditValide(const QString &texte)
{
    SuspendReglages();
    const std::optional<int> n = lirePoints(texte);
    // Unreadable: the change is dropped; the loop and the controls go on as
    // they were (left locked, the timer would stay stopped too).
    if (!n) {
        RestaureReglages();
        return;
    }
    graphe.NbreInter = bornePoints(*n, acq.NbreVoie);
    AppliqueNombre();
}
