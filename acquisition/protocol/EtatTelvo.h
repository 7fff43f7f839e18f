#pragma once

// The acquisition's run state: the mode, the trigger, the time base, the box
// detected and where an acquisition stands. One object, created by the
// program and handed by reference to the decoders, the graph, the engine and
// the exchange; every start value is here.

#include <cstdint>

enum TmodeAcq : std::uint8_t {
    maClavier,
    maTemps,
    maPoint,
    maVortan,
    maRadar,
    maTestU,
    maTestI,
    maCardiaque
};

enum TmodeSynchro : std::uint8_t { msRelaxe, msSeuil, msManuel, msFront };

enum TetatAcq : std::uint8_t {
    eaAttenteSynchro,
    eaAttenteResul,
    eaMajResul,
    eaTerminee,
};

// How the next received byte is interpreted.
enum TetatAvail : std::uint8_t {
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

struct TetatAcquisition
{
    TmodeAcq modeAcq = maTemps;
    TmodeSynchro modeSynchro = msManuel;
    double duree = 1.0;              // duration of a timed acquisition, s
    double deltat = 1.0 / 64;        // sampling period, s
    bool estTelvoNex = false;        // the detected box is a TelvoNex
    std::uint8_t gammeFrequence = 0; // range of the frequency measurement, 0..2

    TetatAcq etatAcq = eaTerminee;
    bool AcqEnCours = false; // the box is acquiring
    int NbreVoie = 0;        // hardware channels in the program, at most 4
    bool boutonSeul = false; // the manual start accepts the button only, not the space bar

    // %: the oxygen scale found by the last oxymeter calibration.
    double echelleOxymetre = 21;
};
