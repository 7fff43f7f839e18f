#pragma once

// The Graduvex data file "telvonex.gx3": the current acquisition and every
// stored page, with the channels' names, units and significations, the
// graph's settings, the page comment and the markers. Plain text, CR LF line
// ends; keywords and the program's path in Windows-1252, the user's texts
// through Graduvex's own character mapping.

#include <QByteArray>
#include <QString>
#include <QStringView>

class TdonneesEchange;

// Graduvex's code for a user text: one byte per character, at most 255.
// Greek letters take the bytes of Graduvex's font (α 0x80 … Ω 0x9D, μ and µ
// 0xB5, κ 'k'), Latin-1 characters their own code. Any other character is
// never cut to its low byte (it would read as an unrelated letter): a letter
// with a mark becomes its base letter where that has a byte (ő 'o', ά α),
// common punctuation its ASCII look-alike (’ '\'', – '-'), anything else '?'.
QByteArray versGraduvex(QStringView texte);

// Names of the active analog channels as the file needs them, changed on the
// channels themselves: an empty name becomes "f" (capsule on the frequency
// input) or "U"; a name that does not start with an ASCII letter gets that
// letter in front; equal names get their slot numbers appended, pass after
// pass until no two are equal ("U1", "U", "U" on slots 0 … 2 end as "U10",
// "U11", "U2").
void repareNomsFichier(TdonneesEchange &d);

// The whole file. The numbering column (point mode with sauveNum) overwrites
// the time channel's display values. Throws TerreurTableau when the counts
// do not fit the vectors.
QByteArray contenuFichierGraduvex(TdonneesEchange &d, const QString &commentaire,
                                  const QString &programme);
