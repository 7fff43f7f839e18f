#pragma once

// Builders of Intel HEX text for the tests.

#include <QByteArray>
#include <QMap>
#include <QRandomGenerator>
#include <QString>

#include <cstdint>
#include <ostream>
#include <vector>

// Readable QString values in test failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace outils {

// One record line ":LLAAAATT…CC" with its checksum right.
inline QByteArray ligneHex(int genre, int adresse, const std::vector<std::uint8_t> &donnees)
{
    QByteArray octets;
    octets.append(static_cast<char>(donnees.size()));
    octets.append(static_cast<char>((adresse >> 8) & 0xFF));
    octets.append(static_cast<char>(adresse & 0xFF));
    octets.append(static_cast<char>(genre));
    for (auto d : donnees)
        octets.append(static_cast<char>(d));
    unsigned somme = 0;
    for (char c : octets)
        somme += static_cast<std::uint8_t>(c);
    octets.append(static_cast<char>((256 - (somme & 0xFF)) % 256));
    return ":" + octets.toHex().toUpper();
}

inline QByteArray adresseHaute(int haute)
{
    return ligneHex(4, 0,
                    {static_cast<std::uint8_t>(haute >> 8), static_cast<std::uint8_t>(haute)});
}

inline QByteArray finFichier()
{
    return ":00000001FF";
}

// Lines joined with CR LF, the last one ended too.
inline QByteArray fichier(const QList<QByteArray> &lignes)
{
    QByteArray texte;
    for (const QByteArray &l : lignes)
        texte += l + "\r\n";
    return texte;
}

// The identity marker line, version "1.23": a data line whose last nine data
// bytes hold the version characters at their 1st, 3rd, 5th and 7th places.
inline QByteArray ligneMarqueur(int adresse, const char version[4])
{
    std::vector<std::uint8_t> d = {0x00, 0x54, 0x00, 0x45, 0x00, 0x4C, 0x00, 0x56, 0x00,
                                   0x4F, 0x00, 0x4E, 0x00, 0x45, 0x00, 0x58, 0x00, 0x20};
    for (int k = 0; k < 4; ++k) {
        d.push_back(static_cast<std::uint8_t>(version[k]));
        d.push_back(0x00);
    }
    d.push_back(0x00);
    return ligneHex(0, adresse, d);
}

// Data lines for `taille` random bytes from `debut`, `parLigne` bytes a line
// (a divisor of 65536, `debut` a multiple of it), with a type-4 line at each
// 64 KB boundary. `image` receives the bytes by address.
inline QList<QByteArray> lignesFirmware(quint32 debut, int taille, int parLigne,
                                        QMap<quint32, std::uint8_t> &image, quint32 graine = 1)
{
    QRandomGenerator aleas(graine);
    QList<QByteArray> lignes;
    int haute = -1;
    for (quint32 a = debut; a < debut + static_cast<quint32>(taille); a += parLigne) {
        if (static_cast<int>(a >> 16) != haute) {
            haute = static_cast<int>(a >> 16);
            lignes << adresseHaute(haute);
        }
        const int n = qMin<int>(parLigne, static_cast<int>(debut + taille - a));
        std::vector<std::uint8_t> d(n);
        for (int k = 0; k < n; ++k) {
            d[k] = static_cast<std::uint8_t>(aleas.bounded(256));
            image[a + k] = d[k];
        }
        lignes << ligneHex(0, static_cast<int>(a & 0xFFFF), d);
    }
    return lignes;
}

} // namespace outils
