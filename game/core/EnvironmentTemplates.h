#pragma once

namespace engine {
class Application;
}

namespace drenchwick {

struct GameContent;

// Registers one template per stage environment: its ground (which only rays meet) and the
// solid props standing on it.
class EnvironmentTemplates {
public:
    static void Register(engine::Application& app, const GameContent& content);
};

} // namespace drenchwick
