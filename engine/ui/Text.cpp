/*
 * Picks a font size for a text in a box and finds the rect its block covers there. TextRect
 * measures at the size FittedFontSize returns, so the rect follows best fit. Both work without
 * metrics, falling back to the authored size and the whole box.
 */
#include "engine/ui/Text.h"

#include "engine/app/Application.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

namespace {
bool Fits(const TextMetrics& metrics, std::string_view text, float size, const Vec2& box) {
    Vec2 block = metrics.Measure(text, size, box.x);
    // The small tolerance keeps rounding from rejecting a block that exactly fills the box.
    return block.x <= box.x + 1e-3f && block.y <= box.y + 1e-3f;
}
} // namespace

void Text::SetBestFit(bool fit, float minSize) {
    m_BestFit = fit;
    m_MinFontSize = std::max(minSize, 1.0f);
}

const TextMetrics* Text::Metrics() const {
    return App().Ui().Metrics();
}

float Text::FittedFontSize(const Vec2& boxSize) const {
    const TextMetrics* metrics = Metrics();
    if (!m_BestFit || !metrics || m_Text.empty() || m_FontSize <= m_MinFontSize) {
        return m_FontSize;
    }
    if (metrics == m_FitMetrics && boxSize == m_FitBox && m_FontSize == m_FitAuthored &&
        m_Text == m_FitText) {
        return m_FitSize;
    }
    float size = m_FontSize;
    if (!Fits(*metrics, m_Text, size, boxSize)) {
        // The largest size that fits, to within a hundredth of the authored one.
        float lo = m_MinFontSize;
        float hi = m_FontSize;
        // `hi` is always a size that failed, and `lo` one that fitted or the untested minimum.
        // From 10 to 40, seven halvings bring the gap under 0.4.
        for (int i = 0; i < 8 && hi - lo > m_FontSize * 0.01f; ++i) {
            float mid = 0.5f * (lo + hi);
            (Fits(*metrics, m_Text, mid, boxSize) ? lo : hi) = mid;
        }
        // If no tried size fits this is the minimum, and the text may overflow the box.
        size = lo;
    }
    m_FitMetrics = metrics;
    m_FitBox = boxSize;
    m_FitAuthored = m_FontSize;
    m_FitText = m_Text;
    m_FitSize = size;
    return size;
}

Rect Text::TextRect(const Vec2& boxSize) const {
    const TextMetrics* metrics = Metrics();
    if (!metrics || m_Text.empty()) {
        return Rect{Vec2(0.0f), boxSize};
    }
    Vec2 block = metrics->Measure(m_Text, FittedFontSize(boxSize), boxSize.x);
    Vec2 align = AnchorFraction(m_Alignment);
    // A 120 by 20 block centred in a 200 by 50 box starts at (40, 15). A block larger than the box
    // gives a negative remainder and sticks out on the side away from its alignment.
    Vec2 min = (boxSize - block) * align;
    return Rect{min, min + block};
}

} // namespace engine
