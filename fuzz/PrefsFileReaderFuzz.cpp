// Loads arbitrary bytes as the preferences file (a player can edit it, a crash can cut it).
// Reading must never fail: a broken file is set aside and the preferences start empty. The quick
// reader must give the JSON library's answer whenever it answers at all.
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/io/PrefsFile.h"
#include "engine/json/JsonException.h"
#include "engine/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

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
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto quick = Engine::PrefsFile::ReadQuick(text)) {
        try {
            const auto library = Engine::PrefsFile::ReadWithLibrary(text, "fuzz");
            if (!(*quick == library)) {
                std::abort();  // the two readers differ
            }
            // The values kept as read must be written as the library's table is.
            if (Engine::PrefsFile::Write(*quick) != Engine::PrefsFile::Write(library)) {
                std::abort();
            }
        } catch (const Engine::JsonException&) {
            std::abort();  // the quick reader took a text the library refuses
        }
    }
    Engine::Prefs::Reset();
    (void)Engine::Prefs::HasKey("SavedGameData");
    (void)Engine::Prefs::GetInt("TutorialsEnabled");
    (void)Engine::Prefs::GetFloat("Volume");
    (void)Engine::Prefs::GetString("PlayMode");
    return 0;
}
