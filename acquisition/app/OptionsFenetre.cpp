// The main window's general options and about box.
#include "TelvoNexMain.h"

#include "EtatProgramme.h"
#include "LienTelvo.h"
#include "MenuPrincipal.h"
#include "MoteurAcq.h"
#include "OptionsDlg.h"
#include "OrdresTelvo.h"
#include "TelvoNexAbout.h"

#include <QAction>

void TTelvoNexMain::lieOptions()
{
    connect(MainMenu->OptionsTPItem, &QAction::triggered, this, &TTelvoNexMain::OptionsTPClick);
    connect(MainMenu->HelpAboutItem, &QAction::triggered, this, &TTelvoNexMain::HelpAbout);
}

void TTelvoNexMain::OptionsTPClick()
{
    moteur->aSonTour([this] { return optionsGenerales(); });
}

QCoro::Task<bool> TTelvoNexMain::optionsGenerales()
{
    if (const auto suite = co_await moteur->SuspendReglagesAsync(); !suite)
        co_return false;
    const int ancienIndex = regl.indexBaud;
    if (!OptionsDlg) {
        OptionsDlg = new TOptionsDlg(regl, this);
        connect(OptionsDlg, &TOptionsDlg::aide, this, &TTelvoNexMain::montreAide);
    }
    OptionsDlg->Execute(acq.estTelvoNex);
    // The speed is the TelvoNex's alone (the dialog hides it otherwise). The
    // order leaves whole at the old speed, the output drained, before the
    // port takes the new one; sent even when the box does not take it, the
    // loss of the box is then found as usual.
    if (acq.estTelvoNex && regl.indexBaud != ancienIndex) {
        const TresultatLien e = co_await lien.ecrit(ordre::vitesse(regl.indexBaud));
        if (e.lienDetruit)
            co_return false;
        const TresultatLien v =
            co_await lien.changeVitesseAsync(TlienTelvo::vitesses[regl.indexBaud]);
        if (v.lienDetruit)
            co_return false;
    }
    if (!lien.TelvoPresent) {
        moteur->RestaureReglages();
        co_return true;
    }
    co_return co_await moteur->AfficheReglageAsync();
}

void TTelvoNexMain::HelpAbout()
{
    moteur->aSonTour([this] { return aPropos(); });
}

QCoro::Task<bool> TTelvoNexMain::aPropos()
{
    if (const auto suite = co_await moteur->SuspendReglagesAsync(); !suite)
        co_return false;
    if (!TelvoNexAbout)
        TelvoNexAbout = new TTelvoNexAbout(this);
    TelvoNexAbout->FormActivate(QString::fromLatin1(detecte.chaineVersion), detecte.FaireMaj,
                                detecte.estTelvoNex);
    TelvoNexAbout->exec();
    moteur->RestaureReglages();
    co_return true;
}
