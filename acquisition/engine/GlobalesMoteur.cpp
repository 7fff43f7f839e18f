#include "GlobalesMoteur.h"

double duree = 1;
double deltat = 1.0 / 64;
TmodeAcq modeAcq = maTemps;
TmodeSynchro modeSynchro = msManuel;
bool estTelvoNex = false;
uint8_t gammeFrequence = 0;
bool radarPosition = true;
double pasVortan = 0.0018;

TetatAcq etatAcq = eaTerminee;
TetatAvail etatAvail = eaNone;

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
}
