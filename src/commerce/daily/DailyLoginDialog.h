#pragma once

#include "core/price/Price.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "ui/Dialog.h"

#include <optional>

namespace Engine {
class SceneObject;
class Button;
}  // namespace Engine

namespace QueloHospitalMobile::UI {

/// The nine-day login calendar: once a local day it offers the next day's reward (days 1 to 8
/// a currency from the daily-login table, day 9 a new doctor); a missed day starts it again at
/// day 1. The last collection is saved as "DailyLogin" (that day's midnight) and "DailyCurrent".
class DailyLoginDialog : public Dialog {
public:
    static constexpr int days = 9;
    static constexpr const char* kRegularTemplate =
        "Prefabs/UI/Dialogs/Items/item_DailyLoginReward";
    static constexpr const char* kDoctorTemplate = "Prefabs/UI/Dialogs/Items/item_DailyLoginDoc";
    static constexpr const char* kDateKey = "DailyLogin";
    static constexpr const char* kDayKey = "DailyCurrent";

    /// The day a calendar opened now offers: the day after "DailyCurrent" when "DailyLogin" is
    /// yesterday (1 after day 9), otherwise 1.
    [[nodiscard]] static int OfferedDay();

    /// Builds the tiles for the day offered.
    void OnOpened();
    /// Pays the day's reward once, saves the day and closes a second later.
    void OnClickedCollected();

    [[nodiscard]] int CurrentDay() const { return currentDay; }
    [[nodiscard]] const std::optional<::Price>& CurrentReward() const { return current; }

protected:
    void InitializeCustom() override;
    /// The day's reward is taken with its own button.
    [[nodiscard]] bool ClosesOnBackdrop() const override { return false; }

private:
    void SetupItem(int day, int offered);
    Engine::Routine CloseSoon();

    Engine::Ref<Engine::SceneObject> container;
    Engine::Ref<Engine::Button> collect;
    int currentDay = 1;
    std::optional<::Price> current;
};

}  // namespace QueloHospitalMobile::UI
