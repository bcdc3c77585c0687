// The preference file on any bytes: loading, the game's range-checked reads, the game's next
// writes and a flush, then reading back what was written. Seed: a save as the game writes it
// (scripts/fuzz).
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;
fs::path s_Dir;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static drenchwick::fuzz::QuietLog quiet;
    s_Dir = drenchwick::fuzz::ScratchFolder("prefs");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const auto& e : fs::directory_iterator(s_Dir)) {
        fs::remove(e.path());
    }
    const std::string path = (s_Dir / "prefs.json").string();
    drenchwick::fuzz::WriteBytes(path, data, size);
    bool saved = false;
    {
        engine::FilePreferences prefs(path);
        engine::PlayerPrefs::SetStore(&prefs);
        for (const char* key :
             {"CurrentStageNumber", "TotalAttempts", "ATTEMPTS_KEY_LEVEL0", "PermanentLife"}) {
            int v = engine::PlayerPrefs::GetInt(key, 0, 0, 1'000'000'000);
            engine::PlayerPrefs::SetInt(key, v + 1); // what the game does next: it never overflows
        }
        float coins = engine::PlayerPrefs::GetFloat("Wallet.COIN", 0.0f, -1e9f, 1e9f);
        engine::PlayerPrefs::SetFloat("Wallet.COIN", coins + 1.0f);
        saved = prefs.Flush();
        engine::PlayerPrefs::SetStore(nullptr);
    }
    if (saved) {
        engine::FilePreferences again(path);
        if (!again.SetAsidePath().empty() || again.GetInt("TotalAttempts") < 1) {
            __builtin_trap(); // the game's own save did not read back whole
        }
    }
    return 0;
}
