#include "engine/app/Application.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// How far apart two angles in degrees are, the short way round.
float Apart(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

} // namespace

// A spin keeps the angle it reached when its speed changes, whichever way it turns, and always
// reads in [0, 360).
TEST(MeshRendererSpinTest, ASpinKeepsItsAngleAcrossSpeedChangesAndReadsInOneTurn) {
    Application app;
    auto* look = app.ActiveScene().CreateGameObject("Look")->AddComponent<MeshRenderer>("coin");
    EXPECT_FALSE(look->Spins());
    EXPECT_EQ(look->SpinAngle(12.5), 0.0f) << "no spin until one is set";
    const struct {
        double at;      // scene time of the change
        float speed;    // degrees a second from then on
        double then;    // a later time to read
        float expected; // the angle read then
    } changes[] = {
        {1.0, 90.0f, 2.0, 90.0f},     // a quarter turn in a second
        {3.0, 180.0f, 4.0, 0.0f},     // 180 reached at 3, half a turn more
        {4.0, -90.0f, 6.5, 135.0f},   // backwards through zero
        {6.5, 0.0f, 100.0, 135.0f},   // stopped where it was
        {100.0, 720.0f, 100.25, 315.0f},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.at);
        look->SetSpin(c.speed, c.at);
        EXPECT_EQ(look->SpinSpeed(), c.speed);
        const float angle = look->SpinAngle(c.then);
        EXPECT_NEAR(Apart(angle, c.expected), 0.0f, 1e-3f) << angle;
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 360.0f);
    }
    EXPECT_TRUE(look->Spins()) << "stopped at an angle still turns what is drawn";
}

// Far into a long session a frame's turn is still a frame's turn, not a jump.
TEST(MeshRendererSpinTest, ASpinStaysSmoothFarIntoALongSession) {
    Application app;
    auto* look = app.ActiveScene().CreateGameObject("Look")->AddComponent<MeshRenderer>("coin");
    look->SetSpin(180.0f, 0.0);
    for (double at : {1e3, 1e5, 1e7}) {
        SCOPED_TRACE(at);
        EXPECT_NEAR(Apart(look->SpinAngle(at + 1.0 / 60.0), look->SpinAngle(at)), 3.0f, 1e-2f);
    }
}
