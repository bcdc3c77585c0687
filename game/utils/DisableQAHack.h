#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace com::qelm::drenchwick::utils {

// Keeps an object meant only for quality assurance hidden unless the remote "debug_v" is a
// version at or below the application's own, and follows later changes of that value.
class DisableQAHack : public engine::Component {
public:
    // Whether `appVersion` is at or above the remote debug version. A text that is not a
    // version counts as no match: the objects stay hidden.
    static bool IsDebugVersion(const std::string& appVersion);

    void UpdateState();

    // [SECTION] Lifecycle
    void Start() override;
    void OnDestroy() override;

private:
    std::string m_Warned; // the bad version text last reported, so a text is reported once
};

} // namespace com::qelm::drenchwick::utils
