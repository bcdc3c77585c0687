#pragma once

namespace engine {
class GameObject;
class Image;
class Scene;
} // namespace engine

namespace drenchwick {

class MarkerBoss;
class MarkerChest;
class MarkerEnemy;
class MarkerRescue;
class Player;
class UIBossLife;
class UICoin;
class UIPlayerExperience;
class UIStageProgression;

// The run's heads-up display, one object "GameHUD" under the game canvas: experience and
// level, coins, stage progress and the bosses' life along the top, the player's health
// bar under the player, and the four off-screen markers. It sits below every other panel
// of the canvas, so choice cards, pop-ups and menus cover it.
struct HudUi {
    static constexpr const char* kRoot = "GameHUD";

    engine::GameObject* root = nullptr;
    UIBossLife* bossLife = nullptr;
    UIPlayerExperience* experience = nullptr;
    UICoin* coins = nullptr;
    UIStageProgression* stageProgress = nullptr;
    engine::GameObject* healthBar = nullptr; // the player's bar: widened with the maximum, shown with the run
    engine::Image* healthFill = nullptr;     // front: jumps to the new value
    engine::Image* healthBackFill = nullptr; // back: trails it
    engine::GameObject* shieldBar = nullptr; // the bubble's bar under it, hidden until the bubble comes up
    engine::Image* shieldFill = nullptr;
    MarkerEnemy* enemyMarker = nullptr;
    MarkerBoss* bossMarker = nullptr;
    MarkerChest* chestMarker = nullptr;
    MarkerRescue* rescueMarker = nullptr;

    // `player` gives the experience bar its level-up source; it may be null.
    static HudUi Build(engine::Scene& scene, engine::GameObject* canvas, Player* player);
};

} // namespace drenchwick
