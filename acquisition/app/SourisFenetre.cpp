// The main window and its graph: "Repère", "Curseurs" and the threshold
// dropped on the graph with the mouse.
#include "TelvoNexMain.h"

#include "BarreOutils.h"
#include "Graphe.h"
#include "MoteurAcq.h"
#include "Oscillo.h"
#include "PanneauBalayage.h"

#include <QAction>
#include <QCheckBox>

#include <algorithm>

void TTelvoNexMain::lieSouris()
{
    connect(ToolBar->RepereBtn, &QAction::triggered, this, &TTelvoNexMain::RepereBtnClick);
    connect(ToolBar->CurseursBtn, &QAction::toggled, this, &TTelvoNexMain::CurseursBtnClick);
    connect(Oscillo, &TOscillo::curseursFermes, this,
            [this] { ToolBar->CurseursBtn->setChecked(false); });
    connect(Oscillo, &TOscillo::aide, this, &TTelvoNexMain::montreAide);
    Oscillo->souris.seuilModifie = [this] { seuilGlisse(); };
}

void TTelvoNexMain::RepereBtnClick()
{
    // The time of the next point to be acquired.
    const int n = std::clamp(graphe.NbreCourant, 0, IndiceVecteurMax);
    Oscillo->ajouteRepere(graphe.voie(VoieTemps).vecteurCourant[std::size_t(n)]);
}

void TTelvoNexMain::CurseursBtnClick(bool enfonce)
{
    graphe.curseursActifs = enfonce;
    Oscillo->redessine();
}

void TTelvoNexMain::seuilGlisse()
{
    if (!moteur)
        return;
    if (!BalayagePanel->MonocoupCB->isChecked())
        moteur->SuspendReglages();
    moteur->AfficheReglage();
}
