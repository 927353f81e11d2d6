/*
 * Finds the test data and resources folders, from the environment or else from paths fixed at
 * compile time.
 */
#include "support/TestPaths.h"

#include <cstdlib>

namespace QueloTest {

namespace {

std::filesystem::path FromEnvOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    return (value != nullptr && *value != '\0') ? std::filesystem::path(value)
                                                : std::filesystem::path(fallback);
}

}  // namespace

std::filesystem::path TestDataDir() {
    return FromEnvOr("QH_TEST_DATA", QH_TEST_DATA_DIR);
}

std::filesystem::path ResourcesDir() {
    return FromEnvOr("QH_RESOURCES", QH_TEST_RESOURCES_DIR);
}

}  // namespace QueloTest
