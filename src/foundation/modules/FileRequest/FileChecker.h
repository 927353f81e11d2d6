#pragma once

#include "engine/routines/Routine.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Modules::FileRequest {

/// Tests whether local files can be read. A file is named relative to the game's data folder
/// ("Configurations/Rooms.json") or by an absolute path inside it; nothing outside that folder is
/// ever opened: "..", ".", empty parts, backslashes, control characters and links that lead out
/// all make a file unavailable.
class FileChecker {
public:
    struct CheckInfo {
        std::string Path;
        bool Checked = false;
        bool Available = false;
    };

    /// Checks files in the game's data folder.
    FileChecker();
    /// Checks files in `root` (tests).
    explicit FileChecker(std::filesystem::path root);

    /// Adds an entry for `url`, tries to read the file and marks every entry of that path checked
    /// and available or not; a file that cannot be read is logged as
    /// "Error during download: <reason>". Reading is local, so the routine finishes in the step
    /// that starts it.
    [[nodiscard]] Engine::Routine Check(std::string url);

    /// The flags of the first entry for `url`; false when there is none.
    [[nodiscard]] bool Checked(std::string_view url) const;
    [[nodiscard]] bool Available(std::string_view url) const;

    [[nodiscard]] const std::vector<CheckInfo>& Info() const { return info; }

    /// The file `url` names inside `root`, or none (with the reason in `error`) when it is not a
    /// path inside that folder.
    [[nodiscard]] static std::optional<std::filesystem::path> Resolve(
        const std::filesystem::path& root, std::string_view url, std::string& error);

private:
    /// Empty when the file can be read, else why not.
    [[nodiscard]] std::string TryRead(std::string_view url) const;

    std::filesystem::path root;
    std::vector<CheckInfo> info;
};

}  // namespace Orvane::Modules::FileRequest
