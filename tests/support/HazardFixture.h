#pragma once

#include "game/data/BoolVariable.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/Player.h"
#include "game/player/PlayerLife.h"
#include "game/weapons/WeaponWaterHose.h"
#include "support/GameSceneFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace drenchwick::test {

// The real run scene, unpaused but without waves and with the hose put away, so only the
// hazards under test act. Tests tune the content between LoadContent and StartHazards.
class HazardTest : public GameSceneTest {
protected:
    void StartHazards() {
        StartScene();
        player = app->ActiveScene().FindObjectOfType<Player>();
        life = player->GetComponent<PlayerLife>();
        if (auto* hose = app->ActiveScene().FindObjectOfType<WeaponWaterHose>(true)) {
            hose->GetGameObject().SetActive(false);
        }
        assets.gamePaused->SetValue(false);
        Frames(1);
    }

    // One enemy of that template entering play at a place, as the wave scheduler brings them.
    EnemyBase* Spawn(const std::string& name, const engine::Vec3& at) {
        std::size_t before = spawner->EnemiesInGame().size();
        spawner->SpawnEnemy(app->Resources().LoadTemplate(name), at, true);
        return spawner->EnemiesInGame().size() > before ? spawner->EnemiesInGame().back() : nullptr;
    }

    // The active objects carrying a component of that kind.
    template <class T> std::vector<T*> Active() const {
        std::vector<T*> found;
        app->ActiveScene().FindObjectsOfType<T>(found);
        return found;
    }

    bool InPlay(const EnemyBase* enemy) const {
        for (const EnemyBase* e : spawner->EnemiesInGame()) {
            if (e == enemy) {
                return true;
            }
        }
        return false;
    }

    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
    void Pause(bool paused) { assets.gamePaused->SetValue(paused); }
    void MovePlayer(const engine::Vec3& to) { player->GetTransform().SetPosition(to); }

    Player* player = nullptr;
    PlayerLife* life = nullptr;
};

} // namespace drenchwick::test
