/*
 * Tests Tunite in four areas: how a unit name is analysed into a power of ten, seven dimension
 * exponents and a kind of dimensionless unit; how units are copied; the shared unit tables; and
 * the texts built from a unit (display name, value with prefix, axis title). Units are built from
 * their name alone through unite, and the tests that format numbers run under both locales.
 */
#include "LocaleFixee.h"
#include "Unite.h"

#include <cmath>

namespace {

// Only setNomUnite is called, so every other field keeps the value of a default Tunite.
Tunite unite(const char *nom)
{
    Tunite u;
    u.setNomUnite(QString::fromUtf8(nom));
    return u;
}

// Packs the exponents into the int8_t fields in the order of Tdimension. The last three default to
// zero.
Tdimension dim(int l, int m, int t, int i, int k = 0, int n = 0, int j = 0)
{
    return {std::int8_t(l), std::int8_t(m), std::int8_t(t), std::int8_t(i),
            std::int8_t(k), std::int8_t(n), std::int8_t(j)};
}

// All exponents are zero. This is the dimension expected for names the analysis leaves without
// base units.
const Tdimension sansDim{};

// The analysis must not depend on the decimal separator.
class Analyse : public SousDeuxLocales
{
};
SOUS_DEUX_LOCALES(Analyse);

// Puissance is the power of ten of the name relative to the units whose exponents are in
// Dimension. For "µS/cm", µ gives -6 and dividing by a centimetre gives +2, so the power is -4.
// "g" gives -3 because "kg" is the one at 0, and "mL" gives -6 because its length is cubed. A
// leading factor such as "1E3 " adds its exponent. "hPa", "tr/min" and "mS/cm" come out with power
// 0 and no dimension. The dimensionless kind comes from "rad" (also in "rad/s"), "°" and "dB", but
// not from "rad²".
TEST_P(Analyse, analyseDesNoms)
{
    const struct
    {
        const char *nom;
        int puissance;
        Tdimension d;
        TuniteSansDim sorte;
    } cas[] = {
        {"kV", 3, dim(2, 1, -3, -1), tuVide},
        {"m/s²", 0, dim(1, 0, -2, 0), tuVide},
        {"°C", 0, dim(0, 0, 0, 0, 1), tuVide},
        {"mL", -6, dim(3, 0, 0, 0), tuVide},
        {"tr/min", 0, sansDim, tuVide},
        {"hPa", 0, sansDim, tuVide},
        {"mS/cm", 0, sansDim, tuVide},
        {"kPa", 3, dim(-1, 1, -2, 0), tuVide},
        {"mmol/L", 0, dim(-3, 0, 0, 0, 0, 1), tuVide},
        {"µS/cm", -4, dim(-3, -1, 3, 2), tuVide},
        {"kg.m/s²", 0, dim(1, 1, -2, 0), tuVide},
        {"m.s^-2", 0, dim(1, 0, -2, 0), tuVide},
        {"m/s^2", 0, dim(1, 0, -2, 0), tuVide},
        {"m²", 0, dim(2, 0, 0, 0), tuVide},
        {"m/s^", 0, dim(1, 0, 1, 0), tuVide}, // "^" at the end: the factor goes in as it is
        {"mcd", -3, dim(0, 0, 0, 0, 0, 0, 1), tuVide},
        {"1E3 V", 3, dim(2, 1, -3, -1), tuVide},
        {"1E-2m", -2, dim(1, 0, 0, 0), tuVide},
        {"1E3", 0, sansDim, tuVide},
        {"1E", 0, sansDim, tuVide},
        {"1E+ V", 0, dim(2, 1, -3, -1), tuVide},
        {"m/", 0, dim(1, 0, 0, 0), tuVide},
        {"/", 0, sansDim, tuVide},
        {"", 0, sansDim, tuVide},
        {"rad", 0, sansDim, tuRadian},
        {"rad/s", 0, dim(0, 0, -1, 0), tuRadian},
        {"rad²", 0, sansDim, tuVide},
        {"°", 0, sansDim, tuDegre},
        {"dB", 0, sansDim, tuDecibel},
        {"bar", 5, dim(-1, 1, -2, 0), tuVide},
        {"mbar", 2, dim(-1, 1, -2, 0), tuVide},
        {"g", -3, dim(0, 1, 0, 0), tuVide},
        {"kg", 0, dim(0, 1, 0, 0), tuVide},
        {"Ω", 0, dim(2, 1, -3, -2), tuVide},
        {"kΩ", 3, dim(2, 1, -3, -2), tuVide},
        {"MΩm", 6, dim(3, 1, -3, -2), tuVide},
        {"lux", 0, sansDim, tuVide},
        {"m.", 0, dim(1, 0, 0, 0), tuVide},
        {"W/m2", 0, dim(0, 1, -3, 0), tuVide},
    };
    for (const auto &c : cas) {
        const Tunite u = unite(c.nom);
        // The name is kept as given, whatever the analysis finds.
        EXPECT_EQ(u.nomUnite(), QString::fromUtf8(c.nom));
        EXPECT_EQ(u.Puissance, c.puissance) << c.nom;
        EXPECT_EQ(u.Dimension, c.d) << c.nom;
        EXPECT_EQ(u.SansDim, c.sorte) << c.nom;
    }
}

// A new name resets power, dimension and kind from the new analysis alone, and nom is untouched.
TEST(Unite, unNouveauNomEffaceLAnalysePrecedente)
{
    Tunite u = unite("kV");
    u.nom = "U0";
    u.setNomUnite("rad");
    EXPECT_EQ(u.Puissance, 0);
    EXPECT_EQ(u.Dimension, sansDim);
    EXPECT_EQ(u.SansDim, tuRadian);
    EXPECT_EQ(u.nom, "U0");
    u.setNomUnite("xyz");
    EXPECT_EQ(u.SansDim, tuVide);
}

// RecopieUnite copies the unit name and its analysis but not nom. It sets NbreDecimale to 2 rather
// than copying the 5 of a, and NbreDecimaleFixe keeps b's value. Assign also copies nom, and Init
// clears both names and sets NbreDecimaleFixe back to -1.
TEST(Unite, recopieEtAssign)
{
    Tunite a = unite("mV");
    a.nom = "U1";
    a.NbreDecimale = 5;
    Tunite b;
    b.NbreDecimaleFixe = 3;
    b.RecopieUnite(a);
    EXPECT_EQ(b.nomUnite(), "mV");
    EXPECT_EQ(b.Puissance, -3);
    EXPECT_EQ(b.Dimension, a.Dimension);
    EXPECT_EQ(b.nom, "");
    EXPECT_EQ(b.NbreDecimale, 2);
    EXPECT_EQ(b.NbreDecimaleFixe, 3);
    b.Assign(a);
    EXPECT_EQ(b.nom, "U1");
    EXPECT_EQ(b.NbreDecimale, 2);
    b.Init();
    EXPECT_EQ(b.nomUnite(), "");
    EXPECT_EQ(b.nom, "");
    EXPECT_EQ(b.NbreDecimaleFixe, -1);
}

// The shared data has fixed points: row 15 of tableUnites is "s", and puissancePrefixe holds -27
// at index 0, 0 at index 9 and 27 at index 18.
TEST(Unite, tablesEtUnitesPartagees)
{
    EXPECT_EQ(tableUnites()[15].nomUnite(), "s");
    EXPECT_EQ(uniteSeconde.nomUnite(), "s");
    EXPECT_EQ(uniteHertz.nomUnite(), "Hz");
    EXPECT_EQ(uniteHertz.Dimension, dim(0, 0, -1, 0));
    EXPECT_EQ(uniteVolt.nomUnite(), "V");
    EXPECT_EQ(puissancePrefixe[9], 0);
    EXPECT_EQ(puissancePrefixe[0], -27);
    EXPECT_EQ(puissancePrefixe[18], 27);
    // Every row is found again by its exponents (the search of NomAff).
    for (std::size_t r = 0; r < tableUnites().size(); ++r)
        for (std::size_t s = 0; s < r; ++s)
            EXPECT_NE(tableUnites()[s].Dimension, tableUnites()[r].Dimension)
                << tableUnites()[s].nomUnite().toStdString() << " hides "
                << tableUnites()[r].nomUnite().toStdString();
    // Each row name analyses to the row itself.
    for (const Tunite &r : tableUnites()) {
        // As a round trip, analysing each row's own name must give back that row's exponents and
        // power.
        const Tunite u = unite(r.nomUnite().toUtf8().constData());
        EXPECT_EQ(u.Dimension, r.Dimension) << r.nomUnite().toStdString();
        EXPECT_EQ(u.Puissance, r.Puissance) << r.nomUnite().toStdString();
    }
}

// Each digit is written as a superscript, with a superscript minus for negatives and nothing at
// all for zero.
TEST(Unite, exposantsEnExposant)
{
    EXPECT_EQ(exposantTexte(0), "");
    EXPECT_EQ(exposantTexte(3), "³");
    EXPECT_EQ(exposantTexte(-1), "⁻¹");
    EXPECT_EQ(exposantTexte(1024), "¹⁰²⁴");
    EXPECT_EQ(exposantTexte(-57896), "⁻⁵⁷⁸⁹⁶");
}

// NomAff(p) names the unit scaled by 10^p. The name's own power and p are added, then a prefix is
// chosen: "mV" with 3 gives 10⁰ V, so "V", and "L" with -3 gives 10⁻⁶ m³, written "cm³". When no
// prefix fits, as 10⁵ for "V", the power goes in front ("10⁵ V"). The long compounds at the end
// become "S.I.", with a leading "k" folded into the power (10⁶).
TEST(Unite, NomAff)
{
    const struct
    {
        const char *nom;
        int p;
        const char *attendu;
    } cas[] = {
        {"mV", 0, "mV"},
        {"mV", 3, "V"},
        {"mV", 6, "kV"},
        {"V", 3, "kV"},
        {"V", -6, "µV"},
        {"V", 2, "hV"},
        {"V", 5, "10⁵ V"},
        {"V", 21, "10²¹ V"},
        {"g", 3, "kg"},
        {"L", -3, "cm³"},
        {"L", 3, "m³"},
        {"mL", 3, "dm³"},
        {"hPa", 3, "10⁵ Pa"},
        {"hPa", -2, "Pa"},
        {"hPa", 1, "kPa"},
        {"mS/cm", 3, "S/cm"},
        {"tr/min", 3, "ktr/min"},
        {"°C", 3, "k°C"},
        {"mg/L", 3, "10³ mg/L"},
        {"mg/L", -3, "10⁻³ mg/L"},
        {"m/s", 3, "kms⁻¹"},
        {"kg.m/s²", 3, "kN"},
        {"mcd", 3, "cd"},
        {"mcd", 6, "kcd"},
        {"cd", 3, "kcd"},
        {"cd", -2, "ccd"},
        {"", 3, "10³ "},
        {"1/m", 3, "mm⁻¹"},
        {"m²", -6, "mm²"},
        {"m/s²", -3, "10⁻³ m/s²"},
        {"rad", 3, "krad"},
        {"%", -3, "m%"},
        {"dB", 3, "kdB"},
        {"mmol/L", 3, "mol/l"},
        {"µS/cm", 4, "S/m"},
        {"A.K", 3, "10³ A.K"},
        {"A.K.s.V.W/H.N.T", 3, "10³ S.I."},
        {"kA.K.s.V.W/H.N.T", 3, "10⁶ S.I."},
        {"kA.K.s.V/H", 3, "10³ kA.K.s.V/H"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(unite(c.nom).NomAff(std::int8_t(c.p)), QString::fromUtf8(c.attendu))
            << c.nom << " " << c.p;
}

// The formatting tests also run under both locales, so their expected texts go through s.
class FormatUnite : public SousDeuxLocales
{
};
SOUS_DEUX_LOCALES(FormatUnite);

TEST_P(FormatUnite, prefixeAutomatique)
{
    const struct
    {
        const char *nom;
        double x;
        const char *attendu;
    } cas[] = {
        {"V", 1234.5, "1.2345 kV"}, {"s", 0.00025, "250 µs"},
        {"A", -0.0015, "-1.5 mA"},  {"V", 0, "0V"},
        {"V", 5e-14, "0V"},         {"V", 1, "1 V"},
        {"V", 0.9995, "0.9995 V"},  {"V", 999, "0.999 kV"},
        {"V", 998.9, "998.9 V"},    {"Hz", 813, "813 Hz"},
        {"g", 2500, "2.5 kg"},      {"V", 1e26, "100 10²⁴ V"},
        {"V", 1e-30, "0V"},         {"V", 1.5e-12, "1.5 pV"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(unite(c.nom).formatUnite(c.x), s(c.attendu)) << c.nom << " " << c.x;
    EXPECT_EQ(unite("V").formatUnite(NAN), "");
    EXPECT_EQ(unite("V").formatUnite(1e32), "???");
    EXPECT_EQ(unite("V").formatUnite(-INFINITY), "???");
}

TEST_P(FormatUnite, formatSimpleEtBrut)
{
    Tunite u = unite("mV");
    EXPECT_EQ(u.formatSimple(1.23456), s("1.23"));
    EXPECT_EQ(u.formatSimple(12345.6), s("1.235E+04"));
    u.NbreDecimaleFixe = 0;
    EXPECT_EQ(u.formatSimple(2.5), "2");
    EXPECT_EQ(u.formatUniteBrute(7.6), "8mV");
    u.NbreDecimaleFixe = 3;
    EXPECT_EQ(u.formatSimple(1.5), s("1.500"));
    EXPECT_EQ(u.formatSimple(NAN), "");
    EXPECT_EQ(u.formatUniteBrute(NAN), "");
    u.nom = "U0";
    EXPECT_EQ(u.NomValeurUnite(1500), s("U0=1.5 V"));
}

// NomAxe(f) names the unit scaled by f, so 1000 gives "U0/kV". A compound unit goes in parentheses
// instead of after a slash, and a unit with an empty name gives the variable name alone. A scale
// of 0 or NaN falls back to the plain unit.
TEST(Unite, NomAxe)
{
    Tunite u = unite("V");
    u.nom = "U0";
    EXPECT_EQ(u.NomAxe(1000), "U0/kV");
    EXPECT_EQ(u.NomAxe(1), "U0/V");
    EXPECT_EQ(u.NomAxe(0.001), "U0/mV");
    Tunite v = unite("m/s");
    v.nom = "v";
    EXPECT_EQ(v.NomAxe(1), "v(m/s)");
    Tunite sans;
    sans.nom = "X";
    EXPECT_EQ(sans.NomAxe(1), "X");
    EXPECT_EQ(u.NomAxe(0), "U0/V");
    EXPECT_EQ(u.NomAxe(NAN), "U0/V");
}

} // namespace
