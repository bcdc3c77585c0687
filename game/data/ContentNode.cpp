/*
 * Wraps parsed JSON in nodes that know their file and path, so that a failed read can say where it
 * failed. ParseFile yields the document, a root node points into it, and Child, Array and Members
 * hand out further nodes over the same memory and the same error list. The keyed reads go through
 * Field, which reports a missing required value, then check type and range themselves. A node
 * without a value answers reads with fallbacks and adds no errors, so one mistake does not set off
 * a chain of reports.
 */
#include "game/data/ContentNode.h"

#include "engine/core/DataFile.h"
#include "engine/core/StrictJson.h"
#include "engine/core/TextFormat.h"

#include <cmath>

namespace drenchwick {
namespace {

std::string RangeText(float min, float max) {
    return "from " + engine::FloatText(min) + " to " + engine::FloatText(max);
}

std::string Quoted(const nlohmann::json& v) {
    return engine::StrictJson::Describe(v);
}

// A pair of finite numbers within +-limit, or why not.
std::optional<glm::vec2> ReadPair(const nlohmann::json& v, float limit, std::string& problem) {
    // The length is tested before v[0] and v[1] are touched, since indexing a const list past its
    // end is undefined.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        problem = "expected a pair of numbers [x, z], found " + Quoted(v);
        return std::nullopt;
    }
    double x = v[0].get<double>(), z = v[1].get<double>();
    // Written as "not within" so that a NaN, which fails every comparison, is rejected too. The
    // test runs on doubles, before the narrowing to float can round a value onto the limit.
    if (!(std::fabs(x) <= limit) || !(std::fabs(z) <= limit)) {
        problem = "expected a pair [x, z] of numbers " + RangeText(-limit, limit) + ", found [" +
                  Quoted(v[0]) + ", " + Quoted(v[1]) + "]";
        return std::nullopt;
    }
    return glm::vec2(static_cast<float>(x), static_cast<float>(z));
}

// A whole number of any size the parser holds (up to 2^64 - 1, or down to -2^63), against an int range.
bool WholeInRange(const nlohmann::json& v, int min, int max) {
    // Unsigned values are compared as unsigned first, because reading a huge one as long long
    // could wrap: 18446744073709551615 would become -1 and pass a range of -5 to 10. Once u is
    // known to be at most max, the cast for the min test cannot overflow. A negative max rules out
    // every unsigned value.
    if (v.is_number_unsigned()) {
        unsigned long long u = v.get<unsigned long long>();
        return max >= 0 && u <= static_cast<unsigned long long>(max) && static_cast<long long>(u) >= min;
    }
    long long i = v.get<long long>();
    return i >= min && i <= max;
}

} // namespace

std::string JsonTypeName(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "true or false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return "a whole number";
    // A value held as floating point lands here even when it is whole, so 2.0 is "a number" and
    // not "a whole number".
    case nlohmann::json::value_t::number_float:
        return "a number";
    case nlohmann::json::value_t::string:
        return "a text";
    case nlohmann::json::value_t::array:
        return "a list";
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "something else";
    }
}

// The node keeps bare pointers to the value and the error list, so both must outlive it and every
// node made from it. A null value is allowed and means there is nothing to read.
ContentNode::ContentNode(const nlohmann::json* value, std::string file, std::string path,
                         ContentErrors* errors)
    : m_Value(value), m_File(std::move(file)), m_Path(std::move(path)), m_Errors(errors) {}

// The caller receives the document by value and must keep it alive while nodes point into it.
// Nothing is returned when reading or parsing fails, and the reason is then already recorded.
std::optional<nlohmann::json> ContentNode::ParseFile(const std::string& file, ContentErrors& errors) {
    std::string text, error;
    if (engine::DataFile::Read(file, kMaxFileBytes, text, error) != engine::DataFile::ReadStatus::Ok) {
        errors.Add(file, "",
                   "cannot be read (expected a JSON file" + (error.empty() ? "" : ": " + error) + ")");
        return std::nullopt;
    }
    engine::StrictJson::Result parsed = engine::StrictJson::Parse(text, kDeepest);
    if (!parsed.value) {
        errors.Add(file, "", "is " + parsed.error);
        return std::nullopt;
    }
    // Duplicates are recorded but do not stop the load, so the rest of the file is still checked
    // in the same pass.
    for (const std::string& path : parsed.duplicates) {
        errors.Add(file, path, "given twice (a field is given once; the second would hide the first)");
    }
    return std::move(parsed.value);
}

// The root has an empty path, so its fields go by key alone; below it, "buildings[2]" and "size"
// give "buildings[2].size".
std::string ContentNode::PathOf(const char* key) const {
    return m_Path.empty() ? key : m_Path + "." + key;
}

