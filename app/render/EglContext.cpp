/*
 * Opens a GL context that draws to no surface and hands it out as the owner of that context.
 * Create goes from display to API to config to context and stops at the first step that fails,
 * leaving the reason in the caller's string. EGL's current context belongs to the calling thread,
 * so a caller with several contexts calls MakeCurrent before it issues GL calls or asks for
 * Description.
 */
#include "app/render/EglContext.h"

#include "app/render/GlApi.h"

#include <cstdio>
#include <epoxy/egl.h>

namespace drenchwick::render {

namespace {
std::string Hex(EGLint code) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%04x", static_cast<unsigned>(code));
    return text;
}
} // namespace

// Unbinds first, since EGL puts off destroying a context for as long as it is current.
EglContext::~EglContext() {
    auto display = static_cast<EGLDisplay>(m_Display);
    if (display) {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (m_Context) {
            eglDestroyContext(display, static_cast<EGLContext>(m_Context));
        }
        // The display is not terminated: EGL hands every caller the same one, and other
        // contexts of this process may still live on it.
    }
}

std::unique_ptr<EglContext> EglContext::Create(std::string& error, Api api) {
    // Asked without a display, because this is a client extension and must be known before any
    // display is opened.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        error =
            "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless); install libegl1-mesa-dev and "
            "libgl1-mesa-dri";
        return nullptr;
    }
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        error = "EGL's surfaceless display cannot be initialised (error " + Hex(eglGetError()) + ")";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. From here an early return runs
    // the destructor, which skips the destroy while m_Context is null.
    std::unique_ptr<EglContext> context(new EglContext());
    context->m_Display = display;
    const bool es = api == Api::Es30;
    // eglCreateContext makes a context for whichever API the thread has bound, so this comes
    // first.
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        error = "EGL cannot bind the " + std::string(es ? "OpenGL ES" : "desktop OpenGL") + " API (error " +
                Hex(eglGetError()) + ")";
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // With no match count is 0 and the context is asked for without a config, which can serve
    // because no surface is attached.
    eglChooseConfig(display, configAttributes, &config, 1, &count);
    const EGLint desktopAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    const EGLint* contextAttributes = es ? esAttributes : desktopAttributes;
    EGLContext gl =
        eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (gl == EGL_NO_CONTEXT) {
        error = std::string("EGL cannot create an ") + (es ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                " context (error " + Hex(eglGetError()) + ")";
        return nullptr;
    }
    context->m_Context = gl;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, gl)) {
        error = "EGL cannot make its surfaceless context current (error " + Hex(eglGetError()) + ")";
        return nullptr;
    }
    return context;
}

bool EglContext::MakeCurrent() const {
    return eglMakeCurrent(static_cast<EGLDisplay>(m_Display), EGL_NO_SURFACE, EGL_NO_SURFACE,
                          static_cast<EGLContext>(m_Context)) == EGL_TRUE;
}

// Describes whichever context is current, so this one must be; a null string from GL shows as a
// question mark.
std::string EglContext::Description() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

} // namespace drenchwick::render
