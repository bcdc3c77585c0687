/*
 * Checks how a component's frame steps are paused, with or without an end time, and how they
 * resume, also across deactivation and destruction. Steppers append their tags to one list reached
 * through g_Steps, which the fixture sets before each test and clears after it, so a frame reads
 * as one sequence. TimeNoter records scene times instead, which lets a resume be matched to a
 * particular frame. The tests set pauses, advance the application with Tick and compare what was
 * recorded.
 */
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string>* g_Steps = nullptr;

struct Stepper : Component {
    explicit Stepper(std::string t) : tag(std::move(t)) {}
    void Update() override { g_Steps->push_back(tag); }
    // The apostrophe marks a late step: one frame of A and B reads A, B, A', B'.
    void LateUpdate() override { g_Steps->push_back(tag + "'"); }
    std::string tag;
};

// Notes the scene time of every frame it steps in.
struct TimeNoter : Component {
    void Update() override { seen.push_back(Time().PreciseTime()); }
    std::vector<double> seen;
};

class PausedStepsTest : public ::testing::Test {
protected:
    void SetUp() override { g_Steps = &steps; }
    void TearDown() override { g_Steps = nullptr; }
    // Hands the steps over and leaves the list empty, so each check sees only what ran since the
    // last Take. Called without using the result, it discards earlier frames.
    std::vector<std::string> Take() { return std::exchange(steps, {}); }
    template <class T, class... A> T* Make(const char* name, A&&... args) {
        return app.ActiveScene().CreateGameObject(name)->AddComponent<T>(std::forward<A>(args)...);
    }
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            app.Tick(dt);
        }
    }

    Application app;
    std::vector<std::string> steps;
};

} // namespace

