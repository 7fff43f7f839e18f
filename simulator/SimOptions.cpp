/*
 * Turns the command line into a Toptions record, and supplies the default link path and the help
 * text. litOptions walks argv once, accepting both "--name value" and "--name=value". It splits
 * list values on ':' and hands the fields to litCapsule, litSignalEntree or litEchelle, each of
 * which checks ranges and fills one entry. The control commands in the simulator call the same
 * three readers with whitespace-split words, so one set of range rules serves both paths. Parsing
 * stops at the first bad option with a message in `erreur`; fields already set by earlier options
 * stay set.
 */
#include "SimOptions.h"

#include <cstdlib>
#include <unistd.h>

// Builds the link path used when --link is absent or empty. XDG_RUNTIME_DIR is used only when it
// is set, non-empty and writable by this process. Otherwise the path falls back to /tmp with the
// real user id appended, e.g. uid 1000 gives /tmp/telvonex-sim-1000, so each user gets a distinct
// default link.
std::string lienParDefaut()
{
    const char *run = std::getenv("XDG_RUNTIME_DIR");
    // The `*run` test rejects an empty variable before access() is asked about it.
    if (run && *run && ::access(run, W_OK) == 0)
        return std::string(run) + "/telvonex-sim";
    return "/tmp/telvonex-sim-" + std::to_string(::getuid());
}

