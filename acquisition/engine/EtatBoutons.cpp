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
    default:
        return {};
    }
}

namespace {

QString texteEtat(const TentreeBoutons &e)
{
    switch (e.etat) {
    case eaAttenteResul:
        return e.NbreCourant == 0 ? statuts::attenteDeclenchement : statuts::enregistrement;
    case eaAttenteSynchro:
        return statuts::attenteDeclenchement;
    case eaMajResul:
        return statuts::attenteLecture;
    case eaTerminee:
        return statuts::terminee;
    }
    return {};
}

} // namespace

TetatBoutons MajBoutons(const TentreeBoutons &e)
{
    TetatBoutons b;
    b.statusBarSynchro = e.statusBarSynchro;
    b.raz = e.NbreAff > 0;
    b.acquisition = true;
    b.arret = false;
    b.baseTemps = true;
    switch (e.mode) {
    case maClavier:
        b.acquisition = false;
        b.clavierVisible = true;
        b.statut = statuts::clavier;
        break;
    case maTemps:
    case maRadar: {
        b.raz = e.monocoup && e.etat == eaTerminee;
        const bool armeManuel = e.modeSynchro == msManuel && e.etat == eaAttenteSynchro;
        b.acquisition = armeManuel;
        b.conseilAcquisition = statuts::conseilLance;
        b.arret = e.etat == eaAttenteResul;
        b.statut = texteEtat(e);
        if (armeManuel || b.raz)
            b.statut = statuts::cliquerOuBarre;
        // Stored pages can always be erased.
        if (e.nbrePages > 1)
            b.raz = true;
        break;
    }
    case maPoint:
        b.acquisition = !e.pointAutoEnCours;
        b.conseilAcquisition = statuts::conseilPoint;
        b.arret = !b.acquisition;
        b.statut = statuts::point;
        break;
    case maVortan:
        b.raz = e.etat == eaTerminee;
        b.arret = e.etat == eaAttenteResul;
        b.acquisition = !b.raz;
        b.conseilAcquisition = statuts::conseilLance;
        b.statut = statuts::cliquerOuBarre;
        break;
    case maCardiaque:
        b.acquisition = e.etat == eaAttenteSynchro || e.etat == eaTerminee;
        b.conseilAcquisition = statuts::conseilLance;
        b.arret = e.etat == eaAttenteResul;
        break;
    case maTestU:
    case maTestI:
        b.acquisition = false;
        break;
    }
    b.reco = !e.LectureReco || e.mode == maVortan;
    b.defaireVisible = e.mode == maClavier || e.mode == maPoint;
    b.defaire = b.defaireVisible && e.NbreAff > 0;
    b.donnees = e.NbreAff > 4;
    b.traitements = b.donnees;
    return b;
}

void boutonsLancement(TetatBoutons &b)
{
    b.acquisition = false;
    b.arret = true;
    b.reco = false;
    b.statut = statuts::enregistrement;
}

void boutonsArret(TetatBoutons &b, bool recoPermis)
{
    b.raz = true;
    if (recoPermis)
        b.reco = true;
}

void boutonsEfface(TetatBoutons &b)
{
    b.donnees = false;
    b.defaire = false;
    b.traitements = false;
}

void boutonsReglageMode(TetatBoutons &b, int NbreVoie, bool LectureReco, TmodeAcq mode)
{
    b.reco = NbreVoie == 0 || !LectureReco || mode == maVortan;
    b.statusBarSynchro = b.reco;
}

QString statutPreparation(TmodeAcq mode, TmodeSynchro modeSynchro, bool boutonSeul, bool pointAuto,
                          bool AutoEnCours)
{
    switch (mode) {
    case maClavier:
        return statuts::clavier;
    case maTemps:
        if (modeSynchro != msManuel)
            return {};
        return boutonSeul ? statuts::cliquerBouton : statuts::cliquerOuBarre;
    case maPoint:
        return pointAuto && AutoEnCours ? statuts::pointAuto : statuts::point;
    case maVortan:
    case maRadar:
    case maCardiaque:
        return statuts::cliquerOuBarre;
    default:
        return {};
    }
}
