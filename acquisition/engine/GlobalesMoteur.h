#pragma once

#include <cstdint>

// Program-wide acquisition settings and the two state variables every engine
// routine reads. They are plain globals on purpose: the engine, the display
// and the exchange code all share them, and only the GUI thread touches them.

enum TmodeAcq : uint8_t {
    maClavier,
    maTemps,
    maPoint,
    maVortan,
    maRadar,
    maTestU,
    maTestI,
    maCardiaque,
};

enum TmodeSynchro : uint8_t {
    msRelaxe,
    msSeuil,
    msManuel,
    msFront,
};

enum TetatAcq : uint8_t {
    eaAttenteSynchro,
    eaAttenteResul,
    eaMajResul,
    eaTerminee,
};

// How the next received byte is interpreted.
enum TetatAvail : uint8_t {
    eaMemo,
    eaResul,
    eaLitVortan,
    eaResul50Hz,
    eaRadarAuto,
    eaNone,
    eaTestU,
    eaTestI,
    eaCardiaque,
    eaReco,
};

extern double duree;  // seconds
extern double deltat; // seconds
extern TmodeAcq modeAcq;
extern TmodeSynchro modeSynchro;
extern bool estTelvoNex;
extern uint8_t gammeFrequence;
extern bool radarPosition;
extern double pasVortan;

extern TetatAcq etatAcq;
extern TetatAvail etatAvail;

// Start values of all the above (used at start-up and by tests).
void initGlobalesMoteur();
