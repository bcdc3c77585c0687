#include "engine/render/Camera.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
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
        if (c->m_Main && &c->GetScene() == &scene && c->IsActiveAndEnabled() &&
            (!best || c->InstanceId() < best->InstanceId())) {
            best = c;
        }
    }
    return best;
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    if (!(nearClip > 0.0f) || !(farClip > nearClip)) {
        Log::Error("[Camera] Clip planes need 0 < near < far; keeping " + std::to_string(m_Near) + ".." +
                   std::to_string(m_Far));
        return;
    }
    m_Near = nearClip;
    m_Far = farClip;
}

float Camera::Aspect() const {
    const Vec2& screen = App().ScreenSize();
    return screen.y > 0.0f ? screen.x / screen.y : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    glm::mat4 worldToCamera =
        glm::mat4_cast(glm::conjugate(t.Rotation())) * glm::translate(glm::mat4(1.0f), -t.Position());
    return glm::scale(glm::mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * worldToCamera;
}

glm::mat4 Camera::ProjectionMatrix() const {
    float fov = std::clamp(m_FieldOfView, 1e-3f, 179.0f) * kDegToRad;
    return glm::perspective(fov, Aspect(), m_Near, m_Far);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    glm::vec4 clip = ProjectionMatrix() * ViewMatrix() * glm::vec4(world, 1.0f);
    float w = clip.w;
    if (std::fabs(w) < 1e-6f) {
        w = w < 0.0f ? -1e-6f : 1e-6f; // in the camera's own plane: far off to the side
    }
    const Transform& t = GetTransform();
    float depth = glm::dot(world - t.Position(), t.Forward());
    return Vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, depth);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec3 v = WorldToViewportPoint(world);
    const Vec2& screen = App().ScreenSize();
    return Vec3(v.x * screen.x, v.y * screen.y, v.z);
}

Camera::Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    float tanHalf = std::tan(std::clamp(m_FieldOfView, 1e-3f, 179.0f) * 0.5f * kDegToRad);
    // In the camera's own axes (+z forward), the point on the plane one unit ahead.
    Vec3 local((viewport.x * 2.0f - 1.0f) * tanHalf * Aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f);
    const Transform& t = GetTransform();
    Quat rotation = t.Rotation();
    return Ray{t.Position() + rotation * (local * m_Near), glm::normalize(rotation * local)};
}

Camera::Ray Camera::ScreenPointToRay(const Vec2& pixels) const {
    const Vec2& screen = App().ScreenSize();
    Vec2 viewport(screen.x > 0.0f ? pixels.x / screen.x : 0.5f, screen.y > 0.0f ? pixels.y / screen.y : 0.5f);
    return ViewportPointToRay(viewport);
}

} // namespace engine
