/*
 * Checks the camera's projection from several sides that must agree: world to viewport and screen
 * points, rays back from the screen, and the view and projection matrices. The screen size belongs
 * to the application, so changing it there alters what a camera made earlier returns. Further
 * tests cover which camera counts as main, a limit on the horizontal angle that moves the eye
 * back, refused settings, and repeated questions after the view has changed.
 */
#include "engine/render/Camera.h"
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Pose {
    const char* name;
    Vec3 position;
    Vec3 euler;
};

// A camera at the origin, one looking down on the ground like the game's, one turned and rolled.
const Pose kPoses[] = {
    {"level", Vec3(0.0f), Vec3(0.0f)},
    {"top-down", Vec3(0, 18, -9), Vec3(60, 0, 0)},
    {"turned", Vec3(4, 2, 7), Vec3(-20, 135, 10)},
};

class CameraTest : public ::testing::Test {
protected:
    // Leaves the lens at its defaults, which the tests rely on: 60 degrees, near plane 0.3, far
    // plane 1000.
    Camera* Make(const Pose& pose) {
        GameObject* go = app.ActiveScene().CreateGameObject(pose.name);
        go->GetTransform().SetPosition(pose.position);
        go->GetTransform().SetEulerAngles(pose.euler);
        return go->AddComponent<Camera>();
    }
    Application app; // 1080 x 1920 pixels
};

} // namespace

// Viewport coordinates run from 0 to 1 with the centre at 0.5, and z is the distance along the
// camera's forward axis. Steps along the camera's own axes, not the world's, keep the checks valid
// for turned poses.
TEST_F(CameraTest, ForwardLandsAtTheCentreRightGoesRightUpGoesUp) {
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.name);
        Camera* cam = Make(pose);
        const Transform& t = cam->GetTransform();
        Vec3 ahead = t.Position() + t.Forward() * 10.0f;

        Vec3 centre = cam->WorldToViewportPoint(ahead);
        EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
        EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
        EXPECT_NEAR(centre.z, 10.0f, 1e-3f);

        Vec3 right = cam->WorldToViewportPoint(ahead + t.Right());
        EXPECT_GT(right.x, 0.5f);
        EXPECT_NEAR(right.y, 0.5f, 1e-4f);
        Vec3 up = cam->WorldToViewportPoint(ahead + t.Up());
        EXPECT_GT(up.y, 0.5f);
        EXPECT_NEAR(up.x, 0.5f, 1e-4f);

        Vec3 behind = cam->WorldToViewportPoint(t.Position() - t.Forward() * 5.0f);
        EXPECT_LT(behind.z, 0.0f) << "depth tells points behind the camera";
    }
}

// The level camera sits at the origin, so world coordinates are also camera coordinates. The field
// of view is the full vertical angle: 50 degrees gives a half height of tan(25) * 8, about 3.73,
// and at 1080 by 1920 a half width of about 2.10.
TEST_F(CameraTest, EdgesOfTheFieldOfViewLandOnTheViewportEdges) {
    Camera* cam = Make(kPoses[0]);
    cam->SetFieldOfView(50.0f);
    const float depth = 8.0f;
    float halfHeight = std::tan(25.0f * kDegToRad) * depth;
    float halfWidth = halfHeight * 1080.0f / 1920.0f;
    EXPECT_NEAR(cam->WorldToViewportPoint(Vec3(0, halfHeight, depth)).y, 1.0f, 1e-4f);
    EXPECT_NEAR(cam->WorldToViewportPoint(Vec3(-halfWidth, 0, depth)).x, 0.0f, 1e-4f);

    // The aspect is now 2, so the half width is twice the unchanged half height, and the point
    // lies in the lower right corner.
    app.SetScreenSize(Vec2(2000, 1000));
    Vec3 pixels = cam->WorldToScreenPoint(Vec3(halfHeight * 2.0f, -halfHeight, depth));
    EXPECT_NEAR(pixels.x, 2000.0f, 1e-2f) << "a wider screen sees further to the side";
    EXPECT_NEAR(pixels.y, 0.0f, 1e-2f) << "pixels start at the bottom-left";
}

