/*
 * Looks bindings up by a key address per type, running the stored resolver on every request, and
 * injects whole hierarchies parent first.
 */
#include "engine/di/DiContainer.h"

#include "engine/app/Application.h"

namespace engine {

void* DiContainer::ResolveKey(const void* key) const {
    auto it = m_Bindings.find(key);
    // Null means either no binding or a resolver whose object or component is gone.
    return it == m_Bindings.end() ? nullptr : it->second.resolve();
}

void DiContainer::InjectInto(GameObject& root) const {
    for (const auto& c : root.Components()) {
        c->Inject(const_cast<DiContainer&>(*this));
    }
    for (Transform* child : root.GetTransform().Children()) {
        InjectInto(child->Owner());
    }
}

GameObject* DiContainer::Instantiate(const Template& source, Transform* parent) {
    return m_App->Instantiate(source, parent, this);
}

void DiContainer::Clear() {
    m_Bindings.clear();
}

} // namespace engine
