// The content loader on any bytes in place of one of the shipped files. The first byte picks
// the file (low bits) and whether content that loads is then played for ten seconds of a run
// (high bit), so every value the loader accepts is also one the game survives; the rest is
// the file's text. Seeds: each shipped file behind its index, both ways (scripts/fuzz).
#include "engine/app/Application.h"
#include "engine/prefs/MemoryPreferences.h"
#include "game/core/GameController.h"
#include "game/core/GameScene.h"
#include "game/data/ContentErrors.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameContent.h"
#include "game/data/Wallet.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "tests/fuzz/FuzzSupport.h"

#include <memory>

namespace {

namespace fs = std::filesystem;

const char* const kFiles[] = {"enemies.json",      "environments.json",      "experience.json",
                              "stages.json",       "stages/stage1.json",     "upgrades.json",
                              "upgrades/run.json", "upgrades/permanent.json"};

fs::path s_Dir;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static drenchwick::fuzz::QuietLog quiet;
    s_Dir = drenchwick::fuzz::ScratchFolder("content");
    fs::copy(DRENCHWICK_CONTENT_DIR, s_Dir,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string file = kFiles[data[0] % (sizeof kFiles / sizeof kFiles[0])];
    drenchwick::fuzz::WriteBytes(s_Dir / file, data + 1, size - 1);

    engine::MemoryPreferences prefs;
    engine::ApplicationConfig config;
    config.preferences = &prefs;
    auto app = std::make_unique<engine::Application>(config);
    drenchwick::GameContent content;
    drenchwick::ContentErrors errors;
    drenchwick::ContentLoader::Load(s_Dir.string(), app->Resources(), content, errors);
    if ((data[0] & 0x80) && errors.Empty()) {
        app->SetScreenSize(engine::Vec2(540.0f, 960.0f));
        app->LoadScene(drenchwick::GameScene::Register(*app, content));
        app->Tick(1.0f / 60.0f);
        if (drenchwick::GameController* run = drenchwick::GameScene::FindController(app->ActiveScene())) {
            run->StartGame();
            for (int i = 0; i < 600; ++i) {
                app->Tick(1.0f / 60.0f);
            }
        }
    }
    app.reset();
    drenchwick::ObjectPoolingSystem::Clear();
    drenchwick::Wallet::OnCurrencyUpdated.Clear();

    fs::copy_file(fs::path(DRENCHWICK_CONTENT_DIR) / file, s_Dir / file,
                  fs::copy_options::overwrite_existing);
    return 0;
}
