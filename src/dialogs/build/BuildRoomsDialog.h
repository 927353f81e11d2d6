#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/events/Connection.h"
#include "engine/routines/Routine.h"
#include "ui/Dialog.h"
#include "ui/TabBar.h"
#include "ui/VerticalList.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace Engine
namespace QueloHospitalMobile::Prototype {
class Room;
}
namespace QueloHospitalMobile::Language {
class LanguageRefresher;
}

namespace QueloHospitalMobile::UI {

class BuildRoomItem;

/// The build-rooms catalogue ("dialog_BuildRooms"): three tabs (treatment rooms, pharmacies,
/// other rooms) with one row per room kind showing the copy the tower would build next. The
/// rows are made a few a frame: affordable unlocked kinds first by price, then locked kinds by
/// level, then kinds the tower holds at their maximum. Picking a kind builds it into the empty
/// place tapped before, or starts build mode for the next tap on one.
class BuildRoomsDialog : public Dialog {
public:
    enum class Tabs { Treatment = 0, Pharmacy = 1, Other = 2 };
    /// Rows made per frame at most.
    static constexpr int kRowsPerFrame = 5;
    static constexpr const char* kItemTemplate =
        "Prefabs/UI/Dialogs/BuildRooms/panel_BuildRoomItem";

    /// Set when a row picked a room; a close without it ends build mode.
    static inline bool PressedItem = false;
    /// The room type of each tab and the object name of that tab.
    static const std::array<std::pair<std::string_view, std::string_view>, 3>& RoomTypeToTabType();

    /// Selects the tab (silently), remembers the room kind to scroll to (empty: none) and fills
    /// the list.
    void SetTab(int tab, std::string roomId);
    /// Fills the list for a tab (also the tab bar's handler while open); -1 only clears it.
    void SetItems(int listIndex);
    /// Marks each tab that holds an unlocked, released kind the tower has none of.
    void RefreshTabs();
    /// Closes (nothing when closed): the rows stop taking taps, build mode ends unless a row
    /// picked a room, the new-content hints go out.
    void Close() override;

    /// The row template (the component's "ItemPrefab" member, or the shipped row).
    Engine::Template ItemPrefab;

    [[nodiscard]] const std::string& ToShow() const { return toShow; }
    /// Rows still to be made by the filling under way.
    [[nodiscard]] std::size_t Queued() const { return roomsToShow.size(); }
    /// The rows of the last filling made so far, in list order.
    [[nodiscard]] std::vector<BuildRoomItem*> CreatedItems() const;
    /// Whether the filling under way has made all its rows and scrolled.
    [[nodiscard]] bool Filled() const { return filled; }
    [[nodiscard]] TabBar* Bar() const { return tabs.Get(); }

protected:
    void InitializeCustom() override;
    void OnDestroy() override;

private:
    struct Candidate {
        std::shared_ptr<Prototype::Room> room;
        bool atMaximum = false;
    };

    Engine::Routine CreateItems();
    void MakeRow(const Candidate& candidate, int level);
    void OnOpened();
    void ResetNewContentHint();

    Engine::Ref<TabBar> tabs;
    Engine::Ref<VerticalList> items;
    std::string toShow;
    std::deque<Candidate> roomsToShow;
    std::vector<Engine::Ref<BuildRoomItem>> createdItems;
    std::map<std::string, int, std::less<>> counters;
    Engine::Ref<BuildRoomItem> scrollTarget;
    Engine::RoutineHandle creating{};
    bool creatingRuns = false;
    bool filled = false;
    bool listeningToTabs = false;
    Engine::Connection tabChanged;
};

/// One row of the catalogue: the room's title, icon, price and build time, the diseases it
/// treats or the medicines it makes, or the level it unlocks at, or that the tower holds the
/// maximum. Its button picks the room.
class BuildRoomItem : public UIItem {
public:
    /// Adds the reads of every picture a row can show (its template's and those of every kind of
    /// the three tabs), so that the game's load reads them rather than the catalogue's first
    /// opening.
    static void DeclarePictures(std::vector<std::function<void()>>& reads);

    void Setup(std::shared_ptr<Prototype::Room> room, bool atMaximum);
    /// The button works only for a kind not at its maximum, unlocked and released.
    void RefreshButtonState();
    /// Picks the room when it can be paid, else shows the not-enough prompt.
    void Click();
    /// Stops taking taps.
    void Disable();

    [[nodiscard]] const std::shared_ptr<Prototype::Room>& Data() const { return data; }
    [[nodiscard]] bool ReachedMaximum() const { return reachedMaximum; }
    [[nodiscard]] Engine::Button* Button() const { return button; }

protected:
    void OnCreate() override;

private:
    void SetupTreatment();
    void SetupPharmacy();
    void SetupGeneral();
    void SetReleaseLevel();

    Language::LanguageRefresher* title = nullptr;
    Language::LanguageRefresher* releaseLevel = nullptr;
    Engine::Text* price = nullptr;
    Engine::Text* duration = nullptr;
    Engine::Image* bg = nullptr;
    Engine::Image* roomIcon = nullptr;
    std::vector<Engine::Image*> panelIcons;
    Engine::SceneObject* panelPrice = nullptr;
    Engine::SceneObject* panelDuration = nullptr;
    Engine::SceneObject* panelRelease = nullptr;
    Engine::SceneObject* panelMaximum = nullptr;
    Engine::Button* button = nullptr;
    bool listening = false;
    std::shared_ptr<Prototype::Room> data;
    bool reachedMaximum = false;
};

/// Two buttons that put the room chosen for building on a new floor, on its left ("Left" in the
/// button's name) or right side ("Right"), after charging it.
class BuildRoomPanel : public UIItem {
public:
    void Left();
    void Right();

protected:
    void OnCreate() override;

private:
    void Place(bool left);
};

}  // namespace QueloHospitalMobile::UI