void ContentNode::Error(const std::string& message) const {
    m_Errors->Add(m_File, m_Path, message);
}

void ContentNode::ErrorAt(const char* key, const std::string& message) const {
    m_Errors->Add(m_File, PathOf(key), message);
}

// Returns true even when unknown fields were reported, so the known ones are still read. False
// means there is no object here to read from.
bool ContentNode::ExpectObject(const std::vector<const char*>& allowed) {
    if (!m_Value) {
        return false;
    }
    if (!m_Value->is_object()) {
        Error("expected an object, found " + JsonTypeName(*m_Value));
        // Dropping the value turns this into an empty node: later reads return fallbacks without
        // an error for each field of something that is no object.
        m_Value = nullptr;
        return false;
    }
    for (auto it = m_Value->begin(); it != m_Value->end(); ++it) {
        bool known = false;
        for (const char* a : allowed) {
            known = known || it.key() == a;
        }
        if (!known) {
            std::string expected;
            for (const char* a : allowed) {
                expected += expected.empty() ? a : std::string(", ") + a;
            }
            m_Errors->Add(m_File, PathOf(it.key().c_str()),
                          "unknown field (expected one of: " + expected + ")");
        }
    }
    return true;
}

bool ContentNode::Has(const char* key) const {
    return m_Value && m_Value->is_object() && m_Value->contains(key);
}

bool ContentNode::HasText(const char* key) const {
    return Has(key) && m_Value->at(key).is_string();
}

// Finds a field without judging its type. Null comes back both for a missing field and for a node
// that is no object, but only the first is reported, and only if required. An explicit JSON null
// counts as present, so it is left to the caller's type check.
const nlohmann::json* ContentNode::Field(const char* key, const char* expected, bool required) const {
    if (!m_Value || !m_Value->is_object()) {
        return nullptr;
    }
    auto it = m_Value->find(key);
    if (it == m_Value->end()) {
        if (required) {
            ErrorAt(key, std::string("missing (expected ") + expected + ")");
        }
        return nullptr;
    }
    // Points into the document rather than at a copy, so it lasts only as long as the document
    // does.
    return &*it;
}

float ContentNode::Float(const char* key, std::optional<float> fallback, float min, float max) {
    // Having no fallback is what makes a field required, here and in the other reads that take
    // one.
    const nlohmann::json* v = Field(key, "a number", !fallback);
    if (!v) {
        return fallback.value_or(0.0f);
    }
    if (!v->is_number()) {
        ErrorAt(key, "expected a number, found " + JsonTypeName(*v));
        return fallback.value_or(0.0f);
    }
    double d = v->get<double>();
    if (!(d >= min && d <= max)) {
        ErrorAt(key, "expected a number " + RangeText(min, max) + ", found " + Quoted(*v));
        return fallback.value_or(min);
    }
    return static_cast<float>(d);
}

int ContentNode::Int(const char* key, std::optional<int> fallback, int min, int max) {
    const nlohmann::json* v = Field(key, "a whole number", !fallback);
    if (!v) {
        return fallback.value_or(0);
    }
    // True for signed and unsigned storage but false for floating point, so 3.0 is refused rather
    // than converted.
    if (!v->is_number_integer()) {
        ErrorAt(key, "expected a whole number, found " + JsonTypeName(*v));
        return fallback.value_or(0);
    }
    if (!WholeInRange(*v, min, max)) {
        ErrorAt(key, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                         ", found " + Quoted(*v));
        return fallback.value_or(min);
    }
    // WholeInRange has already bound the value between two ints, so neither conversion can lose
    // anything.
    return static_cast<int>(v->get<long long>());
}

std::optional<int> ContentNode::AsInt(int min, int max) {
    if (!m_Value) {
        return std::nullopt;
    }
    if (!m_Value->is_number_integer()) {
        Error("expected a whole number, found " + JsonTypeName(*m_Value));
        return std::nullopt;
    }
    if (!WholeInRange(*m_Value, min, max)) {
        Error("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
              ", found " + Quoted(*m_Value));
        return std::nullopt;
    }
    return static_cast<int>(m_Value->get<long long>());
}

std::optional<glm::vec2> ContentNode::AsVec2(float limit) {
    if (!m_Value) {
        return std::nullopt;
    }
    std::string problem;
    std::optional<glm::vec2> pair = ReadPair(*m_Value, limit, problem);
    if (!pair) {
        Error(problem);
    }
    return pair;
}

bool ContentNode::Bool(const char* key, std::optional<bool> fallback) {
    const nlohmann::json* v = Field(key, "true or false", !fallback);
    if (!v) {
        return fallback.value_or(false);
    }
    if (!v->is_boolean()) {
        ErrorAt(key, "expected true or false, found " + JsonTypeName(*v));
        return fallback.value_or(false);
    }
    return v->get<bool>();
}

