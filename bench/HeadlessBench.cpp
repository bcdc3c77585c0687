// Whole headless runs as a designer and CI play them: the program's own headless runner (the
// menu, the autopilot, the end screen) with the saves, analytics and log going to a real data
// folder on disk.
#include "AllocationCounter.h"

#include "app/common/GameSession.h"
#include "app/common/Options.h"
#include "app/headless/HeadlessRunner.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using drenchwick::app::GameSession;
using drenchwick::app::HeadlessRunner;
using drenchwick::app::Options;
using Clock = std::chrono::steady_clock;

constexpr double kStep = 1.0 / 60.0;

std::string FreshFolder() {
    std::string pattern = (fs::temp_directory_path() / "drenchwick-bench-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

// The options `drenchwick --headless` would get for a stage (1 unless told) of a new player:
// seed 1, or DRENCHWICK_BENCH_SEED when set (to look at other runs' allocations).
Options HeadlessOptions(const std::string& folder, const std::string& maxSeconds, int stage = 1) {
    drenchwick::app::ParseResult parsed = drenchwick::app::ParseOptions(
        {"--headless", "--seed",
         std::getenv("DRENCHWICK_BENCH_SEED") ? std::getenv("DRENCHWICK_BENCH_SEED") : "1", "--stage",
         std::to_string(stage), "--max-seconds", maxSeconds, "--data-dir", folder, "--content-dir",
         DRENCHWICK_CONTENT_DIR});
    return parsed.options;
}

struct Folder {
    Folder() : path(FreshFolder()) {}
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A whole stage 1 run, menu to the end screen, as the program plays it: game seconds per wall
// second is the speed-up over real time. The session's start (content, templates) is counted apart.
void BM_HeadlessStage1(benchmark::State& state) {
    double gameSeconds = 0.0;
    double runSeconds = 0.0;
    double startSeconds = 0.0;
    bool won = true;
    for (auto _ : state) {
        Folder folder;
        const Options options = HeadlessOptions(folder.path, "900");
        const Clock::time_point begin = Clock::now();
        auto session = std::make_unique<GameSession>(options);
        if (!session->Ok()) {
            state.SkipWithError("the session did not start");
            return;
        }
        HeadlessRunner runner(*session, options);
        runner.SetSummarySink([&](const nlohmann::ordered_json& summary) {
            won = won && summary.value("result", "") == "win";
            runSeconds += summary.value("seconds", 0.0);
        });
        const Clock::time_point started = Clock::now();
        const int code = runner.Run();
        const Clock::time_point ended = Clock::now();
        if (code != 0) {
            state.SkipWithError("the headless run failed");
            return;
        }
        state.SetIterationTime(Seconds(ended - started));
        startSeconds += Seconds(started - begin);
        gameSeconds += static_cast<double>(runner.Steps()) * kStep;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s"] = gameSeconds / n; // menus and end screen included
    state.counters["run_s"] = runSeconds / n;   // the run's own clock, as its summary says
    state.counters["start_ms"] = 1e3 * startSeconds / n;
    state.counters["won"] = won ? 1.0 : 0.0;
}
BENCHMARK(BM_HeadlessStage1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// Real play once warm: 100 game seconds of a run of the stage given as the argument, as the
// program plays it (the menu and shop, waves, cards, pickups, a building, the autopilot; later
// stages add fire trails, bombs and bosses); allocations and time per frame after the first 20
// seconds. DRENCHWICK_ALLOC_TRACE=1 prints where each counted allocation was made.
void BM_RealPlayFrame(benchmark::State& state) {
    constexpr long long kWarm = 20 * 60;
    constexpr long long kLast = 100 * 60;
    for (auto _ : state) {
        Folder folder;
        const Options options = HeadlessOptions(folder.path, "100", static_cast<int>(state.range(0)));
        GameSession session(options);
        if (!session.Ok()) {
            state.SkipWithError("the session did not start");
            return;
        }
        HeadlessRunner runner(session, options);
        runner.SetSummarySink([](const nlohmann::ordered_json&) {});
        std::uint64_t allocations = 0;
        Clock::time_point begin;
        Clock::duration spent{};
        runner.SetStepObserver([&](long long step) {
            if (step == kWarm) {
                allocations = AllocationCounter::Count();
                begin = Clock::now();
                AllocationCounter::TraceStacks(std::getenv("DRENCHWICK_ALLOC_TRACE") != nullptr);
            } else if (step == kLast) {
                AllocationCounter::TraceStacks(false);
                spent = Clock::now() - begin;
                allocations = AllocationCounter::Count() - allocations;
            }
        });
        if (runner.Run() != 0 || runner.Steps() < kLast) {
            state.SkipWithError("the run ended before its 100th second");
            return;
        }
        state.SetIterationTime(Seconds(spent));
        const double frames = static_cast<double>(kLast - kWarm);
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
        state.counters["us_per_frame"] = 1e6 * Seconds(spent) / frames;
    }
}
BENCHMARK(BM_RealPlayFrame)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace

BENCHMARK_MAIN();
