/*
 * Shows or hides its object by the application's version, at Start and again on each remote
 * update. The static check decides on its own and can be asked without an instance. The update
 * adds a warning for text that does not parse.
 */
#include "game/utils/DisableQAHack.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/utils/RemoteConfig.h"
#include "game/utils/VersionNumber.h"

namespace com::qelm::drenchwick::utils {

bool DisableQAHack::IsDebugVersion(const std::string& appVersion) {
    std::optional<VersionNumber> debug = VersionNumber::Parse(RemoteConfig::DebugVersion());
    std::optional<VersionNumber> app = VersionNumber::Parse(appVersion);
    // Equal versions pass: a remote 1.2.0 shows the object in 1.2.0 and 1.3.0, not in 1.1.9.
    return debug && app && VersionNumber::Compare(*app, *debug) >= 0;
}

void DisableQAHack::Start() {
    UpdateState();
    // Hiding the object does not end this subscription, so a later value can show it again.
    RemoteConfig::OnUpdated.Add(this, &DisableQAHack::UpdateState);
}

void DisableQAHack::UpdateState() {
    const std::string& appVersion = App().Version();
    const std::string debugVersion = RemoteConfig::DebugVersion();
    for (const std::string* text : {&debugVersion, static_cast<const std::string*>(&appVersion)}) {
        if (!VersionNumber::Parse(*text) && m_Warned != *text) {
            m_Warned = *text;
            engine::Log::Warning("[DisableQAHack] \"" + *text +
                                 "\" is not a version (two to four numbers with dots); \"" +
                                 GetGameObject().Name() + "\" stays hidden");
        }
    }
    GetGameObject().SetActive(IsDebugVersion(appVersion));
}

void DisableQAHack::OnDestroy() {
    RemoteConfig::OnUpdated.Remove(this, &DisableQAHack::UpdateState);
}

} // namespace com::qelm::drenchwick::utils
