#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/collectable/CollectableCoin.h"
#include "support/GameTestFixture.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

using namespace drenchwick;

namespace {

// How far apart two angles in degrees are, the short way round.
float Apart(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

class PickupSpinTest : public test::GameTest {};

} // namespace

// A lying pickup's look is drawn turning at the pickup's speed over the frames' time, however
// long they are, while nothing in the scene moves for it.
TEST_F(PickupSpinTest, ALyingPickupsLookTurnsAtItsSpeedWhileNothingMoves) {
    engine::Scene& scene = app->ActiveScene();
    engine::GameObject* object = scene.CreateGameObject("Coin");
    auto* coin = object->AddComponent<CollectableCoin>();
    coin->m_RotationSpeed = 240.0f;
    engine::GameObject* model = scene.CreateGameObject("Model", &object->GetTransform());
    coin->m_Look = model->AddComponent<engine::MeshRenderer>("coin");
    Frames(1, 0.0f); // starts it
    const double from = app->Time().PreciseTime();
    const float start = coin->m_Look->SpinAngle(from);
    const std::uint64_t objectStill = object->GetTransform().ChangeStamp();
    const std::uint64_t modelStill = model->GetTransform().ChangeStamp();
    float elapsed = 0.0f;
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f, 0.02f}) {
        SCOPED_TRACE(dt);
        Frames(10, dt);
        elapsed += 10.0f * dt;
        const float angle = coin->m_Look->SpinAngle(app->Time().PreciseTime());
        EXPECT_NEAR(Apart(angle, start + 240.0f * elapsed), 0.0f, 0.05f);
    }
    EXPECT_EQ(object->GetTransform().ChangeStamp(), objectStill) << "the trigger's object moved";
    EXPECT_EQ(model->GetTransform().ChangeStamp(), modelStill) << "the look's object moved";
}
