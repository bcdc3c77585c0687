// One rendered frame at the enemy cap: 200 enemies of every fire kind with their glows, sparks
// and smoke, the player, props, the town round the ground, water streams, particles, floating
// numbers and a HUD, off-screen at 1280 x 720 through EGL on Mesa's software rasteriser.
// Reports the wall time, the renderer's CPU time (the CPU column: this thread's, the
// rasteriser's own threads aside), the draw calls and the allocations per frame.
// Set DRENCHWICK_BENCH_PICTURE to a file name to also write the frame as a PNG.

#include "AllocationCounter.h"

#include "app/render/EglContext.h"
#include "app/render/PngFile.h"
#include "app/render/RenderTarget.h"
#include "app/render/Renderer.h"
#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

using namespace engine;
using namespace drenchwick::render;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kEnemies = 200;

// Each object gets a material of its own, so callers can change its values without touching other
// objects that use the same mesh. Damage and shake start at zero here, and the enemy loop raises
// them for some.
MeshRenderer* Model(Scene& scene, const char* mesh, const Vec3& at, const glm::vec4& color,
                    float scale = 1.0f) {
    GameObject* go = scene.CreateGameObject(mesh);
    go->GetTransform().SetPosition(at);
    go->GetTransform().SetLocalScale(Vec3(scale));
    auto material = std::make_shared<Material>(mesh, color);
    material->SetFloat("_damageOpacity", 0.0f);
    material->SetFloat("_hitShake", 0.0f);
    return go->AddComponent<MeshRenderer>(mesh, material);
}

