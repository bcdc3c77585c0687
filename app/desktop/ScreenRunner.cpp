/*
 * Puts the game on one named screen and writes that screen out as a PNG, a layout report or both.
 * Run is the entry: given a screenshot path it hands over to Picture, which needs a graphics
 * context; otherwise it collects the layout with only a font to measure text. Both paths set the
 * text metrics before Stage, so the screen is built with the measurements it will be reported or
 * drawn with.
 */
#include "app/desktop/ScreenRunner.h"

#include "app/common/GameSession.h"
#include "app/common/LayoutReport.h"
#include "app/common/ScreenStager.h"
#include "app/desktop/OffscreenContext.h"
#include "app/render/FontAtlas.h"
#include "app/render/PngFile.h"
#include "app/render/RenderTarget.h"
#include "app/render/Renderer.h"
#include "engine/app/Application.h"
#include "engine/ui/UiSystem.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace drenchwick::desktop {

std::string ScreenRunner::ThrowawayDataDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        base = "/tmp";
    }
    std::string pattern = (base / "drenchwick-screen-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so after success pattern holds the path of a new
    // folder that nobody else is using.
    if (!mkdtemp(pattern.data())) {
        return std::string();
    }
    return pattern;
}

// The screen size is set before the stager runs, so the staged screen is laid out for the
// requested picture. The flag passed on is true only when the user named no data folder of their
// own.
bool ScreenRunner::Stage(std::string& error) {
    engine::Application& app = m_Session->App();
    app.SetScreenSize(
        engine::Vec2(static_cast<float>(m_Options.width), static_cast<float>(m_Options.height)));
    return app::ScreenStager::Stage(app, m_Session->GameSceneIndex(), m_Options.screen,
                                    !m_Options.dataDirGiven, error);
}

int ScreenRunner::Run() {
    if (!m_Options.screenshot.empty()) {
        return Picture();
    }
    // No drawing: the font alone measures the texts.
    auto font = std::make_shared<render::FontAtlas>();
    std::vector<std::string> paths;
    // The list of default paths ends with a null pointer.
    for (const char* const* p = render::FontAtlas::kDefaultPaths; *p; ++p) {
        paths.emplace_back(*p);
    }
    // A font that cannot be loaded is not an error: the report is still written, using the metrics
    // the UI already has.
    if (font->Load(paths)) {
        m_Session->App().Ui().SetTextMetrics(font);
    }
    std::string error;
    if (!Stage(error)) {
        std::fprintf(stderr, "drenchwick: cannot show the %s screen: %s\n", m_Options.screen.c_str(),
                     error.c_str());
        return 1;
    }
    std::vector<app::LayoutWidget> widgets = app::LayoutReport::Collect(m_Session->App());
    if (!app::LayoutReport::Write(m_Options.layoutReport, m_Options.screen, widgets, error)) {
        std::fprintf(stderr, "drenchwick: %s\n", error.c_str());
        return 1;
    }
    std::printf("drenchwick: wrote %s (%zu widgets of the %s screen at %d x %d)\n",
                m_Options.layoutReport.c_str(), widgets.size(), m_Options.screen.c_str(), m_Options.width,
                m_Options.height);
    return 0;
}

int ScreenRunner::Picture() {
    // Declared before the renderer and the target so that it is destroyed after them, since both
    // hold GL objects that need a live context.
    std::unique_ptr<OffscreenContext> context =
        OffscreenContext::Open(glm::ivec2(m_Options.width, m_Options.height));
    if (!context) {
        return 1;
    }
    render::Renderer renderer;
    render::RenderTarget target;
    if (!renderer.Init(render::Renderer::Settings{}) || !target.Create(m_Options.width, m_Options.height)) {
        std::fprintf(stderr, "drenchwick: the renderer cannot start (see the log)\n");
        return 1;
    }
    engine::Application& app = m_Session->App();
    if (renderer.Font().Ok()) {
        app.Ui().SetTextMetrics(renderer.SharedFont());
    }
    std::string error;
    if (!Stage(error)) {
        std::fprintf(stderr, "drenchwick: cannot show the %s screen: %s\n", m_Options.screen.c_str(),
                     error.c_str());
        return 1;
    }
    // The report is optional here and comes before the picture, so if it cannot be written no
    // picture is made.
    if (!m_Options.layoutReport.empty()) {
        std::vector<app::LayoutWidget> widgets = app::LayoutReport::Collect(app);
        if (!app::LayoutReport::Write(m_Options.layoutReport, m_Options.screen, widgets, error)) {
            std::fprintf(stderr, "drenchwick: %s\n", error.c_str());
            return 1;
        }
    }
    // No frame is ticked between staging and drawing, so the layout is brought up to date by hand.
    app.Ui().UpdateLayout();
    target.Bind();
    renderer.Render(app);
    // ReadPixels is given only a size and reads whatever is bound, so it has to run before
    // BindDefault.
    std::vector<std::uint8_t> pixels = render::RenderTarget::ReadPixels(m_Options.width, m_Options.height);
    render::RenderTarget::BindDefault();
    if (!render::PngFile::Write(m_Options.screenshot, m_Options.width, m_Options.height, pixels)) {
        std::fprintf(stderr, "drenchwick: cannot write %s\n", m_Options.screenshot.c_str());
        return 1;
    }
    std::printf("drenchwick: wrote %s (%d x %d, the %s screen)\n", m_Options.screenshot.c_str(),
                m_Options.width, m_Options.height, m_Options.screen.c_str());
    return 0;
}

} // namespace drenchwick::desktop
