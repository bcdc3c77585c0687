#pragma once

#include "engine/di/DiContainer.h"
#include "game/data/BoolVariable.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/Player.h"
#include "support/GameSceneFixture.h"

#include <glm/geometric.hpp>

namespace drenchwick::test {

// The real run scene with inert enemies, the run not started (no waves, no hose) but the
// game unpaused, so a weapon taken by hand is the only thing that hurts anything.
class WeaponSceneTest : public GameSceneTest {
protected:
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        StartScene();
        Frames(2); // the hidden weapons hide
        assets.gamePaused->SetValue(false);
    }

    engine::GameObject& PlayerObject() {
        return app->ActiveScene().FindObjectOfType<Player>()->GetGameObject();
    }
    engine::Vec3 PlayerPosition() { return PlayerObject().GetTransform().Position(); }
    // A point at `distance` on the ground, `degrees` to the right of where the player faces.
    engine::Vec3 AroundPlayer(float distance, float degrees = 0.0f) {
        engine::Vec3 ahead = engine::Euler(engine::Vec3(0.0f, degrees, 0.0f)) * engine::Vec3(0, 0, 1);
        engine::Vec3 p = PlayerPosition() + ahead * distance;
        return engine::Vec3(p.x, 0.0f, p.z);
    }

    // A standing fire that does not fight back.
    EnemyBase* Enemy(const engine::Vec3& at, const char* kind = "Firespire") {
        engine::GameObject* o =
            app->ActiveScene().Container().Instantiate(app->Resources().LoadTemplate(kind));
        o->GetTransform().SetPosition(at);
        return o->GetComponent<EnemyBase>();
    }

    template <class T> T* Find() { return app->ActiveScene().FindObjectOfType<T>(true); }

    static float Flat(const engine::Vec3& a, const engine::Vec3& b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }
};

} // namespace drenchwick::test