TEST_F(CameraTest, ScreenRaysPassThroughWhatProjectsThere) {
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.name);
        Camera* cam = Make(pose);
        const Transform& t = cam->GetTransform();
        // Off the centre in both directions, so a swapped or flipped axis in the way back would
        // miss it.
        Vec3 target = t.Position() + t.Forward() * 12.0f + t.Right() * 3.0f - t.Up() * 2.0f;
        Vec3 screen = cam->WorldToScreenPoint(target);
        Camera::Ray ray = cam->ScreenPointToRay(Vec2(screen.x, screen.y));

        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(ray.origin - t.Position(), t.Forward()), cam->NearClip(), 1e-4f)
            << "rays start on the near plane";
        // Measured from the ray's origin on the near plane and not from the camera's position.
        Vec3 toTarget = glm::normalize(target - ray.origin);
        EXPECT_GT(glm::dot(toTarget, ray.direction), 0.99999f);

        Camera::Ray centre = cam->ScreenPointToRay(app.ScreenSize() * 0.5f);
        EXPECT_GT(glm::dot(centre.direction, t.Forward()), 0.99999f);
    }
}

TEST_F(CameraTest, MatricesAgreeWithTheProjection) {
    Camera* cam = Make(kPoses[2]);
    cam->SetClipPlanes(0.5f, 200.0f);
    const Transform& t = cam->GetTransform();
    Vec3 p = t.Position() + t.Forward() * 20.0f + t.Right() * 4.0f + t.Up();
    glm::vec4 eye = cam->ViewMatrix() * glm::vec4(p, 1.0f);
    EXPECT_NEAR(eye.z, -20.0f, 1e-3f) << "eye space looks down -z";
    EXPECT_NEAR(eye.x, 4.0f, 1e-3f);
    glm::vec4 clip = cam->ProjectionMatrix() * eye;
    Vec3 viewport = cam->WorldToViewportPoint(p);
    // Dividing by w gives -1 to 1; halving and adding 0.5 turns that into the viewport's 0 to 1.
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-5f);

    // Depth after the division must run from -1 at the near plane (0.5) to 1 at the far plane
    // (200), as OpenGL expects by default.
    glm::vec4 nearPoint =
        cam->ProjectionMatrix() * cam->ViewMatrix() * glm::vec4(t.Position() + t.Forward() * 0.5f, 1);
    glm::vec4 farPoint =
        cam->ProjectionMatrix() * cam->ViewMatrix() * glm::vec4(t.Position() + t.Forward() * 200.0f, 1);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-4f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraFlaggedMain) {
    Scene& scene = app.ActiveScene();
    EXPECT_EQ(Camera::Main(scene), nullptr);
    Camera* plain = Make(kPoses[0]);
    Camera* first = Make(kPoses[1]);
    Camera* second = Make(kPoses[2]);
    EXPECT_EQ(Camera::Main(scene), nullptr) << "no camera flagged main";
    // Flagged in reverse order of creation, so the next check can tell the two orders apart.
    second->SetMain(true);
    first->SetMain(true);
    EXPECT_EQ(Camera::Main(scene), first) << "made first, whatever the order of flagging";
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), second);
    second->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::Main(scene), first);
    EXPECT_EQ(Camera::Main(app.PersistentScene()), nullptr) << "each scene has its own";
    app.Destroy(&first->GetGameObject());
    // The tick lets the destruction take effect. The second camera's object is still inactive, so
    // no main camera is left.
    app.Tick(0.0f);
    EXPECT_EQ(Camera::Main(scene), nullptr);
    (void)plain;
}

TEST_F(CameraTest, BadClipPlanesAreRefused) {
    Camera* cam = Make(kPoses[0]);
    // A near plane beyond the far one is refused as a whole, and both defaults stay.
    cam->SetClipPlanes(2.0f, 1.0f);
    EXPECT_EQ(cam->NearClip(), 0.3f);
    EXPECT_EQ(cam->FarClip(), 1000.0f);
}

