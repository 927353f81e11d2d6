#pragma once

#include "foundation/modules/SaveLoad/ISavePrefs.h"
#include "platform/AtomicFile.h"

#include <filesystem>
#include <map>

namespace Orvane::Modules::SaveLoad {

/// Preferences kept as one flat JSON object of texts in a file, read when made and written whole
/// on Flush. A file that is not such an object is kept under a new name, never overwritten.
class JsonFilePrefs final : public ISavePrefs {
public:
    explicit JsonFilePrefs(std::filesystem::path file, Platform::AtomicFile::StepHook hook = {});

    [[nodiscard]] bool HasKey(const std::string& key) const override;
    [[nodiscard]] std::optional<std::string> GetString(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    [[nodiscard]] std::vector<std::string> Keys() const override;
    void Flush() override;

    /// Reads a preferences file without changing anything; throws when it is not one.
    [[nodiscard]] static std::map<std::string, std::string> ReadFile(
        const std::filesystem::path& file);

private:
    std::filesystem::path file;
    Platform::AtomicFile::StepHook hook;
    std::map<std::string, std::string> values;
};

}  // namespace Orvane::Modules::SaveLoad
