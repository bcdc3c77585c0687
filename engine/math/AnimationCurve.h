#pragma once

#include <vector>

namespace engine {

// A keyframed curve (time, value, in and out tangents), evaluated with cubic Hermite
// segments; outside its keys it holds the first or last value.
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float value);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return m_Keys; }
    bool Empty() const { return m_Keys.empty(); }

private:
    std::vector<Key> m_Keys; // ascending by time
};

} // namespace engine
