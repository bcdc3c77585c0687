#pragma once

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>

namespace engine {

// A label drawn in its rect. Not a raycast target unless asked, so labels on buttons do not
// get in the way of presses.
class Text : public Graphic {
public:
    Text() : Graphic(false) {}
    explicit Text(std::string_view text) : Graphic(false), m_Text(text) {}

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string_view text) { m_Text.assign(text.data(), text.size()); }
    float FontSize() const { return m_FontSize; } // canvas units
    void SetFontSize(float size) { m_FontSize = size; }
    TextAnchor Alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment) { m_Alignment = alignment; }

private:
    std::string m_Text;
    float m_FontSize = 40.0f;
    TextAnchor m_Alignment = TextAnchor::MiddleCenter;
};

} // namespace engine