TEST_F(PausedStepsTest, APausedComponentSkipsEveryStepAndResumesInItsOldPlace) {
    Stepper* a = Make<Stepper>("a", "A");
    Stepper* b = Make<Stepper>("b", "B");
    Make<Stepper>("c", "C");
    app.Tick(0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A", "B", "C", "A'", "B'", "C'"}));

    b->PauseSteps();
    EXPECT_TRUE(b->StepsPaused());
    EXPECT_TRUE(b->IsActiveAndEnabled()) << "a pause is not a switch-off";
    Run(2, 0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A", "C", "A'", "C'", "A", "C", "A'", "C'"}));

    a->PauseSteps(); // paused by another's step, mid-frame: from its next step on
    b->ResumeSteps();
    app.Tick(0.1f);
    // B comes before C again: resuming must not enrol it anew at the end.
    EXPECT_EQ(Take(), (std::vector<std::string>{"B", "C", "B'", "C'"}));
}

TEST_F(PausedStepsTest, ATimedPauseEndsOnTheFirstFrameAtOrPastItsTime) {
    struct Case {
        float dt;
        double until; // seconds after the pause
    };
    // 0.35 falls between frames of 0.1, 0.3 falls on a frame boundary where rounding decides, and
    // 0.0 is due at once. The checks compare recorded times, not frame counts, so rounding cannot
    // upset them.
    const Case cases[] = {{0.1f, 0.35}, {0.1f, 0.3}, {1.0f / 60.0f, 0.4}, {0.25f, 0.0}, {0.3f, 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << ", until +" << c.until);
        Application fresh;
        auto* noter = fresh.ActiveScene().CreateGameObject("n")->AddComponent<TimeNoter>();
        fresh.Tick(c.dt);
        const double until = fresh.Time().PreciseTime() + c.until;
        noter->PauseStepsUntil(until);
        noter->seen.clear();
        std::vector<double> pausedFrames;
        // Each pass notes a frame that went by without a step; the frame that resumes ends the
        // loop before being noted. With dt 0.1 and +0.35 the pause set at 0.1 ends at 0.45: 0.2,
        // 0.3 and 0.4 are noted, 0.5 steps. The one-second margin turns a pause that never ends
        // into a failure instead of an endless loop.
        for (fresh.Tick(c.dt); noter->seen.empty() && fresh.Time().PreciseTime() < until + 1.0;
             fresh.Tick(c.dt)) {
            pausedFrames.push_back(fresh.Time().PreciseTime());
        }
        ASSERT_EQ(noter->seen.size(), 1u) << "never resumed";
        EXPECT_GE(noter->seen.front(), until) << "resumed early";
        for (double t : pausedFrames) {
            EXPECT_LT(t, until) << "a frame at or past the time went by paused";
        }
        fresh.Tick(c.dt);
        EXPECT_EQ(noter->seen.size(), 2u) << "steps every frame again";
    }
}

TEST_F(PausedStepsTest, OnlyTheLatestPauseDecidesWhenStepsResume) {
    TimeNoter* later = Make<TimeNoter>("later");
    TimeNoter* forever = Make<TimeNoter>("forever");
    app.Tick(0.1f);
    later->PauseStepsUntil(0.5);
    later->PauseStepsUntil(1.0); // moved on: the first time no longer applies
    // The end at 0.5 is dropped by the resume and must not come back to wake the untimed pause
    // that follows.
    forever->PauseStepsUntil(0.5);
    forever->ResumeSteps();
    forever->PauseSteps(); // until told
    later->seen.clear();
    forever->seen.clear();
    Run(5, 0.1f); // to 0.6 s
    EXPECT_TRUE(later->seen.empty());
    Run(5, 0.1f); // to 1.1 s
    EXPECT_FALSE(later->seen.empty());
    EXPECT_GE(later->seen.front(), 1.0 - 1e-9);
    EXPECT_TRUE(forever->seen.empty());
    EXPECT_TRUE(forever->StepsPaused());
}

TEST_F(PausedStepsTest, DeactivationEndsAPauseAndDestructionForgetsItsTimedEnd) {
    Stepper* a = Make<Stepper>("a", "A");
    Stepper* doomed = Make<Stepper>("doomed", "D");
    app.Tick(0.1f);
    Take();

    a->PauseSteps();
    a->GetGameObject().SetActive(false); // parked, as in a pool
    // No Tick runs between the two switches, so deactivation itself has to end the pause.
    a->GetGameObject().SetActive(true);  // taken again: steps as a fresh one would
    EXPECT_FALSE(a->StepsPaused());
    doomed->PauseStepsUntil(0.3);
    app.Destroy(&doomed->GetGameObject());
    Run(4, 0.1f); // past the destroyed one's time: nothing reaches it
    EXPECT_EQ(Take(), (std::vector<std::string>{"A", "A'", "A", "A'", "A", "A'", "A", "A'"}));

    a->GetGameObject().SetActive(false);
    a->PauseSteps(); // switched off already: nothing to pause
    a->GetGameObject().SetActive(true);
    app.Tick(0.1f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A", "A'"}));
}

TEST_F(PausedStepsTest, ManyTimedPausesAskedOutOfTimeOrderEachEndOnTheirOwnFrame) {
    // Each one steps once, then pauses for its own length: the times asked come in and out
    // of order, one after another, for many frames.
    struct Repauser : Component {
        explicit Repauser(double d) : delay(d) {}
        void Update() override {
            seen.push_back(Time().PreciseTime());
            // Pauses from inside its own step. With delay 0.0 the end is the current time, and the
            // next step must come in the next frame.
            PauseStepsUntil(Time().PreciseTime() + delay);
        }
        double delay;
        std::vector<double> seen;
    };
    // Never paused, so its record holds the time of every frame and serves as the reference below.
    TimeNoter* clock = Make<TimeNoter>("clock");
    const double delays[] = {0.3, 0.05, 0.0, 0.2, 0.1, 0.25, 0.017, 0.5, 0.1, 0.07};
    std::vector<Repauser*> pausers;
    for (double d : delays) {
        pausers.push_back(Make<Repauser>("p", d));
    }
    Run(240, 1.0f / 60.0f);

    const std::vector<double>& frames = clock->seen;
    for (const Repauser* p : pausers) {
        SCOPED_TRACE(testing::Message() << "delay " << p->delay);
        ASSERT_GT(p->seen.size(), 2u);
        EXPECT_EQ(p->seen.front(), frames.front());
        for (std::size_t i = 1; i < p->seen.size(); ++i) {
            // Summed exactly as in Update, so both round alike. With delay 0.07 at 60 frames a
            // second, four frames make 0.067 and five make 0.083, so it steps on every fifth.
            const double due = p->seen[i - 1] + p->delay;
            auto first = std::find_if(frames.begin(), frames.end(),
                                      [&](double t) { return t > p->seen[i - 1] && t >= due; });
            ASSERT_NE(first, frames.end());
            EXPECT_EQ(p->seen[i], *first) << "step " << i;
        }
        // The loop above only checks steps that happened; this one finds a last pause that
        // outlasted its due frame.
        auto next = std::find_if(frames.begin(), frames.end(), [&](double t) {
            return t > p->seen.back() && t >= p->seen.back() + p->delay;
        });
        EXPECT_EQ(next, frames.end()) << "a due frame went by paused";
    }
}
