// The main window and the oxymeter's calibration panel.
#include "TelvoNexMain.h"

#include "MoteurAcq.h"
#include "PanneauOxymetre.h"

void TTelvoNexMain::montreOxymetre(const TpanneauOxymetreEtat &e)
{
    const bool etaitVisible = !PanelOxymetre->isHidden();
    PanelOxymetre->applique(e);
    // The channels' values are shown again once the panel goes.
    if (etaitVisible && !e.visible)
        MajVoltmetres();
}
