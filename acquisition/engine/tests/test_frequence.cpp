// The frequency meter's rule: the order and wait of each range, the value a
// count gives and the range of the next measurement.
#include "MesureFrequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double sansValeur = std::numeric_limits<double>::quiet_NaN();

TEST(Frequence, OrdreEtAttenteSelonLaGamme)
{
    struct Cas
    {
        std::uint8_t gamme, voie;
        double FreqMin;
        const char *ordre;
        int ticks;
    };
    const Cas cas[] = {
        {0, 0, 1, "d4 00 00", 6},
        {1, 2, 1, "d4 02 01", 20},
        // 1.1 s awaited at 1 Hz: 11000 units of 100 µs, 22 ticks.
        {2, 0, 1, "d7 64 00 f8 2a 01 00", 22},
        {2, 3, 1, "d7 64 00 f8 2a 01 03", 22},
        // Fast signals still wait 1 s at least.
        {2, 0, 100, "d7 64 00 10 27 01 00", 20},
        // Below 0.2 Hz (or no number) the wait is that of 0.2 Hz.
        {2, 1, 0.1, "d7 64 00 d8 d6 01 01", 106},
        {2, 1, sansValeur, "d7 64 00 d8 d6 01 01", 106},
        {2, 1, 0.2, "d7 64 00 d8 d6 01 01", 106},
    };
    for (const Cas &c : cas) {
        const TdemandeFrequence d = demandeFrequence(c.gamme, c.voie, c.FreqMin);
        EXPECT_EQ(d.ordre.toHex(' '), QByteArray(c.ordre))
            << "gamme " << int(c.gamme) << " FreqMin " << c.FreqMin;
        EXPECT_EQ(d.ticks, c.ticks) << "gamme " << int(c.gamme) << " FreqMin " << c.FreqMin;
    }
}

TEST(Frequence, ValeurEtGammeSuivante)
{
    struct Cas
    {
        std::uint8_t gamme;
        std::optional<std::uint16_t> compte;
        double FreqMin, FreqMax;
        bool tourMin;
        double valeur; // NaN: no value
        double frequence;
        std::uint8_t suivante;
    };
    const Cas cas[] = {
        // Counts over 0.2 s, over 1 s, periods in 100 µs.
        {0, 10, 1, 100, false, 50, 50, 2},
        {0, 200, 1, 100, false, 1000, 1000, 0},
        {0, 200, 1, 100, true, 60000, 1000, 0},
        {2, 5000, 1, 100, false, 2, 2, 2},
        {2, 50, 1, 100, false, 200, 200, 1},
        {2, 100, 1, 100, false, 100, 100, 1},
        {1, 499, 1, 100, false, 499, 499, 1},
        {1, 500, 1, 100, false, 500, 500, 0},
        {2, 101, 1, 100, true, 60 * 10000.0 / 101, 10000.0 / 101, 2},
        // Nothing counted: no value, and another range.
        {0, 0, 1, 100, false, sansValeur, sansValeur, 2},
        {2, 0, 1, 100, false, sansValeur, sansValeur, 0},
        {2, 1, 1, 100, false, sansValeur, sansValeur, 0},
        {1, 0, 1, 100, false, sansValeur, sansValeur, 1},
        {1, 0, 0.5, 100, false, sansValeur, sansValeur, 2},
        {1, 0, 0.5, 60000, false, sansValeur, sansValeur, 0},
        {1, 0, 1, 60000, false, sansValeur, sansValeur, 0},
    };
    for (const Cas &c : cas) {
        const TresultatFrequence r =
            resultatFrequence(c.gamme, c.compte, c.FreqMin, c.FreqMax, c.tourMin, 42);
        const std::string nom = "gamme " + std::to_string(c.gamme) + " compte " +
                                std::to_string(*c.compte) + (c.tourMin ? " tr/min" : "");
        if (std::isnan(c.valeur)) {
            EXPECT_TRUE(std::isnan(r.ValeurFrequence)) << nom;
            EXPECT_FALSE(r.frequence) << nom;
        } else {
            EXPECT_DOUBLE_EQ(r.ValeurFrequence, c.valeur) << nom;
            ASSERT_TRUE(r.frequence) << nom;
            EXPECT_DOUBLE_EQ(*r.frequence, c.frequence) << nom;
        }
        EXPECT_EQ(r.gamme, c.suivante) << nom;
    }
}

// A count that did not come leaves the value shown and tries another range:
// a longer count, or from the period back to the 1 s count.
TEST(Frequence, SansReponseLaValeurResteEtLaGammeChange)
{
    const std::uint8_t suivantes[] = {2, 2, 1};
    for (std::uint8_t g = 0; g <= 2; ++g) {
        const TresultatFrequence r = resultatFrequence(g, std::nullopt, 1, 100, false, 42);
        EXPECT_EQ(r.ValeurFrequence, 42) << int(g);
        EXPECT_FALSE(r.frequence) << int(g);
        EXPECT_EQ(r.gamme, suivantes[g]) << int(g);
    }
    EXPECT_TRUE(
        std::isnan(resultatFrequence(2, std::nullopt, 1, 100, false, sansValeur).ValeurFrequence));
}

} // namespace
