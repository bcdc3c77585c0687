#pragma once

namespace engine {
class Application;
class GameObject;
class Scene;
class SphereCollider;
} // namespace engine

namespace drenchwick {

struct GameContent;

// The weapons' templates, and the weapons the player template carries.
class WeaponTemplates {
public:
    static constexpr const char* kWaterJet = "WaterJet";
    static constexpr const char* kWaterJetWater = "WaterJetWater";
    static constexpr const char* kWaterSplash = "WaterSplash";
    static constexpr const char* kWetFloor = "WetFloor";

    static void Register(engine::Application& app, const GameContent& content);
    // Builds every weapon under the player's root; each stays hidden until its upgrade is taken.
    static void AddPlayerWeapons(engine::Scene& scene, engine::GameObject& player,
                                 const GameContent& content);

    // A weapon's range trigger on the PlayerWeapon layer, centred on the ground below the
    // weapon (set the weapon's local position first).
    static engine::SphereCollider* AddRangeTrigger(engine::GameObject& weapon, float radius);
};

} // namespace drenchwick
