#pragma once

#include "GlobalesTelvo.h"

#include <cstdint>

// The run state every engine routine reads, beside the program-wide settings
// of GlobalesTelvo.h. Plain globals on purpose: the engine, the display and
// the exchange code all share them, and only the GUI thread touches them.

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

extern double pasVortan; // distance per step of the optical fork

extern TetatAcq etatAcq;
extern TetatAvail etatAvail;
extern bool AcqEnCours; // the box is acquiring
extern int NbreVoie;    // hardware channels in the program, at most 4

// Start values of all the above and of the settings the engine writes.
void initGlobalesMoteur();
