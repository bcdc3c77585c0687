#pragma once

#include "engine/math/MathUtil.h"
#include "engine/ui/Padding.h"

#include <glm/vec4.hpp>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
} // namespace engine

namespace drenchwick {

// Short hands for building the game's user interface in template and scene recipes. Labels
// shrink to fit their box, down to a share of their size.
class UiBuilder {
public:
    static constexpr float kSmallestFontShare = 0.45f;

    explicit UiBuilder(engine::Scene& scene) : m_Scene(&scene) {}

    engine::GameObject* Canvas(const std::string& name, int sortOrder);
    // An element anchored at `anchor` (0..1 in its parent), its centre `offset` from there.
    engine::GameObject* Element(const std::string& name, engine::GameObject* parent,
                                const engine::Vec2& anchor, const engine::Vec2& offset,
                                const engine::Vec2& size);
    engine::GameObject* Stretch(const std::string& name, engine::GameObject* parent); // fills its parent
    // Fills its parent less `margin` on each side: the room a panel's blocks keep to.
    engine::GameObject* Inset(const std::string& name, engine::GameObject* parent,
                              const engine::Padding& margin);
    // An element of a designed size that shrinks (keeping its shape) to stay `margin` inside its parent.
    engine::GameObject* Block(const std::string& name, engine::GameObject* parent, const engine::Vec2& anchor,
                              const engine::Vec2& offset, const engine::Vec2& size, float margin = 0.0f);
    engine::Image* Panel(const std::string& name, engine::GameObject* parent, const engine::Vec2& anchor,
                         const engine::Vec2& offset, const engine::Vec2& size, const glm::vec4& color);
    engine::Text* Label(const std::string& name, engine::GameObject* parent, const engine::Vec2& anchor,
                        const engine::Vec2& offset, const engine::Vec2& size, const std::string& text,
                        float fontSize, const glm::vec4& color = glm::vec4(1.0f));
    engine::Button* Button(const std::string& name, engine::GameObject* parent, const engine::Vec2& anchor,
                           const engine::Vec2& offset, const engine::Vec2& size, const std::string& text,
                           const glm::vec4& color);

private:
    engine::Scene* m_Scene;
};

} // namespace drenchwick
