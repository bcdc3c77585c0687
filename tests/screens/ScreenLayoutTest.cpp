// The game's screens staged as a player reaches them, laid out at phone, desktop and extreme
// window shapes, and checked by the interface's own layout data. Each render is kept under
// the build folder for a person to look at.

#include "app/common/GameSession.h"
#include "app/common/LayoutReport.h"
#include "app/common/Options.h"
#include "app/common/ScreenStager.h"
#include "app/render/EglContext.h"
#include "app/render/IconAtlas.h"
#include "app/render/PngFile.h"
#include "app/render/RenderTarget.h"
#include "app/render/Renderer.h"
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/Icons.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/common.hpp>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace drenchwick::app {
namespace {

// Stages a named game screen through a real session and renderer, then lays that one staged screen
// out at several window sizes and judges it by the collected widget rectangles. SetUp builds the
// session, gives the interface its font and stages the screen; a test body then resizes before it
// collects, since the rectangles belong to the current window size. The general test also renders
// the screen and reads the pixels back, to tell real pictures from plain fills. Two further suites
// reuse the fixture for the boss bar and the upgrade cards, and a last test checks the icon names
// found in the content against the atlas.
struct Size {
    int width;
    int height;
};

// The first entry is also the size the screen is staged at in SetUp, so reordering the list
// changes the starting layout of the fixture's tests.
const Size kSizes[] = {{540, 960}, {1280, 720}, {1000, 500}, {2000, 300}, {300, 900}};
// Used both ways: it widens the screen bounds and shrinks the area that counts as an overlap.
constexpr float kSlack = 0.5f; // pixels: rounding of the layout, never a real overflow

// Text for failure messages. The casts cut fractions off, so two widgets that differ by less than
// a pixel can print the same numbers.
std::string Describe(const LayoutWidget& w) {
    return w.panel + "/" + w.name + " [" + std::to_string(static_cast<int>(w.Visible().min.x)) + ", " +
           std::to_string(static_cast<int>(w.Visible().min.y)) + ", " +
           std::to_string(static_cast<int>(w.Visible().Width())) + " x " +
           std::to_string(static_cast<int>(w.Visible().Height())) + "]";
}

// The walk starts at the parent, so an object is not its own ancestor, and a null object below
// gives false.
bool IsAncestor(const engine::GameObject* above, const engine::GameObject* below) {
    for (const engine::Transform* t = below ? below->GetTransform().Parent() : nullptr; t; t = t->Parent()) {
        if (&t->Owner() == above) {
            return true;
        }
    }
    return false;
}

// Picks the widgets that must stay on screen and apart. Icons and plain backgrounds are left out
// because they may lie under a text or button.
bool Counts(const LayoutWidget& w) {
    return w.kind == "text" || w.kind == "button";
}

// The rectangles must share more than half a pixel on both axes. With a right edge at 100, a
// neighbour starting at 99.6 passes, while one starting at 99.4 overlaps if their rows meet too.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x - kSlack && b.min.x < a.max.x - kSlack && a.min.y < b.max.y - kSlack &&
           b.min.y < a.max.y - kSlack;
}

// One off-screen context for the suite; a session staged once per screen, laid out at every size.
class ScreenLayoutTest : public ::testing::TestWithParam<const char*> {
protected:
    // Runs once for each suite built on this fixture. The null check lets later suites reuse the
    // first context, and after a failed creation the next suite tries again.
    static void SetUpTestSuite() {
        // Asks Mesa's software rasteriser to draw without worker threads. It must be set before
        // the context is created, and the last argument keeps a value already set in the
        // environment.
        setenv("LP_NUM_THREADS", "0", 0);
        if (!s_Context) {
            s_Context = render::EglContext::Create(s_Error).release();
        }
    }

    // The order matters: the renderer needs the context, the interface takes its text metrics from
    // the renderer's font, and the window size and metrics are in place before the screen is
    // staged.
    void SetUp() override {
        ASSERT_NE(s_Context, nullptr) << "No off-screen OpenGL context: " << s_Error;
        // The screen name and process id keep tests running in parallel processes out of each
        // other's data.
        m_DataDir = std::filesystem::temp_directory_path() /
                    ("drenchwick-screen-test-" + std::string(GetParam()) + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_DataDir);
        ParseResult parsed = ParseOptions({"--data-dir", m_DataDir.string()});
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        m_Session = std::make_unique<GameSession>(parsed.options);
        ASSERT_TRUE(m_Session->Ok());
        m_Renderer = std::make_unique<render::Renderer>();
        ASSERT_TRUE(m_Renderer->Init(render::Renderer::Settings{}));
        ASSERT_TRUE(m_Renderer->Font().Ok()) << "the texts cannot be measured without the font";
        App().Ui().SetTextMetrics(m_Renderer->SharedFont());
        Resize(kSizes[0]);
        std::string error;
        ASSERT_TRUE(ScreenStager::Stage(App(), m_Session->GameSceneIndex(), GetParam(), true, error))
            << error;
    }

    // Undoes SetUp in reverse and deletes the data folder only after the session that was given it
    // is gone. It also runs when SetUp stopped early, where the pointers may still be null.
    void TearDown() override {
        m_Renderer.reset();
        m_Session.reset();
        std::filesystem::remove_all(m_DataDir);
    }

    engine::Application& App() { return m_Session->App(); }
    void Resize(const Size& size) {
        App().SetScreenSize(engine::Vec2(static_cast<float>(size.width), static_cast<float>(size.height)));
    }

    // Draws the screen and keeps the picture for a person to look at.
    std::vector<std::uint8_t> Render(const Size& size) {
        render::RenderTarget target;
        EXPECT_TRUE(target.Create(size.width, size.height));
        target.Bind();
        m_Renderer->Render(App());
        // ReadPixels is given a size but no target, so it has to run while the target is still
        // bound.
        std::vector<std::uint8_t> pixels = render::RenderTarget::ReadPixels(size.width, size.height);
        render::RenderTarget::BindDefault();
        std::filesystem::create_directories(DRENCHWICK_SCREEN_DIR);
        // One file per screen and size, such as menu-540x960.png.
        std::string path = std::string(DRENCHWICK_SCREEN_DIR) + "/" + GetParam() + "-" +
                           std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
        EXPECT_TRUE(render::PngFile::Write(path, size.width, size.height, pixels)) << path;
        return pixels;
    }

    // Released from its unique_ptr and shared by all suites on this fixture, so it outlives each
    // single test.
    static render::EglContext* s_Context;
    // Carries the reason from SetUpTestSuite to the assertion in SetUp, where it can be reported.
    static std::string s_Error;
    std::filesystem::path m_DataDir;
    std::unique_ptr<GameSession> m_Session;
    std::unique_ptr<render::Renderer> m_Renderer;
};

render::EglContext* ScreenLayoutTest::s_Context = nullptr;
std::string ScreenLayoutTest::s_Error;

TEST_P(ScreenLayoutTest, EveryButtonAndTextStaysOnScreenClearOfTheOthersAndInsideItsView) {
    for (const Size& size : kSizes) {
        SCOPED_TRACE(std::string(GetParam()) + " at " + std::to_string(size.width) + " x " +
                     std::to_string(size.height));
        Resize(size);
        std::vector<LayoutWidget> widgets = LayoutReport::Collect(App());
        std::vector<std::uint8_t> pixels = Render(size);
        // Reaches half a pixel past each edge: a 540 x 960 window accepts corners from -0.5 to
        // 540.5 across and to 960.5 down.
        const engine::Rect screen{engine::Vec2(-kSlack),
                                  engine::Vec2(size.width + kSlack, size.height + kSlack)};

        // Points into widgets, which must not change while the map is in use. It is filled before
        // the Counts filter, so scroll views can be looked up further down.
        std::map<const engine::GameObject*, const LayoutWidget*> byObject;
        int counted = 0;
        for (const LayoutWidget& w : widgets) {
            byObject[w.object] = &w;
            if (!Counts(w)) {
                continue;
            }
            ++counted;
            engine::Rect shown = w.Visible();
            EXPECT_TRUE(screen.Contains(shown.min) && screen.Contains(shown.max))
                << Describe(w) << " leaves the screen";
        }
        EXPECT_GT(counted, 2) << "the screen shows next to nothing";

        for (std::size_t i = 0; i < widgets.size(); ++i) {
            for (std::size_t j = i + 1; j < widgets.size(); ++j) {
                const LayoutWidget& a = widgets[i];
                const LayoutWidget& b = widgets[j];
                // Only pairs within one panel are compared, as a panel may rightly cover another.
                if (!Counts(a) || !Counts(b) || a.panel != b.panel || IsAncestor(a.object, b.object) ||
                    IsAncestor(b.object, a.object)) {
                    continue; // a button's own label lies on it by design
                }
                EXPECT_FALSE(Overlap(a.Visible(), b.Visible())) << Describe(a) << " overlaps " << Describe(b);
            }
        }

        // A picture shows as a picture: much of it differs from the fill it lies on (its corner).
        // Only on the panel drawn last; the others may lie under its dim.
        const std::string top = widgets.empty() ? std::string() : widgets.back().panel;
        for (const LayoutWidget& w : widgets) {
            engine::Rect r = w.Visible();
            // These limits also keep the pixel reads in range. At width 540 a right edge of 540.4
            // gives a last column of 539, and the eight-pixel minimum leaves an area to sample
            // after the one-pixel inset.
            if (w.kind != "icon" || w.panel != top || w.clipped || r.Width() < 8.0f || r.Height() < 8.0f ||
                !(screen.Contains(r.min) && screen.Contains(r.max))) {
                continue;
            }
            // Reads red, green and blue and ignores alpha. At width 540, pixel (2, 1) starts at
            // byte (540 + 2) * 4 = 2168.
            auto at = [&](int x, int y) {
                std::size_t o = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) +
                                 static_cast<std::size_t>(x)) *
                                4u;
                return glm::ivec3(pixels[o], pixels[o + 1], pixels[o + 2]);
            };
            int x0 = static_cast<int>(r.min.x) + 1, y0 = static_cast<int>(r.min.y) + 1;
            int x1 = static_cast<int>(r.max.x) - 1, y1 = static_cast<int>(r.max.y) - 1;
            glm::ivec3 fill = at(x0, y0);
            int differ = 0, all = 0;
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    glm::ivec3 d = glm::abs(at(x, y) - fill);
                    // A pixel counts when its most different channel is more than 40 away from the
                    // fill, so slight shading does not pass for a picture.
                    differ += std::max(d.x, std::max(d.y, d.z)) > 40;
                    ++all;
                }
            }
            // An icon from 0 to 20 on both axes samples 19 x 19 = 361 pixels, so at least 73 must
            // differ.
            EXPECT_GT(differ, all / 5) << Describe(w) << " looks like a plain square";
        }

        // Whatever lies in a scroll view is cut to the view.
        for (const LayoutWidget& w : widgets) {
            // Climbs to the nearest scroll view and stops there; a widget with none above it is
            // not checked.
            for (const engine::Transform* t = w.object->GetTransform().Parent(); t; t = t->Parent()) {
                if (!t->Owner().GetComponent<engine::ScrollRect>()) {
                    continue;
                }
                auto view = byObject.find(&t->Owner());
                ASSERT_NE(view, byObject.end()) << w.name << " lies in a scroll view that is not on screen";
                EXPECT_TRUE(w.clipped) << Describe(w) << " is not clipped";
                // Compared without slack, so the clip must be exactly the view's own rectangle.
                EXPECT_TRUE(w.clip == view->second->rect) << Describe(w) << " is not cut at its view's edges";
                break;
            }
        }
    }
}

