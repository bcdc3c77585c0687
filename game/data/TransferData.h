#pragma once

#include "engine/core/Log.h"

#include <any>
#include <map>
#include <string>
#include <typeinfo>

namespace drenchwick {

// Values of any type by key, for as long as the process lives; nothing is saved.
// Reading a key with another type than it was written with logs an error and gives the
// type's default.
class TransferData {
public:
    template <class T> static T GetValue(const std::string& key, T defaultValue = T{}) {
        auto it = Data().find(key);
        if (it == Data().end()) {
            return defaultValue;
        }
        if (const T* value = std::any_cast<T>(&it->second)) {
            return *value;
        }
        engine::Log::Error("[TransferData] \"" + key + "\" holds another type than " + typeid(T).name());
        return T{};
    }
    template <class T> static void SetValue(const std::string& key, const T& value) { Data()[key] = value; }
    static bool HasKey(const std::string& key) { return Data().count(key) != 0; }
    static void DeleteKey(const std::string& key) { Data().erase(key); }
    static void DeleteAll() { Data().clear(); }

    static int GetInt(const std::string& key) { return GetValue<int>(key); }
    static int GetInt(const std::string& key, int defaultValue) { return GetValue<int>(key, defaultValue); }
    static void SetInt(const std::string& key, int value) { SetValue(key, value); }
    static float GetFloat(const std::string& key) { return GetValue<float>(key); }
    static float GetFloat(const std::string& key, float defaultValue) {
        return GetValue<float>(key, defaultValue);
    }
    static void SetFloat(const std::string& key, float value) { SetValue(key, value); }
    static double GetDouble(const std::string& key) { return GetValue<double>(key); }
    static double GetDouble(const std::string& key, double defaultValue) {
        return GetValue<double>(key, defaultValue);
    }
    static void SetDouble(const std::string& key, double value) { SetValue(key, value); }
    static std::string GetString(const std::string& key) { return GetValue<std::string>(key); }
    static std::string GetString(const std::string& key, const std::string& defaultValue) {
        return GetValue<std::string>(key, defaultValue);
    }
    static void SetString(const std::string& key, const std::string& value) { SetValue(key, value); }
    static bool GetBool(const std::string& key) { return GetValue<bool>(key); }
    static bool GetBool(const std::string& key, bool defaultValue) {
        return GetValue<bool>(key, defaultValue);
    }
    static void SetBool(const std::string& key, bool value) { SetValue(key, value); }

private:
    static std::map<std::string, std::any>& Data() {
        static std::map<std::string, std::any> s_Data;
        return s_Data;
    }
};

} // namespace drenchwick
