// The layout rules that keep a design on screens of any shape: the canvas's match modes and
// turning reference, safe margins, fitting in the parent, a row-or-column group, and labels
// that shrink to fit.

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OrientationLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiSystem.h"
#include "support/UiTestBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace engine;

namespace {

// Every character is `size` * 0.5 wide and a line `size` tall: easy sums, real wrapping rules.
class MonoMetrics : public TextMetrics {
public:
    // Walks the text once, keeping the width of the current line and of the current word. Words
    // break only at spaces, and a word that overflows moves whole to the next line. Empty text
    // measures zero wide and one line tall.
    Vec2 Measure(std::string_view text, float size, float wrapWidth) const override {
        const float glyph = size * 0.5f;
        float widest = 0.0f, line = 0.0f, word = 0.0f;
        int lines = 1;
        for (char c : text) {
            // A space widens the line but is not counted in the widest width until a letter
            // follows, so trailing spaces add nothing. It also never starts a new line by itself.
            if (c == ' ') {
                line += glyph;
                word = 0.0f;
                continue;
            }
            word += glyph;
            line += glyph;
            // The last test asks whether anything stands before the current word on this line.
            // Without it a word wider than the wrap width would start a new line at each further
            // letter; with it, REGENERATION at size 80 stays on one line, 480 wide. FIRE FIGHTER
            // HOSE at 50 reaches 425 on its last letter, so HOSE opens line two with a width of
            // 100.
            if (wrapWidth > 0.0f && line > wrapWidth && line > word) {
                ++lines;
                line = word;
            }
            // Taken after the wrap check, so a line that has just overflowed does not count at its
            // overflowing width.
            widest = std::max({widest, line, word});
        }
        return Vec2(widest, size * static_cast<float>(lines));
    }
};

class AnyScreenLayoutTest : public ::testing::Test {
protected:
    Application app; // 1080 x 1920 pixels
    // The order of these members matters: the builder holds on to the application, and the canvas
    // and its component are made through the builder while the fixture is constructed.
    test::UiTestBuilder ui{app};
    GameObject* canvasObject = ui.Canvas();
    Canvas* canvas = canvasObject->GetComponent<Canvas>();
};

struct ModeCase {
    const char* name;
    ScreenMatchMode mode;
    bool turns;
    Vec2 screen;
    Vec2 expectCanvas; // its size in canvas units
};

TEST_F(AnyScreenLayoutTest, CanvasModesDecideWhichSideKeepsTheReference) {
    // Expand takes the smaller of the two screen-to-reference ratios and Shrink the larger. For
    // 1536 x 2048 the ratios are 1.42 and 1.07, so Expand gives 1536 / 1.0667 = 1440 units across.
    // For 2000 x 300 with the reference turned to 1920 x 1080 they are 1.04 and 0.278, giving 7200
    // x 1080. Shrink on 1080 x 2520 picks 1.3125 over 1, leaving about 823 units across.
    const ModeCase cases[] = {
        {"expand, taller phone: the width holds", ScreenMatchMode::Expand, false, {1080, 2520}, {1080, 2520}},
        {"expand, squat tablet: the height holds",
         ScreenMatchMode::Expand,
         false,
         {1536, 2048},
         {1440, 1920}},
        {"expand, landscape without turning",
         ScreenMatchMode::Expand,
         false,
         {1280, 720},
         {1920 * 1280.0f / 720.0f, 1920}},
        {"expand, landscape turned", ScreenMatchMode::Expand, true, {1280, 720}, {1920, 1080}},
        {"expand, a letterbox turned", ScreenMatchMode::Expand, true, {2000, 300}, {7200, 1080}},
        {"expand, portrait keeps its reference", ScreenMatchMode::Expand, true, {300, 900}, {1080, 3240}},
        {"shrink, taller phone: the height holds",
         ScreenMatchMode::Shrink,
         false,
         {1080, 2520},
         {1080 * 1920.0f / 2520.0f, 1920}},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One canvas serves all cases, so each sets the screen, the mode and the turning afresh;
        // leaving one out would let the previous case leak in.
        app.SetScreenSize(c.screen);
        canvas->SetMatchMode(c.mode);
        canvas->SetReferenceTurnsWithScreen(c.turns);
        Vec2 size = canvas->Size();
        EXPECT_NEAR(size.x, c.expectCanvas.x, 0.5f);
        EXPECT_NEAR(size.y, c.expectCanvas.y, 0.5f);
        EXPECT_NEAR(size.x * canvas->ScaleFactor(), c.screen.x, 0.05f) << "the canvas fills the screen";
    }
}

TEST_F(AnyScreenLayoutTest, SafeMarginAndFittingKeepABlockInsideItsParent) {
    GameObject* room = ui.Element("Room", canvasObject);
    // The four values are left, right, top and bottom, as the checks below show. The y axis points
    // up, so the top margin comes off max.y and the bottom one is min.y.
    room->GetComponent<RectTransform>()->SetSafeMargin(Padding{10.0f, 30.0f, 40.0f, 20.0f});
    Rect r = room->GetComponent<RectTransform>()->Rect();
    EXPECT_NEAR(r.min.x, 10.0f, 1e-3f);
    EXPECT_NEAR(r.max.x, 1080.0f - 30.0f, 1e-3f);
    EXPECT_NEAR(r.min.y, 20.0f, 1e-3f);
    EXPECT_NEAR(r.max.y, 1920.0f - 40.0f, 1e-3f);

    struct FitCase {
        const char* name;
        Vec2 size;
        float expectScale;
    };
    // The scale is the smallest of 1, 1020 / width and 1840 / height. A block of 2080 x 100 gets
    // 0.49 from its width and is placed about 1020 x 49.
    const FitCase cases[] = {
        {"small enough: never grown", {400, 300}, 1.0f},
        {"too wide: shrinks by the width", {2080, 100}, 1020.0f / 2080.0f},
        {"too tall: shrinks by the height", {200, 3720}, 1840.0f / 3720.0f},
    };
    GameObject* block = ui.Element("Block", room);
    auto* rt = block->GetComponent<RectTransform>();
    rt->SetFitInParent(true, 10.0f); // the room is 1040 x 1860: 1020 x 1840 of it to use
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        rt->SetSizeDelta(c.size);
        Rect placed = rt->Rect();
        // Rect gives the placed, shrunk box, while Size keeps the designed one, so fitting must
        // not feed back into the size that children are laid out against.
        EXPECT_NEAR(placed.Width(), c.size.x * c.expectScale, 0.5f);
        EXPECT_NEAR(placed.Width() / placed.Height(), c.size.x / c.size.y, 1e-3f) << "its shape is kept";
        EXPECT_NEAR(rt->Size().x, c.size.x, 1e-3f) << "its children still see the designed size";
    }
    // Placed across the room's top edge, it is moved in rather than cut.
    rt->SetSizeDelta(Vec2(400.0f, 300.0f));
    // The anchor is now the middle of the room's top edge. The block is small enough to need no
    // scaling, so only its position may change: its top ends 10 below the room's 1860 and its
    // height stays 300.
    rt->SetAnchors(Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f));
    rt->SetAnchoredPosition(Vec2(0.0f, -50.0f));
    Rect moved = rt->Rect();
    EXPECT_NEAR(moved.max.y, 1860.0f - 10.0f, 1e-3f);
    EXPECT_NEAR(moved.Height(), 300.0f, 1e-3f);
}

