#pragma once

#include "foundation/modules/SaveLoad/ISaveFiles.h"
#include "foundation/modules/SaveLoad/ISavePrefs.h"

#include <filesystem>

namespace Orvane::Modules::SaveLoad {

/// The save store's files: the engine's files in the persistent data folder.
class EngineSaveFiles final : public ISaveFiles {
public:
    /// `folder` defaults to the application's persistent data folder at the time of each call.
    explicit EngineSaveFiles(std::filesystem::path folder = {});

    [[nodiscard]] bool Exists(const std::string& name) const override;
    [[nodiscard]] std::string ReadText(const std::string& name) const override;
    void WriteText(const std::string& name, std::string_view text) override;
    void Copy(const std::string& from, const std::string& to) override;
    void Delete(const std::string& name) override;
    void Rename(const std::string& from, const std::string& to) override;
    [[nodiscard]] std::string FullPath(const std::string& name) const override;

private:
    [[nodiscard]] std::filesystem::path Path(const std::string& name) const;

    std::filesystem::path folder;
};

/// The save store's preferences: the engine's preferences.
class EngineSavePrefs final : public ISavePrefs {
public:
    [[nodiscard]] bool HasKey(const std::string& key) const override;
    [[nodiscard]] std::optional<std::string> GetString(const std::string& key) const override;
    void SetString(const std::string& key, std::string value) override;
    void DeleteKey(const std::string& key) override;
    [[nodiscard]] std::vector<std::string> Keys() const override;
    /// Throws when the engine could not write the preferences file.
    void Flush() override;
    [[nodiscard]] std::shared_ptr<const Snapshot> TakeSnapshot() override;
    using ISavePrefs::WriteSnapshot;
    void WriteSnapshot(const Snapshot& snapshot, std::span<const LateValue> values) override;
    void Adopt(const std::string& key, std::string value) override;
    /// The engine's own entry for the text, which the write and the memory share.
    [[nodiscard]] std::shared_ptr<const Made> Make(const std::string& key, std::string text,
                                                   std::string encoded) const override;
    void Adopt(const std::string& key, const std::shared_ptr<const Made>& made) override;
};

}  // namespace Orvane::Modules::SaveLoad
