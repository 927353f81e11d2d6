#include "platform/JsonFileRemoteSettings.h"

#include "engine/io/Settings.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Platform {

void JsonFileRemoteSettings::ForceUpdate() {
    const auto file = Engine::Settings::Find("remoteSettingsFile");
    if (!file || file->empty()) {
        return;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Engine::Log::Warning("[RemoteSettings : cannot read " + *file + "]");
        return;
    }
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Engine::Log::Warning("[RemoteSettings : " + *file + " is not a JSON object]");
        return;
    }
    flags.clear();
    texts.clear();
    for (const auto& [key, value] : doc.items()) {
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
