// Loads arbitrary bytes as the preferences file (a player can edit it, a crash can cut it).
// Reading must never fail: a broken file is set aside and the preferences start empty.
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        char pattern[] = "/tmp/qh-fuzz-prefs-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        Engine::Log::SetStderrEnabled(false);
        Engine::Application::SetPersistentDataPath(made != nullptr ? made : "/tmp");
        return Engine::Application::PersistentDataPath();
    }();
    {
        std::ofstream out(folder / "prefs.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Engine::Prefs::Reset();
    (void)Engine::Prefs::HasKey("SavedGameData");
    (void)Engine::Prefs::GetInt("TutorialsEnabled");
    (void)Engine::Prefs::GetFloat("Volume");
    (void)Engine::Prefs::GetString("PlayMode");
    return 0;
}
