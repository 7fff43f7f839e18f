// The main window and the exchange with Graduvex: "Traitements", the data
// commands of the menus with their dialogs, and the sensors dialog.
#include "TelvoNexMain.h"

#include "BarreOutils.h"
#include "Catalogue.h"
#include "CheminsTelvo.h"
#include "ChoixCapteursDlg.h"
#include "ChoixFichier.h"
#include "ConstanteDlg.h"
#include "EchangeTelvo.h"
#include "EtatProgramme.h"
#include "Graphe.h"
#include "MenuPrincipal.h"
#include "MoteurAcq.h"

#include <QAction>
#include <QCoroTask>
#include <QPointer>

namespace {

// "Traitements" during a long acquisition: the engine knows which rows
// Graduvex already has (it forgets them when the data are erased) and
// enables the button again once ten more rows are in. The program may end
// before Graduvex answers: the window and the engine go before the exchange.
QCoro::Task<> ajouteLignes(QPointer<TTelvoNexMain> fenetre, QPointer<TmoteurAcq> moteur,
                           TcommandesEchange &c)
{
    c.oldNbreAff = moteur->lignesTransferees();
    co_await c.RegSaveBtnClick();
    if (!fenetre || !moteur)
        co_return;
    moteur->transfertFait(c.oldNbreAff);
}

} // namespace

void TTelvoNexMain::lieEchange()
{
    TcommandesEchange &c = echange.commandes;
    ConstanteDlg = new TConstanteDlg(echange.constantes, this);
    c.montreConstantes = [this] {
        return ConstanteDlg && ConstanteDlg->Execute(graphe.reglages.remanence, graphe.nbrePages);
    };
    c.choisitFichier = [this] { return choixFichierDonnees(this, chem.repertoireDocuments); };

    connect(MainMenu->FileSaveItem, &QAction::triggered, this, [&c] { c.FileSaveBtnClick(); });
    connect(MainMenu->ClipSaveItem, &QAction::triggered, this, [&c] { c.ClipSaveBtnClick(); });
    connect(MainMenu->CapteursItem, &QAction::triggered, this, &TTelvoNexMain::CapteursItemClick);
    connect(ToolBar->RegSaveBtn, &QAction::triggered, this, &TTelvoNexMain::RegSaveBtnClick);
}

// The transfer goes on from the event loop: this returns at its first wait.
// A click while one is in progress is ignored.
void TTelvoNexMain::RegSaveBtnClick()
{
    TcommandesEchange &c = echange.commandes;
    if (c.transfertEnCours())
        return;
    // A sweep that is not whole goes to Graduvex only when the user says so.
    if (moteur && acq.modeAcq == maTemps) {
        const TqualiteBalayage q = moteur->qualiteBalayage();
        if (q != TqualiteBalayage::complet &&
            !confirmation(q == TqualiteBalayage::perturbe
                              ? QStringLiteral("Acquisition perturbée : l'envoyer quand même ?")
                              : QStringLiteral("Acquisition incomplète : l'envoyer quand même ?")))
            return;
    }
    if (c.acquisitionLongue())
        ajouteLignes(this, moteur, c);
    else
        c.RegSaveBtnClick();
}

void TTelvoNexMain::CapteursItemClick()
{
    TChoixCapteursDlg dlg(
        etat.catalogue.listeCapteurs, [this] { return etat.catalogue.sauveCapteurs(); }, this);
    dlg.exec();
}
