/*
 * Synthesizes the sound bank and measures its clips sample by sample: length, loudness, loop flag
 * and how they end. A second test builds the bank twice and expects identical samples, so the
 * synthesis may not depend on anything that changes between calls.
 */
#include "app/audio/SoundBank.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace drenchwick::audio;

TEST(SoundBankTest, EveryClipTheGameNamesIsThereAndAudible) {
    SoundBank bank = SoundBank::Synthesized();
    struct Expect {
        const char* name;
        float minSeconds;
        float maxSeconds;
        bool loops;
    };
    // The lengths are ranges, so a sound can be retuned without touching the test, while the loop
    // flag must match exactly.
    const Expect expected[] = {{"hose", 0.5f, 2.0f, true},    {"hit", 0.05f, 0.5f, false},
                               {"pickup", 0.1f, 0.5f, false}, {"levelup", 0.4f, 1.5f, false},
                               {"win", 0.8f, 3.0f, false},    {"loss", 0.8f, 3.0f, false},
                               {"music", 8.0f, 60.0f, true}};
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.name);
        const SoundClip* clip = bank.Find(e.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->Seconds(), e.minSeconds);
        EXPECT_LE(clip->Seconds(), e.maxSeconds);
        EXPECT_EQ(clip->loops, e.loops);
        int peak = 0;
        for (std::int16_t s : clip->samples) {
            // Widened to int before abs, because the magnitude of -32768 does not fit in 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_GT(peak, 20000) << "loud enough to hear";
        // No click at the ends: a loop's seam jumps no more than its samples do inside, and a
        // one-shot fades out to silence.
        int biggestStep = 0;
        // Finds the largest jump between neighbouring samples, the yardstick for the seam below.
        for (std::size_t i = 1; i < clip->samples.size(); ++i) {
            biggestStep = std::max(biggestStep, std::abs(clip->samples[i] - clip->samples[i - 1]));
        }
        // A loop plays its first sample right after its last, so this is the jump heard at each
        // repeat.
        int seam = std::abs(clip->samples.back() - clip->samples.front());
        if (e.loops) {
            EXPECT_LE(seam, biggestStep);
        } else {
            EXPECT_LT(std::abs(static_cast<int>(clip->samples.back())), 1000);
        }
    }
    // An unknown name gives null, so callers have to check the result.
    EXPECT_EQ(bank.Find("trumpet"), nullptr);
}

TEST(SoundBankTest, TheSameSoundsComeOutEveryTime) {
    SoundBank a = SoundBank::Synthesized();
    SoundBank b = SoundBank::Synthesized();
    // Asserted, since the loop below indexes both banks with the size of the first.
    ASSERT_EQ(a.Clips().size(), b.Clips().size());
    for (std::size_t i = 0; i < a.Clips().size(); ++i) {
        EXPECT_EQ(a.Clips()[i].samples, b.Clips()[i].samples) << a.Clips()[i].name;
    }
}
