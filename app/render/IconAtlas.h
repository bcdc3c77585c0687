#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace drenchwick::render {

// The interface's pictures, painted once at start from shapes (no image files): one square
// cell a picture, told apart by outline as well as by colour, each with a dark rim so it
// reads on any card. Names are the pictures the content and the interface ask for.
class IconAtlas {
public:
    static constexpr int kCell = 96; // pixels a side

    IconAtlas(); // paints every picture
    static const std::vector<std::string>& Names();

    bool Find(std::string_view name, glm::vec2& uvMin, glm::vec2& uvMax) const; // false: no such picture
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    const std::vector<std::uint8_t>& Pixels() const { return m_Pixels; } // RGBA, rows from the top

private:
    int m_Width = 0;
    int m_Height = 0;
    int m_Columns = 0;
    std::vector<std::uint8_t> m_Pixels;
};

} // namespace drenchwick::render
