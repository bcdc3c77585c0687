#include "engine/resources/ResourceStore.h"

namespace engine {

const std::string& Template::Name() const {
    static const std::string s_Empty;
    return m_Entry ? m_Entry->path : s_Empty;
}

Template ResourceStore::RegisterTemplate(const std::string& path, TemplateRecipe recipe) {
    auto& slot = m_Templates[path];
    if (!slot) {
        slot = std::make_unique<TemplateEntry>();
    }
    // The entry object stays put, so templates handed out earlier see the new recipe.
    slot->path = path;
    slot->recipe = std::move(recipe);
    slot->store = this;
    return Template(slot.get());
}

Template ResourceStore::LoadTemplate(const std::string& path) const {
    auto it = m_Templates.find(path);
    return it == m_Templates.end() ? Template() : Template(it->second.get());
}

} // namespace engine
