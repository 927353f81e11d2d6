/*
 * Fills the room catalogue, handles picking a room and places a chosen room on a new floor.
 * Opening the dialog, or changing its tab, runs SetItems, which sorts the buildable kinds into a
 * queue; the CreateItems routine then turns the queue into rows over several frames and enables
 * their buttons last. A tap on a row hands its room to the hospital controller, builds it or
 * enables build mode, and closes the dialog. The static PressedItem flag links the two: it tells
 * Close whether build mode must survive. DeclarePictures uses the same picture helpers as the
 * rows, so preloading and display ask for the same resources.
 */
#include "dialogs/build/BuildRoomsDialog.h"

#include "core/exceptions/GameExceptions.h"
#include "core/game/Game.h"
#include "core/language/LanguageRefresher.h"
#include "core/player/Player.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Room.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/Controller.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"
#include "ui/TabBar.h"
#include "ui/VerticalList.h"
#include "world_view/RoomOverlays.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace QueloHospitalMobile::UI {

namespace {

using Hospital::HospitalRoom;
using Prototype::PrototypesExtension;

// Null without a controller or an active tower; callers check for it.
Hospital::Hospital* ActiveTower() {
    auto* controller = Hospital::HospitalController::Instance();
    return controller != nullptr ? controller->Active() : nullptr;
}

/// Copies of a room kind on the active tower (0 without one).
int BuiltCount(std::string_view id) {
    Hospital::Hospital* tower = ActiveTower();
    return tower != nullptr && tower->Data() != nullptr ? tower->Data()->Count(id) : 0;
}

// Gives 0 when no game is running, so kinds with an unlock level above 0 then count as locked.
int PlayerLevel() {
    Game* game = Game::Current();
    return game != nullptr ? game->Player().Level() : 0;
}

void Show(Engine::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

/// A price as a plain whole number, without digit groups.
std::string PlainNumber(float value) {
    // Rounds to the nearest whole number, halves away from zero, so 1249.5 becomes "1250" where a
    // plain cast would give 1249.
    return std::to_string(static_cast<long long>(std::lround(value)));
}

// The tutorial's gate, separate from the level: a kind can be bought only when both allow it.
bool Released(const Prototype::Room& room) {
    return Tutorial::TutorialChecker::UnlockedByTutorial(room.Id());
}

// The pictures of a row, looked up the same way by the rows and by the game's load, which reads
// them beforehand.
using SpritePtr = SpriteResources::SpritePtr;

SpritePtr RoomIcon(const Prototype::Room& room) {
    return SpriteResources::Instance().GetRoomIcon(room.Id());
}
// A currency other than the soft one gets the hard icon. SetItems drops kinds priced in neither,
// so its rows don't reach that case.
SpritePtr CurrencyIcon(Currencies currency) {
    return SpriteResources::Instance().Get(
        currency == Currencies::SoftCurrency ? Sprites::SoftCurrency : Sprites::HardCurrency);
}
SpritePtr Background(Tints tint) {
    return SpriteResources::Instance().GetSlotBackground(tint);
}
SpritePtr DiseaseIcon(const Prototype::Disease& disease) {
    return SpriteResources::Instance().GetFromPath("Art/Diseases/icon_" + disease.Id());
}
SpritePtr MedicineIcon(const Prototype::Medicine& medicine) {
    return SpriteResources::Instance().GetFromPath("Art/Medicines/icon_" + medicine.Room());
}
SpritePtr MedicineFrame() {
    return SpriteResources::Instance().GetFromPath("Art/MedicineCabinet/bg_medicine_normal");
}
// Shared by Setup and DeclarePictures; a tint used in only one of them would be preloaded in vain
// or read at first display.
constexpr Tints kFullBackground = Tints::DarkBlue;
constexpr Tints kLockedBackground = Tints::Grey;

}  // namespace

// --- Dialog ------------------------------------------------------------------------------------

const std::array<std::pair<std::string_view, std::string_view>, 3>&
BuildRoomsDialog::RoomTypeToTabType() {
    // The order is the tab index: SetItems checks its index against this size, and RefreshTabs
    // finds the tab objects by these names.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> map{{
        {"treatment", "btn_Tab1"},
        {"pharmacy", "btn_Tab2"},
        {"general", "btn_Tab3"},
    }};
    return map;
}

