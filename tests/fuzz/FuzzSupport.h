/*
 * Keeps the fuzz targets silent and gives them files to work on: a log sink that drops each line,
 * a scratch folder emptied on request, and a raw byte writer.
 */
#pragma once

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace drenchwick::fuzz {

// Log lines are expected by the thousand while fuzzing; only a crash matters.
class QuietLog : public engine::LogSink {
public:
    // The sink is registered by address, so this object has to outlive the logging.
    QuietLog() { engine::Log::SetSink(this); }
    void Write(engine::LogLevel, std::string_view) override {}
};

inline std::filesystem::path ScratchFolder(const char* name) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("drenchwick-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()));
    // Process ids come round again, so leftovers under the same name go first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void WriteBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace drenchwick::fuzz
