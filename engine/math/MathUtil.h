#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

float Clamp01(float t);
float Lerp(float a, float b, float t); // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);     // t clamped to [0, 1]
float DeltaAngle(float fromDegrees, float toDegrees); // shortest signed difference in (-180, 180]
float Repeat(float t, float length);

// Rotations: +x right, +y up, +z forward; angles in degrees.
Quat Euler(const Vec3& degrees); // roll about z, then pitch about x, then yaw about y
Vec3 ToEuler(const Quat& q);     // inverse of Euler, each angle in [0, 360)
Quat AngleAxis(float degrees, const Vec3& axis);
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0)); // identity for a zero forward
Quat Nlerp(const Quat& a, const Quat& b, float t);                      // t clamped, result normalised
Quat Slerp(const Quat& a, const Quat& b, float t);                      // t clamped

// Turns `current` toward `target` by at most maxRadians, moving its length toward the
// target's by at most maxLengthDelta. Opposite directions turn about the world up.
Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxLengthDelta);

// Critically damped approach of `target` (the classic game smoothing); `velocity` carries state.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime);

float SqrLength(const Vec3& v);
Vec3 NormalizeOrZero(const Vec3& v); // zero for vectors shorter than 1e-5

} // namespace engine
