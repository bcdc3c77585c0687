#pragma once

#include "app/render/UiBatch.h"

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

namespace engine {
class Application;
class Canvas;
class GameObject;
class Image;
class Text;
struct UiFrame;
} // namespace engine

namespace drenchwick::render {

// Draws every enabled canvas of the application, in the user-interface system's draw order:
// images (colour, state tint, "_Alpha", fills) and texts, turned with their elements and cut
// by the RectMasks above them. Radial fills sweep clockwise from the top; horizontal ones
// grow from the left, vertical ones from the bottom.
class UiRenderer {
public:
    void Draw(engine::Application& app, UiBatch& batch);

private:
    // Canvas units to canvas units: the turns of the elements above.
    struct Affine {
        glm::mat2 m{1.0f};
        glm::vec2 t{0.0f};
        glm::vec2 Apply(const glm::vec2& p) const { return m * p + t; }
    };
    struct Walk {
        const engine::Canvas* canvas = nullptr;
        float scaleFactor = 1.0f;
        glm::vec2 half{0.0f}; // half the screen, where canvas point zero lands
        UiBatch* batch = nullptr;
        float alpha = 1.0f; // the product of the fading groups above
    };

    void Visit(engine::GameObject& object, const engine::UiFrame& frame, const Affine& parent, bool clipped,
               const engine::Rect& clip, Walk& walk);
    void DrawImage(const engine::Image& image, const engine::UiFrame& frame, const Affine& affine,
                   Walk& walk);
    void DrawText(const engine::Text& text, const engine::UiFrame& frame, const Affine& affine, Walk& walk);
    glm::vec2 ToScreen(const Affine& affine, const glm::vec2& canvasPoint, const Walk& walk) const;
};

} // namespace drenchwick::render
