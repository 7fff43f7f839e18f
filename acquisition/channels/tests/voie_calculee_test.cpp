/*
 * Checks TvoieCalculee against the eleven Tcourbe slots of the fixture: parsing and refusal of
 * expressions, evaluation of the current value and of whole vectors, binding of symbols to channel
 * names, display bounds with their prefix, and storage in a TFichierIni. The fixture hands the
 * channel a source callback. Each test switches channels on with allume, then calls Setexpression
 * before CalcValeur, RecopieC or Relie. A refused or no longer bound expression clears active but
 * is kept as typed, so the tests set active again before each case.
 */
#include "FichierIni.h"
#include "VoieCalculee.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// Slots 0 .. 10 as the graph lays them out, all off, and a box whose last
// analog channel is `anaMax`.
class VoieCalculeeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expressions and expected texts use '.' as decimal separator, so every test starts
        // and ends under the C locale.
        QLocale::setDefault(QLocale::c());
        // Slots 7 .. 9 reuse the names of slots 1 .. 3; the last part of LiaisonSuitLesVoies
        // relies on such a duplicate.
        const char *noms[] = {"U0", "U1", "U2", "U3", "I1", "I2", "I3", "U1", "U2", "U3", "Y"};
        for (int j = 0; j < TvoieCalculee::NbreSources; ++j)
            voies[j] = std::make_unique<Tcourbe>(j, noms[j], "V", QString(), j);
        calc.setSources([this](int j) -> const Tvoie * {
            // Slots above anaMax give no source, as on a box lacking that channel; lowering anaMax
            // unbinds a channel.
            return j <= anaMax ? voies[std::size_t(j)].get() : nullptr;
        });
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Switches slot j on under the given name and current value and returns it so the test can
    // change it later.
    Tcourbe &allume(int j, const QString &nom, double valeur = 0)
    {
        Tcourbe &v = *voies[std::size_t(j)];
        v.nom = nom;
        v.active = true;
        v.ValeurCourante = valeur;
        return v;
    }

    // Owned by the fixture; calc only receives const pointers to them through the callback.
    std::array<std::unique_ptr<Tcourbe>, TvoieCalculee::NbreSources> voies;
    int anaMax = 10;
    TvoieCalculee calc;
};

