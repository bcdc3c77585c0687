/*
 * Parses JSON through the library's callback, keeping a stack with one Frame per open container.
 * The stack gives the depth to check against the limit, the keys seen so far in each object, and
 * the path to name in a message. Parse returns either a value, with the paths of its duplicate
 * keys, or an error; Describe turns a parsed value into short text for such messages.
 */
#include "engine/core/StrictJson.h"

#include <cmath>
#include <set>

namespace engine {
namespace {

constexpr std::size_t kMaxQuoted = 60;      // characters of a text an error message quotes
constexpr std::size_t kMaxParseError = 300; // the parser's message quotes the token it stopped at

struct Frame {
    bool object = false;
    std::set<std::string> keys;
    std::string key; // the object's field being read
    // Starts at -1 because it is raised before each element, which makes the first one 0.
    long index = -1; // the list's element being read
};

// Thrown out of the callback to stop the parse at once, carrying the path of the container that
// went too deep.
struct TooDeep {
    std::string path;
};

// The place of the innermost open container, as "a.b[2]".
std::string PathOf(const std::vector<Frame>& frames) {
    std::string path;
    // Stops short of the last frame, since a container is named by the key or index its parent is
    // at. An object at a, holding a list at b whose element 2 is open, gives "a.b[2]".
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        const Frame& parent = frames[i];
        // Appends, not "." + key: GCC 12 warns wrongly (-Wrestrict) on that temporary when optimising.
        if (parent.object) {
            if (!path.empty()) {
                path += '.';
            }
            path += parent.key;
        } else {
            path += '[';
            path += std::to_string(parent.index);
            path += ']';
        }
    }
    return path;
}

// Goes one step further than PathOf, adding the key or index the innermost container is at:
// "a.b[2]" with key c gives "a.b[2].c".
std::string ChildPath(const std::vector<Frame>& frames) {
    if (frames.empty()) {
        return {};
    }
    std::string path = PathOf(frames);
    const Frame& top = frames.back();
    if (top.object) {
        return path.empty() ? top.key : path + "." + top.key;
    }
    return path + "[" + std::to_string(top.index) + "]";
}

} // namespace

StrictJson::Result StrictJson::Parse(std::string_view text, int maxDepth) {
    Result result;
    std::vector<Frame> frames;
    auto enter = [&](bool object) {
        // A container inside a list is an element too but raises no value event, so the index
        // moves on here.
        if (!frames.empty() && !frames.back().object) {
            ++frames.back().index;
        }
        // Checked before the push: with a maxDepth of 2, the third nested container throws.
        if (static_cast<int>(frames.size()) >= maxDepth) {
            throw TooDeep{ChildPath(frames)};
        }
        Frame f;
        f.object = object;
        frames.push_back(std::move(f));
    };
    auto callback = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
        case E::object_start:
            enter(true);
            break;
        case E::array_start:
            enter(false);
            break;
        case E::key: {
            Frame& top = frames.back();
            top.key = parsed.get<std::string>();
            // Each repeat after the first adds the path again, so a key given three times is
            // listed twice.
            if (!top.keys.insert(top.key).second) {
                result.duplicates.push_back(ChildPath(frames));
            }
            break;
        }
        case E::value:
            if (!frames.empty() && !frames.back().object) {
                ++frames.back().index;
            }
            break;
        case E::object_end:
        case E::array_end:
            frames.pop_back();
            break;
        }
        // Keeps every value; returning false would make the parser discard it.
        return true;
    };
    try {
        result.value = nlohmann::json::parse(text.begin(), text.end(), callback);
    } catch (const TooDeep& deep) {
        result.error = "nested more than " + std::to_string(maxDepth) + " deep" +
                       (deep.path.empty() ? std::string() : " at " + deep.path);
        // Duplicates found before the parse stopped are dropped, as there is no value left for
        // them to describe.
        result.duplicates.clear();
    } catch (const nlohmann::json::exception& e) {
        std::string what = e.what();
        if (what.size() > kMaxParseError) {
            what = what.substr(0, kMaxParseError) + "...";
        }
        result.error = "not valid JSON: " + what;
        result.duplicates.clear();
    }
    return result;
}

std::string StrictJson::Describe(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::array:
        return "a list of " + std::to_string(value.size()) + (value.size() == 1 ? " item" : " items");
    case nlohmann::json::value_t::object:
        return "an object of " + std::to_string(value.size()) + (value.size() == 1 ? " field" : " fields");
    case nlohmann::json::value_t::number_float:
        // dump would write null for a number that is not finite, which would mislead in a message.
        if (!std::isfinite(value.get<double>())) {
            return "a number too large to hold";
        }
        return value.dump();
    case nlohmann::json::value_t::string: {
        const auto& s = value.get_ref<const std::string&>();
        if (s.size() > kMaxQuoted) {
            // The cut counts bytes and may split a UTF-8 character; the replace handler keeps dump
            // from throwing on the broken end.
            return nlohmann::json(s.substr(0, kMaxQuoted))
                       .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                   "... (" + std::to_string(s.size()) + " characters)";
        }
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    default:
        return value.dump();
    }
}

} // namespace engine
