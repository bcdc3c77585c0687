#pragma once

#include "app/render/GlApi.h"

#include <cstdint>
#include <vector>

namespace drenchwick::render {

// An off-screen colour and depth framebuffer, for screenshots, tests and the benchmark.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    bool Create(int width, int height); // false, with a log line, when the driver refuses
    void Bind() const;                  // draws go here until another framebuffer is bound
    static void BindDefault();          // back to the window's
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    // RGBA bytes of the framebuffer bound now, rows from the top, as an image file wants them.
    static std::vector<std::uint8_t> ReadPixels(int width, int height);

private:
    GLuint m_Framebuffer = 0;
    GLuint m_Color = 0;
    GLuint m_Depth = 0;
    int m_Width = 0;
    int m_Height = 0;
};

} // namespace drenchwick::render