// On a wide screen the limit narrows the lens and moves the eye back so that the plane at the
// focus distance looks the same. On a square screen 60 degrees becomes 48, and 18 * tan(30) /
// tan(24) puts the eye about 23.3 from that plane, some 5.3 further back. The aspect where it
// starts is tan(24) / tan(30), about 0.77.
TEST_F(CameraTest, AWidthLimitNarrowsOnlyWideScreensAndKeepsTheFocusPlaneFramed) {
    struct Case {
        Vec2 screen;
        bool narrows;
    };
    // Limited to 48 degrees across: a 60-degree phone lens fits up to an aspect of about 0.77.
    const Case cases[] = {{Vec2(540, 960), false},
                          {Vec2(300, 900), false},
                          {Vec2(1000, 1000), true},
                          {Vec2(1280, 720), true},
                          {Vec2(2000, 300), true}};
    Camera* cam = Make(kPoses[1]);
    const Transform& t = cam->GetTransform();
    const float focus = 18.0f;
    const Vec3 centre = t.Position() + t.Forward() * focus;
    // All three marks lie in the focus plane, the last one far enough left to be off the narrower
    // screens.
    const Vec3 marks[] = {centre + t.Right() * 3.0f, centre - t.Up() * 4.0f + t.Right() * 9.0f,
                          centre + t.Up() * 6.0f - t.Right() * 30.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x / c.screen.y);
        app.SetScreenSize(c.screen);
        // The limit from the previous round would otherwise still shape the "before" values.
        cam->ClearWidthLimit();
        Vec3 before[3];
        for (int i = 0; i < 3; ++i) {
            before[i] = cam->WorldToViewportPoint(marks[i]);
        }
        Vec3 nearBefore = cam->WorldToViewportPoint(centre - t.Forward() * 8.0f + t.Right() * 2.0f);

        cam->SetWidthLimit(48.0f, focus);
        // The horizontal half angle follows from the vertical one through the aspect, by tangents
        // and not by scaling the angle.
        float halfAcross = std::atan(std::tan(cam->ViewFieldOfView() * 0.5f * kDegToRad) * cam->Aspect());
        EXPECT_LE(halfAcross, 24.0f * kDegToRad + 1e-5f);
        EXPECT_EQ(cam->EyeBackOff() > 0.0f, c.narrows);
        EXPECT_EQ(cam->ViewFieldOfView() < 60.0f - 1e-3f, c.narrows);
        for (int i = 0; i < 3; ++i) {
            Vec3 after = cam->WorldToViewportPoint(marks[i]);
            EXPECT_NEAR(after.x, before[i].x, 1e-4f) << "mark " << i;
            EXPECT_NEAR(after.y, before[i].y, 1e-4f) << "mark " << i;
        }
        Vec3 nearAfter = cam->WorldToViewportPoint(centre - t.Forward() * 8.0f + t.Right() * 2.0f);
        if (c.narrows) {
            // This point is 10 from the camera. On the square screen the eye moves to about 15.3
            // from it, and its viewport x drops from about 0.673 to 0.646, towards the centre.
            EXPECT_LT(nearAfter.x, nearBefore.x - 1e-3f) << "nearer than the focus, less is magnified";
        } else {
            EXPECT_NEAR(nearAfter.x, nearBefore.x, 1e-6f);
        }

        // Rays and matrices keep agreeing with the projection through the narrowed lens.
        Vec3 target = centre + t.Right() * 5.0f - t.Up() * 3.0f - t.Forward() * 4.0f;
        Vec3 screen = cam->WorldToScreenPoint(target);
        Camera::Ray ray = cam->ScreenPointToRay(Vec2(screen.x, screen.y));
        EXPECT_GT(glm::dot(glm::normalize(target - ray.origin), ray.direction), 0.99999f);
        // With a limit in force the eye is behind the transform's position, so rays are measured
        // from EyePosition.
        EXPECT_GT(glm::dot(ray.origin - cam->EyePosition(), t.Forward()), 0.0f)
            << "rays start ahead of the eye";
        glm::vec4 clip = cam->ProjectionMatrix() * cam->ViewMatrix() * glm::vec4(target, 1.0f);
        Vec3 viewport = cam->WorldToViewportPoint(target);
        EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-5f);
        EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-5f);
        glm::vec4 focusClip = cam->ProjectionMatrix() * cam->ViewMatrix() * glm::vec4(centre, 1.0f);
        EXPECT_LT(std::fabs(focusClip.z / focusClip.w), 1.0f) << "the focus stays between the clip planes";
    }
    cam->ClearWidthLimit();
    EXPECT_EQ(cam->EyeBackOff(), 0.0f);
    EXPECT_EQ(cam->ViewFieldOfView(), 60.0f);
}

