/*
 * Builds a scrolling shop list and times frames in which a held pointer moves up and down over it.
 * The pointer is pressed before the warm-up and is not released, so the timed loop continues one
 * long drag. Allocations are counted from after the warm-up, and the two row counts show how the
 * cost grows with the list.
 */
#include "AllocationCounter.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// Creates a child of the parent with a fixed size. The parent must not be null, since its
// transform is taken at once.
RectTransform* Element(Scene& scene, const char* name, GameObject* parent, const Vec2& size) {
    auto* rt = scene.CreateGameObject(name, &parent->GetTransform())->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
}

// A shop screen: a scrolling list of rows, each a button with a label and an icon.
void BuildShop(Application& app, int rows) {
    Scene& scene = app.ActiveScene();
    GameObject* canvas = scene.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* view = Element(scene, "view", canvas, Vec2(900, 1400));
    view->GetGameObject().AddComponent<Image>();
    view->GetGameObject().AddComponent<RectMask>();
    auto* scroll = view->GetGameObject().AddComponent<ScrollRect>();
    // Starts at zero size: the anchors stretch it across the view's top edge, and the column fits
    // its height to the rows. Twenty rows of 160 with gaps of 10 need 3,390 units against a view
    // of 1,400, so there is something to scroll.
    RectTransform* content = Element(scene, "content", &view->GetGameObject(), Vec2(0.0f));
    content->SetAnchors(Vec2(0, 1), Vec2(1, 1));
    content->SetPivot(Vec2(0.5f, 1));
    auto* column = content->GetGameObject().AddComponent<VerticalLayoutGroup>();
    column->SetFitToContent(false, true);
    column->SetStretchAcross(true);
    column->SetSpacing(10);
    // The scroll rect gets its content before the rows exist; they are added beneath it
    // afterwards.
    scroll->SetContent(content);
    for (int i = 0; i < rows; ++i) {
        RectTransform* row = Element(scene, "row", &content->GetGameObject(), Vec2(900, 160));
        row->GetGameObject().AddComponent<Image>();
        row->GetGameObject().AddComponent<Button>();
        Element(scene, "icon", &row->GetGameObject(), Vec2(120))->GetGameObject().AddComponent<Image>();
        Element(scene, "label", &row->GetGameObject(), Vec2(600, 80))
            ->GetGameObject()
            .AddComponent<Text>("Hose");
    }
}

} // namespace

// A frame of pointer handling while the player drags the list: hit-testing and layout.
static void BM_UiFramesWhileDragging(benchmark::State& state) {
    Application app;
    BuildShop(app, static_cast<int>(state.range(0)));
    app.Input().SetPointerPosition(Vec2(540, 960));
    app.Input().SetPointerPressed(true);
    float y = 960.0f;
    float step = 3.0f;
    // One second of frames lets the first layout and buffer growth happen before counting.
    for (int i = 0; i < 60; ++i) {
        app.Tick(1.0f / 60.0f);
    }
    std::uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        y += step;
        // The pointer bounces between the limits: from 960 in steps of 3 it turns at 1503, and the
        // next move to 1500 is back in range, so the step does not flip twice.
        if (y > 1500.0f || y < 500.0f) {
            step = -step;
        }
        app.Input().SetPointerPosition(Vec2(540, y));
        app.Tick(1.0f / 60.0f);
    }
    state.counters["allocs_per_iter"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UiFramesWhileDragging)->Arg(20)->Arg(100);
