#pragma once
// Capsule recognition: applies the codes of one identification frame to the
// channels of inputs 0-3. A capsule must be seen on two frames in a row to
// activate its channel, and must be missing on two frames to deactivate it.
#include "Catalogue.h"

#include <QString>
#include <array>
#include <cstdint>

class Tcourbe;

// One identification frame as the decoder leaves it.
struct TtrameReco
{
    std::array<int, 4> gammeCapsule{}; // generation on inputs 0..3
    std::array<int, 4> recoCapsule{};  // code on inputs 0..3, 0 = none
    std::array<int, 8> MesureEA{};     // raw counts: inputs 0..3, then their second calibre
};

struct TresultatReco
{
    bool ModifReconnaissance = false; // a channel appeared, went or changed capsule
    bool RadarDetecte = false;        // a radar is on input 0
    int NbreVoie = 0;                 // inputs 0..3 active with a capsule
    QString message;                  // to show to the user (empty: nothing to show)
    // The capsule was newly set up on this input (its values, unit and range
    // were replaced); special capsules start their own set-up from here.
    std::array<bool, 4> capsuleNouvelle{};
};

// What the window does once the codes are applied.
enum TsuiteReco {
    srAfficheReglage,   // re-derive the whole set-up (AfficheReglage)
    srValeursCourantes, // only refresh the current values
};

extern const QString messageRadarEntree; // "Brancher le radar sur l'entrée 1"

class TreconnaissanceCapsules
{
public:
    explicit TreconnaissanceCapsules(const TtableCapsules &table) : table_(table) {}

    // Capsule of a code: its own generation's slot, else the other generation's.
    const Tcapsule *cherche(int gamme, int code) const;

    // Runs after each identification frame; voies[k] is the channel of input k.
    // Never shows anything: the message, when there is one, is for the caller.
    TresultatReco applique(const TtrameReco &trame, const std::array<Tcourbe *, 4> &voies);

    // Input where a misplaced radar was last reported (-1: none yet).
    int oldVoieRadar = -1;

private:
    const TtableCapsules &table_;
};

// Ordinary capsules: the set-up is re-derived when it changed, on the first
// recognition after a detection, or when no channel is acquired (NbreVoie:
// resultat.NbreVoie plus the banana inputs in use); otherwise only the current
// values are refreshed.
TsuiteReco suiteReconnaissance(bool ModifReconnaissance, bool testEnCours, int NbreVoie);
