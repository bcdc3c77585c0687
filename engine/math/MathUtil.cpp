/*
 * Interpolation, angle, rotation and smoothing helpers that keep no state of their own; SmoothDamp
 * stores its progress in the caller's velocity. Euler, ToEuler and AngleAxis speak degrees and
 * convert inside, while RotateTowards takes its turn limit in radians. DeltaAngle builds on
 * Repeat, and ToEuler undoes the exact rotation order that Euler multiplies together, so those two
 * must change as a pair.
 */
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

float Clamp01(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

float Repeat(float t, float length) {
    // Floor makes negatives wrap upward: Repeat(-30, 360) is -30 + 360 = 330. The clamp absorbs
    // rounding at the ends and needs a length that is not negative.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float fromDegrees, float toDegrees) {
    float delta = Repeat(toDegrees - fromDegrees, 360.0f);
    // From 10 to 350 Repeat gives 340, which becomes -20; exactly 180 stays positive.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

namespace {
// AngleAxis about a unit axis, which normalizing leaves as it is; a turn of +0 degrees is the
// very quaternion the full computation gives, so most spins about one axis cost one sine.
Quat TurnAbout(float degrees, const Vec3& unitAxis) {
    if (degrees == 0.0f && !std::signbit(degrees)) {
        return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return glm::angleAxis(degrees * kDegToRad, unitAxis);
}
} // namespace

Quat Euler(const Vec3& degrees) {
    return TurnAbout(degrees.y, Vec3(0, 1, 0)) * TurnAbout(degrees.x, Vec3(1, 0, 0)) *
           TurnAbout(degrees.z, Vec3(0, 0, 1));
}

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    // A tiny negative such as -1e-6 rounds to exactly 360 after the addition above, so it is
    // brought back to 0.
    if (d >= 360.0f) {
        d -= 360.0f;
    }
    return d;
}
} // namespace

Vec3 ToEuler(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can carry the sine just past 1, where asin would return NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // Both atan2 arguments below shrink with the cosine of the pitch, so within about a quarter
    // degree of vertical they are too small to trust.
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // Looking straight up or down: roll and yaw share an axis, so put it all in yaw.
        y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        z = 0.0f;
    }
    return Vec3(Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    if (SqrLength(forward) < 1e-12f) {
        return Quat(1, 0, 0, 0);
    }
    Vec3 z = glm::normalize(forward);
    Vec3 x = glm::cross(up, z);
    if (SqrLength(x) < 1e-12f) {
        // Forward parallel to up: any right vector will do; pick one that is stable.
        x = glm::cross(std::fabs(z.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0), z);
    }
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    // The columns are the images of the x, y and z axes; y needs no normalizing, being the cross
    // product of two perpendicular unit vectors.
    glm::mat3 basis(x, y, z);
    return glm::normalize(glm::quat_cast(basis));
}

Quat Nlerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    // b and -b are the same rotation; taking the one on a's side blends along the shorter arc.
    Quat target = glm::dot(a, b) < 0.0f ? -b : b;
    Quat q(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
           a.z + (target.z - a.z) * t);
    return glm::normalize(q);
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float SqrLength(const Vec3& v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

Vec3 NormalizeOrZero(const Vec3& v) {
    float len = std::sqrt(SqrLength(v));
    return len > 1e-5f ? v / len : Vec3(0.0f);
}

Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxLengthDelta) {
    float currentLength = std::sqrt(SqrLength(current));
    float targetLength = std::sqrt(SqrLength(target));
    // A near-zero vector has no direction to turn, so this case moves in a straight line and
    // ignores maxRadians: from zero toward (0, 0, 5) with a length step of 2 gives (0, 0, 2).
    if (currentLength < 1e-6f || targetLength < 1e-6f) {
        Vec3 step = target - current;
        float stepLength = std::sqrt(SqrLength(step));
        return stepLength <= maxLengthDelta || stepLength < 1e-9f
                   ? target
                   : current + step / stepLength * maxLengthDelta;
    }
    Vec3 from = current / currentLength;
    Vec3 to = target / targetLength;
    float cosAngle = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    float angle = std::acos(cosAngle);
    float newLength =
        currentLength + std::clamp(targetLength - currentLength, -maxLengthDelta, maxLengthDelta);
    if (angle <= maxRadians) {
        return to * newLength;
    }
    Vec3 axis = glm::cross(from, to);
    if (SqrLength(axis) < 1e-10f) {
        // Opposite directions: turn about the part of world up that is perpendicular to `from`.
        Vec3 up(0, 1, 0);
        axis = up - glm::dot(up, from) * from;
        // When `from` is itself vertical nothing of up remains, so world x supplies the axis.
        if (SqrLength(axis) < 1e-10f) {
            axis = Vec3(1, 0, 0) - glm::dot(Vec3(1, 0, 0), from) * from;
        }
    }
    axis = glm::normalize(axis);
    Vec3 turned = glm::angleAxis(maxRadians, axis) * from;
    return glm::normalize(turned) * newLength;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& targetIn, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x without calling exp: at x = 1 it gives about 0.3683 against 0.3679.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - targetIn;
    Vec3 originalTo = targetIn;
    float maxChange = maxSpeed * smoothTime;
    float sqrLen = SqrLength(change);
    // Limits speed by shortening the distance being closed: maxSpeed 10 and smoothTime 0.5 allow a
    // change of at most 5.
    if (sqrLen > maxChange * maxChange) {
        change = change / std::sqrt(sqrLen) * maxChange;
    }
    Vec3 target = current - change;
    Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vec3 output = target + (change + temp) * exp;
    // A positive dot product means the step went past the real target, so it lands there and the
    // velocity drops to zero.
    if (glm::dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : Vec3(0.0f);
    }
    return output;
}

} // namespace engine