// A run's display: the boss's bar and its picture lie clear of the pause button, whose panel is
// not the display's, at every window shape.
using HudLayoutTest = ScreenLayoutTest;

TEST_P(HudLayoutTest, TheBossBarClearsThePauseButton) {
    for (const Size& size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        Resize(size);
        std::vector<LayoutWidget> widgets = LayoutReport::Collect(App());
        const LayoutWidget* pause = nullptr;
        std::vector<const LayoutWidget*> boss;
        for (const LayoutWidget& w : widgets) {
            if (w.name == "PauseButton") {
                // Rendering is not needed here; the widget rectangles are enough.
                pause = &w;
            } else if (w.name.rfind("Boss", 0) == 0) {
                // Collects every widget whose name starts with "Boss", whatever its kind, so the
                // picture is held to the same rule as the texts.
                boss.push_back(&w);
            }
        }
        // Fatal, because the loop below dereferences the pointer.
        ASSERT_NE(pause, nullptr);
        ASSERT_GE(boss.size(), 3u) << "the sample run has a boss, so its bar shows";
        for (const LayoutWidget* w : boss) {
            EXPECT_FALSE(Overlap(w->Visible(), pause->Visible()))
                << Describe(*w) << " lies under the pause button";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Hud, HudLayoutTest, ::testing::Values("hud"));

// The card sample is a full offer, as a level-up in a run shows it, at every window shape.
using CardsLayoutTest = ScreenLayoutTest;

TEST_P(CardsLayoutTest, TheSamplePanelShowsThreeCards) {
    for (const Size& size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        Resize(size);
        int cards = 0;
        for (const LayoutWidget& w : LayoutReport::Collect(App())) {
            // The kind test keeps a card's labels and pictures out of the count, even if their
            // names share the prefix.
            cards += w.kind == "button" && w.name.rfind("UpgradeCard", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(cards, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, CardsLayoutTest, ::testing::Values("cards"));

// Every picture the content or the interface names is one the renderer can draw.
TEST(ScreenPicturesTest, EveryNamedPictureIsDrawn) {
    render::IconAtlas atlas;
    std::vector<std::string> names = {Icons::kCoin, Icons::kLife, Icons::kGoldBar};
    // A std::function rather than a plain lambda, because it calls itself to walk nested objects
    // and arrays.
    std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& node) {
        if (node.is_object()) {
            for (auto it = node.begin(); it != node.end(); ++it) {
                // An "icon" key that holds something other than a string adds no name, but is
                // still walked for deeper ones.
                if (it.key() == "icon" && it->is_string()) {
                    names.push_back(it->get<std::string>());
                }
                collect(*it);
            }
        } else if (node.is_array()) {
            for (const auto& child : node) {
                collect(child);
            }
        }
    };
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DefaultContentDir())) {
        if (entry.path().extension() == ".json") {
            std::ifstream in(entry.path());
            // With exceptions off, malformed text gives a discarded value, which is neither object
            // nor array and so adds no names.
            collect(nlohmann::json::parse(in, nullptr, false));
            ++files;
        }
    }
    ASSERT_GT(files, 0);
    // Three names come from the interface, so at least eight must have been found in the content.
    // Repeated names count each time.
    ASSERT_GT(names.size(), 10u) << "the content names its upgrades' pictures";
    for (const std::string& name : names) {
        glm::vec2 lo, hi;
        EXPECT_TRUE(atlas.Find(name, lo, hi)) << "no picture for " << name;
    }
}

// The last argument names each case after its screen instead of its index. Google Test needs such
// names to be unique and made of letters, digits or underscores, which also binds any screen added
// here.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest,
                         ::testing::Values("menu", "shop", "cards", "revive", "chest", "victory", "gameover",
                                           "hud", "pause", "settings"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
} // namespace drenchwick::app
