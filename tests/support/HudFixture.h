#pragma once

#include "engine/render/Camera.h"
#include "game/data/BoolVariable.h"
#include "game/data/EnemyName.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/Player.h"
#include "support/GameSceneFixture.h"

#include <cmath>

namespace drenchwick::test {

// The real run scene with its heads-up display, and short hands to reach its parts and to
// bring enemies in where a test wants them.
class HudTest : public GameSceneTest {
protected:
    // The first component of that kind in the scene, hidden or not.
    template <class T> T* Hud() const { return app->ActiveScene().FindObjectOfType<T>(true); }

    // Starts the run through the menu's play button and holds the game paused, so weapons and
    // wave clocks stand still while the display goes on.
    void StartPausedRun() {
        PressPlay();
        assets.gamePaused->SetValue(true);
        Frames(1);
    }

    EnemyBase* Spawn(EnemyName name, const engine::Vec3& offsetFromPlayer) {
        std::size_t before = spawner->EnemiesInGame().size();
        spawner->SpawnEnemy(app->Resources().LoadTemplate(EnemyNameText(name)),
                            PlayerPosition() + offsetFromPlayer, true);
        return spawner->EnemiesInGame().size() > before ? spawner->EnemiesInGame().back() : nullptr;
    }

    void Seconds(float seconds, float dt = 1.0f / 60.0f) {
        Frames(static_cast<int>(std::lround(seconds / dt)), dt);
    }

    engine::Vec3 PlayerPosition() const {
        return app->ActiveScene().FindObjectOfType<Player>()->GetTransform().Position();
    }

    engine::Camera* MainCamera() const { return engine::Camera::Main(app->ActiveScene()); }
};

} // namespace drenchwick::test
