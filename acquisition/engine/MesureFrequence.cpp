#include "MesureFrequence.h"

#include "DecodeurTelvo.h"
#include "EtatTelvo.h"
#include "Graphe.h"
#include "LienTelvo.h"
#include "OrdresTelvo.h"
#include "ReglagesTelvo.h"
#include "Voie.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double sansValeur = std::numeric_limits<double>::quiet_NaN();
constexpr double freqMinPlancher = 0.2;   // Hz: slower periods are not awaited
constexpr int attenteComptageCourt = 6;   // ticks, count over 0.2 s
constexpr int attenteComptageLong = 20;   // ticks, count over 1 s
constexpr double seuilGammePeriode = 100; // Hz: below, the period is measured
constexpr double seuilGammeLongue = 500;  // Hz: below, the count lasts 1 s
constexpr double freqMaxComptageCourt = 50000;

} // namespace

std::uint16_t periodeMaxi(double FreqMin)
{
    // NaN or below the floor: the longest wait.
    const double f = FreqMin >= freqMinPlancher ? FreqMin : freqMinPlancher;
    const double b = std::ceil(1.1e6 / (f * 100));
    return std::uint16_t(std::clamp(b, 10000.0, 65000.0));
}

TdemandeFrequence demandeFrequence(std::uint8_t gamme, std::uint8_t VoieSynchro, double FreqMin)
{
    switch (gamme) {
    case 0:
        return {ordre::frequenceComptage(VoieSynchro, 0), attenteComptageCourt};
    case 1:
        return {ordre::frequenceComptage(VoieSynchro, 1), attenteComptageLong};
    default: {
        const std::uint16_t b = periodeMaxi(FreqMin);
        // The wait covers the longest period twice: an edge to start, then it.
        const int ticks = int(std::ceil(double(b) * 1900 / 1e6)) + 1;
        return {ordre::frequencePeriode(b, VoieSynchro), ticks};
    }
    }
}

TresultatFrequence resultatFrequence(std::uint8_t gamme, std::optional<std::uint16_t> compte,
                                     double FreqMin, double FreqMax, bool FreqTourMin,
                                     double ancienne)
{
    if (!compte) {
        // Nothing came: a longer count, or a shorter wait than a period.
        return {ancienne, std::nullopt, std::uint8_t(gamme == 2 ? 1 : 2)};
    }
    const double c = *compte;
    double f = 0;
    switch (gamme) {
    case 0:
        f = 5 * c;
        break;
    case 1:
        f = c;
        break;
    default:
        f = c <= 1 ? 0 : 10000 / c;
        break;
    }
    if (f == 0) {
        // No edge counted: the signal is slower (or faster) than the range.
        std::uint8_t suivante = gamme;
        if (gamme == 0) {
            suivante = 2;
        } else if (gamme == 1) {
            if (FreqMin < 1)
                suivante = 2;
            if (FreqMax > freqMaxComptageCourt)
                suivante = 0;
        } else {
            suivante = 0;
        }
        return {sansValeur, std::nullopt, suivante};
    }
    const std::uint8_t suivante = f < seuilGammePeriode ? 2 : f < seuilGammeLongue ? 1 : 0;
    return {FreqTourMin ? 60 * f : f, f, suivante};
}

// ---------------------------------------------------------------- the step

TmesureFrequence::TmesureFrequence(TlienTelvo &l, TdecodeurTelvo &d, Tgraphe &g,
                                   TetatAcquisition &a, const TreglagesTelvo &r)
    : lien(l), decodeur(d), graphe(g), acq(a), reglages(r)
{
}

void TmesureFrequence::oublie()
{
    decodeur.ValeurFrequence = sansValeur;
    decodeur.oldFreqCardiaque = 0;
}

QCoro::Task<bool> TmesureFrequence::MesureFrequence()
{
    const int voie = std::clamp<int>(graphe.VoieSynchro, 0, VoieTemps);
    const std::uint8_t gamme = std::min<std::uint8_t>(acq.gammeFrequence, 2);
    const TdemandeFrequence d = demandeFrequence(gamme, std::uint8_t(voie), reglages.FreqMin);
    // The input is held from the order on: the count never reaches the
    // decoder.
    const TresultatLien r = co_await lien.requeteAsync(d.ordre, 2, d.ticks);
    if (r.lienDetruit)
        co_return false;
    std::optional<std::uint16_t> compte;
    if (r.octets.size() == 2)
        compte = std::uint16_t(std::uint8_t(r.octets[0]) | std::uint8_t(r.octets[1]) << 8);
    const TresultatFrequence f = resultatFrequence(
        gamme, compte, reglages.FreqMin, reglages.FreqMax, FreqTourMin, decodeur.ValeurFrequence);
    decodeur.ValeurFrequence = f.ValeurFrequence;
    if (f.frequence)
        decodeur.oldFreqCardiaque = *f.frequence;
    acq.gammeFrequence = f.gamme;
    decodeur.premierOctet = true;
    Tcourbe &c = graphe.voie(voie);
    if (c.isFrequence())
        c.ValeurCourante = decodeur.ValeurFrequence;
    co_return true;
}