TEST_F(AnyScreenLayoutTest, RowOrColumnFollowsTheRoom) {
    // The group starts with no size of its own and takes it from the cards: three of 900 x 300
    // with gaps of 40 make a column of 900 x 980 or a row of 2780 x 300.
    GameObject* group = ui.Element("Cards", canvasObject, Vec2(0.0f), Vec2(0.0f));
    auto* layout = group->AddComponent<OrientationLayoutGroup>();
    layout->SetSpacing(40.0f);
    layout->SetFitToContent(true, true);
    group->GetComponent<RectTransform>()->SetFitInParent(true);
    for (int i = 0; i < 3; ++i) {
        ui.Element("Card" + std::to_string(i), group, Vec2(0.0f), Vec2(900.0f, 300.0f));
    }
    canvas->SetMatchMode(ScreenMatchMode::Expand);
    canvas->SetReferenceTurnsWithScreen(true);

    struct RoomCase {
        Vec2 screen;
        bool expectColumn;
    };
    // The canvases come out as 1080 x 1920, 1920 x 1080, 7200 x 1080 and 1080 x 3240 units. In the
    // first, second and fourth the column fits whole and the row would have to shrink. In the
    // third both fit whole, and the row is expected.
    for (const RoomCase& c : {RoomCase{{1080, 1920}, true}, RoomCase{{1280, 720}, true},
                              RoomCase{{2000, 300}, false}, RoomCase{{300, 900}, true}}) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        app.SetScreenSize(c.screen);
        // The rect is asked for before the direction, so that the layout has been worked out for
        // the new screen when IsVertical is read.
        Rect placed = group->GetComponent<RectTransform>()->Rect();
        EXPECT_EQ(layout->IsVertical(), c.expectColumn);
        Vec2 room = canvas->Size();
        EXPECT_LE(placed.Width(), room.x + 1e-2f);
        EXPECT_LE(placed.Height(), room.y + 1e-2f);
    }
    // In a room only 500 units tall the column (980) would shrink to half, the row (2780 wide
    // in 3456) not at all.
    GameObject* strip = ui.Element("Strip", canvasObject, Vec2(0.0f), Vec2(3456.0f, 500.0f));
    group->GetTransform().SetParent(&strip->GetTransform(), false);
    // Against the turned reference the ratios are 1 and 0.556, so the canvas is 3456 x 1080 and
    // the strip spans its full width.
    app.SetScreenSize(Vec2(1920, 600));
    // The result is dropped on purpose: the call brings the layout up to date before the direction
    // is checked.
    group->GetComponent<RectTransform>()->Rect();
    EXPECT_FALSE(layout->IsVertical());
    app.SetScreenSize(Vec2(1080, 1920)); // the strip now leaves the canvas, yet fits a row best
    group->GetComponent<RectTransform>()->Rect();
    EXPECT_FALSE(layout->IsVertical());
}

