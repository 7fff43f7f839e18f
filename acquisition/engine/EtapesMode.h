#pragma once

#include <QCoro/QCoroTask>

// What an acquisition mode does at each step of the engine: at each tick of
// the timer, when "Acquisition" is pressed and when "Arrêt" is pressed. The
// timed mode's steps are the engine's own (TimerTemps, the launch, the stop),
// and so is the refresh of the current values between acquisitions
// (TmoteurAcq::WMAcqPointAttente), the same in every mode. A mode given no
// steps does nothing.
//
// Each step is part of a sequence that holds the link's turn and awaits what
// it asks of the box; it gives false once the link is destroyed meanwhile,
// after touching nothing more.
class TetapesMode
{
public:
    virtual ~TetapesMode() = default;

    // A tick of the timer while the mode is set up.
    virtual QCoro::Task<bool> tic() { co_return true; }
    // "Acquisition" (the space bar where it applies).
    virtual QCoro::Task<bool> lance() { co_return true; }
    // "Arrêt".
    virtual QCoro::Task<bool> arret() { co_return true; }
};