// Finds the tab bar and the list, without which the dialog can't work, and throws if either is
// missing. The row template is fetched only when none was set beforehand.
void BuildRoomsDialog::InitializeCustom() {
    auto* bar = ComponentExtensions::GetComponentInAnchestor<TabBar>(this);
    if (bar == nullptr) {
        throw Exception::UIException("Unable to find TabBar! " + Name() + " (BuildRoomsDialog)");
    }
    auto* list = ComponentExtensions::GetComponentInAnchestor<VerticalList>(this);
    if (list == nullptr) {
        throw Exception::UIException("Unable to find VerticalList! " + Name() +
                                     " (BuildRoomsDialog)");
    }
    tabs = Engine::Ref<TabBar>(bar);
    items = Engine::Ref<VerticalList>(list);
    if (!ItemPrefab.Valid()) {
        ItemPrefab = PrefabResources::Instance().Get(kItemTemplate);
    }
    GetSceneObject().SetActive(false);
    // The event is raised for dialogs in general, so the handler has to pick out its own opening.
    Listen(Dialog::Opened, [this](Dialog& dialog) {
        if (&dialog == this) {
            OnOpened();
        }
    });
}

void BuildRoomsDialog::OnOpened() {
    // The flag keeps a second opening without a close between from adding a second handler, which
    // would fill the list twice for one tab change.
    if (TabBar* bar = tabs.Get(); bar != nullptr && !listeningToTabs) {
        tabChanged = bar->OnIndexChanged.Add([this](int index) { SetItems(index); });
        listeningToTabs = true;
    }
    RefreshTabs();
    if (TabBar* bar = tabs.Get()) {
        // Refills even if SetTab has just done so, since a filling asked for while the dialog was
        // inactive may have left its rows queued. The kind to scroll to is still remembered at
        // this point.
        SetItems(bar->ActiveIndex);
    }
    // Forgets a pick from an earlier opening; otherwise closing without a pick would leave build
    // mode on.
    PressedItem = false;
}

void BuildRoomsDialog::OnDestroy() {
    // The handler holds a plain pointer to this dialog, so it must be gone before the dialog is.
    tabChanged.Disconnect();
    Dialog::OnDestroy();
}

void BuildRoomsDialog::SetTab(int tab, std::string roomId) {
    // The kind to show is known before the rows are made: the filling looks for it.
    toShow = std::move(roomId);
    if (TabBar* bar = tabs.Get()) {
        bar->SetIndex(tab);
    }
    // The list is filled directly here, as setting the index does not notify the handler.
    SetItems(tab);
}

void BuildRoomsDialog::RefreshTabs() {
    const auto& prototypes = Prototype::Prototypes::Instance();
    const int level = PlayerLevel();
    for (const auto& [type, tabName] : RoomTypeToTabType()) {
        bool marked = false;
        for (const std::string& id :
             PrototypesExtension::GetRoomGroupIdentifiers(prototypes, type)) {
            const auto first = prototypes.Get<Prototype::Room>(id);
            // The same three conditions as a row's new mark in MakeRow: unlocked, released and
            // none built. One such kind is enough to mark the tab, so the search stops there.
            if (first != nullptr && first->UnlockLevel() <= level && Released(*first) &&
                BuiltCount(id) == 0) {
                marked = true;
                break;
            }
        }
        if (auto* tab = ObjectBelow(*this, tabName)) {
            if (auto* mark = Below<Engine::Transform>(tab->GetTransform(), "panel_NewContent")) {
                mark->GetSceneObject().SetActive(marked);
            }
        }
    }
}

