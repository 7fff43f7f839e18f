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

    // A timed sweep starts: pairing, channel order and the checks of the
    // stream start afresh, and the sweep's bytes are read from now on.
    void debutBalayage();
    // Samples are 12-bit: a high byte above 0x0F proves the pairing is off.
    // The decoder then takes that byte as the first of the next pair, and
    // from the point under way nothing of the sweep is written any more (the
    // samples are still counted, so that the sweep ends when its program's
    // count came). Bytes that come after the end of a sweep are counted too.
    // Both mean the sweep cannot be trusted past `pointPerturbe`.
    // Nothing of the running sweep is written from the point under way (a
    // gap in the stream, seen by the clock of the caller).
    void perturbe();
    bool balayagePerturbe() const { return pointPerturbe >= 0 || octetsEnTrop > 0; }
    int pointPerturbe = -1;  // first point not written as received; -1: none
    int octetsEnTrop = 0;    // bytes after the sweep's last sample
    long octetsBalayage = 0; // bytes of the running sweep received so far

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
    static constexpr uint8_t octetHautMax = 0x0F;
    std::size_t resulFlux(const uint8_t *octets, std::size_t i, std::size_t nombre);
    bool avanceBalayage();

    // Points received in the running sweep, and expected.
    struct Tpoints
    {
        int n;
        int inter;
    };
    void resul(uint8_t octet);
    void resul(uint16_t e, Tpoints &p);
    void perturbation(const Tpoints &p);
    void finBalayage();
    int echantillonsParPoint() const;
    long echantillonsRecus = 0; // pairs taken in the running sweep, written or not
    bool apresBalayage = false; // the last sweep ended; its stream should be silent
    void resul50Hz(uint16_t e);
    void radarAuto(uint16_t e);
    void vortan(uint8_t octet);
    void cardiaque(uint8_t octet);
    void test(uint16_t e);
    void reco(uint8_t octet);

    TpuitsDecodeur &puits;
    TetatAcquisition &acq;
};
