/*
 * Walks the object tree of each active root canvas and turns its images and texts into quads of a
 * UiBatch. Visit handles an object before its children, so children land on top of it and later
 * siblings on top of earlier ones. Rotation and clip are handed down as arguments, while the group
 * alpha lives in the shared Walk and is put back when a branch is done. Positions stay in canvas
 * units until ToScreen makes pixels of them.
 */
#include "app/render/UiRenderer.h"

#include "engine/app/Application.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace drenchwick::render {

namespace {
// About half a step of 8-bit colour (0.002 * 255 = 0.51): anything fainter would not show.
constexpr float kInvisible = 0.002f;
}

glm::vec2 UiRenderer::ToScreen(const Affine& affine, const glm::vec2& canvasPoint, const Walk& walk) const {
    // Canvas (0, 0) is the middle of the screen. At 1280 by 720 with scale 2 and no rotation,
    // (100, -50) becomes (640 + 200, 360 - 100) = (840, 260).
    return affine.Apply(canvasPoint) * walk.scaleFactor + walk.half;
}

void UiRenderer::Draw(engine::Application& app, UiBatch& batch) {
    const std::vector<engine::Canvas*>& canvases = app.Ui().CanvasesInDrawOrder();
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        engine::Canvas* canvas = canvases[i];
        if (!canvas->IsRootCanvas() || !canvas->IsActiveAndEnabled()) {
            continue; // a nested canvas is drawn with the one above it
        }
        Walk walk;
        walk.canvas = canvas;
        walk.scaleFactor = canvas->ScaleFactor();
        walk.half = app.ScreenSize() * 0.5f;
        walk.batch = &batch;
        Visit(canvas->GetGameObject(), engine::UiLayout::CanvasFrame(*canvas), Affine{}, false,
              engine::Rect{}, walk);
    }
    // Also draws what still waits under the last mask, so quads added after this are not cut by
    // it.
    batch.SetClip(nullptr);
}

void UiRenderer::Visit(engine::GameObject& object, const engine::UiFrame& frame, const Affine& parent,
                       bool clipped, const engine::Rect& clip, Walk& walk) {
    Affine affine = parent;
    if (const auto* rt = object.GetComponent<engine::RectTransform>()) {
        float degrees = rt->RotationZ();
        if (std::fabs(engine::DeltaAngle(0.0f, degrees)) > 1e-3f) {
            // The pivot is a fraction of the rect, taken to canvas units because the affine works
            // on those.
            glm::vec2 pivot = frame.ToCanvas(rt->Pivot() * frame.size);
            float r = degrees * engine::kDegToRad;
            // glm takes columns, so this turns counter-clockwise: 90 degrees about (10, 0) takes
            // (12, 0) to (10, 2).
            glm::mat2 turn(std::cos(r), std::sin(r), -std::sin(r), std::cos(r));
            // parent(pivot + turn * (p - pivot))
            affine.m = parent.m * turn;
            affine.t = parent.m * (pivot - turn * pivot) + parent.t;
        }
    }

    // Kept for the end of this call: nested groups multiply, 0.5 inside 0.5 giving 0.25, but a
    // sibling must not inherit that.
    const float alpha = walk.alpha;
    if (const auto* group = object.GetComponent<engine::CanvasGroup>(); group && group->Enabled()) {
        walk.alpha *= engine::Clamp01(group->Alpha());
    }
    // The object itself is cut by the masks above it; its own mask applies to its children only.
    walk.batch->SetClip(clipped ? &clip : nullptr);
    for (const auto& c : object.Components()) {
        if (!c->Enabled()) {
            continue;
        }
        if (auto* image = c->As<engine::Image>()) {
            DrawImage(*image, frame, affine, walk);
        } else if (auto* text = c->As<engine::Text>()) {
            DrawText(*text, frame, affine, walk);
        }
    }

    bool childClipped = clipped;
    engine::Rect childClip = clip;
    if (auto* mask = object.GetComponent<engine::RectMask>(); mask && mask->Enabled()) {
        engine::Rect r = frame.CanvasRect();
        // All four corners are needed, since under a rotation the lowest and highest may be any of
        // them. The scissor is upright, so a turned mask clips to its bounding box: a 100 by 100
        // square at 45 degrees clips to about 141 by 141.
        glm::vec2 a = ToScreen(affine, r.min, walk), b = ToScreen(affine, r.max, walk);
        glm::vec2 c = ToScreen(affine, glm::vec2(r.min.x, r.max.y), walk),
                  d = ToScreen(affine, glm::vec2(r.max.x, r.min.y), walk);
        engine::Rect own{glm::min(glm::min(a, b), glm::min(c, d)), glm::max(glm::max(a, b), glm::max(c, d))};
        // A mask inside a mask can only narrow the clip.
        childClip = clipped ? clip.Intersect(own) : own;
        childClipped = true;
    }
    // Runs once with this object's size, before the first child is asked for its frame.
    engine::UiLayout::PrepareChildren(object, frame.size);
    for (engine::Transform* t : object.GetTransform().Children()) {
        engine::GameObject& child = t->Owner();
        if (child.ActiveInHierarchy()) {
            Visit(child, engine::UiLayout::ChildFrame(frame, child), affine, childClipped, childClip, walk);
        }
    }
    walk.alpha = alpha;
}

