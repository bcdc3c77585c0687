/*
 * Draws small interface trees through the real renderer and counts coloured pixels in the frame
 * read back. Tests place elements under a shared canvas, render, ask the element's RectTransform
 * for its screen rectangle, and compare what was drawn inside it with what leaked outside. Layout
 * sizes are in canvas units while the counts are in screen pixels, so 600 units come out as 150
 * pixels. Fresh() must run before elements are made, since it replaces the application that holds
 * them.
 */
#include "RenderFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace drenchwick::render;
using namespace drenchwick::render::test;

namespace {

class UiRenderTest : public RenderFixture {
protected:
    void Fresh() override {
        // The base call replaces the application, so the canvas has to be made after it, and
        // pointers to earlier elements are stale from here on.
        RenderFixture::Fresh();
        canvas = app->ActiveScene().CreateGameObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>(); // 1080 x 1920 reference: a quarter scale here
    }

    // Offset and size are in canvas units, relative to the parent's rectangle; a parent with a
    // RectMask also clips the element.
    engine::GameObject* Element(const std::string& name, engine::GameObject* parent, engine::Vec2 offset,
                                engine::Vec2 size) {
        engine::GameObject* go = app->ActiveScene().CreateGameObject(name, &parent->GetTransform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchoredPosition(offset);
        rt->SetSizeDelta(size);
        return go;
    }

    // Pixels near `color` inside and outside a screen rectangle.
    std::pair<int, int> InsideOutside(const Frame& f, const engine::Rect& r, glm::ivec3 color,
                                      int tolerance) {
        int inside = 0, outside = 0;
        for (int y = 0; y < f.height; ++y) {
            for (int x = 0; x < f.width; ++x) {
                if (!Frame::Near(f.At(x, y), color, tolerance)) {
                    continue;
                }
                // Tests the pixel's centre, with one pixel of slack for soft edges: for a left
                // edge at 10, pixel 9 (centre 9.5) is in and pixel 8 (centre 8.5) is out.
                bool in = x + 0.5f >= r.min.x - 1.0f && x + 0.5f <= r.max.x + 1.0f &&
                          y + 0.5f >= r.min.y - 1.0f && y + 0.5f <= r.max.y + 1.0f;
                (in ? inside : outside) += 1;
            }
        }
        return {inside, outside};
    }

    // Belongs to the current application's scene and is set anew by Fresh().
    engine::GameObject* canvas = nullptr;
};

} // namespace

TEST_F(UiRenderTest, TextIsDrawnInsideItsRectangle) {
    ASSERT_TRUE(renderer->Font().Ok()) << "the DejaVu font comes with fonts-dejavu-core";
    engine::GameObject* box =
        Element("Label", canvas, engine::Vec2(-150.0f, 300.0f), engine::Vec2(500.0f, 220.0f));
    auto* text = box->AddComponent<engine::Text>("LEVEL UP");
    text->SetFontSize(90.0f);
    text->SetColor(glm::vec4(1.0f));
    Frame f = Render("ui-text");
    engine::Rect rect = box->GetComponent<engine::RectTransform>()->ScreenRect();
    // The tolerance of 60 counts channels from 195 up as white, so that the brighter part of the
    // letters' smoothed edges is included.
    auto [inside, outside] = InsideOutside(f, rect, glm::ivec3(255), 60);
    EXPECT_GT(inside, 150) << "the letters are there";
    EXPECT_EQ(outside, 0) << "and all of them within the label's rect";

    // With the same rectangle and no text the count must fall to zero, which shows that the white
    // pixels came from the letters.
    text->SetText("");
    Frame empty = Render();
    EXPECT_EQ(InsideOutside(empty, rect, glm::ivec3(255), 60).first, 0);
}

TEST_F(UiRenderTest, AFillAmountCutsTheImageWhereItsMethodSays) {
    struct Case {
        const char* name;
        engine::FillMethod method;
        float amount;
        glm::vec2 filled; // a point of the rect as fractions, that must show
        glm::vec2 empty;  // one that must not
    };
    // Fractions count from the lower-left corner. The radial points follow a clockwise sweep from
    // the top: a quarter shows the upper right, and at three quarters only the upper left is still
    // missing.
    const Case cases[] = {
        {"horizontal", engine::FillMethod::Horizontal, 0.3f, {0.15f, 0.5f}, {0.5f, 0.5f}},
        {"vertical", engine::FillMethod::Vertical, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
        {"radial quarter", engine::FillMethod::Radial, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},
        {"radial three quarters", engine::FillMethod::Radial, 0.75f, {0.25f, 0.25f}, {0.25f, 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp has already made the scene for the first case; later cases need a new one, or the
        // earlier bars would still be drawn.
        if (&c != cases) {
            Fresh();
        }
        engine::GameObject* bar = Element("Bar", canvas, engine::Vec2(0.0f), engine::Vec2(600.0f, 600.0f));
        auto* image = bar->AddComponent<engine::Image>();
        image->SetColor(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
        image->SetFillMethod(c.method);
        image->SetFillAmount(c.amount);
        Frame f = Render(c.name);
        engine::Rect r = bar->GetComponent<engine::RectTransform>()->ScreenRect();
        // Turns a fraction into a pixel: 0.15 of a 150-pixel width lies 22 whole pixels in from
        // the left edge.
        auto pixel = [&](glm::vec2 frac) {
            glm::vec2 p = r.min + frac * r.Size();
            return f.At(static_cast<int>(p.x), static_cast<int>(p.y));
        };
        EXPECT_TRUE(Frame::Near(pixel(c.filled), glm::ivec3(255, 0, 0), 10));
        // The wide tolerance makes this strict: a pixel that is only partly red would still count
        // as near and fail.
        EXPECT_FALSE(Frame::Near(pixel(c.empty), glm::ivec3(255, 0, 0), 100));
        auto [inside, outside] = InsideOutside(f, r, glm::ivec3(255, 0, 0), 10);
        int area = static_cast<int>(r.Width() * r.Height());
        // For 150 by 150 pixels the area is 22500, so an amount of 0.3 expects 6750, give or take
        // 900.
        EXPECT_NEAR(inside, area * c.amount, area * 0.04f) << "the shown part matches the amount";
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(UiRenderTest, AMaskClipsWhatScrollsOutOfItsViewport) {
    engine::GameObject* viewport =
        Element("Viewport", canvas, engine::Vec2(0.0f), engine::Vec2(400.0f, 400.0f));
    viewport->AddComponent<engine::RectMask>();
    // Taller than the viewport and shifted down, so without the mask a good part of it would be
    // drawn below.
    engine::GameObject* content =
        Element("Content", viewport, engine::Vec2(0.0f, -300.0f), engine::Vec2(300.0f, 1200.0f));
    content->AddComponent<engine::Image>()->SetColor(glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    Frame f = Render("mask");
    engine::Rect view = viewport->GetComponent<engine::RectTransform>()->ScreenRect();
    auto [inside, outside] = InsideOutside(f, view, glm::ivec3(0, 255, 0), 10);
    // The content is 300 units wide in a 400-unit viewport, hence 0.75; the 0.7 leaves room for
    // edges. At 100 by 100 pixels that asks for more than 5250.
    EXPECT_GT(inside, 0.7f * view.Width() * view.Height() * 0.75f)
        << "the content fills the viewport's width it covers";
    EXPECT_EQ(outside, 0) << "none of it shows past the viewport";
}

TEST_F(UiRenderTest, ButtonsShowTheirStateTintAndAlphaFades) {
    engine::GameObject* panel = Element("Panel", canvas, engine::Vec2(0.0f), engine::Vec2(400.0f, 400.0f));
    auto* image = panel->AddComponent<engine::Image>();
    image->SetColor(glm::vec4(1.0f));
    Frame normal = Render();
    image->SetTint(glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)); // as a pressed Selectable sets it
    Frame pressed = Render();
    // The tint goes back to white first; otherwise the grey alone could satisfy the last check,
    // whatever the alpha did.
    image->SetTint(glm::vec4(1.0f));
    image->GetMaterial()->SetFloat("_Alpha", 0.0f);
    Frame faded = Render();
    engine::Rect r = panel->GetComponent<engine::RectTransform>()->ScreenRect();
    glm::ivec2 c(static_cast<int>(r.Center().x), static_cast<int>(r.Center().y));
    EXPECT_TRUE(Frame::Near(normal.At(c.x, c.y), glm::ivec3(255), 2));
    // The tint multiplies the colour: 255 * 0.5 is 127.5, shown as about 128.
    EXPECT_TRUE(Frame::Near(pressed.At(c.x, c.y), glm::ivec3(128), 3));
    EXPECT_FALSE(Frame::Near(faded.At(c.x, c.y), glm::ivec3(255), 40)) << "_Alpha 0 hides the image";
}

TEST_F(UiRenderTest, AMissingFontLosesTextButNothingElse) {
    // Must exist before Init(), which is where the missing font is reported.
    engine::LogCapture log;
    Renderer fontless;
    Renderer::Settings settings;
    settings.fontPaths = {"/nonexistent/NoSuchFont.ttf"};
    ASSERT_TRUE(fontless.Init(settings)) << "the renderer starts without a font";
    EXPECT_FALSE(fontless.Font().Ok());
    int errors = 0;
    for (const auto& line : log.Lines()) {
        errors += line.level == engine::LogLevel::Error ? 1 : 0;
    }
    EXPECT_EQ(errors, 1) << "one clear line";
    EXPECT_TRUE(log.ContainsPart("NoSuchFont.ttf"));

    engine::GameObject* box = Element("Label", canvas, engine::Vec2(0.0f), engine::Vec2(500.0f, 200.0f));
    box->AddComponent<engine::Text>("NO FONT")->SetColor(glm::vec4(1.0f));
    engine::GameObject* panel =
        Element("Panel", canvas, engine::Vec2(0.0f, -400.0f), engine::Vec2(300.0f, 100.0f));
    panel->AddComponent<engine::Image>()->SetColor(glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    // Render() would use the fixture's own renderer, which has a font, so its steps are repeated
    // here for `fontless`.
    target.Bind();
    fontless.Render(*app);
    Frame f{kWidth, kHeight, RenderTarget::ReadPixels(kWidth, kHeight)};
    RenderTarget::BindDefault();
    engine::Rect label = box->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_EQ(InsideOutside(f, label, glm::ivec3(255), 60).first, 0) << "no letters";
    engine::Rect image = panel->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_GT(InsideOutside(f, image, glm::ivec3(0, 0, 255), 10).first, 100)
        << "the rest of the interface still draws";
}
