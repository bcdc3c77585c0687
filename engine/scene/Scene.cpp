/*
 * Keeps a scene's game objects in one owning list, where m_SceneIndex is an object's slot, and
 * answers queries for components by type from cached lists. An object made outside a construction
 * wakes at once; one made between BeginConstruction and EndConstruction waits until the outermost
 * end, then the whole batch is injected, marked live and activated. The caches are filled on first
 * query, then kept sorted by slot and instance id. Sorting relies on m_SceneIndex, so a component
 * must leave the lists before its object's slot changes and rejoin after. Departed objects leave
 * null slots until Compact closes them.
 */
#include "engine/scene/Scene.h"

#include "engine/app/Application.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

Scene::Scene(Application& app, std::string name, int buildIndex)
    : m_App(&app), m_Name(std::move(name)), m_BuildIndex(buildIndex),
      m_Container(std::make_unique<DiContainer>(app)) {}

Scene::~Scene() {
    // The roots are passed as raw pointers, so the application destroys them while m_Objects still
    // owns them; clearing first would leave those pointers dangling.
    m_App->DestroyImmediate(RootObjects());
    m_Objects.clear();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    raw->m_SceneIndex = m_Objects.size();
    m_Objects.push_back(std::move(object));
    // Inside a construction the object is only queued: it is not live and no activation runs until
    // Finalize, when its siblings and references exist.
    if (m_ConstructionDepth > 0) {
        raw->m_Injector = m_ConstructionInjector;
        m_UnderConstruction.push_back(raw);
        if (parent) {
            raw->GetTransform().SetParent(parent, false);
        }
        return raw;
    }
    // The parent is set before activation, so ParentActiveInHierarchy below already answers for
    // the final place in the hierarchy.
    if (parent) {
        raw->GetTransform().SetParent(parent, false);
    }
    raw->m_Live = true;
    raw->PropagateActive(raw->ParentActiveInHierarchy());
    return raw;
}

// A linear walk in list order: with duplicate names the lowest slot wins, and inactive objects or
// those queued for destruction are passed over.
GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : m_Objects) {
        if (o && !o->IsDestroyed() && o->ActiveInHierarchy() && o->Name() == name) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : m_Objects) {
        // Objects queued for destruction still count as roots here, unlike in ObjectCount; the
        // destructor relies on this list to reach them.
        if (o && !o->GetTransform().Parent()) {
            roots.push_back(o.get());
        }
    }
    return roots;
}

int Scene::ObjectCount() const {
    int n = 0;
    for (const auto& o : m_Objects) {
        if (o && !o->IsDestroyed()) {
            ++n;
        }
    }
    return n;
}

void Scene::BeginConstruction(DiContainer* injector) {
    // Only the outermost construction chooses the injector; one passed by a nested call is
    // ignored.
    if (m_ConstructionDepth == 0) {
        m_ConstructionInjector = injector;
    }
    ++m_ConstructionDepth;
}

void Scene::SetConstructionInjector(DiContainer* injector) {
    m_ConstructionInjector = injector;
    // Objects already created in this batch took the earlier injector, so they are switched over
    // too.
    for (GameObject* o : m_UnderConstruction) {
        o->m_Injector = injector;
    }
}

void Scene::EndConstruction() {
    if (--m_ConstructionDepth > 0) {
        return;
    }
    std::vector<GameObject*> built;
    // The batch is swapped out before any hook runs: a hook that begins a construction of its own
    // fills an empty list and cannot disturb the one being walked.
    built.swap(m_UnderConstruction);
    m_ConstructionInjector = nullptr;
    Finalize(built);
}

void Scene::Finalize(std::vector<GameObject*>& built) {
    // Injection of everything first, so creation hooks can use any injected reference.
    for (GameObject* o : built) {
        if (o->m_Injector) {
            // Counted by index with the size read anew each turn, so a component appended during
            // Inject is reached and no iterator is invalidated.
            for (std::size_t i = 0; i < o->m_Components.size(); ++i) {
                o->m_Components[i]->Inject(*o->m_Injector);
            }
        }
    }
    // The whole batch goes live before the first activation, since a hook of one object may touch
    // another one further on.
    for (GameObject* o : built) {
        o->m_Injector = nullptr;
        o->m_Live = true;
    }
    for (GameObject* o : built) {
        Transform* parent = o->GetTransform().Parent();
        // Only the tops of the built subtrees are activated here. If A, its child B, and C under
        // an older object were built, A and C are topmost, while B is left to A's activation.
        bool topmost = !parent || std::find(built.begin(), built.end(), &parent->Owner()) == built.end();
        // A new root goes under the holder before its activation, so the holder's active state
        // decides whether it wakes.
        if (topmost && !parent && m_Holder && o != m_Holder && !o->IsDestroyed()) {
            m_Held.push_back(o);
            o->GetTransform().SetParent(&m_Holder->GetTransform(), false);
        }
        // Asked again for each object, because hooks of an earlier one may have queued this one
        // for destruction.
        if (topmost && !o->IsDestroyed()) {
            o->PropagateActive(o->ParentActiveInHierarchy());
        }
    }
}

