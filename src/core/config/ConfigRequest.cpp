/*
 * Fetches the game configuration a web service marks as active and stores it for the next start.
 * Load starts VersionCheck, which compares the first active entry of the version list with the
 * stored version; a difference starts Download, whose reply goes to Install. Install has the
 * tables checked by ReadConfiguration before a file is touched, writes them to a staging folder,
 * moves them into place and stores the version last. Address, key, folder and the other services
 * come from GameServices unless they were set before OnCreate.
 */
#include "core/config/ConfigRequest.h"

#include "core/config/EngineConfigWebClient.h"
#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/GlobalConstants.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/RecordReader.h"
#include "core/prototypes/TextCase.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/io/Settings.h"
#include "engine/log/Log.h"
#include "engine/routines/RoutineWaits.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <system_error>
#include <utility>

namespace QueloHospitalMobile::Core {

namespace {

// Empty parts are dropped, so "1..2." gives 1 and 2, and an empty text gives no parts. The views
// point into the argument, which must outlive them.
std::vector<std::string_view> SplitParts(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t dot = text.find('.', start);
        const std::size_t end = dot == std::string_view::npos ? text.size() : dot;
        if (end > start) {
            parts.push_back(text.substr(start, end - start));
        }
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    return parts;
}

long long ParsePart(std::string_view part, std::string_view version) {
    long long value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The number must fill the whole part: "3b" stops early and is refused, as is a number too
    // large for long long.
    if (error != std::errc{} || end != part.data() + part.size()) {
        throw ConfigRequest::ConfigException("Invalid config version! " + std::string(version));
    }
    return value;
}

bool IsLoopback(std::string_view hostAndRest) {
    for (const std::string_view host : {"127.0.0.1", "localhost", "[::1]"}) {
        if (hostAndRest.substr(0, host.size()) == host &&
            (hostAndRest.size() == host.size() || hostAndRest[host.size()] == ':' ||
             hostAndRest[host.size()] == '/')) {
            return true;
        }
    }
    return false;
}

bool IsLowerHex(std::string_view key) {
    for (const char c : key) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// The game time the routine's waits count in.
double Now() {
    return Engine::SceneManager::Current().Routines().ScaledTime();
}

// A string loses its quotes and other values keep their JSON spelling, so 12 and "12" read the
// same, as do true and "true".
std::string AsText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

void RemoveLineBreakPairs(std::string& text) {
    std::size_t at = 0;
    while ((at = text.find("\r\n", at)) != std::string::npos) {
        text.erase(at, 2);
    }
}

}  // namespace

int ConfigRequest::CompareConfigVersions(std::string_view c1, std::string_view c2) {
    const auto parts1 = SplitParts(c1);
    const auto parts2 = SplitParts(c2);
    // The missing part is not taken as zero: "1.2" against "1.2.0" throws.
    if (parts1.size() != parts2.size()) {
        throw ConfigException(std::string(c1) + " has more parts than " + std::string(c2));
    }
    // Parts compare as numbers, so "1.10" against "1.9" sets 10 against 9 and gives 1. Parts after
    // the first difference are not parsed.
    for (std::size_t i = 0; i < parts1.size(); ++i) {
        const long long a = ParsePart(parts1[i], c1);
        const long long b = ParsePart(parts2[i], c2);
        if (a < b) {
            return -1;
        }
        if (a > b) {
            return 1;
        }
    }
    return 0;
}

std::vector<ConfigRequest::VersionData> ConfigRequest::ReadVersions(const std::string& reply) {
    nlohmann::json list;
    try {
        list = Prototype::ParseShallowJson(reply);
    } catch (const std::exception& e) {
        throw ConfigException(std::string("The version list is not JSON: ") + e.what());
    }
    if (!list.is_array()) {
        throw ConfigException("The version list is not a JSON array");
    }
    std::vector<VersionData> versions;
    // One entry that is no object refuses the whole list, while an absent member just leaves the
    // default of VersionData.
    for (const auto& entry : list) {
        if (!entry.is_object()) {
            throw ConfigException("An entry of the version list is not a JSON object");
        }
        VersionData data;
        if (const auto it = entry.find("id"); it != entry.end()) {
            data.Id = AsText(*it);
        }
        if (const auto it = entry.find("version"); it != entry.end()) {
            data.Version = AsText(*it);
        }
        if (const auto it = entry.find("active"); it != entry.end()) {
            data.Active = Prototype::ToLowerAscii(AsText(*it)) == "true";
        }
        versions.push_back(std::move(data));
    }
    return versions;
}

ConfigRequest::Services ConfigRequest::GameServices() {
    Services game;
    // When either setting throws, the key stays empty and IsEnabled answers false, so the game
    // goes on without the service.
    try {
        game.baseAddress = Engine::Settings::GetString("configServiceAddress");
        game.apiKey = GlobalConstants::GameApiKey();
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("Configuration service is off: ") + e.what());
    }
    game.persistentDataFolder = Engine::Application::PersistentDataPath();
    game.readConfigVersion = []() -> std::optional<std::string> {
        if (!Engine::Prefs::HasKey("ConfigVersion")) {
            return std::nullopt;
        }
        return Engine::Prefs::GetString("ConfigVersion");
    };
    game.writeConfigVersion = [](const std::string& version) {
        Engine::Prefs::SetString("ConfigVersion", version);
        Engine::Prefs::Save();
    };
    game.web = std::make_shared<EngineConfigWebClient>();
    return game;
}

void ConfigRequest::OnCreate() {
    // A second instance destroys its own scene object and leaves before it takes the static
    // pointer or any services.
    if (instance != nullptr && instance != this) {
        Engine::SceneManager::Current().Destroy(GetSceneObject());
        return;
    }
    instance = this;
    if (!servicesSet) {
        services = GameServices();
    }
}

void ConfigRequest::OnDestroy() {
    // The check keeps a destroyed duplicate from clearing the pointer to the instance in use.
    if (instance == this) {
        instance = nullptr;
    }
}

bool ConfigRequest::IsEnabled() const {
    // An absent address or key turns the service off without a warning here; the checks below log
    // theirs.
    if (services.baseAddress.empty() || services.apiKey.empty()) {
        return false;
    }
    const std::string_view address = services.baseAddress;
    const bool https = address.substr(0, 8) == "https://";
    const bool loopback = address.substr(0, 7) == "http://" && IsLoopback(address.substr(7));
    if (!https && !loopback) {
        Engine::Log::Warning(
            "Configuration service is off: its address must use HTTPS (plain HTTP only to this "
            "machine)");
        return false;
    }
    if (services.apiKey.size() != 64 || !IsLowerHex(services.apiKey)) {
        Engine::Log::Warning(
            "Configuration service is off: its key must be 64 lower-case hexadecimal characters");
        return false;
    }
    // The routines call these members without further checks, and an empty std::function throws
    // when called.
    if (!services.web || services.persistentDataFolder.empty() || !services.writeConfigVersion ||
        !services.readConfigVersion) {
        Engine::Log::Warning("Configuration service is off: it has no web access or data folder");
        return false;
    }
    return true;
}

std::string ConfigRequest::Endpoint(std::string_view path) const {
    std::string base = services.baseAddress;
    // Trailing slashes go, since the path appended below begins with its own.
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base + "/api/project/" + services.apiKey + std::string(path);
}

void ConfigRequest::Load() {
    if (!IsEnabled()) {
        return;
    }
    StartRoutine(VersionCheck());
}

Engine::Routine ConfigRequest::VersionCheck() {
    auto request = services.web->Get(Endpoint("/versions"));
    const double started = Now();
    // Asks every checkTime until the reply is there or timeOut has passed. Now reads the scaled
    // clock the waits count in, so slowed game time stretches both alike.
    while (!request->IsDone() && Now() - started <= timeOut) {
        co_await Engine::WaitForSeconds{checkTime};
    }
    if (!request->IsDone()) {
        Engine::Log::Warning("Configuration service: no version list within 10 seconds");
        co_return;
    }
    if (request->Status() < 200 || request->Status() >= 300) {
        Engine::Log::Warning("Configuration service: the version list request failed (status " +
                             std::to_string(request->Status()) + ", " + request->Error() + ")");
        co_return;
    }
    // The list holds its own copies, so the request can be dropped at once. The pointer chosen
    // below points into this vector, which must stay unchanged while it is used.
    const auto versions = ReadVersions(request->Body());
    request.reset();
    const VersionData* active = nullptr;
    for (const auto& version : versions) {
        if (version.Active) {
            active = &version;
            break;
        }
    }
    if (!active) {
        co_return;
    }
    const std::string wanted = active->Version;
    // With nothing stored, the active version stands in for it, the comparison gives 0 and no
    // download starts.
    const std::string stored = services.readConfigVersion().value_or(wanted);
    // Any difference counts, not just a higher version: with "1.5" stored and "1.4" active the
    // result is -1, and the older configuration is fetched.
    if (CompareConfigVersions(wanted, stored) != 0) {
        StartRoutine(Download(wanted));
    }
}

// The version is taken by value because the routine outlives the caller's local string; a
// reference would dangle after the first wait.
Engine::Routine ConfigRequest::Download(std::string version) {
    auto request = services.web->Get(Endpoint("/config/" + version));
    const double started = Now();
    while (!request->IsDone() && Now() - started <= timeOut) {
        co_await Engine::WaitForSeconds{checkTime};
    }
    if (!request->IsDone()) {
        Engine::Log::Warning("Configuration service: no configuration " + version +
                             " within 10 seconds");
        co_return;
    }
    if (request->Status() < 200 || request->Status() >= 300) {
        Engine::Log::Warning("Configuration service: the download of configuration " + version +
                             " failed (status " + std::to_string(request->Status()) + ", " +
                             request->Error() + ")");
        co_return;
    }
    Install(request->Body(), version);
}

std::vector<std::pair<std::string, std::string>> ConfigRequest::ReadConfiguration(
    const std::string& reply, const std::string& version) {
    nlohmann::json document;
    try {
        document = Prototype::ParseShallowJson(reply);
    } catch (const std::exception& e) {
        throw ConfigException("Configuration " + version + " is not JSON: " + e.what());
    }
    if (!document.is_object()) {
        throw ConfigException("Configuration " + version + " is not a JSON object");
    }
    // Every table is read back with the game's own reader before anything is written.
    std::vector<std::pair<std::string, std::string>> tables;
    // The index doubles as the Tables value passed to CheckTable, so kTableNames has to keep the
    // order of that enum.
    for (std::size_t index = 0; index < kTableNames.size(); ++index) {
        const std::string_view name = kTableNames[index];
        const auto it = document.find(std::string(name));
        // A table absent from the reply is skipped, and Install then leaves its earlier file in
        // place.
        if (it == document.end()) {
            continue;
        }
        std::string text = it->dump();
        RemoveLineBreakPairs(text);
        try {
            Prototype::CheckTable(static_cast<Tables>(index), ConfigAssetResources::Wrap(text));
        } catch (const std::exception& e) {
            throw ConfigException("Configuration " + version + ": table " + std::string(name) +
                                  " cannot be read (" + e.what() + "); nothing was changed");
        }
        tables.emplace_back(std::string(name), std::move(text));
    }
    return tables;
}

void ConfigRequest::Install(const std::string& reply, const std::string& version) {
    // Comes first because it throws on an unreadable table, before any folder has been changed.
    const auto tables = ReadConfiguration(reply, version);
    const auto folder = services.persistentDataFolder / "ConfigAssets";
    const auto staging = services.persistentDataFolder / "ConfigAssets.download";
    std::error_code ec;
    // Clears what an interrupted download may have left; the error code form keeps a failure here
    // from throwing.
    std::filesystem::remove_all(staging, ec);
    std::filesystem::create_directories(staging);
    for (const auto& [name, text] : tables) {
        std::ofstream out(staging / (name + ".json"), std::ios::binary | std::ios::trunc);
        out << text;
        // Buffered output may fail only when it is written out, so the flush has to come before
        // the stream is tested.
        out.flush();
        if (!out) {
            std::filesystem::remove_all(staging, ec);
            throw ConfigException("Configuration " + version + ": unable to write table " + name);
        }
    }
    std::filesystem::create_directories(folder);
    // Starts only after all tables are written in full. Renaming replaces an existing file of the
    // same name, and staging lies beside the target under the same data folder.
    for (const auto& [name, text] : tables) {
        std::filesystem::rename(staging / (name + ".json"), folder / (name + ".json"));
    }
    std::filesystem::remove_all(staging, ec);
    // Stored only after the last rename: if an earlier step throws, the old version stays recorded
    // and the next check finds the difference again.
    services.writeConfigVersion(version);
    Engine::Log::Info("Configuration " + version + " downloaded: " + std::to_string(tables.size()) +
                      " tables, used from the next start");
}

}  // namespace QueloHospitalMobile::Core
