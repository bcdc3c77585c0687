#pragma once

#include "engine/scene/ComponentType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Application;
class Component;
class DiContainer;
class GameObject;
class Transform;
class Scene;

using SceneRecipe = std::function<void(Scene&)>;

// The scene objects of one load of a scene recipe (or the persistent objects kept across
// loads). Objects made while a template or the scene recipe is being built stay dormant
// until the build is complete; then they are injected and activated together.
class Scene {
public:
    Scene(Application& app, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Application& App() const { return *m_App; }
    const std::string& Name() const { return m_Name; }
    int BuildIndex() const { return m_BuildIndex; }
    DiContainer& Container() { return *m_Container; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

    // [SECTION] Queries, in creation order
    template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    GameObject* Find(std::string_view name) const; // first active object of that name
    std::vector<GameObject*> RootObjects() const;
    int ObjectCount() const;

    // [SECTION] Registries
    // The components of the classes T… that are active in the hierarchy and enabled (their
    // OnEnable has run and their OnDisable not since), in scene order: a system that serves
    // them reads this instead of searching the scene. Built on the first call for a set of
    // classes, then joined on enable and left on disable, deactivation, destruction and moves
    // to another scene. An object queued for destruction stays in until it goes.
    template <class... T> const std::vector<Component*>& EnabledComponents() const {
        return EnabledOfType(detail::TypeSetQueryId<T...>());
    }

    // [SECTION] Construction
    void BeginConstruction(DiContainer* injector);
    void EndConstruction();
    void SetConstructionInjector(DiContainer* injector); // for objects already built in this construction
    bool Constructing() const { return m_ConstructionDepth > 0; }

    // [SECTION] Objects made ahead, dormant
    // While a holder is set, the new objects a finished build leaves without a parent are put
    // under it (an inactive object) before they would wake, so they stay dormant: not awake,
    // not enabled, not started. Null ends it. HeldRoots lists those put under it since it was set.
    void HoldNewRootsUnder(GameObject* holder);
    const std::vector<GameObject*>& HeldRoots() const { return m_Held; }
    // Makes a dormant object and its children stand where a build made now would put them:
    // last in the scene's order and in the components' per-frame order. Taking one made ahead
    // (then taking it from its holder) is then the same as building it at that moment.
    void Rebirth(GameObject& root);
    void ReserveRebirth(std::size_t objects); // room to rebirth a subtree this big without allocating

private:
    friend class Application;
    friend class Component;
    friend class GameObject;

    // Every component of the scene's objects that is of a class looked up so far, in the order
    // of the objects and then of their components; built on the first lookup of the class and
    // kept up to date as components and objects come and go, so a lookup walks only its class.
    const std::vector<Component*>& ComponentsOfType(std::uint32_t query) const;
    void Register(Component* component);
    void Unregister(Component* component);
    const std::vector<Component*>& EnabledOfType(std::uint32_t query) const;
    void Enlist(Component* component); // its OnEnable is about to run
    void Delist(Component* component); // its OnDisable is about to run, or it leaves the scene
    static void InsertInOrder(std::vector<Component*>& members, Component* component);
    static void EraseInOrder(std::vector<Component*>& members, Component* component);

    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    void Compact();
    void Finalize(std::vector<GameObject*>& built);

    Application* m_App;
    std::string m_Name;
    int m_BuildIndex;
    std::unique_ptr<DiContainer> m_Container;
    std::vector<std::unique_ptr<GameObject>> m_Objects; // nulls (m_Holes of them) are removed by Compact
    struct TypeList {
        bool built = false;
        std::vector<Component*> members;
        std::size_t room = 0; // enabled lists: the scene's members, enabled or not, all of which may wake
    };
    mutable std::vector<TypeList> m_TypeLists;         // by type query id
    mutable std::vector<TypeList> m_EnabledLists;      // by type query id: the enabled members only
    mutable std::vector<std::uint32_t> m_EnabledBuilt; // which of those exist, to skip the rest
    std::vector<GameObject*> m_UnderConstruction;
    DiContainer* m_ConstructionInjector = nullptr;
    int m_ConstructionDepth = 0;
    std::size_t m_Holes = 0;
    GameObject* m_Holder = nullptr;
    std::vector<GameObject*> m_Held;
    std::vector<GameObject*> m_RebirthOrder; // reused, so taking one made ahead does not allocate
    std::vector<Transform*> m_RebirthStack;
};

} // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {

template <class T> void Scene::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (Component* c : ComponentsOfType(detail::TypeQueryId<T>())) {
        const GameObject& o = c->GetGameObject();
        if (!o.IsDestroyed() && (includeInactive || o.ActiveInHierarchy())) {
            out.push_back(detail::CastComponent<T>(c));
        }
    }
}

template <class T> T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Component* c : ComponentsOfType(detail::TypeQueryId<T>())) {
        const GameObject& o = c->GetGameObject();
        if (!o.IsDestroyed() && (includeInactive || o.ActiveInHierarchy())) {
            return detail::CastComponent<T>(c);
        }
    }
    return nullptr;
}

} // namespace engine
