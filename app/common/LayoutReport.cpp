/*
 * Lists what the UI shows on screen, as rectangles in pixels, and writes the list as one JSON
 * object per line. Collect brings the layout up to date and walks each active root canvas; Visit
 * goes down the tree, handing every child its frame and the clip it inherits. Shows and KindOf
 * decide whether an object is listed, and PanelOf names the group it belongs to. The widgets hold
 * plain pointers to their objects, so they are good only as long as the scene's objects live.
 */
#include "app/common/LayoutReport.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace drenchwick::app {
namespace {

// Alpha below this counts as nothing to see.
constexpr float kInvisible = 0.002f;

// What stays the same during the walk of one canvas; the frame and the clip change on the way down
// and are passed separately.
struct Walk {
    engine::Application* app = nullptr;
    float scaleFactor = 1.0f;
    std::vector<LayoutWidget>* out = nullptr;
};

// Canvas units (origin at the screen's centre, y up) to pixels from the top-left.
engine::Rect ToPixels(const Walk& walk, const engine::Rect& canvasRect) {
    engine::Rect screen = engine::UiLayout::ToScreen(*walk.app, canvasRect, walk.scaleFactor);
    float height = walk.app->ScreenSize().y;
    // Flipping y swaps the edges, so the new top comes from the old max: on a screen 1000 high, y
    // from 100 to 300 becomes 700 to 900.
    return engine::Rect{engine::Vec2(screen.min.x, height - screen.max.y),
                        engine::Vec2(screen.max.x, height - screen.min.y)};
}

// Judges the object alone, not its children. One enabled graphic that can be seen is enough, and a
// text with no characters does not count.
bool Shows(const engine::GameObject& object) {
    for (const auto& c : object.Components()) {
        if (auto* g = dynamic_cast<const engine::Graphic*>(c.get()); g && g->Enabled()) {
            if (auto* t = dynamic_cast<const engine::Text*>(g); t && t->GetText().empty()) {
                continue;
            }
            if (g->DrawColor().w >= kInvisible) {
                return true;
            }
        }
    }
    return false;
}

// A panel is the canvas's child holding the widget, or below it while a holder with nothing
// of its own to show has a single active child (the end screen and its results panel).
std::string PanelOf(const engine::GameObject& object, const engine::GameObject& canvas) {
    const engine::GameObject* top = &object;
    // Climbs until the parent is the canvas, or until there is no parent left.
    while (top->GetTransform().Parent() && &top->GetTransform().Parent()->Owner() != &canvas) {
        top = &top->GetTransform().Parent()->Owner();
    }
    // Now goes down again. For canvas > End > Results > Title, where End draws nothing and Results
    // is its only active child, the climb stops at End and this loop moves on to Results, which
    // shows something and gives the name.
    for (;;) {
        if (Shows(*top)) {
            break;
        }
        const engine::GameObject* only = nullptr;
        int active = 0;
        for (const engine::Transform* child : top->GetTransform().Children()) {
            if (child->Owner().ActiveInHierarchy()) {
                only = &child->Owner();
                ++active;
            }
        }
        if (active != 1) {
            break;
        }
        bool holds = false;
        // The single active child becomes the panel only if it is the widget itself or one of its
        // ancestors.
        for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent()) {
            holds = holds || &t->Owner() == only;
        }
        if (!holds) {
            break;
        }
        top = only;
    }
    return top->Name();
}

// The order of the tests matters: a button that also carries an image is a "button", and a scroll
// area comes before both. Null means the object is not listed.
const char* KindOf(const engine::GameObject& object) {
    if (object.GetComponent<engine::ScrollRect>()) {
        return "scroll";
    }
    if (object.GetComponent<engine::Button>()) {
        return "button";
    }
    if (const auto* text = object.GetComponent<engine::Text>(); text && text->Enabled()) {
        return "text";
    }
    if (const auto* image = object.GetComponent<engine::Image>(); image && image->Enabled()) {
        return image->Picture().empty() ? "image" : "icon";
    }
    return nullptr;
}

