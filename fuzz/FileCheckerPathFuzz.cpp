// File names given to the file checker: whatever the text, an accepted name stays inside the
// game's data folder, links included, and nothing crashes.
#include "foundation/modules/FileRequest/FileChecker.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

const fs::path& Root() {
    static const fs::path root = [] {
        const fs::path base =
            fs::temp_directory_path() / ("qh-file-checker-fuzz-" + std::to_string(getpid()));
        fs::create_directories(base / "data" / "Configurations");
        std::error_code ignored;
        fs::create_symlink(base, base / "data" / "out", ignored);
        return base / "data";
    }();
    return root;
}

bool Below(const fs::path& folder, const fs::path& path) {
    const std::string f = folder.string() + "/";
    return path.string().starts_with(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto path = Orvane::Modules::FileRequest::FileChecker::Resolve(Root(), url, error);
    if (!path) {
        if (error.empty()) {
            __builtin_trap();  // a refusal always says why
        }
        return 0;
    }
    const fs::path normal = path->lexically_normal();
    for (const auto& part : normal) {
        if (part == "..") {
            __builtin_trap();
        }
    }
    if (!Below(Root(), normal) ||
        !Below(fs::weakly_canonical(Root()), fs::weakly_canonical(*path))) {
        __builtin_trap();
    }
    return 0;
}
