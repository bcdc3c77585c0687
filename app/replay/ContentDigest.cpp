/*
 * Boils a folder's file names and bytes down to one 64-bit hash, which InputReplay::Mismatch
 * compares to tell whether a recording fits the content. ContentDigest gathers the names, sorts
 * them, then feeds each name and its file's bytes into a single running Fnv1a, so the order of
 * these steps shapes the result.
 */
#include "app/replay/ContentDigest.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace drenchwick::app {
namespace {

// FNV-1a: no cryptographic claim, only a cheap way to tell content apart.
struct Fnv1a {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    void Add(const char* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            // Where char is signed, a byte above 127 would sign-extend without the cast and flip
            // the hash's upper bits too.
            hash ^= static_cast<unsigned char>(data[i]);
            hash *= 0x100000001b3ull;
        }
    }
    void Add(const std::string& text) { Add(text.data(), text.size() + 1); } // the terminator separates names
};

} // namespace

std::string ContentDigest(const std::string& contentDir) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(contentDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            // Relative names with forward slashes keep the folder's own place out of the digest.
            files.push_back(fs::relative(it->path(), contentDir, ec).generic_string());
        }
    }
    std::sort(files.begin(), files.end()); // the walk's order is the file system's, not ours

    Fnv1a digest;
    digest.Add(ec ? std::string("unreadable folder") : std::string());
    std::vector<char> buffer(1 << 16);
    for (const std::string& name : files) {
        digest.Add(name);
        std::ifstream in(fs::path(contentDir) / name, std::ios::binary);
        if (!in) {
            digest.Add("unreadable file");
            continue;
        }
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            // gcount is short on the last read: 70000 bytes come as 65536, then 4464.
            digest.Add(buffer.data(), static_cast<std::size_t>(in.gcount()));
        }
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest.hash));
    return text;
}

} // namespace drenchwick::app