// The whole --help text as one raw string literal. It describes the options read by litOptions and
// the verbs handled by the simulator's control commands, so it has to be kept in step with both.
std::string texteAide()
{
    return R"(telvonex-sim: a TelvoNex or Micro Telvo II measurement box behind a pseudo-terminal.

Usage: telvonex-sim [OPTION]...

The simulator opens a pseudo-terminal, links it at --link PATH and answers the
box's orders there until it is killed or told to quit. The first line it
prints is: the link path, a tab, the pseudo-terminal, a tab, the model, its
identification text and its speed. It answers only a client whose line speed
equals the box's current speed, and paces what it sends (and what it reads)
at 10 bits a byte.

Options:
  --link PATH        symbolic link to the pseudo-terminal
                     (default $XDG_RUNTIME_DIR/telvonex-sim, else /tmp/telvonex-sim-UID)
  --model MODEL      telvonex (default), mtelvo2 (new Micro Telvo II, 115200 baud)
                     or mtelvo (old Micro Telvo II, 9600 baud only)
  --firmware V       firmware version in the identification (default 1.90 for the
                     TelvoNex, 1.07 for mtelvo2, 1.00 for mtelvo)
  --ident TEXT       whole identification text instead of "WORD VVERSION"
  --bios TEXT        text answered to the BIOS version order 0xC9
                     (default "BIOS TELVONEX V1.02")
  --capsule IN:CODE[:GEN]
                     capsule with identification CODE and generation GEN (0 or 1,
                     default 0) on input IN (0-3); repeatable
  --signal IN:SHAPE:FREQ:AMPLITUDE[:OFFSET]
                     signal on input IN; repeatable. IN is 0-3 (capsule inputs)
                     or a banana socket: 8-10 U1-U3 (+-25 V), 11 U3 on its +-6 V
                     range, 12-14 I1-I3 (+-0.25 A), 15 I3 on its +-1 A range.
                     SHAPE: dc, sine, square, triangle, ramp (sawtooth), noise,
                     linear (OFFSET + AMPLITUDE x t, t in seconds since start),
                     and for the striped rule of the optical fork on input 0
                     (position in metres): fall (released from OFFSET, falls
                     AMPLITUDE metres under gravity, FREQ unused) and swing
                     (AMPLITUDE either side of OFFSET at FREQ); both start
                     when the signal is given (at start, or by the control
                     command "signal").
                     FREQ in Hz. AMPLITUDE (peak) and OFFSET are in the input's
                     unit: volts on a bare input (+-5 V), the capsule's own unit
                     with a known capsule (volts for a voltmeter, degrees for a
                     thermometer ...). With the suffix c they are raw counts
                     (0-4095) instead, the offset then defaulting to 2048.
                     dc gives AMPLITUDE + OFFSET. An input without signal reads
                     mid-scale (2048).
  --scale IN:MIN:MAX[:MIN2:MAX2]
                     physical values at raw 0 and raw 4096 of input IN (0-3),
                     first and second calibre, for a capsule the simulator does
                     not know
  --fast             no pacing: bytes go as fast as the terminal takes them and
                     acquisitions do not wait for their sampling instants (unit tests)
  --log FILE         every order received, one line each: milliseconds since
                     start, the bytes in hexadecimal, and " # reason" when the
                     box did not carry it out; "# MS event" lines for the rest
  --control PATH     UNIX socket taking the control commands below
  --erase-delay S    seconds before the erase order 0xD7 is answered (default 1)
  --erase-code N     reply code of the erase (default 0 = erased)
  --fork-step M      stripe pitch of the optical fork, metres (default 0.0018)
  --flash-out FILE   keeps FILE equal to the flash image (raw bytes from address 0
                     to the highest byte written, 0xFF where nothing was written),
                     rewritten after each change once the line is quiet and at exit
  --help             this text

Control commands (one per line on the --control socket, each answered by one
line "ok ..." or "error: ..."):
  plug IN CODE [GEN]       plug a capsule on input IN (0-3)
  unplug IN                remove it
  signal IN SHAPE FREQ AMPLITUDE [OFFSET]
                           change the signal of an input (as --signal)
  pulse IN BPM             a heart beating at BPM (0-600, 0: none) on input IN (0-3):
                           a square wave in counts around mid-scale, each rising
                           edge a beat of the heart-beat stream 0xD5
  scale IN MIN MAX [MIN2 MAX2]
  target DISTANCE [SPEED]  the radar's target (capsule 85 on input 0): DISTANCE
                           metres away now, moving at SPEED m/s (default 0); the
                           signal of input 0 is the target's distance
  disconnect               close the pseudo-terminal as if the cable were pulled
                           (the link disappears)
  reconnect                a new pseudo-terminal at the same link, and a power cycle:
                           power-up speed, nothing running, boot program left
  stray N [BYTE]           put N stray bytes (default 0xAA) before the next output
  drop N                   lose the next N bytes of output
  mute on|off              stop / resume answering (orders are still obeyed)
  erase-delay S            as the option
  erase-code N             as the option
  reply CODE|none [COUNT]  the next COUNT update records (default 1) get reply CODE
                           (nothing written) or no reply at all
  flash FILE               write the flash image to FILE now (format of --flash-out)
  status                   model, speed, update mode, stream, connection, output
                           level, loaded period (reload µs, samples)
  quit                     end the simulator

Orders: identification 0xDE (text, CR LF) at the box's speed only; speed 0xDF s
(TelvoNex: 0 = 9600, 1 = 19200, 2 = 115200 until the next power cycle); timed
acquisition 'l' (trigger), 'i' (program), 'n' / 'o' c (launch, edge on the logic
input of input c) / 'Q' (launch with a stimulation pulse train), 'm' (stop);
conversions 0x40 + code (2 bytes); capsule identification 'r' (32 bytes);
0xE0 0x78 / 0xE0 0x24 (one byte); analog output 'x' 'v' 'w' 'y'; radar 0x0B
(echo count r of the distance d on input 0: (r + 13) x 12.5 us x 344 m/s = d),
0x0C (the stream: a count every 32.77 ms), 0x0D (its stop); fork 0x0F-0x14;
heart beats 0xD5, 0xD6; frequency 0xD4, 0xD7;
update: 0xFD (identification, CR), 0xC9 (BIOS text, CR), 0xC8 (boot program),
then 0xD7 (erase) and ':' records (reply 0, or 85 on a bad checksum, 10 in the
boot area from 0x3F4000, 31 over bytes not erased). While a stream runs, every
order but its stop is logged and ignored.

Frequency meter: the counts follow the frequency of the input's signal (as set
by --signal or the control command "signal IN square HZ 1"; dc and noise have
none). 0xD4 c g gives its edges over 0.2 s (g = 0) or 1 s (g = 1), after that
time; 0xD7 gives its period in 100 us units after two periods, or 0 after the
longest period it was given when the signal is slower.

Example, the demo box: a TelvoNex V1.90 with a +-6 V voltmeter capsule fed
with a 50 Hz sine of 5 V on input 0, and a thermometer capsule (-40..50 C)
on input 1 with a slow ramp from 10 to 30 C:
  telvonex-sim --model telvonex --firmware 1.90 \
      --capsule 0:80 --signal 0:sine:50:5 \
      --capsule 1:169 --signal 1:ramp:0.02:10:20
)";
}

