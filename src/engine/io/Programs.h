#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

/// Other programs of the desktop (the browser opener, the application launcher).
class Programs {
public:
    Programs() = delete;

    /// Starts `program` with `arguments`, each handed over as it is (no shell), in a session of
    /// its own with its standard streams on /dev/null, and does not wait for it. False when it
    /// could not be forked off; a program that then fails to run is not noticed.
    static bool StartDetached(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments);
};

}  // namespace Engine