// Drops the old rows and any filling under way, then queues the tab's kinds in display order. Rows
// are not made here but by CreateItems, so Queued can be above zero after this returns.
void BuildRoomsDialog::SetItems(int listIndex) {
    if (VerticalList* list = items.Get()) {
        list->Clear();
    }
    // The old routine must stop before the queue is refilled, or two routines would draw rows from
    // the same queue.
    if (creatingRuns) {
        StopRoutine(creating);
        creatingRuns = false;
    }
    createdItems.clear();
    roomsToShow.clear();
    scrollTarget.Reset();
    filled = false;
    // An index outside the tabs, such as -1, ends here with the list empty and filled still false.
    if (listIndex < 0 || listIndex >= static_cast<int>(RoomTypeToTabType().size())) {
        return;
    }
    const auto& prototypes = Prototype::Prototypes::Instance();
    // Room::Types has to run in the same order as RoomTypeToTabType: index 1 must mean pharmacies
    // in both, or a tab would list another tab's rooms.
    const std::string_view type = Prototype::Room::Types[static_cast<std::size_t>(listIndex)];
    std::vector<Candidate> candidates;
    for (const std::string& id : PrototypesExtension::GetRoomGroupIdentifiers(prototypes, type)) {
        const int builtTimes = BuiltCount(id);
        // The number already built selects the copy on offer, so price and unlock level can differ
        // from one copy to the next. A kind with nothing to offer gets no row.
        auto room = PrototypesExtension::GetCurrentlyBuildableRoom(prototypes, id, builtTimes);
        if (room == nullptr) {
            continue;
        }
        // Remembered for MakeRow, which runs in later frames and needs the count to decide on the
        // new mark.
        counters[room->Id()] = builtTimes;
        candidates.push_back(
            {room, PrototypesExtension::ReachedMaximumRoomCount(prototypes, id, builtTimes)});
    }
    const int level = PlayerLevel();
    // Gives the block of the list a kind belongs to, soft currency before hard within each state:
    // 1 and 2 can be built, 3 and 4 are locked, 5 and 6 are at their maximum. For a player at
    // level 10, a soft-currency room unlocking at 12 is in group 3; were the tower full of it, it
    // would be in 5, as the maximum is tested first.
    const auto group = [level](const Candidate& c) -> int {
        const Currencies currency = c.room->Price().Currency();
        const bool soft = currency == Currencies::SoftCurrency;
        if (!soft && currency != Currencies::HardCurrency) {
            // Outside the 1 to 6 collected below, so a kind priced in another currency is left out
            // of the list.
            return -1;
        }
        if (c.atMaximum) {
            return soft ? 5 : 6;
        }
        const bool unlocked = level >= c.room->UnlockLevel();
        if (unlocked) {
            return soft ? 1 : 2;
        }
        return soft ? 3 : 4;
    };
    for (int g = 1; g <= 6; ++g) {
        std::vector<Candidate> members;
        for (const Candidate& c : candidates) {
            if (group(c) == g) {
                members.push_back(c);
            }
        }
        // Locked kinds are ordered by the level that opens them, the others by price.
        const bool byLevel = g == 3 || g == 4;
        // Stable, so ties keep the order of the identifiers: prices 500, 200, 200 become 200, 200,
        // 500 with the two equal rooms in their former order.
        std::stable_sort(members.begin(), members.end(),
                         [byLevel](const Candidate& a, const Candidate& b) {
                             return byLevel ? a.room->UnlockLevel() < b.room->UnlockLevel()
                                            : a.room->Price().Value() < b.room->Price().Value();
                         });
        roomsToShow.insert(roomsToShow.end(), members.begin(), members.end());
    }
    // Rows are made only while the dialog is active or a tutorial runs. Otherwise the queue just
    // waits, and the next opening fills the list anew.
    if (IsActiveAndEnabled() || Tutorial::Controller::Instance().IsActive()) {
        creatingRuns = true;
        creating = StartRoutine(CreateItems());
    }
}

// Empties the queue over several frames, then scrolls, then enables the buttons. The list is
// looked up again in each step because it may go away between frames.
Engine::Routine BuildRoomsDialog::CreateItems() {
    const int level = PlayerLevel();
    while (!roomsToShow.empty()) {
        if (VerticalList* list = items.Get()) {
            // The step's rows are laid out once, not once for each.
            const RowList::Batch batch(*list);
            int taken = 0;
            // The limit falls with the queue, as the size is read again after each row. Seven
            // queued rows take three frames, making 4, 2 and 1; a step reaches the full five only
            // with nine or more queued.
            while (!roomsToShow.empty() &&
                   taken < std::min(kRowsPerFrame, static_cast<int>(roomsToShow.size()))) {
                const Candidate candidate = roomsToShow.front();
                roomsToShow.pop_front();
                MakeRow(candidate, level);
                ++taken;
            }
        } else {
            // Without a list no row can be made; emptying the queue lets the loop end.
            roomsToShow.clear();
        }
        co_await Engine::WaitForNextFrame{};
    }
    // Resets the scroll position first, so that snapping to the requested row below has the last
    // word.
    for (auto* scroll : ComponentExtensions::GetComponentsInAnchestors<Engine::ScrollRect>(this)) {
        scroll->SetNormalizedPosition({0.0f, 1.0f});
    }
    if (BuildRoomItem* target = scrollTarget.Get(); target != nullptr && items.Get() != nullptr) {
        items->SnapToItem(*target);
    }
    // Buttons stay dead until here, so a tap can't pick a room while rows are still being added
    // and the list moves.
    for (auto& row : createdItems) {
        if (BuildRoomItem* item = row.Get()) {
            item->RefreshButtonState();
        }
    }
    filled = true;
    // Marks the routine as ended, so the next SetItems doesn't try to stop a finished one.
    creatingRuns = false;
}

