#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "ui/base/UIItem.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class Slider;
class Text;
class Transform;
}  // namespace Engine

namespace QueloHospitalMobile::UI {

/// The screen over the game while it starts: a bar that fills in 2.5 seconds whatever the
/// loading speed, then, once the tower has loaded, the game has run its first frame and its first
/// ticks have read what the interface shows later (`ResourcePreload`), the Play button. Play
/// resumes the game and a quarter of a second later hands over: music, world input, camera and HUD
/// come on and the screen removes itself. The world input stays held off
/// ("EnableAll") until then, so a dialog opened over the screen cannot switch it on; the screen's
/// buttons react only while no dialog is open. The legal links show once the translations are ready
/// while the bar fills, and only when the build names the legal pages' address (setting
/// "legalPagesAddress").
class StartScreen : public UIItem {
public:
    /// The fill time of the bar.
    static constexpr float duration = 2.5f;
    static constexpr std::string_view terms = "/terms";
    static constexpr std::string_view privacy = "/mprivacy";
    static constexpr std::string_view imprint = "/imprint";

    /// The start screen, or none once it has removed itself.
    [[nodiscard]] static StartScreen* Instance() { return instance; }
    /// The base address of the legal pages; empty when the build names none.
    static inline std::string url;
    static inline bool refreshedLanguage = false;
    /// Offers the refund of the last room swap (the payback dialog sets it up and opens it);
    /// asked when Play is enabled after swaps. Unset, nothing is offered.
    static inline std::function<void()> OfferSwapPayback;

    void EnablePlay();
    void RefreshLanguage();
    void OnPlay();
    void OnSettings();
    void OnTerms();
    void OnPrivacy();
    void OnImprint();
    void SetAllButtonsActive(bool active);

    [[nodiscard]] bool PlayEnabled() const { return enabledPlay; }
    /// The Play routine has started.
    [[nodiscard]] bool Playing() const { return playing; }
    [[nodiscard]] float Progress() const;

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
    void OnDestroy() override;

private:
    Engine::Routine PlayRoutine();
    void Open(std::string_view path) const;

    static inline StartScreen* instance = nullptr;
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Text> progress;
    ShineRotation shine{nullptr};
    /// The game has run a frame (it has been built).
    bool running = false;
    bool enabledPlay = false;
    bool playing = false;
    float timer = 0.0f;
};

/// The small loading label: it removes itself at the first tick of the running game.
class Loading : public UIItem {
protected:
    void OnStart() override;
};

}  // namespace QueloHospitalMobile::UI
