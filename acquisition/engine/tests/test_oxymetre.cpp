// The oxymeter's calibration in air, without the box.
#include "EtalonnageOxymetre.h"

#include "BaseTemps.h"
#include "Voie.h"

#include <gtest/gtest.h>

namespace {

TEST(Oxymetre, EchelleDesTroisDerniersEchantillons)
{
    // s = 4101 + 4201 + 4301 = 12603; the first sample does not count.
    EXPECT_NEAR(echelleOxygene({4000, 4100, 4200, 4300}), 257556.48 / 12603, 1e-9);
    // 257556.48 / 12603 is about 20.436.
    EXPECT_NEAR(echelleOxygene({4000, 4100, 4200, 4300}), 20.436, 1e-3);
    // Changing only the first sample from 0 to 9999 must leave the scale unchanged.
    EXPECT_DOUBLE_EQ(echelleOxygene({0, 4100, 4200, 4300}),
                     echelleOxygene({9999, 4100, 4200, 4300}));
}

TEST(Oxymetre, EtalonnageDansLAir)
{
    TetatAcquisition acq;
    acq.modeAcq = maPoint;
    acq.deltat = 0.01;
    acq.duree = 2;
    Tcourbe c(0, QStringLiteral("cO2"), QStringLiteral("mg/L"), QString(), 0);
    c.setNomUnite(QStringLiteral("mg/L"));
    c.setMinMax(15, 0);
    int NbreInter = 0;
    TetalonnageOxymetre o;
    // commence turns the curve into % with a sensor maximum of 21 and switches the run to time
    // mode, 1 s steps over 60 s, so 60 intervals.
    o.commence(c, acq, NbreInter, 1);
    EXPECT_EQ(c.nomUnite(), "%");
    EXPECT_EQ(c.MaxiCapteur, 21);
    EXPECT_EQ(acq.modeAcq, maTemps);
    EXPECT_EQ(acq.deltat, 1);
    EXPECT_EQ(acq.duree, 60);
    EXPECT_EQ(NbreInter, 60);
    EXPECT_EQ(o.panneau, (TpanneauOxymetreEtat{true, QString(), 0}));

    // Counts of a probe not in air yet only move the gauge.
    double echelle = 0;
    c.ValeurHard = 273;
    EXPECT_FALSE(o.echantillon(c, echelle, false));
    EXPECT_EQ(o.attenteO2, 0);
    EXPECT_EQ(o.panneau.GaugeOxym, 1);
    EXPECT_TRUE(o.panneau.LabelO2.isEmpty());

    const int comptes[] = {4000, 4100, 4200};
    const char *restes[] = {"<3 s", "<2 s", "<1 s"};
    // Each in-air count before the fourth shows the time left, from "<3 s" down to "<1 s", and
    // returns false.
    for (int i = 0; i < 3; ++i) {
        c.ValeurHard = comptes[i];
        EXPECT_FALSE(o.echantillon(c, echelle, false));
        EXPECT_EQ(o.panneau.LabelO2, restes[i]);
        EXPECT_TRUE(o.panneau.visible);
    }
    c.ValeurHard = 4300;
    // The fourth in-air count completes the calibration. The scale comes from 4100, 4200 and 4300,
    // becomes MaxiCapteur while Maxi stays 21, and the panel is hidden.
    EXPECT_TRUE(o.echantillon(c, echelle, false));
    EXPECT_FALSE(o.panneau.visible);
    EXPECT_NEAR(echelle, 20.436, 1e-3);
    EXPECT_DOUBLE_EQ(c.MaxiCapteur, echelle);
    EXPECT_EQ(c.Maxi, 21);
    // The mean of the three samples plus one reads the oxygen of air.
    EXPECT_NEAR(c.ValeurReal(4201), 20.96, 1e-9);
    // Over: later frames change nothing.
    c.ValeurHard = 100;
    EXPECT_FALSE(o.echantillon(c, echelle, false));
    EXPECT_NEAR(c.MaxiCapteur, 20.436, 1e-3);
}

TEST(Oxymetre, JaugeRepartDeZero)
{
    TetatAcquisition acq;
    Tcourbe c(0, QStringLiteral("cO2"), QStringLiteral("mg/L"), QString(), 0);
    int NbreInter = 0;
    TetalonnageOxymetre o;
    o.commence(c, acq, NbreInter, 1);
    double echelle = 0;
    c.ValeurHard = 0;
    for (int i = 0; i < TpanneauOxymetreEtat::maxiJauge; ++i)
        o.echantillon(c, echelle, false);
    EXPECT_EQ(o.panneau.GaugeOxym, TpanneauOxymetreEtat::maxiJauge);
    o.echantillon(c, echelle, false);
    EXPECT_EQ(o.panneau.GaugeOxym, 0);
}

// A long duration does not give more points than the vectors hold.
TEST(Oxymetre, NombreDePointsBorne)
{
    const struct
    {
        double duree, deltat;
        int voies, attendu;
    } cas[] = {{60, 1, 1, 60}, {20000, 1, 1, 8000}, {20000, 2, 2, 4000}, {3, 0.001, 4, 60}};
    for (const auto &k : cas) {
        TetatAcquisition acq;
        acq.duree = k.duree;
        acq.deltat = k.deltat;
        Tcourbe c(0, QStringLiteral("cO2"), QStringLiteral("mg/L"), QString(), 0);
        int NbreInter = 0;
        TetalonnageOxymetre o;
        o.commence(c, acq, NbreInter, k.voies);
        EXPECT_EQ(NbreInter, k.attendu) << k.duree << " s, " << k.voies << " voies";
        EXPECT_LE(NbreInter, NbreInterMaxi(k.voies));
    }
}

} // namespace
