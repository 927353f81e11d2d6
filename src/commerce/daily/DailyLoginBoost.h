#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "foundation/Boosts.h"
#include "ui/Dialog.h"
#include "ui/base/UIItem.h"

#include <string>
#include <vector>

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace QueloHospitalMobile::UI {

/// The daily free booster, once the booster tutorial was played and its unlock day has come:
/// the kind is drawn once a local day ("DailyLoginBoostType", "LastDailyLoginBoostCreated") and
/// the HUD button shows while today's booster waits ("LastDailyLoginBoostCollected" not today).
class DailyLoginBoostButton : public UIItem {
public:
    static constexpr const char* kTypeKey = "DailyLoginBoostType";
    static constexpr const char* kCreatedKey = "LastDailyLoginBoostCreated";
    static constexpr const char* kCollectedKey = "LastDailyLoginBoostCollected";
    static constexpr const char* kUnlockKey = "DailyBoostUnlockTime";

    /// Availability now, today's kind drawn when due, and the button's look.
    void Check();
    void OnClick();

    /// The saved game has been read: the buttons made before it set themselves up now.
    static void OnGameLoaded();

    [[nodiscard]] bool IsActive() const { return isActive; }
    [[nodiscard]] bool IsAvailable() const { return isAvailable; }

    /// Today's kind as saved ("AutoPin" when none or unknown).
    [[nodiscard]] static Boosters::Boosts SavedKind();
    /// The local date and time now in the saved text form ("2026-01-01T12:30:00").
    [[nodiscard]] static std::string LocalNowText();

protected:
    void OnCreate() override;

private:
    /// The button's creation steps: the unlock test (once a run), then its parts and `Check`.
    void Setup();

    static inline Engine::Event<> GameLoaded;
    bool isSetUp = false;
    bool isActive = false;
    bool isAvailable = false;
    Engine::Ref<Engine::Text> text;
    std::vector<Engine::Ref<Engine::Image>> images;
};

/// The daily booster's dialog: the kind's icon and the collect button, which grants it.
class DailyLoginBoostDialog : public Dialog {
public:
    void OnCollected();

protected:
    void InitializeCustom() override;

private:
    void ShowIcon();
};

}  // namespace QueloHospitalMobile::UI
