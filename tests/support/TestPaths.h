#pragma once

#include <filesystem>

namespace QueloTest {

/// tests/data of the source tree (or $QH_TEST_DATA when set).
[[nodiscard]] std::filesystem::path TestDataDir();

/// The game's resources/ folder (or $QH_RESOURCES when set).
[[nodiscard]] std::filesystem::path ResourcesDir();

}  // namespace QueloTest
