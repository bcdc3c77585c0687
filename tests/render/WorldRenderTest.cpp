/*
 * Draws world scenes from the game's camera and judges the pixels read back. A test builds its
 * scene in `app`, renders it, projects a world point with the camera's WorldToScreenPoint and
 * looks at the pixels around it; both sides count from the lower-left corner. Most checks compare
 * two frames that differ in one thing, so the difference can be put down to it. Time moves only
 * through Tick(), which keeps frames of an unchanged scene equal. The later tests also compare
 * frames byte for byte, to catch state the renderer keeps from one frame to the next.
 */
#include "RenderFixture.h"
#include "app/render/ColorVision.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"

#include <functional>
#include <glm/vec4.hpp>
#include <vector>

using namespace drenchwick::render;
using namespace drenchwick::render::test;

namespace {

// How many pixels of a region (pixels from the lower-left, clipped to the frame) pass a test.
template <class Pred> int Count(const Frame& f, glm::ivec2 min, glm::ivec2 max, Pred pred) {
    // The upper corner is exclusive, so c - 3 to c + 4 covers 7 by 7 pixels. Clamping keeps At()
    // within the frame, and a region wholly outside it counts 0.
    int n = 0;
    for (int y = std::max(min.y, 0); y < std::min(max.y, f.height); ++y) {
        for (int x = std::max(min.x, 0); x < std::min(max.x, f.width); ++x) {
            n += pred(f.At(x, y)) ? 1 : 0;
        }
    }
    return n;
}

using WorldRenderTest = RenderFixture;

} // namespace

TEST_F(WorldRenderTest, TheGroundColourFillsTheGameView) {
    // Two grounds, so a renderer that paints one fixed colour cannot pass.
    bool first = true;
    for (glm::vec4 color : {glm::vec4(0.36f, 0.55f, 0.3f, 1.0f), glm::vec4(0.42f, 0.42f, 0.45f, 1.0f)}) {
        SCOPED_TRACE(color.y);
        if (!first) {
            Fresh();
        }
        first = false;
        GameCamera();
        Ground(color);
        Frame f = Render("ground");
        glm::ivec3 expected = Bytes(glm::vec3(color));
        // The tolerance of 26 leaves room for lighting. Of the 129600 pixels in a frame, more than
        // 123120 must match.
        int near =
            Count(f, {0, 0}, {f.width, f.height}, [&](glm::ivec3 p) { return Frame::Near(p, expected, 26); });
        EXPECT_GT(near, f.width * f.height * 95 / 100) << "the lit ground keeps its colour across the view";
    }
}

TEST_F(WorldRenderTest, AFireIsDrawnWhereTheCameraProjectsIt) {
    engine::Camera* camera = GameCamera();
    const glm::vec4 grass(0.2f, 0.45f, 0.2f, 1.0f);
    Ground(grass);
    // Only the first spot gets a fire. The second shows that neither the grass nor a stray drawing
    // passes for one.
    const glm::vec3 spots[] = {glm::vec3(3.0f, 0.0f, 2.0f), glm::vec3(-4.0f, 0.0f, -3.0f)};
    Mesh("fire", spots[0], glm::vec4(1.0f, 0.45f, 0.1f, 1.0f));
    Frame f = Render("fire");

    // Strong red, well ahead of green and blue. The grass is near (51, 115, 51) and fails on red
    // alone.
    auto fireLike = [](glm::ivec3 p) { return p.x > 180 && p.x > p.y + 40 && p.x > p.z + 80; };
    for (int i = 0; i < 2; ++i) {
        // Half a unit up aims at the body of the flame instead of the point where it meets the
        // ground.
        glm::vec3 screen = camera->WorldToScreenPoint(spots[i] + glm::vec3(0.0f, 0.5f, 0.0f));
        glm::ivec2 c(static_cast<int>(screen.x), static_cast<int>(screen.y));
        int hits = Count(f, c - glm::ivec2(3), c + glm::ivec2(4), fireLike);
        if (i == 0) {
            // More than 40 of the 49 pixels, so a fire drawn a few pixels off its place fails.
            EXPECT_GT(hits, 40) << "the fire covers its projected spot at " << c.x << "," << c.y;
        } else {
            EXPECT_EQ(hits, 0) << "nothing burns where no fire stands";
        }
    }
}

