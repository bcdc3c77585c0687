/*
 * Appends JSON pieces to one string: Raw copies text as given, while strings and numbers go into a
 * kept json value of their type, which a serializer bound to that string then writes out. Pieces
 * land in call order, so commas, colons and brackets have to come through Raw between them.
 */
#include "engine/core/JsonWriter.h"

#include <nlohmann/json.hpp>

namespace engine {

// The library's own serializer, kept with its output bound to the buffer: the one dump uses.
struct JsonWriter::Impl {
    std::string text;
    nlohmann::json string = nlohmann::json::string_t();
    nlohmann::json real = 0.0;
    nlohmann::json integer = std::int64_t{0};
    // Writes into text by reference, so text must be declared, and therefore built, before it.
    nlohmann::detail::serializer<nlohmann::json> serializer{nlohmann::detail::output_adapter<char>(text), ' ',
                                                            nlohmann::json::error_handler_t::replace};
};

JsonWriter::JsonWriter() : m_Impl(std::make_unique<Impl>()) {}
JsonWriter::~JsonWriter() = default;

void JsonWriter::Clear() {
    m_Impl->text.clear();
}

JsonWriter& JsonWriter::Raw(std::string_view text) {
    m_Impl->text.append(text.data(), text.size());
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
    m_Impl->string.get_ref<nlohmann::json::string_t&>().assign(text.data(), text.size());
    m_Impl->serializer.dump(m_Impl->string, false, false, 0);
    return *this;
}

JsonWriter& JsonWriter::Number(double value) {
    // A NaN or an infinity is written as null, as JSON has no number for it.
    m_Impl->real.get_ref<nlohmann::json::number_float_t&>() = value;
    m_Impl->serializer.dump(m_Impl->real, false, false, 0);
    return *this;
}

JsonWriter& JsonWriter::Integer(std::int64_t value) {
    m_Impl->integer.get_ref<nlohmann::json::number_integer_t&>() = value;
    m_Impl->serializer.dump(m_Impl->integer, false, false, 0);
    return *this;
}

const std::string& JsonWriter::Text() const {
    return m_Impl->text;
}

} // namespace engine
