#include "app/frontend/FrameStepper.h"

namespace drenchwick::frontend {

int FrameStepper::Advance(double realSeconds) {
    if (realSeconds > 0.0) {
        m_Accumulated += realSeconds;
    }
    int steps = 0;
    // A whisker of slack, so 60 Hz frames measured a hair short still give one step each.
    while (m_Accumulated + 1e-4 * kStep >= kStep && steps < kMaxStepsPerFrame) {
        m_Accumulated -= kStep;
        ++steps;
    }
    if (m_Accumulated >= kStep) {
        m_Accumulated = 0.0; // the stall is not caught up
    }
    if (m_Accumulated < 0.0) {
        m_Accumulated = 0.0;
    }
    return steps;
}

} // namespace drenchwick::frontend
