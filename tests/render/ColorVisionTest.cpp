#include "app/render/ColorVision.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using drenchwick::render::ColorVision;

namespace {

// Colours a player must tell apart: a fire and a life pickup against a green field, a
// common card against a rare one, a coin against a fire.
struct Pair {
    const char* what;
    glm::vec3 a, b;
};

const Pair kPairs[] = {
    {"fire and field", {0.95f, 0.35f, 0.1f}, {0.25f, 0.55f, 0.2f}},
    {"life pickup and field", {0.9f, 0.15f, 0.2f}, {0.25f, 0.55f, 0.2f}},
    {"red and green", {0.8f, 0.2f, 0.2f}, {0.2f, 0.7f, 0.25f}},
    {"coin and fire", {1.0f, 0.82f, 0.25f}, {0.95f, 0.35f, 0.1f}},
    {"common and rare card", {0.16f, 0.38f, 0.62f}, {0.55f, 0.25f, 0.7f}},
};

// What the screen shows: the shaders' output is clamped.
glm::vec3 Shown(const glm::mat3& transform, const glm::vec3& c) {
    return glm::clamp(transform * c, glm::vec3(0.0f), glm::vec3(1.0f));
}

float SeenApart(const glm::mat3& transform, const Pair& p) {
    const glm::mat3 eye = ColorVision::SimulateDeuteranopia();
    return glm::distance(eye * Shown(transform, p.a), eye * Shown(transform, p.b));
}

TEST(ColorVision, NormalVisionLeavesEveryColourAsDesigned) {
    const glm::mat3 t = ColorVision::Transform(false);
    for (const Pair& p : kPairs) {
        EXPECT_EQ(t * p.a, p.a) << p.what;
    }
}

TEST(ColorVision, TheSafePaletteKeepsRedGreenPairsApartForADeuteranope) {
    const glm::mat3 normal = ColorVision::Transform(false);
    const glm::mat3 safe = ColorVision::Transform(true);
    for (const Pair& p : kPairs) {
        EXPECT_GT(SeenApart(safe, p), SeenApart(normal, p) * 1.4f) << p.what;
    }
    for (const glm::vec3 grey : {glm::vec3(1.0f), glm::vec3(0.5f), glm::vec3(0.0f)}) {
        const glm::vec3 shown = Shown(safe, grey);
        EXPECT_NEAR(glm::distance(shown, grey), 0.0f, 1e-3f) << "a grey changed: text and panels would tint";
    }
}

} // namespace