TEST_F(AnyScreenLayoutTest, LongLabelsShrinkUntilTheirWordsFit) {
    auto metrics = std::make_shared<MonoMetrics>();
    app.Ui().SetTextMetrics(metrics);
    GameObject* box = ui.Element("Title", canvasObject, Vec2(0.0f), Vec2(400.0f, 100.0f));
    auto* text = box->AddComponent<Text>();
    text->SetFontSize(80.0f);
    text->SetBestFit(true, 20.0f);

    struct FitCase {
        const char* text;
        float expectAtMost;  // the fitted size
        float expectAtLeast; // and no smaller than needed
    };
    // One word without spaces, so wrapping cannot help: even at the minimum size of 20 it is 600
    // wide in a box of 400.
    const std::string tooLong(60, 'W');
    // FIRE FIGHTER HOSE on a single line could be no larger than 800 / 17, about 47. On two lines
    // the height sets the limit, 100 / 2 = 50, so the larger size comes from wrapping. The lower
    // bounds sit slightly under the exact answers, which leaves the search for a size some
    // tolerance.
    const FitCase cases[] = {
        {"SPEED", 80.0f, 80.0f},                // 200 wide at 80: fits as authored
        {"REGENERATION", 400.0f / 6.0f, 65.0f}, // 12 glyphs across 400: at most 66.7
        {"FIRE FIGHTER HOSE", 50.0f, 49.0f},    // on two lines, each within 400, both within 100
        {tooLong.c_str(), 20.0f, 20.0f},        // never below the minimum
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.text);
        text->SetText(c.text);
        float size = text->FittedFontSize(Vec2(400.0f, 100.0f));
        EXPECT_LE(size, c.expectAtMost + 1e-3f);
        EXPECT_GE(size, c.expectAtLeast - 1e-3f);
        Rect drawn = text->TextRect(Vec2(400.0f, 100.0f));
        // At the minimum size the text may still spill out of the box, so the bounds are checked
        // only above it.
        if (size > text->MinFontSize()) {
            EXPECT_LE(drawn.Width(), 400.0f + 1e-2f);
            EXPECT_LE(drawn.Height(), 100.0f + 1e-2f);
        }
    }
    // At 80 this word is 480 wide and overflows the 400 box, yet the authored size has to come
    // back unchanged.
    text->SetBestFit(false, 20.0f);
    text->SetText("REGENERATION");
    EXPECT_EQ(text->FittedFontSize(Vec2(400.0f, 100.0f)), 80.0f) << "without best fit the size is kept";
}

} // namespace
