// A curve's values kept step by step: whatever times a playing asks for, in whatever order of
// playings, the answer is the curve's own value at that time.

#include "game/utils/CurveStepCache.h"

#include <gtest/gtest.h>

#include <vector>

using namespace drenchwick;
using Key = engine::AnimationCurve::Key;

namespace {

// Climbs past its goal to 1.08 at 0.45 s and settles at 1 after one second, so the tests cover a
// rise, a peak and a fall.
const engine::AnimationCurve kRise({Key{0.0f, 0.0f, 3.0f, 3.0f}, Key{0.45f, 1.08f, 0.0f, 0.0f},
                                    Key{1.0f, 1.0f, 0.0f, 0.0f}});

// Plays the cache through the times a steady step gives, as a rise does.
std::vector<float> Play(CurveStepCache& cache, float dt, int steps) {
    std::vector<float> values;
    float counter = 0.0f;
    for (int step = 0; step < steps; ++step) {
        counter += dt;
        values.push_back(cache.At(static_cast<std::size_t>(step), counter));
    }
    return values;
}

// Adds up the time exactly as Play does. Computing (step + 1) * dt instead could round
// differently, and the tests compare the values for exact equality.
std::vector<float> Expected(const engine::AnimationCurve& curve, float dt, int steps) {
    std::vector<float> values;
    float counter = 0.0f;
    for (int step = 0; step < steps; ++step) {
        counter += dt;
        values.push_back(curve.Evaluate(counter));
    }
    return values;
}

} // namespace

TEST(CurveStepCache, AnswersTheCurveWhetherTheTimesRepeatOrNot) {
    struct Case {
        const char* what;
        float firstDt;
        float secondDt;
        int steps;
    };
    // Each row plays one full second or more of the curve: 60 steps of 1/60, 50 of 1/50 (and 50 of
    // 1/60 just short of it), or 240 of 1/240.
    const Case cases[] = {
        {"the same frame rate again", 1.0f / 60.0f, 1.0f / 60.0f, 60},
        {"a different frame rate the second time", 1.0f / 60.0f, 1.0f / 50.0f, 50},
        {"more steps than it keeps", 1.0f / 240.0f, 1.0f / 240.0f, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurveStepCache cache(64);
        cache.Follow(kRise);
        // The first playing meets an empty cache, the second meets the steps left by the first,
        // and the third returns to the first rate after the second has run. With differing rates
        // the same step number stands for another time, 1/60 against 1/50 at step 0.
        EXPECT_EQ(Play(cache, c.firstDt, c.steps), Expected(kRise, c.firstDt, c.steps));
        EXPECT_EQ(Play(cache, c.secondDt, c.steps), Expected(kRise, c.secondDt, c.steps));
        EXPECT_EQ(Play(cache, c.firstDt, c.steps), Expected(kRise, c.firstDt, c.steps));
    }
}

TEST(CurveStepCache, AChangedCurveIsFollowedAndAnUnchangedOneKeepsItsSteps) {
    CurveStepCache cache(64);
    cache.Follow(kRise);
    const float dt = 1.0f / 60.0f;
    // Fills the cache at the very times the next curve is asked for, so matching times alone would
    // bring back the old curve's values.
    Play(cache, dt, 60);

    const engine::AnimationCurve fade({Key{0.0f, 1.0f, 0.0f, 0.0f}, Key{1.0f, 0.0f, -2.5f, -2.5f}});
    cache.Follow(fade);
    EXPECT_EQ(Play(cache, dt, 60), Expected(fade, dt, 60)) << "nothing kept from the old curve answers";

    // The curve passed in is a temporary that is gone after the call, yet the playing that follows
    // must still be answered.
    cache.Follow(engine::AnimationCurve(fade.Keys())); // equal keys: the same curve
    EXPECT_EQ(Play(cache, dt, 60), Expected(fade, dt, 60));
}

TEST(CurveStepCache, PlayingsStartedInsideAPhysicsStepAndInAFrameBothReadBackTheirOwnTimes) {
    CurveStepCache cache(64);
    cache.Follow(kRise);
    // A first step of the physics step's length, then frames; or frames from the start.
    auto play = [&cache](float first) {
        std::vector<float> values;
        float counter = 0.0f;
        for (std::size_t step = 0; step < 60; ++step) {
            // Only the first step varies, but it shifts every later time: after 1/50 the second
            // step is at about 0.0367 s, after 1/60 at 0.0333 s. A step number is therefore not
            // enough to identify a value.
            counter += step == 0 ? first : 1.0f / 60.0f;
            values.push_back(cache.At(step, counter));
        }
        return values;
    };
    auto expected = [](float first) {
        std::vector<float> values;
        float counter = 0.0f;
        for (int step = 0; step < 60; ++step) {
            counter += step == 0 ? first : 1.0f / 60.0f;
            values.push_back(kRise.Evaluate(counter));
        }
        return values;
    };
    // Later rounds make each start follow a playing with other times, so values kept from one must
    // not leak into the next.
    for (int round = 0; round < 3; ++round) {
        for (float first : {1.0f / 50.0f, 1.0f / 60.0f, 1.0f / 30.0f}) {
            EXPECT_EQ(play(first), expected(first)) << "first step " << first << ", round " << round;
        }
    }
}
