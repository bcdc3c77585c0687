/*
 * Builds small canvases of overlapping buttons and panels and checks which object a screen point
 * reaches. Tests ask in two ways: a direct raycast that gives the name of the object hit, and a
 * driver that plays pointer moves and clicks, whose effect shows in a click count kept per button
 * name. Points are given as offsets from the screen centre, which match the offsets used to place
 * elements directly on a canvas. Since later siblings lie on top, the order in which elements are
 * created is part of each test's setup.
 */
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/UiTestBuilder.h"
#include "support/UiTestDriver.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace engine;

namespace {

// Screen centre of the 1080 x 1920 default screen; canvas units are pixels there.
const Vec2 kCentre(540.0f, 960.0f);

class HitTestTest : public ::testing::Test {
protected:
    // Adds a listener that counts clicks under the button's name. Names must differ within a test,
    // since two buttons of one name would share a counter. The lambda copies the name because the
    // reference may be to a temporary that is gone before the first click.
    Button* MakeButton(const std::string& name, GameObject* parent, const Vec2& offset) {
        Button* b = ui.Button(name, parent, offset);
        // The map's size serves as the listener's number. It is read before the new name is
        // entered, so distinct names get 0, 1, 2 and so on.
        b->OnClick().Add(this, static_cast<int>(clicks.size()), [this, name] { ++clicks[name]; });
        clicks[name] = 0;
        return b;
    }
    // An empty string means that nothing was hit, so objects under test need names that are not
    // empty.
    std::string HitName(const Vec2& canvasPoint) {
        GameObject* hit = app.Ui().Raycast(kCentre + canvasPoint);
        return hit ? hit->Name() : "";
    }

    Application app;
    test::UiTestBuilder ui{app};
    test::UiTestDriver driver{app};
    GameObject* canvas = ui.Canvas();
    std::map<std::string, int> clicks;
};

} // namespace

TEST_F(HitTestTest, WhatIsDrawnLastIsOnTop) {
    // a spans x -150..50, b spans -50..150: they overlap in the middle.
    Button* a = MakeButton("a", canvas, Vec2(-50, 0));
    // The offset counts from a's centre at -50, so the badge is centred on -100 and spans
    // -120..-80, clear of b.
    ui.Panel("badge", &a->GetGameObject(), Vec2(-50, 0), Vec2(40)); // a's child, over a
    Button* b = MakeButton("b", canvas, Vec2(50, 0));

    // The point -140 lies in a alone, left of the badge; 0 lies in both buttons; 400 is past
    // everything.
    EXPECT_EQ(HitName(Vec2(-140, 0)), "a");
    EXPECT_EQ(HitName(Vec2(0, 0)), "b") << "a later sibling covers an earlier one";
    EXPECT_EQ(HitName(Vec2(-100, 0)), "badge") << "children cover their parent";
    EXPECT_EQ(HitName(Vec2(400, 0)), "");

    driver.ClickAt(kCentre + Vec2(-100, 0));
    EXPECT_EQ(clicks["a"], 1) << "a press on a child goes to the button above it";
    driver.ClickAt(kCentre);
    EXPECT_EQ(clicks["a"], 1);
    EXPECT_EQ(clicks["b"], 1);

    // Sibling order is drawing order: moving a to the end puts it on top.
    a->GetTransform().SetParent(nullptr, false);
    a->GetTransform().SetParent(&canvas->GetTransform(), false);
    EXPECT_EQ(HitName(Vec2(0, 0)), "a");
    (void)b;
}

TEST_F(HitTestTest, GraphicsThatAreNotRaycastTargetsDoNotBlock) {
    MakeButton("button", canvas, Vec2(0, 0));
    // Made after the button and larger than it, so the glass covers it completely, and only the
    // raycast flag decides who gets the press.
    Image* glass = ui.Panel("glass", canvas, Vec2(0, 0), Vec2(400));
    glass->SetRaycastTarget(false);
    auto* label = ui.Element("label", canvas, Vec2(0, 0), Vec2(400))->AddComponent<Text>("Play");
    EXPECT_FALSE(label->RaycastTarget()) << "labels do not take hits by default";

    driver.ClickAt(kCentre);
    EXPECT_EQ(clicks["button"], 1);

    glass->SetRaycastTarget(true);
    driver.ClickAt(kCentre);
    EXPECT_EQ(clicks["button"], 1) << "a raycast target on top swallows the press";
    EXPECT_TRUE(app.Ui().IsPointerOverUi());
}

