#pragma once

// Numbers as the exchange files and tables write them: at most 7 significant
// digits, '.' as separator whatever the locale, trailing zeros dropped; fixed
// notation from 1e-5 up to 7 integer digits, otherwise a mantissa, 'E', '-'
// for a negative exponent (never '+') and at least two exponent digits
// (1.5E-07, 2.5E12). NaN is "NAN", infinities "INF" and "-INF".

#include <QString>

// Longest text written (sign, 7 digits, point, 'E', sign, 3 digits), rounded up.
constexpr int tailleNombreEchange = 24;

// Writes the text at p (room for tailleNombreEchange bytes); returns its end.
char *ecritNombreEchange(char *p, double x);
QString nombreEchange(double x);
