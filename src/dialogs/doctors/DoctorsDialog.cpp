/*
 * Fills a tabbed dialog with rows for the hospital's doctors or the doctors on offer, and reacts
 * to its buttons and to game events. A tab change, a call to SetActiveTab or the dialog's opening
 * ends in SetItems, which gathers the doctors or offers of the tab and queues one maker per row.
 * The list runs those makers when it needs the rows, so a queued row and a made row are different
 * things, and only made ones are recorded in `rows`. The room and doctor identifier stored by
 * SetActiveTab steer the order and focus of the fill, so they must be set before it starts.
 * Closing the dialog disconnects the tab bar and drops the rows.
 */
#include "dialogs/doctors/DoctorsDialog.h"

#include "characters/Doctor.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/NPCControllerExtension.h"
#include "commerce/offers/OfferController.h"
#include "core/exceptions/GameExceptions.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/price/Price.h"
#include "core/resources/PrefabResources.h"
#include "dialogs/doctors/DoctorLevelUpDialog.h"
#include "dialogs/doctors/DoctorParts.h"
#include "dialogs/doctors/DoctorUIItem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoof.h"
#include "tutorial/Controller.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"
#include "ui/MainMenu.h"
#include "ui/TabBar.h"
#include "ui/VerticalList.h"

#include <algorithm>

