#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Writes a JSON text piece by piece into a buffer it keeps, so a line or a file written
// again and again reuses its memory. Strings and numbers come out exactly as nlohmann-json's
// dump writes them (bad UTF-8 replaced); the structure between them is the caller's.
class JsonWriter {
public:
    JsonWriter();
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void Clear();
    JsonWriter& Raw(std::string_view text);
    JsonWriter& String(std::string_view text); // quoted and escaped
    JsonWriter& Number(double value);
    JsonWriter& Integer(std::int64_t value);
    const std::string& Text() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace engine
