/*
 * Maps a TentreeBoutons to a TetatBoutons with no other state read: defaults first, then per-mode
 * choices, then the reco, undo, data and processing commands, and last the no-channel and no-box
 * cases, which override everything set before them. nomMode and statusBarSynchroReglage give the
 * status-bar mode name and the synchro line flag.
 */
#include "EtatBoutons.h"

QString nomMode(TmodeAcq mode)
{
    switch (mode) {
    case maClavier:
        return QStringLiteral("Clavier");
    case maTemps:
        return QStringLiteral("Acquisition temporelle");
    case maPoint:
        return QStringLiteral("Point par point");
    case maVortan:
        return QStringLiteral("Acquisition avec fouchette optique");
    case maRadar:
        return QStringLiteral("Radar");
    // Modes not listed, such as the tests and maCardiaque, give an empty name.
    default:
        return {};
    }
}

namespace {

QString texteEtat(const TentreeBoutons &e)
{
    switch (e.etat) {
    case eaAttenteResul:
        // Nothing comes before the trigger.
        return e.NbreCourant == 0 ? statuts::attenteDeclenchement : statuts::enregistrement;
    case eaAttenteSynchro:
        return statuts::attenteDeclenchement;
    case eaMajResul:
        return statuts::attenteLecture;
    case eaTerminee:
        return statuts::terminee;
    }
    // Reached only for a state outside the listed cases.
    return {};
}

} // namespace

TetatBoutons MajBoutons(const TentreeBoutons &e)
{
    TetatBoutons b;
    b.statusBarSynchro = e.statusBarSynchro;
    // The generic RàZ rule; the timed and radar modes replace it below.
    b.raz = e.NbreAff > 0;
    b.acquisition = true;
    b.arret = false;
    b.baseTemps = !e.reglagesSuspendus;
    switch (e.mode) {
    case maClavier:
        b.acquisition = false;
        b.clavierVisible = true;
        b.statut = statuts::clavier;
        break;
    case maTemps:
    case maRadar: {
        const bool finMonocoup = e.monocoup && e.etat == eaTerminee;
        // In timed and radar modes RàZ comes only after a finished single shot or "Arrêt".
        b.raz = finMonocoup || e.arrete;
        const bool armeManuel = e.modeSynchro == msManuel && e.etat == eaAttenteSynchro;
        // The status that invites to click "Acquisition" enables it: after a
        // single shot it starts the next one.
        b.acquisition = armeManuel || (finMonocoup && !e.arrete);
        b.conseilAcquisition = statuts::conseilLance;
        b.arret = e.etat == eaAttenteResul;
        b.statut = texteEtat(e);
        if (b.acquisition)
            b.statut =
                armeManuel && e.boutonSeul ? statuts::cliquerBouton : statuts::cliquerOuBarre;
        // A sweep that ended short or disturbed says so until the next one.
        if (e.mode == maTemps && (e.etat == eaTerminee || e.etat == eaAttenteSynchro)) {
            if (e.qualite == TqualiteBalayage::perturbe)
                b.statut = statuts::perturbee;
            else if (e.qualite == TqualiteBalayage::incomplet)
                b.statut = statuts::incomplete;
        }
        // A finished radar recording stays until "RàZ" arms the next one.
        if (e.mode == maRadar && e.etat == eaTerminee) {
            // Comes after the generic choice so it overrides acquisition and status set above.
            b.raz = true;
            b.acquisition = false;
            b.statut = statuts::terminee;
        }
        // Stored pages can always be erased.
        if (e.nbrePages > 1)
            b.raz = true;
        // E.g. a 1.5 s sweep with msFront enables the box; msManuel, a slow mode or a 2 s sweep
        // does not.
        b.monocoup = e.mode == maTemps && !e.lent &&
                     (e.modeSynchro == msSeuil || e.modeSynchro == msFront) && e.duree < 2;
        break;
    }
    case maPoint:
        b.acquisition = !e.pointAutoEnCours;
        b.conseilAcquisition = statuts::conseilPoint;
        b.arret = !b.acquisition;
        b.statut = e.pointAutoEnCours ? statuts::pointAuto : statuts::point;
        break;
    case maVortan:
        b.raz = e.etat == eaTerminee;
        b.arret = e.etat == eaAttenteResul;
        // While it records, the space bar stops it.
        b.acquisition = !b.raz && !b.arret;
        b.conseilAcquisition = statuts::conseilLance;
        b.statut = b.acquisition ? statuts::cliquerOuBarre
                   : b.arret     ? statuts::enregistrement
                                 : texteEtat(e);
        break;
    case maCardiaque:
        // maCardiaque leaves the status empty when neither case applies.
        b.acquisition = e.etat == eaAttenteSynchro || e.etat == eaTerminee;
        b.conseilAcquisition = statuts::conseilLance;
        b.arret = e.etat == eaAttenteResul;
        if (b.acquisition)
            b.statut = statuts::cliquerOuBarre;
        else if (e.etat == eaAttenteResul)
            b.statut = statuts::enregistrement;
        break;
    case maTestU:
    case maTestI:
        b.acquisition = false;
        break;
    }
    // While LectureReco is set, "Reco." is enabled only in maVortan.
    b.reco = !e.LectureReco || e.mode == maVortan;
    // No identification in the middle of a sweep.
    if ((e.mode == maTemps || e.mode == maRadar) && e.etat == eaAttenteResul)
        b.reco = false;
    b.defaireVisible = e.mode == maClavier || e.mode == maPoint;
    b.defaire = b.defaireVisible && e.NbreAff > 0;
    // Data commands need at least 5 points shown.
    b.donnees = e.NbreAff > 4;
    switch (e.traitements) {
    case Ttraitements::selonPoints:
        b.traitements = b.donnees;
        break;
    case Ttraitements::permis:
        b.traitements = e.NbreAff > 0;
        break;
    case Ttraitements::envoye:
        b.traitements = false;
        break;
    }

    // Nothing to acquire: no channel, or no box. What is shown can still be
    // saved, copied or handed over.
    if (e.NbreVoie <= 0) {
        // The no-box case comes after, so it also clears the reco set true here.
        b.acquisition = b.arret = false;
        b.reco = true;
        b.statut.clear();
    }
    if (!e.boitePresente) {
        b.acquisition = b.arret = b.raz = b.reco = false;
        b.defaireVisible = b.defaire = b.clavierVisible = false;
        b.monocoup = false;
        b.statusBarSynchro = false;
        b.statut = e.NbreAff > 0 ? statuts::terminee : QString();
    }
    return b;
}

bool statusBarSynchroReglage(int NbreVoie, bool LectureReco, TmodeAcq mode)
{
    // True with no channel, without LectureReco, or in maVortan.
    return NbreVoie == 0 || !LectureReco || mode == maVortan;
}
