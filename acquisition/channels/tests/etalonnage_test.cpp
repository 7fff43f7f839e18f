/*
 * Tests the calibration helpers: a zero set from the current raw count, a line fitted through two
 * points given in converted counts, bad points refused with the line left as it was, the capsule's
 * line restored on removal, and checks on bounds and colorimeter reference voltages. u1() and ph()
 * give each test a channel with a known line and a zero offset.
 */
#include "Catalogue.h"
#include "Etalonnage.h"
#include "Voie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

Tcourbe u1()
{
    Tcourbe v(7, QStringLiteral("U1"), QStringLiteral("V"), QString(), 8);
    v.setMinMax(-25, 25);
    return v;
}

Tcourbe ph()
{
    Tcourbe v(1, QStringLiteral("pH"), QString(), QString(), 1);
    v.setMinMax(14, 0);
    return v;
}

} // namespace

TEST(Zero, LeCompteActuelSeLitZeroEtUnBoitierMuetNeChangeRien)
{
    Tcourbe v = u1();
    ASSERT_TRUE(etalonnage::faitZero(v, 2064));
    // 2064 + (-16) = 2048, the corrected count at which this -25..25 line reads 0; faitZero works
    // from the raw count, so a second call gives -16 again, not -32.
    EXPECT_EQ(v.offset, -16);
    EXPECT_DOUBLE_EQ(v.ValeurReal(2064), 0);
    // Once more on the same input: the same offset, not twice the correction.
    ASSERT_TRUE(etalonnage::faitZero(v, 2064));
    EXPECT_EQ(v.offset, -16);

    // No count: refused, the previous correction stays.
    EXPECT_FALSE(etalonnage::faitZero(v, std::nullopt));
    EXPECT_EQ(v.offset, -16);

    // A line of no extent has no count reading 0.
    Tcourbe plate = u1();
    // Both ends are at 3, so every count reads 3 and faitZero fails with the offset left at 0.
    plate.setMinMax(3, 3);
    EXPECT_FALSE(etalonnage::faitZero(plate, 100));
    EXPECT_EQ(plate.offset, 0);
}

TEST(Zero, SensorInputFollowsItsSensorLine)
{
    TvoieCapteur c;
    TCapteur thermo; // 0 V -> 0 °C, 10 per volt
    c.getCapteurVolt(thermo);
    ASSERT_TRUE(etalonnage::faitZero(c, 2400));
    EXPECT_NEAR(c.ValeurReal(2400), 0, 1e-9);
    // 4096 / 12 truncates to 341 counts for one volt, which reads about 9.99, within the 0.01
    // allowed.
    EXPECT_NEAR(c.ValeurReal(2400 + 4096 / 12), 10, 0.01); // one volt more
}

TEST(Etalonnage, DroiteParDeuxPointsSurLeCompteConverti)
{
    Tcourbe v = ph();
    ASSERT_EQ(etalonnage::etalonne(v, {1000, 4}, {2000, 7}, false), QString());
    // The slope is 3 / 1000, so count 1500 reads 4 + 500 * 0.003 = 5.5.
    EXPECT_DOUBLE_EQ(v.ValeurReal(1500), 5.5);
    EXPECT_TRUE(v.EtalonnageFait);

    // A zero made first: the points are the counts the channel converts, so
    // the calibrated values still come out at the measured raw counts.
    Tcourbe z = ph();
    z.offset = -16;
    const int brut1 = 1016, brut2 = 2016;
    ASSERT_EQ(etalonnage::etalonne(z, {double(brut1 + z.offset), 4}, {double(brut2 + z.offset), 7},
                                   false),
              QString());
    // Raw 1016 reads 4 because the offset brings it to 1000 before the line is applied; the fit is
    // on corrected counts.
    EXPECT_DOUBLE_EQ(z.ValeurReal(brut1), 4);
    EXPECT_DOUBLE_EQ(z.ValeurReal(brut2), 7);
}

