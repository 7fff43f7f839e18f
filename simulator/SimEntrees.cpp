/*
 * Models the box's inputs: a table of known capsules with the span of each calibre, four capsule
 * slots, sixteen signal slots indexed by socket, and optional span overrides for inputs 0–3.
 * `prise` maps a channel code to its socket, and `echelle` gives its span from the override, then
 * the capsule table, then ±5. `valeur` evaluates the socket's signal in physical units, and
 * `coups` turns that value into a 12-bit count on the code's span. The random generator that
 * signals draw from is seeded with a fixed value, so its sequence is the same in each run.
 */
#include "SimEntrees.h"

#include <cmath>
#include <sstream>

namespace {

// Spans of the capsules of the family (value at raw 0, value at raw 4096),
// first then second calibre.
const TcapsuleConnue capsulesConnues[] = {
    {127, 0, {0, 200}, {0, 1}, "heart rate"},
    {23, 0, {0, 1}, {0, -1}, "analog synchro"},
    {30, 0, {0, 1}, {0, 0}, "synchro"},
    {35, 0, {0, 250}, {-25, 25}, "blood pressure 250 hPa"},
    {42, 0, {-0.04, 0.04}, {-0.004, 0.004}, "teslameter 40 mT"},
    {48, 0, {0, 1500}, {0, 1}, "pressure 1500 hPa"},
    {60, 0, {-0.1, 0.1}, {0, 1}, "voltmeter 0.1 V"},
    {70, 0, {-2, 2}, {0, 1}, "voltmeter 2 V"},
    {80, 0, {-6, 6}, {0, 1}, "voltmeter 6 V"},
    {91, 1, {0, 150}, {0, 15}, "wattmeter 150 W"},
    {91, 0, {-15, 15}, {0, 1}, "voltmeter 15 V"},
    {111, 0, {-0.02, 0.02}, {0, 1}, "ammeter 20 mA"},
    {121, 0, {-0.1, 0.1}, {0, 1}, "ammeter 100 mA"},
    {134, 0, {-0.5, 0.5}, {0, 1}, "ammeter 0.5 A"},
    {141, 0, {0, 0.5}, {0, 1}, "ammeter 0-0.5 A"},
    {152, 0, {0, 14}, {0, 1}, "pH"},
    {158, 0, {0, 21}, {0, 1}, "oxygen"},
    {169, 0, {-40, 50}, {0, 1}, "thermometer -40..50 C"},
    {179, 0, {0, 100}, {0, 1}, "thermometer 0..100 C"},
    {188, 0, {-1, 1}, {0, 1}, "microphone"},
    {196, 0, {0, 50000}, {0, 1}, "luxmeter"},
    {206, 0, {-20, 20}, {-1, 1}, "relative pressure 20 hPa"},
    {213, 0, {-15, 15}, {-1.5, 1.5}, "relative pressure 15 hPa"},
    {220, 0, {0, 1}, {0, 1}, "optical fork"},
    {229, 1, {-1, 1}, {0, 1}, "heart rate"},
    {239, 0, {0, 3}, {0, 1}, "conductimeter 3 mS/cm"},
    {35, 1, {0, 0.005}, {0, 0.001}, "nerve voltmeter"},
    {42, 1, {0, 5000}, {0, 5000}, "CO2 5000 ppm"},
    {48, 1, {0, 1}, {0, 1}, "reflection"},
    {60, 1, {0, 1}, {0, 1}, "transmittance"},
    {70, 1, {0, 100}, {0, 1}, "hygrometer"},
    {85, 1, {0, 100}, {0, 100}, "radiometer"},
    {80, 1, {0, 8}, {0, 8}, "stimulation"},
    {111, 1, {0, 1}, {0, 1}, "EMG"},
    {102, 1, {-1, 1}, {0, 1}, "ECG"},
    {121, 1, {-170, 170}, {0, 1}, "pendulum"},
    {130, 1, {-10, 110}, {0, 1}, "thermometer -10..110 C"},
    {141, 1, {-1200, 1200}, {0, 1}, "heat flux 1200"},
    {152, 1, {-300, 300}, {0, 1}, "heat flux 300"},
    {178, 1, {40, 120}, {0, 1}, "sound level"},
    {188, 1, {0, 200}, {0, 1}, "tachometer"},
    {206, 1, {0, 200}, {200, 1000}, "ethanol ppm"},
    {213, 1, {0, 100}, {0, 1}, "ethanol %"},
    {163, 0, {0, 1250}, {0, 1250}, "thermometer 0..1250 C"},
    {146, 0, {-19.6, 19.6}, {-1.96, 1.96}, "dynamometer"},
    {85, 0, {0, 3}, {0, 3}, "radar"},
    {201, 0, {-5, 5}, {-5, 5}, "ammeter 5 A"},
    {158, 1, {0, 10}, {0, 10}, "rms voltmeter"},
    {75, 1, {0, 1}, {0, 10}, "CO2 %"},
    {102, 0, {0, 15}, {0, 1}, "voltmeter 0-15 V"},
    {96, 1, {0, 15}, {0, 58.33}, "oxymeter"},
    {146, 1, {0, 50000}, {0, 5000}, "CO2 50000 ppm"},
    {239, 1, {0, 100}, {0, 1}, "CO 100 ppm"},
    {234, 1, {0, 22}, {0, 1}, "oxygen %"},
    {163, 1, {0, 0.1}, {0, 0.1}, "rms ammeter"},
    {64, 0, {0, 1}, {0, 1}, "anemometer"},
    {64, 1, {0, 1}, {0, 1}, "wind vane"},
    {54, 1, {-30, 130}, {0, 1}, "thermometer -30..130 C"},
    {234, 0, {0, 2500}, {0, 1}, "pressure 2500 hPa"},
    {244, 0, {-1, 1}, {0, 1}, "voltmeter 1 V"},
    {96, 0, {0, 20}, {0, 2}, "conductimeter 2 mS/cm"},
};

} // namespace

