#pragma once

// Numbers: reading what the user types, writing values for the screen
// (system decimal separator) and for exchange files ("."), powers of ten.

#include <QString>

// 10^n, exact for the powers a double holds exactly.
double puissanceDix(int n);
double logDecimal(double x);
// Largest integer <= x / smallest integer >= x (saturated to the int range; NaN gives 0).
int plancher(double x);
int plafond(double x);
// Swaps a and b when b < a.
void ordonne(double &a, double &b);
// A round step (1, 2, 5 or 10 times a power of ten) near x > 0; NaN otherwise.
double pasArrondi(double x);

// Decimal separator of the user's locale (QLocale()).
QString separateurDecimal();

// Accepts "." or "," whatever the locale and a final prefix letter
// (a f p n µ m k M G T P E): "4.7k" = 4700. NaN when the text does not read.
double lireNombre(const QString &texte);

// At most n significant digits, trailing zeros removed; scientific notation
// (1.5E-06) when the value has more than n integer digits or is below 1e-5.
// NaN gives a single blank.
QString formatGeneral(int n, double x);
// Rounded to `precision` significant digits, written with exactly `decimales`
// decimals; scientific notation beyond `precision` integer digits. NaN gives "".
QString formatFixe(int precision, int decimales, double x);
// Nearest integer, halves to even. NaN gives "".
QString formatEntier(double x);
// General format with 7 digits and "." whatever the locale (exchange files).
QString formatPoint(double x);
