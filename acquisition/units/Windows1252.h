#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the code page of the files exchanged with the Windows
// programs. Its bytes 0x80-0x9F are printable characters (euro sign, curly
// quotes, Œ, …), unlike Latin-1, so Qt's Latin-1 conversion is not enough.
// The five bytes left undefined by the code page decode to the C1 control of
// the same value and encode back to it, so any byte string survives a round
// trip.

// Decodes every byte; never fails.
QString depuisWindows1252(const QByteArray &octets);

// Characters the code page lacks become '?'; *complet (when given) tells
// whether every character could be encoded.
QByteArray versWindows1252(const QString &texte, bool *complet = nullptr);

// True when every character of the text has a Windows-1252 byte.
bool estWindows1252(const QString &texte);

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool estUtf8Valide(const QByteArray &octets);
