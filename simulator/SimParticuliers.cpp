/*
 * Encodes the records of the special-capsule streams and the frequency-meter counts. Each stream
 * keeps its own scan time, and on `avance` it appends every record due up to `maintenant`,
 * multi-byte values low byte first. `prochain` tells the main loop when the next call is worth
 * making.
 */
#include "SimParticuliers.h"

#include <algorithm>
#include <cmath>

namespace {

// Little-endian: 0x1234 is appended as 0x34 then 0x12.
void ajoute16(std::vector<uint8_t> &s, uint16_t v)
{
    s.push_back(uint8_t(v & 0xFF));
    s.push_back(uint8_t(v >> 8));
}

void ajoute32(std::vector<uint8_t> &s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s.push_back(uint8_t(v >> (8 * i)));
}

// Converts seconds to ticks of 125 ns, e.g. 0.001 s gives 8000. Negative times clamp to 0, and the
// count wraps at 2^32, about 536.9 s after launch.
uint32_t date125ns(double secondes)
{
    double d = std::floor(secondes / 125e-9);
    return uint32_t(uint64_t(d < 0 ? 0 : d) & 0xFFFFFFFFu);
}

} // namespace

uint16_t compteRadar(Tentrees &entrees, double t)
{
    double distance = entrees.valeur(0, t);
    // Inverts (r + 13) × 12.5 µs × 344 m/s = d with rounding. For example, 1 m gives 1 / 0.0043 =
    // 232.56, minus 13 is 219.56, which rounds to 220.
    double r = std::floor(distance / (344.0 * 1.25e-5) - 13 + 0.5);
    return uint16_t(std::clamp(r, 0.0, 65535.0));
}

// These streams never end by themselves: they follow the clock even with
// --fast, or they would flood the line.

bool TfluxRadar::avance(double maintenant, bool, std::vector<uint8_t> &sortie)
{
    // Catches up every period missed since the last call, so a late wake-up still yields one count
    // per 32.77 ms, each computed at its own instant.
    while (suivant <= maintenant) {
        ajoute16(sortie, compteRadar(entrees, suivant));
        suivant += periode;
    }
    return true;
}

double TfluxRadar::prochain(double maintenant, bool) const
{
    return std::max(maintenant, suivant);
}

TfluxCardiaque::TfluxCardiaque(Tentrees &entrees, int entree, double lancement)
    : entrees(entrees), entree(entree), origine(lancement), tScan(lancement),
      niveau(entrees.coups(entree, lancement) >= 2048)
{
}

bool TfluxCardiaque::avance(double maintenant, bool, std::vector<uint8_t> &sortie)
{
    // The input is sampled in 1 ms steps. Only a low-to-high crossing of 2048 emits a date,
    // measured from launch.
    while (tScan + pas <= maintenant) {
        tScan += pas;
        int n = entrees.coups(entree, tScan) >= 2048;
        // `niveau` starts from the level at launch, so an input already high then gives no beat
        // until it falls and rises again.
        if (n && !niveau)
            ajoute32(sortie, date125ns(tScan - origine));
        niveau = n;
    }
    return true;
}

double TfluxCardiaque::prochain(double maintenant, bool) const
{
    return std::max(maintenant, tScan + 0.01); // beats are slow: scan in 10 ms batches
}

TfluxFourche::TfluxFourche(Tentrees &entrees, double pasTraits, double lancement)
    : entrees(entrees), pasTraits(pasTraits > 0 ? pasTraits : 0.0018), origine(lancement),
      tScan(lancement), dernier(trait(entrees.valeur(0, lancement), this->pasTraits)),
      depart(dernier)
{
}

// Floor rather than truncation keeps stripe indices continuous across zero. With a 0.0018 m pitch,
// 0.004 m is stripe 2 and −0.001 m is stripe −1.
long TfluxFourche::trait(double position, double pasTraits)
{
    return long(std::floor(position / pasTraits));
}

bool TfluxFourche::avance(double maintenant, bool, std::vector<uint8_t> &sortie)
{
    while (tScan + pas <= maintenant) {
        tScan += pas;
        long n = trait(entrees.valeur(0, tScan), pasTraits);
        // One record per stripe edge passed, even when several passed
        // within one scan step.
        while (n != dernier) {
            // Steps one stripe at a time, so each edge crossed within one 100 µs step gets its own
            // record, all carrying the same date.
            dernier += n > dernier ? 1 : -1;
            // The position counts from 30000 at the stripe seen at launch, and only its low 16
            // bits are sent.
            position = 30000 + (dernier - depart);
            ajoute32(sortie, date125ns(tScan - origine));
            ajoute16(sortie, uint16_t(position & 0xFFFF));
        }
    }
    return true;
}

double TfluxFourche::prochain(double maintenant, bool) const
{
    return std::max(maintenant, tScan + 0.002);
}

uint16_t compteFrequence(double frequence, bool uneSeconde)
{
    // Edges counted over the gate time, e.g. 50 Hz over 0.2 s gives 10. Results are clamped to
    // 0-65535.
    double n = std::floor(frequence * (uneSeconde ? 1.0 : 0.2));
    return uint16_t(std::clamp(n, 0.0, 65535.0));
}

uint16_t comptePeriode(double frequence, uint16_t attenteMaxi, double &delai)
{
    // attenteMaxi is in 100 µs units, so 10000 allows periods up to 1 s. Without a frequency, or
    // with a slower one, the answer is 0 after that longest wait.
    double maxi = attenteMaxi * 1e-4;
    if (frequence <= 0 || 1 / frequence > maxi) {
        delai = maxi;
        return 0;
    }
    delai = 2 / frequence; // an edge to start, one period to measure
    // The period in 100 µs units, rounded, e.g. 50 Hz gives 200. The clamp floor of 1 keeps a very
    // fast signal from reading as the 0 that means too slow.
    double c = std::floor(1e4 / frequence + 0.5);
    return uint16_t(std::clamp(c, 1.0, 65535.0));
}