namespace {
// The order of the object list, then of the object's components (made in the order attached).
bool Before(const Component* a, const Component* b, std::size_t aIndex, std::size_t bIndex) {
    return aIndex != bIndex ? aIndex < bIndex : a->InstanceId() < b->InstanceId();
}
} // namespace

// The first query for a type scans the scene; later ones return the cache, which Register and
// Unregister keep current. The reference is to the live list, so it changes as components come and
// go.
const std::vector<Component*>& Scene::ComponentsOfType(std::uint32_t query) const {
    if (query >= m_TypeLists.size()) {
        m_TypeLists.resize(detail::TypeQueryCount());
    }
    TypeList& list = m_TypeLists[query];
    if (!list.built) {
        list.built = true;
        const detail::TypeTest test = detail::TypeQueryTest(query);
        for (const auto& o : m_Objects) {
            if (!o) {
                continue;
            }
            for (const auto& c : o->m_Components) {
                if (test(*c)) {
                    // Plain appending gives sorted order, as the walk follows slots and then the
                    // order of attachment.
                    list.members.push_back(c.get());
                }
            }
        }
    }
    return list.members;
}

void Scene::InsertInOrder(std::vector<Component*>& members, Component* component) {
    const std::size_t index = component->GetGameObject().m_SceneIndex;
    auto before = [index](const Component* member, const Component* c) {
        return Before(member, c, member->GetGameObject().m_SceneIndex, index);
    };
    if (members.empty() || before(members.back(), component)) {
        members.push_back(component); // the usual case: a new object or component
    } else {
        auto it = std::lower_bound(members.begin(), members.end(), component, before);
        // A component already listed is left alone, so inserting twice does not duplicate it.
        if (it == members.end() || *it != component) {
            members.insert(it, component);
        }
    }
}

void Scene::EraseInOrder(std::vector<Component*>& members, Component* component) {
    // The binary search uses the object's present slot, which must still be the one it was
    // inserted under. A component not in the list changes nothing.
    const std::size_t index = component->GetGameObject().m_SceneIndex;
    auto before = [index](const Component* member, const Component* c) {
        return Before(member, c, member->GetGameObject().m_SceneIndex, index);
    };
    auto it = std::lower_bound(members.begin(), members.end(), component, before);
    if (it != members.end() && *it == component) {
        members.erase(it);
    }
}

void Scene::Register(Component* component) {
    for (std::size_t q = 0; q < m_TypeLists.size(); ++q) {
        TypeList& list = m_TypeLists[q];
        // Lists not yet built are skipped: their first query will scan m_Objects and find the
        // component there.
        if (list.built && detail::TypeQueryTest(static_cast<std::uint32_t>(q))(*component)) {
            InsertInOrder(list.members, component);
        }
    }
    // Room in the enabled lists as it is made, so that waking it later (a dormant object taken
    // in play) does not grow them.
    for (std::uint32_t q : m_EnabledBuilt) {
        if (detail::TypeQueryTest(q)(*component)) {
            TypeList& list = m_EnabledLists[q];
            // Room counts matching components whether enabled or not. With capacity 8, the ninth
            // reserves max(9, 16) = 16, so growth stays geometric.
            if (++list.room > list.members.capacity()) {
                list.members.reserve(std::max(list.room, 2 * list.members.capacity()));
            }
        }
    }
}

void Scene::Unregister(Component* component) {
    for (std::size_t q = 0; q < m_TypeLists.size(); ++q) {
        TypeList& list = m_TypeLists[q];
        if (list.built && detail::TypeQueryTest(static_cast<std::uint32_t>(q))(*component)) {
            EraseInOrder(list.members, component);
        }
    }
    for (std::uint32_t q : m_EnabledBuilt) {
        TypeList& list = m_EnabledLists[q];
        if (list.room > 0 && detail::TypeQueryTest(q)(*component)) {
            --list.room;
        }
    }
}

const std::vector<Component*>& Scene::EnabledOfType(std::uint32_t query) const {
    if (query >= m_EnabledLists.size()) {
        m_EnabledLists.resize(detail::TypeQueryCount());
    }
    TypeList& list = m_EnabledLists[query];
    if (!list.built) {
        list.built = true;
        m_EnabledBuilt.push_back(query);
        const detail::TypeTest test = detail::TypeQueryTest(query);
        for (const auto& o : m_Objects) {
            if (!o) {
                continue;
            }
            for (const auto& c : o->m_Components) {
                if (test(*c)) {
                    // Every match counts towards room, but only those whose enable hook has been
                    // called become members.
                    ++list.room;
                    if (c->m_EnableCalled) {
                        list.members.push_back(c.get());
                    }
                }
            }
        }
        list.members.reserve(list.room);
    }
    return list.members;
}