// Makes one row from the template and adds it to the list after it has been set up. Without a list
// or a valid template the candidate is dropped silently.
void BuildRoomsDialog::MakeRow(const Candidate& candidate, int level) {
    VerticalList* list = items.Get();
    if (list == nullptr || !ItemPrefab.Valid()) {
        return;
    }
    auto& made = Engine::Instantiate(ItemPrefab, &list->GetSceneObject());
    auto* row = made.GetComponent<BuildRoomItem>();
    if (row == nullptr) {
        // A template without the row component is of no use, so its copy is removed rather than
        // left as an empty entry.
        Engine::Destroy(&made);
        return;
    }
    const Prototype::Room& room = *candidate.room;
    row->Setup(candidate.room, candidate.atMaximum);
    const auto counter = counters.find(room.Id());
    // A kind with no recorded count is treated as unbuilt.
    const bool isNew = (counter == counters.end() || counter->second == 0) &&
                       level >= room.UnlockLevel() && Released(room);
    if (auto* mark = Below<Engine::Transform>(*row, "panel_NewContent")) {
        mark->GetSceneObject().SetActive(isNew);
    }
    // Needs the exact room id. Only a reference is kept, as the scrolling has to wait until all
    // rows exist.
    if (!toShow.empty() && room.Id() == toShow) {
        scrollTarget = Engine::Ref<BuildRoomItem>(row);
    }
    createdItems.emplace_back(row);
    list->Add(*row);
}

// Skips references that no longer lead to a row, so the result can be shorter than createdItems.
std::vector<BuildRoomItem*> BuildRoomsDialog::CreatedItems() const {
    std::vector<BuildRoomItem*> out;
    for (const auto& row : createdItems) {
        if (BuildRoomItem* item = row.Get()) {
            out.push_back(item);
        }
    }
    return out;
}

void BuildRoomsDialog::Close() {
    // A stray call on a closed catalogue must not end a build mode started elsewhere.
    if (!IsOpen()) {
        return;
    }
    // The rows outlive the closing until the next filling clears them, which is why they are told
    // below to ignore taps.
    Dialog::Close();
    for (auto& row : createdItems) {
        if (BuildRoomItem* item = row.Get()) {
            item->Disable();
        }
    }
    // After a pick, build mode may be waiting for a place and has to go on; closed in another way,
    // the catalogue ends it.
    if (!PressedItem) {
        HospitalRoom::Build::Disable();
    }
    // Both go together: the next opening connects again only if the flag is false.
    tabChanged.Disconnect();
    listeningToTabs = false;
    // A kind asked for once is not looked for again by a later filling.
    toShow.clear();
    ResetNewContentHint();
}

void BuildRoomsDialog::ResetNewContentHint() {
    // The player's flag is cleared even without a tower; the hints need one, as they are searched
    // for below it.
    if (Game* game = Game::Current()) {
        game->Player().SetUnlockedNewContent(false);
    }
    Hospital::Hospital* tower = ActiveTower();
    if (tower == nullptr) {
        return;
    }
    for (auto* hint :
         ComponentExtensions::GetComponentsInAnchestors<Hospital::UI::INewContentHint>(tower)) {
        hint->SetHint(false);
    }
}

// --- Row ---------------------------------------------------------------------------------------

