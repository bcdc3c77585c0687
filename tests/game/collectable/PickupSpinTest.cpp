#include "engine/math/MathUtil.h"
#include "engine/scene/GameObject.h"
#include "game/collectable/CollectableCoin.h"
#include "support/GameTestFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace drenchwick;

namespace {

// Degrees about world up the object faces, from +z toward +x, in (-180, 180].
float Yaw(const engine::Transform& t) {
    const engine::Vec3 forward = t.Rotation() * engine::Vec3(0.0f, 0.0f, 1.0f);
    return std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
}

float Wrapped(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d > 180.0f ? d - 360.0f : (d <= -180.0f ? d + 360.0f : d);
}

class PickupSpinTest : public test::GameTest {};

} // namespace

// A lying pickup turns about world up by its speed over each frame's time: when the speed
// changes (it spins up as it flies to the player) and when the frames do.
TEST_F(PickupSpinTest, APickupTurnsByItsSpeedOverEachFramesTime) {
    engine::GameObject* object = app->ActiveScene().CreateGameObject("Coin");
    auto* coin = object->AddComponent<CollectableCoin>();
    const struct {
        float speed;
        float dt;
        int frames;
    } legs[] = {
        {90.0f, 1.0f / 60.0f, 30},  {240.0f, 1.0f / 60.0f, 20}, {240.0f, 1.0f / 30.0f, 10},
        {-90.0f, 1.0f / 60.0f, 45}, {0.0f, 1.0f / 60.0f, 5},    {50.0f, 0.02f, 25},
    };
    Frames(1, 0.0f); // starts it
    float expected = Yaw(object->GetTransform());
    for (const auto& leg : legs) {
        SCOPED_TRACE(std::to_string(leg.speed) + " degrees a second");
        coin->m_RotationSpeed = leg.speed;
        Frames(leg.frames, leg.dt);
        expected += leg.speed * leg.dt * static_cast<float>(leg.frames);
        EXPECT_NEAR(Wrapped(Yaw(object->GetTransform()) - expected), 0.0f, 0.05f);
        // The turn is about world up only: it never tips.
        const engine::Vec3 up = object->GetTransform().Rotation() * engine::Vec3(0.0f, 1.0f, 0.0f);
        EXPECT_NEAR(up.y, 1.0f, 1e-5f);
    }
}
