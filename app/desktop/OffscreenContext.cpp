/*
 * Opens a hidden window when a display is reachable and falls back to EGL when there is none or
 * the window fails, so at most one of the two is held.
 */
#include "app/desktop/OffscreenContext.h"

#include <cstdio>
#include <string>

namespace drenchwick::desktop {

std::unique_ptr<OffscreenContext> OffscreenContext::Open(glm::ivec2 size) {
    auto context = std::make_unique<OffscreenContext>();
    std::string windowError, eglError;
    if (DesktopWindow::DisplayAvailable()) {
        context->m_Window = DesktopWindow::Open(size, false, windowError);
    }
    if (!context->m_Window) {
        context->m_Egl = render::EglContext::Create(eglError);
    }
    if (!context->m_Window && !context->m_Egl) {
        // The display's reason is added only when a window was tried and failed.
        std::fprintf(stderr, "drenchwick: cannot render a screenshot: %s%s%s\n", eglError.c_str(),
                     windowError.empty() ? "" : "; and the display: ", windowError.c_str());
        return nullptr;
    }
    return context;
}

} // namespace drenchwick::desktop