void BuildRoomItem::OnCreate() {
    UIItem::OnCreate();
    title = Below<Language::LanguageRefresher>(*this, "txt_ItemTitle");
    releaseLevel = Below<Language::LanguageRefresher>(*this, "txt_ReleaseLevel");
    price = Below<Engine::Text>(*this, "txt_Price");
    duration = Below<Engine::Text>(*this, "txt_Duration");
    bg = Below<Engine::Image>(*this, "img_Background");
    roomIcon = Below<Engine::Image>(*this, "img_RoomIcon");
    panelPrice = ObjectBelow(*this, "panel_Price");
    panelDuration = ObjectBelow(*this, "panel_Duration");
    panelRelease = ObjectBelow(*this, "panel_Release");
    panelMaximum = ObjectBelow(*this, "panel_Maximum");
    for (auto* image : ComponentExtensions::GetComponentsInAnchestors<Engine::Image>(this)) {
        if (image->GetSceneObject().Name() == "img_SicknessIcon") {
            // Slots start switched off, and the set-up for treatment rooms and pharmacies enables
            // just those it fills. Spare ones stay unseen.
            image->SetEnabled(false);
            panelIcons.push_back(image);
        }
    }
    button = GetSceneObject().GetComponent<Engine::Button>();
    if (button != nullptr) {
        // Off until RefreshButtonState; the handler also checks the listening flag, so Disable can
        // silence the row without removing the handler.
        button->SetInteractable(false);
        button->onClick.AddListener(*this, [this] {
            if (listening) {
                Click();
            }
        });
        listening = true;
    }
}

// Shows the row in one of its states and fills in texts and pictures. With no room it stops after
// storing the null, which RefreshButtonState and Click also check for.
void BuildRoomItem::Setup(std::shared_ptr<Prototype::Room> room, bool atMaximum) {
    data = std::move(room);
    reachedMaximum = atMaximum;
    if (!data) {
        return;
    }
    GetSceneObject().SetName("item_BuildRoom(" + data->Id() + ")");
    // All state panels are hidden first, so the branches below only need to show their own.
    Show(panelMaximum, false);
    Show(panelRelease, false);
    Show(panelPrice, false);
    Show(panelDuration, false);
    if (button != nullptr) {
        button->SetInteractable(false);
    }
    const auto background = [&](Tints tint) {
        if (bg != nullptr) {
            bg->SetSprite(Background(tint));
        }
    };
    // The order of the tests decides: a kind at its maximum shows that even if the next copy's
    // level is not reached. A kind that can be bought keeps the template's background.
    if (reachedMaximum) {
        background(kFullBackground);
        Show(panelMaximum, true);
    } else if (PlayerLevel() < data->UnlockLevel()) {
        background(kLockedBackground);
        Show(panelRelease, true);
    } else if (Released(*data)) {
        Show(panelPrice, true);
        Show(panelDuration, true);
    } else {
        // The level is reached but the tutorial still holds the kind back, so it looks locked as
        // well.
        background(kLockedBackground);
        Show(panelRelease, true);
    }
    if (auto* currency = Below<Engine::Image>(*this, "img_Currency")) {
        currency->SetSprite(CurrencyIcon(data->Price().Currency()));
    }
    if (price != nullptr) {
        // Price and duration are written in all states; whether they are seen depends on the
        // panels chosen above.
        price->SetText(PlainNumber(data->Price().Value()));
    }
    if (duration != nullptr) {
        duration->SetText(
            NumberExtension::ToGameTimeShortened(static_cast<std::int64_t>(data->BuildDuration())));
    }
    if (title != nullptr) {
        title->SetLanguageId(data->Name());
    }
    if (roomIcon != nullptr) {
        roomIcon->SetSprite(RoomIcon(*data));
    }
    if (data->IsTreatment()) {
        SetupTreatment();
    } else if (data->IsPharmacy()) {
        SetupPharmacy();
    } else if (data->IsGeneral()) {
        SetupGeneral();
    }
}