// Makes an element under `parent` with the same point for both anchors. It draws nothing until the
// caller adds an Image or a Text to the returned object.
GameObject* UiElement(Scene& scene, const char* name, GameObject* parent, Vec2 anchor, Vec2 offset,
                      Vec2 size) {
    GameObject* go = scene.CreateGameObject(name, &parent->GetTransform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(offset);
    rt->SetSizeDelta(size);
    return go;
}

// The busiest scene the game makes, from the render data alone.
void BuildCapScene(Application& app) {
    Scene& scene = app.ActiveScene();
    GameObject* rig = scene.CreateGameObject("CameraRig");
    GameObject* cam = scene.CreateGameObject("MainCamera", &rig->GetTransform());
    // From 16 up and 9 back, a view tilted 60 degrees down meets the ground 16 / tan 60 = 9.2
    // ahead, at about z 0.2, which is next to the player at the origin.
    cam->GetTransform().SetLocalPosition(Vec3(0.0f, 16.0f, -9.0f));
    cam->GetTransform().SetLocalEulerAngles(Vec3(60.0f, 0.0f, 0.0f));
    auto* camera = cam->AddComponent<Camera>();
    camera->SetMain(true);

    Model(scene, "ground", Vec3(0.0f), glm::vec4(0.36f, 0.55f, 0.3f, 1.0f))
        ->GetMaterial()
        ->SetFloat("_size", 90.0f);
    const char* props[] = {"tree", "bench", "fountain", "car", "hydrant", "crate", "building"};
    for (int i = 0; i < 7; ++i) {
        // The props stand in a row behind the player, 4 apart from x -12 to 12. The last one, the
        // building, is made taller than the rest.
        MeshRenderer* p =
            Model(scene, props[i], Vec3(-12.0f + 4.0f * static_cast<float>(i), 0.0f, 9.0f), glm::vec4(1.0f));
        p->GetMaterial()->SetFloat("_width", 2.0f);
        p->GetMaterial()->SetFloat("_depth", 2.0f);
        p->GetMaterial()->SetFloat("_height", i == 6 ? 5.0f : 1.6f);
    }
    Model(scene, "firefighter", Vec3(0.0f), glm::vec4(0.95f, 0.8f, 0.15f, 1.0f));

    struct Kind {
        const char* mesh;
        glm::vec4 color;
        float scale;
    };
    const Kind kinds[] = {
        {"fire", {1.0f, 0.45f, 0.1f, 1.0f}, 1.0f},        {"fire_fast", {1.0f, 0.75f, 0.15f, 1.0f}, 0.8f},
        {"fire_brute", {0.85f, 0.2f, 0.05f, 1.0f}, 1.5f}, {"flame_ring", {1.0f, 0.55f, 0.0f, 1.0f}, 1.2f},
        {"bomb", {0.25f, 0.2f, 0.2f, 1.0f}, 1.0f},        {"fire_pillar", {1.0f, 0.3f, 0.0f, 1.0f}, 1.3f},
        {"spark", {1.0f, 0.9f, 0.3f, 1.0f}, 0.8f},        {"ember", {0.95f, 0.35f, 0.2f, 1.0f}, 0.9f}};
    for (int i = 0; i < kEnemies; ++i) {
        // This is the golden angle in radians, about 137.5 degrees. Successive enemies never line
        // up in spokes, and the result is the same on each run, so timings can be compared.
        float angle = static_cast<float>(i) * 2.39996f; // a sunflower spiral around the player
        // Growing with the square root keeps the crowd about equally dense all the way out: enemy
        // 0 stands 2.5 from the centre, enemy 100 at 16 and enemy 199 at about 21.5. Depth is then
        // squeezed to 0.8 of that.
        float radius = 2.5f + 0.45f * std::sqrt(static_cast<float>(i)) * 3.0f;
        // Going round the eight kinds gives 25 enemies of each. Neighbours in the list differ in
        // mesh, so the renderer does not get them already grouped.
        const Kind& k = kinds[i % 8];
        MeshRenderer* r =
            Model(scene, k.mesh, Vec3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius * 0.8f),
                  k.color, k.scale);
        // One enemy in five, 40 in all, is shown hurt, so material values vary within a kind.
        if (i % 5 == 0) {
            r->GetMaterial()->SetFloat("_damageOpacity", 0.6f);
            r->GetMaterial()->SetFloat("_hitShake", 1.0f);
        }
        // Eight enemies, numbers 0 to 175, carry a damage number. It is a child of the enemy and
        // so takes on its transform.
        if (i % 25 == 0) {
            GameObject* label = scene.CreateGameObject("Damage", &r->GetTransform());
            label->GetTransform().SetLocalPosition(Vec3(0.0f, 1.8f, 0.0f));
            auto* text = label->AddComponent<TextMesh>("-12");
            text->SetCharacterSize(0.6f);
        }
    }
    // The boss comes on top of the 200 enemies.
    Model(scene, "fire_boss", Vec3(6.0f, 0.0f, 4.0f), glm::vec4(0.7f, 0.05f, 0.3f, 1.0f), 2.6f);
    for (const char* pickup : {"coin", "life_pickup", "chest", "wet_floor", "bubble"}) {
        static float x = -3.0f;
        Model(scene, pickup, Vec3(x, 0.0f, -2.5f), glm::vec4(1.0f));
        x += 1.5f;
    }

    for (int i = 0; i < 3; ++i) { // the hose and two jets
        GameObject* go = scene.CreateGameObject("Stream");
        auto* line = go->AddComponent<LineRenderer>();
        float a = 0.8f + 1.9f * static_cast<float>(i);
        std::vector<Vec3> points;
        // Twelve points take t from 0 to 1 along a ribbon 7 long. The height starts and ends at
        // 0.9 and would peak at 1.2 halfway, since t * (1 - t) is at most 0.25.
        for (int k = 0; k < 12; ++k) {
            float t = static_cast<float>(k) / 11.0f;
            points.emplace_back(std::cos(a) * 7.0f * t, 0.9f + 1.2f * t * (1.0f - t), std::sin(a) * 7.0f * t);
        }
        line->SetPositions(points);
        line->SetWidth(0.35f, 0.7f);
        line->SetColor(glm::vec4(0.45f, 0.75f, 1.0f, 0.85f));
    }
    ParticleSettings spray;
    spray.color = glm::vec4(0.7f, 0.85f, 1.0f, 0.8f);
    // With lives of at most 0.8 seconds, this rate keeps about 96 particles alive at most in each
    // system. That is below the limit of 200, so the rate and the lifetimes set the count, not the
    // limit.
    spray.emissionRate = 120.0f;
    spray.startLifetimeMin = 0.4f;
    spray.startLifetimeMax = 0.8f;
    spray.startSizeMin = 0.15f;
    spray.startSizeMax = 0.35f;
    spray.startSpeedMin = 1.0f;
    spray.startSpeedMax = 3.0f;
    spray.maxParticles = 200;
    spray.shapeRadius = 0.5f;
    // Ten systems sit on a circle of radius 5, one radian apart, so they do not fall on the same
    // spot.
    for (int i = 0; i < 10; ++i) {
        GameObject* go = scene.CreateGameObject("Splash");
        go->GetTransform().SetPosition(
            Vec3(std::cos(static_cast<float>(i)) * 5.0f, 0.5f, std::sin(static_cast<float>(i)) * 5.0f));
        go->AddComponent<ParticleSystem>(spray);
    }

    GameObject* canvas = scene.CreateGameObject("Hud");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>()->SetMatchWidthOrHeight(1.0f);
    GameObject* bar =
        UiElement(scene, "Experience", canvas, Vec2(0.5f, 1.0f), Vec2(0.0f, -60.0f), Vec2(1000.0f, 50.0f));
    bar->AddComponent<Image>()->SetColor(glm::vec4(0.1f, 0.1f, 0.15f, 0.8f));
    auto* fill =
        UiElement(scene, "Fill", bar, Vec2(0.5f), Vec2(0.0f), Vec2(1000.0f, 50.0f))->AddComponent<Image>();
    fill->SetColor(glm::vec4(0.3f, 0.7f, 1.0f, 1.0f));
    fill->SetFillMethod(FillMethod::Horizontal);
    // A partial amount, so that the fill has to be cut off; the cooldown dial below does the same
    // for the radial method.
    fill->SetFillAmount(0.62f);
    auto* level =
        UiElement(scene, "Level", canvas, Vec2(0.5f, 1.0f), Vec2(0.0f, -130.0f), Vec2(600.0f, 80.0f))
            ->AddComponent<Text>("LEVEL 7");
    level->SetFontSize(64.0f);
    auto* dial =
        UiElement(scene, "Cooldown", canvas, Vec2(1.0f, 0.0f), Vec2(-120.0f, 120.0f), Vec2(160.0f, 160.0f))
            ->AddComponent<Image>();
    dial->SetFillMethod(FillMethod::Radial);
    dial->SetFillAmount(0.7f);
    dial->SetColor(glm::vec4(1.0f, 0.8f, 0.2f, 0.9f));
    auto* timer =
        UiElement(scene, "Timer", canvas, Vec2(0.0f, 1.0f), Vec2(160.0f, -60.0f), Vec2(300.0f, 60.0f))
            ->AddComponent<Text>("03:41");
    timer->SetFontSize(48.0f);
}

} // namespace

