/*
 * Checks how anchors, pivot, anchored position, size delta and scale become a rectangle, read in
 * three spaces: from the parent's lower-left corner, from the canvas centre, and in screen pixels.
 * Each test builds elements through the builder, sets their placement and reads the rectangles
 * without running a frame. At the starting screen size the canvas scale is 1, so the spaces differ
 * only by a shift of origin until a test changes the screen. Later tests cover the canvas scale
 * itself, a marker clamped to the screen edge and an element with no canvas.
 */
#include "engine/ui/RectTransform.h"
#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "support/UiTestBuilder.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectRect(const Rect& r, const Vec2& min, const Vec2& max, float eps = 1e-3f) {
    EXPECT_NEAR(r.min.x, min.x, eps);
    EXPECT_NEAR(r.min.y, min.y, eps);
    EXPECT_NEAR(r.max.x, max.x, eps);
    EXPECT_NEAR(r.max.y, max.y, eps);
}

class RectTransformTest : public ::testing::Test {
protected:
    RectTransform* Make(const char* name, GameObject* parent) {
        return ui.Element(name, parent)->GetComponent<RectTransform>();
    }
    Application app; // 1080 x 1920 pixels: one canvas unit per pixel at the reference resolution
    // Members are initialised in the order they are declared: the builder needs the application,
    // and the canvas comes from the builder.
    test::UiTestBuilder ui{app};
    GameObject* canvas = ui.Canvas();
};

// One row of the placement table: the values to set, then the corners that CanvasRect should give.
struct Placement {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec2 expectMin, expectMax; // canvas units, origin at the centre of the 1080 x 1920 canvas
};

// The size is the anchors' span plus the size delta, and the pivot point lies at the anchored
// position from the matching point between the anchors. For the last row the size is 1080 - 100 by
// 1920 - 100, or 980 by 1820. Its pivot, the top-right corner, is at (540 - 10, 960 - 10) = (530,
// 950), which puts the lower-left corner at (-450, -870).
const Placement kPlacements[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {-100, -50}, {100, 50}},
    {"pivot at its corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {200, 100}, {10, 20}, {210, 120}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {30, -40}, {200, 100}, {-510, 820}, {-310, 920}},
    {"stretched with an inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {-520, -930}, {520, 930}},
    {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-100, 80}, {-490, -910}, {490, -830}},
    {"stretch moved by the pivot",
     {0, 0},
     {1, 1},
     {1, 1},
     {-10, -10},
     {-100, -100},
     {-450, -870},
     {530, 950}},
};

} // namespace

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRect) {
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(p.name);
        RectTransform* rt = Make(p.name, canvas);
        rt->SetAnchors(p.anchorMin, p.anchorMax);
        rt->SetPivot(p.pivot);
        rt->SetAnchoredPosition(p.anchoredPosition);
        rt->SetSizeDelta(p.sizeDelta);
        ExpectRect(rt->CanvasRect(), p.expectMin, p.expectMax);
        // Half the canvas moves the origin from its centre to its lower-left corner. The same
        // shift serves Rect and ScreenRect because the parent is the canvas and one unit is one
        // pixel here.
        Vec2 half(540.0f, 960.0f);
        ExpectRect(rt->Rect(), p.expectMin + half, p.expectMax + half); // from the canvas's lower-left corner
        ExpectRect(rt->ScreenRect(), p.expectMin + half, p.expectMax + half);
        EXPECT_NEAR(rt->Size().x, p.expectMax.x - p.expectMin.x, 1e-3f);
    }
}

TEST_F(RectTransformTest, BarAnchoredLeftWidensToTheRightWhenScaledOnX) {
    RectTransform* track = Make("track", canvas);
    track->SetSizeDelta(Vec2(600, 40));
    RectTransform* bar = Make("bar", &track->GetGameObject());
    bar->SetAnchors(Vec2(0, 0), Vec2(0, 1)); // the left edge, full height
    bar->SetPivot(Vec2(0, 0.5f));
    // The anchors meet on x, so 200 is the whole width; on y they span the track, so 0 means its
    // full height of 40.
    bar->SetSizeDelta(Vec2(200, 0));
    RectTransform* fill = Make("fill", &bar->GetGameObject());
    fill->SetAnchors(Vec2(0, 0), Vec2(1, 1));
    fill->SetSizeDelta(Vec2(0, 0));

    Rect before = bar->CanvasRect();
    ExpectRect(before, Vec2(-300, -20), Vec2(-100, 20));
    // Scaling works about the pivot, which lies on the left edge: the width becomes 500 and only
    // the right edge moves, from -100 to 200.
    bar->GetTransform().SetLocalScale(Vec3(2.5f, 1, 1));
    Rect after = bar->CanvasRect();
    EXPECT_NEAR(after.min.x, before.min.x, 1e-3f) << "the left edge stays put";
    EXPECT_NEAR(after.Width(), 2.5f * before.Width(), 1e-3f);
    EXPECT_NEAR(after.Height(), before.Height(), 1e-3f);
    EXPECT_NEAR(bar->Size().x, 200.0f, 1e-3f) << "its own size is before scaling";
    ExpectRect(fill->CanvasRect(), after.min, after.max); // the children scale with it
    // Unlike Size, Rect includes the bar's own scale, so it spans 500 rather than 200.
    ExpectRect(bar->Rect(), Vec2(0, 0), Vec2(500, 40));   // in the track's units
}

