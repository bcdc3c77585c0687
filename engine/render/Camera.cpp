/*
 * Turns the transform, lens settings and screen size into matrices, projected points and picking
 * rays. CurrentLens applies the width limit, and the matrices, the eye position and the rays all
 * draw on it, so that what is drawn and what is picked agree. Point projection goes through
 * CurrentProjection, which rebuilds its cached result only when an input has changed. Enabled
 * cameras register themselves in one list that Main searches, so OnEnable and OnDisable have to
 * stay paired or the list would keep a dangling pointer.
 */
#include "engine/render/Camera.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace engine {

namespace {
// Enabled cameras of every scene; Main filters by scene. Single-threaded like the engine.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    auto& cameras = EnabledCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::Main(Scene& scene) {
    Camera* best = nullptr;
    for (Camera* c : EnabledCameras()) {
        // The lowest InstanceId wins because the list order shifts whenever a camera is disabled
        // and enabled again. With no match the result is null.
        if (c->m_Main && &c->GetScene() == &scene && c->IsActiveAndEnabled() &&
            (!best || c->InstanceId() < best->InstanceId())) {
            best = c;
        }
    }
    return best;
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    // Written as negated comparisons so that NaN is refused as well. The pair is checked before
    // either plane is stored, so a bad call changes neither.
    if (!(nearClip > 0.0f) || !(farClip > nearClip)) {
        Log::Error("[Camera] Clip planes need 0 < near < far; keeping " + std::to_string(m_Near) + ".." +
                   std::to_string(m_Far));
        return;
    }
    m_Near = nearClip;
    m_Far = farClip;
}

void Camera::SetWidthLimit(float maxHorizontalFieldOfView, float focusDistance) {
    // Zero is refused here, since a stored 0 means no limit; ClearWidthLimit is the way to switch
    // it off. After a refusal the earlier limit stays in force.
    if (!(maxHorizontalFieldOfView > 0.0f && maxHorizontalFieldOfView < 179.0f) || !(focusDistance >= 0.0f)) {
        Log::Error("[Camera] A width limit needs 0 < angle < 179 degrees and a focus distance >= 0");
        return;
    }
    m_MaxWidth = maxHorizontalFieldOfView;
    m_Focus = focusDistance;
}

Camera::Lens Camera::CurrentLens() const {
    // The clamp keeps the half angle below 90 degrees, where the tangent has no finite value.
    float tanHalf = std::tan(std::clamp(m_FieldOfView, 1e-3f, 179.0f) * 0.5f * kDegToRad);
    Lens lens{tanHalf, 0.0f, m_Near, m_Far, false};
    if (m_MaxWidth <= 0.0f) {
        return lens;
    }
    float widest = std::tan(m_MaxWidth * 0.5f * kDegToRad);
    float aspect = Aspect();
    if (tanHalf * aspect <= widest) {
        return lens;
    }
    // With a 90 degree lens (tanHalf 1), an aspect of 2, a 90 degree limit (widest 1) and a focus
    // of 10, the ratio is 2 and tanHalf becomes 0.5. The eye backs off 10 * (2 - 1) = 10, so the
    // focus plane is 20 away and its half height is still 0.5 * 20 = 10, as it was with 1 * 10.
    float ratio = tanHalf * aspect / widest; // > 1: how much the lens narrows
    lens.tanHalf = tanHalf / ratio;
    lens.narrowed = true;
    lens.backOff = m_Focus * (ratio - 1.0f);
    lens.nearClip = m_Near * ratio;
    // The far plane is measured from the eye, so adding the back-off leaves it at the same place
    // in the world.
    lens.farClip = m_Far + lens.backOff;
    return lens;
}

float Camera::ViewFieldOfView() const {
    Lens lens = CurrentLens();
    return lens.narrowed ? 2.0f * std::atan(lens.tanHalf) / kDegToRad
                         : std::clamp(m_FieldOfView, 1e-3f, 179.0f);
}

float Camera::EyeBackOff() const {
    return CurrentLens().backOff;
}

Vec3 Camera::EyePosition() const {
    const Transform& t = GetTransform();
    return t.Position() - t.Forward() * EyeBackOff();
}

float Camera::Aspect() const {
    const Vec2& screen = App().ScreenSize();
    return screen.y > 0.0f ? screen.x / screen.y : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    return ViewMatrixFrom(EyePosition());
}

