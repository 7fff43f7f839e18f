#pragma once

// Reading of the firmware file: Intel HEX lines cut at CR, the record table,
// the wire records sent to the box and the checks done before anything is
// sent. Plain data in, plain data out: no widget, no port.

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace majtelvonex {

inline constexpr int donneesMax = 41;              // data bytes a table element holds
inline constexpr quint32 adresseLimite = 0x3F4000; // from there on nothing is written
// A firmware of this box is far smaller: a larger file is refused unread.
inline constexpr qint64 tailleFichierMax = 4 * 1024 * 1024;

// One decoded line of the file.
struct TLigneHex
{
    std::uint8_t nbre = 0;
    qint32 adresse = 0;
    qint32 adresseHaute = 0;
    std::uint8_t genre = 0;
    std::array<std::uint8_t, donneesMax> donnees{};

    // adresseHaute × 65536 + adresse, without overflow.
    quint32 adresseComplete() const;
};

inline int LOW(int value)
{
    return value & 0xFF;
}
inline int HIGH(int value)
{
    return (value & ~0xFF) / 256;
}

// Cuts the file at every CR: pieces 0 … N−1 are the lines used, the last
// piece (after the last CR) never is.
QList<QByteArray> DecoupeFichier(const QByteArray &contenu);

// Fills `ligne` from one piece; a type-4 line replaces `adresseHauteCourante`.
void DecodeLigne(const QByteArray &piece, TLigneHex &ligne, qint32 &adresseHauteCourante);

// The record table of a whole file: one element per piece (N + 1), pieces
// decoded in order so that the upper address carries from line to line.
QList<TLigneHex> ConstruitTable(const QList<QByteArray> &pieces, qint32 &adresseHauteCourante);

// Checksum of a wire record under construction: two's complement of the
// 8-bit sum of every byte after the leading ':'.
std::uint8_t CalcCheksumIntel(const QByteArray &strChaine);

// Wire record of a type-0 element, empty for any other type.
QByteArray MiseEnForme(const TLigneHex &ligne);

// What "Lancer" does with one element of the table, decoded from `piece`.
enum TactionLigne {
    alRien,   // blank line, or full address 0: nothing shown, nothing sent
    alPause,  // at or above adresseLimite: shown, then a short pause
    alStatut, // not a data line: shown only
    alEnvoi   // shown, and its wire record sent
};
TactionLigne ActionLigne(const QByteArray &piece, const TLigneHex &ligne);

// Text of a reply code (each begins with a space; empty for unknown codes).
QString TexteErreur(int code);

// Why a file cannot be used as an update, in French; empty when it can.
// Every line used must be a well-formed record with its own checksum right,
// at most 41 data bytes, of type 00 (data), 01 (end of file) or 04 (upper
// address): the others would place the data elsewhere than their author
// meant. Nothing may follow the end-of-file record, and the file must hold at
// least one data record.
QString VerifieFichier(const QByteArray &contenu);

// The identity marker: "TELVONEX " as hexadecimal UTF-16 big-endian digits.
inline constexpr char marqueurIdentite[] = "00540045004C0056004F004E004500580020";

// Last 20 characters of the first line carrying the marker, without its line
// end and surrounding blanks; `trouve` tells whether one does.
QByteArray QueueMarqueur(const QList<QByteArray> &pieces, bool &trouve);

// The four version characters read from the marker line's tail.
QString VersionDepuisQueue(const QByteArray &queue);

// Address as the log shows it: upper-case hexadecimal without leading zeros.
QString TexteAdresse(quint32 adresse);

} // namespace majtelvonex
