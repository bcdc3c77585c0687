/*
 * Times whole frames of particles and of hit feedbacks, and a single material write, and reports
 * heap allocations per iteration for each. Every benchmark prepares its objects first, reads the
 * global allocation count just before the timed loop, and passes that reading to the shared
 * reporter afterwards. Setup allocations therefore stay out of the figure, as long as nothing
 * allocates between the reading and the loop.
 */
#include "AllocationCounter.h"

#include "engine/app/Application.h"
#include "engine/render/ColorFlashFeedback.h"
#include "engine/render/FeedbackPlayer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScalePunchFeedback.h"
#include "engine/render/ShakeFeedback.h"
#include "engine/scene/GameObject.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The counter takes the total since the reading, and kAvgIterations makes the library divide it by
// the iterations: 500 allocations over 1,000 iterations show as 0.5.
void ReportAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs_per_iter"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::Count() - before), benchmark::Counter::kAvgIterations);
}

} // namespace

// Many burning enemies, each with a looping flame emitter, once every buffer is warm.
static void BM_ParticleFrames(benchmark::State& state) {
    Application app;
    ParticleSettings s;
    s.emissionRate = 40.0f;
    s.startLifetimeMin = 0.5f;
    s.startLifetimeMax = 1.0f;
    s.gravityModifier = -0.2f;
    s.maxParticles = 64;
    for (int i = 0; i < state.range(0); ++i) {
        app.ActiveScene().CreateGameObject("flame")->AddComponent<ParticleSystem>(s);
    }
    // 120 frames are 2 seconds, twice the longest lifetime, so particles are already dying as fast
    // as they appear. At 40 a second living at most 1 second, about 40 are alive, below the cap of
    // 64.
    for (int i = 0; i < 120; ++i) {
        app.Tick(kFrame);
    }
    std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        app.Tick(kFrame);
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleFrames)->Arg(50)->Arg(200);

// Hit reactions replayed on many enemies: shake, punch and flash of a private material.
static void BM_FeedbackFrames(benchmark::State& state) {
    Application app;
    std::vector<FeedbackPlayer*> players;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* enemy = app.ActiveScene().CreateGameObject("enemy");
        auto material = std::make_shared<Material>("enemy");
        auto* player = enemy->AddComponent<FeedbackPlayer>();
        player->Add<ShakeFeedback>(*enemy, 0.1f, 25.0f, 0.2f);
        player->Add<ScalePunchFeedback>(*enemy, 0.2f, 0.25f);
        player->Add<ColorFlashFeedback>(material, glm::vec4(1.0f), 0.15f);
        players.push_back(player);
    }
    std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        for (FeedbackPlayer* p : players) {
            // A player restarts only once its last run has ended, so most frames advance running
            // feedbacks. There is no warm-up, so first-play allocations are counted.
            if (!p->IsPlaying()) {
                p->PlayFeedbacks();
            }
        }
        app.Tick(kFrame);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_FeedbackFrames)->Arg(100);

// Overwriting a float a material already has, as a fade does every frame.
static void BM_MaterialSetExistingFloat(benchmark::State& state) {
    Material m;
    m.SetFloat("_Tint", 0.0f);
    // Both properties exist before counting starts, so the loop measures overwriting and not
    // insertion.
    m.SetFloat("_DissolveAmount", 0.0f);
    float v = 0.0f;
    std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        m.SetFloat("_DissolveAmount", v);
        v += 0.001f;
        benchmark::DoNotOptimize(m.GetFloat("_DissolveAmount"));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_MaterialSetExistingFloat);
