#pragma once

#include <string>
#include <vector>

namespace drenchwick {

// Every problem found in the designer data, each naming the file, the place inside it
// and what was expected: "content/stages/stage2.json: waves[3].enemies[0].enemy: unknown enemy ...".
class ContentErrors {
public:
    void Add(const std::string& file, const std::string& path, const std::string& message);
    const std::vector<std::string>& All() const { return m_Errors; }
    bool Empty() const { return m_Errors.empty(); }

private:
    std::vector<std::string> m_Errors;
};

} // namespace drenchwick
