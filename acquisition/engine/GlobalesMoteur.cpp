/*
 * Defines the fork step and the run-state globals; initGlobalesMoteur puts them and the settings
 * the engine writes back to their start values.
 */
#include "GlobalesMoteur.h"

double pasVortan = 0.0018;

TetatAcq etatAcq = eaTerminee;
TetatAvail etatAvail = eaNone;
bool AcqEnCours = false;
int NbreVoie = 0;

void initGlobalesMoteur()
{
    duree = 1;
    deltat = 1.0 / 64;
    modeAcq = maTemps;
    modeSynchro = msManuel;
    estTelvoNex = false;
    gammeFrequence = 0;
    radarPosition = true;
    pasVortan = 0.0018;
    etatAcq = eaTerminee;
    etatAvail = eaNone;
    AcqEnCours = false;
    NbreVoie = 0;
}
