/*
 * Evaluates the input signals and reads the text that describes them. A Tsignal is filled by
 * litSignal from option or command fields, and `valeur` later turns it into a value at a clock
 * time. The shape name readers, the strict number readers and the two splitters are shared with
 * the option and control-command parsers.
 */
#include "SimSignal.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <numbers>

double Tsignal::valeur(double t, std::mt19937 &alea) const
{
    // Fraction of the current cycle, in [0, 1). With frequency 0 the phase stays 0, so a square
    // holds +amplitude, a sine holds the offset, and a ramp or triangle holds offset − amplitude.
    double phase = frequence > 0 ? frequence * t - std::floor(frequence * t) : 0.0;
    switch (forme) {
    case Tforme::Continu:
        return offset + amplitude;
    case Tforme::Sinus:
        return offset + amplitude * std::sin(2 * std::numbers::pi * phase);
    case Tforme::Carre:
        return offset + (phase < 0.5 ? amplitude : -amplitude);
    case Tforme::Triangle:
        // Runs from −1 at phase 0 up to +1 at phase 0.5 and back; phase 0.25 gives 0.
        return offset + amplitude * (phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
    case Tforme::Rampe:
        return offset + amplitude * (2 * phase - 1);
    case Tforme::Bruit: {
        std::uniform_real_distribution<double> d(-1.0, 1.0);
        // Each call draws from the shared generator, so the noise sequence depends on the order of
        // every caller's draws.
        return offset + amplitude * d(alea);
    }
    case Tforme::Lineaire:
        // Uses the absolute simulator time rather than time since `debut`; the "target" command
        // shifts the offset to account for this.
        return offset + amplitude * t;
    case Tforme::Chute: {
        // Held until released, then through the gate and out of it: the
        // position stays once the rule has fallen its length.
        const double e = std::max(t - debut, 0.0);
        // The fall is always downward whatever the sign of AMPLITUDE. For 0.1 m, g·e²/2 reaches
        // 0.1 after about 0.143 s, and the position then stays at offset − 0.1.
        return offset - std::min(g * e * e / 2, std::fabs(amplitude));
    }
    case Tforme::Balancement:
        // Before `debut` the sine argument is 0, so the rule rests at OFFSET.
        return offset +
               amplitude * std::sin(2 * std::numbers::pi * frequence * std::max(t - debut, 0.0));
    }
    return offset;
}

const char *nomForme(Tforme f)
{
    switch (f) {
    case Tforme::Continu:
        return "dc";
    case Tforme::Sinus:
        return "sine";
    case Tforme::Carre:
        return "square";
    case Tforme::Triangle:
        return "triangle";
    case Tforme::Rampe:
        return "ramp";
    case Tforme::Bruit:
        return "noise";
    case Tforme::Lineaire:
        return "linear";
    case Tforme::Chute:
        return "fall";
    case Tforme::Balancement:
        return "swing";
    }
    return "?";
}

// Case-insensitive, and accepts both the English and the French names. nomForme gives back only
// the English one.
std::optional<Tforme> litForme(const std::string &nom)
{
    std::string n;
    for (char c : nom)
        n += char(std::tolower(static_cast<unsigned char>(c)));
    if (n == "dc" || n == "continu")
        return Tforme::Continu;
    if (n == "sine" || n == "sin" || n == "sinus")
        return Tforme::Sinus;
    if (n == "square" || n == "carre")
        return Tforme::Carre;
    if (n == "triangle")
        return Tforme::Triangle;
    if (n == "ramp" || n == "rampe" || n == "sawtooth")
        return Tforme::Rampe;
    if (n == "noise" || n == "bruit")
        return Tforme::Bruit;
    if (n == "linear" || n == "lineaire")
        return Tforme::Lineaire;
    if (n == "fall" || n == "chute")
        return Tforme::Chute;
    if (n == "swing" || n == "balancement")
        return Tforme::Balancement;
    return std::nullopt;
}

std::optional<double> litReel(const std::string &texte)
{
    // Needed because strtod on an empty string would consume nothing and still end at the text's
    // end, which would pass the check below with 0.
    if (texte.empty())
        return std::nullopt;
    char *fin = nullptr;
    errno = 0;
    double v = std::strtod(texte.c_str(), &fin);
    // errno catches overflow, and isfinite rejects texts such as "inf" or "nan". Any trailing
    // character, as in "5V", leaves `fin` short of the end.
    if (errno != 0 || fin != texte.c_str() + texte.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<long> litEntier(const std::string &texte)
{
    if (texte.empty())
        return std::nullopt;
    char *fin = nullptr;
    errno = 0;
    // Base 0: "0x1F" is hexadecimal, and a leading 0 means octal.
    long v = std::strtol(texte.c_str(), &fin, 0);
    if (errno != 0 || fin != texte.c_str() + texte.size())
        return std::nullopt;
    return v;
}

namespace {

// A value and whether it was written in counts ("512c").
std::optional<std::pair<double, bool>> litValeur(std::string texte)
{
    bool coups = false;
    // A trailing 'c' or 'C' marks counts. A lone "c" leaves an empty text, which litReel rejects.
    if (!texte.empty() && (texte.back() == 'c' || texte.back() == 'C')) {
        coups = true;
        texte.pop_back();
    }
    auto v = litReel(texte);
    if (!v)
        return std::nullopt;
    return std::make_pair(*v, coups);
}

} // namespace

std::optional<Tsignal> litSignal(const std::vector<std::string> &champs, std::string &erreur)
{
    if (champs.size() < 3 || champs.size() > 4) {
        erreur = "expected SHAPE FREQ AMPLITUDE [OFFSET]";
        return std::nullopt;
    }
    Tsignal s;
    auto forme = litForme(champs[0]);
    if (!forme) {
        erreur = "unknown shape '" + champs[0] +
                 "' (dc, sine, square, triangle, ramp, noise, fall, swing)";
        return std::nullopt;
    }
    s.forme = *forme;
    auto f = litReel(champs[1]);
    // Frequency 0 is allowed and freezes the periodic shapes; a negative one is rejected.
    if (!f || *f < 0) {
        erreur = "bad frequency '" + champs[1] + "'";
        return std::nullopt;
    }
    s.frequence = *f;
    auto a = litValeur(champs[2]);
    if (!a) {
        erreur = "bad amplitude '" + champs[2] + "'";
        return std::nullopt;
    }
    s.amplitude = a->first;
    s.enCoups = a->second;
    if (champs.size() == 4) {
        auto o = litValeur(champs[3]);
        if (!o) {
            erreur = "bad offset '" + champs[3] + "'";
            return std::nullopt;
        }
        // Mixing units would add counts to physical values, so both must carry the suffix or
        // neither.
        if (o->second != s.enCoups) {
            erreur = "amplitude and offset must both be in counts (suffix c) or both not";
            return std::nullopt;
        }
        s.offset = o->first;
    } else if (s.enCoups && s.forme != Tforme::Continu) {
        s.offset = 2048; // counts swing around mid-scale unless told otherwise
    }
    return s;
}

// Keeps empty fields, so "a::b" gives three fields and "" gives one empty field; callers therefore
// count fields exactly.
std::vector<std::string> decoupe(const std::string &texte, char separateur)
{
    std::vector<std::string> r;
    std::string courant;
    for (char c : texte) {
        if (c == separateur) {
            r.push_back(courant);
            courant.clear();
        } else {
            courant += c;
        }
    }
    r.push_back(courant);
    return r;
}

// Runs of whitespace act as one separator and produce no empty words, so an all-blank line gives
// an empty list.
std::vector<std::string> decoupeMots(const std::string &texte)
{
    std::vector<std::string> r;
    std::string courant;
    for (char c : texte) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!courant.empty())
                r.push_back(courant);
            courant.clear();
        } else {
            courant += c;
        }
    }
    if (!courant.empty())
        r.push_back(courant);
    return r;
}
