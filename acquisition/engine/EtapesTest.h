#pragma once

// The search of the banana inputs in use ("?"): the voltage test (maTestU)
// on U1 … U3, then the current test (maTestI) on I1 … I3. Each asks the box
// for 10 free-running sweeps of four inputs 1 ms apart and switches on the
// inputs whose counts vary by more than 128 (about 3 % of the scale): a
// signal is there. The timer does not run meanwhile: a test's tick is the end
// of its 10 sweeps, when the decoder has them all.

#include "EtapesMode.h"
#include "EtatTelvo.h"

#include <array>

class TdecodeurTelvo;
class Tgraphe;
class TlienTelvo;
class TmoteurAcq;
class TvueMoteur;

// The samples of a test as the decoder keeps them: a row per input, 10 used.
using TvaleursTest = std::array<std::array<int, 11>, 4>;

// What a test found on its three inputs.
struct TevaluationTest
{
    // U3 fits the 6 V range ("6 V" checked) / I3 overflows the 0.25 A one
    // ("1 A" checked).
    bool gamme = false;
    std::array<bool, 3> actives{}; // U1 … U3 / I1 … I3 carry a signal

    bool operator==(const TevaluationTest &) const = default;
};

// Rows 0 … 2 of the voltage test: U1, U2, U3 on their 25 V range. U3 between
// 1600 and 2500 counts fits the 6 V range, where its variation is read four
// times larger.
TevaluationTest evalueTensions(const TvaleursTest &valeurs);
// Rows 0 … 2 of the current test: I1, I2, I3 on their 0.25 A range. I3 that
// reaches either end of it needs the 1 A range.
TevaluationTest evalueCourants(const TvaleursTest &valeurs);

class TetapesTest : public TetapesMode
{
public:
    // `mode`: maTestU or maTestI.
    TetapesTest(TmodeAcq mode, TmoteurAcq &moteur, TetatAcquisition &acq, Tgraphe &graphe,
                TlienTelvo &lien, TdecodeurTelvo &decodeur, TvueMoteur &vue);

    // The test's orders, the decoder set to read its sweeps.
    QCoro::Task<bool> lance() override;
    // Its 10 sweeps are in: the inputs found are switched on, the range box
    // set; the voltage test goes on with the current test, which ends in the
    // timed mode.
    QCoro::Task<bool> tic() override;

private:
    const TmodeAcq mode;
    TmoteurAcq &moteur;
    TetatAcquisition &acq;
    Tgraphe &graphe;
    TlienTelvo &lien;
    TdecodeurTelvo &decodeur;
    TvueMoteur &vue;
};
