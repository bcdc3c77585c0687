#include "engine/math/MathUtil.h"
#include "engine/scene/GameObject.h"
#include "game/collectable/CollectableCoin.h"
#include "support/GameTestFixture.h"

#include <cmath>
#include <cstdint>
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

// A lying pickup's look turns about up by its speed over each frame's time: when the speed
// changes (it spins up as it flies to the player) and when the frames do. The object holding
// the trigger keeps still, so its collider never has to be placed again for a spin.
TEST_F(PickupSpinTest, APickupsLookTurnsByItsSpeedOverEachFramesTime) {
    engine::Scene& scene = app->ActiveScene();
    engine::GameObject* object = scene.CreateGameObject("Coin");
    auto* coin = object->AddComponent<CollectableCoin>();
    engine::GameObject* look = scene.CreateGameObject("Model", &object->GetTransform());
    coin->m_Look = &look->GetTransform();
    const struct {
        float speed;
        float dt;
        int frames;
    } legs[] = {
        {90.0f, 1.0f / 60.0f, 30},  {240.0f, 1.0f / 60.0f, 20}, {240.0f, 1.0f / 30.0f, 10},
        {-90.0f, 1.0f / 60.0f, 45}, {0.0f, 1.0f / 60.0f, 5},    {50.0f, 0.02f, 25},
    };
    Frames(1, 0.0f); // starts it
    const std::uint64_t still = object->GetTransform().ChangeStamp();
    float expected = Yaw(look->GetTransform());
    for (const auto& leg : legs) {
        SCOPED_TRACE(std::to_string(leg.speed) + " degrees a second");
        coin->m_RotationSpeed = leg.speed;
        Frames(leg.frames, leg.dt);
        expected += leg.speed * leg.dt * static_cast<float>(leg.frames);
        EXPECT_NEAR(Wrapped(Yaw(look->GetTransform()) - expected), 0.0f, 0.05f);
        // The turn is about world up only: it never tips.
        const engine::Vec3 up = look->GetTransform().Rotation() * engine::Vec3(0.0f, 1.0f, 0.0f);
        EXPECT_NEAR(up.y, 1.0f, 1e-5f);
        EXPECT_EQ(object->GetTransform().ChangeStamp(), still) << "the trigger's object moved";
    }
}
