// The banana bar of a TelvoNex: the input buttons I1 … U3, the range boxes
// "1 A" and "6 V", and "?", the search of the inputs in use.
#include "TelvoNexMain.h"

#include "BarreBananes.h"
#include "GammesUI.h"
#include "Graphe.h"
#include "MoteurAcq.h"
#include "Voie.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QToolButton>

void TTelvoNexMain::lieBananes()
{
    for (int c = 4; c <= 9; ++c)
        connect(UIToolBar->bouton(c), &QToolButton::toggled, this,
                [this, c](bool enfonce) { ToolButton1Click(c, enfonce); });
    connect(UIToolBar->I3_1A_cb, &QCheckBox::toggled, this, &TTelvoNexMain::I3_1A_cbClick);
    connect(UIToolBar->u3_6v_cb, &QCheckBox::toggled, this, &TTelvoNexMain::u3_6v_cbClick);
    connect(UIToolBar->ChercheUIbtn, &QToolButton::clicked, moteur, &TmoteurAcq::AutoSetBtnClick);
}

void TTelvoNexMain::ToolButton1Click(int c, bool enfonce)
{
    moteur->aSonTour([this, c, enfonce] { return basculeBanane(c, enfonce); });
}

QCoro::Task<bool> TTelvoNexMain::basculeBanane(int c, bool enfonce)
{
    if (const auto suite = co_await moteur->SuspendReglagesAsync(); !suite)
        co_return false;
    graphe.voie(c).active = enfonce;
    co_return co_await apresBanane();
}

// The range changes in the engine's turn, never in the middle of a sweep.
void TTelvoNexMain::I3_1A_cbClick(bool coche)
{
    moteur->aSonTour([this, coche] {
        appliqueGamme1A(graphe.voie(6), coche);
        return apresBanane();
    });
}

void TTelvoNexMain::u3_6v_cbClick(bool coche)
{
    moteur->aSonTour([this, coche] {
        appliqueGamme6V(graphe.voie(9), coche);
        return apresBanane();
    });
}

QCoro::Task<bool> TTelvoNexMain::apresBanane()
{
    if (acq.modeAcq == maTestU || acq.modeAcq == maTestI || majEnCours())
        co_return true;
    co_return co_await moteur->AfficheReglageAsync();
}

void TTelvoNexMain::bananes(std::optional<bool> sixVolts, std::optional<bool> unAmpere)
{
    // Set by the test, within its turn: the range applies at once.
    if (sixVolts && *sixVolts != UIToolBar->u3_6v_cb->isChecked()) {
        const QSignalBlocker bloque(UIToolBar->u3_6v_cb);
        UIToolBar->u3_6v_cb->setChecked(*sixVolts);
        appliqueGamme6V(graphe.voie(9), *sixVolts);
    }
    if (unAmpere && *unAmpere != UIToolBar->I3_1A_cb->isChecked()) {
        const QSignalBlocker bloque(UIToolBar->I3_1A_cb);
        UIToolBar->I3_1A_cb->setChecked(*unAmpere);
        appliqueGamme1A(graphe.voie(6), *unAmpere);
    }
    montreBoutonsBananes();
}

void TTelvoNexMain::montreBoutonsBananes()
{
    for (int c = 4; c <= 9; ++c) {
        QToolButton *b = UIToolBar->bouton(c);
        const QSignalBlocker bloque(b);
        b->setChecked(graphe.voie(c).active);
    }
}
