/*
 * Checks an RGBA buffer against its stated size and hands it to stb_image_write, logging either
 * kind of failure.
 */
#include "app/render/PngFile.h"

#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace drenchwick::render {

bool PngFile::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Widening before multiplying keeps the size from overflowing int; a 2 x 2 picture needs 16
    // bytes, and a longer buffer passes.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        engine::Log::Error("[Renderer] No picture to write to " + path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        engine::Log::Error("[Renderer] Cannot write the picture " + path);
        return false;
    }
    return true;
}

} // namespace drenchwick::render
