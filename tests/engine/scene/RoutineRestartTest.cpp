#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

// [Routines][Restart] A restart in place must leave every run exactly as a stop then a start
// would: the same steps in the same order in every frame, for the restarted routine and for
// every routine started after it.

namespace {

class Ticker : public Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    WaitForSeconds pause{0.05f};

    // Logs its tag once a frame, for `frames` steps (the first inside the start).
    Routine Ticks(std::string tag, int frames) {
        for (int i = 0; i < frames; ++i) {
            log->push_back(name + ":" + tag + std::to_string(i));
            co_await NextFrame{};
        }
    }
    // A short wait of seconds between two steps, as a hit flash has.
    Routine Held(std::string tag) {
        log->push_back(name + ":" + tag + "<");
        co_await pause;
        log->push_back(name + ":" + tag + ">");
    }
    RoutineHandle self;   // Again's own handle
    bool inPlace = false; // restarts in place, or by a stop then a start

    template <class Make> RoutineHandle Restart(RoutineHandle handle, Make make) {
        if (inPlace) {
            return App().Routines().Restart(*this, handle, make);
        }
        StopRoutine(handle);
        return StartRoutine(make());
    }

    // Restarts itself from inside its own step: the running frame cannot go at once.
    Routine Again(int depth) {
        log->push_back(name + ":again" + std::to_string(depth));
        co_await NextFrame{};
        if (depth < 2) {
            int next = depth + 1;
            self = Restart(self, [this, next] { return Again(next); });
            log->push_back(name + ":after" + std::to_string(depth));
        }
        co_await NextFrame{};
        log->push_back(name + ":tail" + std::to_string(depth));
    }
};

struct Stage {
    Application app;
    std::vector<std::string> log;
    Ticker* a = nullptr;
    Ticker* b = nullptr;
    bool inPlace = false;

    explicit Stage(bool restartInPlace) : inPlace(restartInPlace) {
        a = Make("a");
        b = Make("b");
    }
    Ticker* Make(const char* name) {
        Ticker* t = app.ActiveScene().CreateGameObject(name)->AddComponent<Ticker>();
        t->log = &log;
        t->name = name;
        t->inPlace = inPlace;
        return t;
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            log.push_back("|");
            app.Tick(1.0f / 60.0f);
        }
    }
    template <class Make> RoutineHandle Restart(Ticker& owner, RoutineHandle handle, Make make) {
        return owner.Restart(handle, make);
    }
};

// One script of starts, stops and restarts, played both ways.
void Play(Stage& s, std::vector<RoutineHandle>& handles) {
    Ticker& a = *s.a;
    Ticker& b = *s.b;
    RoutineHandle a1 = a.StartRoutine(a.Ticks("x", 6));
    RoutineHandle b1 = b.StartRoutine(b.Held("h"));
    RoutineHandle a2 = a.StartRoutine(a.Ticks("y", 3));
    RoutineHandle b2 = b.StartRoutine(b.Ticks("z", 9));
    s.Frame();
    a1 = s.Restart(a, a1, [&a] { return a.Ticks("x'", 4); }); // waiting: in place
    b1 = s.Restart(b, b1, [&b] { return b.Held("h'"); });     // inside a seconds wait
    s.Frame(2);
    a2 = s.Restart(a, a2, [&a] { return a.Ticks("y'", 2); }); // ended meanwhile: a start
    b1 = s.Restart(b, b1, [&b] { return b.Held("h''"); });
    RoutineHandle c = b.StartRoutine(b.Ticks("c", 5));
    s.Frame();
    b2 = s.Restart(a, b2, [&a] { return a.Ticks("w", 5); }); // b's routine handed to a
    a1 = s.Restart(a, a1, [&a] { return a.Ticks("x''", 8); });
    s.Frame(2);
    // Stopping all frees the slots in the owners' list order: the starts that follow show it.
    a.StopAllRoutines();
    RoutineHandle d = b.StartRoutine(b.Ticks("d", 3));
    RoutineHandle e = a.StartRoutine(a.Ticks("e", 3));
    RoutineHandle f = b.StartRoutine(b.Ticks("f", 3));
    s.Frame(4);
    handles = {a1, b1, a2, b2, c, d, e, f};
}

} // namespace

TEST(RoutineRestart, KeepsEveryStepAndTheOrderOfLaterRoutinesAsStopAndStart) {
    Stage reference(false);
    Stage inPlace(true);
    std::vector<RoutineHandle> referenceHandles;
    std::vector<RoutineHandle> inPlaceHandles;
    Play(reference, referenceHandles);
    Play(inPlace, inPlaceHandles);
    EXPECT_EQ(inPlace.log, reference.log);
    ASSERT_EQ(inPlaceHandles.size(), referenceHandles.size());
    for (std::size_t i = 0; i < inPlaceHandles.size(); ++i) {
        EXPECT_EQ(inPlaceHandles[i].slot, referenceHandles[i].slot) << "handle " << i;
        EXPECT_EQ(inPlace.app.Routines().IsRunning(inPlaceHandles[i]),
                  reference.app.Routines().IsRunning(referenceHandles[i]))
            << "handle " << i;
    }
    EXPECT_EQ(inPlace.app.Routines().RunningCount(), reference.app.Routines().RunningCount());
    // The script must have seen its routines run, or the comparison shows nothing.
    EXPECT_NE(std::find(reference.log.begin(), reference.log.end(), "a:x''1"), reference.log.end());
    EXPECT_NE(std::find(reference.log.begin(), reference.log.end(), "b:h''>"), reference.log.end());
}

