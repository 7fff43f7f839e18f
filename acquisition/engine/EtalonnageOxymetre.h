#pragma once

// The oxymeter's calibration in air. When the capsule is newly found its
// channel reads percent of oxygen on a provisional scale and the red panel
// asks the user to wait; the next identification frames give the probe's
// counts in air, and the fourth count above 273 ends it: the mean of the
// last three (the first is the probe still settling) plus one reads 20.96 %.

#include "EtatTelvo.h"

#include <QString>

#include <array>

class Tcourbe;

// What the panel "Etalonnage de l'oxymètre en cours : patientez" shows.
struct TpanneauOxymetreEtat
{
    bool visible = false;
    QString LabelO2;   // "<3 s" … ; empty at the start
    int GaugeOxym = 0; // 0 … maxiJauge, one step a frame

    static constexpr int maxiJauge = 120;

    bool operator==(const TpanneauOxymetreEtat &) const = default;
};

// Oxygen scale in % (value at raw 4096) from the four counts in air.
double echelleOxygene(const std::array<int, 4> &valeurO2);

class TetalonnageOxymetre
{
public:
    // The capsule is new on channel `c`: "%" on 0 … 21, the timed mode with
    // at least 1 s between points and 60 s in all (the count within what the
    // vectors hold for `NbreVoie` channels), the panel shown.
    void commence(Tcourbe &c, TetatAcquisition &acq, int &NbreInter, int NbreVoie);
    // A later frame with the panel shown: true when it ended the calibration
    // (the channel has its new scale: the set-up changed). `echelle`
    // receives the oxygen scale found.
    bool echantillon(Tcourbe &c, double &echelle, bool milliPermis);
    // No oxymeter any more: the panel goes.
    void abandonne() { panneau.visible = false; }

    TpanneauOxymetreEtat panneau;
    int attenteO2 = 0;
    std::array<int, 4> valeurO2{};

    static constexpr int seuilAir = 273;         // counts: below, the probe is not in air yet
    static constexpr double oxygeneAir = 20.96;  // % of oxygen in air
    static constexpr double maxiProvisoire = 21; // %
    static constexpr double deltatMini = 1;      // s
    static constexpr double dureeMini = 60;      // s
};
