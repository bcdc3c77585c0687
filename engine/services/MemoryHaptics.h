/*
 * Records haptic requests in the order they came, so a test can compare them with what it
 * expected.
 */
#pragma once

#include "engine/services/HapticsService.h"

#include <vector>

namespace engine {

// Keeps every request, for tests.
class MemoryHaptics : public HapticsService {
public:
    void Initialize() override { ++m_Initializations; }
    void Play(Pattern pattern) override { m_Played.push_back(pattern); }

    const std::vector<Pattern>& Played() const { return m_Played; }
    int Initializations() const { return m_Initializations; }
    // Forgets the patterns but keeps the initialisation count.
    void Clear() { m_Played.clear(); }

private:
    std::vector<Pattern> m_Played;
    int m_Initializations = 0;
};

} // namespace engine
