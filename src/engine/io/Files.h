#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Whole-file reads and atomic writes. Failures throw FileException naming the file.
class Files {
public:
    /// True for an existing regular file.
    [[nodiscard]] static bool Exists(const std::filesystem::path& path);
    [[nodiscard]] static bool FolderExists(const std::filesystem::path& path);

    /// The whole file as UTF-8 text; a leading byte order mark is dropped.
    [[nodiscard]] static std::string ReadText(const std::filesystem::path& path);
    /// The text split into lines at "\r\n", "\n" or "\r"; a final line break adds no empty line.
    [[nodiscard]] static std::vector<std::string> ReadLines(const std::filesystem::path& path);
    [[nodiscard]] static std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);

    /// Replaces the file with `text` atomically: a temporary file in the same folder is written,
    /// flushed to disk and renamed over the old one, so a reader (or a crash) sees the old file or
    /// the new one, never a part. `permissions` is the new file's mode (0600 for secrets).
    static void WriteText(const std::filesystem::path& path, std::string_view text,
                          unsigned permissions = 0644);
    /// As WriteText, with the text `pieces` make one after the other, each written from where it
    /// is: long pieces are not joined into one text first.
    static void WritePieces(const std::filesystem::path& path,
                            std::span<const std::string_view> pieces, unsigned permissions = 0644);
    static void WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                           unsigned permissions = 0644);
    /// Copies `from` over `to` (replacing it) atomically, keeping the source's permissions.
    static void Copy(const std::filesystem::path& from, const std::filesystem::path& to);
    /// Copies `from` over `to` atomically; the copy gets mode `permissions`.
    static void Copy(const std::filesystem::path& from, const std::filesystem::path& to,
                     unsigned permissions);
    /// Removes the temporary files that interrupted writes of the files `names` in `folder` left
    /// behind (".NAME.tmp-PID-N"), except those of a process still running. Nothing else is
    /// touched; a file that cannot be removed is skipped. Returns how many were removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder,
                                      std::span<const std::string_view> names);
    /// Removes the file; nothing happens when it does not exist.
    static void Delete(const std::filesystem::path& path);
    /// Creates the folder and any missing parents.
    static void CreateFolder(const std::filesystem::path& path);

    /// Splits text into lines by the rule of ReadLines.
    [[nodiscard]] static std::vector<std::string> SplitLines(std::string_view text);
};

}  // namespace Engine
