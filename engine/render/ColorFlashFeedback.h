#pragma once

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/FeedbackEffect.h"

#include <glm/vec4.hpp>
#include <memory>

namespace engine {

class Graphic;
class Material;

// Blends a material's or a UI graphic's colour toward a flash colour by a curve of 0..1
// over 0..1 of the duration (full at once, fading back, unless set). Restores the colour
// at the end unless something else changed it meanwhile.
class ColorFlashFeedback : public FeedbackEffect {
public:
    ColorFlashFeedback(std::shared_ptr<Material> material, const glm::vec4& flash, float duration);
    ColorFlashFeedback(Graphic& graphic, const glm::vec4& flash, float duration);

    ColorFlashFeedback& SetCurve(AnimationCurve curve);

    float Duration() const override { return m_Duration; }
    void Begin(Application& app) override;
    void Apply(float elapsed) override;
    void End() override;

private:
    bool Read(glm::vec4& color) const;
    void Write(const glm::vec4& color);

    std::shared_ptr<Material> m_Material;
    Handle<Graphic> m_Graphic;
    glm::vec4 m_Flash;
    float m_Duration;
    AnimationCurve m_Curve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    glm::vec4 m_Base{1.0f};
    glm::vec4 m_Written{1.0f};
};

} // namespace engine
