/*
 * Reads and writes the acquisition set-up of a Tgraphe and a TreglageFenetre in a .mt2 file held
 * by TFichierIni. LitConfig and EcritConfig derive the file name with nomConfig and report failure
 * through erreur_, while lit and ecrit do the key-by-key work on a loaded document. lit clamps
 * every value that sizes or indexes something and keeps majEnCours_ true while it runs. It then
 * clears the displayed data and calls finLecture if set. Sections tied to the TelvoNex box are
 * read and written only when acq.estTelvoNex is set.
 */
#include "ConfigTelvo.h"

#include "BaseTemps.h"
#include "FichierIni.h"
#include "GammesUI.h"
#include "Graphe.h"
#include "ReglageSynchro.h"
#include "Unite.h"
#include "VoieCalculee.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Bounds of the values that index or size things: a file edited by hand or
// damaged must not put the program out of its ranges.
constexpr int dimPointMaxi = 5;
// Lowest accepted minimum frequency; a lower value from the file is raised to it.
constexpr double freqMiniPlancher = 0.1; // Hz

QString sectionVoie(int i)
{
    // Section name of channel i: Voie5 for i = 5.
    return QStringLiteral("Voie%1").arg(i);
}

// Hardware channels acquired, as the engine counts them (at most 4).
int voiesAcquises(Tgraphe &g)
{
    // Counts active slots from 0 up to VoieAnaMax, never past NbreVoies - 1.
    int n = 0;
    for (int i = 0; i <= std::min<int>(g.VoieAnaMax, NbreVoies - 1) && n < 4; ++i)
        if (g.voie(i).active)
            ++n;
    return n;
}

// The guard clears the flag however the reading ends.
struct Drapeau
{
    bool &b;
    // The flag must outlive the guard.
    explicit Drapeau(bool &d) : b(d) { b = true; }
    ~Drapeau() { b = false; }
};

} // namespace

// Keeps references: the graph and window settings must outlive this object.
TconfigTelvo::TconfigTelvo(Tgraphe &g, TreglageFenetre &f) : graphe(g), fenetre(f) {}

QString TconfigTelvo::nomConfig(const QString &nomFichier)
{
    // The extension is removed only if its dot follows the last '/'. essai.txt gives essai.mt2,
    // and a.b/essai gives a.b/essai.mt2.
    QString n = nomFichier;
    const qsizetype point = n.lastIndexOf(u'.');
    if (point >= 0 && point > n.lastIndexOf(u'/'))
        n.truncate(point);
    return n + QStringLiteral(".mt2");
}

bool TconfigTelvo::LitConfig(const QString &nomFichier)
{
    erreur_.clear();
    const QString chemin = nomConfig(nomFichier);
    // A missing file is not an error: false with erreur_ empty.
    if (!QFileInfo(chemin).isFile())
        return false;
    TFichierIni doc;
    if (!doc.charge(chemin)) {
        erreur_ = QStringLiteral("Impossible de lire le fichier de configuration %1\n%2")
                      .arg(chemin, doc.erreur());
        return false;
    }
    lit(doc);
    return true;
}

bool TconfigTelvo::EcritConfig(const QString &nomFichier)
{
    erreur_.clear();
    const QString chemin = nomConfig(nomFichier);
    TFichierIni doc;
    // What the file holds besides our keys stays in place; a file that cannot
    // be read is left alone, or all it holds would be lost.
    if (QFileInfo::exists(chemin) && !doc.charge(chemin)) {
        erreur_ = QStringLiteral("Impossible d'enregistrer la configuration dans %1\n"
                                 "Ce fichier existe mais n'a pas pu être lu (%2) : il est "
                                 "laissé tel quel.")
                      .arg(chemin, doc.erreur());
        return false;
    }
    // ecrit sets its own keys in the loaded document.
    ecrit(doc);
    if (!doc.enregistre(chemin)) {
        erreur_ = QStringLiteral("Impossible d'enregistrer la configuration dans %1\n%2")
                      .arg(chemin, doc.erreur());
        return false;
    }
    return true;
}

