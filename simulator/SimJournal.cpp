/*
 * Writes the order log. The time is truncated to whole milliseconds, nothing is written while no
 * file is open, and each line is flushed right away.
 */
#include "SimJournal.h"

#include <cmath>

Tjournal::~Tjournal()
{
    if (fichier)
        std::fclose(fichier);
}

bool Tjournal::ouvre(const std::string &chemin)
{
    fichier = std::fopen(chemin.c_str(), "w");
    return fichier != nullptr;
}

std::string Tjournal::hex(const std::vector<uint8_t> &octets)
{
    static const char chiffres[] = "0123456789ABCDEF";
    std::string r;
    for (size_t i = 0; i < octets.size(); ++i) {
        if (i > 0)
            r += ' ';
        // Each byte becomes two upper case digits, high nibble first, with a single blank between
        // bytes: {0x0A, 0xFF} gives "0A FF".
        r += chiffres[octets[i] >> 4];
        r += chiffres[octets[i] & 15];
    }
    return r;
}

void Tjournal::ordre(double t, const std::vector<uint8_t> &octets, const std::string &note)
{
    if (!fichier)
        return;
    // The time is floored, not rounded: 1.2345 s is logged as 1234.
    std::fprintf(fichier, "%lld %s%s%s\n", static_cast<long long>(std::floor(t * 1000)),
                 hex(octets).c_str(), note.empty() ? "" : " # ", note.c_str());
    std::fflush(fichier);
}

void Tjournal::evenement(double t, const std::string &texte)
{
    if (!fichier)
        return;
    std::fprintf(fichier, "# %lld %s\n", static_cast<long long>(std::floor(t * 1000)),
                 texte.c_str());
    std::fflush(fichier);
}