// Only collects the reads; the caller runs them later. The room, disease and medicine lists are
// gathered during this call, so the prototypes must be loaded before it.
void BuildRoomItem::DeclarePictures(std::vector<std::function<void()>>& reads) {
    reads.emplace_back([] {
        // The pictures the row's template names are read when its first copy is made: one copy
        // under a hidden holder, gone at the frame's end.
        const Engine::Template row =
            PrefabResources::Instance().Get(BuildRoomsDialog::kItemTemplate);
        if (row.Valid()) {
            auto& holder = Engine::SceneObject::Create("BuildRoomItemPreload");
            holder.SetActive(false);
            (void)Engine::Instantiate(row, &holder);
            Engine::Destroy(&holder);
        }
    });
    reads.emplace_back([] {
        (void)CurrencyIcon(Currencies::SoftCurrency);
        (void)CurrencyIcon(Currencies::HardCurrency);
        (void)Background(kFullBackground);
        (void)Background(kLockedBackground);
        (void)MedicineFrame();
    });
    const auto& prototypes = Prototype::Prototypes::Instance();
    for (const auto& [type, tab] : BuildRoomsDialog::RoomTypeToTabType()) {
        for (const std::string& id :
             PrototypesExtension::GetRoomGroupIdentifiers(prototypes, type)) {
            // The copies of a kind share its id, and so its pictures.
            const auto room = PrototypesExtension::GetCurrentlyBuildableRoom(prototypes, id, 0);
            if (room == nullptr) {
                continue;
            }
            // The captured pointer is a copy, so the room remains valid until the read has run.
            reads.emplace_back([room] { (void)RoomIcon(*room); });
            if (room->IsTreatment()) {
                for (auto& disease : PrototypesExtension::GetDiseases(prototypes, id)) {
                    reads.emplace_back([disease] { (void)DiseaseIcon(*disease); });
                }
            } else if (room->IsPharmacy()) {
                for (auto& medicine :
                     PrototypesExtension::GetMedicinesByProductionRoom(prototypes, id)) {
                    reads.emplace_back([medicine] { (void)MedicineIcon(*medicine); });
                }
            }
        }
    }
}

// Uses the room without a check, so it may be called only after Setup has found one.
void BuildRoomItem::SetReleaseLevel() {
    if (releaseLevel != nullptr) {
        releaseLevel->SetLanguageId("txt_released_at", {std::to_string(data->UnlockLevel())});
    }
}

void BuildRoomItem::SetupTreatment() {
    SetReleaseLevel();
    std::size_t next = 0;
    for (const auto& disease :
         PrototypesExtension::GetDiseases(Prototype::Prototypes::Instance(), data->Id())) {
        // Diseases beyond the row's icon slots are not shown: with four diseases and three slots,
        // the fourth is left out.
        if (next >= panelIcons.size()) {
            break;
        }
        Engine::Image* icon = panelIcons[next++];
        icon->SetSprite(DiseaseIcon(*disease));
        icon->SetEnabled(true);
    }
}

// Reuses the sickness slots for medicines: first the picture children of the sickness panel are
// hidden, then the frame of each filled slot is shown again.
void BuildRoomItem::SetupPharmacy() {
    SetReleaseLevel();
    if (auto* sicknesses = ObjectBelow(*this, "panel_Sicknesses")) {
        for (std::size_t i = 0; i < sicknesses->ChildCount(); ++i) {
            Engine::SceneObject& child = sicknesses->GetChild(i);
            if (child.GetComponent<Engine::Image>() != nullptr) {
                child.SetActive(false);
            }
        }
    }
    std::size_t next = 0;
    for (const auto& medicine : PrototypesExtension::GetMedicinesByProductionRoom(
             Prototype::Prototypes::Instance(), data->Id())) {
        if (next >= panelIcons.size()) {
            break;
        }
        Engine::Image* icon = panelIcons[next++];
        // The icon's frame is its nearest ancestor with an image.
        for (Engine::SceneObject* up = icon->GetSceneObject().Parent(); up != nullptr;
             up = up->Parent()) {
            if (auto* frame = up->GetComponent<Engine::Image>()) {
                frame->SetSprite(MedicineFrame());
                frame->SetColor(Engine::Color::White());
                up->SetActive(true);
                break;
            }
        }
        auto sprite = MedicineIcon(*medicine);
        icon->SetSprite(sprite);
        icon->SetEnabled(true);
        auto& transform = icon->GetSceneObject().GetTransform();
        // The size comes from the sprite and is then scaled: 100 by 80 is drawn as 60 by 48 when
        // the anchors coincide. Without a sprite the slot keeps its size.
        transform.SetLocalScale({0.6f, 0.6f, 0.6f});
        if (auto* rect = icon->GetSceneObject().GetComponent<Engine::RectTransform>();
            rect != nullptr && sprite != nullptr) {
            rect->SetSizeDelta({sprite->GetRect().width, sprite->GetRect().height});
        }
    }
}

