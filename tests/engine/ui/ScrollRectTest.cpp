/*
 * Checks scrolling of a content rectangle behind a masked viewport, both by normalized position
 * and by dragging the pointer. The fixture hangs a column from the viewport's top, fits its height
 * to its rows and makes each row a button that notes its name when clicked, so a test can tell a
 * drag from a tap. Vertical positions run from 1 at the top to 0 at the bottom, horizontal ones
 * from 0 at the left to 1 at the right. The expected values come from the overflow, which is the
 * content's length minus the viewport's.
 */
#include "engine/ui/ScrollRect.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/UiTestBuilder.h"
#include "support/UiTestDriver.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kView = 400.0f; // the viewport's side
constexpr float kRow = 120.0f;  // each row's height

// A masked viewport at the canvas centre scrolling a column that fits its rows.
class ScrollRectTest : public ::testing::Test {
protected:
    // The default member initialisers have run by the time this body starts, so the canvas already
    // exists.
    ScrollRectTest() {
        viewport = ui.Panel("viewport", canvas, Vec2(0.0f), Vec2(kView));
        viewport->GetGameObject().AddComponent<RectMask>();
        scroll = viewport->GetGameObject().AddComponent<ScrollRect>();
        GameObject* column = ui.Element("content", &viewport->GetGameObject());
        content = column->GetComponent<RectTransform>();
        content->SetAnchors(Vec2(0, 1), Vec2(1, 1)); // across the top
        content->SetPivot(Vec2(0.5f, 1));
        // A zero delta makes the column as wide as the viewport; its height is left to the group's
        // fit.
        content->SetSizeDelta(Vec2(0.0f));
        auto* group = column->AddComponent<VerticalLayoutGroup>();
        group->SetStretchAcross(true);
        group->SetFitToContent(false, true);
        scroll->SetContent(content);
    }
    void AddRows(int count) {
        for (int i = 0; i < count; ++i) {
            std::string name = "row" + std::to_string(rows.size());
            Button* row = ui.Button(name, &content->GetGameObject(), Vec2(0.0f), Vec2(100, kRow));
            row->OnClick().Add(this, static_cast<int>(rows.size()),
                               [this, name] { clicked.push_back(name); });
            rows.push_back(row);
        }
    }
    Rect View() const { return viewport->GetRectTransform()->CanvasRect(); }
    Rect Content() const { return content->CanvasRect(); }

    Application app;
    test::UiTestBuilder ui{app};
    test::UiTestDriver driver{app};
    GameObject* canvas = ui.Canvas();
    Image* viewport = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Button*> rows;
    std::vector<std::string> clicked;
};

} // namespace

TEST_F(ScrollRectTest, ContentGrowsWithItsActiveRows) {
    AddRows(5);
    EXPECT_NEAR(Content().Height(), 5 * kRow, 1e-3f);
    EXPECT_NEAR(Content().max.y, View().max.y, 1e-3f) << "it hangs from the viewport's top";
    rows[1]->GetGameObject().SetActive(false);
    EXPECT_NEAR(Content().Height(), 4 * kRow, 1e-3f);
    EXPECT_NEAR(rows[2]->GetComponent<RectTransform>()->CanvasRect().max.y, View().max.y - kRow, 1e-3f)
        << "the next row closes the gap";
    AddRows(2);
    // Four active rows plus two new ones make six. The hidden row still has its place in the list,
    // so index 6 is the last row added.
    EXPECT_NEAR(Content().Height(), 6 * kRow, 1e-3f);
    // The row was made 100 wide; the group stretches it to the viewport's 400.
    EXPECT_NEAR(rows[6]->GetComponent<RectTransform>()->CanvasRect().Width(), kView, 1e-3f);
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContentBetweenItsEnds) {
    AddRows(10);
    // 1200 - 400 = 800 units of travel between the two ends.
    const float overflow = 10 * kRow - kView;
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "starts at the top";
    // The last row lies 1080 to 1200 below the top, well outside the 400 the mask shows.
    EXPECT_FALSE(UiSystem::CanClick(*rows[9]));

    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(Content().min.y, View().min.y, 1e-3f);
    EXPECT_NEAR(rows[9]->GetComponent<RectTransform>()->CanvasRect().min.y, View().min.y, 1e-3f);
    EXPECT_TRUE(UiSystem::CanClick(*rows[9]));
    EXPECT_FALSE(UiSystem::CanClick(*rows[0])) << "scrolled out of the viewport";

    scroll->SetVerticalNormalizedPosition(0.25f);
    // A quarter of the way up from the bottom, 0.25 * 800 = 200 units of the list still hang below
    // the viewport.
    EXPECT_NEAR(Content().min.y, View().min.y - 0.25f * overflow, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-5f);

    scroll->SetVerticalNormalizedPosition(3.0f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-5f) << "held within its ends";
    EXPECT_NEAR(Content().max.y, View().max.y, 1e-3f);
}

