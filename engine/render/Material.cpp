#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, const glm::vec4& color) : m_Name(std::move(name)), m_Color(color) {}

Material& Material::operator=(const Material& other) {
    if (this != &other) {
        m_Name = other.m_Name;
        m_Color = other.m_Color;
        m_Floats = other.m_Floats;
        m_Texture = other.m_Texture;
        ++m_Revision; // not the other's: a reader that saw this one's must see a change
    }
    return *this;
}

} // namespace engine
