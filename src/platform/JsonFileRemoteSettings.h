#pragma once

#include "platform/IRemoteSettings.h"

#include <map>

namespace Platform {

/// The desktop form: the published values are a JSON object of booleans and texts in the file
/// named by the setting "remoteSettingsFile". Without the setting, or when the file is missing or
/// unreadable, there is no answer at all (the caller's own fallback decides).
class JsonFileRemoteSettings final : public IRemoteSettings {
public:
    void ForceUpdate() override;
    void Poll() override;
    [[nodiscard]] bool GetBool(std::string_view key, bool fallback = false) const override;
    [[nodiscard]] std::string GetString(std::string_view key,
                                        std::string_view fallback = {}) const override;

private:
    std::map<std::string, bool, std::less<>> flags;
    std::map<std::string, std::string, std::less<>> texts;
    bool answerPending = false;
};

}  // namespace Platform
