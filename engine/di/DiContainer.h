#pragma once

#include "engine/core/Log.h"
#include "engine/resources/Template.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

class Application;
class GameObject;
class Transform;

// The dependency registry of a scene: single shared instances by type, components found on
// an object, and owned services such as factories. Objects instantiated through it have
// every component injected (Component::Inject) before their creation hooks run.
class DiContainer {
public:
    explicit DiContainer(Application& app) : m_App(&app) {}
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    Application& App() const { return *m_App; }

    template <class T> void BindInstance(T* instance);
    template <class T> void BindFromComponentOn(GameObject* object); // resolved on the object when asked
    template <class T> void BindOwned(std::unique_ptr<T> instance);  // kept alive by the container

    template <class T> T* Resolve() const;    // logs an error naming the type when nothing is bound
    template <class T> T* TryResolve() const; // nullptr when nothing is bound
    template <class T> bool IsBound() const { return m_Bindings.count(Key<T>()) != 0; }

    void InjectInto(GameObject& root) const; // every component of the hierarchy, inactive ones too

    // Instantiates through the registry: injection first, then the creation hooks.
    GameObject* Instantiate(const Template& source, Transform* parent = nullptr);

    void Clear();

private:
    template <class T> static const void* Key() {
        static const char s_Key = 0;
        return &s_Key;
    }

    struct Binding {
        std::function<void*()> resolve;
        std::shared_ptr<void> owned;
    };

    void* ResolveKey(const void* key) const;

    Application* m_App;
    std::map<const void*, Binding> m_Bindings;
};

template <class T> void DiContainer::BindInstance(T* instance) {
    m_Bindings[Key<T>()] = Binding{[instance]() -> void* { return instance; }, nullptr};
}

template <class T> void DiContainer::BindOwned(std::unique_ptr<T> instance) {
    std::shared_ptr<T> shared(std::move(instance));
    T* raw = shared.get();
    m_Bindings[Key<T>()] = Binding{[raw]() -> void* { return raw; }, shared};
}

template <class T> T* DiContainer::TryResolve() const {
    return static_cast<T*>(ResolveKey(Key<T>()));
}

template <class T> T* DiContainer::Resolve() const {
    T* found = TryResolve<T>();
    if (!found) {
        Log::Error(std::string("[DiContainer] Nothing is bound for ") + typeid(T).name());
    }
    return found;
}

} // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {
template <class T> void DiContainer::BindFromComponentOn(GameObject* object) {
    Handle<GameObject> handle(object);
    m_Bindings[Key<T>()] = Binding{[handle]() -> void* {
                                       GameObject* o = handle.Get();
                                       return o ? o->GetComponent<T>() : nullptr;
                                   },
                                   nullptr};
}
} // namespace engine
