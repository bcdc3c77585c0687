/*
 * Drives an Application in fixed frames of 1/60 s and checks when routines and delayed calls run
 * relative to Update, LateUpdate and the end of the frame. The Host component supplies small
 * coroutines that append to one shared log, and comparing that log in order exposes a step that
 * runs early, late or twice. Routines are started first and then moved on by ticks; clearing the
 * log in between isolates what one frame did.
 */
#include "engine/app/Application.h"
#include "engine/core/FramePool.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

class Host : public Component {
public:
    std::vector<std::string> log;
    RoutineHandle handle;
    // Seconds awaits this one object three times, so each await has to count a fresh second
    // instead of finding the wait already spent.
    WaitForSeconds second{1.0f};
    bool flag = false;

    Routine Frames() {
        log.push_back("step0");
        co_await NextFrame{};
        log.push_back("step1");
        co_await NextFrame{};
        log.push_back("step2");
    }

    Routine Seconds() {
        for (int i = 0; i < 3; ++i) {
            co_await second;
            // Turns scene time into a frame number. Sixty steps of 1/60 s may add up to slightly
            // less than 1.0, and adding 0.5 before the cast still yields 60 rather than 59.
            log.push_back("tick@" + std::to_string(static_cast<int>(Time().Time() * 60.0f + 0.5f)));
        }
    }

    Routine Condition() {
        co_await WaitUntil{[this] { return flag; }};
        log.push_back("flag");
    }

    Routine EndFrame() {
        co_await EndOfFrame{};
        log.push_back("end");
    }

    // The coroutine keeps only the pointer, so the text behind tag must outlive the routine; the
    // string literals passed by the tests do.
    Routine EveryEndOfFrame(const char* tag) {
        for (;;) {
            co_await EndOfFrame{};
            log.push_back(tag);
            co_await NextFrame{}; // and back to the end of the next frame
        }
    }

    Routine StopSelf() {
        co_await NextFrame{}; // the handle is known once StartRoutine has returned
        log.push_back("before");
        StopRoutine(handle);
        log.push_back("same step continues");
        // Stopping does not cut the running step short. The routine suspends here and is not
        // resumed, so the last entry is never logged.
        co_await NextFrame{};
        log.push_back("never");
    }

    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }

    void Update() override { log.push_back("update"); }
    void LateUpdate() override { log.push_back("late"); }
};

class RoutineTest : public ::testing::Test {
protected:
    // The body runs after app has been constructed, so the active scene exists by the time the
    // host is made.
    RoutineTest() { host = app.ActiveScene().CreateGameObject("host")->AddComponent<Host>(); }
    void Frame() { app.Tick(1.0f / 60.0f); }
    Application app;
    Host* host;
};

} // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOncePerFrameAfterUpdate) {
    // Frames runs up to its first co_await inside this call, which logs step0 without a tick. The
    // first tick resumes it between Update and LateUpdate, and the second lets it reach its end,
    // leaving nothing running.
    host->handle = host->StartRoutine(host->Frames());
    EXPECT_EQ(host->log, (std::vector<std::string>{"step0"}));
    EXPECT_TRUE(host->IsRunning(host->handle));
    host->log.clear();
    Frame();
    EXPECT_EQ(host->log, (std::vector<std::string>{"update", "step1", "late"}));
    Frame();
    EXPECT_FALSE(host->IsRunning(host->handle));
    EXPECT_EQ(app.Routines().RunningCount(), 0);
}

// An object made ahead plans its routines by making them: none of their steps may run then, and
// the room made holds their frames.
TEST_F(RoutineTest, APlannedRoutineRunsNothingAndFindsItsFrameWaiting) {
    Routine sample = host->Frames();
    const std::size_t size = sample.FrameSize();
    ASSERT_GT(size, 0u);
    // Counted while sample still holds its own frame. The later check takes the larger of this
    // count and 2, so it demands room for both planned routines even if the pool had nothing free
    // here.
    const std::size_t free = FramePool::FreeCount(size);
    app.Routines().Plan(std::move(sample));
    app.Routines().Plan(host->Frames());
    app.Routines().ReservePlanned();
    EXPECT_TRUE(host->log.empty());
    EXPECT_EQ(app.Routines().RunningCount(), 0);
    EXPECT_GE(FramePool::FreeCount(size), std::max<std::size_t>(free, 2));
    app.Routines().ForgetPlans();
}

TEST_F(RoutineTest, ReusableWaitCountsSceneSeconds) {
    host->StartRoutine(host->Seconds());
    // The third wait ends at frame 180, so 200 frames cover it and would also reveal a tick at a
    // wrong frame in between.
    for (int i = 0; i < 200; ++i) {
        Frame();
    }
    std::vector<std::string> ticks;
    for (auto& l : host->log) {
        if (l.rfind("tick", 0) == 0) {
            ticks.push_back(l);
        }
    }
    EXPECT_EQ(ticks, (std::vector<std::string>{"tick@60", "tick@120", "tick@180"}));
}

TEST_F(RoutineTest, ConditionAndEndOfFrameWaits) {
    host->StartRoutine(host->Condition());
    host->StartRoutine(host->EndFrame());
    host->log.clear();
    Frame();
    EXPECT_EQ(host->log, (std::vector<std::string>{"update", "late", "end"}));
    // Set between ticks, so the next frame is the first to find the condition true, and its entry
    // lands after update and before late. The end entry does not return because EndFrame finished
    // in the frame before.
    host->flag = true;
    host->log.clear();
    Frame();
    EXPECT_EQ(host->log, (std::vector<std::string>{"update", "flag", "late"}));
}