// Exact, case-sensitive match on the three model names. Anything else, including an empty name or
// "TelvoNex", yields no value, which litOptions turns into an "unknown model" error.
std::optional<Tmodele> litModele(const std::string &nom)
{
    if (nom == "telvonex")
        return Tmodele::TelvoNex;
    if (nom == "mtelvo2")
        return Tmodele::MicroTelvo2;
    if (nom == "mtelvo")
        return Tmodele::MicroTelvo;
    return std::nullopt;
}

// Reads INPUT CODE [GEN] from fields already split, by ':' for --capsule or by spaces for the plug
// command. On failure `c` is left untouched and `erreur` names the first field out of range.
bool litCapsule(const std::vector<std::string> &champs, Toptions::Tcapsule &c, std::string &erreur)
{
    // The field count is checked before any number is read, so "0" and "0:80:1:2" both fail here.
    if (champs.size() < 2 || champs.size() > 3) {
        erreur = "expected INPUT CODE [GEN]";
        return false;
    }
    // litEntier reads with base 0: "0x50" is hexadecimal 80, and a leading 0 means octal, so "010"
    // is 8.
    auto e = litEntier(champs[0]);
    auto code = litEntier(champs[1]);
    // A missing generation defaults to 0. An unreadable third field gives an empty optional, which
    // the generation check below rejects.
    auto gen = champs.size() == 3 ? litEntier(champs[2]) : std::optional<long>(0);
    if (!e || *e < 0 || *e > 3) {
        erreur = "capsule input must be 0-3";
        return false;
    }
    if (!code || *code < 0 || *code > 255) {
        erreur = "capsule code must be 0-255";
        return false;
    }
    if (!gen || *gen < 0 || *gen > 255) {
        erreur = "capsule generation must be 0-255";
        return false;
    }
    // Assigned only after all three checks pass, so a caller never sees a half-filled capsule.
    c = {int(*e), int(*code), int(*gen)};
    return true;
}

// Reads INPUT SHAPE FREQ AMPLITUDE [OFFSET]. The input number is validated by
// Tentrees::entreeSignalValide, and the remaining fields go to litSignal. For example
// "8:sine:50:5" gives input 8 with a 50 Hz sine of amplitude 5.
bool litSignalEntree(const std::vector<std::string> &champs, Toptions::TsignalEntree &s,
                     std::string &erreur)
{
    // This guard protects the read of champs[0]. decoupe always returns at least one field, but
    // the control command "signal" with no words passes an empty list.
    if (champs.empty()) {
        erreur = "expected INPUT SHAPE FREQ AMPLITUDE [OFFSET]";
        return false;
    }
    auto e = litEntier(champs[0]);
    if (!e || !Tentrees::entreeSignalValide(int(*e))) {
        erreur = "signal input must be 0-3 or 8-15";
        return false;
    }
    // The fields after the input are copied into a new vector. litSignal sets `erreur` itself when
    // it fails.
    auto sig = litSignal(std::vector<std::string>(champs.begin() + 1, champs.end()), erreur);
    if (!sig)
        return false;
    s = {int(*e), *sig};
    return true;
}

// Reads MIN MAX and an optional MIN2 MAX2, so exactly 3 or 5 fields. The first pair is the first
// calibre and the second pair the second calibre.
bool litEchelle(const std::vector<std::string> &champs, Toptions::TechelleEntree &e,
                std::string &erreur)
{
    if (champs.size() != 3 && champs.size() != 5) {
        erreur = "expected INPUT MIN MAX [MIN2 MAX2]";
        return false;
    }
    auto entree = litEntier(champs[0]);
    if (!entree || *entree < 0 || *entree > 3) {
        erreur = "scale input must be 0-3";
        return false;
    }
    // Each of the 2 or 4 values must be a finite real, and the first unreadable one is quoted in
    // the message.
    std::vector<double> v;
    for (size_t i = 1; i < champs.size(); ++i) {
        auto r = litReel(champs[i]);
        if (!r) {
            erreur = "bad number '" + champs[i] + "'";
            return false;
        }
        v.push_back(*r);
    }
    // Equal ends would give a scale of zero span and are rejected. Reversed ends pass, so "0:5:-5"
    // is accepted while "0:5:5" is not.
    if (v[0] == v[1] || (v.size() == 4 && v[2] == v[3])) {
        erreur = "a scale needs two different ends";
        return false;
    }
    // With only three fields, calibre2 keeps whatever `e` held. Both callers pass a
    // value-initialised entry, so it stays empty.
    e.entree = int(*entree);
    e.calibre1 = {v[0], v[1]};
    if (v.size() == 4)
        e.calibre2 = Techelle{v[2], v[3]};
    return true;
}

