/*
 * Formats durations and frequencies as text and reads durations back. formatDuree hands values
 * below 300 s to formatDureeSI, which scales by thousands through puissancePrefixe; longer values
 * are rounded and written as clock or day text. lireDuree takes either unit-marked parts or a
 * colon time, which it passes to lireHeure. The helpers in the anonymous namespace do two-digit
 * padding, clamped rounding and digit checks for these functions.
 */
#include "Durees.h"

#include "Nombres.h"
#include "Textes.h"
#include "Unite.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

QString deuxChiffres(long long v)
{
    // Pads to at least two digits: 5 gives "05", while 123 stays "123".
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

// Whole seconds of a value that may be anything (NaN excluded).
long long secondesEntieres(double x)
{
    // Clamping to ±1e15 before the cast keeps infinities and huge values within the range of long
    // long.
    return static_cast<long long>(std::clamp(std::nearbyint(x), -1e15, 1e15));
}

bool estEntierPositif(const QString &t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

// "h:mm:ss" (seconds may carry decimals) as seconds; 0 when it does not
// read as a time of day.
double lireHeure(const QString &t)
{
    const QStringList p = t.split(QLatin1Char(':'));
    // Hours and minutes must be plain digits with no sign or blanks; "1:2:3:4" has four parts and
    // is refused.
    if (p.size() < 2 || p.size() > 3 || !estEntierPositif(p[0]) || !estEntierPositif(p[1]))
        return 0;
    const int h = p[0].toInt(), m = p[1].toInt();
    double s = 0;
    if (p.size() == 3) {
        const QString &ts = p[2];
        // Seconds must start with a digit and hold only digits and separators, so "-5" and ".5"
        // are refused before lireNombre sees them.
        const bool nombre =
            !ts.isEmpty() && ts[0].isDigit() && std::all_of(ts.begin(), ts.end(), [](QChar c) {
                return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(',');
            });
        s = nombre ? lireNombre(ts) : NAN;
        if (std::isnan(s))
            return 0;
    }
    // "23:59:59.5" gives 86399.5, while "24:00" or "1:60" gives 0.
    if (h >= 24 || m >= 60 || s >= 60)
        return 0;
    return h * 3600.0 + m * 60.0 + s;
}

} // namespace

double secondesEntre(const QDateTime &t0, const QDateTime &t1)
{
    return t0.msecsTo(t1) * 0.001;
}

double secondesDepuis(const QDateTime &t0)
{
    return secondesEntre(t0, QDateTime::currentDateTime());
}

QString formatDureeHMS(double secondes)
{
    if (std::isnan(secondes))
        return QString();
    const long long v = secondesEntieres(secondes);
    // A negative value is written as its absolute value with a leading minus.
    if (v < 0)
        return QLatin1Char('-') + formatDureeHMS(-static_cast<double>(v));
    // From 172800 s (two days) on, days and hours are shown: 200000 s gives 2 days, 55 hours, and
    // 55 % 24 = 7, so "2j 7h".
    if (v / 86400 >= 2)
        return QString::number(v / 86400) + QLatin1String("j ") + QString::number((v / 3600) % 24) +
               QLatin1Char('h');
    // Below two days the hours can pass 24: 90000 s gives "25:00:00".
    return deuxChiffres(v / 3600) + QLatin1Char(':') + deuxChiffres((v / 60) % 60) +
           QLatin1Char(':') + deuxChiffres(v % 60);
}

QString formatDureeSI(double secondes)
{
    if (!std::isfinite(secondes))
        return QString();
    if (secondes < 0)
        return QLatin1Char('-') + formatDureeSI(-secondes);
    if (secondes == 0) // no prefix for nothing at all
        return QLatin1String("0 ") + uniteSeconde.NomAff(0);
    double x = secondes;
    // k starts at 9 for the unscaled value and moves by one for each factor of 1000, staying
    // within 0..18: 1500 s ends at x = 1.5 and k = 10, and 0.02 s at x = 20 and k = 8.
    int k = 9;
    while (x >= 999 && k < 18) {
        x /= 1000;
        ++k;
    }
    while (x < 0.999 && k > 0) {
        x *= 1000;
        --k;
    }
    return formatGeneral(3, x) + QLatin1Char(' ') +
           uniteSeconde.NomAff(static_cast<std::int8_t>(puissancePrefixe[k]));
}

QString formatDuree(double secondes)
{
    if (!std::isfinite(secondes))
        return QString();
    if (secondes < 300)
        return formatDureeSI(secondes);
    // The cap at 1e12 s keeps jours within long long; above 2 h the value is rounded to 15 s,
    // above 12 h to the minute.
    double x = std::min(secondes, 1e12);
    if (x > 7200)
        x = std::nearbyint(x / 15) * 15;
    if (x > 43200)
        x = std::nearbyint(x / 60) * 60;
    const long long jours = static_cast<long long>(std::floor(x / 86400));
    // The rest of the day is taken in whole milliseconds, so h, m and s come from integers: 7260 s
    // rounds to 7260, ms = 7260000, h = 2 and m = 1.
    const long long ms = std::llround((x - jours * 86400.0) * 1000);
    const long long h = ms / 3600000, m = (ms / 60000) % 60, s = (ms / 1000) % 60;
    if (jours > 0)
        return QString::number(jours) + QLatin1String("j ") + deuxChiffres(h) + QLatin1Char('h');
    // From one hour on the seconds are dropped ("02h01"); below that the full clock is kept
    // ("0:05:00").
    if (x >= 3600)
        return deuxChiffres(h) + QLatin1Char('h') + deuxChiffres(m);
    return QString::number(h) + QLatin1Char(':') + deuxChiffres(m) + QLatin1Char(':') +
           deuxChiffres(s);
}

QString formatFrequence(double periode)
{
    // Written negated so that NaN, which fails every comparison, is refused too.
    if (!(periode > 0))
        return QString();
    const double f = 1 / periode;
    if (!std::isfinite(f))
        return QString();
    // Three significant digits, whatever the magnitude.
    const double b = puissanceDix(static_cast<int>(std::floor(std::log10(f))) - 2);
    return uniteHertz.formatUnite(b * std::nearbyint(f / b));
}

double lireDuree(const QString &texte)
{
    QString t = supprimeBlancs(texte);
    double total = 0;
    // Days (and hours) are whole numbers.
    auto partie = [&](QStringView marque, double facteur, bool entier) {
        const qsizetype p = t.indexOf(marque);
        if (p < 0)
            return;
        double v = lireNombre(t.left(p));
        t.remove(0, p + marque.size());
        if (std::isnan(v))
            return;
        total += (entier ? std::trunc(v) : v) * facteur;
    };
    if (!t.contains(QLatin1Char(':'))) {
        partie(u"j", 86400, true);
        partie(u"h", 3600, true);
        partie(u"min", 60, false);
        partie(u"m", 1e-3, false);
        partie(u"µ", 1e-6, false);
        // Only the first 's' (the seconds unit) is removed; what remains is read as plain seconds,
        // so "20ms" gives 20 × 1e-3.
        const qsizetype s = t.indexOf(QLatin1Char('s'));
        if (s >= 0)
            t.remove(s, 1);
        if (!t.isEmpty()) {
            const double v = lireNombre(t);
            if (!std::isnan(v))
                total += v;
        }
        // A total of 0, including a text that does not read at all, gives 0.1.
        return total == 0 ? 0.1 : total;
    }
    if (t.contains(QLatin1Char('j'))) {
        partie(u"j", 86400, true);
    } else if (t.count(QLatin1Char(':')) < 2) {
        // "5:30" becomes "0:5:30", which is 330 s; "1j2:00:00" (blanks already removed) gives
        // 86400 + 7200.
        t.prepend(QLatin1String("0:")); // "5:30" is minutes and seconds
    }
    return total + lireHeure(t);
}