TEST_F(HitTestTest, InactiveOrDisabledThingsAreNeverHit) {
    // All three share one centre, stacked in order of creation with cover on top. Each step takes
    // a layer away, so the name or count that results shows which layer was skipped.
    Button* under = MakeButton("under", canvas, Vec2(0, 0));
    Button* over = MakeButton("over", canvas, Vec2(0, 0));
    Image* cover = ui.Panel("cover", canvas, Vec2(0, 0), Vec2(400));

    cover->GetGameObject().SetActive(false);
    EXPECT_EQ(HitName(Vec2(0, 0)), "over");
    cover->GetGameObject().SetActive(true);
    // This time the object stays active and only its image is disabled, while over is switched off
    // as a whole object. Both ways must let the press through to under.
    cover->SetEnabled(false);
    over->GetGameObject().SetActive(false);
    driver.ClickAt(kCentre);
    EXPECT_EQ(clicks["under"], 1);
    EXPECT_EQ(clicks["over"], 0);

    canvas->SetActive(false);
    EXPECT_EQ(HitName(Vec2(0, 0)), "") << "a canvas switched off takes nothing";
    driver.ClickAt(kCentre);
    // Still 1 from the earlier click: the press on the switched-off canvas reached no button.
    EXPECT_EQ(clicks["under"], 1);
    EXPECT_FALSE(app.Ui().IsPointerOverUi());
    (void)under;
}

TEST_F(HitTestTest, HigherSortOrderCanvasIsHitFirst) {
    GameObject* popup = ui.Canvas("Popup", 10); // made later, sorted above
    MakeButton("menu", canvas, Vec2(0, 0));
    MakeButton("dialog", popup, Vec2(0, 0));
    EXPECT_EQ(HitName(Vec2(0, 0)), "dialog");
    // Raising the older canvas to 20 against the popup's 10 must take effect on the next raycast,
    // with nothing rebuilt.
    canvas->GetComponent<Canvas>()->SetSortOrder(20);
    EXPECT_EQ(HitName(Vec2(0, 0)), "menu");
    canvas->GetComponent<Canvas>()->SetSortOrder(10);
    EXPECT_EQ(HitName(Vec2(0, 0)), "dialog") << "on a tie, the canvas enabled later is on top";

    const auto& order = app.Ui().CanvasesInDrawOrder();
    ASSERT_EQ(order.size(), 2u);
    // Draw order runs from bottom to top, so the canvas that wins the hit is the last entry.
    EXPECT_EQ(order.back(), popup->GetComponent<Canvas>());
}

TEST_F(HitTestTest, PointerOverUiFollowsThePointerEachFrame) {
    // The panel covers y from 700 to 900 above the centre, so the centre itself has no UI over it.
    ui.Panel("hud", canvas, Vec2(0, 800), Vec2(1080, 200));
    driver.MoveTo(kCentre + Vec2(0, 800));
    EXPECT_TRUE(app.Ui().IsPointerOverUi());
    driver.MoveTo(kCentre);
    EXPECT_FALSE(app.Ui().IsPointerOverUi()) << "the open ground below is for world clicks";
}

TEST_F(HitTestTest, MaskedOutPartsTakeNoHits) {
    // The viewport reaches 150 each way from the centre. A button 400 above it is wholly outside,
    // though still its child.
    Image* viewport = ui.Panel("viewport", canvas, Vec2(0, 0), Vec2(300));
    viewport->GetGameObject().AddComponent<RectMask>();
    Button* inside = MakeButton("inside", &viewport->GetGameObject(), Vec2(0, 0));
    Button* beyond = MakeButton("beyond", &viewport->GetGameObject(), Vec2(0, 400));
    // It lies as far from the viewport as beyond does, but hangs directly from the canvas, so any
    // difference between the two comes from the mask.
    Button* outsideMask = MakeButton("free", canvas, Vec2(0, -400)); // not under the mask

    EXPECT_EQ(HitName(Vec2(0, 0)), "inside");
    EXPECT_EQ(HitName(Vec2(0, 400)), "") << "scrolled out of the viewport";
    EXPECT_EQ(HitName(Vec2(0, -400)), "free") << "the mask clips only its own subtree";
    // CanClick has to agree with the raycasts above, and a driven click on the masked button must
    // leave its count at zero.
    EXPECT_TRUE(UiSystem::CanClick(*inside));
    EXPECT_FALSE(UiSystem::CanClick(*beyond));
    driver.Click(*beyond);
    EXPECT_EQ(clicks["beyond"], 0);
    (void)outsideMask;
}
