#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Engine {
class Animator;
}

namespace QueloHospitalMobile {

/// The first scene's one component: copies the published flags into the preferences, checks
/// that this copy of the game is not older than the published minimum version, and then moves on
/// to the sign-in scene. Offline, or when an update is needed, the scene stays with the guide's
/// message.
class RemoteSettingsController final : public Engine::Component {
public:
    /// Write the progress lines to the log.
    static bool log;
    /// The update prompt and the connection error in the player's language.
    static std::string info;
    static std::string error;
    /// The published values have not arrived yet.
    static bool isProcessing;

    /// The game's page in the store, opened by the store button (the setting "storePageAddress"
    /// overrides it).
    static constexpr const char* kStorePage = "https://quelo-hospital.example/store";
    /// The scene that follows.
    static constexpr const char* kNextScene = "GPSPPreloader";

    /// The guide's animator; when the scene sets none, the one on "img_Guide".
    Engine::Animator* animator = nullptr;

    /// True when `application`'s middle version part is smaller than `remote`'s. Both must have
    /// three parts; a middle part that is not a whole number never asks for an update.
    [[nodiscard]] static bool NeedsUpdate(const std::string& application,
                                          const std::string& remote);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnRemoteSettingsUpdated();
    void LoadNextScene();
    void ShowGuide();
    Engine::Routine Fallback();
    Engine::Routine SpeechBubble();
    static void OpenStore();

    bool subscribed = false;
};

}  // namespace QueloHospitalMobile
