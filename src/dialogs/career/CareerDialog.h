#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "ui/Dialog.h"

#include <memory>
#include <string_view>

namespace QueloHospitalMobile::Prototype {
class Statistic;
}

namespace QueloHospitalMobile::UI {

class TabBar;
class VerticalList;

/// One statistic of the career dialog: its icon, its name and the player's count.
class StatisticItem final : public UIItem {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Dialogs/Career/panel_StatisticItem";

    void Setup(const Prototype::Statistic& statistic, float amount);
    /// The career icon of that name; an icon the game lacks leaves the row's.
    void SetIcon(std::string_view condition);
    void SetHeader(std::string_view languageId);
    void SetAmount(float current);
};

/// The player's achievements and statistics ("dialog_Career"), one tab each over one list; the
/// rows are made when the dialog opens and on every change of tab, and go when it closes.
class CareerDialog final : public Dialog {
public:
    enum class Tabs { Achievements = 0, Statistics = 1 };

    /// Makes the rows of the tab bar's active tab (the argument is not read).
    void SetItems(int listIndex);
    void SetStatisticItems();
    void SetAchievementItems();

    [[nodiscard]] VerticalList* Items() const;
    [[nodiscard]] TabBar* TabStrip() const;

protected:
    /// Throws UIException without a tab bar or a list below the dialog.
    void InitializeCustom() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<TabBar> tabs;
    Engine::Ref<VerticalList> items;
    Engine::Connection tabConnection;
};

}  // namespace QueloHospitalMobile::UI