// Read from right to left: move the eye to the origin, undo the rotation (the conjugate is the
// inverse of a unit quaternion), then flip z, because the transform looks along +z and OpenGL eye
// space along -z.
glm::mat4 Camera::ViewMatrixFrom(const Vec3& eye) const {
    const Transform& t = GetTransform();
    glm::mat4 worldToCamera =
        glm::mat4_cast(glm::conjugate(t.Rotation())) * glm::translate(glm::mat4(1.0f), -eye);
    return glm::scale(glm::mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * worldToCamera;
}

glm::mat4 Camera::ProjectionMatrix() const {
    return ProjectionMatrixOf(CurrentLens());
}

glm::mat4 Camera::ProjectionMatrixOf(const Lens& lens) const {
    return glm::perspective(2.0f * std::atan(lens.tanHalf), Aspect(), lens.nearClip, lens.farClip);
}

// Any new setting that affects the lens or the view has to be added here too, or CurrentProjection
// would keep returning the old matrices after it changes.
Camera::ProjectionInputs Camera::CurrentInputs() const {
    ProjectionInputs in;
    std::memset(&in, 0, sizeof in); // compared bytewise, padding included
    const Transform& t = GetTransform();
    in.position = t.Position();
    in.rotation = t.Rotation();
    in.screen = App().ScreenSize();
    const float lens[5] = {m_FieldOfView, m_Near, m_Far, m_MaxWidth, m_Focus};
    std::memcpy(in.lens, lens, sizeof lens);
    return in;
}

Camera::Projection Camera::CurrentProjection() const {
    const ProjectionInputs in = CurrentInputs();
    if (!m_Projected || std::memcmp(&in, &m_ProjectedFrom, sizeof in) != 0) {
        // The lens and the eye once, for the matrices and the depth alike.
        const Lens lens = CurrentLens();
        const Transform& t = GetTransform();
        const Vec3 forward = t.Forward();
        const Vec3 eye = t.Position() - forward * lens.backOff;
        m_Projection =
            Projection{ProjectionMatrixOf(lens) * ViewMatrixFrom(eye), eye, forward, App().ScreenSize()};
        m_ProjectedFrom = in;
        m_Projected = true;
    }
    return m_Projection;
}

Vec3 Camera::Projection::ViewportPoint(const Vec3& world) const {
    glm::vec4 clip = clipFromWorld * glm::vec4(world, 1.0f);
    float w = clip.w;
    // Keeping the sign of w while moving it away from zero avoids a division by zero without
    // swapping the side on which the point appears.
    if (std::fabs(w) < 1e-6f) {
        w = w < 0.0f ? -1e-6f : 1e-6f; // in the camera's own plane: far off to the side
    }
    // Depth counts from the backed-off eye, not the transform: with a back-off of 10, a point 5
    // ahead of the transform gives 15.
    float depth = glm::dot(world - eye, forward);
    return Vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, depth);
}

Vec3 Camera::Projection::ScreenPoint(const Vec3& world) const {
    Vec3 v = ViewportPoint(world);
    return Vec3(v.x * screen.x, v.y * screen.y, v.z);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    return CurrentProjection().ViewportPoint(world);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return CurrentProjection().ScreenPoint(world);
}

// The inverse of the viewport projection: the centre (0.5, 0.5) gives local (0, 0, 1), straight
// ahead, and with tanHalf 0.5 and aspect 2 the right edge gives x = 1.
Camera::Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    Lens lens = CurrentLens();
    // In the camera's own axes (+z forward), the point on the plane one unit ahead.
    Vec3 local((viewport.x * 2.0f - 1.0f) * lens.tanHalf * Aspect(),
               (viewport.y * 2.0f - 1.0f) * lens.tanHalf, 1.0f);
    Quat rotation = GetTransform().Rotation();
    // The origin uses the unnormalized vector: its z is 1, so scaling by nearClip lands on the
    // flat near plane. A unit vector would fall short of it away from the centre.
    return Ray{EyePosition() + rotation * (local * lens.nearClip), glm::normalize(rotation * local)};
}

Camera::Ray Camera::ScreenPointToRay(const Vec2& pixels) const {
    const Vec2& screen = App().ScreenSize();
    // A screen side without a size maps to the middle instead of dividing by zero.
    Vec2 viewport(screen.x > 0.0f ? pixels.x / screen.x : 0.5f, screen.y > 0.0f ? pixels.y / screen.y : 0.5f);
    return ViewportPointToRay(viewport);
}

} // namespace engine
