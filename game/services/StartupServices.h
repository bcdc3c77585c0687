#pragma once

namespace engine {
class Application;
}

namespace drenchwick {

// The application's start-up list: the services that start once, before the first scene,
// in this order: analytics, the store reviewer, the remote settings, attribution, music.
struct StartupServices {
    static void Register(engine::Application& app);
};

} // namespace drenchwick
