#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace drenchwick {

// Gives its renderer a private material with one float drawn at random, so copies of a
// prop or an effect differ (a flame's phase, a tint).
class SetShaderProperty : public engine::Component {
public:
    std::string propertyName;
    float minimumValue = 0.0f;
    float maximumValue = 1.0f;

    void Start() override;
};

} // namespace drenchwick
