// horde N [--crowd]: the horde workload on the engine's own physics, one result line per
// run; --crowd adds a second line on how tightly the crowd packs at the end.
//
// The step time is measured around Application::Tick with a frame of exactly one fixed
// step, so it holds what the game pays per step: the components' FixedUpdate (director
// and chasers), the physics step and the trigger handlers, plus the frame's bookkeeping.

#include "HordeScene.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

int main(int argc, char** argv) {
    const auto wallStart = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    if (argc < 2) {
        std::fprintf(stderr, "usage: horde N [--crowd]\n");
        return 2;
    }
    const int n = std::atoi(argv[1]);
    if (n < 0) {
        std::fprintf(stderr, "horde: N must not be negative\n");
        return 2;
    }
    constexpr int kSteps = 3000;

    engine::Application app;
    bench::HordeConfig config;
    config.enemies = n;
    bench::HordeScene scene(app, config);

    std::chrono::steady_clock::duration stepping{};
    for (int step = 0; step < kSteps; ++step) {
        const auto begin = std::chrono::steady_clock::now();
        app.Tick(app.Time().FixedDeltaTime());
        stepping += std::chrono::steady_clock::now() - begin;
    }

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double usPerStep = std::chrono::duration<double, std::micro>(stepping).count() / kSteps;
    std::printf("N=%d steps=%d wall_s=%.3f cpu_s=%.3f us_per_step=%.1f enters=%llu exits=%llu\n", n, kSteps,
                wall, cpu, usPerStep, static_cast<unsigned long long>(scene.Counts().enters),
                static_cast<unsigned long long>(scene.Counts().exits));
    if (argc > 2 && std::strcmp(argv[2], "--crowd") == 0) {
        const bench::CrowdShape crowd = scene.MeasureCrowd();
        std::printf("N=%d overlapping_pairs=%zu mean_overlap=%.4f deepest_overlap=%.4f farthest=%.2f\n", n,
                    crowd.overlapping, crowd.meanOverlap, crowd.deepestOverlap, crowd.farthest);
    }
    return 0;
}