void UiRenderer::DrawImage(const engine::Image& image, const engine::UiFrame& frame, const Affine& affine,
                           Walk& walk) {
    glm::vec4 color = image.DrawColor();
    color.w *= walk.alpha;
    // The material's _Alpha comes on top of the image's own alpha and that of the groups.
    if (const auto& material = image.DrawMaterial(); material && material->HasFloat("_Alpha")) {
        color.w *= engine::Clamp01(material->GetFloat("_Alpha"));
    }
    if (color.w < kInvisible) {
        return;
    }
    glm::vec2 lo(0.0f), hi(1.0f); // the shown part, as fractions of the rect
    // The one picture drawn by the shader itself: the darkened edges of a hit on the player.
    UiBatch::Mode mode = image.Picture() == "vignette" ? UiBatch::Mode::Vignette : UiBatch::Mode::Solid;
    float fill = image.FillAmount();
    switch (image.GetFillMethod()) {
    case engine::FillMethod::Horizontal:
        // Corners and uv both end at hi, so a fill of 0.25 shows the left quarter of the picture
        // instead of squeezing it whole into that space.
        hi.x = fill;
        break;
    case engine::FillMethod::Vertical:
        hi.y = fill;
        break;
    case engine::FillMethod::Radial:
        // The quad keeps its full size here; the fragment shader cuts the wedge out by the fill
        // amount.
        mode = UiBatch::Mode::Radial;
        break;
    case engine::FillMethod::None:
        // An image without a fill method is drawn whole, whatever amount it holds.
        fill = 1.0f;
        break;
    }
    if (hi.x <= 0.0f || hi.y <= 0.0f || (mode == UiBatch::Mode::Radial && fill <= 0.0f)) {
        return;
    }
    auto at = [&](float fx, float fy) {
        return ToScreen(affine, frame.ToCanvas(glm::vec2(fx, fy) * frame.size), walk);
    };
    const glm::vec2 corners[4] = {at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y)};
    glm::vec2 uvMin, uvMax;
    // Only Solid looks for an icon, so a radial fill or the vignette keeps its mode. A name the
    // atlas does not know falls through to a plain quad in the image's colour.
    if (mode == UiBatch::Mode::Solid && !image.Picture().empty() &&
        walk.batch->IconUv(image.Picture(), uvMin, uvMax)) {
        // The picture, kept square in the middle of its rect, cut like a fill would cut it.
        glm::vec2 span = uvMax - uvMin;
        const glm::vec2 uv[4] = {uvMin + span * lo, uvMin + span * glm::vec2(hi.x, lo.y), uvMin + span * hi,
                                 uvMin + span * glm::vec2(lo.x, hi.y)};
        walk.batch->Quad(corners, uv, color, UiBatch::Mode::Icon);
        return;
    }
    const glm::vec2 uv[4] = {glm::vec2(lo.x, lo.y), glm::vec2(hi.x, lo.y), glm::vec2(hi.x, hi.y),
                             glm::vec2(lo.x, hi.y)};
    walk.batch->Quad(corners, uv, color, mode, fill);
}

void UiRenderer::DrawText(const engine::Text& text, const engine::UiFrame& frame, const Affine& affine,
                          Walk& walk) {
    glm::vec4 color = text.DrawColor();
    color.w *= walk.alpha;
    if (color.w < kInvisible || text.GetText().empty()) {
        return;
    }
    // Text is laid out in the rect's unscaled units. The corner is a point and takes the whole
    // transform; the axes are directions and take only its matrix and the scales. With canvas
    // scale 2 and frame scale 1, a glyph 10 units wide covers 20 pixels.
    glm::vec2 corner = ToScreen(affine, frame.origin, walk);
    glm::vec2 axisX = affine.m * glm::vec2(frame.scale.x, 0.0f) * walk.scaleFactor;
    glm::vec2 axisY = affine.m * glm::vec2(0.0f, frame.scale.y) * walk.scaleFactor;
    walk.batch->Text(text.GetText(), corner, axisX, axisY, frame.size, text.FittedFontSize(frame.size), color,
                     text.Alignment(), true);
}

} // namespace drenchwick::render
