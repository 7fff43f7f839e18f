/*
 * Converts between doubles and text for the screen and for exchange files, and supplies small
 * numeric helpers. The general and fixed formatters call arrondi, which lets std::to_chars round
 * to n significant digits and splits the result into a digit string and a decimal exponent.
 * scientifique and positionne then lay those digits out as a mantissa with an E exponent or as
 * positional text, with whatever separator the caller passes. lireNombre goes the other way: it
 * normalises the decimal mark, turns a final prefix letter into an exponent, and lets QLocale
 * parse the result.
 */
#include "Nombres.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Decimal digits and exponent of |x| rounded to n significant digits
// (x finite and non-zero): |x| ~ 0.d1d2..dn * 10^(e+1).
struct Decimales
{
    QString chiffres; // n digits, the first one non-zero
    int exposant = 0; // power of ten of the first digit
};

// Scientific output with n-1 decimals holds n significant digits. For example, 1234.5 with n=3
// gives "1.23e+03": the loop keeps "123" and skips the point, and the exponent is read after 'e'.
// The '+' is stepped over because from_chars does not accept it, while "-05" reads as -5.
Decimales arrondi(double x, int n)
{
    char buf[64];
    auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, n - 1);
    Decimales d;
    const char *p = buf;
    for (; p != r.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.chiffres += QLatin1Char(*p);
    if (p != r.ptr)
        std::from_chars(p + 1 + (p[1] == '+'), r.ptr, d.exposant);
    return d;
}

QString sansZerosFinaux(QString s)
{
    // At least one character is kept, so "000" becomes "0" rather than "".
    while (s.size() > 1 && s.endsWith(QLatin1Char('0')))
        s.chop(1);
    return s;
}

// The separator appears only if non-zero digits follow the first one. The exponent is always
// signed and zero-padded to chiffresExposant; for example, digits "1500" with exponent -6 and
// width 2 give "1.5E-06".
QString scientifique(const Decimales &d, int chiffresExposant, const QString &sep)
{
    const QString m = sansZerosFinaux(d.chiffres);
    QString t = m.left(1);
    if (m.size() > 1)
        t += sep + m.mid(1);
    t += QLatin1Char('E');
    t += QLatin1Char(d.exposant < 0 ? '-' : '+');
    t += QString::number(std::abs(d.exposant)).rightJustified(chiffresExposant, QLatin1Char('0'));
    return t;
}

// Digits placed at their exponent, with exactly `decimales` decimals (-1: as
// many as the digits need).
QString positionne(const Decimales &d, int decimales, const QString &sep)
{
    QString entiers, fraction;
    // The integer part is the first exposant+1 digits, zero-padded when the digits run out. For
    // example, "12" with exponent 3 gives "1200".
    if (d.exposant >= 0) {
        entiers = d.chiffres.left(d.exposant + 1);
        entiers = entiers.leftJustified(d.exposant + 1, QLatin1Char('0'));
        fraction = d.chiffres.mid(d.exposant + 1);
    } else {
        entiers = QStringLiteral("0");
        // A negative exponent puts -exposant-1 zeros ahead of the digits: "15" with exponent -3
        // gives 0 + sep + "0015", which is 0.0015.
        fraction = QString(-d.exposant - 1, QLatin1Char('0')) + d.chiffres;
    }
    if (decimales >= 0)
        fraction = fraction.leftJustified(decimales, QLatin1Char('0'), true);
    return fraction.isEmpty() ? entiers : entiers + sep + fraction;
}

QString infini(double x)
{
    return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString general(int n, double x, int chiffresExposant, const QString &sep)
{
    if (std::isnan(x))
        return QStringLiteral(" ");
    if (std::isinf(x))
        return infini(x);
    if (x == 0)
        return QStringLiteral("0");
    // 17 significant digits are enough to tell any two doubles apart, and the limit keeps to_chars
    // well inside the buffer.
    n = std::clamp(n, 1, 17);
    const Decimales d = arrondi(x, n);
    const QString signe = x < 0 ? QStringLiteral("-") : QString();
    // The rounded exponent decides, not x itself. With n=7, 9999999.6 rounds to 1.000000e+07, so
    // the exponent is 7 and the output is scientific ("1E+07").
    if (d.exposant < n && std::fabs(x) >= 1e-5) {
        Decimales s{sansZerosFinaux(d.chiffres), d.exposant};
        return signe + positionne(s, -1, sep);
    }
    return signe + scientifique(d, chiffresExposant, sep);
}

} // namespace

double puissanceDix(int n)
{
    // Repeated squaring on |n| then one division keeps 10^-n correctly
    // rounded while 10^|n| is exact (|n| <= 22).
    unsigned long long e = n < 0 ? -static_cast<long long>(n) : n;
    double r = 1, b = 10;
    while (e) {
        if (e & 1)
            r *= b;
        b *= b;
        e >>= 1;
    }
    return n < 0 ? 1 / r : r;
}

double logDecimal(double x)
{
    return std::log10(x);
}

