/*
 * Makes and removes the tests' temporary folders, named from the process id, a counter and a
 * random number.
 */
#include "support/TempDir.h"

#include <unistd.h>

#include <atomic>
#include <random>
#include <string>
#include <system_error>

namespace QueloTest {

TempDir::TempDir() {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto name = "quelo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                    "-" + std::to_string(rd() % 100000);
        std::error_code ec;
        // A name already taken gives false, and the loop tries another.
        if (std::filesystem::create_directory(base / name, ec)) {
            path = base / name;
            return;
        }
    }
}

TempDir::~TempDir() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

}  // namespace QueloTest