TEST_F(VoieCalculeeTest, ExpressionAccepteeOuRefusee)
{
    allume(0, "U", 3);
    allume(4, "I1", 0.5);
    struct Cas
    {
        const char *texte;
        const char *retenue;
        bool refusee;
        bool active;
    };
    // Spaces and tabs are dropped from the kept text. A refused text is kept as typed. Only an
    // empty or blank text deactivates without an error.
    const Cas cas[] = {
        {"U*2", "U*2", false, true},
        {" U * 2\t", "U*2", false, true},
        {"U*I1/15.2", "U*I1/15.2", false, true},
        {"", "", false, false}, // deactivates without a message
        {"  ", "", false, false},
        {"U*15,2", "U*15,2", true, false},
        {"U2*2", "U2*2", true, false}, // U2 is off
        {"X*2", "X*2", true, false},   // not its own symbol
        {"U*", "U*", true, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        // Each refusal clears active, so it is set again before the next case.
        calc.active = true;
        const QString message = calc.Setexpression(c.texte);
        // Every refusal, whatever its cause, returns this same fixed message.
        EXPECT_EQ(message, c.refusee ? "Erreur de syntaxe\nUtiliser le point décimal\n"
                                       "Tension mesurée : V"
                                     : "");
        EXPECT_EQ(calc.active, c.active);
        EXPECT_EQ(calc.Getexpression(), c.retenue); // kept for the dialog and the file
    }
}

TEST_F(VoieCalculeeTest, ValeurCouranteDesVoies)
{
    Tcourbe &u = allume(0, "U", 3); // the +-6 V voltmeter reading 3 V
    calc.active = true;
    ASSERT_EQ(calc.Setexpression("U*2"), "");
    EXPECT_EQ(calc.CalcValeur(), "");
    // Both the stored and the displayed value hold 3 * 2 = 6.
    EXPECT_DOUBLE_EQ(calc.ValeurCourante, 6);
    EXPECT_DOUBLE_EQ(calc.valeurAff, 6);
    EXPECT_EQ(calc.AffVoltmetre(0), "+6.00"); // bounds -5 .. 5

    u.ValeurCourante = -1.25;
    calc.CalcValeur();
    EXPECT_DOUBLE_EQ(calc.valeurAff, -2.5);

    // At U = 3 the denominator is 0; the non-finite result is kept as NaN, and the display text is
    // then empty.
    ASSERT_EQ(calc.Setexpression("1/(U-3)"), "");
    u.ValeurCourante = 3;
    calc.CalcValeur();
    EXPECT_TRUE(std::isnan(calc.ValeurCourante));
    EXPECT_EQ(calc.AffVoltmetre(0), ""); // the panel shows nothing

    calc.active = false; // an inactive channel keeps its value
    u.ValeurCourante = 4;
    calc.CalcValeur();
    EXPECT_TRUE(std::isnan(calc.ValeurCourante));
}

TEST_F(VoieCalculeeTest, CourbePointParPoint)
{
    // A 50 Hz sine on U1, its phase-shifted copy on U2, a ramp through 0 on
    // I1, 8001 points as a timed acquisition leaves them.
    const int N = IndiceVecteurMax + 1;
    // Each vecteurAff belongs to its switched-on channel and is filled in place.
    Vecteur &v1 = allume(1, "V1").vecteurAff;
    Vecteur &v2 = allume(2, "V2").vecteurAff;
    Vecteur &i1 = allume(4, "I1").vecteurAff;
    for (int k = 0; k < N; ++k) {
        const double t = k * 1e-4;
        v1[k] = 5 * std::sin(2 * std::numbers::pi * 50 * t);
        // V1 is negative on half of each period, V2 runs from -2 to 4 and I1 is 0 at k = 4000, so
        // sqrt, ln and the division each meet failing points.
        v2[k] = 3 * std::cos(2 * std::numbers::pi * 50 * t) + 1;
        i1[k] = (k - 4000) * 1e-3;
    }
    struct Cas
    {
        const char *texte;
        std::function<double(double, double, double)> direct;
        bool echecs; // some points fail
    };
    // Each lambda computes the same expression directly from V1, V2 and I1; wherever its result is
    // not finite, the channel must hold NaN.
    const Cas cas[] = {
        {"V2*V1/15.2", [](double a, double b, double) { return b * a / 15.2; }, false},
        {"sqrt(V1)+I1", [](double a, double, double c) { return std::sqrt(a) + c; }, true},
        {"V1/I1", [](double a, double, double c) { return a / c; }, true},
        {"ln(V2)*heav(I1)", [](double, double b, double c) { return std::log(b) * (c >= 0); },
         true},
        {"V1 mod 2 + abs(V2)",
         [](double a, double b, double) { return std::fmod(a, 2) + std::fabs(b); }, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        calc.active = true;
        ASSERT_EQ(calc.Setexpression(c.texte), "");
        // Filling with 1234.5 and a NaN at 0 shows which points RecopieC overwrites: all of 0 ..
        // N-2, and not N-1.
        calc.vecteurAff.fill(1234.5);
        calc.vecteurAff[0] = NaN;
        EXPECT_EQ(calc.RecopieC(N - 1), "");
        int nan = 0;
        // Finite results must match to double precision; every other point must be NaN.
        for (int k = 0; k < N - 1; ++k) {
            const double d = c.direct(v1[k], v2[k], i1[k]);
            if (std::isfinite(d)) {
                ASSERT_DOUBLE_EQ(calc.vecteurAff[k], d) << "point " << k;
            } else {
                ASSERT_TRUE(std::isnan(calc.vecteurAff[k])) << "point " << k;
                ++nan;
            }
        }
        EXPECT_EQ(calc.vecteurAff[N - 1], 1234.5); // beyond N: untouched
        EXPECT_EQ(nan > 0, c.echecs);
    }

    // An inactive channel leaves its vector as it was.
    calc.active = false;
    calc.vecteurAff.fill(7);
    calc.RecopieC(N);
    EXPECT_EQ(calc.vecteurAff[0], 7);
}

TEST_F(VoieCalculeeTest, SymbolesNomsDeFonctionEtGrecs)
{
    // Slot 10 is reachable only because anaMax is 10.
    allume(10, "pH", 4.5); // the pH capsule on the sensor input
    allume(0, "σ", 2);
    allume(1, "θ", 3);
    allume(2, "Δ", 4);
    calc.active = true;
    struct Cas
    {
        const char *texte;
        double attendu;
    };
    // PH finds the channel named pH whatever its case; ph before a parenthesis is read as a
    // function, so that result differs from 4.5 while pH inside it still reads 4.5.
    const Cas cas[] = {{"pH*2", 9},
                       {"PH-1", 3.5},
                       {"ph(pH)", 4.5 - 2 * std::numbers::pi},
                       {"σ*θ+Δ", 10},
                       {"Δ/σ", 2}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        ASSERT_EQ(calc.Setexpression(QString::fromUtf8(c.texte)), "");
        calc.CalcValeur();
        EXPECT_DOUBLE_EQ(calc.valeurAff, c.attendu);
        EXPECT_EQ(calc.Getexpression(), QString::fromUtf8(c.texte)); // the user's symbols
    }
}

TEST_F(VoieCalculeeTest, LiaisonSuitLesVoies)
{
    Tcourbe &u1 = allume(1, "U1", 2);
    Tcourbe &u2 = allume(7, "U2", 10);
    calc.active = true;
    ASSERT_EQ(calc.Setexpression("U1*2"), "");

    // A channel switched on, or one the expression does not name switched
    // off, leaves the expression in use.
    allume(3, "U3", 1);
    // Relie binds the symbols again to the current channels; an empty result means the expression
    // still holds.
    EXPECT_EQ(calc.Relie(), "");
    u2.active = false;
    // Slot 7 is off, but U1*2 does not name it: 2 * 2 = 4.
    EXPECT_EQ(calc.CalcValeur(), "");
    EXPECT_TRUE(calc.active);
    EXPECT_DOUBLE_EQ(calc.valeurAff, 4);

    // The named channel switched off: refused at the next use, never
    // evaluated with its last value.
    const QString erreur = TvoieCalculee::MessageErreur();
    u2.active = true;
    ASSERT_EQ(calc.Setexpression("U1+U2"), "");
    u2.active = false;
    // The refusal returns the syntax-error message, clears active and keeps the text.
    EXPECT_EQ(calc.CalcValeur(), erreur);
    EXPECT_FALSE(calc.active);
    EXPECT_EQ(calc.Getexpression(), "U1+U2");
    EXPECT_EQ(calc.Relie(), ""); // inactive: nothing more to say

    struct Cas
    {
        const char *quoi;
        std::function<void()> change;
        std::function<void()> defait;
    };
    // Three ways to lose the U2 channel: a new name, switched off, or slot 7 above anaMax so the
    // callback returns null; the second lambda undoes each one.
    const Cas cas[] = {
        {"voie renommée", [&] { u2.nom = "T"; }, [&] { u2.nom = "U2"; }},
        {"voie éteinte", [&] { u2.active = false; }, [&] { u2.active = true; }},
        {"boîte sans voie 7", [&] { anaMax = 3; }, [&] { anaMax = 10; }},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quoi);
        u2.active = true;
        calc.active = true;
        ASSERT_EQ(calc.Setexpression("U1+U2"), "");
        c.change();
        EXPECT_EQ(calc.Relie(), erreur);
        EXPECT_FALSE(calc.active);
        c.defait();
        calc.active = true;
        // Only point 0 is computed: 1 + 2 = 3 once U2 is back.
        calc.vecteurAff[0] = 0;
        u1.vecteurAff[0] = 1;
        u2.vecteurAff[0] = 2;
        EXPECT_EQ(calc.RecopieC(1), ""); // bound again once the channel is back
        EXPECT_DOUBLE_EQ(calc.vecteurAff[0], 3);
        c.change();
        // RecopieC also binds again before computing, so the same change makes it fail.
        EXPECT_EQ(calc.RecopieC(1), erreur);
        EXPECT_FALSE(calc.active);
        c.defait();
    }

    // Two channels under one name share the variable: the higher slot feeds it.
    u2.active = true;
    // Slot 1 (value 2) and slot 7 (value 10) are both named U1; the result 10 shows that slot 7 is
    // used.
    u2.nom = "U1";
    calc.active = true;
    ASSERT_EQ(calc.Setexpression("U1"), "");
    calc.CalcValeur();
    EXPECT_DOUBLE_EQ(calc.valeurAff, 10);
}

TEST_F(VoieCalculeeTest, BornesEtPrefixe)
{
    struct Cas
    {
        double mini, maxi;
        const char *unite;
        double attMini, attMaxi, exposant;
        const char *legende;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Reversed bounds are swapped. The exponent is the prefix for the larger magnitude, bounded at
    // 1e27 and 1e-27. Bounds that are zero-width, NaN, infinite or 1e30 and more in magnitude fall
    // back to -5 .. 5 with no prefix. The default name X heads every legend, and with no unit the
    // legend has no ' / ' part.
    const Cas cas[] = {
        {0, 5000, "W", 0, 5000, 1000, "X / kW"},
        {5000, 0, "W", 0, 5000, 1000, "X / kW"},
        {-0.002, 0.001, "V", -0.002, 0.001, 1e-3, "X / mV"},
        {-5, 5, "", -5, 5, 1, "X"},
        {0, 2e28, "W", 0, 2e28, 1e27, nullptr}, // ends of the prefix table
        {0, 1e-40, "W", 0, 1e-40, 1e-27, nullptr},
        // Bounds without a usable magnitude: no prefix, the default range.
        {0, 0, "W", -5, 5, 1, "X / W"},
        {NaN, 5, "W", -5, 5, 1, "X / W"},
        {0, NaN, "W", -5, 5, 1, "X / W"},
        {0, 1e30, "W", -5, 5, 1, "X / W"},
        {-1e31, 0, "W", -5, 5, 1, "X / W"},
        {-inf, inf, "W", -5, 5, 1, "X / W"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << c.mini << " .. " << c.maxi);
        calc.setNomUnite(c.unite);
        calc.Mini = c.mini;
        calc.Maxi = c.maxi;
        // setMinMax writes the corrected bounds to MiniCapteur and MaxiCapteur as well.
        calc.setMinMax();
        EXPECT_EQ(calc.Mini, c.attMini);
        EXPECT_EQ(calc.Maxi, c.attMaxi);
        EXPECT_EQ(calc.MiniCapteur, c.attMini);
        EXPECT_EQ(calc.MaxiCapteur, c.attMaxi);
        EXPECT_DOUBLE_EQ(calc.exposantAff, c.exposant);
        if (c.legende) {
            EXPECT_EQ(calc.GBcaption(), QString::fromUtf8(c.legende));
        }
    }
}

TEST_F(VoieCalculeeTest, ConfigurationEnregistreeEtRelue)
{
    allume(1, "U1", 2);
    allume(4, "I1", 0.5);
    calc.nom = "P";
    calc.setNomUnite("W");
    calc.Mini = 0;
    calc.Maxi = 5000;
    calc.active = true;
    // The spaces are dropped before storage: the key holds U1*I1.
    ASSERT_EQ(calc.Setexpression("U1 * I1"), "");
    TFichierIni f;
    calc.store("VoieCalc", f);
    EXPECT_EQ(f.litChaine("VoieCalc", "Expression", ""), "U1*I1");
    EXPECT_EQ(f.litChaine("VoieCalc", "Symb", ""), "P");

    // Read while the other channels are not set yet: kept as it is, bound
    // at the first use.
    voies[1]->active = false;
    TvoieCalculee relue;
    // This callback has no anaMax limit.
    relue.setSources([this](int j) -> const Tvoie * { return voies[std::size_t(j)].get(); });
    relue.load("VoieCalc", f);
    EXPECT_EQ(relue.Getexpression(), "U1*I1");
    EXPECT_EQ(relue.nom, "P");
    EXPECT_TRUE(relue.active);
    // The kW prefix shows that the bounds 0 .. 5000 were restored.
    EXPECT_EQ(relue.GBcaption(), "P / kW");
    voies[1]->active = true;
    EXPECT_EQ(relue.CalcValeur(), "");
    // 2 * 0.5 = 1 once U1 is back on.
    EXPECT_DOUBLE_EQ(relue.valeurAff, 1);

    // A configuration whose channels are missing is refused at that first use.
    voies[1]->active = false;
    relue.load("VoieCalc", f);
    // Relie, not load, reports the missing channel and clears active.
    EXPECT_EQ(relue.Relie(), TvoieCalculee::MessageErreur());
    EXPECT_FALSE(relue.active);
}

} // namespace
