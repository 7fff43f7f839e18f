#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The order log of --log: one line per order received, "TIME HEX…" with the
// time in milliseconds since the simulator started and the bytes in upper
// case hexadecimal separated by blanks; an order the box did not carry out
// ends with " # " and the reason. Lines starting with '#' are events
// (control commands, connection changes). Each line is flushed at once.
class Tjournal
{
public:
    Tjournal() = default;
    ~Tjournal();
    Tjournal(const Tjournal &) = delete;
    Tjournal &operator=(const Tjournal &) = delete;

    bool ouvre(const std::string &chemin);
    void ordre(double t, const std::vector<uint8_t> &octets, const std::string &note = {});
    void evenement(double t, const std::string &texte);

    static std::string hex(const std::vector<uint8_t> &octets);

private:
    FILE *fichier = nullptr;
};
