#include "app/common/GameSession.h"
#include "app/common/Options.h"
#include "app/web/WebRunner.h"
#include "app/web/WebStorage.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <emscripten.h>
#include <string>
#include <vector>

namespace {

using drenchwick::app::GameSession;
using drenchwick::web::WebRunner;

// The page plays for as long as it is open: these live until it closes.
GameSession* g_Session = nullptr;
WebRunner* g_Runner = nullptr;

// clang-format off
EM_JS(void, JsProblem, (const char* text), {
    var t = UTF8ToString(text);
    if (window.drenchwickPage) window.drenchwickPage.problem(t); else console.error(t);
});
// clang-format on

void Problem(const std::string& text) {
    JsProblem(text.c_str());
}

} // namespace

// What the page is doing, as one JSON object (tests and the browser's console read it).
extern "C" EMSCRIPTEN_KEEPALIVE const char* drenchwick_status() {
    static std::string text;
    text = g_Runner ? g_Runner->Status() : "{}";
    return text.c_str();
}

// Where a tap presses the named button (see WebRunner::ButtonAt).
extern "C" EMSCRIPTEN_KEEPALIVE const char* drenchwick_button(const char* name) {
    static std::string text;
    text = g_Runner && name ? g_Runner->ButtonAt(name) : "null";
    return text.c_str();
}

int main(int argc, char** argv) {
    using namespace drenchwick;
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        // The address's settings are only for trying things out: a bad one is dropped, not fatal.
        std::fprintf(stderr, "drenchwick: %s; the page plays with its defaults\n", parsed.error.c_str());
        parsed = app::ParseOptions({});
    }
    app::Options options = parsed.options;
    options.dataDir = web::WebStorage::kDataDir;
    options.contentDir = app::DefaultContentDir();
    options.saveJournal = false;
    const bool autopilot = std::find(args.begin(), args.end(), "--autopilot") != args.end();

    g_Session = new GameSession(options, &web::WebStorage::Save);
    if (!g_Session->Ok()) {
        std::string text = "The game's data is damaged, so it cannot start:";
        for (const std::string& e : g_Session->Errors()) {
            text += "\n" + e;
        }
        Problem(text);
        return 1;
    }
    web::WebStorage::Save(); // a damaged save set aside is kept in the browser's storage at once
    g_Runner = new WebRunner(*g_Session, options, autopilot);
    std::string error;
    if (!g_Runner->Start(error)) {
        engine::Log::Error("[Page] " + error);
        Problem(error);
        return 1;
    }
    return 0;
}
