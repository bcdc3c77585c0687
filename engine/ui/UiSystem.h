#pragma once

namespace engine {

class Application;

// Pointer hit-testing and event delivery for the user-interface widgets.
class UiSystem {
public:
    explicit UiSystem(Application& app) : m_App(&app) {}
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void ProcessInput(); // once per frame, before the per-frame step

private:
    [[maybe_unused]] Application* m_App;
};

} // namespace engine
