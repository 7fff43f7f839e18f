#pragma once

#include "Voie.h"

#include <QByteArray>

// The binary output of a stimulation capsule: a train of rectangular pulses,
// times counted in ticks of 512 us.
class TsortieBinaire : public Tcourbe
{
public:
    static constexpr double Tick = 5.12e-4;

    TsortieBinaire();

    int NumeroSB() const { return FnumeroSB; }
    void setNumeroSB(int n); // inputs 0..3; other values are ignored

    QByteArray Ordre() const;       // 'Q', input, pulses, width, distance, start
    int EtatSortie(double t) const; // ideal state (0/1) at time t, s
    void calcVecteur(double duree); // corners of the train into vecteurX/vecteurAff

    int DebutPulse = 1;
    int NbrePulse = 2;
    int LargeurPulse = 1;
    int DistancePulse = 20;
    Vecteur vecteurX{};
    int NbrePoints = 0;

private:
    int FnumeroSB = 0;
};
