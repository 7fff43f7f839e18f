#pragma once

class Tcourbe;

// Ranges of the banana inputs with two ranges: I3 (channel 6) with the "1 A"
// box and U3 (channel 9) with the "6 V" box. The boxes' handlers and the
// configuration reader apply them when a box changes state.

// I3: 1 A full scale when checked, 0.25 A otherwise; both ranges follow.
void appliqueGamme1A(Tcourbe &I3, bool unAmpere);
// U3: 6 V full scale when checked, 25 V otherwise. A display range at the
// full scale of the previous range becomes the new full scale (sensor range
// too); a zoomed display range keeps its proportion, and the sensor range,
// which converts the counts, follows the box's range by the same factor.
void appliqueGamme6V(Tcourbe &U3, bool sixVolts);
