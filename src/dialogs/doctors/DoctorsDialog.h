#pragma once

#include "dialogs/doctors/DoctorUIItem.h"
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "ui/Dialog.h"
#include "ui/TabBar.h"
#include "ui/VerticalList.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Button;
class SceneObject;
class ScrollRect;
}  // namespace Engine
namespace NonPlayerCharacter {
class Doctor;
class DoctorData;
}  // namespace NonPlayerCharacter
namespace QueloHospitalMobile::Offers {
class IOffer;
}

enum class DoctorTabTypes;

namespace QueloHospitalMobile::UI {

/// The doctors dialog ("dialog_Doctors"): five tabs (doctors in treatment rooms, doctors that can
/// train, resting doctors, doctors waiting for a room, doctors on offer) with one row per doctor.
/// Opened for a room whose doctor place was tapped, the waiting doctors that fit the room come
/// first, best first, after the room's own offer. It also sells new offers, leads to the book
/// shop and puts the resting doctors right again.
class DoctorsDialog : public Dialog {
public:
    static constexpr int kChangeOfferPrice = 10;

    /// Shows a tab: remembers it, the room that opened the dialog (empty: none) and the doctor
    /// to focus (0: none), selects the tab and fills its list.
    void SetActiveTab(DoctorTabTypes tab, std::string openedByRoom, int docIdentifier);
    void SetItems(DoctorTabTypes tab);
    void SetItems(int tabIndex);
    /// Shows or hides the new-content mark of a tab; nothing when the tab or its mark is missing.
    void SetNewContentTab(DoctorTabTypes tab, bool active);
    [[nodiscard]] bool NewContentShown(DoctorTabTypes tab) const;
    /// Lays the list out again.
    void RefreshItems(UIItem& trigger);
    /// Folds in every doctor row but `item`.
    void FoldInChildren(const UIItem* item);
    /// Opens every doctor row's middle part and scrolls to the doctor a tutorial trains.
    void UnfoldAll();

    [[nodiscard]] const std::string& OpenedByRoom() const { return openedByRoom; }
    void SetOpenedByRoom(std::string value) { openedByRoom = std::move(value); }
    /// Opened for a room: a bought doctor goes straight into it.
    [[nodiscard]] bool DirectAssignAvailable() const { return !openedByRoom.empty(); }
    /// The tab last chosen through `SetActiveTab` (a tab click does not change it).
    [[nodiscard]] DoctorTabTypes CurrentTab() const { return active; }
    [[nodiscard]] DoctorTabTypes ActiveTab() const { return active; }
    [[nodiscard]] const std::string& RoomId() const { return openedByRoom; }
    [[nodiscard]] int FocusedDoctor() const { return itemToFocus; }
    [[nodiscard]] DoctorUIItem* FocusedItem() const { return focusedItem.Get(); }
    /// How often a tab was chosen through `SetActiveTab` since the dialog was made.
    [[nodiscard]] int TabChanges() const { return tabChanges; }
    /// The rows of the last fill made so far (those that came into view), in list order
    /// (doctor rows, offer rows and separators).
    [[nodiscard]] std::vector<UIItem*> Rows() const;

    /// "btn_ChangeOffer": 10 hard currency for three new offers.
    void OnChangeOffer();
    /// "btn_BookShop": closes the dialogs and opens the shop on its books.
    void OnOpenBookShop();
    /// "btn_ReloadBreak": puts every doctor in a break room right again, then closes.
    void OnReloadBreak();

protected:
    /// UIException "Unable to find TabBar! ", "Unable to find VerticalList! " or "Unable to
    /// find ListObject! " (for "panel_ListContainer"), with the dialog's name, in that order.
    void InitializeCustom() override;

private:
    /// A doctor of the tab: its record and the doctor in the scene it belongs to.
    struct Listed {
        std::shared_ptr<NonPlayerCharacter::DoctorData> data;
        Engine::Ref<NonPlayerCharacter::Doctor> character;
    };

    // Rows join the list in order and are made once they come into view (see `VerticalList`).
    void CreateItem(const Listed& doctor, bool bestChoice);
    void CreateOffer(const std::shared_ptr<Offers::IOffer>& offer);
    void SetSeperator(std::string_view languageKey);
    void Later(std::string_view kind, std::function<UIItem*()> make);
    UIItem* MakeItem(const Listed& doctor, bool bestChoice);
    UIItem* MakeOffer(const std::shared_ptr<Offers::IOffer>& offer);
    UIItem* MakeSeperator(std::string_view languageKey);
    void SetHeader(int activeIndex);
    void FillTraining();
    void FillDoctors();
    [[nodiscard]] Engine::SceneObject* Child(std::string_view name) const;
    void ClearRows();
    void OnOpened(Dialog& dialog);
    void OnClose(Dialog& dialog);

    Engine::Ref<Engine::SceneObject> listObject;
    Engine::Ref<TabBar> tabs;
    Engine::Ref<VerticalList> items;
    // The tab's doctors while a fill runs.
    std::vector<Listed> doctors;
    // The dialog's own scroll views, found once: a fill resets them without a search through
    // every row.
    std::vector<Engine::Ref<Engine::ScrollRect>> scrollViews;
    DoctorTabTypes active{};
    int itemToFocus = 0;
    Engine::Ref<DoctorUIItem> focusedItem;
    std::string openedByRoom;
    std::vector<Engine::Ref<UIItem>> rows;
    // Rows of the fill, made or waiting, and how many must be made to reach the focused one.
    std::size_t listedRows = 0;
    std::size_t rowsToFocus = 0;
    Engine::Connection tabConnection;
    int tabChanges = 0;
};

}  // namespace QueloHospitalMobile::UI
