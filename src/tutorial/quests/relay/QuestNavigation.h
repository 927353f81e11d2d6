#pragma once

#include <string_view>
#include <variant>

namespace Quests {

/// Takes the player from a quest goal to where it is done: the camera centres on a room of the
/// right kind, or the dialog in which it is done opens.
class QuestNavigation {
public:
    enum class Focusable {
        Treatment = 0,
        Break = 1,
        Observation = 2,
        Investigation = 3,
        Pharmacy = 4
    };
    enum class Openable { RoomBuild = 0, DoctorTraining = 1, DoctorBuy = 2 };
    using Target = std::variant<Focusable, Openable>;

    QuestNavigation() = delete;

    /// Where a goal's condition leads; std::invalid_argument "Unable to find object for " and
    /// the condition for a condition the quests do not have.
    [[nodiscard]] static Target TargetOf(std::string_view condition);
    static void NavigateTo(std::string_view condition);
    /// Toggles the camera focus on the first room of that kind; nothing without one.
    static void Focus(Focusable target);
    /// Opens the dialog (when not open already).
    static void Open(Openable target);
};

}  // namespace Quests
