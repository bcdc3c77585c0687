/*
 * Checks where vertical, horizontal and grid groups put their children, and how groups that fit
 * their content size themselves, nested ones included. The fixture pins a group's top-left corner
 * to the canvas centre, adds children to it and reads their rectangles back as top-down boxes, so
 * expected numbers follow directly from padding, sizes and spacing. Settings are changed and
 * rectangles read with no frame run in between, so the tests depend on the layout being up to date
 * whenever it is read. Children are laid out in the order they were added, which is also their
 * index in the fixture's list.
 */
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/UiTestBuilder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Rects relative to the group's top-left corner, y downward, like a designer reads them.
struct Box {
    float left, top, width, height;
};

class LayoutGroupTest : public ::testing::Test {
protected:
    // A group of the given size whose top-left corner is at the canvas centre.
    template <class G> G* Group(const Vec2& size) {
        GameObject* go = ui.Element("group", canvas, Vec2(0.0f), size);
        auto* rt = go->GetComponent<RectTransform>();
        // With this pivot the zero offset puts the top-left corner on the canvas origin. BoxOf
        // needs that, since it takes canvas coordinates as distances from the group's corner.
        rt->SetPivot(Vec2(0, 1));
        return go->AddComponent<G>();
    }
    RectTransform* Child(LayoutGroup* group, const Vec2& size, const Vec2& pivot = Vec2(0.5f)) {
        std::string name = "child" + std::to_string(children.size());
        auto* rt = ui.Element(name, &group->GetGameObject(), Vec2(0.0f), size)->GetComponent<RectTransform>();
        rt->SetPivot(pivot);
        children.push_back(rt);
        return rt;
    }
    static Box BoxOf(const RectTransform* rt) {
        Rect r = rt->CanvasRect();
        // Canvas y grows upward, so the top edge is max.y and negating it gives the distance below
        // the corner: max.y of -20 reads as top 20.
        return Box{r.min.x, -r.max.y, r.Width(), r.Height()};
    }
    static void ExpectBox(const RectTransform* rt, const Box& b) {
        Box got = BoxOf(rt);
        EXPECT_NEAR(got.left, b.left, 1e-3f);
        EXPECT_NEAR(got.top, b.top, 1e-3f);
        EXPECT_NEAR(got.width, b.width, 1e-3f);
        EXPECT_NEAR(got.height, b.height, 1e-3f);
    }

    Application app;
    test::UiTestBuilder ui{app};
    GameObject* canvas = ui.Canvas();
    std::vector<RectTransform*> children;
};

} // namespace

TEST_F(LayoutGroupTest, ColumnStacksActiveChildrenWithPaddingAndSpacing) {
    auto* column = Group<VerticalLayoutGroup>(Vec2(300, 1000));
    // The order is left, right, top, bottom: the first child lands at left 15, top 20.
    column->SetPadding({15, 5, 20, 0});
    column->SetSpacing(10);
    Child(column, Vec2(200, 100));
    Child(column, Vec2(250, 50), Vec2(0, 0)); // the pivot does not change where it lands
    Child(column, Vec2(100, 80));
    children[1]->GetGameObject().SetActive(false);

    ExpectBox(children[0], {15, 20, 200, 100});
    // 20 padding + 100 for the first child + 10 spacing = 130.
    ExpectBox(children[2], {15, 130, 100, 80}); // the inactive child takes no room

    children[1]->GetGameObject().SetActive(true);
    ExpectBox(children[1], {15, 130, 250, 50});
    // The revived child adds its 50 and one more spacing: 130 + 50 + 10 = 190.
    ExpectBox(children[2], {15, 190, 100, 80}); // laid out again when read
}

