/*
 * Creates scene objects with their layout and drawing components, so that recipes can set up a
 * screen in a few calls. Element is the base for fixed-size pieces: Block, Panel, Label and Button
 * call it and add their own parts. Stretch and Inset take their size from the parent instead. The
 * builder keeps only a pointer to the scene, which must outlive it.
 */
#include "game/ui/UiBuilder.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/components/ExtendedButton.h"
#include "game/ui/components/ExtendedButtonReceiver.h"

namespace drenchwick {

// Created without a parent. Callers pass the returned object as the parent of the elements they
// place on it.
engine::GameObject* UiBuilder::Canvas(const std::string& name, int sortOrder) {
    engine::GameObject* go = m_Scene->CreateGameObject(name);
    go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    // The design always fits: the canvas is at least 1080 x 1920 units on an upright screen
    // and 1920 x 1080 on a wide one, and a panel uses the rest of a longer side.
    canvas->SetReferenceResolution(engine::Vec2(1080.0f, 1920.0f));
    canvas->SetMatchMode(engine::ScreenMatchMode::Expand);
    canvas->SetReferenceTurnsWithScreen(true);
    canvas->SetSortOrder(sortOrder);
    return go;
}

engine::GameObject* UiBuilder::Element(const std::string& name, engine::GameObject* parent,
                                       const engine::Vec2& anchor, const engine::Vec2& offset,
                                       const engine::Vec2& size) {
    engine::GameObject* go = m_Scene->CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
    auto* rt = go->AddComponent<engine::RectTransform>();
    // With both anchors on one point the parent's size adds nothing, so the size delta is the
    // element's full size. An anchor of (0.5, 1) and an offset of (0, -100) put the centre 100
    // units below the middle of the parent's top edge.
    rt->SetAnchors(anchor, anchor);
    // A centred pivot makes the offset refer to the element's centre; another pivot would shift
    // everything built through here.
    rt->SetPivot(engine::Vec2(0.5f));
    rt->SetAnchoredPosition(offset);
    rt->SetSizeDelta(size);
    return go;
}

engine::GameObject* UiBuilder::Block(const std::string& name, engine::GameObject* parent,
                                     const engine::Vec2& anchor, const engine::Vec2& offset,
                                     const engine::Vec2& size, float margin) {
    engine::GameObject* go = Element(name, parent, anchor, offset, size);
    // The size given to Element stays the designed one; this only allows shrinking when the parent
    // is too small for it plus the margin.
    go->GetComponent<engine::RectTransform>()->SetFitInParent(true, margin);
    return go;
}

engine::GameObject* UiBuilder::Inset(const std::string& name, engine::GameObject* parent,
                                     const engine::Padding& margin) {
    engine::GameObject* go = m_Scene->CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
    // Sets no anchors or size here; the margin alone describes the rectangle.
    go->AddComponent<engine::RectTransform>()->SetSafeMargin(margin);
    return go;
}

engine::GameObject* UiBuilder::Stretch(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = m_Scene->CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors(engine::Vec2(0.0f), engine::Vec2(1.0f));
    // The size delta is added to the span between the anchors, which is the whole parent here, so
    // anything but zero would make the element larger or smaller than its parent.
    rt->SetSizeDelta(engine::Vec2(0.0f));
    return go;
}

engine::Image* UiBuilder::Panel(const std::string& name, engine::GameObject* parent,
                                const engine::Vec2& anchor, const engine::Vec2& offset,
                                const engine::Vec2& size, const glm::vec4& color) {
    auto* image = Element(name, parent, anchor, offset, size)->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Text* UiBuilder::Label(const std::string& name, engine::GameObject* parent,
                               const engine::Vec2& anchor, const engine::Vec2& offset,
                               const engine::Vec2& size, const std::string& text, float fontSize,
                               const glm::vec4& color) {
    auto* label = Element(name, parent, anchor, offset, size)->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // A font size of 40 may shrink to 18, which is 40 times 0.45, before the text no longer fits
    // its box.
    label->SetBestFit(true, fontSize * kSmallestFontShare);
    return label;
}

// Puts the background image and the button on one object and the caption on a child, so the
// caption can move while the background stays in place. The result is an ExtendedButton handed
// back as its base type, with the shared cooldown off until a caller turns it on.
engine::Button* UiBuilder::Button(const std::string& name, engine::GameObject* parent,
                                  const engine::Vec2& anchor, const engine::Vec2& offset,
                                  const engine::Vec2& size, const std::string& text, const glm::vec4& color) {
    engine::GameObject* go = Element(name, parent, anchor, offset, size);
    go->AddComponent<engine::Image>()->SetColor(color);
    auto* button = go->AddComponent<qelm::orbikin::UI::Components::ExtendedButton>();
    // An empty text gives a bare button with neither label nor receiver, fit for a caller that
    // adds its own content.
    if (!text.empty()) {
        // The label's box is as large as the button and its font is 0.4 of the height: a button
        // 100 units high starts at 40.
        engine::Text* label =
            Label(name + "Label", go, engine::Vec2(0.5f), engine::Vec2(0.0f), size, text, size.y * 0.4f);
        // Held down, the label sinks a little: a pressed look with no picture for it.
        auto* sink =
            label->GetGameObject().AddComponent<qelm::orbikin::UI::Components::ExtendedButtonReceiver>();
        sink->m_Button = button;
        // Negative is downwards, and the distance grows with the button: 6 units for a height of
        // 100.
        sink->m_YMove = -size.y * 0.06f;
    }
    return button;
}

} // namespace drenchwick