// An exact code and generation match is returned at once. Otherwise the last entry with that code
// is returned, or null if the code is absent. For example, code 75 with generation 0 finds only
// the generation 1 entry and returns it.
const TcapsuleConnue *chercheCapsule(int code, int generation)
{
    const TcapsuleConnue *autre = nullptr;
    for (const auto &c : capsulesConnues) {
        if (c.code != code)
            continue;
        if (c.generation == generation)
            return &c;
        autre = &c;
    }
    return autre;
}

Tentrees::Tentrees() = default;

// Codes 4–7 share sockets 0–3, 11 shares 10 and 15 shares 14, so 6 gives 2 and 11 gives 10; any
// other value comes back unchanged.
int Tentrees::prise(int code)
{
    if (code >= 0 && code <= 3)
        return code;
    if (code >= 4 && code <= 7)
        return code - 4;
    if (code == 11)
        return 10;
    if (code == 15)
        return 14;
    return code;
}

bool Tentrees::entreeSignalValide(int entree)
{
    // Codes 4–7 are left out, as they only reach sockets 0–3 again.
    return (entree >= 0 && entree <= 3) || (entree >= 8 && entree <= 15);
}

void Tentrees::branche(int entree, int code, int generation)
{
    // `capsules` has four slots, so `entree` must be 0–3; nothing checks it.
    capsules[entree] = {code, generation};
}

void Tentrees::debranche(int entree)
{
    capsules[entree] = {};
}

void Tentrees::setSignal(int entree, const Tsignal &s)
{
    // The signal is stored under the socket, so setting it through code 4 replaces the one on
    // input 0.
    signaux[prise(entree)] = s;
}

void Tentrees::setEchelle(int entree, Techelle c1, std::optional<Techelle> c2)
{
    echelle1[entree] = c1;
    // When no second calibre is given, the first calibre also serves as the second.
    echelle2[entree] = c2 ? c2 : std::optional<Techelle>(c1);
}

