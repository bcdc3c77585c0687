#pragma once

#include <string>

namespace engine {

// Says once, as an error (so it reaches the log and stderr), that a file cannot be written and
// what that costs the player, rather than once per failed write; after the file is written
// again, a new failure is reported anew.
class WriteFailureLog {
public:
    void Failed(const std::string& line); // the whole line, tag first
    void Succeeded();
    bool Failing() const { return m_Failing; }

private:
    bool m_Failing = false;
};

} // namespace engine
