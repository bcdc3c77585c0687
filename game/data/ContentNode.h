#pragma once

#include "game/data/ContentErrors.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace drenchwick {

// A place in a content file, with strict typed reads. Every read that fails records an
// error naming the file and the path, and returns a safe value so reading can go on and
// report everything at once. Every number has a range: a field that names none still gets
// one a designer would accept (kLargest), so a typo cannot reach the simulation as 3e38.
class ContentNode {
public:
    static constexpr float kLargest = 1e6f;      // beyond it no number of this game means anything
    static constexpr float kFarthest = 10000.0f; // world units, for positions and sizes
    static constexpr int kMostItems = 1000;      // in a list that names no limit of its own
    static constexpr int kDeepest = 12;          // nesting; the files need 6
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    ContentNode(const nlohmann::json* value, std::string file, std::string path, ContentErrors* errors);

    static std::optional<nlohmann::json> ParseFile(const std::string& file, ContentErrors& errors);

    const std::string& File() const { return m_File; }
    const std::string& Path() const { return m_Path; }
    bool Valid() const { return m_Value != nullptr; }
    const nlohmann::json* Json() const { return m_Value; }

    // An object whose fields are all in `allowed`; reports unknown ones.
    bool ExpectObject(const std::vector<const char*>& allowed);
    bool Has(const char* key) const;
    bool HasText(const char* key) const; // present and a text, so checking the name it gives makes sense

    float Float(const char* key, std::optional<float> fallback = std::nullopt, float min = -kLargest,
                float max = kLargest);
    int Int(const char* key, std::optional<int> fallback = std::nullopt,
            int min = -static_cast<int>(kLargest), int max = static_cast<int>(kLargest));
    bool Bool(const char* key, std::optional<bool> fallback = std::nullopt);
    std::string String(const char* key, std::optional<std::string> fallback = std::nullopt);
    std::vector<std::string> StringArray(const char* key, bool required = true);
    glm::vec4 Color(const char* key,
                    std::optional<glm::vec4> fallback = std::nullopt); // [r, g, b] or [r, g, b, a], 0..1
    // [x, z], each within +-limit.
    glm::vec2 Vec2(const char* key, std::optional<glm::vec2> fallback = std::nullopt,
                   float limit = kFarthest);
    std::vector<ContentNode> Array(const char* key, bool required = true, int maxItems = kMostItems);
    // This node itself, as a list item: a whole number or a pair [x, z].
    std::optional<int> AsInt(int min, int max);
    std::optional<glm::vec2> AsVec2(float limit = kFarthest);
    ContentNode Child(const char* key, bool required = true);
    std::vector<std::pair<std::string, ContentNode>> Members(); // of this object, in key order

    void Error(const std::string& message) const;                    // at this node
    void ErrorAt(const char* key, const std::string& message) const; // at one of its fields
    std::string PathOf(const char* key) const;

private:
    const nlohmann::json* Field(const char* key, const char* expected, bool required) const;

    const nlohmann::json* m_Value;
    std::string m_File;
    std::string m_Path;
    ContentErrors* m_Errors;
};

std::string JsonTypeName(const nlohmann::json& value); // "a number", "a text", ...

} // namespace drenchwick
