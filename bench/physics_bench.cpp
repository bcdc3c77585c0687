// The physics step under Google Benchmark: the horde scene with 200, 1,000 and 5,000
// chasing spheres and 50 triggers (8 weapon ranges on the player, 42 area effects). Each
// iteration is one frame holding exactly one fixed step, so it times the chasers'
// FixedUpdate, the physics step and the trigger handlers. Heap allocations are counted and
// reported per step once the scene is warm. After the timing, the crowd's packing is reported
// too (mean and deepest overlap as a share of a body's width), so a faster step can be seen
// to hold the crowd as tight.

#include "AllocationCounter.h"
#include "HordeScene.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWarmSteps = 1500; // the crowd has gathered around the player by then

void BM_PhysicsStep(benchmark::State& state) {
    engine::Application app;
    bench::HordeConfig config;
    config.enemies = static_cast<int>(state.range(0));
    config.areaTriggers = 50 - static_cast<int>(config.weaponRadii.size());
    bench::HordeScene scene(app, config);
    const float dt = app.Time().FixedDeltaTime();
    for (int i = 0; i < kWarmSteps; ++i) {
        app.Tick(dt);
    }
    const std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        app.Tick(dt);
    }
    state.counters["allocs_per_step"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::Count() - before), benchmark::Counter::kAvgIterations);
    state.counters["contacts"] = static_cast<double>(app.Physics().ContactCount());
    const bench::CrowdShape crowd = scene.MeasureCrowd();
    state.counters["mean_overlap"] = crowd.meanOverlap;
    state.counters["deepest_overlap"] = crowd.deepestOverlap;
    benchmark::DoNotOptimize(scene.Counts().enters);
}

} // namespace

BENCHMARK(BM_PhysicsStep)->Arg(200)->Arg(1000)->Arg(5000)->Iterations(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
