#pragma once

namespace engine {
class Application;
}

namespace drenchwick {

struct GameContent;

// The pooled pieces of a revive: the blast that hits the enemies around and its effect.
class ReviveTemplates {
public:
    static constexpr const char* kReviveBlast = "ReviveBlast";
    static constexpr const char* kReviveFX = "ReviveFX";
    static constexpr float kBlastRadius = 4.0f; // world units around the revived player

    static void Register(engine::Application& app, const GameContent& content);
};

} // namespace drenchwick
