#pragma once

#include <filesystem>
#include <string_view>

namespace Platform {

/// Whole-file writes that leave the old content or the new one, never a mix: a temporary file
/// next to the target is written, flushed to the disk and renamed over it.
class AtomicFile {
public:
    /// Throws std::system_error when any step fails; the target is then unchanged.
    static void Write(const std::filesystem::path& path, std::string_view content);
};

}  // namespace Platform
