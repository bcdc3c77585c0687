/*
 * Works out whether an object is active from its own switch and its parent's state, and runs the
 * component hooks when the answer changes. SetActive and OnParentChanged both go through
 * PropagateActive, which starts RunActivation or RunDeactivation, and these carry the change down
 * to the children. AttachComponent gives a component added to an already active object the same
 * Awake, OnEnable and queued Start. Until m_Live is set, switches are only recorded and no hooks
 * run.
 */
#include "engine/scene/GameObject.h"

#include "engine/app/Application.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/HierarchyRevision.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : m_Name(std::move(name)), m_Scene(&scene), m_Transform(*this) {}

GameObject::~GameObject() = default;

Application& GameObject::App() const {
    return m_Scene->App();
}

void GameObject::LayerChanged() {
    App().Physics().NoteLayerChange();
}

bool GameObject::ParentActiveInHierarchy() const {
    const Transform* parent = m_Transform.Parent();
    return !parent || parent->Owner().m_ActiveInHierarchy;
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) {
        return;
    }
    m_ActiveSelf = active;
    if (!m_Live) {
        return;
    }
    PropagateActive(ParentActiveInHierarchy());
}

void GameObject::PropagateActive(bool parentActiveInHierarchy) {
    // Acts only on a change. A child with its own switch off under a parent that turns on gets
    // false here while already inactive, so it and its subtree stay untouched.
    bool should = m_ActiveSelf && parentActiveInHierarchy && !m_DestroyQueued;
    if (should && !m_ActiveInHierarchy) {
        RunActivation();
    } else if (!should && m_ActiveInHierarchy) {
        RunDeactivation();
    }
}

void GameObject::OnParentChanged() {
    ReviseHierarchy();
    Transform* parent = m_Transform.Parent();
    if (parent && &parent->Owner().GetScene() != m_Scene && !m_Scene->Constructing()) {
        // Joining a parent in another scene moves the object (and its subtree) there.
        Scene& from = *m_Scene;
        Scene& to = parent->Owner().GetScene();
        // The subtree is collected in full before the first Release, so the walk over the children
        // is finished when objects start to change scene. Parents come before their children in
        // the list.
        std::vector<GameObject*> subtree;
        std::vector<Transform*> stack{&m_Transform};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            subtree.push_back(&t->Owner());
            for (Transform* c : t->Children()) {
                stack.push_back(c);
            }
        }
        for (GameObject* o : subtree) {
            to.Adopt(from.Release(o));
        }
    }
    if (m_Live) {
        PropagateActive(ParentActiveInHierarchy());
    }
}

void GameObject::RecountPhases() {
    // Rebuilt from nothing because a bit cannot simply be cleared: if two components have kUpdate
    // and one goes, the bit must remain for the other.
    m_ComponentPhases = 0;
    for (const auto& c : m_Components) {
        m_ComponentPhases |= c->m_Phases;
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, unsigned phases,
                                 std::uint32_t typeId) {
    Component* c = component.get();
    // The back pointers, phases and type id are set before Register, Enrol and Awake, which may
    // all use them.
    c->m_GameObject = this;
    c->m_App = &App();
    c->m_FrameTime = &App().Time();
    c->m_Phases = phases;
    c->m_TypeId = typeId;
    m_ComponentPhases |= phases;
    m_Components.push_back(std::move(component));
    ReviseHierarchy();
    m_Scene->Register(c);
    App().Enrol(c);
    if (m_Live && m_ActiveInHierarchy) {
        c->m_Awoken = true;
        c->Awake();
        // Checked after Awake, which may have disabled the component, switched the object off or
        // already led to OnEnable.
        if (c->m_Enabled && !c->m_EnableCalled && m_ActiveInHierarchy) {
            c->SetEnableCalled(true);
            c->OnEnable();
            App().QueueStart(c);
        }
    }
}

void GameObject::RunActivation() {
    // Set before the hooks, so that they find the object active and can start routines; it also
    // lets a hook that calls SetActive(false) trigger a real deactivation, which the loops below
    // notice.
    m_ActiveInHierarchy = true;
    Application& app = App();
    // Index walk: a hook may add components to this object.
    for (std::size_t i = 0; i < m_Components.size(); ++i) {
        if (!m_ActiveInHierarchy) {
            return; // a hook switched the object off again
        }
        Component* c = m_Components[i].get();
        if (c->m_Destroying) {
            continue;
        }
        if (!c->m_Awoken) {
            c->m_Awoken = true;
            c->Awake();
        }
        if (c->m_Enabled && !c->m_EnableCalled && m_ActiveInHierarchy) {
            c->SetEnableCalled(true);
            c->OnEnable();
            app.QueueStart(c);
        }
    }
    const auto& children = m_Transform.Children();
    for (std::size_t i = 0; i < children.size() && m_ActiveInHierarchy; ++i) {
        GameObject& child = children[i]->Owner();
        if (child.m_Live) {
            child.PropagateActive(true);
        }
    }
}

void GameObject::RunDeactivation() {
    m_ActiveInHierarchy = false;
    Application& app = App();
    for (std::size_t i = 0; i < m_Components.size(); ++i) {
        Component* c = m_Components[i].get();
        // Components that were disabled before have had their OnDisable and are skipped.
        if (c->m_EnableCalled) {
            c->SetEnableCalled(false);
            c->OnDisable();
        }
    }
    // A second pass, so every OnDisable above runs while the object's routines still exist. It
    // covers disabled components too, since disabling alone does not stop their routines.
    for (std::size_t i = 0; i < m_Components.size(); ++i) {
        Component* c = m_Components[i].get();
        if (!c->m_Routines.empty()) { // most run none: no call for them
            app.Routines().StopAll(c);
        }
    }
    const auto& children = m_Transform.Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->Owner();
        // Children inactive through their own switch were already deactivated with their subtree,
        // so the descent ends there.
        if (child.m_ActiveInHierarchy) {
            child.RunDeactivation();
        }
    }
}

} // namespace engine
