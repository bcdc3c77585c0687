#pragma once

namespace engine {

// Space kept free inside a rect, in its units: a layout group's padding, a safe margin.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    static Padding All(float margin) { return Padding{margin, margin, margin, margin}; }
};

} // namespace engine
