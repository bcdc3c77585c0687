/*
 * Keeps one process-wide map from text keys to std::any values. The typed getters and setters all
 * go through GetValue and SetValue, which find the entry and check or replace what it holds. The
 * exact type written is the type to read: nothing is converted, not even int to float.
 */
#pragma once

#include "engine/core/Log.h"

#include <any>
#include <map>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace drenchwick {

// Values of any type by key, for as long as the process lives; nothing is saved.
// Reading a key with another type than it was written with logs an error and gives the
// type's default.
class TransferData {
public:
    // Keys are looked up as they are given, so a long key read every click makes no text.
    template <class T> static T GetValue(std::string_view key, T defaultValue = T{}) {
        // The map's std::less<> lets find() compare a string_view directly, without building a
        // std::string.
        auto it = Data().find(key);
        if (it == Data().end()) {
            return defaultValue;
        }
        // The pointer form of any_cast gives nullptr on a type mismatch, where the value form
        // would throw.
        if (const T* value = std::any_cast<T>(&it->second)) {
            return *value;
        }
        engine::Log::Error("[TransferData] \"" + std::string(key) + "\" holds another type than " +
                           typeid(T).name());
        // The caller's default serves missing keys only. After SetInt("n", 3), GetFloat("n", 5.0f)
        // logs an error and returns 0, not 5.
        return T{};
    }
    // Key text is allocated on the first write only. A later write replaces the value together
    // with its type, so a key may change from int to string.
    template <class T> static void SetValue(std::string_view key, const T& value) {
        auto it = Data().find(key);
        if (it == Data().end()) {
            Data().emplace(std::string(key), value);
        } else {
            it->second = value;
        }
    }
    // Tells only that the key exists; a read with another type can still fail.
    static bool HasKey(std::string_view key) { return Data().find(key) != Data().end(); }
    static void DeleteKey(std::string_view key) {
        if (auto it = Data().find(key); it != Data().end()) {
            Data().erase(it);
        }
    }
    static void DeleteAll() { Data().clear(); }

    static int GetInt(std::string_view key) { return GetValue<int>(key); }
    static int GetInt(std::string_view key, int defaultValue) { return GetValue<int>(key, defaultValue); }
    static void SetInt(std::string_view key, int value) { SetValue(key, value); }
    static float GetFloat(std::string_view key) { return GetValue<float>(key); }
    static float GetFloat(std::string_view key, float defaultValue) {
        return GetValue<float>(key, defaultValue);
    }
    static void SetFloat(std::string_view key, float value) { SetValue(key, value); }
    static double GetDouble(std::string_view key) { return GetValue<double>(key); }
    static double GetDouble(std::string_view key, double defaultValue) {
        return GetValue<double>(key, defaultValue);
    }
    static void SetDouble(std::string_view key, double value) { SetValue(key, value); }
    static std::string GetString(std::string_view key) { return GetValue<std::string>(key); }
    static std::string GetString(std::string_view key, const std::string& defaultValue) {
        return GetValue<std::string>(key, defaultValue);
    }
    // Stores a std::string, as GetString expects. A literal passed straight to SetValue would be
    // held as a const char* and not match.
    static void SetString(std::string_view key, const std::string& value) { SetValue(key, value); }
    static bool GetBool(std::string_view key) { return GetValue<bool>(key); }
    static bool GetBool(std::string_view key, bool defaultValue) {
        return GetValue<bool>(key, defaultValue);
    }
    static void SetBool(std::string_view key, bool value) { SetValue(key, value); }

private:
    // A function-local static is built on first use, so other static initializers may call in at
    // any time.
    static std::map<std::string, std::any, std::less<>>& Data() {
        static std::map<std::string, std::any, std::less<>> s_Data;
        return s_Data;
    }
};

} // namespace drenchwick
