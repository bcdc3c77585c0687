#pragma once

#include "engine/math/MathUtil.h"
#include "engine/scene/Component.h"

#include <glm/mat4x4.hpp>

namespace engine {

class Scene;

// A perspective view from the object's transform. Conventions:
// - the camera looks along its transform's +z, with +y up and +x right on screen;
// - viewport points run 0..1 left to right and bottom to top; z is the distance along the
//   camera's forward (negative behind the camera, where x and y are mirrored);
// - screen points are pixels of App().ScreenSize(), origin at the bottom-left;
// - ViewMatrix() maps the world into an OpenGL-style eye space (right +x, up +y, looking
//   down -z), and ProjectionMatrix() is the OpenGL perspective (depth -1..1), so a front end
//   uses them as they are; the z flip between the two spaces reverses triangle winding.
class Camera : public Component {
public:
    struct Ray {
        Vec3 origin;    // on the near plane
        Vec3 direction; // unit length
    };

    float FieldOfView() const { return m_FieldOfView; } // vertical, degrees
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    float NearClip() const { return m_Near; }
    float FarClip() const { return m_Far; }
    void SetClipPlanes(float nearClip, float farClip);
    bool IsMain() const { return m_Main; }
    void SetMain(bool main) { m_Main = main; }
    float Aspect() const; // width over height of the screen

    // The main camera of the scene: among active, enabled cameras flagged main, the one made first.
    static Camera* Main(Scene& scene);

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Ray ScreenPointToRay(const Vec2& pixels) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_FieldOfView = 60.0f;
    float m_Near = 0.3f;
    float m_Far = 1000.0f;
    bool m_Main = false;
};

} // namespace engine
