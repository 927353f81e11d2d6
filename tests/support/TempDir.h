#pragma once

#include <filesystem>

namespace QueloTest {

/// A fresh folder under the system's temporary folder, removed with everything in it on
/// destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path; }
    [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& child) const {
        return path / child;
    }

private:
    std::filesystem::path path;
};

}  // namespace QueloTest
