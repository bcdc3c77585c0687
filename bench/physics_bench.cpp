// The physics step under Google Benchmark: the horde scene with 200, 1,000 and 5,000
// chasing spheres and 50 triggers (8 weapon ranges on the player, 42 area effects). Each
// iteration is one frame holding exactly one fixed step, so it times the chasers'
// FixedUpdate, the physics step and the trigger handlers. Global operator new is replaced
// to count heap allocations, reported per step once the scene is warm. After the timing, the
// crowd's packing is reported too (mean and deepest overlap as a share of a body's width), so
// a faster step can be seen to hold the crowd as tight.

#include "HordeScene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

namespace {
std::size_t g_Allocations = 0; // the engine is single-threaded, as is this benchmark

void* Allocate(std::size_t size) {
    ++g_Allocations;
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    ++g_Allocations;
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) {
        return p;
    }
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_Allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++g_Allocations;
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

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
    const std::size_t before = g_Allocations;
    for (auto _ : state) {
        app.Tick(dt);
    }
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(g_Allocations - before), benchmark::Counter::kAvgIterations);
    state.counters["contacts"] = static_cast<double>(app.Physics().ContactCount());
    const bench::CrowdShape crowd = scene.MeasureCrowd();
    state.counters["mean_overlap"] = crowd.meanOverlap;
    state.counters["deepest_overlap"] = crowd.deepestOverlap;
    benchmark::DoNotOptimize(scene.Counts().enters);
}

} // namespace

BENCHMARK(BM_PhysicsStep)->Arg(200)->Arg(1000)->Arg(5000)->Iterations(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
