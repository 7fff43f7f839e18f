// The main window and the exchange with Graduvex: "Traitements", the data
// commands of the menus, and the sensors dialog.
#include "TelvoNexMain.h"

#include "Catalogue.h"
#include "ChoixCapteursDlg.h"
#include "EchangeTelvo.h"
#include "MoteurAcq.h"

#include <QAction>

void TTelvoNexMain::lieEchange()
{
    // The macro server of the program is the one main() publishes; this one
    // stays off the bus.
    echange_ = std::make_unique<TechangeTelvo>(*graphe_, this);
    TcommandesEchange &c = echange_->commandes;
    TmoteurAcq *m = moteur_;
    c.suspend = [m] { m->SuspendReglages(); };
    c.reprend = [m] { m->RestaureReglages(); };
    c.setReactiver = [m](bool r) { m->Reactiver = r; };
    TetatAcquisition *a = &acq;
    c.acquisitionEnCours = [a] { return a->etatAcq == eaAttenteResul; };

    connect(findChild<QAction *>("FileSaveItem"), &QAction::triggered, this,
            &TTelvoNexMain::FileSaveBtnClick);
    connect(findChild<QAction *>("ClipSaveItem"), &QAction::triggered, this,
            &TTelvoNexMain::ClipSaveBtnClick);
    connect(findChild<QAction *>("CapteursItem"), &QAction::triggered, this,
            &TTelvoNexMain::CapteursItemClick);
    // Arming a new acquisition, and each launch from the button, start a new
    // acquisition for the append protocol.
    m->nouvelleAcquisition = [this] {
        if (echange_)
            echange_->commandes.nouvelleAcquisition();
    };
    connect(findChild<QAction *>("EnregistreBtn"), &QAction::triggered, this,
            [this] { echange_->commandes.nouvelleAcquisition(); });
}

void TTelvoNexMain::RegSaveBtnClick()
{
    TcommandesEchange &c = echange_->commandes;
    if (!c.acquisitionLongue()) {
        c.RegSaveBtnClick();
        return;
    }
    // A long acquisition: the engine knows which rows Graduvex already has
    // (it forgets them when the data are erased) and enables the button
    // again once ten more rows are in.
    c.oldNbreAff = moteur_->oldNbreAff;
    c.RegSaveBtnClick();
    moteur_->oldNbreAff = c.oldNbreAff;
    moteur_->boutons.traitements = false;
    appliqueBoutons(moteur_->boutons);
}

void TTelvoNexMain::FileSaveBtnClick()
{
    echange_->commandes.FileSaveBtnClick();
}

void TTelvoNexMain::ClipSaveBtnClick()
{
    echange_->commandes.ClipSaveBtnClick();
}

void TTelvoNexMain::CapteursItemClick()
{
    TChoixCapteursDlg dlg(
        etat_.catalogue.listeCapteurs, [this] { return etat_.catalogue.sauveCapteurs(); }, this);
    dlg.exec();
}
