#pragma once

#include "engine/app/Application.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

#include <string_view>

namespace engine::test {

// Drives the user interface the way a player does: real pointer events through app.Input(),
// each followed by a frame, so the engine's own hit-testing decides what is pressed.
class UiTestDriver {
public:
    explicit UiTestDriver(Application& app, float frameSeconds = 1.0f / 60.0f)
        : m_App(app), m_Dt(frameSeconds) {}

    void Press(const Vec2& pixels) {
        m_App.Input().SetPointerPosition(pixels);
        m_App.Input().SetPointerPressed(true);
        m_App.Tick(m_Dt);
    }
    void MoveTo(const Vec2& pixels) {
        m_App.Input().SetPointerPosition(pixels);
        m_App.Tick(m_Dt);
    }
    void Release() {
        m_App.Input().SetPointerPressed(false);
        m_App.Tick(m_Dt);
    }
    void Release(const Vec2& pixels) {
        m_App.Input().SetPointerPosition(pixels);
        Release();
    }
    void ClickAt(const Vec2& pixels) {
        Press(pixels);
        Release();
    }
    // A press and a release at the widget's screen centre, over two frames.
    void Click(const Selectable& selectable) { ClickAt(UiSystem::ScreenCenter(selectable)); }
    // False, with nothing pressed, when the active scene has no widget of that name.
    bool Click(std::string_view name) {
        Selectable* s = UiSystem::FindSelectable(m_App.ActiveScene(), name);
        if (!s) {
            return false;
        }
        Click(*s);
        return true;
    }

private:
    Application& m_App;
    float m_Dt;
};

} // namespace engine::test
