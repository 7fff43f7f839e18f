#pragma once

#include "SimEntrees.h"
#include "SimFlux.h"

// The streams of the special capsules. Each reads the signal of its input
// as the physical quantity the capsule senses.

// Radar on input 0: the signal is the distance in metres; the box answers
// with the echo count r such that (r + 13) × 12.5 µs × 344 m/s = distance.
uint16_t compteRadar(Tentrees &entrees, double t);

// Automatic radar (0x0C … 0x0D): one count every 32.77 ms.
class TfluxRadar : public Tflux
{
public:
    TfluxRadar(Tentrees &entrees, double lancement) : entrees(entrees), suivant(lancement) {}
    bool avance(double maintenant, bool rapide, std::vector<uint8_t> &sortie) override;
    double prochain(double maintenant, bool rapide) const override;
    bool estArret(uint8_t ordre) const override { return ordre == 'm' || ordre == 0x0D; }
    std::string nom() const override { return "radar stream"; }

    static constexpr double periode = 0.03277;

private:
    Tentrees &entrees;
    double suivant;
};

// Heart beats (0xD5 c … 0xD6): a 4-byte date in 125 ns units at each rising
// edge of the logic input of input c.
class TfluxCardiaque : public Tflux
{
public:
    TfluxCardiaque(Tentrees &entrees, int entree, double lancement);
    bool avance(double maintenant, bool rapide, std::vector<uint8_t> &sortie) override;
    double prochain(double maintenant, bool rapide) const override;
    bool estArret(uint8_t ordre) const override { return ordre == 'm' || ordre == 0xD6; }
    std::string nom() const override { return "heart beat stream"; }

private:
    Tentrees &entrees;
    int entree;
    double origine;
    double tScan;
    int niveau;
    static constexpr double pas = 1e-3;
};

// Optical fork (0x13 … 0x14): the signal on input 0 is the position of the
// striped rule in metres; a 6-byte record (date in 125 ns units, position
// 30000 ± stripes) each time a stripe edge passes the light gate.
class TfluxFourche : public Tflux
{
public:
    TfluxFourche(Tentrees &entrees, double pasTraits, double lancement);
    bool avance(double maintenant, bool rapide, std::vector<uint8_t> &sortie) override;
    double prochain(double maintenant, bool rapide) const override;
    bool estArret(uint8_t ordre) const override { return ordre == 'm' || ordre == 0x14; }
    std::string nom() const override { return "optical fork stream"; }

    static long trait(double position, double pasTraits);

private:
    Tentrees &entrees;
    double pasTraits;
    double origine;
    double tScan;
    long dernier;
    long depart;
    long position = 30000;
    static constexpr double pas = 1e-4;
};

// Frequency counts: 0xD4 (edges over 0.2 s or 1 s) and 0xD7 (period in
// 100 µs units). `delai` receives how long the measure takes.
uint16_t compteFrequence(double frequence, bool uneSeconde);
uint16_t comptePeriode(double frequence, uint16_t attenteMaxi, double &delai);
