#pragma once

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
} // namespace engine

namespace drenchwick {

class PlayerRevive;

// The revive offer over the paused run: a dim full-screen panel "ReviveOffer" with the
// heading, the countdown bar and its seconds, "ReviveButton" and "GiveUpButton". Hidden
// until a death shows it; it lies above every other panel of the run's canvas.
struct ReviveUi {
    static constexpr const char* kRoot = "ReviveOffer";

    engine::GameObject* root = nullptr;
    engine::Image* timeBar = nullptr;
    engine::Text* timeLabel = nullptr;
    engine::Button* reviveButton = nullptr;
    engine::Button* giveUpButton = nullptr;

    // Builds the offer on `canvas` and, when `revive` is given, wires it to it.
    static ReviveUi Build(engine::Scene& scene, engine::GameObject* canvas, PlayerRevive* revive);
};

} // namespace drenchwick
