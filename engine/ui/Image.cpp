#include "engine/ui/Image.h"

namespace engine {

void Image::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_Shared = std::move(material);
    m_Own.reset();
}

const std::shared_ptr<Material>& Image::GetMaterial() {
    if (!m_Own) {
        // Images without a material draw with the default one; a copy of it is just as private.
        m_Own = m_Shared ? m_Shared->Clone() : std::make_shared<Material>("UI/Default");
    }
    return m_Own;
}

} // namespace engine
