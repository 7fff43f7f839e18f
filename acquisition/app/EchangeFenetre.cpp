// The main window and the exchange with Graduvex: "Traitements", the data
// commands of the menus with their dialogs, and the sensors dialog.
#include "TelvoNexMain.h"

#include "BarreOutils.h"
#include "Catalogue.h"
#include "ChoixCapteursDlg.h"
#include "ChoixFichier.h"
#include "ConstanteDlg.h"
#include "EchangeTelvo.h"
#include "EtatProgramme.h"
#include "Graphe.h"
#include "MenuPrincipal.h"
#include "MoteurAcq.h"

#include <QAction>

void TTelvoNexMain::lieEchange()
{
    TcommandesEchange &c = echange.commandes;
    ConstanteDlg = new TConstanteDlg(echange.constantes, this);
    c.montreConstantes = [this] {
        return ConstanteDlg && ConstanteDlg->Execute(graphe.reglages.remanence, graphe.nbrePages);
    };
    c.choisitFichier = [this] { return choixFichierDonnees(this); };

    connect(MainMenu->FileSaveItem, &QAction::triggered, this, [&c] { c.FileSaveBtnClick(); });
    connect(MainMenu->ClipSaveItem, &QAction::triggered, this, [&c] { c.ClipSaveBtnClick(); });
    connect(MainMenu->CapteursItem, &QAction::triggered, this, &TTelvoNexMain::CapteursItemClick);
    connect(ToolBar->RegSaveBtn, &QAction::triggered, this, &TTelvoNexMain::RegSaveBtnClick);
}

void TTelvoNexMain::RegSaveBtnClick()
{
    TcommandesEchange &c = echange.commandes;
    if (!c.acquisitionLongue()) {
        c.RegSaveBtnClick();
        return;
    }
    // A long acquisition: the engine knows which rows Graduvex already has
    // (it forgets them when the data are erased) and enables the button
    // again once ten more rows are in.
    c.oldNbreAff = moteur->oldNbreAff;
    c.RegSaveBtnClick();
    moteur->oldNbreAff = c.oldNbreAff;
    moteur->boutons.traitements = false;
    appliqueBoutons(moteur->boutons);
}

void TTelvoNexMain::CapteursItemClick()
{
    TChoixCapteursDlg dlg(
        etat.catalogue.listeCapteurs, [this] { return etat.catalogue.sauveCapteurs(); }, this);
    dlg.exec();
}
