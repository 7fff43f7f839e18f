/*
 * Formats doubles as text for the exchange files and tables. ecritNombreEchange writes straight
 * into the caller's buffer without allocating; nombreEchange wraps it with a stack buffer of
 * tailleNombreEchange bytes and returns a QString.
 */
#include "NombreEchange.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Copies the text without its terminator and returns the end.
char *copie(char *p, const char *texte)
{
    const std::size_t n = std::strlen(texte);
    std::memcpy(p, texte, n);
    return p + n;
}

} // namespace

// Called for every value of a transfer (hundreds of thousands): no
// allocation, one conversion of the magnitude, then the digits are placed.
char *ecritNombreEchange(char *p, double x)
{
    if (std::isnan(x))
        return copie(p, "NAN");
    if (std::isinf(x))
        return copie(p, x < 0 ? "-INF" : "INF");
    if (x == 0) {
        *p++ = '0';
        return p;
    }
    const double a = std::fabs(x);
    // "d.dddddde+XX": the 7 digits rounded once, and the exponent.
    char buf[32];
    // Precision 6 gives the form "d.dddddde±XX": the digits sit at index 0 and 2–7, the exponent
    // sign at 9, and the exponent digits from 10. For example, 1234.5 gives "1.234500e+03", so the
    // digits are 1234500 and the exponent is 3.
    const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 6);
    char chiffres[7];
    chiffres[0] = buf[0];
    std::memcpy(chiffres + 1, buf + 2, 6);
    int exposant = 0;
    std::from_chars(buf + 10, r.ptr, exposant);
    if (buf[9] == '-')
        exposant = -exposant;
    int n = 7;
    // Trailing zeros are dropped, keeping at least one digit: 1234500 leaves n = 5.
    while (n > 1 && chiffres[n - 1] == '0')
        --n;

    if (x < 0)
        *p++ = '-';
    // Fixed notation: 1234.5 stays "1234.5". 0.00012 has exponent −4, giving "0.", three zeros,
    // then "12", which reads "0.00012".
    if (exposant < 7 && a >= 1e-5) {
        if (exposant >= 0) {
            for (int i = 0; i <= exposant; ++i)
                *p++ = i < n ? chiffres[i] : '0';
            if (n > exposant + 1) {
                *p++ = '.';
                for (int i = exposant + 1; i < n; ++i)
                    *p++ = chiffres[i];
            }
        } else {
            *p++ = '0';
            *p++ = '.';
            for (int i = 0; i < -exposant - 1; ++i)
                *p++ = '0';
            for (int i = 0; i < n; ++i)
                *p++ = chiffres[i];
        }
        return p;
    }
    *p++ = chiffres[0];
    if (n > 1) {
        *p++ = '.';
        for (int i = 1; i < n; ++i)
            *p++ = chiffres[i];
    }
    *p++ = 'E';
    if (exposant < 0)
        *p++ = '-';
    const int e = std::abs(exposant);
    if (e < 10)
        *p++ = '0';
    // Exponents below 10 get a leading zero: 1.5e-7 gives "1.5E-07". Three digits, as in 308, fit
    // the four bytes allowed.
    return std::to_chars(p, p + 4, e).ptr;
}

QString nombreEchange(double x)
{
    char buf[tailleNombreEchange];
    return QString::fromLatin1(buf, ecritNombreEchange(buf, x) - buf);
}
