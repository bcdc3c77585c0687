#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, const glm::vec4& color) : m_Name(std::move(name)), m_Color(color) {}

} // namespace engine
