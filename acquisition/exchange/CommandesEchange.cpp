#include "CommandesEchange.h"

#include "DonneesEchange.h"
#include "TableauEchange.h"
#include "TelvoNexDDE.h"

TcommandesEchange::TcommandesEchange(TTelvoNexDDE &dde, TdonneesEchange &donnees,
                                     TconstantesPage &constantes)
    : dde_(dde), donnees_(donnees), constantes_(constantes)
{
}

bool TcommandesEchange::acquisitionLongue() const
{
    return donnees_.modeAcq() == maTemps && donnees_.duree() > 600 && acquisitionEnCours &&
           acquisitionEnCours();
}

bool TcommandesEchange::lignesAEnvoyer() const
{
    return donnees_.NbreAff() - oldNbreAff > 9;
}

void TcommandesEchange::RegSaveBtnClick()
{
    if (donnees_.NbreAff() <= 1)
        return;
    if (acquisitionLongue()) {
        // Rows reach Graduvex once: the mark moves only over rows it took.
        const int nbre = donnees_.NbreAff();
        bool accepte = false;
        if (ajoutePermis) {
            accepte = dde_.AjouteDonnees(oldNbreAff, nbre - 1);
        } else {
            ajoutePermis = montreConstantes && montreConstantes();
            if (ajoutePermis)
                accepte = dde_.EnvoieDonnees(true, QString());
        }
        if (accepte)
            oldNbreAff = nbre;
        return;
    }
    if (setReactiver)
        setReactiver(false);
    appelle(suspend);
    if (montreConstantes && montreConstantes()) {
        if (constantes_.toutFichier && EnvoieFichier)
            EnvoieFichier();
        else
            dde_.EnvoieDonnees(true, QString());
        if (setReactiver)
            setReactiver(true);
    } else {
        appelle(reprend);
    }
}

void TcommandesEchange::FileSaveBtnClick()
{
    appelle(suspend);
    const QString nom = choisitFichier ? choisitFichier() : QString();
    if (!nom.isEmpty())
        dde_.EnvoieDonnees(false, nom);
    appelle(reprend);
}

void TcommandesEchange::ClipSaveBtnClick()
{
    appelle(suspend);
    dde_.EnvoieDonnees(false, QString());
    appelle(reprend);
}