namespace QueloHospitalMobile::UI {

namespace {

// Null while no game exists, so callers bring their own fallback: 0 books, level 1 for offers,
// level 0 for the training tab.
Core::Player* CurrentPlayer() {
    auto* game = Game::Current();
    return game != nullptr ? &game->Player() : nullptr;
}

bool TrainingTutorialRuns() {
    const auto& tutorial = Tutorial::Controller::Instance();
    return tutorial.IsActive() && tutorial.Current() == Tutorial::Tutorials::Training;
}

// The tutorial's doctor is known solely by the name of its scene object, so renaming that object
// would lose the focus in CreateItem and the scroll in UnfoldAll. Null counts as no match.
bool IsDoctorToTrain(const NonPlayerCharacter::NPC* character) {
    return character != nullptr && character->GetSceneObject().Name() == "DoctorToTrain";
}

// Busy means a counted process or a current one; either is enough. FillTraining uses this same
// test for counting and for both groups, which keeps each doctor in exactly one of them.
bool HasProcesses(const NonPlayerCharacter::DoctorData& data) {
    return data.Processor().Count() != 0 || data.Processor().Current() != nullptr;
}

}  // namespace

// The tab bar, the list and the list container are required and throw when missing; the three
// buttons are optional and are simply not wired when the prefab lacks them.
void DoctorsDialog::InitializeCustom() {
    tabs = GetSceneObject().GetComponentInChildren<TabBar>(true);
    if (tabs.Get() == nullptr) {
        throw Exception::UIException(
            Doctors::Joined("Unable to find TabBar! ", GetSceneObject().Name()));
    }
    items = GetSceneObject().GetComponentInChildren<VerticalList>(true);
    if (items.Get() == nullptr) {
        throw Exception::UIException(
            Doctors::Joined("Unable to find VerticalList! ", GetSceneObject().Name()));
    }
    listObject = Child("panel_ListContainer");
    std::vector<Engine::ScrollRect*> views;
    GetSceneObject().GetComponentsInChildren(views, true);
    scrollViews.assign(views.begin(), views.end());
    if (listObject.Get() == nullptr) {
        throw Exception::UIException(
            Doctors::Joined("Unable to find ListObject! ", GetSceneObject().Name()));
    }
    if (auto* button = Doctors::Below<Engine::Button>(*this, "btn_ChangeOffer")) {
        button->onClick.AddListener(*this, [this] { OnChangeOffer(); });
    }
    if (auto* button = Doctors::Below<Engine::Button>(*this, "btn_BookShop")) {
        button->onClick.AddListener(*this, [this] { OnOpenBookShop(); });
    }
    if (auto* button = Doctors::Below<Engine::Button>(*this, "btn_ReloadBreak")) {
        button->onClick.AddListener(*this, [this] { OnReloadBreak(); });
    }
    // The hook captures nothing and finds its target by casting the dialog it is handed, so it
    // does not depend on this instance; a dialog of another type is ignored.
    MainMenuButton::ShowDoctorsTab = [](Dialog& dialog) {
        if (auto* doctors = dynamic_cast<DoctorsDialog*>(&dialog)) {
            doctors->SetActiveTab(DoctorTabTypes::Assign, "", 0);
        }
    };
    Listen(Dialog::Opened, [this](Dialog& dialog) { OnOpened(dialog); });
    Listen(Dialog::Closed, [this](Dialog& dialog) { OnClose(dialog); });
    // First half of a round trip: the dialog gives way to the level-up, and OnClose opens it again
    // on the training tab once the level-up dialog closes.
    Listen(NonPlayerCharacter::DoctorData::ShallLevelUp,
           [this](NonPlayerCharacter::DoctorData&) { Close(); });
    Listen(NonPlayerCharacter::NPC::AssignStart, [this](NonPlayerCharacter::NPC&) { Close(); });
    Listen(NonPlayerCharacter::DoctorData::TrainingEnded, [this](NonPlayerCharacter::DoctorData&) {
        if (active != DoctorTabTypes::Training) {
            SetNewContentTab(DoctorTabTypes::Training, true);
        }
    });
}

Engine::SceneObject* DoctorsDialog::Child(std::string_view name) const {
    return Doctors::ObjectBelow(*this, name);
}

// An empty room means the dialog was not opened for one, and identifier 0 means no doctor is to be
// focused. Both are stored before the bar moves and before SetItems, because the fill reads them.
// The tab's new-content mark is taken off last.
void DoctorsDialog::SetActiveTab(DoctorTabTypes tabType, std::string room, int docIdentifier) {
    ++tabChanges;
    active = tabType;
    itemToFocus = docIdentifier;
    openedByRoom = std::move(room);
    if (auto* bar = tabs.Get()) {
        bar->SetIndex(static_cast<int>(tabType));
    }
    SetItems(tabType);
    SetNewContentTab(tabType, false);
}

// The bar's index and the enum's value are the same number, which SetActiveTab relies on in the
// other direction; reordering the enum would mix up the tabs.
void DoctorsDialog::SetItems(int tabIndex) {
    SetItems(static_cast<DoctorTabTypes>(tabIndex));
}

// Rebuilds the whole list for one tab: clear, switch the tab's own parts on or off, queue the
// rows, then make those that are needed at once. Without a list nothing is changed.
void DoctorsDialog::SetItems(DoctorTabTypes tab) {
    auto* list = items.Get();
    if (list == nullptr) {
        return;
    }
    {
        // The list is laid out once, when the fill is done, not again for every row added.
        const RowList::Batch fill(*list);
        ClearRows();
        auto* player = CurrentPlayer();
        Doctors::Show(*this, "txt_TrainingLocked", false);
        Doctors::Show(*this, "panel_Books", tab == DoctorTabTypes::Training);
        if (auto* books = Child("txt_BooksAmount")) {
            Doctors::ShowPlainText(
                *books, std::to_string(player != nullptr ? player->Get(Currencies::Books) : 0));
        }
        Doctors::Show(*this, "panel_Offer", tab == DoctorTabTypes::Buy);
        Doctors::Show(*this, "btn_ReloadBreak", tab == DoctorTabTypes::Break);
        SetHeader(static_cast<int>(tab));
        // These belong to a single fill and start from nothing each time, since the row positions
        // are counted anew. `itemToFocus` is not reset here, so a refill focuses the same doctor
        // again.
        focusedItem.Reset();
        doctors.clear();
        listedRows = 0;
        rowsToFocus = 0;

        switch (tab) {
            case DoctorTabTypes::Assign:
                // Opened for a room, the assign tab puts that room's offer above the hospital's
                // own doctors and then falls through to list them.
                if (!openedByRoom.empty()) {
                    CreateOffer(
                        Offers::OfferController::Instance().GetCurrentDoctorOffer(openedByRoom));
                }
                [[fallthrough]];
            case DoctorTabTypes::Treatment:
            case DoctorTabTypes::Training:
            case DoctorTabTypes::Break:
                for (auto* doctor : NonPlayerCharacter::NPCControllerExtension::GetDoctorsForTab(
                         NonPlayerCharacter::NPCController::Instance(), tab)) {
                    // Characters without a record are skipped, because every later step reads the
                    // identifier, processes or specialisations from it.
                    if (doctor != nullptr && doctor->HasData()) {
                        doctors.push_back({std::static_pointer_cast<NonPlayerCharacter::DoctorData>(
                                               doctor->Data()),
                                           doctor});
                    }
                }
                if (tab == DoctorTabTypes::Training) {
                    FillTraining();
                } else {
                    FillDoctors();
                }
                break;
            case DoctorTabTypes::Buy: {
                auto offers = Offers::OfferController::Instance().GetCurrentDoctorOffers(
                    player != nullptr ? player->Level() : 1);
                // Highest identifier first: offers 3, 7 and 5 are listed as 7, 5, 3.
                std::stable_sort(offers.begin(), offers.end(), [](const auto& a, const auto& b) {
                    return a->Identifier() > b->Identifier();
                });
                for (const auto& offer : offers) {
                    CreateOffer(offer);
                }
                break;
            }
        }
    }

    // Only needed while filling: the queued makers hold their own copies of the entries, so
    // emptying this does not affect rows still to be made.
    doctors.clear();
    // The scroll position is reset before any row is made, so that the rows made for the view are
    // those at the new position and not at the one the previous tab was left at.
    for (const auto& ref : scrollViews) {
        if (auto* view = ref.Get()) {
            view->SetNormalizedPosition({0.0f, 1.0f});
        }
    }
    // What the opened list shows is made now, not in the frames after.
    list->MakeRowsInView();
    // The focused row may lie below the view and not exist yet, and `focusedItem` is set only by
    // MakeItem. Making the list up to that row's position lets the next step find it.
    if (rowsToFocus > 0) {
        list->MakeRows(rowsToFocus);
    }
    // Still null when no doctor matched or the row could not be made. The row is unfolded first,
    // which folds the others in, and then scrolled to.
    if (auto* focused = focusedItem.Get()) {
        focused->FoldOut();
        list->SnapToItem(*focused);
    }
    if (TrainingTutorialRuns()) {
        UnfoldAll();
    }
}

// Shows either the reason the tab is locked or the doctors in two captioned groups, busy ones
// first. Level 6 gives "txt_TrainingLocked"; level 7 opens the tab unless the training tutorial is
// still to come.
void DoctorsDialog::FillTraining() {
    auto* player = CurrentPlayer();
    const int level = player != nullptr ? player->Level() : 0;
    const auto& tutorial = Tutorial::Controller::Instance();
    bool open = level >= 7;
    std::string_view caption = "txt_TrainingLocked";
    // The tutorial holds the tab back only if the preference is 1 and the tutorial has neither
    // been played nor is any tutorial active. A preference never stored reads as 0 and locks
    // nothing.
    if (open && Engine::Prefs::GetInt("TutorialsEnabled", 0) == 1 &&
        !tutorial.HasPlayed(Tutorial::Tutorials::Training) && !tutorial.IsActive()) {
        open = false;
        caption = "txt_UnlockedByTutorial";
    }
    if (auto* locked = Child("txt_TrainingLocked")) {
        locked->SetActive(!open);
        if (!open) {
            Doctors::SetKey(*locked, caption);
        }
    }
    // While the training tutorial runs the doctors are listed even below level 7, since the
    // tutorial needs a row to point at; the locked text then stays visible too.
    if (!open && !TrainingTutorialRuns()) {
        return;
    }
    // Counted beforehand so that a caption appears only above a group with doctors. With 5 doctors
    // of whom 2 are busy, the list gets a caption, 2 rows, a caption and 3 rows; with no doctors
    // it gets neither caption.
    const auto busy = std::count_if(doctors.begin(), doctors.end(),
                                    [](const auto& doctor) { return HasProcesses(*doctor.data); });
    if (busy > 0) {
        SetSeperator("txt_DuringTraining");
        for (const auto& doctor : doctors) {
            if (HasProcesses(*doctor.data)) {
                CreateItem(doctor, false);
            }
        }
    }
    if (busy < static_cast<std::ptrdiff_t>(doctors.size())) {
        SetSeperator("txt_Available");
        for (const auto& doctor : doctors) {
            if (!HasProcesses(*doctor.data)) {
                CreateItem(doctor, false);
            }
        }
    }
}

// Without a room the doctors keep the order they were gathered in. With one, those specialised in
// it come first: if B and D of A, B, C, D fit and D compares before B, the rows are D, B, A, C.
void DoctorsDialog::FillDoctors() {
    if (openedByRoom.empty()) {
        for (const auto& doctor : doctors) {
            CreateItem(doctor, false);
        }
        return;
    }
    // The doctors specialised in the room, the most specialised first; equals keep the tab's
    // order.
    std::vector<Listed> fitting;
    // Remembers by position who was moved to the front, so the last loop can add the others once
    // each and in their old order.
    std::vector<bool> fits(doctors.size(), false);
    for (std::size_t i = 0; i < doctors.size(); ++i) {
        if (doctors[i].data->Specifications().Contains(openedByRoom)) {
            fitting.push_back(doctors[i]);
            fits[i] = true;
        }
    }
    const std::string room = openedByRoom;
    std::stable_sort(fitting.begin(), fitting.end(), [&room](const auto& a, const auto& b) {
        return a.data->CompareTo(*b.data, room) < 0;
    });
    // Only the first fitting doctor is marked as best choice; when nobody is specialised in the
    // room, no row gets the mark.
    for (std::size_t i = 0; i < fitting.size(); ++i) {
        CreateItem(fitting[i], i == 0);
    }
    for (std::size_t i = 0; i < doctors.size(); ++i) {
        if (!fits[i]) {
            CreateItem(doctors[i], false);
        }
    }
}

// Queues a maker under its template name instead of creating the row. The maker captures this
// dialog and appends to `rows` when it runs, so it must not run after the dialog is gone. A maker
// returning null leaves no entry.
void DoctorsDialog::Later(std::string_view kind, std::function<UIItem*()> make) {
    auto* list = items.Get();
    if (list == nullptr) {
        return;
    }
    // Counts queued rows of every kind, captions and offers included, as CreateItem needs the
    // position in the list and not among the doctors.
    ++listedRows;
    list->AddLater(kind, [this, make = std::move(make)]() -> UIItem* {
        UIItem* row = make();
        if (row != nullptr) {
            rows.emplace_back(row);
        }
        return row;
    });
}

// Decides the focus while queuing, before the row exists, so SetItems knows how many rows it has
// to make.
void DoctorsDialog::CreateItem(const Listed& doctor, bool bestChoice) {
    // Has to come before the comparison below: the tutorial's doctor replaces whatever identifier
    // the caller asked for.
    if (IsDoctorToTrain(doctor.character.Get())) {
        itemToFocus = doctor.data->Identifier();
    }
    if (itemToFocus != 0 && doctor.data->Identifier() == itemToFocus) {
        // One is added because Later has not counted this row yet. With an offer and two doctors
        // queued before it, `listedRows` is 3 and the first 4 rows must be made.
        rowsToFocus = listedRows + 1;
    }
    // The entry is captured by value, which keeps it usable after SetItems has emptied `doctors`.
    Later(DoctorUIItem::kTemplate,
          [this, doctor, bestChoice] { return MakeItem(doctor, bestChoice); });
}

void DoctorsDialog::CreateOffer(const std::shared_ptr<Offers::IOffer>& offer) {
    if (offer == nullptr) {
        return;
    }
    Later(DoctorUIItem::kOfferTemplate, [this, offer] { return MakeOffer(offer); });
}

void DoctorsDialog::SetSeperator(std::string_view languageKey) {
    // The key is copied into a string because the maker may run after the viewed text is gone.
    Later(CategorySeperatorPanel::kTemplate,
          [this, key = std::string(languageKey)] { return MakeSeperator(key); });
}

// Runs when the list wants the row, possibly well after the fill. Each failure returns null, so a
// missing template or unusable record costs one row and not the whole list.
UIItem* DoctorsDialog::MakeItem(const Listed& doctor, bool bestChoice) {
    const auto& data = doctor.data;
    const auto prefab = PrefabResources::Instance().Get(DoctorUIItem::kTemplate);
    if (!prefab.Valid() || items.Get() == nullptr) {
        return nullptr;
    }
    // Rows of all kinds made so far, taken before Later adds this one. A doctor made right after a
    // single caption is therefore named "panel_DoctorItem(1)".
    const std::size_t n = rows.size();
    auto& made = Engine::Instantiate(prefab, &items->GetSceneObject());
    auto* row = made.GetComponent<DoctorUIItem>();
    if (row == nullptr) {
        Engine::Destroy(&made);
        return nullptr;
    }
    made.SetName(Doctors::Joined("panel_DoctorItem(", std::to_string(n), ")"));
    // Handed over before Setup, so that a lookup through Character during the fill finds the
    // doctor without searching every character.
    row->SetCharacter(doctor.character.Get());
    try {
        // Setup throws for a record that is missing or not a doctor's; the object already
        // instantiated has to be destroyed here, as nothing else refers to it as a row.
        row->Setup(data);
    } catch (const std::exception& e) {
        Engine::Log::Warning(Doctors::Joined("[DoctorsDialog] a doctor row left out: ", e.what()));
        Engine::DestroyImmediate(&made);
        return nullptr;
    }
    row->SetBestChoice(bestChoice);
    // Zero stands for "no focus", so it is ruled out before comparing. The pointer stored here is
    // what SetItems unfolds and scrolls to.
    if (itemToFocus != 0 && data->Identifier() == itemToFocus) {
        focusedItem = row;
        made.SetName("panel_DoctorItem(Focused)");
    }
    return row;
}

// Same pattern as MakeItem, but an offer never takes the focus. Setup throws when the offer holds
// no doctor, and that offer is then left out with a warning.
UIItem* DoctorsDialog::MakeOffer(const std::shared_ptr<Offers::IOffer>& offer) {
    if (offer == nullptr || items.Get() == nullptr) {
        return nullptr;
    }
    const auto prefab = PrefabResources::Instance().Get(DoctorUIItem::kOfferTemplate);
    if (!prefab.Valid()) {
        return nullptr;
    }
    auto& made = Engine::Instantiate(prefab, &items->GetSceneObject());
    auto* row = made.GetComponent<DoctorUIItem>();
    if (row == nullptr) {
        Engine::Destroy(&made);
        return nullptr;
    }
    made.SetName("panel_DoctorOffer");
    try {
        row->Setup(offer);
    } catch (const std::exception& e) {
        Engine::Log::Warning(Doctors::Joined("[DoctorsDialog] an offer row left out: ", e.what()));
        Engine::DestroyImmediate(&made);
        return nullptr;
    }
    return row;
}

UIItem* DoctorsDialog::MakeSeperator(std::string_view languageKey) {
    const auto prefab = PrefabResources::Instance().Get(CategorySeperatorPanel::kTemplate);
    if (!prefab.Valid() || items.Get() == nullptr) {
        return nullptr;
    }
    auto& made = Engine::Instantiate(prefab, &items->GetSceneObject());
    auto* row = made.GetComponent<CategorySeperatorPanel>();
    if (row == nullptr) {
        Engine::Destroy(&made);
        return nullptr;
    }
    made.SetName("panel_CategorySeperator");
    // A template without this text still yields a row, just with no caption set.
    if (auto* text = Doctors::ObjectBelow(*row, "txt_DoctorCategory")) {
        Doctors::SetKey(*text, languageKey);
    }
    return row;
}

// The key uses the index as it is, so index 2 gives "header_DoctorTab_2", unlike the tab buttons,
// whose names count from 1.
void DoctorsDialog::SetHeader(int activeIndex) {
    if (auto* header = Child("txt_Header")) {
        Doctors::SetKey(*header, Doctors::Joined("header_DoctorTab_", std::to_string(activeIndex)));
    }
}

void DoctorsDialog::ClearRows() {
    rows.clear();
    if (auto* list = items.Get()) {
        list->Clear();
    }
}

// Returns only rows that have been made and still exist. Whoever needs the complete list must have
// the list make all rows first, as UnfoldAll does.
std::vector<UIItem*> DoctorsDialog::Rows() const {
    std::vector<UIItem*> out;
    for (const auto& row : rows) {
        if (auto* item = row.Get()) {
            out.push_back(item);
        }
    }
    return out;
}

// Button names count from 1 while the enum starts at the bar's index 0, so value 2 is looked up as
// "btn_Tab3". A missing bar, button or mark is passed over silently.
void DoctorsDialog::SetNewContentTab(DoctorTabTypes tab, bool show) {
    auto* bar = tabs.Get();
    if (bar == nullptr) {
        return;
    }
    auto* tabObject = Doctors::ObjectBelow(
        *bar, Doctors::Joined("btn_Tab", std::to_string(static_cast<int>(tab) + 1)));
    if (tabObject == nullptr) {
        return;
    }
    // Searched below this tab's button and not below the bar, because the marks of the tabs share
    // one name.
    if (auto* mark = Doctors::ObjectBelow(*tabObject->GetComponent<Engine::Transform>(),
                                          "panel_NewContent")) {
        mark->SetActive(show);
    }
}

bool DoctorsDialog::NewContentShown(DoctorTabTypes tab) const {
    auto* bar = tabs.Get();
    if (bar == nullptr) {
        return false;
    }
    auto* tabObject = Doctors::ObjectBelow(
        *bar, Doctors::Joined("btn_Tab", std::to_string(static_cast<int>(tab) + 1)));
    auto* mark = tabObject != nullptr
                     ? Doctors::ObjectBelow(*tabObject->GetComponent<Engine::Transform>(),
                                            "panel_NewContent")
                     : nullptr;
    return mark != nullptr && mark->ActiveSelf();
}

void DoctorsDialog::RefreshItems(UIItem& trigger) {
    if (auto* list = items.Get()) {
        list->OnContentChanged.Raise(trigger);
    }
}

// Inactive rows are included, and offer rows as well. Passing null folds every row in, since no
// row equals it; rows not made yet are not reached.
void DoctorsDialog::FoldInChildren(const UIItem* item) {
    std::vector<DoctorUIItem*> all;
    GetSceneObject().GetComponentsInChildren(all, true);
    for (auto* row : all) {
        if (row != item) {
            row->FoldIn();
        }
    }
}

// Makes all rows first, because Rows lists only made ones. Captions and offers are passed over.
void DoctorsDialog::UnfoldAll() {
    if (auto* list = items.Get()) {
        list->MakeAllRows();
    }
    DoctorUIItem* last = nullptr;
    DoctorUIItem* toTrain = nullptr;
    for (auto* row : Rows()) {
        auto* doctor = dynamic_cast<DoctorUIItem*>(row);
        if (doctor == nullptr || doctor->Offer() != nullptr) {
            continue;
        }
        // Shown directly and not through FoldOut, which would fold every other row in and leave
        // only the last one open.
        doctor->SetContentVisible(true, false);
        last = doctor;
        if (IsDoctorToTrain(doctor->Character())) {
            toTrain = doctor;
        }
    }
    // One notification after the loop covers all the rows changed; it comes before the scroll, so
    // the list has been told of the new heights by then.
    if (last != nullptr) {
        RefreshItems(*last);
    }
    if (toTrain != nullptr && items.Get() != nullptr) {
        items->SnapToItem(*toTrain);
    }
}

// Offers are replaced only after the purchase reports success, and before the tab is filled again
// so that the new ones are listed. If the player cannot afford it, this dialog closes and the
// not-enough notice opens for the same price.
void DoctorsDialog::OnChangeOffer() {
    ::Price price(Currencies::HardCurrency, static_cast<float>(kChangeOfferPrice));
    auto* player = CurrentPlayer();
    const int level = player != nullptr ? player->Level() : 1;
    if (price.CanBeBought()) {
        if (price.Buy("BoughtChangeCurrentDoctorOffers")) {
            Offers::OfferController::Instance().RefreshDoctorOffers(level);
            SetItems(DoctorTabTypes::Buy);
        }
        return;
    }
    Close();
    if (auto* notice = DialogContainer::Instance().Get<InformationDialog>()) {
        notice->SetNotEnough(price);
    }
}

// Open dialogs are closed before the shop appears. The hook, when set, opens the shop for books;
// the fallback opens it by name and passes no currency.
void DoctorsDialog::OnOpenBookShop() {
    auto& dialogs = DialogContainer::Instance();
    if (dialogs.IsDialogOpen()) {
        dialogs.CloseAll();
    }
    if (InformationDialog::OpenShop) {
        InformationDialog::OpenShop(Currencies::Books);
    } else {
        (void)dialogs.OpenNamed("dialog_Shop");
    }
}

void DoctorsDialog::OnReloadBreak() {
    auto& controller = NonPlayerCharacter::NPCController::Instance();
    // The loop walks a local list, so ReloadDoctor may change the controller's own collection
    // without disturbing the iteration.
    const std::vector<NonPlayerCharacter::NPC*> all = controller.All();
    for (auto* npc : all) {
        auto* doctor = dynamic_cast<NonPlayerCharacter::Doctor*>(npc);
        if (doctor == nullptr || !doctor->HasData()) {
            continue;
        }
        // A doctor may be in no room, and a room may have no data, so both are checked before
        // asking whether it is a break room.
        if (auto* room = doctor->CurrentRoom();
            room != nullptr && room->Data() != nullptr && room->Data()->IsBreak()) {
            controller.ReloadDoctor(doctor);
        }
    }
    Close();
}

// The event reports every dialog's opening, hence the identity check. The tutorial's tab is chosen
// before the bar is listened to, and the fill at the end then uses whichever index the bar holds.
void DoctorsDialog::OnOpened(Dialog& dialog) {
    if (&dialog != this) {
        return;
    }
    if (TrainingTutorialRuns()) {
        SetActiveTab(DoctorTabTypes::Training, "", 0);
    }
    if (auto* bar = tabs.Get()) {
        // Kept only while the dialog is open; OnClose disconnects it, so tab changes on a closed
        // dialog do not fill the list.
        tabConnection = bar->OnIndexChanged.Add([this](int index) { SetItems(index); });
        SetItems(bar->ActiveIndex);
    }
}

// Called for every dialog that closes, with separate handling for the level-up dialog and for this
// one.
void DoctorsDialog::OnClose(Dialog& dialog) {
    if (dynamic_cast<DoctorLevelUpDialog*>(&dialog) != nullptr) {
        // Back to the trainings once the doctor's upgrade is chosen.
        Open();
        SetActiveTab(DoctorTabTypes::Training, "", 0);
    } else if (&dialog == this) {
        tabConnection.Disconnect();
        ClearRows();
    }
    // Runs whichever dialog closed: a roof that holds the focus is focused again.
    if (auto* controller = Hospital::HospitalController::Instance()) {
        if (auto* tower = controller->Active()) {
            if (auto* roof = tower->Roof(); roof != nullptr && roof->HasFocus()) {
                roof->Focus();
            }
        }
    }
    // The room applies to one visit; from here on a fill uses the plain order and the assign tab
    // shows no room offer until SetActiveTab names a room again.
    openedByRoom.clear();
}

}  // namespace QueloHospitalMobile::UI
