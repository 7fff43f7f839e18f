#include "Periode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double periode = 0.020; // 50 Hz

enum class Forme { sinus, triangle };

double signal(Forme f, double t, double phase)
{
    const double x = t / periode + phase / (2 * std::numbers::pi);
    if (f == Forme::sinus)
        return 3 * std::sin(2 * std::numbers::pi * x) + 0.5;
    const double y = x - std::floor(x);
    return 3 * (y < 0.5 ? 4 * y - 1 : 3 - 4 * y);
}

struct Tsignal
{
    std::vector<double> v, t;
};

// `periodes` periods seen, `parPeriode` samples a period, starting at `phase`.
Tsignal echantillonne(Forme f, double parPeriode, double periodes, double phase, double bruit = 0)
{
    std::mt19937 alea(7);
    std::uniform_real_distribution<double> d(-bruit, bruit);
    Tsignal s;
    const double dt = periode / parPeriode;
    const int n = int(periodes * parPeriode) + 1;
    for (int k = 0; k < n; ++k) {
        s.t.push_back(k * dt);
        s.v.push_back(signal(f, k * dt, phase) + d(alea));
    }
    return s;
}

std::optional<TmesurePeriode> mesure(const Tsignal &s)
{
    return mesurePeriode(s.v.data(), s.t.data(), int(s.v.size()));
}

struct Cas
{
    Forme forme;
    double parPeriode, periodes, phase, bruit;
};

// Within 1 % from 10 samples a period on, with one whole period or many, any
// starting phase, partial sweeps and some noise.
TEST(PeriodeTest, AUnPourCentPresDesDixPointsParPeriode)
{
    const Cas cas[] = {
        {Forme::sinus, 10.6, 3, 0, 0},    // 530 samples/s
        {Forme::sinus, 10.6, 3, 1.3, 0},  //
        {Forme::sinus, 10, 1.2, 2.1, 0},  // barely one period
        {Forme::sinus, 10.6, 1.55, 4, 0}, // partial sweep
        {Forme::sinus, 53, 0.5 + 1.1, 0.7, 0},
        {Forme::sinus, 4000, 2, 0, 0},   // 8001 points over 40 ms
        {Forme::sinus, 53, 6, 0.2, 0.1}, // noise: 3 % of the amplitude
        {Forme::triangle, 10.6, 2.4, 0.9, 0},
        {Forme::triangle, 25, 2.1, 5.5, 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(::testing::Message()
                     << "forme " << int(c.forme) << ", " << c.parPeriode << " points/période, "
                     << c.periodes << " périodes, phase " << c.phase);
        const auto p = mesure(echantillonne(c.forme, c.parPeriode, c.periodes, c.phase, c.bruit));
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->T, periode, periode / 100);
        EXPECT_LT(p->premier, p->dernier);
    }
}

// Less than a whole period, or no swing: no period at all.
TEST(PeriodeTest, RienSansUnePeriodeEntiere)
{
    for (const double periodes : {0.45, 0.9}) {
        for (const double phase : {0.0, 1.0, 2.0, 3.0, 4.0, 5.0}) {
            SCOPED_TRACE(::testing::Message() << periodes << " périodes, phase " << phase);
            EXPECT_FALSE(mesure(echantillonne(Forme::sinus, 50, periodes, phase)));
        }
    }
    Tsignal s;
    for (int k = 0; k < 100; ++k) {
        s.t.push_back(k * 1e-3);
        s.v.push_back(k < 97 ? -1 : 1); // one step at the very end
    }
    EXPECT_FALSE(mesure(s));
    s.v.assign(100, 2.5);
    EXPECT_FALSE(mesure(s));
}

// Noise around the mid level between two plateaus is not a crossing.
TEST(PeriodeTest, LeBruitAuNiveauMoyenNeCompteDPas)
{
    Tsignal s;
    // A square wave sampled every 1 ms that wobbles around the level on its
    // way up.
    const double niveaux[] = {-2, -2, -2, 0.05, -0.05, 0.05, 2,   2, 2, 2, 2, -2, -2,
                              -2, -2, -2, -0.1, 0.1,   -0.1, 0.1, 2, 2, 2, 2, -2};
    for (double x : niveaux) {
        s.t.push_back(double(s.t.size()) * 1e-3);
        s.v.push_back(x);
    }
    const auto p = mesure(s);
    ASSERT_TRUE(p);
    // Upward: the last crossing before each plateau, 4.5 and 18.5 ms.
    EXPECT_NEAR(p->T, 0.014, 1e-9);
}

} // namespace