// Range is checked before the cast, because converting an out-of-range double to int is undefined.
static int versEntier(double v)
{
    if (std::isnan(v))
        return 0;
    if (v <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (v >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

int plancher(double x)
{
    return versEntier(std::floor(x));
}

int plafond(double x)
{
    return versEntier(std::ceil(x));
}

void ordonne(double &a, double &b)
{
    if (b < a)
        std::swap(a, b);
}

// a is the largest power of ten not above x, and x/a rounds to a digit from 1 to 10. For example,
// 0.037 gives a=0.01 and 3.7→4, which becomes 5, so the result is 0.05. Under the default rounding
// mode, 250 gives 2.5→2, so the result is 200.
double pasArrondi(double x)
{
    // This rejects zero, negatives, NaN (whose comparison is false) and infinity.
    if (!(x > 0) || std::isinf(x))
        return NaN;
    const double a = puissanceDix(plancher(std::log10(x)));
    double d = std::nearbyint(x / a);
    if (d >= 6)
        d = 10;
    else if (d >= 3)
        d = 5;
    return a * d;
}

QString separateurDecimal()
{
    return QLocale().decimalPoint();
}

double lireNombre(const QString &texte)
{
    QLocale loc;
    loc.setNumberOptions(QLocale::RejectGroupSeparator);
    const QString sep = loc.decimalPoint();
    QString t = texte;
    // Only the first '.' or ',' is turned into the locale's mark. Group separators are rejected,
    // so "1,234" reads as 1.234 in either kind of locale.
    if (sep != QLatin1String(".")) {
        const qsizetype p = t.indexOf(QLatin1Char('.'));
        if (p >= 0)
            t.replace(p, 1, sep);
    } else {
        const qsizetype p = t.indexOf(QLatin1Char(','));
        if (p >= 0)
            t[p] = QLatin1Char('.');
    }
    if (!t.isEmpty()) {
        static const struct
        {
            char16_t lettre;
            int puissance;
        } prefixes[] = {{u'a', -18}, {u'f', -15}, {u'p', -12}, {u'n', -9}, {u'µ', -6}, {u'm', -3},
                        {u'k', 3},   {u'M', 6},   {u'G', 9},   {u'T', 12}, {u'P', 15}, {u'E', 18}};
        // The last character becomes the locale's exponent mark, a sign and the digits, so "4.7k"
        // is parsed as 4.7 with exponent +3. A final 'E' is therefore exa: "2E" reads as 2·10¹⁸.
        const QChar der = t.back();
        for (const auto &p : prefixes)
            if (der == QChar(p.lettre)) {
                t.chop(1);
                t += loc.exponential() +
                     (p.puissance < 0 ? loc.negativeSign() : loc.positiveSign()) +
                     QString::number(std::abs(p.puissance));
                break;
            }
    }
    bool ok = false;
    const double v = loc.toDouble(t, &ok);
    return ok ? v : NaN;
}

QString formatGeneral(int n, double x)
{
    // The width is only a minimum for the zero padding, so three-digit exponents still keep all
    // their digits.
    return general(n, x, std::fabs(x) < 1e10 ? 2 : 1, separateurDecimal());
}

QString formatPoint(double x)
{
    return general(7, x, 2, QStringLiteral("."));
}

// There are three paths. Take precision 4 and x=3.14159, which rounds to digits "3142" with
// exponent 0. With 3 decimals the digits fit, and positionne gives "3.142". With 2 decimals,
// to_chars rounds the value itself and gives "3.14". Separately, 123456 has more than 4 integer
// digits and gives "1.235E+05".
QString formatFixe(int precision, int decimales, double x)
{
    if (std::isnan(x))
        return QString();
    if (std::isinf(x))
        return infini(x);
    const QString sep = separateurDecimal();
    precision = std::clamp(precision, 1, 17);
    decimales = std::clamp(decimales, 0, 30);
    QString t;
    if (x == 0) {
        t = positionne({QStringLiteral("0"), 0}, decimales, sep);
    } else {
        const Decimales d = arrondi(x, precision);
        if (d.exposant + 1 > precision) {
            t = scientifique(d, 2, sep);
        } else if (precision - 1 - d.exposant <= decimales) {
            t = positionne(d, decimales, sep);
        } else {
            // Fewer decimals than the precision holds: round once, from the value.
            char buf[400];
            auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed,
                                   decimales);
            t = QString::fromLatin1(buf, r.ptr - buf).replace(QLatin1Char('.'), sep);
        }
    }
    // The minus sign is written only when a non-zero digit shows, so -0.001 with 2 decimals prints
    // "0.00".
    const bool zero = !std::any_of(t.cbegin(), t.cend(), [](QChar c) {
        return c >= QLatin1Char('1') && c <= QLatin1Char('9');
    });
    return x < 0 && !zero ? QLatin1Char('-') + t : t;
}

QString formatEntier(double x)
{
    if (std::isnan(x))
        return QString();
    if (std::isinf(x))
        return infini(x);
    char buf[400];
    auto r =
        std::to_chars(buf, buf + sizeof buf, std::nearbyint(x) + 0.0, std::chars_format::fixed, 0);
    QString t = QString::fromLatin1(buf, r.ptr - buf);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}
