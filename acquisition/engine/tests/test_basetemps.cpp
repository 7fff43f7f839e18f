#include "BaseTemps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TbaseTemps base(double duree, double deltat, int NbreInter, int NbreVoie = 1)
{
    TbaseTemps b;
    b.duree = duree;
    b.deltat = deltat;
    b.NbreInter = NbreInter;
    b.NbreVoie = NbreVoie;
    return b;
}

void verifieCoherente(const TbaseTemps &b)
{
    EXPECT_NEAR(b.duree, b.NbreInter * b.deltat, 1e-9 * b.duree);
    EXPECT_GE(b.NbreInter, 10);
    EXPECT_LE(b.NbreInter, NbreInterMaxi(b.NbreVoie));
}

// A new duration: below 1024 points the period stays, above it the count.
TEST(BaseTemps, DureeGardeLaResolutionOuLeNombre)
{
    struct Cas
    {
        double duree, deltat;
        int NbreInter, voies;
        double nouvelle;
        int NbreAttendu;
        double deltatAttendu;
    } cas[] = {
        {1, 1.0 / 64, 64, 1, 2, 128, 1.0 / 64},  // longer, few points: count grows
        {1, 1.0 / 64, 64, 1, 0.5, 64, 0.5 / 64}, // shorter, few points: period shrinks
        {2, 0.001, 2000, 2, 4, 2000, 0.002},     // longer, many points: period grows
        {2, 0.001, 2000, 2, 1, 1000, 0.001},     // shorter, many points: count falls
        {1, 1.0 / 64, 64, 3, 100, 2666, 0.038},  // bound of three channels, whole ms
    };
    for (const Cas &c : cas) {
        TbaseTemps b = base(c.duree, c.deltat, c.NbreInter, c.voies);
        b.duree = c.nouvelle;
        ASSERT_TRUE(SetDuree(b));
        EXPECT_EQ(b.NbreInter, c.NbreAttendu) << c.nouvelle;
        EXPECT_NEAR(b.deltat, c.deltatAttendu, 1e-6) << c.nouvelle;
        verifieCoherente(b);
    }
}

TEST(BaseTemps, RienSansVoie)
{
    TbaseTemps b = base(1, 1.0 / 64, 64, 0);
    b.duree = 5;
    EXPECT_FALSE(SetDuree(b));
    EXPECT_FALSE(SetDeltat(b));
    EXPECT_FALSE(AppliqueNombre(b));
    EXPECT_EQ(b.duree, 5);
    EXPECT_EQ(b.NbreInter, 64);
}

TEST(BaseTemps, LimitesDeLaDureeEtDeLaPeriode)
{
    TbaseTemps b = base(1, 1.0 / 64, 64);
    b.duree = 1e-7;
    SetDuree(b);
    // 0.0001 s over 64 points is below 5 µs: the period stops at 5 µs.
    EXPECT_DOUBLE_EQ(b.deltat, 5e-6);
    verifieCoherente(b);

    b = base(1, 1.0 / 64, 64);
    b.duree = 1e9;
    SetDuree(b);
    EXPECT_LE(b.deltat, 300);
    EXPECT_LE(b.duree, 2400000);
    verifieCoherente(b);

    // 3 µs: 5 µs without the high-frequency mode, 2.5 µs with it.
    b = base(3e-6 * 100, 3e-6, 100);
    AjusteDeltatTemps(b);
    EXPECT_DOUBLE_EQ(b.deltat, 5e-6);
    b = base(3e-6 * 100, 3e-6, 100);
    b.hauteFreqPermis = true;
    AjusteDeltatTemps(b);
    EXPECT_DOUBLE_EQ(b.deltat, 2.5e-6);
    verifieCoherente(b);
}

TEST(BaseTemps, PeriodeObtenueParLaBoite)
{
    // Above 20 ms the box counts whole milliseconds.
    TbaseTemps b = base(30.3, 0.0303, 1000);
    AjusteDeltatTemps(b);
    EXPECT_DOUBLE_EQ(b.deltat, 0.030);
    EXPECT_DOUBLE_EQ(b.duree, 30);
    EXPECT_EQ(b.intervalle, 165);
}

TEST(BaseTemps, NombreTapeOuParLesFleches)
{
    TbaseTemps b = base(1, 1.0 / 64, 64, 4);
    b.NbreInter = 50000;
    AppliqueNombre(b);
    EXPECT_EQ(b.NbreInter, 2000);
    verifieCoherente(b);
    b.NbreInter = 3;
    AppliqueNombre(b);
    EXPECT_EQ(b.NbreInter, 10);

    EXPECT_EQ(nombrePlus(64), 128);
    EXPECT_EQ(nombreMoins(64), 32);
    EXPECT_EQ(nombreMoins(15), 10);
}