// The end-of-frame walk is skipped when nobody waits for it: waits that end in every other
// way (stopped, resumed, turned into other waits) must leave the others still heard.
TEST_F(RoutineTest, EndOfFrameWaitsAreHeardWhateverBecameOfTheOthers) {
    host->StartRoutine(host->EveryEndOfFrame("a"));
    RoutineHandle b = host->StartRoutine(host->EveryEndOfFrame("b"));
    RoutineHandle once = host->StartRoutine(host->EndFrame());
    host->StopRoutine(once); // stopped while waiting
    host->log.clear();
    Frame();
    EXPECT_EQ(host->log, (std::vector<std::string>{"update", "late", "a", "b"}));
    host->StopRoutine(b);
    for (int i = 0; i < 3; ++i) {
        host->log.clear();
        Frame();
        EXPECT_EQ(host->log, (std::vector<std::string>{"update", "late", "a"})) << "frame " << i;
    }
    host->GetGameObject().SetActive(false); // stops them all
    host->GetGameObject().SetActive(true);
    // The earlier waits all ended through deactivation, so this checks that a new end-of-frame
    // wait is still noticed afterwards. A surviving "a" routine would show up in the log too.
    host->StartRoutine(host->EndFrame());
    host->log.clear();
    Frame();
    EXPECT_EQ(host->log, (std::vector<std::string>{"update", "late", "end"}));
}

TEST_F(RoutineTest, StopOneStopAllAndStopOnDeactivation) {
    RoutineHandle a = host->StartRoutine(host->Frames());
    RoutineHandle b = host->StartRoutine(host->Seconds());
    host->StopRoutine(a);
    EXPECT_FALSE(host->IsRunning(a));
    EXPECT_TRUE(host->IsRunning(b));
    host->StopAllRoutines();
    EXPECT_FALSE(host->IsRunning(b));

    RoutineHandle c = host->StartRoutine(host->Seconds());
    host->GetGameObject().SetActive(false);
    EXPECT_FALSE(host->IsRunning(c));
    EXPECT_EQ(app.Routines().RunningCount(), 0);

    // Capturing has to begin before the refused start, since the message is logged during that
    // call. The refusal itself shows as a handle that tests false.
    LogCapture capture;
    EXPECT_FALSE(host->StartRoutine(host->Frames())) << "no routine starts on an inactive object";
    EXPECT_TRUE(capture.ContainsPart("cannot start"));
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
    // The handle must be stored before the first tick, because StopSelf reads it from the host
    // when it resumes. The second tick then shows only update and late.
    host->handle = host->StartRoutine(host->StopSelf());
    Frame();
    Frame();
    EXPECT_EQ(host->log, (std::vector<std::string>{"update", "before", "same step continues", "late", "update",
                                                   "late"}));
    EXPECT_EQ(app.Routines().RunningCount(), 0);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    LogCapture capture;
    host->StartRoutine(host->Throws());
    RoutineHandle other = host->StartRoutine(host->Seconds());
    // The exception is thrown on this tick, when Throws resumes from its wait. The next tick shows
    // that frames go on, with the other routine still inside its one-second wait.
    Frame();
    Frame();
    EXPECT_TRUE(capture.ContainsPart("boom"));
    EXPECT_TRUE(host->IsRunning(other));
}

TEST_F(RoutineTest, DelayedCallRunsOnceWhenDueAndSkipsDestroyedTarget) {
    struct Caller : Component {
        int calls = 0;
        void Ring() { ++calls; }
    };
    auto* c = app.ActiveScene().CreateGameObject("c")->AddComponent<Caller>();
    c->Invoke(&Caller::Ring, 1.5f);
    EXPECT_TRUE(c->IsInvoking());
    // 89 frames make about 1.483 s, just short of the 1.5 s delay, so the call must not have
    // happened yet.
    for (int i = 0; i < 89; ++i) {
        Frame();
    }
    EXPECT_EQ(c->calls, 0);
    Frame(); // 90 frames of 1/60 s is 1.5 s
    EXPECT_EQ(c->calls, 1);
    for (int i = 0; i < 100; ++i) {
        Frame();
    }
    EXPECT_EQ(c->calls, 1);

    auto* d = app.ActiveScene().CreateGameObject("d")->AddComponent<Caller>();
    Handle<Caller> gone(d);
    // Due after about 6 frames, so the 20 frames below run well past the moment the call would
    // have been made. The handle is checked at the end because d itself may no longer be
    // dereferenced.
    d->Invoke(&Caller::Ring, 0.1f);
    app.Destroy(&d->GetGameObject());
    for (int i = 0; i < 20; ++i) {
        Frame(); // the sanitizers catch any touch of the destroyed component
    }
    EXPECT_FALSE(gone);
}

// Unlike routines, which end when their object is deactivated, a pending Invoke still fires. The
// 0.5 s delay is due around frame 30, and 40 frames leave a margin while still expecting exactly
// one call.
TEST_F(RoutineTest, DelayedCallSurvivesDeactivation) {
    struct Caller : Component {
        int calls = 0;
        void Ring() { ++calls; }
    };
    auto* c = app.ActiveScene().CreateGameObject("c")->AddComponent<Caller>();
    c->Invoke(&Caller::Ring, 0.5f);
    c->GetGameObject().SetActive(false);
    for (int i = 0; i < 40; ++i) {
        Frame();
    }
    EXPECT_EQ(c->calls, 1);
}
