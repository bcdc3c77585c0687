/*
 * Creates objects in whichever scene is active at the time of each call, so the wanted scene must
 * be active first. Canvas makes a root to pass as parent; Panel and Button both start from Element
 * and add their components to it, returning the component instead of the object.
 */
#pragma once

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace engine::test {

// Builds user-interface trees for tests in a few lines.
class UiTestBuilder {
public:
    explicit UiTestBuilder(Application& app) : m_App(app) {}

    GameObject* Canvas(const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject* go = m_App.ActiveScene().CreateGameObject(name);
        go->AddComponent<RectTransform>();
        // Within this class plain Canvas names the method, so the component type needs its
        // namespace.
        go->AddComponent<engine::Canvas>()->SetSortOrder(sortOrder);
        return go;
    }

    // An element anchored at its parent's centre: its centre `offset` from there, `size` big.
    GameObject* Element(const std::string& name, GameObject* parent, const Vec2& offset = Vec2(0.0f),
                        const Vec2& size = Vec2(100.0f)) {
        // A null parent is allowed and passes on no parent transform.
        GameObject* go =
            m_App.ActiveScene().CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchoredPosition(offset);
        rt->SetSizeDelta(size);
        return go;
    }

    Image* Panel(const std::string& name, GameObject* parent, const Vec2& offset = Vec2(0.0f),
                 const Vec2& size = Vec2(100.0f)) {
        return Element(name, parent, offset, size)->AddComponent<Image>();
    }

    // T may be another component type, and the result then has that type. The Image is already on
    // the object when T is added.
    template <class T = engine::Button>
    T* Button(const std::string& name, GameObject* parent, const Vec2& offset = Vec2(0.0f),
              const Vec2& size = Vec2(200.0f, 100.0f)) {
        GameObject* go = Element(name, parent, offset, size);
        go->AddComponent<Image>();
        return go->AddComponent<T>();
    }

private:
    // Held by reference, so the application must outlive the builder.
    Application& m_App;
};

} // namespace engine::test
