#pragma once

#include <memory>
#include <string>

namespace drenchwick::render {

// An OpenGL 3.3 core (or ES 3.0) context with no window and no display server, through EGL's surfaceless
// platform (Mesa's software renderer does): screenshots without a display, tests, benchmarks.
class EglContext {
public:
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    enum class Api {
        Desktop33, // OpenGL 3.3 core, as the window uses
        Es30,      // OpenGL ES 3.0, what the browser's WebGL2 offers
    };

    // Made current on success; otherwise null, with what went wrong in `error`.
    static std::unique_ptr<EglContext> Create(std::string& error, Api api = Api::Desktop33);
    bool MakeCurrent() const;
    std::string Description() const; // the GL version and renderer, for logs

private:
    EglContext() = default;

    void* m_Display = nullptr;
    void* m_Context = nullptr;
};

} // namespace drenchwick::render
