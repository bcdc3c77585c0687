#pragma once

namespace engine {
class Application;
}

namespace drenchwick {

struct GameContent;

// Registers one template per enemy of the content, built with its kind's components and
// its designer values, under the enemy's name.
class EnemyTemplates {
public:
    static void Register(engine::Application& app, const GameContent& content);
};

} // namespace drenchwick
