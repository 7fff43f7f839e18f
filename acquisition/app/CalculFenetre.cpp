// The main window's calculated channel: its dialog, its live value and the
// refusals of its expression.
#include "TelvoNexMain.h"

#include "Graphe.h"
#include "LienTelvo.h"
#include "MoteurAcq.h"
#include "PanneauVoies.h"
#include "VoieCalcDlg.h"
#include "VoieCalculee.h"

#include <algorithm>

void TTelvoNexMain::lieCalcul()
{
    connect(PanelVoies, &TpanneauVoies::voieCliquee, this, [this](int voie) {
        if (voie == VoieCalcIndex)
            VoieCalcClick();
    });
}

void TTelvoNexMain::CalculeVoieCalculee()
{
    if (const QString refus = graphe.voieCalculee().CalcValeur(); !refus.isEmpty())
        voieCalculeeRefusee(refus);
}

void TTelvoNexMain::voieCalculeeRefusee(const QString &message)
{
    PanelVoies->ReglageCalcul(graphe.voie(VoieCalcIndex));
    DispositionVoies();
    // Refused in the middle of a reading or a sequence: the box waits for the
    // event loop, so that it never runs inside the data handler.
    QMetaObject::invokeMethod(
        this, [this, message] { afficheErreur(message); }, Qt::QueuedConnection);
}

TvoieCalcDlg *TTelvoNexMain::dialogueCalcul()
{
    if (!VoieCalcDlg)
        VoieCalcDlg = new TvoieCalcDlg(this);
    return VoieCalcDlg;
}

void TTelvoNexMain::VoieCalcClick()
{
    if (moteur)
        moteur->aSonTour([this] { return editeCalcul(); });
}

// The live reading pauses while the dialog is open.
QCoro::Task<bool> TTelvoNexMain::editeCalcul()
{
    if (const auto suite = co_await moteur->SuspendReglagesAsync(); !suite)
        co_return false;
    QStringList disponibles;
    for (int i = 0; i <= std::min<int>(graphe.VoieAnaMax, VoieCapteurIndex); ++i)
        if (graphe.voie(i).active)
            disponibles << graphe.voie(i).nom;
    TvoieCalculee &calc = graphe.voieCalculee();
    const bool modif = dialogueCalcul()->edite(calc, disponibles);
    if (!modif) {
        PanelVoies->ReglageCalcul(calc);
        DispositionVoies();
        moteur->RestaureReglages();
        co_return true;
    }
    // The displayed acquisition gets the new curve, the panels the new value.
    if (const QString refus = calc.RecopieC(graphe.NbreAff); !refus.isEmpty())
        voieCalculeeRefusee(refus);
    CalculeVoieCalculee();
    if (!lien.TelvoPresent) {
        ReglageVoies();
        repeint();
        moteur->RestaureReglages();
        co_return true;
    }
    co_return co_await moteur->AfficheReglageAsync();
}
