#pragma once

#include "SimSignal.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

// Physical span of a raw scale: value at raw 0 and at raw 4096.
struct Techelle
{
    double mini = -5;
    double maxi = 5;
};

// What a capsule does to its input: the span of each calibre. The box only
// sees voltages; the span tells how a signal given in the capsule's own unit
// becomes a raw count.
struct TcapsuleConnue
{
    int code;
    int generation;
    Techelle calibre1;
    Techelle calibre2;
    const char *nom;
};

// Capsule with this code, either generation preferred; nothing when unknown.
const TcapsuleConnue *chercheCapsule(int code, int generation);

// The inputs of the box: capsules on inputs 0–3 and a signal on every
// socket. Channel codes of the orders select a socket and a range:
//   0–3  inputs 0–3, first calibre      4–7  the same inputs, second calibre
//   8–10 voltage sockets U1–U3 (±25 V)  11   U3 on its ±6 V range (sensor input)
//   12–14 current sockets I1–I3 (±0.25 A) 15 I3 on its ±1 A range
class Tentrees
{
public:
    struct Tcapsule
    {
        int code = 0; // 0: none
        int generation = 0;
    };

    Tentrees();

    static int prise(int code); // socket of a channel code (0–3, 8–10, 12–14)
    static bool codeValide(int code) { return code >= 0 && code <= 15; }
    static bool entreeSignalValide(int entree); // accepted by --signal

    void branche(int entree, int code, int generation);
    void debranche(int entree);
    const Tcapsule &capsule(int entree) const { return capsules[entree]; }

    void setSignal(int entree, const Tsignal &s);
    void setEchelle(int entree, Techelle c1, std::optional<Techelle> c2);

    // Span of a channel code with the capsules plugged now.
    Techelle echelle(int code) const;

    // Raw count (0–4095) of a channel code at time t.
    uint16_t coups(int code, double t);
    // Physical value on a channel code's span at time t (no clamping).
    double valeur(int code, double t);
    // Frequency of the periodic signal on the socket of a code; 0 for DC,
    // noise or no signal.
    double frequence(int code) const;

    // Physical value to raw count on a span, clamped to 12 bits.
    static uint16_t versCoups(double v, Techelle e);

    std::string description(int entree) const;

private:
    std::array<Tcapsule, 4> capsules{};
    std::array<std::optional<Tsignal>, 16> signaux{};
    std::array<std::optional<Techelle>, 4> echelle1{}, echelle2{};
    std::mt19937 alea{12345};
};
