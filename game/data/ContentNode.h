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
// report everything at once.
class ContentNode {
public:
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

    float Float(const char* key, std::optional<float> fallback = std::nullopt,
                float min = -std::numeric_limits<float>::infinity(),
                float max = std::numeric_limits<float>::infinity());
    int Int(const char* key, std::optional<int> fallback = std::nullopt,
            int min = std::numeric_limits<int>::min(), int max = std::numeric_limits<int>::max());
    bool Bool(const char* key, std::optional<bool> fallback = std::nullopt);
    std::string String(const char* key, std::optional<std::string> fallback = std::nullopt);
    std::vector<std::string> StringArray(const char* key, bool required = true);
    glm::vec4 Color(const char* key,
                    std::optional<glm::vec4> fallback = std::nullopt); // [r, g, b] or [r, g, b, a], 0..1
    glm::vec2 Vec2(const char* key, std::optional<glm::vec2> fallback = std::nullopt); // [x, z]
    std::vector<ContentNode> Array(const char* key, bool required = true);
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
