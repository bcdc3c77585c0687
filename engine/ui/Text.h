#pragma once

#include "engine/math/Rect.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>

namespace engine {

class TextMetrics;

// A label drawn in its rect. Not a raycast target unless asked, so labels on buttons do not
// get in the way of presses. With best fit on, a label too long for its rect is drawn
// smaller, down to its minimum size, until its words fit without breaking inside one;
// that needs the front end's text metrics, and without them it keeps its size.
class Text : public Graphic {
public:
    Text() : Graphic(false) {}
    explicit Text(std::string_view text) : Graphic(false), m_Text(text) {}

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string_view text) { m_Text.assign(text.data(), text.size()); }
    void ReserveText(std::size_t length) { m_Text.reserve(length); } // texts up to it: no allocation
    float FontSize() const { return m_FontSize; } // canvas units
    void SetFontSize(float size) { m_FontSize = size; }
    TextAnchor Alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment) { m_Alignment = alignment; }
    bool BestFit() const { return m_BestFit; }
    float MinFontSize() const { return m_MinFontSize; }
    void SetBestFit(bool fit, float minSize);

    // The size it is drawn at in a rect of `boxSize` (its own units).
    float FittedFontSize(const Vec2& boxSize) const;
    // Where the drawn block lies within a rect of `boxSize`, from its lower-left corner;
    // the whole rect when there are no metrics to measure with.
    Rect TextRect(const Vec2& boxSize) const;

private:
    const TextMetrics* Metrics() const;

    std::string m_Text;
    float m_FontSize = 40.0f;
    TextAnchor m_Alignment = TextAnchor::MiddleCenter;
    bool m_BestFit = false;
    float m_MinFontSize = 10.0f;
    // The last fit, reused while nothing it depends on changes (it is asked every frame).
    mutable std::string m_FitText;
    mutable Vec2 m_FitBox{-1.0f};
    mutable float m_FitAuthored = -1.0f;
    mutable float m_FitSize = 0.0f;
    mutable const TextMetrics* m_FitMetrics = nullptr;
};

} // namespace engine
