#pragma once

#include "game/core/GameAssets.h"
#include "game/core/GameController.h"
#include "game/core/GameScene.h"
#include "game/core/SpawnController.h"
#include "game/data/ContentErrors.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameContent.h"
#include "support/GameTestFixture.h"
#include "support/UiTestDriver.h"

namespace drenchwick::test {

// The real run scene built from the shipped content. Tests may change the content before
// StartScene (for example to make enemies stand still and harmless).
class GameSceneTest : public GameTest {
protected:
    void LoadContent() {
        ContentErrors errors;
        ContentLoader::Load(DRENCHWICK_CONTENT_DIR, app->Resources(), content, errors);
        ASSERT_TRUE(errors.Empty()) << errors.All().front();
        assets = GameAssets::From(app->Resources());
    }

    // Enemies that neither walk nor hurt, so only the code under test moves things.
    void MakeEnemiesInert() {
        for (auto& [name, tuning] : content.enemies) {
            tuning.movement.type = EnemyTuning::Movement::Type::None;
            tuning.contact.damage = 0.0f;
            tuning.experience = 0.0f; // no level-ups pausing the game in the middle of a test
            tuning.shooter.fireRate = 0.0f;
            tuning.bomb.activationDistance = 0.0f;
        }
    }

    void StartScene() {
        GameScene::Register(*app, content);
        app->LoadScene(0);
        Frames(1);
        controller = GameScene::FindController(app->ActiveScene());
        spawner = app->ActiveScene().FindObjectOfType<SpawnController>();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(spawner, nullptr);
    }

    // Presses the menu's play button as a player does and waits out the camera's glide.
    void PressPlay() {
        bool started = false;
        constexpr int kKey = 0x706c6179;
        controller->OnGameStarted.Add(this, kKey, [&started] { started = true; });
        engine::test::UiTestDriver driver(*app);
        bool clicked = driver.Click("PlayButton");
        for (int i = 0; i < 120 && !started; ++i) {
            Frames(1);
        }
        controller->OnGameStarted.Remove(this, kKey);
        ASSERT_TRUE(clicked) << "the scene has no play button";
        ASSERT_TRUE(started) << "play did not start the run";
    }

    GameContent content;
    GameAssets assets;
    GameController* controller = nullptr;
    SpawnController* spawner = nullptr;
};

} // namespace drenchwick::test