TEST_F(WorldRenderTest, TheHitTintVisiblyChangesTheTintedObject) {
    engine::Camera* camera = GameCamera();
    Ground(glm::vec4(0.2f, 0.45f, 0.2f, 1.0f));
    engine::MeshRenderer* enemy = Mesh("fire_brute", glm::vec3(0.0f), glm::vec4(0.85f, 0.2f, 0.05f, 1.0f));
    glm::vec3 screen = camera->WorldToScreenPoint(glm::vec3(0.0f, 0.5f, 0.0f));
    glm::ivec2 c(static_cast<int>(screen.x), static_cast<int>(screen.y));

    Frame calm = Render("tint-off");
    // Nothing else changes and no tick runs between the two frames, so differences come from the
    // tint alone.
    enemy->GetMaterial()->SetFloat("_damageOpacity", 1.0f);
    Frame hit = Render("tint-on");

    int changed = 0, brighter = 0;
    // A square of 25 by 25 pixels, 625 in all. It is not clipped, which works because the camera
    // looks almost straight at the origin and the square lies near the middle of the frame.
    for (int y = c.y - 12; y <= c.y + 12; ++y) {
        for (int x = c.x - 12; x <= c.x + 12; ++x) {
            glm::ivec3 a = calm.At(x, y), b = hit.At(x, y);
            changed += Frame::Near(a, b, 30) ? 0 : 1;
            // Red is left out because the body is already strongly red; a turn toward white shows
            // in green and blue.
            brighter += (b.y + b.z > a.y + a.z + 60) ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 150) << "a full hit tint shows over most of the body";
    EXPECT_GT(brighter, 150) << "the tint flashes toward white";
}

TEST_F(WorldRenderTest, LinesHaveWidthAndUnknownMeshesStillShow) {
    GameCamera();
    engine::GameObject* go = app->ActiveScene().CreateGameObject("Stream");
    auto* line = go->AddComponent<engine::LineRenderer>();
    // Runs across the view along x, so that a vertical column of pixels cuts straight through its
    // width.
    line->SetPositions(std::vector<engine::Vec3>{engine::Vec3(-6, 0.5f, 0), engine::Vec3(6, 0.5f, 0)});
    line->SetWidth(1.0f, 1.0f);
    line->SetColor(glm::vec4(0.1f, 0.4f, 1.0f, 1.0f));
    // Placed farther back than the line, so that the two do not cover each other.
    Mesh("no_such_model", glm::vec3(0.0f, 0.0f, 6.0f), glm::vec4(1.0f, 1.0f, 0.0f, 1.0f));
    Frame f = Render("line");

    auto blue = [](glm::ivec3 p) { return p.z > 200 && p.x < 150; };
    auto yellow = [](glm::ivec3 p) { return p.x > 150 && p.y > 150 && p.z < 90; };
    // One pixel wide and as high as the frame, so the count is the ribbon's thickness in pixels.
    int column = Count(f, {f.width / 2, 0}, {f.width / 2 + 1, f.height}, blue);
    EXPECT_GE(column, 6) << "a one-unit ribbon is several pixels thick from the game's camera";
    EXPECT_GT(Count(f, {0, 0}, {f.width, f.height}, yellow), 100) << "an unknown model is drawn as a box";
}

TEST_F(WorldRenderTest, ParticlesAndLabelsFaceTheCamera) {
    GameCamera();
    engine::GameObject* emitter = app->ActiveScene().CreateGameObject("Sparks");
    engine::ParticleSettings settings;
    settings.color = glm::vec4(1.0f, 0.0f, 1.0f, 1.0f);
    // With no automatic start, the single Emit() accounts for the one particle expected in the
    // renderer's stats.
    settings.playOnAwake = false;
    // Equal limits leave nothing to chance: no speed and no radius keep the particle at the
    // emitter, with a size of exactly 1.5.
    settings.startSpeedMin = settings.startSpeedMax = 0.0f;
    settings.startSizeMin = settings.startSizeMax = 1.5f;
    settings.shapeRadius = 0.0f;
    auto* particles = emitter->AddComponent<engine::ParticleSystem>(settings);
    particles->Emit(1);
    engine::GameObject* label = app->ActiveScene().CreateGameObject("Label");
    label->GetTransform().SetPosition(glm::vec3(0.0f, 1.0f, 6.0f));
    auto* text = label->AddComponent<engine::TextMesh>("123");
    text->SetCharacterSize(2.0f);
    text->SetColor(glm::vec4(0.0f, 1.0f, 1.0f, 1.0f));
    Frame f = Render("sprites");

    auto magenta = [](glm::ivec3 p) { return p.x > 150 && p.z > 150 && p.y < 80; };
    auto cyan = [](glm::ivec3 p) { return p.y > 150 && p.z > 150 && p.x < 80; };
    EXPECT_GT(Count(f, {0, 0}, {f.width, f.height}, magenta), 60) << "the particle shows as a round dot";
    EXPECT_GT(Count(f, {0, 0}, {f.width, f.height}, cyan), 30) << "the label's digits show";
    // The stats describe the latest Render(), so they must be read before another frame is drawn.
    EXPECT_EQ(renderer->Stats().particles, 1);
}

TEST_F(WorldRenderTest, TheFirefighterShowsThroughABuildingInFrontOfTheCamera) {
    const glm::vec4 grass(0.2f, 0.45f, 0.2f, 1.0f);
    const glm::vec4 wall(0.75f, 0.62f, 0.5f, 1.0f);
    // Rebuilds the whole scene with the same camera and returns where a point 0.8 above the
    // firefighter's feet lands. The camera does not change, so the point from the first call holds
    // for the later frames.
    auto scene = [&](bool building, bool player) {
        Fresh();
        engine::Camera* camera = GameCamera();
        Ground(grass);
        if (building) { // between the camera (0, 16, -9) and the firefighter at the origin
            // The sight line from the camera to the origin is at height 16 * 4 / 9, about 7.1,
            // where z is -4. That is below the 9 given as the building's height, so the building
            // blocks it.
            engine::MeshRenderer* house = Mesh("building", glm::vec3(0.0f, 0.0f, -4.0f), wall);
            house->GetMaterial()->SetFloat("_width", 6.0f);
            house->GetMaterial()->SetFloat("_depth", 4.0f);
            house->GetMaterial()->SetFloat("_height", 9.0f);
        }
        if (player) {
            Mesh("firefighter", glm::vec3(0.0f), glm::vec4(1.0f));
        }
        return camera->WorldToScreenPoint(glm::vec3(0.0f, 0.8f, 0.0f));
    };
    auto differing = [](const Frame& a, const Frame& b, glm::ivec2 c) {
        // Counts over 13 by 13 pixels, 169 in all; a pixel differs when at least one channel moved
        // by more than 30.
        int n = 0;
        for (int y = c.y - 6; y <= c.y + 6; ++y) {
            for (int x = c.x - 6; x <= c.x + 6; ++x) {
                n += Frame::Near(a.At(x, y), b.At(x, y), 30) ? 0 : 1;
            }
        }
        return n;
    };
    glm::vec3 at = scene(false, false);
    glm::ivec2 c(static_cast<int>(at.x), static_cast<int>(at.y));
    Frame bare = Render();
    scene(true, false);
    // Measured against the bare ground first: if the building missed the spot, the firefighter
    // would be visible anyway and the last check would prove nothing.
    Frame house = Render("occluder_alone");
    ASSERT_GT(differing(bare, house, c), 100)
        << "the building must stand in the way for this to test anything";
    scene(true, true);
    Frame both = Render("occluder_and_player");
    // Both frames hold the building, so what differs here can only come from the firefighter
    // behind it.
    EXPECT_GT(differing(house, both, c), 40) << "the firefighter is hidden by the building";
}

TEST_F(WorldRenderTest, ABossShowsADarkHeartAndARingOfHeatThatAFireOfItsSizeLacks) {
    const glm::vec4 ground(0.55f, 0.62f, 0.5f, 1.0f);
    const glm::vec4 bossColor(0.7f, 0.05f, 0.3f, 1.0f);
    const float scale = 2.0f;
    // The plain fire gets the boss's colour and scale, which leaves the model and the aura as the
    // only differences.
    auto scene = [&](bool boss) {
        Fresh();
        engine::Camera* camera = GameCamera();
        Ground(ground);
        engine::MeshRenderer* body = Mesh(boss ? "fire_boss" : "fire", glm::vec3(0.0f), bossColor);
        body->GetTransform().SetLocalScale(glm::vec3(scale));
        if (boss) { // as the enemy's recipe adds it
            // Widened along x and z only: at scale 2 the ring is stretched 2.5 times while its
            // height stays as modelled.
            Mesh("boss_aura", glm::vec3(0.0f), glm::vec4(1.0f, 0.16f, 0.08f, 1.0f))
                ->GetTransform()
                .SetLocalScale(glm::vec3(scale * 1.25f, 1.0f, scale * 1.25f));
        }
        return camera;
    };
    // A weighted brightness in whole numbers. The boss's flat colour, about (179, 13, 77), gives
    // 69 and the ground about 149, so a value under 45 needs something darker than either.
    auto luminance = [](glm::ivec3 p) { return (p.x * 3 + p.y * 6 + p.z) / 10; };
    for (bool safePalette : {false, true}) {
        SCOPED_TRACE(safePalette ? "colour-blind-safe palette" : "normal palette");
        // The palette is a static setting shared beyond this test, which is why it is put back
        // after the loop.
        ColorVision::SetColorBlindSafe(safePalette);
        scene(false);
        Frame fire = Render("boss_plain_fire");
        // Fresh() has discarded the plain fire's scene by now, so the points below are projected
        // with the new camera. It stands in the same place, so they fit both frames.
        engine::Camera* camera = scene(true);
        Frame boss = Render(safePalette ? "boss_safe_palette" : "boss");

        // Opposite corners of a box around the body: at scale 2, x from -2.4 to 2.4, height from 0
        // to 4, z from -2 to 2.
        glm::vec3 low = camera->WorldToScreenPoint(glm::vec3(-1.2f * scale, 0.0f, -1.0f * scale));
        glm::vec3 high = camera->WorldToScreenPoint(glm::vec3(1.2f * scale, 2.0f * scale, 1.0f * scale));
        glm::ivec2 min(static_cast<int>(low.x), static_cast<int>(low.y));
        glm::ivec2 max(static_cast<int>(high.x), static_cast<int>(high.y));
        auto dark = [&](glm::ivec3 p) { return luminance(p) < 45; };
        EXPECT_GT(Count(boss, min, max, dark), 40) << "a charred heart shows through the boss's flames";
        EXPECT_LT(Count(fire, min, max, dark), 5) << "a fire has none";

        // The near half of the ring, toward the camera, where the body does not cover it.
        int changed = 0, samples = 0;
        for (int k = 0; k <= 12; ++k) {
            // Thirteen angles from 0.6 to 1.4 pi. The middle one, pi, points along -z, straight at
            // the camera; the radius is 0.8 * 2 * 1.25 = 2.
            float a = engine::kPi * (0.6f + 0.8f * static_cast<float>(k) / 12.0f);
            glm::vec3 on = glm::vec3(std::sin(a), 0.0f, std::cos(a)) * (0.8f * scale * 1.25f);
            glm::vec3 s = camera->WorldToScreenPoint(on);
            glm::ivec3 a0 = fire.At(static_cast<int>(s.x), static_cast<int>(s.y));
            glm::ivec3 a1 = boss.At(static_cast<int>(s.x), static_cast<int>(s.y));
            changed += Frame::Near(a0, a1, 50) ? 0 : 1;
            ++samples;
        }
        // With 13 samples, 13 * 3 / 4 in whole numbers asks for at least 9.
        EXPECT_GE(changed, samples * 3 / 4) << "the ring of heat round the boss's feet shows";
    }
    ColorVision::SetColorBlindSafe(false);
}

TEST_F(WorldRenderTest, ASpritesSoftEdgeShowsWhateverItsStrength) {
    // The faint sprite is the harder case: at a strength of 0.1 its rim is only a few levels away
    // from the background.
    for (float alpha : {1.0f, 0.1f}) {
        SCOPED_TRACE(alpha);
        Fresh();
        engine::Camera* camera = GameCamera();
        // Taken before the emitter exists, as the background for the comparison.
        Frame bare = Render();
        engine::GameObject* emitter = app->ActiveScene().CreateGameObject("Glow");
        engine::ParticleSettings settings;
        settings.color = glm::vec4(1.0f, 1.0f, 1.0f, alpha);
        settings.playOnAwake = false;
        settings.startSpeedMin = settings.startSpeedMax = 0.0f;
        settings.startSizeMin = settings.startSizeMax = 4.0f;
        settings.shapeRadius = 0.0f;
        emitter->AddComponent<engine::ParticleSystem>(settings)->Emit(1);
        Frame lit = Render("soft_edge");

        // The drawn size: the renderer grows a new particle to 0.8 of its own.
        const glm::vec3 at = camera->WorldToScreenPoint(glm::vec3(0.0f));
        // Half of 4 * 0.8 is 1.6 units. It is measured along the camera's right because the sprite
        // faces the camera, so that direction is not foreshortened.
        const float radius = glm::length(
            glm::vec2(camera->WorldToScreenPoint(camera->GetTransform().Right() * 1.6f)) - glm::vec2(at));
        int shown = 0, samples = 0;
        for (int k = 0; k < 16; ++k) {
            float a = engine::kPi * 2.0f * static_cast<float>(k) / 16.0f;
            glm::vec2 p = glm::vec2(at) + glm::vec2(std::cos(a), std::sin(a)) * (0.85f * radius);
            // A tolerance of 1 counts a change of two levels in a channel as drawn, so even a very
            // faint rim is noticed.
            shown += Frame::Near(bare.At(static_cast<int>(p.x), static_cast<int>(p.y)),
                                 lit.At(static_cast<int>(p.x), static_cast<int>(p.y)), 1)
                         ? 0
                         : 1;
            ++samples;
        }
        EXPECT_EQ(shown, samples) << "the fade out at 0.85 of the radius is drawn, not cut";
    }
}

TEST_F(WorldRenderTest, WhatIsSwitchedOffLeavesTheFrameAndComesBackInItsPlace) {
    GameCamera();
    Ground(glm::vec4(0.2f, 0.45f, 0.2f, 1.0f));
    // Fires close together: their smoke and glows overlap, so the order they are drawn in shows.
    engine::GameObject* holder = app->ActiveScene().CreateGameObject("Holder");
    std::vector<engine::MeshRenderer*> fires;
    for (int i = 0; i < 4; ++i) {
        fires.push_back(Mesh("fire",
                             glm::vec3(0.4f * static_cast<float>(i), 0.0f, 0.3f * static_cast<float>(i)),
                             glm::vec4(1.0f, 0.45f, 0.1f, 1.0f)));
    }
    // Hung from the holder, so that a case below can switch this fire off through its parent
    // without touching it.
    fires[3]->GetTransform().SetParent(&holder->GetTransform(), true);
    // A child of the second fire, so the label has to leave and return together with it.
    engine::GameObject* label = app->ActiveScene().CreateGameObject("Label", &fires[1]->GetTransform());
    label->GetTransform().SetLocalPosition(glm::vec3(0.0f, 1.5f, 0.0f));
    label->AddComponent<engine::TextMesh>("42")->SetCharacterSize(1.5f);
    auto* line = app->ActiveScene().CreateGameObject("Stream")->AddComponent<engine::LineRenderer>();
    line->SetPositions(std::vector<engine::Vec3>{glm::vec3(-3.0f, 1.0f, 0.0f), glm::vec3(3.0f, 1.0f, 1.0f)});
    line->SetWidth(0.5f, 0.5f);
    line->SetColor(glm::vec4(0.4f, 0.7f, 1.0f, 0.8f));

    const Frame whole = Render("all_on");
    // A copy, because the renderer's own numbers move on with the next frame.
    const RenderStats all = renderer->Stats();

    struct Case {
        const char* what;
        std::function<void()> off;
        std::function<void()> on;
        // Counts mesh instances only. A label or a line is not one of them, so the line's case
        // expects 0 although the frame changes.
        int meshesGone;
    };
    const std::vector<Case> cases = {
        {"a mesh renderer disabled", [&] { fires[0]->SetEnabled(false); },
         [&] { fires[0]->SetEnabled(true); }, 1},
        {"an object deactivated with its label", [&] { fires[1]->GetGameObject().SetActive(false); },
         [&] { fires[1]->GetGameObject().SetActive(true); }, 1},
        {"a parent deactivated", [&] { holder->SetActive(false); }, [&] { holder->SetActive(true); }, 1},
        {"parked in a pool and handed out again",
         [&] {
             // The fire leaves the holder here and is not hung back, so this case must come after
             // the one that deactivates the holder. Its return without a parent must still give
             // the same frame.
             fires[3]->GetGameObject().SetActive(false);
             fires[3]->GetTransform().SetParent(nullptr, true);
         },
         [&] { fires[3]->GetGameObject().SetActive(true); }, 1},
        {"a line disabled", [&] { line->SetEnabled(false); }, [&] { line->SetEnabled(true); }, 0},
    };
    // A case has to restore the full scene before the next one starts, since they are all compared
    // with the same `whole` frame.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.off();
        const Frame without = Render();
        EXPECT_EQ(renderer->Stats().meshInstances, all.meshInstances - c.meshesGone);
        EXPECT_NE(without.rgba, whole.rgba) << "what was switched off showed in the frame";
        c.on();
        const Frame back = Render();
        EXPECT_EQ(renderer->Stats().meshInstances, all.meshInstances);
        // Blended smoke and glows depend on what is already drawn beneath them, so equal bytes
        // also mean that the drawing order came back.
        EXPECT_TRUE(back.rgba == whole.rgba) << "the frame is as it was, to the byte";
    }

    // Destroy() only queues the object; it still exists during the next Render(), which must
    // already leave it out.
    app->Destroy(&fires[2]->GetGameObject());
    Render();
    EXPECT_EQ(renderer->Stats().meshInstances, all.meshInstances - 1)
        << "an object queued for destruction is no longer drawn";
    // Carries out the queued destruction without moving time on. The pointer in fires[2] must not
    // be used after this.
    app->Tick(0.0f);
    Render();
    EXPECT_EQ(renderer->Stats().meshInstances, all.meshInstances - 1) << "nor once it is gone";
}