Techelle Tentrees::echelle(int code) const
{
    if (code >= 0 && code <= 7) {
        // The low two bits pick the input and codes from 4 up pick the second calibre: code 6 is
        // input 2, second calibre.
        int e = code & 3;
        bool second = code >= 4;
        if (second ? echelle2[e].has_value() : echelle1[e].has_value())
            return second ? *echelle2[e] : *echelle1[e];
        if (capsules[e].code != 0) {
            if (const auto *c = chercheCapsule(capsules[e].code, capsules[e].generation))
                return second ? c->calibre2 : c->calibre1;
        }
        return {-5, 5};
    }
    switch (code) {
    case 8:
    case 9:
    case 10:
        return {-25, 25};
    case 11:
        return {-6, 6};
    case 12:
    case 13:
    case 14:
        return {-0.25, 0.25};
    case 15:
        return {-1, 1};
    }
    return {-5, 5};
}

uint16_t Tentrees::versCoups(double v, Techelle e)
{
    double etendue = e.maxi - e.mini;
    // A zero span or a non-finite value gives mid-scale.
    if (etendue == 0 || !std::isfinite(v))
        return 2048;
    // The value is rounded to the nearest count and then clamped. On −5..5, v = 0 gives floor(0.5
    // × 4096 + 0.5) = 2048, and v = 5 gives 4096, clamped to 4095.
    double c = std::floor((v - e.mini) / etendue * 4096 + 0.5);
    if (c < 0)
        c = 0;
    if (c > 4095)
        c = 4095;
    return static_cast<uint16_t>(c);
}

double Tentrees::valeur(int code, double t)
{
    Techelle e = echelle(code);
    // An invalid code reads as the bottom of its span, and a socket without a signal reads as
    // mid-span.
    if (!codeValide(code))
        return e.mini;
    int p = prise(code);
    const auto &s = signaux[p];
    if (!s)
        return (e.mini + e.maxi) / 2;
    double v = s->valeur(t, alea);
    if (s->enCoups) {
        // Counts are meant on the socket's main range: go through the
        // physical value so other ranges see the same signal.
        Techelle principale = echelle(p);
        // For example, count 3072 on a socket spanning −5..5 gives −5 + 10 × 3072 / 4096 = 2.5.
        v = principale.mini + (principale.maxi - principale.mini) * v / 4096;
    }
    return v;
}

uint16_t Tentrees::coups(int code, double t)
{
    if (!codeValide(code))
        return 0;
    const auto &s = signaux[prise(code)];
    // On the socket's own code, a signal in counts goes straight through, with span 0..4096 only
    // rounding and clamping it. Any other code goes through the physical value and is rescaled to
    // that code's span.
    if (s && s->enCoups && prise(code) == code) {
        double v = s->valeur(t, alea);
        return versCoups(v, {0, 4096});
    }
    return versCoups(valeur(code, t), echelle(code));
}

double Tentrees::frequence(int code) const
{
    if (!codeValide(code))
        return 0;
    const auto &s = signaux[prise(code)];
    // Non-periodic forms report 0, as do invalid codes and empty sockets.
    if (!s || s->forme == Tforme::Continu || s->forme == Tforme::Bruit ||
        s->forme == Tforme::Lineaire)
        return 0;
    return s->frequence;
}

std::string Tentrees::description(int entree) const
{
    std::ostringstream o;
    o << "input " << entree << ":";
    // Only inputs 0–3 have a capsule slot; sockets 8–15 show just their span and signal.
    if (entree <= 3) {
        if (capsules[entree].code == 0) {
            o << " no capsule";
        } else {
            o << " capsule " << capsules[entree].code << " gen " << capsules[entree].generation;
            if (const auto *c = chercheCapsule(capsules[entree].code, capsules[entree].generation))
                o << " (" << c->nom << ")";
        }
    }
    Techelle e = echelle(entree);
    o << ", span " << e.mini << " .. " << e.maxi;
    const auto &s = signaux[prise(entree)];
    if (s) {
        o << ", " << nomForme(s->forme) << " " << s->frequence << " Hz amplitude " << s->amplitude
          << (s->enCoups ? "c" : "") << " offset " << s->offset << (s->enCoups ? "c" : "");
    } else {
        o << ", no signal (mid-scale)";
    }
    return o.str();
}
