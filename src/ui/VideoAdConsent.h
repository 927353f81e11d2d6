#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/io/SystemLanguage.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

/// The one-time question before the first rewarded video: switch video adverts on? The answer
/// lives in the preference "Orvane.VideoAdsActivated" ("true" once agreed). The prompt carries
/// its own texts, one set per language code, read from the resource
/// "OrvaneVideoAdNotification/Language" (a language without an entry shows English). It exists
/// at most once and removes itself when its "Out" animation ends (at once without one); after the
/// first choice its buttons do nothing. A prompt whose texts cannot be read logs the error,
/// raises `Closed` on its first frame and removes itself.
class OrvaneVideoAdHandler : public Engine::Component {
public:
    struct LanguageEntry {
        std::string Langcode, Notification, Activate, Hint;
    };

    static constexpr std::string_view playerPrefsKey = "Orvane.VideoAdsActivated";
    static constexpr std::string_view kTemplate =
        "OrvaneVideoAdNotification/OrvaneVideoAdNotification";
    static constexpr std::string_view kLanguageResource = "OrvaneVideoAdNotification/Language";

    /// The prompt that exists now, or none.
    [[nodiscard]] static OrvaneVideoAdHandler* Instance() { return instance; }
    /// The prompt to subscribe to before a rewarded video: the existing one, else a new one from
    /// the template; none when the player already agreed (or the template is missing).
    static OrvaneVideoAdHandler* Ask();

    Engine::Event<> Activated;
    Engine::Event<> Closed;

    /// The code of the language's texts ("EN" for a language without its own).
    [[nodiscard]] static std::string_view GetLanguageCode(Engine::SystemLanguage language);
    /// The entries of a language resource: a JSON array of objects with the text members
    /// "Activate", "Langcode", "Hint" and "Notification" (others ignored). Throws
    /// std::invalid_argument naming what is wrong.
    [[nodiscard]] static std::vector<LanguageEntry> ReadLanguages(std::string_view text);
    /// The entry for the code, else the "EN" entry; none without either.
    [[nodiscard]] static std::optional<LanguageEntry> Pick(
        const std::vector<LanguageEntry>& entries, std::string_view code);

    void OnClickedActivate();
    void OnClickedClose();
    /// Plays "Out"; the prompt is removed when it ends.
    void Close();
    void Destroy();
    [[nodiscard]] const LanguageEntry& Current() const { return current; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    bool Setup();
    void SetInteractables();

    static inline OrvaneVideoAdHandler* instance = nullptr;
    LanguageEntry current;
    bool failed = false;
    bool chosen = false;
};

}  // namespace Orvane

/// Adjusts the canvas of its object for very tall screens (width / height at most 0.51): the
/// scaler matches the width (0), or 0.75 on the video-ads prompt.
class UIHandler : public Engine::Component {
protected:
    void OnStart() override;
};