// The cap scene drawn off-screen, warmed up until particles reach their steady count and
// buffers their size.
struct CapFrame {
    // Any failure marks the benchmark as skipped and leaves `ready` false, so callers must check
    // it before they touch the members. The context is created first because the renderer and the
    // target need one for their OpenGL work.
    explicit CapFrame(benchmark::State& state) {
        std::string error;
        context = EglContext::Create(error);
        if (!context) {
            state.SkipWithError(("no off-screen OpenGL context: " + error).c_str());
            return;
        }
        app = std::make_unique<Application>();
        app->SetScreenSize(Vec2(kWidth, kHeight));
        BuildCapScene(*app);
        renderer = std::make_unique<Renderer>();
        if (!renderer->Init(Renderer::Settings{}) || !target.Create(kWidth, kHeight)) {
            state.SkipWithError("the renderer cannot start");
            return;
        }
        // Bound once for the warm-up and the measured frames; the destructor goes back to the
        // default target.
        target.Bind();
        // 90 ticks are 1.5 seconds, longer than the longest particle life of 0.8, so particles
        // already die as fast as they are born.
        for (int i = 0; i < 90; ++i) {
            app->Tick(1.0f / 60.0f);
            renderer->Render(*app);
        }
        // Waits for the warm-up's drawing, so that none of it is charged to the first measured
        // frame.
        glFinish();
        ready = true;
    }
    ~CapFrame() {
        // After a failed setup there may be no context to make OpenGL calls on.
        if (ready) {
            RenderTarget::BindDefault();
        }
    }

