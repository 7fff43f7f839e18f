#pragma once

// Where the decoders put what they read from the box: the samples of a sweep,
// the current values of the channels, the heart-beat times. The engine
// implements it over the graph model; the decoders know nothing else of the
// channels. Channels are numbered 0..13 (13 is the time axis); a point index n
// is always 0..8000.

#include <cstdint>

// Last index of a channel's vectors: a sweep holds at most 8001 points.
constexpr int IndiceVecteurMax = 8000;

class TpuitsDecodeur
{
public:
    virtual ~TpuitsDecodeur() = default;

    // Points of the running sweep received so far, and expected.
    virtual int NbreCourant() const = 0;
    virtual void setNbreCourant(int n) = 0;
    virtual int NbreInter() const = 0;
    virtual int VoieAnaMax() const = 0;
    virtual int VoieSynchro() const = 0;

    // Point n of a channel: a raw code the channel converts, or a value.
    virtual void echantillon(int voie, int n, std::uint16_t code) = 0;
    virtual void valeur(int voie, int n, double v) = 0;
    // Sample k (0..19) of a 50 Hz filtered reading.
    virtual void echantillon50Hz(int voie, int k, std::uint16_t code) = 0;
    // Every active channel up to VoieAnaMax takes the mean of its 20 samples.
    virtual void finFiltre50Hz() = 0;
    // The channel's reading now, the value its panel shows, its raw code.
    virtual void valeurCourante(int voie, double v) = 0;
    virtual void valeurAffichee(int voie, double v) = 0;
    virtual void valeurHard(int voie, int code) = 0;
    // Time of beat n since the first recorded one, s.
    virtual void instantCardiaque(int n, double t) = 0;

    // Settings the streams are read with.
    virtual double pasVortan() const = 0;   // distance per step of the optical fork
    virtual bool radarPosition() const = 0; // the radar measures positions, not times
};
