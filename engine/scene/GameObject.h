#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Application;
class DiContainer;
class Scene;
struct TemplateEntry;

// A named node of the scene with a transform and components.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    int Layer() const { return m_Layer; }
    void SetLayer(int layer) {
        if (layer != m_Layer) {
            m_Layer = layer;
            LayerChanged();
        }
    }

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }
    Scene& GetScene() const { return *m_Scene; }
    Application& App() const;

    // The template this object was built from; empty for objects made in code.
    const TemplateEntry* Template() const { return m_Template; }
    void SetTemplate(const TemplateEntry* entry) { m_Template = entry; }

    bool IsDestroyed() const { return m_DestroyQueued; }

    // [SECTION] Components
    template <class T, class... A> T* AddComponent(A&&... args);
    template <class T> T* GetComponent() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const; // this object first, then its ancestors
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }
    unsigned ComponentPhases() const { return m_ComponentPhases; } // hooks that some component overrides

    // Re-derives the active state after the transform's parent changed.
    void OnParentChanged();

private:
    friend class Application;
    friend class Component;
    friend class Scene;

    void AttachComponent(std::unique_ptr<Component> component, unsigned phases, std::uint32_t typeId);
    void RecountPhases(); // after a component left
    void PropagateActive(bool parentActiveInHierarchy);
    void RunActivation();   // Awake and OnEnable of components, then children
    void RunDeactivation(); // OnDisable of components, routines stopped, then children
    bool ParentActiveInHierarchy() const;
    void LayerChanged(); // tells the physics world, whose queries keep the layers at hand

    std::string m_Name;
    Scene* m_Scene;
    Transform m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
    const TemplateEntry* m_Template = nullptr;
    DiContainer* m_Injector = nullptr; // set while the object is under construction
    int m_Layer = 0;
    unsigned m_ComponentPhases = 0; // kept so the physics step need not visit every component
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_Live = false; // construction finished: lifecycle hooks may run
    bool m_DestroyQueued = false;
    bool m_Destroying = false; // in a destruction batch: goodbyes said or being said
    bool m_GoodbyeSaid = false;
    bool m_Persistent = false;    // kept across scene loads
    std::size_t m_SceneIndex = 0; // position in the scene's object list
};

template <class T, class... A> T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component), detail::PhasesOf<T>(), detail::ComponentTypeId<T>());
    return raw;
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : m_Components) {
        if (T* t = detail::CastComponent<T>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T> void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : m_Components) {
        if (T* t = detail::CastComponent<T>(c.get())) {
            out.push_back(t);
        }
    }
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_ActiveInHierarchy && m_Live) {
        return nullptr;
    }
    if (T* t = GetComponent<T>()) {
        return t;
    }
    for (Transform* child : m_Transform.Children()) {
        if (T* t = child->Owner().GetComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_ActiveInHierarchy && m_Live) {
        return;
    }
    GetComponents<T>(out);
    for (Transform* child : m_Transform.Children()) {
        child->Owner().GetComponentsInChildren<T>(out, includeInactive);
    }
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &m_Transform; t; t = t->Parent()) {
        if (T* c = t->Owner().GetComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

template <class T> T* Component::GetComponent() const {
    return m_GameObject->GetComponent<T>();
}

inline Transform& Component::GetTransform() const {
    return m_GameObject->GetTransform();
}

} // namespace engine
