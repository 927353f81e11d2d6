/*
 * Keeps preferences as a map of texts in memory that the constructor fills from the file through
 * ReadFile. Reads and changes touch the map alone, so a change reaches the disk only when Flush
 * writes the whole map, and a key deleted before it is missing from the new file.
 */
#include "foundation/modules/SaveLoad/JsonFilePrefs.h"

#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Orvane::Modules::SaveLoad {

// A file that cannot be opened, such as one not made yet, gives an empty map; only an opened file
// with the wrong content throws.
std::map<std::string, std::string> JsonFilePrefs::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed text gives a discarded value, which is no object, so the
    // check below catches it along with valid JSON of another kind such as [1].
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) {
        throw std::runtime_error("the preferences file " + file.string() + " is not a JSON object");
    }
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
        } else {
            // A value that is no text is kept as its JSON text: 5 becomes "5" and true becomes
            // "true", and the next Flush writes them as strings.
            values.emplace(key, value.dump());
        }
    }
    return values;
}

JsonFilePrefs::JsonFilePrefs(std::filesystem::path file, Platform::AtomicFile::StepHook hook)
    : file(std::move(file)), hook(std::move(hook)) {
    try {
        // The parameter of the same name was moved from above, so the member must be named through
        // this.
        values = ReadFile(this->file);
    } catch (const std::exception& e) {
        auto aside = this->file;
        aside += ".unreadable";
        // The ending goes after the whole name: prefs.json becomes prefs.json.unreadable, then
        // prefs.json.unreadable-2 if that is taken. A free name matters because a rename can
        // replace an existing file.
        for (int n = 2; std::filesystem::exists(aside); ++n) {
            aside = this->file;
            aside += ".unreadable-" + std::to_string(n);
        }
        // A rename that fails throws out of the constructor, so no store exists that could flush
        // over the unreadable file.
        std::filesystem::rename(this->file, aside);
        Engine::Log::Error(std::string(e.what()) + "; it is kept as " + aside.string() +
                           " and the preferences start empty.");
    }
}

bool JsonFilePrefs::HasKey(const std::string& key) const {
    return values.contains(key);
}

std::optional<std::string> JsonFilePrefs::GetString(const std::string& key) const {
    const auto it = values.find(key);
    return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
}

void JsonFilePrefs::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
}

void JsonFilePrefs::DeleteKey(const std::string& key) {
    values.erase(key);
}

std::vector<std::string> JsonFilePrefs::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& [key, value] : values) {
        keys.push_back(key);
    }
    return keys;
}

void JsonFilePrefs::Flush() {
    // Made an object at once: a default value is null, and an empty map would then write a file
    // that ReadFile rejects.
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        json[key] = value;
    }
    // A bare file name has no parent, and an empty path is nothing to create.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    // Invalid UTF-8 in a value would make the dump throw; such bytes are replaced instead.
    Platform::AtomicFile::Write(
        file, json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), hook);
}

}  // namespace Orvane::Modules::SaveLoad
