#pragma once

#include <cstdint>

namespace engine {

// Scene time, advanced only by the frame delta handed to the application.
class FrameTime {
public:
    float Time() const { return static_cast<float>(m_Time); } // seconds since the application started
    double PreciseTime() const { return m_Time; }
    float DeltaTime() const {
        return m_InFixedStep ? m_FixedDelta : m_Delta;
    } // the fixed step inside physics steps
    float FrameDelta() const { return m_Delta; }
    float FixedDeltaTime() const { return m_FixedDelta; }
    float TimeSinceLevelLoad() const { return static_cast<float>(m_Time - m_LevelLoadTime); }
    std::uint64_t FrameCount() const { return m_Frame; }
    bool InFixedStep() const { return m_InFixedStep; }
    bool InEndOfFrame() const { return m_InEndOfFrame; }

private:
    friend class Application;
    double m_Time = 0.0;
    double m_LevelLoadTime = 0.0;
    float m_Delta = 0.0f;
    float m_FixedDelta = 0.02f;
    std::uint64_t m_Frame = 0;
    bool m_InFixedStep = false;
    bool m_InEndOfFrame = false;
};

} // namespace engine
