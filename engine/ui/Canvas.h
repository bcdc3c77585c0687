#pragma once

#include "engine/math/MathUtil.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

// How a canvas's units follow the screen against its reference resolution.
enum class ScreenMatchMode {
    MatchWidthOrHeight, // blend between matching the width (0) and the height (1), in log space
    Expand,             // the canvas is at least the reference size both ways: a design always fits
    Shrink,             // the canvas is at most the reference size both ways
};

// The root of a user interface. Its rect fills the screen; it is laid out in canvas units
// that scale with the screen against a reference resolution, so a 1080 x 1920 design keeps
// its look on other screens. The scale depends on the screen's pixels only, so the same
// layout comes out at any pixel density. With the reference turning with the screen, a
// portrait reference is read as its landscape twin on a screen wider than tall.
class Canvas : public Component {
public:
    const Vec2& ReferenceResolution() const { return m_Reference; }
    void SetReferenceResolution(const Vec2& size) { m_Reference = size; }
    float MatchWidthOrHeight() const { return m_Match; }
    void SetMatchWidthOrHeight(float match) { m_Match = Clamp01(match); }
    ScreenMatchMode MatchMode() const { return m_Mode; }
    void SetMatchMode(ScreenMatchMode mode) { m_Mode = mode; }
    bool ReferenceTurnsWithScreen() const { return m_Turns; }
    void SetReferenceTurnsWithScreen(bool turns) { m_Turns = turns; }
    Vec2 EffectiveReference() const; // the reference, turned to the screen's orientation if asked
    int SortOrder() const { return m_SortOrder; } // higher sorts draw later and are hit first
    void SetSortOrder(int order) { m_SortOrder = order; }

    float ScaleFactor() const; // pixels per canvas unit, from App().ScreenSize()
    Vec2 Size() const;         // the screen in canvas units
    Vec2 CanvasToScreen(const Vec2& canvasPoint) const;
    Vec2 ScreenToCanvas(const Vec2& pixels) const;
    Rect CanvasToScreen(const Rect& canvasRect) const;
    bool IsRootCanvas() const; // no canvas above it; nested ones lay out like any element

    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 m_Reference{1080.0f, 1920.0f};
    float m_Match = 0.0f;
    ScreenMatchMode m_Mode = ScreenMatchMode::MatchWidthOrHeight;
    bool m_Turns = false;
    int m_SortOrder = 0;
};

} // namespace engine