TEST_F(ScrollRectTest, DragScrollsInsteadOfClicking) {
    AddRows(10);
    const float overflow = 10 * kRow - kView;
    // This screen point is kept for all three gestures, while the list moves beneath it.
    Vec2 start = UiSystem::ScreenCenter(*rows[0]);
    driver.Press(start);
    driver.MoveTo(start + Vec2(0, 150)); // pushes the list up
    EXPECT_NE(rows[0]->CurrentSelectionState(), SelectionState::Pressed) << "the drag took over";
    driver.Release();
    EXPECT_TRUE(clicked.empty());
    // Moving up by 150 out of 800 takes the position from 1 to 0.8125.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 150.0f / overflow, 1e-4f);

    driver.Press(start);
    driver.MoveTo(start + Vec2(0, app.Ui().DragThreshold() * 0.5f)); // a shaky tap stays a tap
    driver.Release();
    // The point was 60 below the list's top and is now 210 below it, inside row 1, which covers
    // 120 to 240. The assertion stops the test here if the list is empty, since the next line
    // reads its first entry.
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], "row1") << "row 1 moved up under the pointer";

    driver.Press(start);
    driver.MoveTo(start + Vec2(0, 5000));
    driver.Release();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-5f) << "a long drag stops at the end";
}

TEST_F(ScrollRectTest, ShortContentStaysAtTheTop) {
    AddRows(2);
    // Two rows are 240 high in a viewport of 400, so there is no travel: the request has no effect
    // and the position still reads as the top.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(Content().max.y, View().max.y, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, HorizontalPositionRunsLeftToRight) {
    GameObject* strip = ui.Element("strip", &viewport->GetGameObject());
    auto* rt = strip->GetComponent<RectTransform>();
    rt->SetAnchors(Vec2(0, 0), Vec2(0, 1));
    rt->SetPivot(Vec2(0, 0.5f));
    rt->SetSizeDelta(Vec2(1000, 0));
    // The strip takes the column's place as the scrolled content. It is 1000 wide, which gives 600
    // units of travel.
    scroll->SetContent(rt);
    scroll->SetDirections(true, false);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f);
    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(rt->CanvasRect().max.x, View().max.x, 1e-3f);
    scroll->ScrollBy(Vec2(300, 0)); // dragging right shows the left again
    // Scrolling by 300 of the 600 goes halfway back, to 0.5.
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.0f - 300.0f / (1000 - kView), 1e-4f);
}

TEST_F(ScrollRectTest, WithoutContentItLogsAndReadsTheTop) {
    auto* bare = ui.Element("bare", canvas)->AddComponent<ScrollRect>();
    // Capturing starts after the component is added, so the two expected lines are one for the
    // read and one for the write.
    LogCapture log;
    EXPECT_FLOAT_EQ(bare->VerticalNormalizedPosition(), 1.0f);
    bare->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.ContainsPart("\"bare\""));
}
