/*
 * Passes storage requests on to hooks the page puts on Module; where a hook is missing, the call
 * does nothing. Lasting asks the page which store it uses, and SayIfNotLasting builds on it to
 * warn at most once.
 */
#include "app/web/WebStorage.h"

#include "engine/core/Log.h"

#include <emscripten.h>

namespace drenchwick::web {

namespace {
// clang-format off
EM_JS(int, JsStorageLasting, (), { return Module.drenchwickStorage === 'indexeddb' ? 1 : 0; });
EM_JS(void, JsSave, (), { if (Module.drenchwickSave) Module.drenchwickSave(); });
EM_JS(void, JsAskPersistence, (), { if (Module.drenchwickAskPersistence) Module.drenchwickAskPersistence(); });
EM_JS(void, JsToast, (const char* text), {
    if (window.drenchwickPage) window.drenchwickPage.toast(UTF8ToString(text));
});
// clang-format on
bool g_Said = false;
} // namespace

bool WebStorage::Lasting() {
    return JsStorageLasting() != 0;
}

void WebStorage::Save() {
    JsSave();
}

void WebStorage::AskPersistence() {
    JsAskPersistence();
}

void WebStorage::SayIfNotLasting() {
    // While saves do last, g_Said stays false, so each later call asks the page again.
    if (g_Said || Lasting()) {
        return;
    }
    g_Said = true;
    engine::Log::Warning("[Storage] This browser keeps no saves for this page (no IndexedDB); progress lasts "
                         "until the page closes");
    JsToast("This browser keeps no saves here: your progress lasts until the page closes.");
}

} // namespace drenchwick::web
