/*
 * Loads published values from a JSON file and announces them later. ForceUpdate reads and sorts
 * the values at once but only raises a flag; Poll lowers it and calls the handler. The getters
 * therefore see new values before the handler has run.
 */
#include "platform/JsonFileRemoteSettings.h"

#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <string>

namespace Platform {

void JsonFileRemoteSettings::ForceUpdate() {
    const auto file = Engine::Settings::Find("remoteSettingsFile");
    if (!file || file->empty()) {
        return;
    }
    // A file that cannot be read (missing, a folder, no permission) is no answer: the update
    // check then goes on after its wait, as when the service does not answer.
    std::string text;
    try {
        text = Engine::Files::ReadText(*file);
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("[RemoteSettings : cannot read: ") + e.what() + "]");
        return;
    }
    // With the last argument false, bad JSON gives a discarded value instead of an exception.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Engine::Log::Warning("[RemoteSettings : " + *file + " is not a JSON object]");
        return;
    }
    // Cleared only once the new document is known to be good, so a failed refresh keeps the
    // earlier values.
    flags.clear();
    texts.clear();
    for (const auto& [key, value] : doc.items()) {
        // Other kinds are dropped: for a number 1, GetBool returns the fallback.
        if (value.is_boolean()) {
            flags[key] = value.get<bool>();
        } else if (value.is_string()) {
            texts[key] = value.get<std::string>();
        }
    }
    answerPending = true;
}

void JsonFileRemoteSettings::Poll() {
    if (answerPending) {
        // Lowered first, so a handler that calls ForceUpdate gets another answer at a later Poll.
        answerPending = false;
        RaiseUpdated();
    }
}

bool JsonFileRemoteSettings::GetBool(std::string_view key, bool fallback) const {
    const auto it = flags.find(key);
    return it != flags.end() ? it->second : fallback;
}

std::string JsonFileRemoteSettings::GetString(std::string_view key,
                                              std::string_view fallback) const {
    const auto it = texts.find(key);
    return it != texts.end() ? it->second : std::string(fallback);
}

}  // namespace Platform
