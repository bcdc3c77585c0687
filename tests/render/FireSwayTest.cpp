#include "app/render/FireSway.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using drenchwick::render::FireSway;

namespace {
bool SameBits(const FireSway::Drift& a, const FireSway::Drift& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

// The looked-up drift must be the worked-out one to the bit, or fires would flicker
// differently from one frame to the next: across repeats, phases that share a slot, and a
// table that fills up and starts again.
TEST(FireSwayTest, AnswersWhatWorkingItOutGivesForEveryPhaseAndRepeat) {
    FireSway sway;
    std::vector<float> phases;
    for (int i = 0; i < 3000; ++i) {
        phases.push_back(static_cast<float>((i * 7919) % 10007) / 10007.0f);
    }
    phases.push_back(0.0f);
    phases.push_back(-0.0f); // equal to 0 but not the same bits
    for (int round = 0; round < 3; ++round) {
        for (float phase : phases) {
            ASSERT_TRUE(SameBits(sway.For(phase), FireSway::Work(phase)))
                << "phase " << phase << " round " << round;
        }
    }
    // A fire seen every frame among many others keeps its answer.
    for (int frame = 0; frame < 4; ++frame) {
        for (int i = 0; i < 200; ++i) {
            float phase = static_cast<float>(i) * 0.004f;
            ASSERT_TRUE(SameBits(sway.For(phase), FireSway::Work(phase)));
        }
    }
}
