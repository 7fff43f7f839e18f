/*
 * Converts between raw bytes and QString through the Windows-1252 code page, and checks whether
 * bytes are well-formed UTF-8. Decoding maps bytes 0x80-0x9F through the 32-entry tableC1 and maps
 * every other byte to the code point of the same value. Encoding inverts this with octetPour,
 * which searches the same table, so the two directions agree byte for byte. estWindows1252 runs
 * the same lookup without building any output. estUtf8Valide works on its own in a single forward
 * pass.
 */
#include "Windows1252.h"

namespace {

// Bytes 0x80-0x9F; the undefined ones keep their own value.
constexpr char16_t tableC1[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte for a character, or -1 when the code page has none.
int octetPour(char16_t c)
{
    // Outside 0x80-0x9F the code page matches Latin-1, so the byte equals the code unit: 'é'
    // U+00E9 gives 0xE9.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // The index of the match gives the byte, so a match at index 0 gives 0x80.
    for (int i = 0; i < 32; ++i)
        if (tableC1[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

QString depuisWindows1252(const QByteArray &octets)
{
    // Each byte yields exactly one UTF-16 unit, so the string is sized once and every slot is
    // written, which is why it need not be zeroed.
    QString texte(octets.size(), Qt::Uninitialized);
    QChar *d = texte.data();
    for (qsizetype i = 0; i < octets.size(); ++i) {
        // The cast keeps bytes of 0x80 and above from going negative, which would break both the
        // range test and the table index.
        const auto o = static_cast<unsigned char>(octets[i]);
        d[i] = QChar(o >= 0x80 && o < 0xA0 ? tableC1[o - 0x80] : char16_t(o));
    }
    return texte;
}

QByteArray versWindows1252(const QString &texte, bool *complet)
{
    QByteArray octets;
    octets.reserve(texte.size());
    bool tout = true;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        // Works one UTF-16 unit at a time; a lone surrogate never has a byte and becomes '?'.
        const char16_t c = texte[i].unicode();
        const int o = octetPour(c);
        if (o >= 0) {
            octets.append(static_cast<char>(o));
            continue;
        }
        tout = false;
        octets.append('?');
        // One '?' for a whole surrogate pair, as for any other character.
        if (QChar::isHighSurrogate(c) && i + 1 < texte.size() && texte[i + 1].isLowSurrogate())
            ++i;
    }
    // complet is optional and is written only when it is non-null.
    if (complet)
        *complet = tout;
    return octets;
}

bool estWindows1252(const QString &texte)
{
    // Surrogates have no byte, so any character outside the BMP makes the result false.
    for (QChar c : texte)
        if (octetPour(c.unicode()) < 0)
            return false;
    return true;
}

bool estUtf8Valide(const QByteArray &octets)
{
    const auto *p = reinterpret_cast<const unsigned char *>(octets.constData());
    const qsizetype n = octets.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char o = p[i];
        if (o < 0x80) {
            ++i;
            continue;
        }
        int suite;
        char32_t c;
        char32_t minimum;
        // The lead byte gives the number of continuation bytes. minimum rejects overlong forms: C0
        // 80 decodes to 0, which is below 0x80.
        if ((o & 0xE0) == 0xC0) {
            suite = 1, c = o & 0x1F, minimum = 0x80;
        } else if ((o & 0xF0) == 0xE0) {
            suite = 2, c = o & 0x0F, minimum = 0x800;
        } else if ((o & 0xF8) == 0xF0) {
            suite = 3, c = o & 0x07, minimum = 0x10000;
        } else {
            // A continuation byte in lead position, or any byte from F8 up, is rejected.
            return false;
        }
        // suite bytes must follow the lead. For E2 82 at the end, n - i is 2, which is not above
        // suite 2, so the result is false.
        if (n - i <= suite)
            return false;
        for (int k = 1; k <= suite; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (p[i + k] & 0x3F);
        }
        // F4 90 80 80 decodes to 0x110000, which is above the limit; ED A0 80 decodes to 0xD800, a
        // surrogate.
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += suite + 1;
    }
    return true;
}
