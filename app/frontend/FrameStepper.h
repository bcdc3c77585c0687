#pragma once

namespace drenchwick::frontend {

// Turns real frame times into fixed simulation steps of 1/60 s: time accumulates and each
// whole step is run once. After a stall (a dragged window, a breakpoint) at most a few steps
// are run and the rest of the backlog is dropped, so the game never races to catch up.
class FrameStepper {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxStepsPerFrame = 4;

    // The steps to run for `realSeconds` of real time since the last call.
    int Advance(double realSeconds);
    double Backlog() const {
        return m_Accumulated;
    }                                     // real time not yet stepped, under one step after Advance
    void Reset() { m_Accumulated = 0.0; } // e.g. coming back from the background

private:
    double m_Accumulated = 0.0;
};

} // namespace drenchwick::frontend
