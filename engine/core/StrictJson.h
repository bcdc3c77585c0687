#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// JSON from a file the program did not write in this session, read without surprises: the
// nesting is bounded while the text is read (nothing recursive ever sees a deep document),
// and a key given twice in one object is reported instead of the last one silently winning.
class StrictJson {
public:
    struct Result {
        std::optional<nlohmann::json> value; // empty when the text is not JSON or nests too deep
        std::string error;                   // why it is empty
        std::vector<std::string> duplicates; // paths ("a.b[2].c") of keys given twice; the last is kept
    };

    static Result Parse(std::string_view text, int maxDepth);

    // A value as an error message may quote it: scalars in full (long texts cut short),
    // lists and objects by their size, never by walking into them.
    static std::string Describe(const nlohmann::json& value);
};

} // namespace engine
