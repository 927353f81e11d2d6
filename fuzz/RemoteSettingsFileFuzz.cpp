// The published-values file: any bytes end in values or in no answer, never in a crash.
#include "engine/io/Settings.h"
#include "platform/JsonFileRemoteSettings.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The process id keeps fuzzers running side by side from overwriting each other's file; the
    // path is built once and reused for each input.
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("qh-remote-settings-fuzz-" + std::to_string(getpid()) + ".json");
    {
        // The inner block closes the stream, so the bytes are flushed before the service looks at
        // the file. Truncating keeps a longer earlier input from leaving its tail.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Engine::Settings::SetString("remoteSettingsFile", file.string());
    Platform::JsonFileRemoteSettings service;
    service.ForceUpdate();
    service.Poll();
    (void)service.GetBool("GraylogData");
    (void)service.GetString("VersionCodeAndroidOverLollipop");
    return 0;
}