TEST_F(CameraTest, BadWidthLimitsAreRefused) {
    Camera* cam = Make(kPoses[1]);
    // At this aspect a limit of 48 degrees would narrow the lens, so one wrongly accepted would
    // also show in the field of view.
    app.SetScreenSize(Vec2(2000, 300));
    // No angle, a half turn, a focus behind the camera, and NaN, which fails any ordinary
    // comparison and so slips past a check that only looks for values too small or too large.
    for (Vec2 bad :
         {Vec2(0.0f, 18.0f), Vec2(180.0f, 18.0f), Vec2(48.0f, -1.0f), Vec2(std::nanf(""), 18.0f)}) {
        cam->SetWidthLimit(bad.x, bad.y);
        EXPECT_FALSE(cam->HasWidthLimit()) << bad.x << ", " << bad.y;
        EXPECT_EQ(cam->ViewFieldOfView(), 60.0f);
    }
}

// A camera asked again after anything its view is made from changed answers for the new view,
// as a camera set up that way from the start does, to the bit.
TEST_F(CameraTest, AProjectionAskedAgainFollowsEveryChangeOfTheView) {
    struct Change {
        const char* name;
        void (*apply)(Application&, Camera&);
    };
    const Change changes[] = {
        {"moved", [](Application&, Camera& c) { c.GetTransform().SetPosition(Vec3(1, 18, -9)); }},
        {"turned", [](Application&, Camera& c) { c.GetTransform().SetEulerAngles(Vec3(55, 3, 0)); }},
        {"the screen", [](Application& a, Camera&) { a.SetScreenSize(Vec2(1920, 1080)); }},
        {"the lens", [](Application&, Camera& c) { c.SetFieldOfView(40.0f); }},
        {"a width limit",
         [](Application& a, Camera& c) {
             // The limit needs the wide screen to matter: 60 degrees upright is about 91 across
             // here but only 36 on the portrait screen, below the 70 allowed.
             a.SetScreenSize(Vec2(1920, 1080));
             c.SetWidthLimit(70.0f, 20.0f);
         }},
    };
    const Vec3 point(2.0f, 0.0f, 3.0f);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // The screen is shared by the rounds, and two of the changes alter it.
        app.SetScreenSize(Vec2(1080, 1920));
        Camera* asked = Make(kPoses[1]);
        // Asking before the change matters: it gives the camera a chance to keep a result that the
        // change must then make invalid.
        const Vec3 before = asked->WorldToViewportPoint(point);
        change.apply(app, *asked);
        const Vec3 after = asked->WorldToScreenPoint(point);

        Camera* fresh = Make(kPoses[1]);
        // The fresh camera gets the change before its first question, so it has nothing old to
        // reuse. The comparison is exact, with no tolerance.
        change.apply(app, *fresh);
        const Vec3 expected = fresh->WorldToScreenPoint(point);
        EXPECT_EQ(after, expected);
        EXPECT_NE(asked->WorldToViewportPoint(point), before) << "the change moves the point";
    }
}
