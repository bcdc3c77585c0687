// The game's own frame at the enemy cap (the `hud` screen: a run filled with enemies, the
// firefighter, the town, pickups and the display), as the renderer sees it: its CPU time for
// finding what draws and gathering it, with no draw call. Enemies here carry every component
// the game gives them, so the figure includes what a search through them would cost.

#include "AllocationCounter.h"

#include "app/common/GameSession.h"
#include "app/common/Options.h"
#include "app/common/ScreenStager.h"
#include "app/render/EglContext.h"
#include "app/render/Renderer.h"
#include "engine/app/Application.h"
#include "engine/render/WorldDrawables.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using drenchwick::app::GameSession;
using drenchwick::app::Options;
using drenchwick::app::ScreenStager;
using drenchwick::render::EglContext;
using drenchwick::render::Renderer;

std::string FreshFolder() {
    std::string pattern = (fs::temp_directory_path() / "drenchwick-bench-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

void BM_CollectGameAtTheCap(benchmark::State& state) {
    std::string error;
    std::unique_ptr<EglContext> context = EglContext::Create(error);
    if (!context) {
        state.SkipWithError(("no off-screen OpenGL context: " + error).c_str());
        return;
    }
    Options options;
    options.seed = 1;
    options.dataDir = FreshFolder();
    options.contentDir = DRENCHWICK_CONTENT_DIR;
    {
        GameSession session(options);
        engine::Application& app = session.App();
        app.SetScreenSize(engine::Vec2(540.0f, 960.0f));
        Renderer renderer;
        if (!session.Ok() || !renderer.Init(Renderer::Settings{}) ||
            !ScreenStager::Stage(app, session.GameSceneIndex(), "hud", true, error)) {
            state.SkipWithError(("the hud screen cannot be shown: " + error).c_str());
        } else {
            renderer.CollectWorld(app); // every batch made once
            std::uint64_t before = AllocationCounter::Count();
            for (auto _ : state) {
                renderer.CollectWorld(app);
                benchmark::ClobberMemory();
            }
            state.counters["allocs_per_frame"] = benchmark::Counter(
                static_cast<double>(AllocationCounter::Count() - before), benchmark::Counter::kAvgIterations);
            state.counters["drawables"] =
                static_cast<double>(engine::WorldDrawables(app.ActiveScene()).size() +
                                    engine::WorldDrawables(app.PersistentScene()).size());
            state.counters["components"] = [&app] {
                std::vector<engine::Component*> all;
                app.ActiveScene().FindObjectsOfType(all);
                return static_cast<double>(all.size());
            }();
        }
    }
    std::error_code ec;
    fs::remove_all(options.dataDir, ec);
}
BENCHMARK(BM_CollectGameAtTheCap)->Unit(benchmark::kMicrosecond);

} // namespace
