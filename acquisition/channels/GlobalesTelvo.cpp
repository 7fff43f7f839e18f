/*
 * Initial values of the program-wide settings. The sampling period starts at 1/64 s, which is
 * 15.625 ms.
 */
#include "GlobalesTelvo.h"

TmodeAcq modeAcq = maTemps;
TmodeSynchro modeSynchro = msManuel;
double duree = 1.0;
double deltat = 1.0 / 64;
bool estTelvoNex = false;
std::uint8_t gammeFrequence = 0;
bool milliPermis = false;
bool radarPosition = true;
double tensionRefSpectrine = 4.3;
double tensionRefChromaview = 4.3;
