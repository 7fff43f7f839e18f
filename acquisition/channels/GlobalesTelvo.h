#pragma once

// Program-wide settings read by the channels and the graph. They sit here, in
// the lowest layer that reads them; the engine and the main window write them.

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

extern TmodeAcq modeAcq;            // set to maTemps when the graph is created
extern TmodeSynchro modeSynchro;    // set to msManuel when the graph is created
extern double duree;                // duration of a timed acquisition, s
extern double deltat;               // sampling period, s
extern bool estTelvoNex;            // the detected box is a TelvoNex
extern std::uint8_t gammeFrequence; // range of the frequency measurement, 0..2
extern bool milliPermis;            // SI prefixes allowed in value displays
extern bool radarPosition;          // the radar measures positions
extern double tensionRefSpectrine;
extern double tensionRefChromaview;
