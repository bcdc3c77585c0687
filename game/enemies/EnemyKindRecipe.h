#pragma once

namespace engine {
class Application;
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace drenchwick {

class EnemyBase;
struct EnemyTuning;
struct GameAssets;
struct GameContent;

// What a kind's recipe works with once an enemy's common parts stand.
struct EnemyRecipeContext {
    engine::Scene& scene;
    engine::GameObject& root;
    engine::Transform& model; // the visible model, which fires scale with their life
    const EnemyTuning& tuning;
    const GameContent& content;
    const GameAssets& assets;
};

// How one kind of enemy is made: its component, what it adds to the common parts, and the
// templates of its own (its shots, its blast) that must be registered beside it.
struct EnemyKindRecipe {
    EnemyBase* (*add)(engine::GameObject& root) = nullptr;
    void (*complete)(EnemyBase& enemy, const EnemyRecipeContext& context) = nullptr; // optional
    void (*registerTemplates)(engine::Application& app, const EnemyTuning& tuning,
                              const GameContent& content) = nullptr; // optional
};

} // namespace drenchwick
