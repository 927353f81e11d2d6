#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// Other programs of the desktop (the browser opener, the application launcher).
class Programs {
public:
    Programs() = delete;

    /// The first executable `name` in the folders of PATH ("/usr/bin:/bin" when PATH is unset).
    /// Relative entries are skipped, so what runs never depends on the current folder.
    static std::optional<std::filesystem::path> FindInPath(const char* name);

    /// Starts `program` with `arguments`, each handed over as it is (no shell), in a session of
    /// its own with its standard streams on /dev/null, and does not wait for it. False when it
    /// could not be forked off; a program that then fails to run is not noticed.
    static bool StartDetached(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments);
};

}  // namespace Engine
