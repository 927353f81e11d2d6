/*
 * Plays a settings service whose answer comes a chosen number of polls after ForceUpdate, with
 * values from two maps.
 */
#include "platform/FakeRemoteSettings.h"

namespace Platform {

void FakeRemoteSettings::ForceUpdate() {
    ++forceUpdateCalls;
    // Calling again restarts the count. With -1, Poll returns at its first check and no update is
    // raised.
    pollsLeft = answerAfter;
}

void FakeRemoteSettings::Poll() {
    if (pollsLeft <= 0) {
        return;
    }
    if (--pollsLeft == 0) {
        RaiseUpdated();
    }
}

bool FakeRemoteSettings::GetBool(std::string_view key, bool fallback) const {
    const auto it = flags.find(key);
    return it != flags.end() ? it->second : fallback;
}

std::string FakeRemoteSettings::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = texts.find(key);
    return it != texts.end() ? it->second : std::string(fallback);
}

}  // namespace Platform
