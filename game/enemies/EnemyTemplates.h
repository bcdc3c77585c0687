#pragma once

namespace engine {
class Application;
class GameObject;
class Scene;
} // namespace engine

namespace drenchwick {

class EnemyBase;
struct EnemyTuning;
struct GameContent;

// Registers one template per enemy of the content, built with its kind's components and
// its designer values, under the enemy's name.
class EnemyTemplates {
public:
    static void Register(engine::Application& app, const GameContent& content);
    // Gives `root` everything an enemy of that tuning is made of; returns its enemy component.
    static EnemyBase* AddEnemyParts(engine::Scene& scene, engine::GameObject* root, const EnemyTuning& tuning,
                                    const GameContent& content);
};

} // namespace drenchwick
