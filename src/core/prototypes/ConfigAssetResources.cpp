/*
 * Serves table texts through one cache: a name is looked up there first, then as an override file,
 * then as a shipped resource, and the text is wrapped before it is stored. Get and Read share that
 * cache but treat a bad override differently. Get stores the text unparsed and lets a file error
 * reach the caller, while Read stores an override only once the callback has accepted it, and
 * otherwise falls back to the resource. Both first install the game's sources if none were set.
 */
#include "core/prototypes/ConfigAssetResources.h"

#include "core/exceptions/PrototypesException.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

ConfigAssetResources& ConfigAssetResources::Instance() {
    static Engine::Single<ConfigAssetResources> instance;
    return instance.Get();
}

ConfigAssetResources::Sources ConfigAssetResources::GameSources() {
    return {Engine::Application::PersistentDataPath(),
            [](const std::string& resourcePath) -> std::optional<std::string> {
                const auto text = Engine::Resources::LoadText(resourcePath);
                return text ? std::optional<std::string>(*text) : std::nullopt;
            }};
}

void ConfigAssetResources::SetSources(Sources value) {
    sources = std::move(value);
    sourcesSet = true;
    // Cached texts came from the former sources. References handed out by Get end here, so callers
    // must not hold them across a change of sources.
    cache.clear();
}

void ConfigAssetResources::EnsureSources() {
    if (!sourcesSet) {
        SetSources(GameSources());
    }
}

std::string ConfigAssetResources::Wrap(std::string_view table) {
    std::string text;
    // The wrapper adds 9 characters: 8 for the opening {"Data": and 1 for the closing brace. The
    // table "[]" thus becomes the 11 characters {"Data":[]}.
    text.reserve(table.size() + 9);
    text += "{\"Data\":";
    text += table;
    text += "}";
    return text;
}

std::filesystem::path ConfigAssetResources::OverrideFile(std::string_view name) const {
    return sources.persistentDataFolder / "ConfigAssets" / (std::string(name) + ".json");
}

std::optional<std::string> ConfigAssetResources::ReadOverride(std::string_view name) const {
    // With an empty folder the path would turn relative and be searched for in the working
    // directory.
    if (sources.persistentDataFolder.empty()) {
        return std::nullopt;
    }
    const auto file = OverrideFile(name);
    std::error_code ec;
    // The error_code overload reports failure as false instead of throwing, so a path that cannot
    // be examined counts as having no override.
    if (!std::filesystem::is_regular_file(file, ec)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw QueloHospitalMobile::Exception::PrototypesException("Unable to open " +
                                                                  file.string());
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw QueloHospitalMobile::Exception::PrototypesException("Unable to read " +
                                                                  file.string());
    }
    return text;
}

std::string ConfigAssetResources::ReadResource(std::string_view name) const {
    const std::string resourcePath = path + std::string(name);
    std::optional<std::string> text;
    if (sources.readResource) {
        text = sources.readResource(resourcePath);
    }
    if (!text) {
        throw QueloHospitalMobile::Exception::PrototypesException(
            "No override file and no resource \"" + resourcePath + "\"");
    }
    return *text;
}

const std::string& ConfigAssetResources::Get(std::string_view name) {
    EnsureSources();
    if (const auto it = cache.find(name); it != cache.end()) {
        return it->second;
    }
    auto text = ReadOverride(name);
    if (!text) {
        text = ReadResource(name);
    }
    // Map nodes do not move on later insertions, so the returned reference stays valid while other
    // tables are loaded.
    return cache.emplace(std::string(name), Wrap(*text)).first->second;
}

void ConfigAssetResources::Read(std::string_view name,
                                const std::function<void(const std::string&)>& read) {
    EnsureSources();
    if (const auto it = cache.find(name); it != cache.end()) {
        // There is no fallback on this path: an exception from the callback goes straight to the
        // caller.
        read(it->second);
        return;
    }
    std::optional<std::string> overrideText;
    try {
        overrideText = ReadOverride(name);
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("Table ") + std::string(name) + ": " + e.what() +
                             "; reading the shipped table instead");
    }
    if (overrideText) {
        std::string wrapped = Wrap(*overrideText);
        try {
            read(wrapped);
            // Reached only when the callback returned normally. After a rejection the callback
            // runs a second time with the shipped text, so it must replace its earlier results,
            // not add to them.
            cache.emplace(std::string(name), std::move(wrapped));
            return;
        } catch (const std::exception& e) {
            Engine::Log::Warning("Override file " + OverrideFile(name).string() +
                                 " could not be read (" + e.what() +
                                 "); reading the shipped table instead");
        }
    }
    // A failing shipped text stays cached: the same failure repeats until the next start.
    const std::string& wrapped =
        cache.emplace(std::string(name), Wrap(ReadResource(name))).first->second;
    read(wrapped);
}