TEST_F(WorldRenderTest, AChangedMaterialMeshOrLabelIsDrawnAsANewRendererWouldDrawIt) {
    // The renderer keeps what it read of each mesh renderer and label between frames; each change here
    // must show at once, to the byte what a renderer that never saw the scene before draws.
    GameCamera();
    Ground(glm::vec4(0.2f, 0.45f, 0.2f, 1.0f));
    engine::MeshRenderer* fire =
        Mesh("fire", glm::vec3(-1.5f, 0.0f, 0.0f), glm::vec4(1.0f, 0.45f, 0.1f, 1.0f));
    // Held by the test as well as by the crate, so changes can reach the crate's material without
    // going through its renderer.
    auto shared = std::make_shared<engine::Material>("crate", glm::vec4(0.6f, 0.4f, 0.2f, 1.0f));
    auto* crate =
        app->ActiveScene().CreateGameObject("crate")->AddComponent<engine::MeshRenderer>("crate", shared);
    crate->GetTransform().SetPosition(glm::vec3(1.5f, 0.0f, 0.0f));
    auto* label = app->ActiveScene().CreateGameObject("Label")->AddComponent<engine::TextMesh>("12");
    label->GetTransform().SetPosition(glm::vec3(0.0f, 2.0f, -1.0f));
    label->SetCharacterSize(1.2f);
    // Last in the scene, so what replaces it takes its place among the drawables; it shares
    // its mesh and material, so only the new object's own flame phase tells it apart.
    auto flame = std::make_shared<engine::Material>("fire_fast", glm::vec4(1.0f, 0.75f, 0.15f, 1.0f));
    auto lastFire = [&] {
        engine::GameObject* go = app->ActiveScene().CreateGameObject("fire_fast");
        go->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, 2.0f));
        return go->AddComponent<engine::MeshRenderer>("fire_fast", flame);
    };
    engine::MeshRenderer* last = lastFire();

    // Lends the fixture a new renderer for one frame, because Render() draws with whatever
    // `renderer` holds. The old one is put back afterwards with what it remembers, which is the
    // very thing being tested.
    auto drawnAfresh = [&] {
        std::unique_ptr<Renderer> seen = std::move(renderer);
        renderer = std::make_unique<Renderer>();
        EXPECT_TRUE(renderer->Init(Renderer::Settings{}));
        Frame f = Render();
        renderer = std::move(seen);
        return f;
    };

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes pile up, so their order matters. The fire is faded out last of its four, as
    // later changes to it could not show. Putting the shared material back changes the frame only
    // because the case before gave the crate its own copy. The label goes from "13" to "31" so
    // that the number of characters cannot give the change away.
    const std::vector<Case> cases = {
        {"a float of its own material set", [&] { fire->GetMaterial()->SetFloat("_damageOpacity", 1.0f); }},
        {"its material's colour set",
         [&] { fire->GetMaterial()->SetColor(glm::vec4(0.3f, 0.5f, 1.0f, 1.0f)); }},
        {"stretched by its material", [&] { fire->GetMaterial()->SetFloat("_width", 2.5f); }},
        {"faded out by its material", [&] { fire->GetMaterial()->SetFloat("_alpha", 0.0f); }},
        {"its mesh swapped", [&] { crate->SetMesh("hydrant"); }},
        {"a shared material changed", [&] { shared->SetColor(glm::vec4(0.1f, 0.1f, 0.9f, 1.0f)); }},
        {"a material copied over",
         [&] { *shared = engine::Material("crate", glm::vec4(0.9f, 0.9f, 0.1f, 1.0f)); }},
        {"its own copy made and tinted",
         [&] { crate->GetMaterial()->SetColor(glm::vec4(1.0f, 0.2f, 0.6f, 1.0f)); }},
        {"the shared material put back", [&] { crate->SetSharedMaterial(shared); }},
        {"a label's text set", [&] { label->SetText("13"); }},
        {"a label's size set", [&] { label->SetCharacterSize(1.6f); }},
        {"a label's object scaled", [&] { label->GetTransform().SetLocalScale(glm::vec3(0.7f)); }},
        {"a label's text set to as many characters", [&] { label->SetText("31"); }},
        {"replaced by a new renderer in its place",
         [&] {
             app->Destroy(&last->GetGameObject());
             // The tick completes the removal before the new fire is made, so the old one's place
             // is free when the new one arrives.
             app->Tick(0.0f);
             last = lastFire();
         }},
    };
    Frame before = Render();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const Frame after = Render();
        EXPECT_NE(after.rgba, before.rgba) << "the change shows in the frame";
        EXPECT_TRUE(after.rgba == drawnAfresh().rgba) << "nothing read before the change is drawn";
        // The next case is compared with this frame, not with the first, so that its own change
        // alone must show.
        before = after;
    }
}

