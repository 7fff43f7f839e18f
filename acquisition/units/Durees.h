#pragma once

// Durations and frequencies written and read in the French conventions of
// the user interface.

#include <QDateTime>
#include <QString>

// Seconds elapsed from t0 to now / from t0 to t1 (whole days included).
double secondesDepuis(const QDateTime &t0);
double secondesEntre(const QDateTime &t0, const QDateTime &t1);

// Elapsed-time text: "01:02:05", or "3j 4h" from two days on.
QString formatDureeHMS(double secondes);
// Duration with an SI prefix: "20 ms", "1.5 µs", "3 ks".
QString formatDureeSI(double secondes);
// Duration of the time base: "299 s", "0:05:00", "02h01", "2j 05h".
QString formatDuree(double secondes);
// Frequency of a period, three significant digits ("813 Hz"); "" for a
// period <= 0 or NaN.
QString formatFrequence(double periode);
// Reads "1h30min", "20ms", "2.5", "5:30", "1j 2:00:00" ...; never fails
// (unreadable parts are skipped; a total of 0 without ":" gives 0.1).
double lireDuree(const QString &texte);