// Lists a parent before its children. An object that is not listed itself is still walked through,
// since its children may show.
void Visit(engine::GameObject& object, const engine::UiFrame& frame, const engine::GameObject& canvas,
           bool clipped, const engine::Rect& clip, Walk& walk) {
    engine::Rect rect = ToPixels(walk, frame.CanvasRect());
    const char* kind = KindOf(object);
    // Only a widget wholly outside the clip is left out; one partly cut off is listed with its
    // clip, and Visible() gives the part that remains.
    bool hidden = clipped && !rect.Overlaps(clip);
    if (kind && Shows(object) && !hidden && &object != &canvas) {
        LayoutWidget w;
        w.panel = PanelOf(object, canvas);
        w.kind = kind;
        w.name = object.Name();
        w.rect = rect;
        w.object = &object;
        w.clipped = clipped;
        w.clip = clip;
        if (const auto* text = object.GetComponent<engine::Text>(); text && std::string(kind) == "text") {
            // The text's box is in the widget's own coordinates, so its corners go to canvas units
            // first and then to pixels.
            engine::Rect local = text->TextRect(frame.size);
            w.hasTextRect = true;
            w.textRect = ToPixels(
                walk, engine::Rect::FromCorners(frame.ToCanvas(local.min), frame.ToCanvas(local.max)));
        }
        walk.out->push_back(w);
    }
    bool childClipped = clipped;
    engine::Rect childClip = clip;
    if (auto* mask = object.GetComponent<engine::RectMask>(); mask && mask->Enabled()) {
        // A mask cuts its children but not its own object, which was listed above with the
        // inherited clip. Nested masks can only narrow the area.
        childClip = clipped ? clip.Intersect(rect) : rect;
        childClipped = true;
    }
    engine::UiLayout::PrepareChildren(object, frame.size);
    for (engine::Transform* t : object.GetTransform().Children()) {
        engine::GameObject& child = t->Owner();
        if (child.ActiveInHierarchy()) {
            Visit(child, engine::UiLayout::ChildFrame(frame, child), canvas, childClipped, childClip, walk);
        }
    }
}

// Gives x, y, width and height to one decimal. Rounding is done in double, as a float 12.3 merely
// widened would print as 12.3000001907.
nlohmann::ordered_json Box(const engine::Rect& r) {
    auto round = [](float v) { return std::round(static_cast<double>(v) * 10.0) / 10.0; };
    return nlohmann::ordered_json::array(
        {round(r.min.x), round(r.min.y), round(r.Width()), round(r.Height())});
}

} // namespace

engine::Rect LayoutWidget::Visible() const {
    engine::Rect shown = hasTextRect ? textRect : rect;
    return clipped ? shown.Intersect(clip) : shown;
}

std::vector<LayoutWidget> LayoutReport::Collect(engine::Application& app) {
    std::vector<LayoutWidget> out;
    app.Ui().UpdateLayout();
    for (engine::Canvas* canvas : app.Ui().CanvasesInDrawOrder()) {
        // A nested canvas is reached through its root's tree; walking it here as well would list
        // its widgets twice.
        if (!canvas->IsRootCanvas() || !canvas->IsActiveAndEnabled()) {
            continue;
        }
        Walk walk;
        walk.app = &app;
        walk.scaleFactor = canvas->ScaleFactor();
        walk.out = &out;
        Visit(canvas->GetGameObject(), engine::UiLayout::CanvasFrame(*canvas), canvas->GetGameObject(), false,
              engine::Rect{}, walk);
    }
    return out;
}

std::string LayoutReport::ToJson(const std::string& screen, const LayoutWidget& widget) {
    nlohmann::ordered_json line = {{"screen", screen},
                                   {"panel", widget.panel},
                                   {"kind", widget.kind},
                                   {"name", widget.name},
                                   {"rect", Box(widget.rect)}};
    // The two optional keys are left out when they do not apply, so a reader must not expect them
    // on every line.
    if (widget.hasTextRect) {
        line["text_rect"] = Box(widget.textRect);
    }
    if (widget.clipped) {
        line["clip"] = Box(widget.clip);
    }
    return line.dump();
}

bool LayoutReport::Write(const std::string& path, const std::string& screen,
                         const std::vector<LayoutWidget>& widgets, std::string& error) {
    std::ofstream file(path, std::ios::trunc);
    for (const LayoutWidget& w : widgets) {
        file << ToJson(screen, w) << '\n';
    }
    // Flushed before the test so that a write failing late is noticed. An empty list leaves an
    // empty file and counts as success.
    file.flush();
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace drenchwick::app