std::string ContentNode::String(const char* key, std::optional<std::string> fallback) {
    const nlohmann::json* v = Field(key, "a text", !fallback);
    if (!v) {
        return fallback.value_or(std::string());
    }
    if (!v->is_string()) {
        ErrorAt(key, "expected a text, found " + JsonTypeName(*v));
        return fallback.value_or(std::string());
    }
    return v->get<std::string>();
}

// Gives one node per item, each with its index in the path, as in "props[3]". A missing, mistyped
// or overlong list gives no nodes, so callers can loop over the result without a check.
std::vector<ContentNode> ContentNode::Array(const char* key, bool required, int maxItems) {
    std::vector<ContentNode> out;
    const nlohmann::json* v = Field(key, "a list", required);
    if (!v) {
        return out;
    }
    if (!v->is_array()) {
        ErrorAt(key, "expected a list, found " + JsonTypeName(*v));
        return out;
    }
    // An overlong list is refused whole instead of cut short, so its items are neither read nor
    // checked.
    if (v->size() > static_cast<std::size_t>(maxItems)) {
        ErrorAt(key, "expected at most " + std::to_string(maxItems) + " items, found " +
                         std::to_string(v->size()));
        return out;
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
        out.emplace_back(&(*v)[i], m_File, PathOf(key) + "[" + std::to_string(i) + "]", m_Errors);
    }
    return out;
}

// Items that are not texts are reported under their own index and left out; the others keep their
// order. The list length is bound by kMostItems.
std::vector<std::string> ContentNode::StringArray(const char* key, bool required) {
    std::vector<std::string> out;
    for (ContentNode& item : Array(key, required)) {
        if (item.m_Value->is_string()) {
            out.push_back(item.m_Value->get<std::string>());
        } else {
            item.Error("expected a text, found " + JsonTypeName(*item.m_Value));
        }
    }
    return out;
}

glm::vec4 ContentNode::Color(const char* key, std::optional<glm::vec4> fallback) {
    const nlohmann::json* v = Field(key, "a colour [r, g, b] or [r, g, b, a]", !fallback);
    // White and opaque when the caller names no fallback.
    glm::vec4 out = fallback.value_or(glm::vec4(1.0f));
    if (!v) {
        return out;
    }
    if (!v->is_array() || v->size() < 3 || v->size() > 4) {
        ErrorAt(key, "expected a colour [r, g, b] or [r, g, b, a], found " + Quoted(*v));
        return out;
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
        const nlohmann::json& c = (*v)[i];
        if (!c.is_number() || !(c.get<double>() >= 0.0 && c.get<double>() <= 1.0)) {
            ErrorAt(key, "expected colour channels from 0 to 1, found " + Quoted(c));
            return out;
        }
        out[static_cast<glm::length_t>(i)] = c.get<float>();
    }
    // Without an alpha channel the colour is opaque; otherwise the fallback's alpha would show
    // through.
    if (v->size() == 3) {
        out.w = 1.0f;
    }
    return out;
}

// Both numbers must pass or neither is used: a bad pair gives the whole fallback, or (0, 0)
// without one.
glm::vec2 ContentNode::Vec2(const char* key, std::optional<glm::vec2> fallback, float limit) {
    const nlohmann::json* v = Field(key, "a pair [x, z]", !fallback);
    glm::vec2 out = fallback.value_or(glm::vec2(0.0f));
    if (!v) {
        return out;
    }
    std::string problem;
    std::optional<glm::vec2> pair = ReadPair(*v, limit, problem);
    if (!pair) {
        ErrorAt(key, problem);
        return out;
    }
    return *pair;
}

// The type is not checked here; ExpectObject on the child does that. A missing child comes back as
// an empty node, whose reads add no errors of their own.
ContentNode ContentNode::Child(const char* key, bool required) {
    const nlohmann::json* v = Field(key, "an object", required);
    return ContentNode(v, m_File, PathOf(key), m_Errors);
}

// Anything but an object gives an empty list and no error, so a caller that needs an object has to
// report that itself.
std::vector<std::pair<std::string, ContentNode>> ContentNode::Members() {
    std::vector<std::pair<std::string, ContentNode>> out;
    if (!m_Value || !m_Value->is_object()) {
        return out;
    }
    for (auto it = m_Value->begin(); it != m_Value->end(); ++it) {
        out.emplace_back(it.key(), ContentNode(&it.value(), m_File, PathOf(it.key().c_str()), m_Errors));
    }
    return out;
}

} // namespace drenchwick
