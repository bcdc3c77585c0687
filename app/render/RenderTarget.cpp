/*
 * Owns a framebuffer with colour and depth renderbuffers, and reads pixels back to memory. Create
 * must come before Bind, since until then the framebuffer name is 0, which is the window's.
 * Reading is static and takes whatever framebuffer is bound, so the caller binds the right one
 * first.
 */
#include "app/render/RenderTarget.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace drenchwick::render {

RenderTarget::~RenderTarget() {
    // Create generates all three names together, so testing one covers them all. The GL context
    // must still be current here.
    if (m_Framebuffer) {
        glDeleteFramebuffers(1, &m_Framebuffer);
        glDeleteRenderbuffers(1, &m_Color);
        glDeleteRenderbuffers(1, &m_Depth);
    }
}

bool RenderTarget::Create(int width, int height) {
    m_Width = width;
    m_Height = height;
    glGenFramebuffers(1, &m_Framebuffer);
    glGenRenderbuffers(1, &m_Color);
    glGenRenderbuffers(1, &m_Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    // The new framebuffer stays bound on return, whether or not it is complete.
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        engine::Log::Error("[Renderer] An off-screen framebuffer of " + std::to_string(width) + " x " +
                           std::to_string(height) + " is incomplete (status " + std::to_string(status) + ")");
        // The GL objects are kept after a failure and are released by the destructor.
        return false;
    }
    return true;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
}

void RenderTarget::BindDefault() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> RenderTarget::ReadPixels(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    // Rows are written with no padding between them, matching the size of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run from the bottom; files and people read from the top.
    const std::size_t row = static_cast<std::size_t>(width) * 4u;
    // Swaps rows from the outside in. With a height of 5, rows 0 and 4 then 1 and 3 change places,
    // and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        auto a = pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row);
        auto b = pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * row);
        std::swap_ranges(a, a + static_cast<std::ptrdiff_t>(row), b);
    }
    return pixels;
}

} // namespace drenchwick::render