void Scene::Enlist(Component* component) {
    for (std::uint32_t q : m_EnabledBuilt) {
        if (detail::TypeQueryTest(q)(*component)) {
            InsertInOrder(m_EnabledLists[q].members, component);
        }
    }
}

// Room stays as it is, because the component still belongs to the scene and may be enabled again.
void Scene::Delist(Component* component) {
    for (std::uint32_t q : m_EnabledBuilt) {
        if (detail::TypeQueryTest(q)(*component)) {
            EraseInOrder(m_EnabledLists[q].members, component);
        }
    }
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    raw->m_Scene = this;
    // The slot is assigned before Register and Enlist, which sort by it.
    raw->m_SceneIndex = m_Objects.size();
    m_Objects.push_back(std::move(object));
    for (const auto& c : raw->m_Components) {
        Register(c.get());
        if (c->m_EnableCalled) {
            Enlist(c.get());
        }
    }
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    // The slot must hold this very object; a null, or an object owned by another scene, yields
    // null and changes nothing.
    if (!object || object->m_SceneIndex >= m_Objects.size() ||
        m_Objects[object->m_SceneIndex].get() != object) {
        return nullptr;
    }
    for (const auto& c : object->m_Components) {
        Unregister(c.get());
        if (c->m_EnableCalled) {
            Delist(c.get());
        }
    }
    ++m_Holes;
    return std::move(m_Objects[object->m_SceneIndex]);
}

// Affects only roots that pass through Finalize. Each call also empties the held list, and a null
// holder ends the holding.
void Scene::HoldNewRootsUnder(GameObject* holder) {
    m_Holder = holder;
    m_Held.clear();
}

void Scene::ReserveRebirth(std::size_t objects) {
    m_RebirthOrder.reserve(objects);
    // A transform enters the stack once, so room for the subtree's object count is enough.
    m_RebirthStack.reserve(objects);
}

// Moves a subtree to the end of the object list, as if just created. In a list of 5 with the
// subtree in slots 1 and 3, the two objects go to slots 5 and 6 and leave two holes.
void Scene::Rebirth(GameObject& root) {
    // The subtree in the order it was made, which is the order a build now would give it.
    m_RebirthOrder.clear();
    m_RebirthStack.clear();
    m_RebirthStack.push_back(&root.GetTransform());
    while (!m_RebirthStack.empty()) {
        Transform* t = m_RebirthStack.back();
        m_RebirthStack.pop_back();
        // An object belonging to another scene is not moved, but its children are still visited.
        if (&t->Owner().GetScene() == this) {
            m_RebirthOrder.push_back(&t->Owner());
        }
        for (Transform* c : t->Children()) {
            m_RebirthStack.push_back(c);
        }
    }
    // The stack walk visits the last child first, so the old slots are what restore the order of
    // creation.
    std::sort(m_RebirthOrder.begin(), m_RebirthOrder.end(),
              [](const GameObject* a, const GameObject* b) { return a->m_SceneIndex < b->m_SceneIndex; });
    for (GameObject* o : m_RebirthOrder) {
        if (o->m_SceneIndex >= m_Objects.size() || m_Objects[o->m_SceneIndex].get() != o) {
            continue;
        }
        for (const auto& c : o->m_Components) {
            Unregister(c.get());
            if (c->m_EnableCalled) {
                Delist(c.get());
            }
        }
        std::unique_ptr<GameObject> owned = std::move(m_Objects[o->m_SceneIndex]);
        ++m_Holes;
        o->m_SceneIndex = m_Objects.size();
        m_Objects.push_back(std::move(owned));
        for (const auto& c : o->m_Components) {
            Register(c.get());
            if (c->m_EnableCalled) {
                Enlist(c.get());
            }
            m_App->Unenrol(c.get());
            m_App->Enrol(c.get());
        }
    }
}

void Scene::Compact() {
    // Closing up renumbers every object, so it waits until the holes are a quarter of the
    // list, or until the list would soon have to grow (objects taken from a pool move last).
    constexpr std::size_t kSlack = 64;
    // With 1000 slots, 200 holes are left alone while at least 64 spare places remain; at 250
    // holes the list is closed up regardless.
    if (m_Holes == 0 ||
        (m_Holes * 4 < m_Objects.size() && m_Objects.capacity() - m_Objects.size() >= kSlack)) {
        return;
    }
    // Removal keeps the survivors in relative order, so the cached type lists remain sorted after
    // renumbering and need no rebuild.
    m_Objects.erase(std::remove(m_Objects.begin(), m_Objects.end(), nullptr), m_Objects.end());
    for (std::size_t i = 0; i < m_Objects.size(); ++i) {
        m_Objects[i]->m_SceneIndex = i;
    }
    m_Holes = 0;
}

} // namespace engine