TEST(BaseTemps, PasDesFleches)
{
    EXPECT_DOUBLE_EQ(dureePlus(1), 2);
    EXPECT_DOUBLE_EQ(dureePlus(2), 5);
    EXPECT_DOUBLE_EQ(dureePlus(5), 10);
    EXPECT_DOUBLE_EQ(dureeMoins(10), 5);
    EXPECT_DOUBLE_EQ(frequencePlus(0.01, false), 0.005);
    EXPECT_DOUBLE_EQ(frequenceMoins(0.01, false), 0.02);
    // Radar: short periods are the automatic stream, leaving it goes to 0.3277 s.
    EXPECT_DOUBLE_EQ(frequencePlus(0.5, true), 0.03277);
    EXPECT_DOUBLE_EQ(frequenceMoins(0.03277, true), 0.3277);
    EXPECT_DOUBLE_EQ(frequenceMoins(0.5, true), 1);
}

TEST(BaseTemps, CaracteresTapes)
{
    EXPECT_EQ(filtreDuree("2min"), "2min");
    EXPECT_EQ(filtreDuree(QString::fromUtf8("50µs")), QString::fromUtf8("50µs"));
    EXPECT_EQ(filtreDuree("1h30:00,5"), "130005");
    EXPECT_EQ(filtrePoints("12a3.4%"), "1234%");
    EXPECT_EQ(lirePoints(" 250 "), 250);
    EXPECT_FALSE(lirePoints("25%").has_value());
    EXPECT_FALSE(lirePoints("").has_value());
}

// The slow base (frequency display, 50 Hz filtering): whole seconds, at
// least a minute, and never more points than the vectors hold.
TEST(BaseTemps, BaseLenteBornee)
{
    TbaseTemps b = base(1, 1.0 / 64, 64);
    b.lent = true;
    BaseLente(b);
    EXPECT_DOUBLE_EQ(b.duree, 60);
    EXPECT_DOUBLE_EQ(b.deltat, 1);
    EXPECT_EQ(b.NbreInter, 60);
    EXPECT_EQ(b.intervalle, 1000);

    for (double duree : {100000.0, 2400000.0}) {
        b = base(duree, 1, 64, 2);
        b.lent = true;
        BaseLente(b);
        verifieCoherente(b);
        EXPECT_LE(b.deltat, 60);
        EXPECT_EQ(b.deltat, std::trunc(b.deltat));

        b = base(duree, 1, 10, 2);
        b.lent = true;
        AjusteDeltatLent(b);
        verifieCoherente(b);
    }

    // A typed period below a second is raised to one.
    b = base(120, 1, 120);
    b.lent = true;
    b.deltat = 0.2;
    SetDeltat(b);
    EXPECT_DOUBLE_EQ(b.deltat, 1);
    EXPECT_EQ(b.NbreInter, 120);
}

TEST(BaseTemps, RadarBorne)
{
    TbaseTemps b = base(10, deltatRadarAuto, 305);
    b.mode = maRadar;
    AjusteDeltatRadar(b);
    EXPECT_TRUE(b.radarAuto);
    EXPECT_EQ(b.intervalle, 330);

    // A long duration on the automatic stream would ask for 30 000 points.
    b = base(1000, deltatRadarAuto, 305);
    b.mode = maRadar;
    AjusteDeltatRadar(b);
    EXPECT_EQ(b.NbreInter, 8000);

    // Step by step: multiples of 0.1 s, whole seconds above 2 s.
    b = base(45, 1, 100);
    b.mode = maRadar;
    AjusteDeltatRadar(b);
    EXPECT_DOUBLE_EQ(b.deltat, 0.5);
    EXPECT_EQ(b.NbreInter, 90);
    EXPECT_EQ(b.intervalle, 500);
    b = base(560, 1, 200);
    b.mode = maRadar;
    AjusteDeltatRadar(b);
    EXPECT_DOUBLE_EQ(b.deltat, 3);
    EXPECT_FALSE(b.radarAuto);
}

TEST(BaseTemps, Cardiaque)
{
    TbaseTemps b = base(20, 1, 20);
    b.mode = maCardiaque;
    AjusteDeltat(b);
    EXPECT_DOUBLE_EQ(b.deltat, 0.5);
}

} // namespace
