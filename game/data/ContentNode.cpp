#include "game/data/ContentNode.h"

#include "engine/core/TextFormat.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace drenchwick {

std::string JsonTypeName(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "true or false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return "a whole number";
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

ContentNode::ContentNode(const nlohmann::json* value, std::string file, std::string path,
                         ContentErrors* errors)
    : m_Value(value), m_File(std::move(file)), m_Path(std::move(path)), m_Errors(errors) {}

std::optional<nlohmann::json> ContentNode::ParseFile(const std::string& file, ContentErrors& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.Add(file, "", "cannot be read (expected a JSON file)");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        errors.Add(file, "", std::string("is not valid JSON: ") + e.what());
        return std::nullopt;
    }
}

std::string ContentNode::PathOf(const char* key) const {
    return m_Path.empty() ? key : m_Path + "." + key;
}

void ContentNode::Error(const std::string& message) const {
    m_Errors->Add(m_File, m_Path, message);
}

void ContentNode::ErrorAt(const char* key, const std::string& message) const {
    m_Errors->Add(m_File, PathOf(key), message);
}

bool ContentNode::ExpectObject(const std::vector<const char*>& allowed) {
    if (!m_Value) {
        return false;
    }
    if (!m_Value->is_object()) {
        Error("expected an object, found " + JsonTypeName(*m_Value));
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
    return &*it;
}

float ContentNode::Float(const char* key, std::optional<float> fallback, float min, float max) {
    const nlohmann::json* v = Field(key, "a number", !fallback);
    if (!v) {
        return fallback.value_or(0.0f);
    }
    if (!v->is_number()) {
        ErrorAt(key, "expected a number, found " + JsonTypeName(*v));
        return fallback.value_or(0.0f);
    }
    auto f = v->get<float>();
    if (!std::isfinite(f) || f < min || f > max) {
        std::string range = std::isinf(max) ? "at least " + engine::FloatText(min)
                            : std::isinf(min)
                                ? "at most " + engine::FloatText(max)
                                : "from " + engine::FloatText(min) + " to " + engine::FloatText(max);
        ErrorAt(key, "expected a number " + range + ", found " + v->dump());
        return fallback.value_or(std::isinf(min) ? 0.0f : min);
    }
    return f;
}

int ContentNode::Int(const char* key, std::optional<int> fallback, int min, int max) {
    const nlohmann::json* v = Field(key, "a whole number", !fallback);
    if (!v) {
        return fallback.value_or(0);
    }
    if (!v->is_number_integer()) {
        ErrorAt(key, "expected a whole number, found " + JsonTypeName(*v));
        return fallback.value_or(0);
    }
    auto i = v->get<long long>();
    if (i < min || i > max) {
        std::string range = max == std::numeric_limits<int>::max()
                                ? "at least " + std::to_string(min)
                                : "from " + std::to_string(min) + " to " + std::to_string(max);
        ErrorAt(key, "expected a whole number " + range + ", found " + std::to_string(i));
        return fallback.value_or(min);
    }
    return static_cast<int>(i);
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

std::vector<ContentNode> ContentNode::Array(const char* key, bool required) {
    std::vector<ContentNode> out;
    const nlohmann::json* v = Field(key, "a list", required);
    if (!v) {
        return out;
    }
    if (!v->is_array()) {
        ErrorAt(key, "expected a list, found " + JsonTypeName(*v));
        return out;
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
        out.emplace_back(&(*v)[i], m_File, PathOf(key) + "[" + std::to_string(i) + "]", m_Errors);
    }
    return out;
}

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
    glm::vec4 out = fallback.value_or(glm::vec4(1.0f));
    if (!v) {
        return out;
    }
    if (!v->is_array() || v->size() < 3 || v->size() > 4) {
        ErrorAt(key, "expected a colour [r, g, b] or [r, g, b, a], found " + v->dump());
        return out;
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
        const nlohmann::json& c = (*v)[i];
        if (!c.is_number() || c.get<float>() < 0.0f || c.get<float>() > 1.0f) {
            ErrorAt(key, "expected colour channels from 0 to 1, found " + v->dump());
            return out;
        }
        out[static_cast<glm::length_t>(i)] = c.get<float>();
    }
    if (v->size() == 3) {
        out.w = 1.0f;
    }
    return out;
}

glm::vec2 ContentNode::Vec2(const char* key, std::optional<glm::vec2> fallback) {
    const nlohmann::json* v = Field(key, "a pair [x, z]", !fallback);
    glm::vec2 out = fallback.value_or(glm::vec2(0.0f));
    if (!v) {
        return out;
    }
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        ErrorAt(key, "expected a pair of numbers [x, z], found " + v->dump());
        return out;
    }
    return glm::vec2((*v)[0].get<float>(), (*v)[1].get<float>());
}

ContentNode ContentNode::Child(const char* key, bool required) {
    const nlohmann::json* v = Field(key, "an object", required);
    return ContentNode(v, m_File, PathOf(key), m_Errors);
}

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
