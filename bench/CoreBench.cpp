// The cost of the engine core per frame, so later work can see what each object costs.
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// The baseline: it overrides nothing, so its time is that of objects merely being there.
struct IdleComponent : Component {};

struct SteppingComponent : Component {
    int frames = 0;
    void Update() override { ++frames; }
};

struct WaitingComponent : Component {
    // At 1/60 second a tick this takes about sixty million ticks to pass, so in a shorter run the
    // figure is the cost of routines that stay suspended.
    WaitForSeconds wait{1e6f};
    Routine Wait() {
        for (;;) {
            co_await wait;
        }
    }
    void Start() override { StartRoutine(Wait()); }
};

// The opposite case to WaitingComponent: the routine is resumed and suspended again on every
// frame.
struct FrameRoutine : Component {
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame{};
        }
    }
    void Start() override { StartRoutine(EveryFrame()); }
};

template <class T> void BM_Frame(benchmark::State& state) {
    Application app;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        app.ActiveScene().CreateGameObject("o")->AddComponent<T>();
    }
    // Left outside the timed loop so that starting the components and routines is not measured.
    app.Tick(1.0f / 60.0f); // starts
    for (auto _ : state) {
        app.Tick(1.0f / 60.0f);
    }
    // One item is one object for one frame, so the rate compares across object counts.
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK_TEMPLATE(BM_Frame, IdleComponent)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Frame, SteppingComponent)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Frame, WaitingComponent)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Frame, FrameRoutine)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

