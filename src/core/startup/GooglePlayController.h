#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

#include <string>

struct CloudPlayer;

namespace Engine {
class SceneObject;
}

namespace QueloHospitalMobile::GooglePlayServices {

/// The sign-in scene's component: starts the games service, signs the player in and lets the
/// cloud save offer its game before the game scene starts. Its object stays for the whole run.
class GooglePlayController final : public Engine::Component {
public:
    static constexpr const char* kGameScene = "Game";

    /// The component once it has started, or none.
    [[nodiscard]] static GooglePlayController* Instance() { return instance; }

    /// The overwrite question, found on first use.
    Engine::Ref<Engine::SceneObject> dialog;

    /// Asks whether the cloud's game should replace the local one.
    void ShowDialog(const CloudPlayer& local, const CloudPlayer& cloud);
    /// Replaces the current scene with the game's.
    void LoadGame();
    void Logout();
    static void ShowResponse(const std::string& title, const std::string& text, int mood);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnAuthenticated(bool success);
    /// Declining keeps the local game: a hand-over still waiting from an earlier run goes.
    static void DropHandOver();
    static void ShowProgress(const std::string& line);

    static GooglePlayController* instance;
    Engine::UiEvent<>::ListenerId actionListener = 0;
    Engine::UiEvent<>::ListenerId closeListener = 0;
};

}  // namespace QueloHospitalMobile::GooglePlayServices
