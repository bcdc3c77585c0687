#pragma once

#include "engine/render/TextAnchor.h"
#include "engine/scene/Component.h"

#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace engine {

// Text standing in the world (damage numbers, labels over objects), drawn by a front end
// at the object's transform.
class TextMesh : public Component {
public:
    TextMesh() = default;
    explicit TextMesh(std::string_view text) : m_Text(text) {}

    const std::string& Text() const { return m_Text; }
    void SetText(std::string_view text) { m_Text.assign(text.data(), text.size()); }
    const glm::vec4& Color() const { return m_Color; } // RGBA; alpha fades it
    void SetColor(const glm::vec4& color) { m_Color = color; }
    float CharacterSize() const { return m_CharacterSize; } // world units per character height
    void SetCharacterSize(float size) { m_CharacterSize = size; }
    TextAnchor Anchor() const { return m_Anchor; } // which point of the text sits at the transform
    void SetAnchor(TextAnchor anchor) { m_Anchor = anchor; }

private:
    std::string m_Text;
    glm::vec4 m_Color{1.0f};
    float m_CharacterSize = 1.0f;
    TextAnchor m_Anchor = TextAnchor::MiddleCenter;
};

} // namespace engine
