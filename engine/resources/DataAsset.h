#pragma once

#include <string>

namespace engine {

// A named piece of designer data that lives as long as the application, across scene
// loads, and keeps whatever values were last set in memory.
class DataAsset {
public:
    explicit DataAsset(std::string name) : m_Name(std::move(name)) {}
    virtual ~DataAsset() = default;
    DataAsset(const DataAsset&) = delete;
    DataAsset& operator=(const DataAsset&) = delete;

    const std::string& Name() const { return m_Name; }

private:
    std::string m_Name;
};

} // namespace engine
