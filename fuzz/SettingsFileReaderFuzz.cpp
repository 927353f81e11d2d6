// Loads arbitrary bytes as the settings file. Only SettingsException may come out, and never
// with the file's values in its message.
#include "engine/io/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = [] {
        char pattern[] = "/tmp/qh-fuzz-settings-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        return std::filesystem::path(made != nullptr ? made : "/tmp") / "settings.json";
    }();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Engine::Settings::UseFile(file);
    try {
        Engine::Settings::Load();
        (void)Engine::Settings::GetString("savePassword");
        (void)Engine::Settings::GetInt("port");
        (void)Engine::Settings::GetBool("networkReachable", true);
        (void)Engine::Settings::GetFloat("ratio");
    } catch (const Engine::SettingsException&) {
    }
    return 0;
}
