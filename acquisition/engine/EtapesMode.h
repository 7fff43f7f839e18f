#pragma once

// What an acquisition mode does at each step of the engine: at each tick of
// the timer, when "Acquisition" is pressed, when "Arrêt" is pressed, and for
// a reading after a tick's time-out. The timed mode's tick, launch and stop
// are the engine's own (TimerTemps, the launch, the stop); only its reading
// after a time-out comes from here. A mode given no steps does nothing.
class TetapesMode
{
public:
    virtual ~TetapesMode() = default;

    virtual void tic() {}          // a tick of the timer while the mode is set up
    virtual void lance() {}        // "Acquisition" (the space bar where it applies)
    virtual void arret() {}        // "Arrêt"
    virtual void pointAttente() {} // one reading after a tick's time-out
};