bool TconfigTelvo::litConstantes(const QString &nomFichier, TreglageFenetre &f)
{
    TFichierIni doc;
    // Reads only the constant's name, comment and unit, cut to the symbol and unit length limits;
    // on failure f is unchanged and no message is set.
    if (!doc.charge(nomConfig(nomFichier)))
        return false;
    f.nomConstante = doc.litChaine("Constante", "Nom").left(longueurSymboleMaxi);
    f.commConstante = doc.litChaine("Constante", "Comm");
    f.uniteConstante = doc.litChaine("Constante", "Unité").left(longueurUniteMaxi);
    return true;
}

void TconfigTelvo::lit(const TFichierIni &doc)
{
    erreur_.clear();
    Drapeau maj(majEnCours_);
    Tgraphe &g = graphe;
    TreglageFenetre &f = fenetre;

    // Masked to 0 .. 255, then capped at 13: -1 gives 255, then 13.
    int abscisse = doc.litEntier("Affichage", "Abscisse", 0) & 0xFF;
    g.voieAbscisse = indiceVoie(std::min(abscisse, 13));
    f.ecartSignificatif = std::clamp(doc.litEntier("Auto", "Ecart", 1), 1, 5);
    f.pointAuto = doc.litBooleen("Auto", "Actif", false);
    f.sauveNum = doc.litBooleen("Point", "Ordre", true);
    g.traceLigne = doc.litBooleen("Affichage", "Ligne", true);
    g.traceMotif = doc.litBooleen("Affichage", "Motif", false);
    g.modeTrace = TmodeTrace(
        std::clamp(doc.litEntier("Affichage", "modeTrace", 0), int(mtAuto), int(mtMotifLigne)));
    g.quadrillage = doc.litBooleen("Affichage", "Grille", false);
    g.AnalyseurLogique = doc.litBooleen("Affichage", "AnalLog", false);

    // Masked like the abscissa; any mode past maPoint falls back to maTemps.
    const int mode = doc.litEntier("Acquisition", "Mode", 0) & 0xFF;
    g.acq.modeAcq = mode > maPoint ? maTemps : TmodeAcq(mode);

    g.acq.duree = std::clamp(doc.litReel("Balayage", "Durée", 1.0), dureeMini, dureeMaxi);
    g.NbreInter =
        std::clamp(doc.litEntier("Balayage", "Nombre", 128), NbreInterMini, NbreInterMaxi(1));
    // Derived from the clamped duration and count; it is derived again whenever NbreInter is
    // lowered below.
    g.acq.deltat = g.acq.duree / g.NbreInter;

    g.montant = doc.litBooleen("Synchro", "Montant", true);
    g.preTrig = doc.litBooleen("Synchro", "Pretrig", false);
    f.monocoup = doc.litBooleen("Synchro", "Monocoup", true);
    // The synchro channel cannot pass the box's last analog channel or 13.
    g.VoieSynchro = indiceVoie(
        std::clamp(doc.litEntier("Synchro", "Voie", 0), 0, std::min<int>(g.VoieAnaMax, 13)));
    g.valeurSynchro = std::clamp(doc.litEntier("Synchro", "Valeur", 2048), seuilMini, seuilMaxi);
    f.boutonSeul = doc.litBooleen("Synchro", "Bouton", false);
    // Seuil is read after Clavier, so it wins when both are set; with neither, modeSynchro keeps
    // its current value.
    if (doc.litBooleen("Synchro", "Clavier", false))
        g.acq.modeSynchro = msManuel;
    if (doc.litBooleen("Synchro", "Seuil", false))
        g.acq.modeSynchro = msSeuil;

    g.dimPoint = std::clamp(doc.litEntier("Affichage", "DimPoint", g.dimPoint), 0, dimPointMaxi);

    // Older files keep the limits in [Frequence]; [FrequenceZper] replaces them.
    f.FreqMin = doc.litReel("Frequence", "Mini", f.FreqMin);
    f.FreqMax = doc.litReel("Frequence", "Maxi", f.FreqMax);
    f.FreqMin = doc.litReel("FrequenceZper", "Mini", 1.0);
    f.FreqMax = doc.litReel("FrequenceZper", "Maxi", 100.0);
    if (f.FreqMin < freqMiniPlancher)
        f.FreqMin = freqMiniPlancher;

    Tcourbe &clavier = g.voie(VoieClavier);
    clavier.nom = doc.litChaine("Clavier", "Nom", QStringLiteral("V")).left(longueurSymboleMaxi);
    clavier.setNomUnite(
        doc.litChaine("Clavier", "Unite", QStringLiteral("mL")).left(longueurUniteMaxi));
    // The keyboard channel's sensor range equals its display range.
    clavier.Mini = clavier.MiniCapteur = doc.litReel("Clavier", "Mini", 0);
    clavier.Maxi = clavier.MaxiCapteur = doc.litReel("Clavier", "Maxi", 1.0);

    // Turned false only by an invalid SA signal. Then the SA keys that follow it and every channel
    // section are skipped.
    bool complet = true;
    if (g.acq.estTelvoNex) {
        for (int i = 4; i <= 9; ++i)
            g.voie(i).active = doc.litBooleen(sectionVoie(i), "Active", false);
        f.amplitudeSA = doc.litChaine("SA", "Amplitude", QStringLiteral("2.0"));
        f.offsetSA = doc.litChaine("SA", "Offset", QStringLiteral("0"));
        f.expressionArbitraire = doc.litChaine("SA", "Arbitraire");
        f.expressionVariable = f.expressionArbitraire;
        complet = litSignal(doc);
        if (complet) {
            f.kiloHz = doc.litBooleen("SA", "kilo", false);
            f.milliHz = doc.litBooleen("SA", "milli", false);
            // milli wins when both keys are set.
            if (f.milliHz) // one unit button down at a time
                f.kiloHz = false;
            const bool six = doc.litBooleen("6V", "Active", true);
            // The range is applied only when it changes, to slot 9 for 6 V and slot 6 for 1 A.
            if (six != f.sixVolts) {
                f.sixVolts = six;
                appliqueGamme6V(g.voie(9), six);
            }
            const bool un = doc.litBooleen("1A", "Active", true);
            if (un != f.unAmpere) {
                f.unAmpere = un;
                appliqueGamme1A(g.voie(6), un);
            }
            f.frequenceSA = doc.litChaine("SA", "Frequence", QStringLiteral("100.00"));
            f.SAactive = doc.litBooleen("SA", "Active", false);
        }
    }

    if (complet) {
        // Channel sections 4 .. 9, the calculated channel and, for this box only, the sensor
        // input.
        for (int i = 4; i <= 9; ++i)
            g.voie(i).load(sectionVoie(i), doc);
        g.voieCalculee().load(QStringLiteral("VoieCalc"), doc);
        if (g.acq.estTelvoNex)
            g.voieCapteur().load(QStringLiteral("VoieCapteur"), doc);
    }

    // The vectors hold 8001 points shared by the acquired channels.
    const int maxi = NbreInterMaxi(voiesAcquises(g));
    if (g.NbreInter > maxi) {
        g.NbreInter = maxi;
        g.acq.deltat = g.acq.duree / g.NbreInter;
    }

    // The displayed acquisition belongs to the previous set-up.
    g.effaceDonnees();
    // Optional callback, run last, while majEnCours_ is still true.
    if (finLecture)
        finLecture();
}

