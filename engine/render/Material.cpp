/*
 * Gives each material's table of floats a number of its own, so a FloatProperty can go straight to
 * its entry while the numbers match and searches by name when they don't. Copying and assigning
 * both take a fresh number, since the same place may then hold another name. Writing through a
 * property raises the revision; reading does not.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace engine {

namespace {
std::uint64_t NewTable() {
    // Starts at 1, so no table matches a new property's 0. Relaxed order is enough: the numbers
    // need only differ.
    static std::atomic<std::uint64_t> s_Next{1};
    return s_Next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

Material::Material(std::string name, const glm::vec4& color)
    : m_Name(std::move(name)), m_Color(color), m_Table(NewTable()) {}

Material::Material(const Material& other)
    : m_Name(other.m_Name), m_Color(other.m_Color), m_Floats(other.m_Floats), m_Texture(other.m_Texture),
      m_Revision(other.m_Revision), m_Table(NewTable()) {}

Material& Material::operator=(const Material& other) {
    if (this != &other) {
        m_Name = other.m_Name;
        m_Color = other.m_Color;
        m_Floats = other.m_Floats;
        m_Texture = other.m_Texture;
        m_Table = NewTable();
        ++m_Revision; // not the other's: a reader that saw this one's must see a change
    }
    return *this;
}

float Material::GetFloat(FloatProperty& property) const {
    if (property.m_Table != m_Table) {
        const std::size_t index = m_Floats.IndexOf(property.m_Name);
        if (index == m_Floats.Entries().size()) {
            return 0.0f; // not kept: the name may come later
        }
        property.m_Index = index;
        property.m_Table = m_Table;
    }
    return m_Floats.ValueAt(property.m_Index);
}

void Material::SetFloat(FloatProperty& property, float value) {
    if (property.m_Table != m_Table) {
        // Adding comes before the index is taken: for a missing name IndexOf would give one past
        // the last entry.
        m_Floats.GetOrAdd(property.m_Name, value);
        property.m_Index = m_Floats.IndexOf(property.m_Name);
        property.m_Table = m_Table;
    }
    m_Floats.ValueAt(property.m_Index) = value;
    ++m_Revision;
}

} // namespace engine
