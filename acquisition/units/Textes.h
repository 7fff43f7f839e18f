#pragma once

// Text trimming, symbol characters and folder paths.

#include <QChar>
#include <QString>

// Removes every character up to the blank (code <= 32).
QString supprimeBlancs(const QString &s);
// First n characters, or padded with blanks on the right to n characters.
QString completeBlancs(const QString &s, int n);
// Characters allowed in a quantity symbol: ASCII letters and digits, some
// Greek letters, # $ % ' and the editing keys backspace and 12.
bool caractereSymbole(QChar c);

// The folder with a trailing "/" (added when missing); "" stays "".
QString ajouteSeparateur(const QString &dossier);

enum TdossierSpecial {
    dsDocuments,   // the user's documents
    dsDonneesAppli // the user's application data
};
// The special folder with a trailing "/", created when missing; "" when the
// system cannot give it.
QString dossierSpecial(TdossierSpecial id);
// dossierSpecial(id) + "Graduvex/", created when missing; "" on failure.
QString dossierGraduvex(TdossierSpecial id);

// A reason the system gave in its own language ("Read-only file system"),
// with the common ones put into French wherever they appear in the text;
// others are left as they are.
QString raisonFrancaise(const QString &raison);
// The French text of a system error number (errno), or the system's own.
QString texteErreurSysteme(int code);
