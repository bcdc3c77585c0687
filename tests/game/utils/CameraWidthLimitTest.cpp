/*
 * Measures what the game camera shows on ten window shapes with its width limit at work. Helpers
 * project points of the frame onto the ground and points of the world onto the screen; from these
 * the tests judge how far walls lean, how much ground round the player is visible and whether the
 * player keeps place and size. The camera, the limit and the player's position are looked up once
 * in the setup, after the camera has settled, and the measurements rely on the player standing
 * still from then on.
 */
#include "game/utils/CameraWidthLimit.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "game/player/Player.h"
#include "game/utils/CameraModeChanger.h"
#include "support/GameSceneFixture.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

using namespace drenchwick;

namespace {

// Window shapes from a tall phone to a letterbox strip.
const engine::Vec2 kScreens[] = {{300, 900},  {1080, 2520}, {540, 960},   {768, 1024}, {1000, 1000},
                                 {1024, 768}, {1280, 720},  {1920, 1080}, {1000, 500}, {2000, 300}};

class CameraWidthLimitTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        StartScene();
        PressPlay();
        Frames(70); // the glide from the menu's view is over
        camera = engine::Camera::Main(app->ActiveScene());
        ASSERT_NE(camera, nullptr);
        limit = camera->GetGameObject().GetComponent<CameraWidthLimit>();
        ASSERT_NE(limit, nullptr);
        player = app->ActiveScene().FindObjectOfType<Player>()->GetTransform().Position();
    }

    // Follows the view ray down to the plane y = 0: an eye at height 16 with a ray falling 0.8 per
    // unit meets it after 16 / 0.8 = 20 units. A level ray would divide by zero and a rising one
    // would land behind the eye, so the direction is checked first. The check is an EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    engine::Vec3 GroundAt(float vx, float vy) const {
        engine::Camera::Ray ray = camera->ViewportPointToRay(engine::Vec2(vx, vy));
        EXPECT_LT(ray.direction.y, 0.0f) << "the frame's edge looks at the ground";
        return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    }

    // The widest circle of ground round the firefighter that the frame shows whole.
    float WholeDisc() const {
        // The corners go round the frame in order, so neighbours form its edges, and the modulo
        // below joins the last corner to the first.
        const engine::Vec3 corners[4] = {GroundAt(0, 0), GroundAt(1, 0), GroundAt(1, 1), GroundAt(0, 1)};
        float radius = std::numeric_limits<float>::max();
        for (int i = 0; i < 4; ++i) {
            glm::vec2 a(corners[i].x, corners[i].z), b(corners[(i + 1) % 4].x, corners[(i + 1) % 4].z);
            glm::vec2 p(player.x, player.z);
            // Finds the point of the edge nearest to the player, as a fraction clamped to the
            // edge's ends. With a = (-10, 0), b = (10, 0) and p = (0, 5) it is 200 / 400 = 0.5, so
            // the nearest point is (0, 0) at distance 5. The smallest such distance is the radius,
            // provided the player is inside the frame.
            float t = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
            radius = std::min(radius, glm::length(p - (a + (b - a) * t)));
        }
        return radius;
    }

    // The firefighter's height on screen, in pixels.
    float Height() const {
        engine::Vec3 feet = camera->WorldToScreenPoint(player);
        return glm::length(camera->WorldToScreenPoint(player + engine::Vec3(0.0f, 1.5f, 0.0f)) - feet);
    }

    engine::Camera* camera = nullptr;
    CameraWidthLimit* limit = nullptr;
    engine::Vec3 player{0.0f};
};

} // namespace

TEST_F(CameraWidthLimitTest, BuildingsAtTheFramesSidesStandUpright) {
    for (engine::Vec2 screen : kScreens) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        // No frame runs between the resize and the measuring, so the camera has to answer for the
        // new shape at once.
        app->SetScreenSize(screen);
        // A wall's corner standing at the left and right edges, from the middle of the frame up
        // (lower down the camera looks onto roofs, whose walls hardly show).
        for (float vy : {0.5f, 0.75f, 1.0f}) {
            for (float vx : {0.0f, 1.0f}) {
                engine::Vec3 foot = GroundAt(vx, vy);
                engine::Vec3 a = camera->WorldToScreenPoint(foot);
                engine::Vec3 b = camera->WorldToScreenPoint(foot + engine::Vec3(0.0f, 6.0f, 0.0f));
                // The angle from the vertical, in degrees: 30 pixels across and 40 up give about
                // 37. Absolute values make both sides of the frame count alike.
                float lean = std::atan2(std::fabs(b.x - a.x), std::fabs(b.y - a.y)) / engine::kDegToRad;
                EXPECT_LT(lean, 40.0f) << "at " << vx << ", " << vy;
            }
        }
    }
}

TEST_F(CameraWidthLimitTest, PhonesKeepTheirViewAndWideScreensSeeNoLessAroundTheFirefighter) {
    for (engine::Vec2 screen : kScreens) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        app->SetScreenSize(screen);
        // The view without the limit is measured first on the same screen and serves as the
        // baseline for the checks after it is switched on again.
        limit->SetEnabled(false);
        const float wideLens = WholeDisc();
        const engine::Vec3 wideFeet = camera->WorldToScreenPoint(player);
        const float wideHeight = Height();
        limit->SetEnabled(true);
        ASSERT_TRUE(camera->HasWidthLimit());
        EXPECT_GE(WholeDisc(), wideLens - 1e-3f) << "no enemy close by leaves the frame";
        const engine::Vec3 feet = camera->WorldToScreenPoint(player);
        EXPECT_NEAR(feet.x, wideFeet.x, 0.5f) << "the firefighter keeps their place";
        EXPECT_NEAR(feet.y, wideFeet.y, 0.5f);
        EXPECT_NEAR(Height() / wideHeight, 1.0f, 0.06f) << "and their size";
        // 540 / 960 is 0.5625, so the three narrowest shapes qualify while 768 x 1024 at 0.75 does
        // not. The small slack keeps 540 x 960 itself in despite rounding.
        if (screen.x / screen.y <= 540.0f / 960.0f + 1e-3f) {
            EXPECT_EQ(camera->EyeBackOff(), 0.0f) << "a phone's view is the one it always had";
        }
    }
}

TEST_F(CameraWidthLimitTest, OverTheShoulderTheEyeStaysAtTheShoulder) {
    app->SetScreenSize(engine::Vec2(1920, 1080));
    auto* changer = app->ActiveScene().FindObjectOfType<CameraModeChanger>();
    ASSERT_NE(changer, nullptr);
    // The window is wide enough for the limit to move the eye back. Without that, the check over
    // the shoulder would prove nothing.
    ASSERT_GT(camera->EyeBackOff(), 0.0f);
    app->Input().SetKey(engine::Key::C, true);
    Frames(1);
    app->Input().SetKey(engine::Key::C, false);
    Frames(1);
    ASSERT_EQ(changer->Mode, CameraModeChanger::CameraMode::OVER_THE_SHOULDER);
    // Reads the eye's position, not the transform's, because the limit shifts the eye away from
    // the camera object.
    EXPECT_LT(glm::length(camera->EyePosition() - player), 5.0f);
    // The key was released for a frame above, so this counts as a second press and brings the top
    // view back.
    app->Input().SetKey(engine::Key::C, true);
    Frames(1);
    EXPECT_GT(camera->EyeBackOff(), 0.0f) << "back on top, the limit holds again";
}
