#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace drenchwick::render {

// Writes RGBA pixels (rows from the top) as a PNG; false, with a log line, when it cannot.
class PngFile {
public:
    static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
};

} // namespace drenchwick::render
