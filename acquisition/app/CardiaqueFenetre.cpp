// The main window and the capsules that change the acquisition itself: the
// mode bar of a heart-rate capsule, the oxymeter's calibration panel.
#include "TelvoNexMain.h"

#include "BarreMode.h"
#include "Graphe.h"
#include "MoteurAcq.h"
#include "PanneauOxymetre.h"

void TTelvoNexMain::lieCardiaque(TmoteurAcq &m)
{
    // The mode bar shows again at each recognition unless a capsule holds
    // the mode (heart rate, stimulation, optical fork).
    auto avant = m.finReconnaissance;
    m.finReconnaissance = [this, avant](const TresultatReco &r) {
        if (avant)
            avant(r);
        PanelMode->setVisible(!graphe.CapsuleCardiaque && !graphe.CapsuleStimul &&
                              acq.modeAcq != maVortan);
    };
}

void TTelvoNexMain::montreOxymetre(const TpanneauOxymetreEtat &e)
{
    const bool etaitVisible = !PanelOxymetre->isHidden();
    PanelOxymetre->applique(e);
    // The channels' values are shown again once the panel goes.
    if (etaitVisible && !e.visible)
        MajVoltmetres();
}
