#pragma once

#include "EtatTelvo.h"
#include "OrdresTelvo.h"
#include "PuitsDecodeur.h"

#include <QByteArray>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>

// Raw radar count -> echo time (s) or distance (m). Invalid counts repeat the
// last good value four times, then give NaN.
class TconversionRadar
{
public:
    // `position`: metres (speed of sound 344 m/s) rather than seconds.
    double convertit(int brut, bool position);
    void reinitialise();

private:
    double derniereValeur = std::numeric_limits<double>::quiet_NaN();
    int invalides = 0;
};

// What the decoders ask of the rest of the program. Every hook may be left
// empty. None of them may destroy the decoder.
struct TcrochetsDecodeur
{
    std::function<void()> majVoltmetres;     // refresh the value texts
    std::function<void()> majVoltmetresTous; // same, every active channel
    std::function<void()> calculeVoieCalculee;
    std::function<void(const QByteArray &)> envoie; // an order the stream needs (radar stop)
    std::function<void()> finReco;                  // identification frame complete
    std::function<void(TetatAvail)> finTest;        // 10 sweeps of an input test in
    std::function<void()> relanceCardiaque;         // beat clock past 300 s
    std::function<double()> secondes;               // monotonic clock, seconds
};

// The decoders of the box's byte streams, dispatched on `etatAvail`. Bytes may
// come in any chunking; state carries over between calls. Nothing here knows
// the serial port or the channels: samples go to the sink. No stream ever
// writes past index 8000.
class TdecodeurTelvo
{
public:
    TdecodeurTelvo(TpuitsDecodeur &puits, TetatAcquisition &acq);

    // The data-available event: every byte goes to the decoder of the current
    // state, which may change between two bytes.
    void TriggerAvail(const QByteArray &octets);
    void TriggerAvail(const uint8_t *octets, std::size_t nombre);
    void traiteOctet(uint8_t octet);

    void setBalayage(const TordreBalayage &b);

    TcrochetsDecodeur crochets;
    TetatAvail etatAvail = eaNone; // how the next byte is read
    TconversionRadar radar;

    bool premierOctet = true;
    uint8_t PremierCarac = 0;
    int VoieDebut = 0;
    int VoieCourante = 0;
    std::array<int, nbreVoiesTelvo> VoieSuivante{};
    int Nbre50Hz = 0;
    int index = 0;
    std::array<uint8_t, 6> DataVortan{};
    int IndexReco = 0;
    std::array<int, 4> gammeCapsule{};
    std::array<int, 4> recoCapsule{};
    std::array<int, 8> MesureEA{};
    std::array<std::array<int, 11>, 4> valeurTest{};
    int voieTest = 0;
    int nbreTest = 0;
    uint32_t oldDateCardiaque = 0;
    double oldFreqCardiaque = 0;
    double ValeurFrequence = std::numeric_limits<double>::quiet_NaN();
    double coeffFiltreCardiaque = 1.0 / 30;
    double instantDebutCardiaque = 0; // clock reading at the first recorded beat

    static constexpr double periodeRadar = 0.03277; // s, the radar stream's period
    static constexpr double tickHorloge = 1.25e-7;  // s, the box's record clock

private:
    bool apparie(uint8_t octet, uint16_t &echantillon);
    std::size_t resulFlux(const uint8_t *octets, std::size_t i, std::size_t nombre);
    bool avanceBalayage();

    // Points received in the running sweep, and expected.
    struct Tpoints
    {
        int n;
        int inter;
    };
    void resul(uint16_t e);
    void resul(uint16_t e, Tpoints &p);
    void resul50Hz(uint16_t e);
    void radarAuto(uint16_t e);
    void vortan(uint8_t octet);
    void cardiaque(uint8_t octet);
    void test(uint16_t e);
    void reco(uint8_t octet);

    TpuitsDecodeur &puits;
    TetatAcquisition &acq;
};
