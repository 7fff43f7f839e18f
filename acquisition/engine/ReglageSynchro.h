#pragma once

// The trigger settings as the engine hands them to the trigger dialog and
// takes them back.

#include "EtatTelvo.h"

#include <QString>

constexpr int seuilMini = 96;
constexpr int seuilMaxi = 4000;
constexpr int seuilMilieu = 2048;

struct TreglageSynchro
{
    TmodeSynchro modeSynchro = msManuel;
    int VoieSynchro = 0;
    int valeurSynchro = seuilMilieu; // raw count
    bool montant = true;
    bool preTrig = false;
    bool loupeAuto = false;
    bool boutonSeul = false;
    bool CapsuleStimul = false; // a stimulation capsule fixes the mode

    bool operator==(const TreglageSynchro &) const = default;
};

// A channel that can trigger: index and name.
struct TvoieSynchro
{
    int index = 0;
    QString nom;
};
