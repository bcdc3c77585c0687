#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace drenchwick {

// The models the content may name for an enemy's look or a prop. Every front end that draws
// has a model for each of them, so a name outside this list would draw nothing meant.
class ModelNames {
public:
    static const std::vector<std::string_view>& ForEnemies();
    static const std::vector<std::string_view>& ForProps();
    static bool Contains(const std::vector<std::string_view>& names, std::string_view name);
    static std::string Listed(const std::vector<std::string_view>& names); // "a, b or c", for errors
};

} // namespace drenchwick
