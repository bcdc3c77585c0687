#pragma once

#include "engine/math/Rect.h"

#include <string>
#include <vector>

namespace engine {
class Application;
class GameObject;
} // namespace engine

namespace drenchwick::app {

// One visible widget of a laid-out screen, in pixels from the screen's top-left corner.
struct LayoutWidget {
    std::string panel; // the screen's part it belongs to: a menu, a pop-up, the display
    std::string kind;  // text, button, image, icon or scroll
    std::string name;
    engine::Rect rect; // min is the top-left corner
    bool hasTextRect = false;
    engine::Rect textRect; // texts: the drawn block
    bool clipped = false;
    engine::Rect clip;                          // inside a scroll view: the view's rect
    const engine::GameObject* object = nullptr; // for checks run in the same process

    // What of it can be seen: its text (for texts) or its rect, cut by its view.
    engine::Rect Visible() const;
};

// The widgets of every canvas on screen, laid out as they would be drawn, without drawing.
// Texts are measured with the user-interface system's text metrics when it has some.
class LayoutReport {
public:
    static std::vector<LayoutWidget> Collect(engine::Application& app);
    // One JSON object a line: screen, panel, kind, name, rect [x, y, w, h], text_rect, clip.
    static std::string ToJson(const std::string& screen, const LayoutWidget& widget);
    static bool Write(const std::string& path, const std::string& screen,
                      const std::vector<LayoutWidget>& widgets, std::string& error);
};

} // namespace drenchwick::app
