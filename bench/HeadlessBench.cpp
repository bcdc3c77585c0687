// Whole headless runs as a designer and CI play them: the game's tick plus the autopilot,
// with the saves, analytics and log going to a real data folder on disk.
#include "AllocationCounter.h"

#include "app/common/GameSession.h"
#include "app/common/Options.h"
#include "app/headless/Autopilot.h"
#include "engine/app/Application.h"
#include "game/core/GameController.h"
#include "game/core/GameScene.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using drenchwick::app::Autopilot;
using drenchwick::app::GameSession;
using drenchwick::app::Options;

constexpr float kStep = 1.0f / 60.0f;

std::string FreshFolder() {
    std::string pattern = (fs::temp_directory_path() / "drenchwick-bench-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

// A session on a new player's data folder, its menu shown, ready for the autopilot.
struct Run {
    explicit Run(int stage) {
        options.headless = true;
        options.seed = 1;
        options.stage = stage;
        options.dataDir = FreshFolder();
        options.contentDir = DRENCHWICK_CONTENT_DIR;
        session = std::make_unique<GameSession>(options);
        if (!session->Ok()) {
            return;
        }
        engine::Application& app = session->App();
        app.LoadScene(session->GameSceneIndex());
        app.Tick(kStep);
        controller = drenchwick::GameScene::FindController(app.ActiveScene());
        controller->OnGameEnded.Add(this, 1, [this](bool) { ended = true; });
    }
    ~Run() {
        if (controller) {
            controller->OnGameEnded.Remove(this, 1);
        }
        session.reset();
        std::error_code ec;
        fs::remove_all(options.dataDir, ec);
    }
    void Step() {
        pilot.BeforeFrame(session->App());
        session->App().Tick(kStep);
        ++frames;
    }

    Options options;
    std::unique_ptr<GameSession> session;
    drenchwick::GameController* controller = nullptr;
    Autopilot pilot{Autopilot::Mode::Drag};
    bool ended = false;
    long long frames = 0;
};

// A whole stage 1 run, menu to the end; game seconds per wall second is the speed-up over real time.
void BM_HeadlessStage1(benchmark::State& state) {
    double gameSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Run>(1);
        if (!run->session->Ok()) {
            state.SkipWithError("the session did not start");
            return;
        }
        state.ResumeTiming();
        constexpr long long kLimit = 60LL * 60 * 20; // twenty game minutes at most
        while (!run->ended && run->frames < kLimit) {
            run->Step();
        }
        gameSeconds += static_cast<double>(run->frames) * kStep;
        state.PauseTiming();
        run.reset(); // the folder's removal is not play
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessStage1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Real play once warm: 20 game seconds to warm up (menu, shop, the first waves), then each
// iteration is one frame of the run, with cards, pickups and the autopilot; allocations per frame.
void BM_RealPlayFrame(benchmark::State& state) {
    Run run(1);
    if (!run.session->Ok()) {
        state.SkipWithError("the session did not start");
        return;
    }
    for (int i = 0; i < 20 * 60; ++i) {
        run.Step();
    }
    const std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        run.Step();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RealPlayFrame)->Iterations(80 * 60)->Unit(benchmark::kMicrosecond); // 80 more game seconds

} // namespace

BENCHMARK_MAIN();
