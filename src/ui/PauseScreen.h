#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "ui/base/UIItem.h"

#include <string>
#include <string_view>

namespace Engine {
class Transform;
}

namespace QueloHospitalMobile::UI {

/// The screen over the game while the system pauses it (after the first Play, outside
/// tutorials): it closes every dialog, shows the tower's facade, hides the HUD and offers Play,
/// the settings and the legal links (hidden when the build names no "legalPagesAddress"). Play
/// resumes the game and a quarter of a second later runs the tutorial check (while
/// "TutorialsEnabled" is 1) and refreshes every running process, so that timers that ran out
/// meanwhile are settled at once. Its buttons react only while no dialog is open.
class PauseScreen : public UIItem {
public:
    static constexpr std::string_view terms = "/terms";
    static constexpr std::string_view privacy = "/mprivacy";
    static constexpr std::string_view imprint = "/imprint";
    /// The legal pages' base address; empty when the build names none.
    static inline std::string url;

    void OnPause();
    void OnPlay();
    void OnSettings();
    void OnTerms();
    void OnPrivacy();
    void OnImprint();
    void SetAllButtonsActive(bool active);
    [[nodiscard]] bool IsPaused() const { return isPaused; }

    /// Turns its transform by -0.1 degree about z each call.
    class ShineRotation {
    public:
        explicit ShineRotation(Engine::Transform* target);
        void Rotate();

    private:
        Engine::Ref<Engine::Transform> toRotate;
    };

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::Routine Resume();
    void Open(std::string_view path) const;
    static void ShowHud(bool show);

    ShineRotation shine{nullptr};
    bool isPaused = false;
    bool resuming = false;
};

}  // namespace QueloHospitalMobile::UI
