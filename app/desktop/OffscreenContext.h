#pragma once

#include "app/desktop/DesktopWindow.h"
#include "app/render/EglContext.h"

#include <glm/vec2.hpp>
#include <memory>

namespace drenchwick::desktop {

// An OpenGL context to render pictures into with no window on screen: a hidden window where a
// display exists, else a display-less EGL context. Failing both, it says why on stderr.
class OffscreenContext {
public:
    static std::unique_ptr<OffscreenContext> Open(glm::ivec2 size);

private:
    std::unique_ptr<DesktopWindow> m_Window;
    std::unique_ptr<render::EglContext> m_Egl;
};

} // namespace drenchwick::desktop
