// The cost of the save the game asks for after every coin: a flush with a change appends the
// state to the journal on disk (and now and then replaces the file with it); one with nothing
// new writes nothing.
#include "AllocationCounter.h"

#include "engine/prefs/FilePreferences.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A save the size of a player's after a few runs: coins, counters and unlocked upgrades.
void FillSave(engine::FilePreferences& prefs) {
    prefs.SetFloat("Wallet.COIN", 1234.0f);
    for (int i = 0; i < 40; ++i) {
        prefs.SetInt("TemporaryUpgrade_Power " + std::to_string(i) + "_Unlocked", 1);
        prefs.SetInt("Counter." + std::to_string(i), i * 17);
    }
}

void BM_PreferencesFlush(benchmark::State& state) {
    const bool change = state.range(0) != 0;
    std::string pattern = (fs::temp_directory_path() / "drenchwick-flush-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string folder(buffer.data());
    {
        engine::FilePreferences prefs(folder + "/prefs.json");
        FillSave(prefs);
        prefs.Flush();
        float coins = 1234.0f;
        prefs.SetFloat("Wallet.COIN", coins += 1.0f);
        prefs.Flush(); // the text buffer is warm
        const int writtenBefore = prefs.FilesWritten();
        const std::uint64_t before = AllocationCounter::Count();
        for (auto _ : state) {
            if (change) {
                prefs.SetFloat("Wallet.COIN", coins += 1.0f);
            }
            benchmark::DoNotOptimize(prefs.Flush());
        }
        const double n = static_cast<double>(state.iterations());
        state.counters["allocs_per_flush"] = static_cast<double>(AllocationCounter::Count() - before) / n;
        state.counters["files_written"] = static_cast<double>(prefs.FilesWritten() - writtenBefore) / n;
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_PreferencesFlush)->ArgName("change")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