TEST_F(WorldRenderTest, ASpinningLookIsDrawnTurnedByItsAngleAtTheSceneTime) {
    // A box seen from above is widest across at an eighth of a turn; a quarter turn looks as
    // none does.
    const float speeds[] = {0.0f, 90.0f, 45.0f, 135.0f}; // set a second before the frame
    int widths[4] = {};
    for (int i = 0; i < 4; ++i) {
        Fresh();
        GameCamera();
        Ground(glm::vec4(0.1f, 0.1f, 0.35f, 1.0f));
        // A name without a model is drawn as a plain box, whose width from above follows directly
        // from its angle.
        engine::MeshRenderer* box = Mesh("no_such_model", glm::vec3(0.0f), glm::vec4(1.0f, 1.0f, 0.0f, 1.0f));
        box->GetTransform().SetLocalScale(glm::vec3(4.0f));
        // The start lies one second back, so the speed in degrees per second is also the angle
        // drawn: 45 gives an eighth of a turn, 90 a quarter.
        box->SetSpin(speeds[i], app->Time().PreciseTime() - 1.0);
        Frame f = Render(("spin-" + std::to_string(i)).c_str());
        auto yellow = [](glm::ivec3 p) { return p.x > 120 && p.y > 120 && p.z < 90; };
        for (int x = 0; x < f.width; ++x) {
            // Counts the columns that hold at least one yellow pixel, which is the box's width on
            // screen.
            widths[i] += Count(f, {x, 0}, {x + 1, f.height}, yellow) > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(widths[0], 40) << "the box is seen";
    EXPECT_NEAR(widths[1], widths[0], 4) << "a quarter turn";
    EXPECT_NEAR(widths[3], widths[2], 4) << "three eighths of a turn";
    // Across its diagonal a square is about 1.41 times as wide as across its side, so 1.25 leaves
    // room for perspective and rounding.
    EXPECT_GT(widths[2], widths[0] * 5 / 4) << "an eighth of a turn";
}