TEST_F(RectTransformTest, ScaleAboutTheCentreAndRotationOnlyForDrawing) {
    RectTransform* icon = Make("icon", canvas);
    icon->SetAnchoredPosition(Vec2(100, 0));
    icon->GetTransform().SetLocalScale(Vec3(0.5f, 0.5f, 1));
    icon->GetTransform().SetLocalEulerAngles(Vec3(0, 0, 30));
    // A 100 by 100 element at half scale is 50 wide around its centre at x = 100. The 30 degree
    // turn does not widen the rectangle.
    ExpectRect(icon->CanvasRect(), Vec2(75, -25), Vec2(125, 25));
    EXPECT_NEAR(icon->RotationZ(), 30.0f, 1e-3f);
    RectTransform* child = Make("child", &icon->GetGameObject());
    child->SetAnchoredPosition(Vec2(40, 0));
    // The parent's scale halves the offset as well as the size: the centre is at 100 + 40 * 0.5 =
    // 120, with 25 on either side.
    ExpectRect(child->CanvasRect(), Vec2(95, -25), Vec2(145, 25)); // offsets below scale too
}

TEST_F(RectTransformTest, ObjectsWithoutRectTransformStretchOverTheirParent) {
    // This object has only a plain transform, yet the stretched child below it still gets the
    // canvas as its area.
    GameObject* plain = app.ActiveScene().CreateGameObject("group", &canvas->GetTransform());
    RectTransform* inner = Make("inner", plain);
    inner->SetAnchors(Vec2(0, 0), Vec2(1, 1));
    inner->SetSizeDelta(Vec2(0, 0));
    ExpectRect(inner->CanvasRect(), Vec2(-540, -960), Vec2(540, 960));
    // The plain object's scale still counts, about the centre of the area it covers: 540 becomes
    // 270 and 960 becomes 480.
    plain->GetTransform().SetLocalScale(Vec3(0.5f));
    ExpectRect(inner->CanvasRect(), Vec2(-270, -480), Vec2(270, 480));
}

TEST_F(RectTransformTest, SetSizeWorksUnderStretchedAnchors) {
    RectTransform* rt = Make("strip", canvas);
    rt->SetAnchors(Vec2(0, 0.5f), Vec2(1, 0.5f));
    // SetSize has to subtract the anchors' span to reach the wanted size. On x that is 800 - 1080
    // = -280; on y the anchors meet, so the delta is simply 60.
    rt->SetSize(Vec2(800, 60));
    EXPECT_NEAR(rt->Size().x, 800.0f, 1e-3f);
    EXPECT_NEAR(rt->Size().y, 60.0f, 1e-3f);
    EXPECT_NEAR(rt->SizeDelta().x, 800.0f - 1080.0f, 1e-3f);
}

// A screen size in pixels, the match between width (0) and height (1), and the pixels expected for
// one canvas unit.
struct ScreenCase {
    Vec2 screen;
    float match;
    float expectScale;
};

