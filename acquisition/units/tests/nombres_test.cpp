/*
 * Tests the number reading and formatting helpers of Nombres.h. The Lecture tests run once per
 * locale through SousDeuxLocales and SOUS_DEUX_LOCALES, so each expectation must hold whether the
 * system separator is a point or a comma. The plain TEST cases run only once. Most expected texts
 * for the formatters pass through s, while formatPoint and the NaN cases are compared as they
 * stand.
 */
#include "LocaleFixee.h"
#include "Nombres.h"

#include <cmath>

namespace {

class Lecture : public SousDeuxLocales
{
};
SOUS_DEUX_LOCALES(Lecture);

TEST_P(Lecture, separateurDuSysteme)
{
    // The parameter is the locale name. Under "C" the separator is a point, and under the other
    // locale it is a comma.
    EXPECT_EQ(sep, std::string(GetParam()) == "C" ? "." : ",");
}

// Both separators are read whatever the locale, and a trailing prefix letter scales the number:
// "4,7k" gives 4.7 × 1000 = 4700. A lone "E" is a prefix (1E is 1e18), while "E" followed by
// digits is an exponent (1.5E3 is 1500).
TEST_P(Lecture, lireNombreAccepteLesDeuxSeparateursEtLesPrefixes)
{
    const struct
    {
        const char *texte;
        double attendu;
    } cas[] = {
        {"3.5", 3.5},    {"3,5", 3.5},       {"4.7k", 4700}, {"4,7k", 4700}, {"20m", 0.02},
        {"2M", 2e6},     {"-1.5µ", -1.5e-6}, {"3n", 3e-9},   {"1E", 1e18},   {"12", 12},
        {"1.5E3", 1500}, {"1,5e-3", 0.0015}, {"+2", 2},      {"0", 0},       {"7a", 7e-18},
    };
    for (const auto &c : cas)
        EXPECT_DOUBLE_EQ(lireNombre(QString::fromUtf8(c.texte)), c.attendu) << c.texte;
}

TEST_P(Lecture, lireNombreDonneNaNQuandLeTexteNeSeLitPas)
{
    // c, h, d are not prefixes of the reader; empty and lone letters read nothing.
    for (const char *t :
         {"", "7c", "abc", "k", "2h", "5d", "1.2.3", "3,5,1", ".", "1 000", "4.7 k"})
        EXPECT_TRUE(std::isnan(lireNombre(QString::fromUtf8(t)))) << t;
}

// formatGeneral(n, x) keeps n significant digits, drops trailing zeros and switches to an E
// exponent of at least two digits outside a range of magnitudes. With n = 3, 999.6 rounds to 1000,
// which needs four digits and so becomes "1E+03", while 99.96 rounds to "100". Negative zero
// prints "0" and NaN a single space.
TEST_P(Lecture, formatGeneral)
{
    const struct
    {
        int n;
        double x;
        const char *attendu;
    } cas[] = {
        {6, 0.000001, "1E-06"},   {6, 1.5, "1.5"},           {6, -1.5, "-1.5"},
        {6, 1234.5, "1234.5"},    {6, 123456, "123456"},     {6, 1234567, "1.23457E+06"},
        {3, 12345, "1.23E+04"},   {6, 0.00001, "0.00001"},   {6, 0.000015, "0.000015"},
        {6, 1e12, "1E+12"},       {6, -2.5e15, "-2.5E+15"},  {6, 0, "0"},
        {6, -0.0, "0"},           {3, 999.6, "1E+03"},       {3, 99.96, "100"},
        {6, 1.0 / 3, "0.333333"}, {3, 0.0012345, "0.00123"}, {6, 2.5e-10, "2.5E-10"},
        {6, 1e-100, "1E-100"},    {6, 1e100, "1E+100"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(formatGeneral(c.n, c.x), s(c.attendu)) << c.n << " " << c.x;
    EXPECT_EQ(formatGeneral(6, NAN), " ");
}

// formatFixe(p, d, x) rounds to p significant digits before writing d decimals, so 123.456 becomes
// 123.5 and then "123.50". Halves go to the even digit (12.5 with d = 0 is "12"), and a negative
// rounded to zero loses its sign. More than p integer digits switch to an exponent: 9999.7 rounds
// to 10000, giving "1E+04". NaN gives an empty text.
TEST_P(Lecture, formatFixe)
{
    const struct
    {
        int p, d;
        double x;
        const char *attendu;
    } cas[] = {
        {4, 2, 1.23456, "1.23"}, {4, 2, 123.456, "123.50"},  {4, 6, 1.23456, "1.235000"},
        {4, 0, 12.5, "12"},      {4, 2, 0, "0.00"},          {4, 2, -0.001, "0.00"},
        {4, 1, -2.25, "-2.2"},   {4, 2, 12346, "1.235E+04"}, {4, 1, 999.96, "1000.0"},
        {4, 2, 9999.7, "1E+04"}, {4, 3, 0.0012345, "0.001"}, {15, 3, 2.0 / 3, "0.667"},
    };
    for (const auto &c : cas)
        EXPECT_EQ(formatFixe(c.p, c.d, c.x), s(c.attendu)) << c.p << " " << c.d << " " << c.x;
    EXPECT_EQ(formatFixe(4, 2, NAN), "");
}

TEST_P(Lecture, formatPointEcritToujoursUnPoint)
{
    EXPECT_EQ(formatPoint(1.5), "1.5");
    // Seven significant digits: 3.14159265 keeps 3.141593, and -12345678 goes to an exponent.
    EXPECT_EQ(formatPoint(3.14159265), "3.141593");
    EXPECT_EQ(formatPoint(-12345678), "-1.234568E+07");
    EXPECT_EQ(formatPoint(1e-6), "1E-06");
    EXPECT_EQ(formatPoint(1e20), "1E+20");
}

// Halves round to the even integer, -0.4 loses its sign, large values are written in full without
// an exponent, and NaN gives an empty text.
TEST(Nombres, formatEntierArrondiAuPair)
{
    const struct
    {
        double x;
        const char *attendu;
    } cas[] = {{2.5, "2"},  {3.5, "4"},        {-2.5, "-2"},
               {-0.4, "0"}, {1234.49, "1234"}, {1e15, "1000000000000000"}};
    for (const auto &c : cas)
        EXPECT_EQ(formatEntier(c.x), c.attendu) << c.x;
    EXPECT_EQ(formatEntier(NAN), "");
}

TEST(Nombres, puissanceDixExacte)
{
    // The check is exact equality with the parsed literal, not EXPECT_DOUBLE_EQ, so each power of
    // exponent -22 … 22 must be the nearest double.
    for (int n = 0; n <= 22; ++n)
        EXPECT_EQ(puissanceDix(n), std::stod("1e" + std::to_string(n))) << n;
    for (int n = -22; n < 0; ++n)
        EXPECT_EQ(puissanceDix(n), std::stod("1e" + std::to_string(n))) << n;
    // Outside the double range the result overflows to infinity or underflows to zero.
    EXPECT_EQ(puissanceDix(400), INFINITY);
    EXPECT_EQ(puissanceDix(-400), 0);
}

TEST(Nombres, plancherPlafondOrdonneLog)
{
    EXPECT_EQ(plancher(2.7), 2);
    EXPECT_EQ(plancher(-2.2), -3);
    EXPECT_EQ(plafond(2.2), 3);
    EXPECT_EQ(plafond(-2.7), -2);
    EXPECT_EQ(plancher(5), 5);
    // Out of range or NaN must not be undefined.
    EXPECT_EQ(plancher(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(plafond(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(plancher(NAN), 0);
    // ordonne puts the pair in increasing order and leaves an ordered pair as it is, hence the
    // second call.
    double a = 3, b = 1;
    ordonne(a, b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    ordonne(a, b);
    EXPECT_EQ(a, 1);
    EXPECT_DOUBLE_EQ(logDecimal(1000), 3);
}

TEST(Nombres, pasArrondi)
{
    const struct
    {
        double x, attendu;
    } cas[] = {{0.37, 0.5}, {7.2, 10}, {2.4, 2}, {1, 1},         {1.4, 1},   {2.5, 2},
               {3, 5},      {5.4, 5},  {6, 10},  {0.0123, 0.01}, {120, 100}, {45, 50}};
    for (const auto &c : cas)
        EXPECT_DOUBLE_EQ(pasArrondi(c.x), c.attendu) << c.x;
    EXPECT_TRUE(std::isnan(pasArrondi(0)));
    EXPECT_TRUE(std::isnan(pasArrondi(-1)));
}

} // namespace