    // Members are destroyed in reverse order, so being first keeps the context alive until the
    // renderer and the target are gone.
    std::unique_ptr<EglContext> context;
    std::unique_ptr<Application> app; // before the renderer and target, which it outlives
    RenderTarget target;
    std::unique_ptr<Renderer> renderer;
    bool ready = false;
};

// `simulate`: each frame also steps the scene (particles move, buffers churn); otherwise the
// same frame is drawn again, which isolates the renderer's own cost and allocations.
static void RenderFrames(benchmark::State& state, bool simulate) {
    CapFrame frame(state);
    // The benchmark was already marked as skipped, so the timed loop must not be entered.
    if (!frame.ready) {
        return;
    }
    Application& app = *frame.app;
    Renderer& renderer = *frame.renderer;
    // Read after the warm-up, so building the scene and growing the buffers do not count.
    std::uint64_t before = AllocationCounter::Count();
    std::uint64_t renderAllocations = 0; // inside Render alone, without the driver's finish
    for (auto _ : state) {
        if (simulate) {
            app.Tick(1.0f / 60.0f);
        }
        // A second reading around Render alone separates the renderer's allocations from those of
        // Tick and glFinish, which allocs_per_frame includes.
        std::uint64_t drawing = AllocationCounter::Count();
        renderer.Render(app);
        renderAllocations += AllocationCounter::Count() - drawing;
        glFinish(); // the frame's whole cost, not just the commands' submission
    }
    // These figures are read once after the loop and set as plain values, not averaged over the
    // frames.
    const RenderStats& stats = renderer.Stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.meshInstances;
    state.counters["particles"] = stats.particles;
    state.counters["triangles"] = stats.triangles;
    state.counters["render_allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(renderAllocations), benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::Count() - before), benchmark::Counter::kAvgIterations);
    // Done after the timed loop, so reading back and writing the picture costs the result nothing.
    // A later run with the variable set writes to the same name again.
    if (const char* picture = std::getenv("DRENCHWICK_BENCH_PICTURE")) {
        PngFile::Write(picture, kWidth, kHeight, RenderTarget::ReadPixels(kWidth, kHeight));
    }
}
static void BM_RenderFrameAtTheCap(benchmark::State& state) {
    RenderFrames(state, true);
}
static void BM_RenderOnlyAtTheCap(benchmark::State& state) {
    RenderFrames(state, false);
}
// The renderer's own CPU time for the world of a frame: finding what draws and gathering its
// instances, sprites, ribbons and labels, with no draw call and no driver work.
static void BM_CollectAtTheCap(benchmark::State& state) {
    // The same warmed-up scene as in the other two benchmarks, so the figures can be set side by
    // side.
    CapFrame frame(state);
    if (!frame.ready) {
        return;
    }
    std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        frame.renderer->CollectWorld(*frame.app);
        // Makes the compiler treat memory as read here, so it cannot drop the writes of the
        // collecting as unused.
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::Count() - before), benchmark::Counter::kAvgIterations);
}
// The rasteriser works on threads of its own, so the two drawing benchmarks are paced by wall
// time. Collecting makes no draw calls and keeps the default CPU time.
BENCHMARK(BM_RenderFrameAtTheCap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderOnlyAtTheCap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CollectAtTheCap)->Unit(benchmark::kMicrosecond);
