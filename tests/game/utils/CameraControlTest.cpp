/*
 * Drives three camera helpers on bare applications without the game scene: a zoom of the field of
 * view, an eased move and turn of a rig, and shakes that end where they began. Each test builds
 * its own object and component, advances the clock by hand and reads the camera or the transform.
 * Where a helper is expected to move something, one tick runs before the first call to it.
 */
#include "engine/app/Application.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/utils/CameraPositionBlend.h"
#include "game/utils/CameraZoom.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace drenchwick;

namespace {
// Frame counts below are measured against this step: 60 ticks are one second.
constexpr float kDt = 1.0f / 60.0f;
}

TEST(CameraZoomTest, ZoomsToAMultipleOfTheStartingFieldOfView) {
    engine::Application app;
    engine::GameObject* go = app.ActiveScene().CreateGameObject("camera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetFieldOfView(60.0f);
    auto* zoom = go->AddComponent<CameraZoom>();
    zoom->m_Camera = camera;
    app.Tick(kDt);
    // The factor applies to the 60 degrees set before the first tick, so the target is 60 * 0.8 =
    // 48. The half second lasts 30 frames, and the 41 ticks that follow go safely past its end.
    zoom->ChangeCameraZoom(0.8f, 0.5f);
    app.Tick(kDt);
    float early = camera->FieldOfView();
    // After one frame the value must lie strictly between start and target, which rules out a
    // jump.
    EXPECT_LT(early, 60.0f);
    EXPECT_GT(early, 48.0f);
    for (int i = 0; i < 40; ++i) {
        app.Tick(kDt);
    }
    EXPECT_NEAR(camera->FieldOfView(), 48.0f, 1e-4f);
}

TEST(CameraPositionBlendTest, WithoutACurveItEasesInAndOutAndCallsBackAtTheEnd) {
    engine::Application app;
    engine::GameObject* go = app.ActiveScene().CreateGameObject("rig");
    auto* blend = go->AddComponent<CameraPositionBlend>();
    app.Tick(kDt);
    int finished = 0;
    const float duration = 1.0f;
    std::vector<float> xs{go->GetTransform().Position().x}; // xs[k]: k frames of the blend
    // Only the move carries a callback, so the counter is not touched by the turn that runs beside
    // it.
    blend->BlendToPosition(engine::Vec3(60.0f, 0.0f, 0.0f), duration, nullptr, [&finished] { ++finished; });
    blend->BlendToRotation(engine::Euler(engine::Vec3(0.0f, 90.0f, 0.0f)), duration, nullptr);
    xs.push_back(go->GetTransform().Position().x); // the first step runs at the call
    // The blend needs 60 steps. Running on to xs[71] shows that the rig stays at its target and
    // that the callback does not fire again.
    for (int i = 0; i < 70; ++i) {
        app.Tick(kDt);
        xs.push_back(go->GetTransform().Position().x);
    }
    // 3t² − 2t³: half way at half time, the steps smallest at both ends.
    EXPECT_NEAR(xs[30], 30.0f, 0.6f);
    // Over 60 units the curve's first step is about 0.05 and its middle step about 1.5, well
    // inside the limit of a fifth. A straight line would make all three equal and fail.
    float first = xs[1] - xs[0];
    float middle = xs[31] - xs[30];
    float last = xs[60] - xs[59];
    EXPECT_LT(first, middle * 0.2f);
    EXPECT_LT(last, middle * 0.2f);
    EXPECT_FLOAT_EQ(xs.back(), 60.0f);
    EXPECT_EQ(finished, 1);
    engine::Vec3 forward = go->GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f) << "turned to face +x";
}

TEST(CameraFeedbacksTest, EachShakeMovesTheCameraOnTheGroundAndLeavesItWhereItWas) {
    using Play = void (CameraFeedbacks::*)();
    const Play shakes[] = {&CameraFeedbacks::PlayEnemyDeathShake, &CameraFeedbacks::PlayShieldBreakShake,
                           &CameraFeedbacks::PlaySuperHeroLandingShake};
    // A new application for each shake keeps one shake's remains from reaching the next.
    for (Play shake : shakes) {
        engine::Application app;
        engine::GameObject* go = app.ActiveScene().CreateGameObject("camera");
        // The base is away from the origin, so a shake that ended at zero instead of at its
        // starting point would be caught.
        const engine::Vec3 base(1.0f, 16.0f, -9.0f);
        go->GetTransform().SetLocalPosition(base);
        auto* feedbacks = go->AddComponent<CameraFeedbacks>();
        feedbacks->BuildDefaultShakes(*go);
        app.Tick(kDt);
        (feedbacks->*shake)();
        float farthest = 0.0f;
        for (int i = 0; i < 60; ++i) {
            app.Tick(kDt);
            engine::Vec3 p = go->GetTransform().LocalPosition();
            EXPECT_FLOAT_EQ(p.y, base.y) << "shakes stay on the ground plane";
            // Tracks the largest offset over the second, because a single frame could happen to
            // catch the camera near its base.
            farthest = std::max(farthest, glm::length(p - base));
        }
        EXPECT_GT(farthest, 0.0f);
        EXPECT_LT(glm::length(go->GetTransform().LocalPosition() - base), 1e-5f);
    }
}

TEST(CameraFeedbacksTest, WithoutPlayersTheCallsDoNothing) {
    engine::Application app;
    // BuildDefaultShakes is left out on purpose here, so the calls find no players and the camera
    // must stay at the origin.
    auto* feedbacks = app.ActiveScene().CreateGameObject("camera")->AddComponent<CameraFeedbacks>();
    feedbacks->PlayEnemyDeathShake();
    feedbacks->PlayShieldBreakShake();
    feedbacks->PlaySuperHeroLandingShake();
    app.Tick(kDt);
    EXPECT_EQ(feedbacks->GetGameObject().GetTransform().LocalPosition(), engine::Vec3(0.0f));
}
