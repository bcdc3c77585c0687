#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;
class ResourceStore;
class Scene;

// Builds a scene object hierarchy with its components and designer values, and returns
// the root. Objects it makes stay dormant until the instantiation completes.
using TemplateRecipe = std::function<GameObject*(Scene&)>;

struct TemplateEntry {
    std::string path;
    TemplateRecipe recipe;
    ResourceStore* store = nullptr;
};

// A reference to a template recipe registered in the resource store. Instances remember
// the template they came from, and the pool keys its queues by the template's name.
class Template {
public:
    Template() = default;
    explicit Template(const TemplateEntry* entry) : m_Entry(entry) {}

    const std::string& Name() const;
    const TemplateEntry* Entry() const { return m_Entry; }
    explicit operator bool() const { return m_Entry != nullptr; }
    bool operator==(const Template& other) const { return m_Entry == other.m_Entry; }

private:
    const TemplateEntry* m_Entry = nullptr;
};

} // namespace engine
