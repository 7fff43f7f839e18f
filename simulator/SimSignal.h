#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

// A periodic or random signal fed to one input of the simulated box.
// Values are in the input's physical unit (volts for a bare input or a
// voltmeter capsule, °C for a thermometer …) or, with `enCoups`, in raw
// counts of the input's first calibre.
// Lineaire: OFFSET + AMPLITUDE × t (t in seconds of the simulator's clock), a
// target moving at AMPLITUDE per second.
enum class Tforme { Continu, Sinus, Carre, Triangle, Rampe, Bruit, Lineaire, Chute, Balancement };

struct Tsignal
{
    Tforme forme = Tforme::Continu;
    double frequence = 0;
    double amplitude = 0;
    double offset = 0;
    bool enCoups = false;
    // Chute and Balancement start at this time (the control command's): the
    // striped rule of the optical fork, in metres, released from OFFSET and
    // falling AMPLITUDE metres under gravity, or swinging AMPLITUDE either
    // side of OFFSET at FREQ.
    double debut = 0;
    static constexpr double g = 9.81;

    // Value at time t (seconds). Noise draws from `alea`.
    double valeur(double t, std::mt19937 &alea) const;
};

const char *nomForme(Tforme f);
std::optional<Tforme> litForme(const std::string &nom);

// Reads SHAPE FREQ AMPLITUDE [OFFSET]; a value ending in 'c' is in raw
// counts (amplitude and offset must then both be counts, or the offset
// omitted). Returns nothing and sets `erreur` on a bad field.
std::optional<Tsignal> litSignal(const std::vector<std::string> &champs, std::string &erreur);

// Strict number reader: the whole text must be a finite number.
std::optional<double> litReel(const std::string &texte);
std::optional<long> litEntier(const std::string &texte);

std::vector<std::string> decoupe(const std::string &texte, char separateur);
std::vector<std::string> decoupeMots(const std::string &texte);
