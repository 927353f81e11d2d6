#pragma once

#include "platform/IRemoteSettings.h"

#include <map>

namespace Platform {

/// A remote-settings service for tests: answers after a chosen number of polls, or never.
class FakeRemoteSettings final : public IRemoteSettings {
public:
    void SetBool(std::string_view key, bool value) { flags[std::string(key)] = value; }
    void SetString(std::string_view key, std::string_view value) {
        texts[std::string(key)] = std::string(value);
    }
    /// The answer comes on the `polls`-th poll after ForceUpdate (at least the first).
    void AnswerAfterPolls(int polls) { answerAfter = polls < 1 ? 1 : polls; }
    void StaySilent() { answerAfter = -1; }

    void ForceUpdate() override;
    void Poll() override;
    [[nodiscard]] bool GetBool(std::string_view key, bool fallback = false) const override;
    [[nodiscard]] std::string GetString(std::string_view key,
                                        std::string_view fallback = {}) const override;

    [[nodiscard]] int ForceUpdateCalls() const { return forceUpdateCalls; }

private:
    std::map<std::string, bool, std::less<>> flags;
    std::map<std::string, std::string, std::less<>> texts;
    int answerAfter = 1;
    int pollsLeft = 0;
    int forceUpdateCalls = 0;
};

}  // namespace Platform
