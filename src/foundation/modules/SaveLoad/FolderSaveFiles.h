/*
 * Declares a file store bound to the folder it is given at construction, whose writes go through
 * the platform's atomic file writer.
 */
#pragma once

#include "foundation/modules/SaveLoad/ISaveFiles.h"
#include "platform/AtomicFile.h"

#include <filesystem>

namespace Orvane::Modules::SaveLoad {

/// The save store's files in the persistent data folder on disk.
class FolderSaveFiles final : public ISaveFiles {
public:
    // The folder need not exist yet, since WriteText creates it. Without a hook an empty one is
    // passed on.
    explicit FolderSaveFiles(std::filesystem::path folder,
                             Platform::AtomicFile::StepHook hook = {});

    [[nodiscard]] bool Exists(const std::string& name) const override;
    [[nodiscard]] std::string ReadText(const std::string& name) const override;
    void WriteText(const std::string& name, std::string_view text) override;
    void Copy(const std::string& from, const std::string& to) override;
    void Delete(const std::string& name) override;
    void Rename(const std::string& from, const std::string& to) override;
    [[nodiscard]] std::string FullPath(const std::string& name) const override;

private:
    std::filesystem::path folder;
    // Handed to the atomic writer on each WriteText, and so on each Copy as well.
    Platform::AtomicFile::StepHook hook;
};

}  // namespace Orvane::Modules::SaveLoad
