#pragma once

#include "engine/render/NamedValues.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A float property reached by name once and then by its place, for one set every frame. It
// remembers the table it found the name in: on another material, or once this one's table
// was replaced, it looks the name up again, so it never reaches another property.
class FloatProperty {
public:
    explicit constexpr FloatProperty(std::string_view name) : m_Name(name) {}
    std::string_view Name() const { return m_Name; }

private:
    friend class Material;
    std::string_view m_Name;   // must outlive the property: a literal, usually
    std::uint64_t m_Table = 0; // the table it was found in; 0: none yet
    std::size_t m_Index = 0;
};

// How a surface looks: a colour, named float properties a front end's shader reads
// ("_Alpha", "_Glow"), and an optional picture. Shared by reference between renderers;
// a renderer that changes its look works on its own Clone().
class Material {
public:
    explicit Material(std::string name = "Default", const glm::vec4& color = glm::vec4(1.0f));
    Material(const Material& other);            // a table of its own
    Material& operator=(const Material& other); // counts as a change

    // Changes with every change to the material, so a reader can keep what it worked out from
    // it (a front end's parsed look) until the next one.
    std::uint32_t Revision() const { return m_Revision; }

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) {
        m_Name = std::move(name);
        ++m_Revision;
    }
    const glm::vec4& Color() const { return m_Color; } // RGBA
    void SetColor(const glm::vec4& color) {
        m_Color = color;
        ++m_Revision;
    }

    float GetFloat(std::string_view name) const { return m_Floats.Get(name, 0.0f); } // 0 when absent
    void SetFloat(std::string_view name, float value) {
        m_Floats.Set(name, value);
        ++m_Revision;
    }
    float GetFloat(FloatProperty& property) const; // as by name
    void SetFloat(FloatProperty& property, float value);
    bool HasFloat(std::string_view name) const { return m_Floats.Has(name); }
    const NamedValues<float>& Floats() const { return m_Floats; }

    const std::string& Texture() const { return m_Texture; } // picture name; empty for none
    void SetTexture(std::string_view picture) {
        m_Texture.assign(picture.data(), picture.size());
        ++m_Revision;
    }
    bool HasTexture() const { return !m_Texture.empty(); }

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    std::string m_Name;
    glm::vec4 m_Color;
    NamedValues<float> m_Floats;
    std::string m_Texture;
    std::uint32_t m_Revision = 0;
    std::uint64_t m_Table; // names this table: a new one with every copy or replacement
};

} // namespace engine