TEST(RoutineRestart, InPlaceKeepsTheSlotAndRetiresTheOldHandle) {
    Stage s(true);
    RoutineHandle old = s.a->StartRoutine(s.a->Ticks("x", 5));
    s.Frame();
    RoutineHandle now = s.app.Routines().Restart(*s.a, old, [&s] { return s.a->Ticks("n", 2); });
    EXPECT_EQ(now.slot, old.slot);
    EXPECT_FALSE(s.app.Routines().IsRunning(old)) << "the old handle names an ended routine";
    EXPECT_TRUE(s.app.Routines().IsRunning(now));
    EXPECT_EQ(s.app.Routines().RunningCount(), 1);
    s.a->StopRoutine(old); // stale: must leave the new one alone
    EXPECT_TRUE(s.app.Routines().IsRunning(now));
    EXPECT_EQ(s.log.back(), "a:n0") << "its first step runs inside the restart";
    s.Frame(2);
    EXPECT_FALSE(s.app.Routines().IsRunning(now));
    EXPECT_EQ(s.app.Routines().RunningCount(), 0);
}

// Paths that cannot restart in place: each must end as a stop then a start would.
TEST(RoutineRestart, EndedEmptyOrForeignHandlesStopAndStart) {
    struct Case {
        const char* name;
        bool foreign;  // the handle is b's, the restart a's
        bool ended;    // the routine ended before the restart
        bool empty;    // no handle at all
    };
    const Case cases[] = {
        {"ended", false, true, false},
        {"empty", false, false, true},
        {"foreign", true, false, false},
    };
    for (const Case& c : cases) {
        Stage reference(false);
        Stage inPlace(true);
        std::vector<RoutineHandle> got[2];
        for (Stage* s : {&reference, &inPlace}) {
            Ticker& owner = c.foreign ? *s->b : *s->a;
            RoutineHandle h = c.empty ? RoutineHandle{} : owner.StartRoutine(owner.Ticks("o", c.ended ? 1 : 9));
            RoutineHandle other = s->b->StartRoutine(s->b->Ticks("p", 9));
            s->Frame(2);
            RoutineHandle r = s->Restart(*s->a, h, [s] { return s->a->Ticks("r", 3); });
            s->Frame(4);
            got[s == &inPlace ? 1 : 0] = {h, other, r};
        }
        EXPECT_EQ(inPlace.log, reference.log) << c.name;
        for (std::size_t i = 0; i < got[0].size(); ++i) {
            EXPECT_EQ(got[1][i].slot, got[0][i].slot) << c.name << " handle " << i;
        }
        EXPECT_NE(std::find(inPlace.log.begin(), inPlace.log.end(), "a:r2"), inPlace.log.end()) << c.name;
        if (c.foreign) {
            EXPECT_FALSE(inPlace.app.Routines().IsRunning(got[1][0])) << "the other's routine is stopped";
        }
    }
}

TEST(RoutineRestart, ARunningRoutineRestartingItselfEndsAtItsNextWait) {
    Stage reference(false);
    Stage inPlace(true);
    for (Stage* s : {&reference, &inPlace}) {
        s->a->self = s->a->StartRoutine(s->a->Again(0));
        s->Frame(6);
        EXPECT_EQ(s->app.Routines().RunningCount(), 0);
    }
    EXPECT_EQ(inPlace.log, reference.log);
    EXPECT_NE(std::find(inPlace.log.begin(), inPlace.log.end(), "a:tail2"), inPlace.log.end());
    EXPECT_EQ(std::find(inPlace.log.begin(), inPlace.log.end(), "a:tail0"), inPlace.log.end())
        << "the routine that restarted itself does not go on";
}

// A component whose frame steps are paused still runs its routines: a restart steps at once
// and then with every frame, and a restarted seconds wait counts from the restart.
TEST(RoutineRestart, PausedStepsAndSecondsWaitsStartOver) {
    Stage s(true);
    s.a->PauseSteps();
    RoutineHandle h = s.a->StartRoutine(s.a->Held("h"));
    s.Frame(2); // 2 of the 3 frames the wait takes
    h = s.app.Routines().Restart(*s.a, h, [&s] { return s.a->Held("k"); });
    s.Frame(2);
    EXPECT_EQ(std::find(s.log.begin(), s.log.end(), "a:h>"), s.log.end()) << "the old wait never ends";
    EXPECT_EQ(std::find(s.log.begin(), s.log.end(), "a:k>"), s.log.end()) << "the new wait is a full one";
    EXPECT_TRUE(s.app.Routines().IsRunning(h));
    s.Frame();
    EXPECT_EQ(s.log.back(), "a:k>");
    EXPECT_EQ(s.app.Routines().RunningCount(), 0);
}
