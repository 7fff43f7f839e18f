#pragma once

#include "EtatTelvo.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <cstdint>

// Orders of the box: each builder returns the bytes to send, nothing here
// touches the port.

constexpr int nbreVoiesTelvo = 14;

// Sweep order of a program: the box sends the active channels in increasing
// index; VoieSuivante[j] is the channel after j, wrapping to VoieDebut.
struct TordreBalayage
{
    int VoieDebut = 0;
    int VoieCourante = 0;
    std::array<int, nbreVoiesTelvo> VoieSuivante{};
};

TordreBalayage calculeBalayage(const std::array<bool, nbreVoiesTelvo> &actives, int VoieAnaMax);

// One channel as the orders see it.
struct TvoieOrdre
{
    bool active = false;
    uint8_t CodeVoie = 0;
    uint8_t CodeFront = 0;
};

// Everything a timed acquisition's orders depend on.
struct TreglageOrdres
{
    bool estTelvoNex = false;
    bool hauteFreqPermis = false;
    double deltat = 1.0 / 64;
    int NbreInter = 64;
    int VoieAnaMax = 3;
    std::array<TvoieOrdre, nbreVoiesTelvo> voies{};
    TmodeSynchro modeSynchro = msManuel;
    int VoieSynchro = 0;
    bool montant = true;
    bool preTrig = false;
    uint16_t valeurSynchro = 2048;
    bool CapsuleStimul = false;
    QByteArray ordreStimul; // launch order of the stimulation capsule
};

// Sampling period as the box takes it: base a µs × multiplier m, divided by
// f on a TelvoNex (f = 1 otherwise).
struct TperiodeTelvo
{
    uint16_t a = 0;
    uint32_t m = 1;
    uint8_t f = 1;
    double deltat() const { return double(a) * double(m) / 1e6 / f; }
};

TperiodeTelvo codePeriode(double deltat, bool estTelvoNex, bool hauteFreqPermis);

enum class ThauteFreq { inchange, active, desactive };

struct TordresAcquisition
{
    bool construit = false; // false when no channel is active: nothing built
    int NbreVoie = 0;       // channels in the program, after the reduction
    // Channels switched off because more than four were active
    // ("Quatre voies maxi"), from the highest down.
    QList<int> voiesDesactivees;
    QByteArray OrdreProgramme;
    QByteArray ordreSynchro;
    QByteArray ordreLance;
    TperiodeTelvo periode;
    double deltat = 0; // period really obtained
    double duree = 0;  // NbreInter × deltat
    ThauteFreq hauteFreq = ThauteFreq::inchange;
    TordreBalayage balayage;
};

// Reduces the active channels among 0..VoieAnaMax to at most four (highest
// first) in `reglage` and returns those switched off.
QList<int> reduitQuatreVoies(TreglageOrdres &reglage);

int compteVoies(const TreglageOrdres &reglage);
uint8_t VoieSynchroChar(const TreglageOrdres &reglage);

TordresAcquisition OrdresTelvoNex(const TreglageOrdres &reglage);
TordresAcquisition OrdresMicro(const TreglageOrdres &reglage);
// Channel count, reduction, program/trigger/launch orders and the duration.
TordresAcquisition PrepareOrdres(const TreglageOrdres &reglage);

struct Tordres50Hz
{
    bool construit = false;
    int NbreVoie = 0;
    QList<int> voiesDesactivees;
    QByteArray OrdreProgramme50Hz;
    QByteArray ordreSynchro50Hz;
    QByteArray ordreLance50Hz;
    TordreBalayage balayage;
};

Tordres50Hz Ordres50Hz(const TreglageOrdres &reglage);
Tordres50Hz PrepareOrdres50Hz(const TreglageOrdres &reglage);

// The fixed search of the connected banana inputs: each a list of orders.
QList<QByteArray> sequenceTestU();
QList<QByteArray> sequenceTestI();

// Single orders of the box.
namespace ordre {
QByteArray octet(uint8_t b);
inline QByteArray identification()
{
    return octet(0xDE);
}
inline QByteArray initMicro()
{
    return octet(0xFE);
}
QByteArray vitesse(int indexBaud);
inline QByteArray stop()
{
    return octet('m');
}
inline QByteArray lance()
{
    return octet('n');
}
QByteArray lanceFront(uint8_t CodeFront);
QByteArray frontCapsule(uint8_t CodeFront, bool montant);
inline QByteArray zrbit(uint8_t ZRBIT)
{
    return octet(ZRBIT);
}
inline QByteArray zea(uint8_t ZEA)
{
    return octet(ZEA);
}
inline QByteArray reco()
{
    return octet('r');
}
inline QByteArray litRadar()
{
    return octet(0x0B);
}
inline QByteArray lanceRadar()
{
    return octet(0x0C);
}
inline QByteArray stopRadar()
{
    return octet(0x0D);
}
inline QByteArray vortanMode()
{
    return octet(0x0F);
}
inline QByteArray vortanReglage()
{
    return octet(0x10);
}
inline QByteArray vortanPosition()
{
    return octet(0x11);
}
inline QByteArray vortanFinReglage()
{
    return octet(0x12);
}
inline QByteArray lanceVortan()
{
    return octet(0x13);
}
inline QByteArray stopVortan()
{
    return octet(0x14);
}
QByteArray lanceCardiaque(uint8_t CodeVoie);
inline QByteArray stopCardiaque()
{
    return octet(0xD6);
}
QByteArray frequenceComptage(uint8_t VoieSynchro, uint8_t gamme);
QByteArray frequencePeriode(uint16_t attente, uint8_t VoieSynchro);
QByteArray activeHauteFreq();
QByteArray desactiveHauteFreq();
inline QByteArray arretSortieAnalogique()
{
    return octet('y');
}
inline QByteArray lanceGenerateur()
{
    return octet('w');
}
// Analog output level: 'x' and the 12-bit code.
QByteArray niveauSortie(uint16_t code);
// Generator period: 'v', 0, the sample duration (µs), the count, then the
// samples, each 16-bit low byte first.
QByteArray chargeGenerateur(uint16_t reload, const uint16_t *echantillons, int nombre);
QByteArray calibre(uint8_t ZRBIT, uint8_t CodeFront);
inline QByteArray stimulationInactive()
{
    return octet('P');
}
} // namespace ordre
