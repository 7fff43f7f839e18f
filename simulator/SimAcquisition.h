#pragma once

#include "SimEntrees.h"
#include "SimFlux.h"

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

// Program order 'i': channels, points, period.
struct Tprogramme
{
    int nbPoints = 0;
    uint16_t base = 1000;  // µs
    uint32_t multiple = 1; // of the base
    int diviseur = 1;      // sub-period divisor (TelvoNex)
    std::vector<uint8_t> codes;

    double periode() const; // seconds, never below 1 µs
};

// Trigger order 'l'.
struct Tdeclenchement
{
    bool seuil = false;
    int position = 0; // of the trigger channel in a sweep
    bool montant = true;
    bool preTrig = false;
    uint16_t valeur = 2048;
};

// Stimulation order 'Q': a pulse train on one input, times in 512 µs ticks.
struct Tstimulation
{
    int entree = 0;
    int nombre = 0;
    int largeur = 1;
    int distance = 20;
    int debut = 1;

    bool haut(double depuisLancement) const;
};

// A timed acquisition: waits for its trigger (none, a threshold crossing on
// a programmed channel, or an edge on the logic input of a capsule), then
// sends `nbPoints` sweeps of 16-bit counts, low byte first, in program order,
// each when its sampling instant has come.
class Tacquisition : public Tflux
{
public:
    enum class Tdepart { Libre, Seuil, Front };

    Tacquisition(Tentrees &entrees, const Tprogramme &p, const Tdeclenchement &d, double lancement);

    // Launch on an edge of the logic input of `entree` ('o').
    void surFront(int entree, bool montant);
    // Launch with a stimulation pulse train ('Q').
    void avecStimulation(const Tstimulation &s);

    bool avance(double maintenant, bool rapide, std::vector<uint8_t> &sortie) override;
    double prochain(double maintenant, bool rapide) const override;
    std::string nom() const override;

    // Sweeps sent before the trigger sample with pre-trigger.
    static int pointsAvant(int nbPoints) { return nbPoints / 8; }

    Tdepart depart() const { return mode; }
    bool declenche() const { return enEmission; }

private:
    using Tbalayage = std::array<uint16_t, 16>;
    Tbalayage balayage(double t);
    void emet(const Tbalayage &b, std::vector<uint8_t> &sortie);
    double instant(long k) const { return t0 + double(k) * periode; }

    Tentrees &entrees;
    Tprogramme prog;
    Tdeclenchement decl;
    Tdepart mode;
    double lancement;
    double periode;
    double t0;

    // Waiting for the trigger.
    long kScan = 0;
    int precedent = -1;
    std::deque<Tbalayage> historique;
    int avant = 0;
    int entreeFront = 0;
    bool frontMontant = true;
    double pasFront = 1e-4;
    double tScan = 0;

    // Sending.
    bool enEmission = false;
    long kDebut = 0;
    long emis = 0;
    std::deque<Tbalayage> enAttente; // pre-trigger sweeps not sent yet

    bool stimulation = false;
    Tstimulation stim;
};
