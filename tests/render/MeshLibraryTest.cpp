/*
 * Builds models by name and checks their geometry without drawing anything: triangle counts, index
 * range, and the box that encloses the vertices. Build() answers an unknown name with a plain box,
 * so Has() is what tells a real model from that fallback.
 */
#include "app/render/MeshLibrary.h"

#include <glm/common.hpp>
#include <gtest/gtest.h>
#include <string>

using namespace drenchwick::render;

namespace {

struct Bounds {
    // Starts inside out, so the first vertex sets both corners; a mesh without vertices keeps min
    // above max.
    glm::vec3 min{1e9f};
    glm::vec3 max{-1e9f};
};

Bounds BoundsOf(const MeshData& m) {
    Bounds b;
    for (const MeshVertex& v : m.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

} // namespace

TEST(MeshLibraryTest, EveryNamedModelIsSmallClosedAndStandsOnTheGround) {
    const char* required[] = {"firefighter",   "fire",        "fire_fast",   "fire_brute", "fire_boss",
                              "flame_ring",    "bomb",        "fire_pillar", "spark",      "ember",
                              "fire_trail",    "ground",      "tree",        "bench",      "fountain",
                              "car",           "hydrant",     "crate",       "tank",       "container",
                              "coin",          "life_pickup", "chest",       "splash",     "wet_floor",
                              "scorch",        "building",    "civilian",    "bubble",     "nitrogen_pool",
                              "nitrogen_bomb", "fairy",       "tsunami",     "sprinkler",  "projectile",
                              "explosion",     "boss_aura"};
    for (const char* name : required) {
        SCOPED_TRACE(name);
        // Checked before Build(), because the fallback box would pass the size checks below and
        // hide a missing model.
        ASSERT_TRUE(MeshLibrary::Has(name)) << "has a model of its own";
        MeshData m = MeshLibrary::Build(name);
        EXPECT_GT(m.TriangleCount(), 1);
        EXPECT_LT(m.TriangleCount(), 1200) << "low-poly, so crowds stay cheap";
        // A 16-bit index reaches 65535, so 65535 vertices is the most this limit lets through.
        EXPECT_LT(m.vertices.size(), 65536u) << "16-bit indices";
        for (std::uint16_t i : m.indices) {
            ASSERT_LT(i, m.vertices.size());
        }
        Bounds b = BoundsOf(m);
        EXPECT_GT(b.min.y, -0.05f) << "nothing sinks below the ground";
        // The farther reach from x = 0 on either side: a model from -0.5 to 1.3 gives 1.3 and
        // fails.
        EXPECT_LT(std::max(-b.min.x, b.max.x), 1.2f) << "about one unit across";
    }
}

TEST(MeshLibraryTest, FireKindsDifferInShapeAndBossesAreBigger) {
    const char* fires[] = {"fire",       "fire_fast",   "fire_brute", "fire_boss",
                           "flame_ring", "fire_pillar", "fire_trail"};
    for (const char* a : fires) {
        for (const char* b : fires) {
            // Takes a pair once and skips a model against itself. The std::string makes this
            // compare the letters, not the pointers.
            if (std::string(a) >= b) {
                continue;
            }
            Bounds ba = BoundsOf(MeshLibrary::Build(a)), bb = BoundsOf(MeshLibrary::Build(b));
            glm::vec3 da = ba.max - ba.min, db = bb.max - bb.min;
            // Alike means all three extents within 0.05 and equal triangle counts; a difference in
            // one of these is enough to pass.
            bool sameShape = glm::all(glm::lessThan(glm::abs(da - db), glm::vec3(0.05f))) &&
                             MeshLibrary::Build(a).TriangleCount() == MeshLibrary::Build(b).TriangleCount();
            EXPECT_FALSE(sameShape) << a << " and " << b << " must be told apart by shape, not colour alone";
        }
    }
    Bounds boss = BoundsOf(MeshLibrary::Build("fire_boss")), fire = BoundsOf(MeshLibrary::Build("fire"));
    EXPECT_GT(boss.max.y, fire.max.y * 1.3f);
    EXPECT_TRUE(MeshLibrary::Build("fire").look.emissive > 0.5f) << "flames glow";
}

TEST(MeshLibraryTest, AnUnknownNameIsAPlainBox) {
    EXPECT_FALSE(MeshLibrary::Has("dragon"));
    MeshData m = MeshLibrary::Build("dragon");
    // Six faces of two triangles each.
    EXPECT_EQ(m.TriangleCount(), 12);
    Bounds b = BoundsOf(m);
    EXPECT_NEAR(b.min.y, 0.0f, 1e-5f);
    EXPECT_NEAR(b.max.y, 1.0f, 1e-5f);
}