// Scalar options overwrite one another, so the last one given wins. --capsule, --signal and
// --scale append in command-line order. --help only sets `aide`, so a later bad option still makes
// the parse fail.
bool litOptions(int argc, char **argv, Toptions &o, std::string &erreur)
{
    for (int i = 1; i < argc; ++i) {
        std::string nom = argv[i];
        std::string valeur;
        bool avecValeur = false;
        // Only arguments starting with "--" are split, and only at the first '=', so "--link=/a=b"
        // gives the value "/a=b". A flag such as "--fast=x" is accepted, and its value is never
        // looked at.
        if (auto egal = nom.find('='); nom.rfind("--", 0) == 0 && egal != std::string::npos) {
            valeur = nom.substr(egal + 1);
            nom = nom.substr(0, egal);
            avecValeur = true;
        }
        // With an inline value nothing is consumed. Otherwise the next argv entry is taken and `i`
        // advanced past it, even when that entry itself starts with "--". A value-taking option in
        // last position fails with "needs a value".
        auto prend = [&]() -> bool {
            if (avecValeur)
                return true;
            if (i + 1 >= argc) {
                erreur = nom + " needs a value";
                return false;
            }
            valeur = argv[++i];
            return true;
        };
        if (nom == "--help" || nom == "-h") {
            o.aide = true;
        } else if (nom == "--fast") {
            o.boitier.rapide = true;
        } else if (nom == "--link") {
            if (!prend())
                return false;
            o.lien = valeur;
        } else if (nom == "--control") {
            if (!prend())
                return false;
            o.controle = valeur;
        } else if (nom == "--log") {
            if (!prend())
                return false;
            o.journal = valeur;
        } else if (nom == "--flash-out") {
            if (!prend())
                return false;
            o.flashSortie = valeur;
        } else if (nom == "--model") {
            if (!prend())
                return false;
            auto m = litModele(valeur);
            if (!m) {
                erreur = "unknown model '" + valeur + "' (telvonex, mtelvo2, mtelvo)";
                return false;
            }
            o.boitier.modele = *m;
        } else if (nom == "--firmware") {
            if (!prend())
                return false;
            o.boitier.version = valeur;
        } else if (nom == "--ident") {
            if (!prend())
                return false;
            o.boitier.identification = valeur;
        } else if (nom == "--bios") {
            if (!prend())
                return false;
            o.boitier.bios = valeur;
        } else if (nom == "--capsule") {
            if (!prend())
                return false;
            Toptions::Tcapsule c{};
            if (!litCapsule(decoupe(valeur, ':'), c, erreur))
                return false;
            o.capsules.push_back(c);
        } else if (nom == "--signal") {
            if (!prend())
                return false;
            Toptions::TsignalEntree s{};
            if (!litSignalEntree(decoupe(valeur, ':'), s, erreur))
                return false;
            o.signaux.push_back(s);
        } else if (nom == "--scale") {
            if (!prend())
                return false;
            Toptions::TechelleEntree e{};
            if (!litEchelle(decoupe(valeur, ':'), e, erreur))
                return false;
            o.echelles.push_back(e);
        } else if (nom == "--erase-delay" || nom == "--fork-step") {
            if (!prend())
                return false;
            // Both options share one reader, which accepts a finite real of at least 0. The
            // ternary on the left of the assignment picks delaiEffacement or pasFourche.
            auto v = litReel(valeur);
            if (!v || *v < 0) {
                erreur = nom + ": bad value '" + valeur + "'";
                return false;
            }
            (nom == "--erase-delay" ? o.boitier.delaiEffacement : o.boitier.pasFourche) = *v;
        } else if (nom == "--erase-code") {
            if (!prend())
                return false;
            // One reply byte, 0-255; hexadecimal such as "0x55" is accepted through litEntier.
            auto v = litEntier(valeur);
            if (!v || *v < 0 || *v > 255) {
                erreur = "--erase-code: bad value '" + valeur + "'";
                return false;
            }
            o.boitier.codeEffacement = uint8_t(*v);
        } else {
            // Positional arguments and unknown short options also land here.
            erreur = "unknown option '" + nom + "' (see --help)";
            return false;
        }
    }
    return true;
}
