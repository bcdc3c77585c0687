#pragma once

#include "engine/services/LoggedReview.h"

#include <string>

namespace engine {

// The desktop's stand-in for a store: each launched review flow is recorded in a JSON file
// in the data folder ({"requests": [{"time": local time, "version": app version}, ...]}),
// so it can be inspected, and logged. Reads the local clock.
class FileReview : public LoggedReview {
public:
    FileReview(std::string path, std::string version);

    void RecordLaunch() override;

private:
    std::string m_Path;
    std::string m_Version;
};

} // namespace engine
