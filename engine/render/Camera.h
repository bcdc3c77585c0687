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
// A width limit keeps wide screens from stretching what stands at their sides: when the screen
// is wider than the limit allows, the lens narrows to fit it and the eye backs away along the
// view, so that the plane `focusDistance` ahead keeps the framing the wide lens gave it (a
// dolly zoom). The transform then holds the pose as framed; EyePosition() is where the view
// is really taken from, and the near plane moves out with the lens so depth keeps its
// precision.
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
    void SetWidthLimit(float maxHorizontalFieldOfView, float focusDistance); // degrees, world units
    void ClearWidthLimit() { m_MaxWidth = 0.0f; }
    bool HasWidthLimit() const { return m_MaxWidth > 0.0f; }
    float ViewFieldOfView() const; // vertical, degrees: the lens the screen is drawn with
    float EyeBackOff() const;      // how far behind the transform the eye stands
    Vec3 EyePosition() const;
    bool IsMain() const { return m_Main; }
    void SetMain(bool main) { m_Main = main; }
    float Aspect() const; // width over height of the screen

    // The main camera of the scene: among active, enabled cameras flagged main, the one made first.
    static Camera* Main(Scene& scene);

    // The view of the camera's pose now, made once for many points: the numbers
    // WorldToViewportPoint and WorldToScreenPoint give, without making the matrices again.
    struct Projection {
        glm::mat4 clipFromWorld;
        Vec3 eye;
        Vec3 forward;
        Vec2 screen;
        Vec3 ViewportPoint(const Vec3& world) const;
        Vec3 ScreenPoint(const Vec3& world) const;
    };
    Projection CurrentProjection() const;

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Ray ScreenPointToRay(const Vec2& pixels) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Lens {
        float tanHalf; // of the vertical angle drawn
        float backOff;
        float nearClip;
        float farClip;
        bool narrowed;
    };
    Lens CurrentLens() const;
    glm::mat4 ViewMatrixFrom(const Vec3& eye) const;
    glm::mat4 ProjectionMatrixOf(const Lens& lens) const;

    // What a projection is made from: the same, to the bit, gives the same projection.
    struct ProjectionInputs {
        Vec3 position;
        Quat rotation;
        Vec2 screen;
        float lens[5];
    };
    ProjectionInputs CurrentInputs() const;

    float m_FieldOfView = 60.0f;
    float m_Near = 0.3f;
    float m_Far = 1000.0f;
    float m_MaxWidth = 0.0f; // horizontal degrees; 0: no limit
    float m_Focus = 0.0f;
    bool m_Main = false;
    // The last projection made, asked again by every marker every frame.
    mutable bool m_Projected = false;
    mutable ProjectionInputs m_ProjectedFrom{};
    mutable Projection m_Projection{};
};

} // namespace engine
