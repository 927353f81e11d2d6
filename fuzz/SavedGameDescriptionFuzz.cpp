// The desktop cloud's description file of a saved game: any bytes read as a description or are
// refused, never a crash.
#include "platform/LocalFolderCloudSave.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Platform::SavedGame game;
    (void)Platform::LocalFolderCloudSave::ReadDescription(
        std::string_view(reinterpret_cast<const char*>(data), size), game);
    return 0;
}