bool TconfigTelvo::litSignal(const TFichierIni &doc)
{
    const int signal = doc.litEntier("SA", "Signal", 0);
    // An out-of-range signal sets erreur_ and returns false; fenetre.signalSA keeps its value.
    if (signal < 0 || signal >= NbreSignauxSA) {
        erreur_ = QStringLiteral("Fichier de configuration : la valeur %1 de [SA] Signal ne "
                                 "désigne aucune forme de signal (0 à 4).\n"
                                 "Les réglages qui la suivent dans le fichier ne sont pas lus.")
                      .arg(signal);
        return false;
    }
    fenetre.signalSA = signal;
    return true;
}

void TconfigTelvo::ecrit(TFichierIni &doc) const
{
    const Tgraphe &g = graphe;
    const TreglageFenetre &f = fenetre;

    doc.ecritChaine("Constante", "Nom", f.nomConstante);
    doc.ecritChaine("Constante", "Comm", f.commConstante);
    doc.ecritChaine("Constante", "Unité", f.uniteConstante);

    doc.ecritEntier("Affichage", "Abscisse", g.voieAbscisse);
    doc.ecritBooleen("Affichage", "Ligne", g.traceLigne);
    doc.ecritBooleen("Affichage", "Motif", g.traceMotif);
    doc.ecritEntier("Affichage", "modeTrace", int(g.modeTrace));
    doc.ecritBooleen("Affichage", "Grille", g.quadrillage);
    doc.ecritBooleen("Affichage", "AnalLog", g.AnalyseurLogique);
    doc.ecritEntier("Affichage", "DimPoint", g.dimPoint);

    doc.ecritEntier("Auto", "Ecart", f.ecartSignificatif);
    doc.ecritBooleen("Auto", "Actif", f.pointAuto);
    doc.ecritBooleen("Point", "Ordre", f.sauveNum);
    doc.ecritEntier("Acquisition", "Mode", int(g.acq.modeAcq));
    doc.ecritReel("Balayage", "Durée", g.acq.duree);
    doc.ecritEntier("Balayage", "Nombre", g.NbreInter);

    doc.ecritBooleen("Synchro", "Monocoup", f.monocoup);
    doc.ecritBooleen("Synchro", "Montant", g.montant);
    doc.ecritBooleen("Synchro", "Pretrig", g.preTrig);
    doc.ecritBooleen("Synchro", "Clavier", g.acq.modeSynchro == msManuel);
    doc.ecritBooleen("Synchro", "Bouton", f.boutonSeul);
    doc.ecritBooleen("Synchro", "Seuil", g.acq.modeSynchro == msSeuil);
    doc.ecritEntier("Synchro", "Valeur", g.valeurSynchro);
    doc.ecritEntier("Synchro", "Voie", g.VoieSynchro);

    // Both sections get the same limits; lit reads FrequenceZper last.
    for (const char *section : {"Frequence", "FrequenceZper"}) {
        doc.ecritReel(section, "Mini", f.FreqMin);
        doc.ecritReel(section, "Maxi", f.FreqMax);
    }

    const Tcourbe &clavier = g.voie(VoieClavier);
    doc.ecritChaine("Clavier", "Nom", clavier.nom);
    doc.ecritChaine("Clavier", "Unite", clavier.nomUnite());
    doc.ecritReel("Clavier", "Mini", clavier.Mini);
    doc.ecritReel("Clavier", "Maxi", clavier.Maxi);

    // The calculated channel goes under VoieCalc, the section lit reads back.
    g.voie(VoieCalcIndex).store(QStringLiteral("VoieCalc"), doc);
    for (int i = 4; i <= 9; ++i) {
        g.voie(i).store(sectionVoie(i), doc);
        if (g.acq.estTelvoNex)
            doc.ecritBooleen(sectionVoie(i), "Active", g.voie(i).active);
    }
    // Without the TelvoNex box, the sensor input and the SA, 6V and 1A sections are not written.
    if (!g.acq.estTelvoNex)
        return;
    g.voie(VoieCapteurIndex).store(QStringLiteral("VoieCapteur"), doc);
    doc.ecritChaine("SA", "Amplitude", f.amplitudeSA);
    doc.ecritChaine("SA", "Offset", f.offsetSA);
    doc.ecritChaine("SA", "Arbitraire", f.expressionSA);
    // A signal that lit would refuse is not written.
    if (f.signalSA >= 0 && f.signalSA < NbreSignauxSA)
        doc.ecritEntier("SA", "Signal", f.signalSA);
    doc.ecritBooleen("SA", "kilo", f.kiloHz);
    doc.ecritBooleen("SA", "milli", f.milliHz);
    doc.ecritChaine("SA", "Frequence", f.frequenceSA);
    doc.ecritBooleen("SA", "Active", f.SAactive);
    doc.ecritBooleen("6V", "Active", f.sixVolts);
    doc.ecritBooleen("1A", "Active", f.unAmpere);
}