TEST_F(LayoutGroupTest, RowAlignsTheBlockAndStretchesAcross) {
    auto* row = Group<HorizontalLayoutGroup>(Vec2(600, 200));
    row->SetSpacing(10);
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    Child(row, Vec2(100, 50));
    Child(row, Vec2(150, 80));
    // The block is 260 wide, so it starts at 170. Across the row each child is centred by itself:
    // (200 - 50) / 2 = 75 and (200 - 80) / 2 = 60.
    const float start = (600 - (100 + 10 + 150)) / 2.0f;
    ExpectBox(children[0], {start, 75, 100, 50});
    ExpectBox(children[1], {start + 110, 60, 150, 80});

    row->SetChildAlignment(TextAnchor::LowerRight);
    row->SetStretchAcross(true);
    row->SetPadding({0, 20, 10, 10});
    // The right padding holds the last child's edge at 580, so it starts at 430. Stretching
    // replaces its height of 80 with 200 - 10 - 10 = 180.
    ExpectBox(children[1], {600 - 20 - 150, 10, 150, 180});
}

TEST_F(LayoutGroupTest, GridFillsRowsOfCells) {
    auto* grid = Group<GridLayoutGroup>(Vec2(360, 800));
    grid->SetCellSize(Vec2(100, 100));
    grid->SetSpacing(Vec2(10, 20));
    grid->SetPadding({10, 10, 0, 0});
    for (int i = 0; i < 7; ++i) {
        Child(grid, Vec2(30)); // their own size gives way to the cell's
    }
    // (340 inner + 10) / (100 + 10): three columns.
    ExpectBox(children[0], {10, 0, 100, 100});
    // Index 4 is the second row's second column: 10 + 110 across and 100 + 20 down.
    ExpectBox(children[4], {120, 120, 100, 100});
    ExpectBox(children[6], {10, 240, 100, 100});

    grid->SetFixedColumnCount(2);
    ExpectBox(children[3], {120, 120, 100, 100});
    grid->SetFitToContent(false, true);
    // Seven children in two columns need four rows, the last half empty: 400 + 60 = 460.
    EXPECT_NEAR(grid->GetComponent<RectTransform>()->Size().y, 4 * 100 + 3 * 20, 1e-3f);
}

TEST_F(LayoutGroupTest, NestedGroupsFitFromTheInsideOut) {
    auto* list = Group<VerticalLayoutGroup>(Vec2(500, 0));
    list->SetFitToContent(false, true);
    list->SetSpacing(5);
    std::vector<VerticalLayoutGroup*> cards;
    for (int c = 0; c < 2; ++c) {
        // The card is at once a child of the list and a group of its own. Its height starts at 0
        // and must come from its lines before the list can add up its cards.
        auto* card = Child(list, Vec2(400, 0))->GetGameObject().AddComponent<VerticalLayoutGroup>();
        card->SetPadding({0, 0, 8, 8});
        card->SetFitToContent(false, true);
        cards.push_back(card);
    }
    for (int line = 0; line < 3; ++line) {
        Child(cards[0], Vec2(400, 30));
    }
    Child(cards[1], Vec2(400, 60));

    float first = 8 + 3 * 30 + 8;
    float second = 8 + 60 + 8;
    EXPECT_NEAR(cards[0]->GetComponent<RectTransform>()->Size().y, first, 1e-3f);
    EXPECT_NEAR(list->GetComponent<RectTransform>()->Size().y, first + 5 + second, 1e-3f);
    // The cards are 106 and 76 high, so the list is 187 and this line starts at 106 + 5 + 8 = 119.
    // BoxOf works at any depth because it reads canvas coordinates.
    ExpectBox(children.back(), {0, first + 5 + 8, 400, 60});
}

TEST_F(LayoutGroupTest, DisabledGroupLeavesChildrenWhereTheyAre) {
    auto* column = Group<VerticalLayoutGroup>(Vec2(300, 300));
    RectTransform* a = Child(column, Vec2(100, 100));
    Child(column, Vec2(100, 100));
    // Reading the box here settles the layout while the group is still enabled, which gives the
    // position to compare with. An enabled group would move this child up once the first one is
    // inactive.
    Box laidOut = BoxOf(children[1]);
    column->SetEnabled(false);
    a->GetGameObject().SetActive(false);
    Box after = BoxOf(children[1]);
    EXPECT_NEAR(after.top, laidOut.top, 1e-3f);
}
