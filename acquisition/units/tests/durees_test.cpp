/*
 * Tests the helpers that format and parse durations and frequencies. Most tests run twice, under
 * the C and French locales, through SousDeuxLocales. Expected strings are written with '.', and
 * s() swaps in the locale's decimal separator. The cases cover rounding, switching of units and
 * forms, NaN giving an empty string, parsing of unit suffixes and clock forms with their
 * fallbacks, and time differences that span several days.
 */
#include "Durees.h"
#include "LocaleFixee.h"

#include <cmath>

namespace {

class Durees : public SousDeuxLocales
{
};
// Instantiates each TEST_P under "C" and "fr_FR".
SOUS_DEUX_LOCALES(Durees);

TEST_P(Durees, formatDureeHMS)
{
    const struct
    {
        double x;
        const char *attendu;
    } cas[] = {{0, "00:00:00"},   {3725, "01:02:05"},
               {200000, "2j 7h"}, {172799, "47:59:59"},
               {172800, "2j 0h"}, {59.5, "00:01:00"},
               {0.5, "00:00:00"}, {86400 * 40 + 3600 * 5, "40j 5h"}};
    // The clock form holds up to 172799 s ("47:59:59"); from 172800 the output switches to days
    // and hours. 59.5 rounds up to a minute, while 0.5 shows 00:00:00.
    for (const auto &c : cas)
        EXPECT_EQ(formatDureeHMS(c.x), c.attendu) << c.x;
    EXPECT_EQ(formatDureeHMS(NAN), "");
}

TEST_P(Durees, formatDureeSI)
{
    const struct
    {
        double x;
        const char *attendu;
    } cas[] = {{0.02, "20 ms"},   {1.5e-6, "1.5 µs"},      {3000, "3 ks"},      {299, "299 s"},
               {0.998, "998 ms"}, {0.5, "500 ms"},         {1234.5, "1.23 ks"}, {0, "0 s"},
               {-0.02, "-20 ms"}, {1e-30, "0.001 10⁻²⁷ s"}};
    // Uses an SI prefix with about three significant digits: 1234.5 gives "1.23 ks". 1e-30, below
    // the prefixes, falls back to a power of ten.
    for (const auto &c : cas)
        EXPECT_EQ(formatDureeSI(c.x), s(c.attendu)) << c.x;
    EXPECT_EQ(formatDureeSI(NAN), "");
}

TEST_P(Durees, formatDuree)
{
    const struct
    {
        double x;
        const char *attendu;
    } cas[] = {{299, "299 s"},
               {0.01, "10 ms"},
               {300, "0:05:00"},
               {3599, "0:59:59"},
               {3600, "01h00"},
               {5400, "01h30"},
               {7300, "02h01"},
               {7199.9, "01h59"},
               {43210, "12h00"},
               {86399, "1j 00h"},
               {86400 * 2 + 5 * 3600, "2j 05h"},
               {200000, "2j 07h"}};
    // Below 300 s the SI form is used, then h:mm:ss up to 3599, then hours and minutes with the
    // minutes cut down (7199.9 gives "01h59"); 86399 already shows as "1j 00h".
    for (const auto &c : cas)
        EXPECT_EQ(formatDuree(c.x), s(c.attendu)) << c.x;
    EXPECT_EQ(formatDuree(NAN), "");
}

TEST_P(Durees, formatFrequence)
{
    const struct
    {
        double periode;
        const char *attendu;
    } cas[] = {{0.00123, "813 Hz"}, {1, "1 Hz"},        {0.02, "50 Hz"},       {1e-6, "1 MHz"},
               {3, "333 mHz"},      {81.3, "12.3 mHz"}, {0.0001234, "8.1 kHz"}};
    // The frequency is the inverse of the period: 0.02 s gives 50 Hz and 1e-6 s gives 1 MHz.
    for (const auto &c : cas)
        EXPECT_EQ(formatFrequence(c.periode), s(c.attendu)) << c.periode;
    // No period, no frequency (and no log of infinity).
    for (double t : {0.0, -1.0, double(NAN), 1e-320})
        EXPECT_EQ(formatFrequence(t), "") << t;
}

TEST_P(Durees, lireDuree)
{
    const struct
    {
        const char *texte;
        double attendu;
    } cas[] = {
        {"1h30min", 5400},
        {"20ms", 0.02},
        {"2.5", 2.5},
        {"2,5", 2.5},
        {"", 0.1},
        {"0", 0.1},
        {"abc", 0.1},
        {"1j", 86400},
        {"2 h", 7200},
        {"1.5h", 3600},
        {"1min30s", 90},
        {"30s", 30},
        {"250µs", 250e-6},
        {"1j2h3min4s", 86400 + 7200 + 180 + 4},
        {"3ms", 0.003},
        {"5:30", 330},
        {"1:05:00", 3900},
        {"0:00:10", 10},
        {"1j 2:00:00", 93600},
        {"2j5:30", 2 * 86400 + 5 * 3600 + 30 * 60},
        {"25:00:00", 0},
        {"1:61", 0},
        {"1:2:3.5", 3723.5},
        {"x:10", 0},
        {"xj1:00:00", 3600},
    };
    // Accepts unit suffixes j, h, min, s, ms and µs, alone or combined; a bare number is in
    // seconds with either separator; and clock forms m:ss or h:mm:ss may carry a day prefix.
    // Empty, zero or unreadable text gives 0.1, while clock fields out of range ("25:00:00",
    // "1:61") give 0.
    for (const auto &c : cas)
        EXPECT_DOUBLE_EQ(lireDuree(QString::fromUtf8(c.texte)), c.attendu) << c.texte;
}

TEST(Durees, secondesDepuisCompteLesJours)
{
    // t0 is one minute before midnight, so every positive offset crosses into the next day.
    const QDateTime t0(QDate(2024, 3, 1), QTime(23, 59, 0));
    const struct
    {
        QDateTime t1;
        double attendu;
    } cas[] = {
        {t0.addMSecs(1500), 1.5},       {t0.addSecs(3600), 3600},
        {t0.addSecs(90000), 90000},     // a day and an hour, not one hour
        {t0.addSecs(2400000), 2400000}, // the longest allowed acquisition
        {t0.addSecs(-10), -10},
    };
    for (const auto &c : cas)
        EXPECT_DOUBLE_EQ(secondesEntre(t0, c.t1), c.attendu);
    // Measured against the current time, so only a range is checked; the upper bound leaves room
    // for the time the call takes.
    const double d = secondesDepuis(QDateTime::currentDateTime().addSecs(-90000));
    EXPECT_GE(d, 90000);
    EXPECT_LT(d, 90000 + 3600);
}

} // namespace
