#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace Platform {

/// Whole-file writes that leave the old content or the new one, never a mix: a temporary file
/// next to the target is written, flushed to the disk and renamed over it.
class AtomicFile {
public:
    enum class Step { Create, Write, Flush, Rename };
    /// Called before each step of a write. Throwing from it makes that step fail the way the disk
    /// would: a failing Write leaves half of the bytes in the temporary file, and every failure
    /// leaves the target as it was.
    using StepHook = std::function<void(Step, const std::filesystem::path& target)>;

    /// Throws std::system_error when a step fails; the target is then unchanged.
    static void Write(const std::filesystem::path& path, std::string_view content,
                      const StepHook& hook = {});
};

}  // namespace Platform
