#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Orvane::Modules::SaveLoad {

/// The key-value preferences as the save store uses them: texts under keys, kept in memory until
/// flushed to storage as a whole.
class ISavePrefs {
public:
    virtual ~ISavePrefs() = default;

    [[nodiscard]] virtual bool HasKey(const std::string& key) const = 0;
    [[nodiscard]] virtual std::optional<std::string> GetString(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, std::string value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    [[nodiscard]] virtual std::vector<std::string> Keys() const = 0;
    /// Writes every preference to storage (temporary file, flush, rename). Throws on failure.
    virtual void Flush() = 0;
};

}  // namespace Orvane::Modules::SaveLoad