// Rooms that neither treat nor produce show a description where the sickness panel was.
void BuildRoomItem::SetupGeneral() {
    if (auto* background = Below<Engine::Image>(*this, "img_SicknessBackground")) {
        background->SetEnabled(false);
    }
    Show(ObjectBelow(*this, "panel_Sicknesses"), false);
    if (auto* description = Below<Language::LanguageRefresher>(*this, "txt_ItemDesc")) {
        description->SetLanguageId("buildRoom_" + data->Id());
        description->GetSceneObject().SetActive(true);
    }
    // A kind held back by the tutorial says so even when its level isn't reached either; the level
    // is named only for released kinds.
    if (!Released(*data)) {
        if (releaseLevel != nullptr) {
            releaseLevel->SetLanguageId("txt_UnlockedByTutorial");
        }
    } else {
        SetReleaseLevel();
    }
}

void BuildRoomItem::RefreshButtonState() {
    if (button == nullptr || !data) {
        return;
    }
    // The same tests as in Setup, made again because rows are enabled some frames later and the
    // player's level may have changed.
    button->SetInteractable(!reachedMaximum && PlayerLevel() >= data->UnlockLevel() &&
                            Released(*data));
}

// Without enough money it shows the notice and leaves the catalogue open. Otherwise the room goes
// to the controller before building or build mode starts.
void BuildRoomItem::Click() {
    if (!data) {
        return;
    }
    const ::Price cost = data->Price();
    if (!cost.CanBeBought()) {
        if (auto* notice = DialogContainer::Instance().Get<InformationDialog>()) {
            notice->SetNotEnough(cost);
        }
        return;
    }
    if (auto* controller = Hospital::HospitalController::Instance()) {
        controller->Add(data);
    }
    if (HospitalRoom::Build::AlreadySelectedAnEmptyRoom()) {
        // The tower's build checks the place and the price again and charges it.
        (void)HospitalRoom::Build::EmptyRoom()->BuildRoom();
    } else {
        HospitalRoom::Build::Enable();
    }
    // Has to be set before Close, which would otherwise end the build mode just enabled.
    BuildRoomsDialog::PressedItem = true;
    if (auto* dialog = DialogContainer::Instance().Get<BuildRoomsDialog>()) {
        dialog->Close();
    }
}

void BuildRoomItem::Disable() {
    // Only a flag changes, so this is fine even while the row's own tap handler is running, as
    // happens when Click closes the dialog.
    listening = false;
}

// --- Side panel ----------------------------------------------------------------------------------

void BuildRoomPanel::OnCreate() {
    UIItem::OnCreate();
    for (auto* button : ComponentExtensions::GetComponentsInAnchestors<Engine::Button>(this)) {
        const std::string& name = button->GetSceneObject().Name();
        // Matches part of the object's name, with case, and tests "Left" first; a button with
        // neither word gets no handler.
        if (name.find("Left") != std::string::npos) {
            button->onClick.AddListener(*this, [this] { Left(); });
        } else if (name.find("Right") != std::string::npos) {
            button->onClick.AddListener(*this, [this] { Right(); });
        }
    }
}

void BuildRoomPanel::Left() {
    Place(true);
}

void BuildRoomPanel::Right() {
    Place(false);
}

// Does nothing without a selected room or a tower with data. These checks come before the payment,
// so no money is taken when there is nowhere to build.
void BuildRoomPanel::Place(bool left) {
    const auto room = PrototypesExtension::GetSelectedRoom();
    Hospital::Hospital* tower = ActiveTower();
    if (!room || tower == nullptr || tower->Data() == nullptr) {
        return;
    }
    // Charged first: a room that cannot be paid is not placed.
    ::Price cost = room->Price();
    if (!cost.Buy("BoughtRoom(" + room->Name() + ")")) {
        return;
    }
    // A new floor is generated for each placed room, and only once it has been paid for.
    auto& floor = tower->Data()->GenerateLevel();
    if (left) {
        floor.SetLeft(room->Id());
    } else {
        floor.SetRight(room->Id());
    }
    // Clearing the selection makes a second tap stop at the first check instead of charging again.
    PrototypesExtension::SelectRoom(nullptr);
    if (auto* controller = Hospital::HospitalController::Instance()) {
        controller->ActivateDefaultMode();
    }
}

}  // namespace QueloHospitalMobile::UI