TEST(Etalonnage, DesPointsRefusesLaissentLaDroite)
{
    struct Cas
    {
        etalonnage::Tpoint p1, p2;
        QString message;
    };
    // Counts 64 apart are imprecise in either order, while 65 apart pass; equal values or a NaN
    // leave no line.
    const Cas cas[] = {
        {{1000, 4}, {1064, 7}, etalonnage::imprecis},
        {{1064, 4}, {1000, 7}, etalonnage::imprecis},
        {{1000, 4}, {1065, 7}, QString()},
        {{1000, 4}, {2000, 4}, etalonnage::pointsNonDefinis}, // zero slope: no extent
        {{1000, NaN}, {2000, 7}, etalonnage::pointsNonDefinis},
        {{1000, 4}, {2000, NaN}, etalonnage::pointsNonDefinis},
    };
    for (const Cas &c : cas) {
        // droiteSeule true changes only the line, so an accepted case leaves EtalonnageFait false.
        for (const bool droiteSeule : {false, true}) {
            Tcourbe v = ph();
            SCOPED_TRACE(c.p1.compte);
            SCOPED_TRACE(c.p2.compte);
            EXPECT_EQ(etalonnage::etalonne(v, c.p1, c.p2, droiteSeule), c.message);
            if (!c.message.isEmpty()) {
                EXPECT_DOUBLE_EQ(v.MiniCapteur, 0);
                EXPECT_DOUBLE_EQ(v.MaxiCapteur, 14);
                EXPECT_FALSE(v.EtalonnageFait);
            } else {
                EXPECT_EQ(v.EtalonnageFait, !droiteSeule);
            }
        }
    }
}

TEST(Etalonnage, LaCapsuleGardeSonAffichagePositifEtLaSuppressionRendLaCapsule)
{
    Tcapsule capsule;
    capsule.Valeur0 = 0;
    capsule.valeur1024 = 14;
    Tcourbe v = ph();
    v.positif = true;
    ASSERT_EQ(etalonnage::etalonne(v, {1000, 1}, {2000, 4}, false), QString());
    // At count 0 the line reads 1 - 1000 * 0.003 = -2, but positif keeps the displayed Mini at 0.
    EXPECT_DOUBLE_EQ(v.MiniCapteur, -2);
    EXPECT_DOUBLE_EQ(v.Mini, 0);

    // Removal rebuilds the line from the capsule's Valeur0 and valeur1024.
    etalonnage::supprime(v, capsule);
    EXPECT_FALSE(v.EtalonnageFait);
    EXPECT_DOUBLE_EQ(v.MiniCapteur, 0);
    EXPECT_DOUBLE_EQ(v.MaxiCapteur, 14);

    // "Linéaire en tension": 0 at mid-scale for a capsule measuring both ways.
    Tcourbe l = ph();
    ASSERT_EQ(etalonnage::etalonne(l, {3072, 1}, etalonnage::pointLineaire(true), false),
              QString());
    // Reading 0 at 2048 and -1 at 1024 puts the line through (2048, 0) with slope 1/1024.
    EXPECT_DOUBLE_EQ(l.ValeurReal(2048), 0);
    EXPECT_DOUBLE_EQ(l.ValeurReal(1024), -1);
}

TEST(Etalonnage, LaDroiteDeLEntreeCapteurSuitLEtalonnage)
{
    TvoieCapteur c;
    c.getCapteurVolt(TCapteur{});
    ASSERT_EQ(etalonnage::etalonne(c, {1000, 4}, {2000, 7}, true), QString());
    EXPECT_NEAR(c.ValeurReal(1000), 4, 1e-9);
    EXPECT_NEAR(c.ValeurReal(1500), 5.5, 1e-9);
}

TEST(Etalonnage, BornesEtFenetreDuColorimetre)
{
    EXPECT_TRUE(etalonnage::bornesValides(0, 14).isEmpty());
    EXPECT_FALSE(etalonnage::bornesValides(5, 5).isEmpty());
    EXPECT_FALSE(etalonnage::bornesValides(NaN, 5).isEmpty());
    EXPECT_FALSE(etalonnage::bornesValides(5, INFINITY).isEmpty());

    struct Cas
    {
        double u;
        bool chromaview, spectrine43, accepte;
    };
    // spectrine43 accepts 4.3 but not 4.0 or 4.6, neither flag accepts 2.0 but not 2.2, and
    // chromaview accepts 4.99 but not 0.05.
    const Cas cas[] = {{4.3, false, true, true},   {4.6, false, true, false},
                       {4.0, false, true, false},  {2.0, false, false, true},
                       {2.2, false, false, false}, {0.05, true, false, false},
                       {4.99, true, false, true}};
    for (const Cas &c : cas)
        EXPECT_EQ(etalonnage::referenceValide(c.u, c.chromaview, c.spectrine43), c.accepte) << c.u;
}
