#pragma once

#include <string>
#include <string_view>

namespace Orvane::Modules::SaveLoad {

/// The files of the persistent data folder the save store uses, addressed by file name. Every
/// failure throws; nothing is swallowed.
class ISaveFiles {
public:
    virtual ~ISaveFiles() = default;

    [[nodiscard]] virtual bool Exists(const std::string& name) const = 0;
    [[nodiscard]] virtual std::string ReadText(const std::string& name) const = 0;
    /// Writes the whole content to a temporary file, flushes it and renames it over `name`.
    virtual void WriteText(const std::string& name, std::string_view text) = 0;
    /// Replaces `to` with a copy of `from`, the same way as WriteText.
    virtual void Copy(const std::string& from, const std::string& to) = 0;
    virtual void Delete(const std::string& name) = 0;
    /// Renames `from` to `to`; `to` does not exist yet.
    virtual void Rename(const std::string& from, const std::string& to) = 0;
    [[nodiscard]] virtual std::string FullPath(const std::string& name) const = 0;
};

}  // namespace Orvane::Modules::SaveLoad