TEST_F(RectTransformTest, CanvasScalesWithTheScreen) {
    const float tall = 2400.0f / 1920.0f;
    // The scale is (width / 1080)^(1 - match) * (height / 1920)^match. In the last case the two
    // ratios pull apart, about 1.90 and 0.80, and a match of 0.5 gives about 1.23.
    const ScreenCase cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},
        {{540, 960}, 0.3f, 0.5f},              // same shape, half the pixels: any match halves
        {{1080, 2400}, 0.0f, 1.0f},            // a taller phone matched on width
        {{1080, 2400}, 1.0f, tall},            // matched on height
        {{1080, 2400}, 0.5f, std::sqrt(tall)}, // halfway in log space: the geometric mean
        {{2048, 1536}, 0.5f, std::sqrt((2048.0f / 1080.0f) * (1536.0f / 1920.0f))},
    };
    RectTransform* corner = Make("corner", canvas);
    corner->SetAnchors(Vec2(1, 1), Vec2(1, 1));
    corner->SetPivot(Vec2(1, 1));
    corner->SetSizeDelta(Vec2(200, 100));
    auto* c = canvas->GetComponent<Canvas>();
    for (const ScreenCase& sc : cases) {
        SCOPED_TRACE(testing::Message() << sc.screen.x << "x" << sc.screen.y << " match " << sc.match);
        // Each case sets both the screen size and the match, so nothing carries over from the case
        // before on the shared canvas.
        app.SetScreenSize(sc.screen);
        c->SetMatchWidthOrHeight(sc.match);
        EXPECT_NEAR(c->ScaleFactor(), sc.expectScale, 1e-4f);
        EXPECT_NEAR(c->Size().x * sc.expectScale, sc.screen.x, 1e-2f) << "the canvas fills the screen";
        EXPECT_NEAR(c->Size().y * sc.expectScale, sc.screen.y, 1e-2f);
        Rect pixels = corner->ScreenRect();
        EXPECT_NEAR(pixels.max.x, sc.screen.x, 1e-2f) << "pinned to the top-right corner";
        EXPECT_NEAR(pixels.max.y, sc.screen.y, 1e-2f);
        EXPECT_NEAR(pixels.Width(), 200.0f * sc.expectScale, 1e-2f);
    }
}

TEST_F(RectTransformTest, OffScreenMarkerClampedInsideTheScreen) {
    GameObject* camObject = app.ActiveScene().CreateGameObject("camera");
    camObject->GetTransform().SetPosition(Vec3(0, 20, -10));
    camObject->GetTransform().SetEulerAngles(Vec3(60, 0, 0));
    auto* cam = camObject->AddComponent<Camera>();
    app.SetScreenSize(Vec2(720, 1280));
    auto* c = canvas->GetComponent<Canvas>();

    RectTransform* marker = Make("marker", canvas);
    marker->SetSizeDelta(Vec2(80, 80));
    const float margin = 20.0f;
    // The marker is placed by its centre, so the area shrinks by half its side plus the margin. At
    // 720 by 1280 the canvas is still 1080 by 1920 units, which leaves 480 by 900 on each side of
    // the centre. The screen size has to be set before this is read.
    Vec2 half = c->Size() * 0.5f - Vec2(40 + margin);
    Rect allowed{-half, half};

    const Vec3 targets[] = {Vec3(300, 0, 10), Vec3(-40, 0, 400), Vec3(0, 0, 5)};
    for (const Vec3& target : targets) {
        Vec3 screen = cam->WorldToScreenPoint(target);
        Vec2 wanted = c->ScreenToCanvas(Vec2(screen.x, screen.y));
        Vec2 placed = allowed.ClampPoint(wanted);
        // The clamped point can be used directly, since both the canvas point and the marker's
        // offset are measured from the canvas centre.
        marker->SetAnchoredPosition(placed);
        // The angle points from the marker to its real target. When nothing was clamped both
        // differences are 0 and so is the angle.
        float angle = std::atan2(wanted.y - placed.y, wanted.x - placed.x) * kRadToDeg;
        marker->GetTransform().SetLocalEulerAngles(Vec3(0, 0, angle));

        Rect r = marker->ScreenRect();
        // The margin is in canvas units, so in pixels it is 20 * 2/3, about 13.3. The marker's
        // rotation does not affect these bounds.
        EXPECT_GE(r.min.x, margin * c->ScaleFactor() - 1e-2f);
        EXPECT_GE(r.min.y, margin * c->ScaleFactor() - 1e-2f);
        EXPECT_LE(r.max.x, 720.0f - margin * c->ScaleFactor() + 1e-2f);
        EXPECT_LE(r.max.y, 1280.0f - margin * c->ScaleFactor() + 1e-2f);
        // Only a target that needed no clamping can have the marker exactly over it.
        if (allowed.Contains(wanted)) {
            EXPECT_NEAR(r.Center().x, screen.x, 1e-2f) << "on screen it sits over its target";
            EXPECT_NEAR(r.Center().y, screen.y, 1e-2f);
        }
    }
}

TEST_F(RectTransformTest, ElementOutsideAnyCanvasIsPlacedInScreenPixels) {
    RectTransform* loose = Make("loose", nullptr);
    loose->SetAnchors(Vec2(0, 0), Vec2(0, 0));
    loose->SetPivot(Vec2(0, 0));
    loose->SetAnchoredPosition(Vec2(5, 5));
    app.SetScreenSize(Vec2(400, 300));
    // With no canvas to scale it, one unit is one pixel: the 100 by 100 element keeps its size on
    // the smaller screen, 5 pixels from the lower-left corner.
    ExpectRect(loose->ScreenRect(), Vec2(5, 5), Vec2(105, 105));
    EXPECT_EQ(loose->RootCanvas(), nullptr);
}
