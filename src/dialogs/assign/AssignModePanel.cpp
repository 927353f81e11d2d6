/*
 * Fills and shows the HUD row of rooms while a character is being placed. The assign events drive
 * it: enabling reaches OnAssignEnabled, which picks the patient or the doctor Setup, and disabling
 * or aborting reaches OnAssignDisabled, which empties and hides the panel. Both Setups clear the
 * row first and then build it icon by icon through MakeItem, which reuses hidden icons from
 * `spare`, and a SetupItem variant, which dresses them. The patient row comes from one walk over
 * the tower's rooms, the doctor row from the doctor's specialisations. Initialize has to succeed
 * first, since without `itemsPanel` and the templates MakeItem gives no icon.
 */
#include "dialogs/assign/AssignModePanel.h"

#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "characters/doctors/Specification.h"
#include "characters/scene/NPCController.h"
#include "core/price/Price.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Prototypes.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "core/sound/SoundManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"

#include <exception>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace QueloHospitalMobile::UI {

namespace {

using Hospital::HospitalRoom;
using Room = Hospital::Data::HospitalDataRoom;
using Sounds = ::SoundManager::Sounds;

// For parts a layout may lack: the caller gets null and has to check it. Parts the panel cannot do
// without go through Required.
template <class T>
T* Named(const Engine::Component* root, std::string_view name) {
    return ComponentExtensions::GetComponentInAnchestorsByName<T>(root, name);
}

// Throws with the missing part's name instead of returning null. Initialize catches this and
// leaves the panel uninitialised; the Setup and SetupItem methods do not catch it, so there it
// travels on to their caller.
template <class T>
T& Required(const Engine::Component* root, std::string_view name) {
    T* found = Named<T>(root, name);
    if (found == nullptr) {
        std::string message = "AssignModePanel: no \"";
        message += name;
        message += "\"";
        throw std::runtime_error(message);
    }
    return *found;
}

// Without a controller the list is empty, and the patient row then shows just the treatment icon,
// as unavailable.
std::vector<HospitalRoom*> TowerRooms() {
    auto* controller = Hospital::HospitalController::Instance();
    return controller != nullptr ? controller->AllRooms() : std::vector<HospitalRoom*>{};
}

/// Whether the tower has a room of that kind with a place for the character.
bool RoomFits(const std::string& roomId, const NonPlayerCharacter::NPCData& record) {
    // With no controller or no active tower nothing fits, so the doctor's specialisation icons
    // come out dimmed.
    auto* controller = Hospital::HospitalController::Instance();
    const Hospital::Hospital* tower = controller != nullptr ? controller->Active() : nullptr;
    return tower != nullptr && tower->CheckRoomNPCFitsTo(roomId, &record);
}

bool FirstPaymentReceived() {
    // No save store counts as not received, which keeps the patient's icons plain instead of
    // tappable.
    auto* store = SaveHandler::Module();
    return store != nullptr && store->Get<bool>(AssignModePanel::kFirstPaymentKey, false);
}

/// One kind of room the patient could go to: whether the tower has one, whether one takes it
/// now, and the last such room in the tower's order. The rooms are given last first: once one
/// takes the patient, the rooms before it need not be asked.
struct Scan {
    bool found = false;
    bool available = false;
    HospitalRoom* candidate = nullptr;

    // `found` is set for any room of the kind, even a full one, so the icon can still appear as
    // unavailable. Example: rooms A, B, C of one kind arrive as C, B, A; if C is full and B has a
    // place, B becomes the candidate and A's test is not run.
    template <class Takes>
    void Add(HospitalRoom& room, const Takes& takesPatient) {
        found = true;
        if (!available && takesPatient()) {
            available = true;
            candidate = &room;
        }
    }
};

// The test for treatment, waiting and observation rooms. Intensive care and special treatment have
// their own tests in the kinds table, which do not ask for Unlocked.
bool BuiltAndUnlocked(const Room& room) {
    return room.Builded() && room.Unlocked();
}

void Play(Sounds sound) {
    if (auto* sounds = ::SoundManager::TryInstance()) {
        sounds->InvokeSound(sound);
    }
}

/// A patient's look as the avatar pictures are chosen by.
class PatientLook final : public NonPlayerCharacter::NPCAppearance {
public:
    PatientLook(NPCAge age, NPCGenders gender, std::string skin)
        : age(age), gender(gender), skin(std::move(skin)) {}
    [[nodiscard]] const char* ClassName() const override { return "PatientData"; }
    [[nodiscard]] bool IsDoctor() const override { return false; }
    [[nodiscard]] NPCGenders Gender() const override { return gender; }
    [[nodiscard]] NPCAge Age() const override { return age; }
    [[nodiscard]] const std::string& Skin() const override { return skin; }

private:
    NPCAge age;
    NPCGenders gender;
    std::string skin;
};

}  // namespace

// Only collects the reads; nothing is loaded until the caller runs them. The pictures they return
// are dropped, as the reads are wanted for their effect on SpriteResources.
void AssignModePanel::DeclarePictures(std::vector<std::function<void()>>& reads) {
    // A child's skins are the same for either gender.
    for (const auto& [age, gender] : {std::pair{NPCAge::Child, NPCGenders::Female},
                                      std::pair{NPCAge::Adult, NPCGenders::Female},
                                      std::pair{NPCAge::Adult, NPCGenders::Male}}) {
        for (std::string& skin : NonPlayerCharacter::PatientData::Skins(age, gender)) {
            // The closure owns its look, skin string included, so it can run long after this loop
            // has ended.
            reads.emplace_back([look = PatientLook(age, gender, std::move(skin))] {
                (void)SpriteResources::Instance().GetAvatar(look);
            });
        }
    }
    const int qualities = Prototype::Prototypes::Instance().MaximumDiseaseQuality();
    // Qualities count from 1 up to and including the maximum: a maximum of 3 adds reads for 1, 2
    // and 3, and 0 adds none.
    for (int quality = 1; quality <= qualities; ++quality) {
        reads.emplace_back(
            [quality] { (void)SpriteResources::Instance().GetDiseaseBackground(quality); });
    }
}

// Runs its work once; `isInitialized` is set as the last step, so a missing part that throws on
// the way leaves it false.
void AssignModePanel::Initialize() {
    if (isInitialized) {
        return;
    }
    try {
        Listen(HospitalRoom::Assign::Enabled, [this] { OnAssignEnabled(); });
        Listen(HospitalRoom::Assign::Disabled, [this] { OnAssignDisabled(); });
        // An aborted placing clears and hides the panel just as a finished one does.
        Listen(HospitalRoom::Assign::Aborted, [this] { OnAssignDisabled(); });
        itemsPanel = Engine::Ref<Engine::SceneObject>(
            &Required<Engine::HorizontalLayoutGroup>(this, "panel_RoomIcons").GetSceneObject());
        auto& prefabs = PrefabResources::Instance();
        if (!itemPrefab.Valid()) {
            itemPrefab = prefabs.Get(kItemTemplate);
        }
        if (!buttonItemPrefab.Valid()) {
            buttonItemPrefab = prefabs.Get(kButtonTemplate);
        }
        // Patient and doctor panels share this class but name their end button differently. The
        // patient's name is tried first; if the doctor's is absent too, Required throws and
        // initialisation stops.
        Engine::Button* end = Named<Engine::Button>(this, "btn_AssignPatientEnd");
        if (end == nullptr) {
            end = &Required<Engine::Button>(this, "btn_AssignDoctorEnd");
        }
        end->onClick.AddListener(*this, [this] { EndAssignMode(); });
        // The panel starts hidden and is shown by OnAssignEnabled.
        GetSceneObject().SetActive(false);
        isOpen = false;
        isInitialized = true;
    } catch (const std::exception&) {
        // The panel stays as it is, not initialised (the HUD does without it).
    }
}

// Icons whose scene object is gone are left out, so the count SetSpacing takes from here covers
// existing icons.
std::vector<Engine::SceneObject*> AssignModePanel::Items() const {
    std::vector<Engine::SceneObject*> shown;
    for (const Item& item : items) {
        if (auto* object = item.object.Get()) {
            shown.push_back(object);
        }
    }
    return shown;
}

void AssignModePanel::OnAssignEnabled() {
    // Read before SetActive below changes it. Choosing another character while the panel is open
    // refills the row without playing the entry sound again.
    const bool wasShown = IsActiveAndEnabled();
    SetAvatar();
    const auto& selected = HospitalRoom::Assign::Selected();
    if (const auto doctor = std::dynamic_pointer_cast<NonPlayerCharacter::DoctorData>(selected)) {
        // Both panels hear the same event, so each compares its own name and leaves the other kind
        // of character alone.
        if (Name() != kDoctorPanel) {
            return;
        }
        GetSceneObject().SetActive(true);
        Setup(*doctor);
    } else if (const auto patient =
                   std::dynamic_pointer_cast<NonPlayerCharacter::PatientData>(selected)) {
        if (Name() != kPatientPanel) {
            return;
        }
        GetSceneObject().SetActive(true);
        Setup(patient);
    } else {
        return;
    }
    if (!wasShown) {
        Play(Sounds::NPCInfoPanelIn);
    }
}

void AssignModePanel::OnAssignDisabled() {
    ClearItems();
    GetSceneObject().SetActive(false);
}

void AssignModePanel::SetName(const std::string& name) {
    Required<Engine::Text>(this, "txt_Header").SetText(name);
}

void AssignModePanel::SetAvatar() {
    const auto& selected = HospitalRoom::Assign::Selected();
    // With nobody selected the previous picture stays.
    if (!selected) {
        return;
    }
    Required<Engine::Image>(this, "img_NPCAvatar")
        .SetSprite(SpriteResources::Instance().GetAvatar(*selected));
}

// Retires the icons into `spare` instead of destroying them, so the next placing can reuse them.
// Both Setups call this first; otherwise the new icons would be added behind the old ones.
void AssignModePanel::ClearItems() {
    std::vector<Engine::SceneObject*> hidden;
    for (Item& item : items) {
        Engine::SceneObject* object = item.object.Get();
        if (object == nullptr) {
            continue;
        }
        // The quick assign must come off before the icon is stored: a reused button would
        // otherwise still send the patient to its former room as well as to the new one.
        if (item.tap != 0) {
            if (auto* button = object->GetComponent<Engine::Button>()) {
                button->onClick.RemoveListener(item.tap);
            }
            item.tap = 0;
        }
        // The object pointer is noted before the item is moved away, so all icons can be hidden in
        // one call at the end.
        hidden.push_back(object);
        spare.push_back(std::move(item));
    }
    items.clear();
    // Spares whose object was destroyed meanwhile are dropped, so the list does not gather dead
    // entries.
    std::erase_if(spare, [](const Item& item) { return !item.object; });
    Engine::SceneObject::SetActive(hidden, false);
}

Engine::SceneObject* AssignModePanel::MakeItem(bool button) {
    const Engine::Template& prefab = button ? buttonItemPrefab : itemPrefab;
    if (!prefab.Valid() || !itemsPanel) {
        return nullptr;
    }
    // Hidden icons of the same template come back as the template has them: full background,
    // no specialisation level, an empty fill.
    for (auto at = spare.begin(); at != spare.end(); ++at) {
        Engine::SceneObject* kept = at->object.Get();
        // An icon that no longer sits under this row cannot be shown in it and is passed over.
        if (kept == nullptr || kept->Parent() != itemsPanel.Get()) {
            continue;
        }
        // The two templates are not interchangeable, so a plain icon is not reused where a button
        // is asked for, nor the other way round.
        if (at->button != button) {
            continue;
        }
        // Taken out before the erase, which invalidates `at`; the loop is left by the return
        // below, so the iterator is not used again.
        Item item = std::move(*at);
        spare.erase(at);
        const Engine::Component& root = kept->GetTransform();
        if (auto* background = Named<Engine::CanvasGroup>(&root, "img_Background")) {
            background->SetAlpha(1.0f);
        }
        if (auto* level = Named<Engine::CanvasGroup>(&root, "panel_SpecificationLevel")) {
            // Undoes the fading SetupSpecificationItem may have left, then hides the level, since
            // most row icons have none.
            level->SetAlpha(1.0f);
            level->GetSceneObject().SetActive(false);
        }
        if (auto* fill = Named<Engine::Image>(&root, "img_FillIcon")) {
            fill->SetFillAmount(0.0f);
        }
        // A reused icon still holds its old place among the children. Moving it last keeps the
        // visible order equal to the order of `items`.
        kept->SetAsLastSibling();
        kept->SetActive(true);
        items.push_back(std::move(item));
        return kept;
    }
    Engine::SceneObject& made = Engine::Instantiate(prefab, itemsPanel.Get());
    items.push_back(Item{Engine::Ref<Engine::SceneObject>(&made), button, 0});
    return &made;
}

// Sets the mark both ways but only ever lowers the background's alpha, so an available icon relies
// on MakeItem having put it back to full.
void AssignModePanel::SetupItem(Engine::SceneObject& item, const SpritePtr& sprite,
                                bool isAvailable) {
    const Engine::Component& at = item.GetTransform();
    Required<Engine::Image>(&at, "img_RoomIcon").SetSprite(sprite);
    Required<Engine::Image>(&at, "img_NotAvailable").GetSceneObject().SetActive(!isAvailable);
    if (!isAvailable) {
        Required<Engine::CanvasGroup>(&at, "img_Background").SetAlpha(0.5f);
    }
}

void AssignModePanel::SetupItem(Engine::SceneObject& item, const SpritePtr& sprite,
                                HospitalRoom* room, bool isAvailable) {
    SetupItem(item, sprite, isAvailable);
    if (isAvailable) {
        if (auto* button = item.GetComponent<Engine::Button>()) {
            // The tap captures a Ref, not the bare pointer, and resolves it when tapped;
            // QuickAssign does nothing if that gives null.
            Engine::Ref<HospitalRoom> target(room);
            const auto tap =
                button->onClick.AddListener(*this, [this, target] { QuickAssign(target.Get()); });
            // The listener's id is kept with the icon so that ClearItems can remove it. This works
            // because MakeItem has already put the icon into `items`; an icon from elsewhere would
            // keep its listener.
            for (Item& shown : items) {
                if (shown.object.Get() == &item) {
                    shown.tap = tap;
                }
            }
        }
    }
}

void AssignModePanel::SetupSpecificationItem(Engine::SceneObject& item, const SpritePtr& sprite,
                                             int level, float fill, bool isAvailable) {
    SetupItem(item, sprite, isAvailable);
    const Engine::Component& at = item.GetTransform();
    auto& levelPanel = Required<Engine::CanvasGroup>(&at, "panel_SpecificationLevel");
    levelPanel.GetSceneObject().SetActive(true);
    Required<Engine::Text>(&at, "txt_SpecificationLevel").SetText(std::to_string(level));
    if (!isAvailable) {
        // The level has its own CanvasGroup and is faded separately, to the same half as the
        // background.
        levelPanel.SetAlpha(0.5f);
    }
    Required<Engine::Image>(&at, "img_FillIcon").SetFillAmount(fill);
}

// A missing child is ignored, as not every layout needs to have every one of these parts.
void AssignModePanel::ShowChild(const char* name, bool shown) const {
    if (auto* child = Named<Engine::Transform>(this, name)) {
        child->GetSceneObject().SetActive(shown);
    }
}

void AssignModePanel::Setup(const std::shared_ptr<NonPlayerCharacter::PatientData>& patient) {
    ClearItems();
    // Kept because QuickAssign later starts placing this same patient. A null patient leaves an
    // empty row and turns QuickAssign into a no-op.
    data = patient;
    if (!patient) {
        return;
    }
    SetName(patient->Name());
    AddPatientIcons();
}

// Needs `data` to be set, which Setup checks before calling. First gathers everything in one walk,
// then makes the icons, so the row's order does not depend on the order of the rooms.
void AssignModePanel::AddPatientIcons() {
    const NonPlayerCharacter::PatientData& patient = *data;
    auto& sprites = SpriteResources::Instance();
    const bool paid = FirstPaymentReceived();
    const auto disease = patient.Disease();
    // Empty without a disease. No room then matches as treatment, and the row asks for a room to
    // be built.
    const std::string cure = disease ? disease->Room() : std::string();

    // The other kinds of room, in the row's order after the treatment room.
    struct Kind {
        bool (*ofKind)(const Room&);
        bool (*usable)(const Room&);
        const char* sprite;
    };
    // The order here is the order of the icons, and the index is shared with `scans` and
    // `buttonAllowed`. A new or moved entry needs the same change in `buttonAllowed`.
    static constexpr Kind kinds[] = {
        {[](const Room& r) { return r.IsWaiting(); }, BuiltAndUnlocked,
         "Art/RoomIcons/icon_waiting"},
        {[](const Room& r) { return r.IsObservation(); }, BuiltAndUnlocked,
         "Art/RoomIcons/icon_observation"},
        {[](const Room& r) { return r.IsIntensiveCareUnit(); },
         [](const Room& r) { return r.Builded(); }, "Art/RoomIcons/icon_investive_care_unit"},
        {[](const Room& r) { return r.IsSpecialTreatment(); },
         [](const Room& r) { return r.Builded() && !r.IsResting(); },
         "Art/RoomIcons/icon_investigation"},
    };
    constexpr std::size_t kindCount = std::size(kinds);

    // One walk over the tower, from its last room, finds everything the row shows: for each
    // kind whether the tower has one and the last that takes the patient now, whether a
    // treatment room has no patient, and the room the patient is in.
    Scan treatment;
    bool free = false;
    Scan scans[kindCount];
    const HospitalRoom* current = nullptr;
    const auto* holder = patient.Holder();
    const std::vector<HospitalRoom*> rooms = TowerRooms();
    for (auto at = rooms.rbegin(); at != rooms.rend(); ++at) {
        HospitalRoom* room = *at;
        if (room == nullptr || !room->Data()) {
            continue;
        }
        const Room& record = *room->Data();
        // The patient's room is recognised by the identity of its holder object, not by equal
        // contents; the first match is kept.
        if (holder != nullptr && &record.Holder() == holder && current == nullptr) {
            current = room;
        }
        if (!cure.empty() && record.RoomId() == cure) {
            treatment.Add(*room, [&] {
                return BuiltAndUnlocked(record) && record.Holder().HasFreeSpot(&patient);
            });
            // Stricter than a free spot: one treatment room holding another patient may still have
            // a spot, which makes `available` true but `free` false, and the icon is then shown as
            // unavailable.
            free = free || !record.Holder().Slots().Contains<NonPlayerCharacter::PatientData>();
        }
        // The loop does not stop at a match, so a room counts for every kind it belongs to.
        for (std::size_t k = 0; k < kindCount; ++k) {
            if (kinds[k].ofKind(record)) {
                scans[k].Add(*room, [&] {
                    return kinds[k].usable(record) && record.Holder().HasFreeSpot(&patient);
                });
            }
        }
    }

    // The room that treats the disease comes first, whether the tower has one or not.
    const bool treatmentButton = treatment.available && free && paid;
    if (Engine::SceneObject* item = MakeItem(treatmentButton)) {
        if (treatmentButton) {
            SetupItem(*item, sprites.GetRoomIcon(cure), treatment.candidate, true);
        } else {
            SetupItem(*item, sprites.GetRoomIcon(cure), treatment.available && free);
        }
    }
    ShowChild("txt_ChooseRoom", treatment.found);
    ShowChild("txt_BuildRoom", !treatment.found);
    Play(treatment.available ? Sounds::PatientFit : Sounds::PatientDoesntFit);

    // In the order of `kinds`. A patient already in a waiting room gets no button to another one,
    // and an observed patient none for observation; their icons still show whether a place is
    // free.
    const bool buttonAllowed[kindCount] = {
        current == nullptr || !current->Data() || !current->Data()->IsWaiting(),
        !patient.AlreadyObserved(), true, true};
    for (std::size_t k = 0; k < kindCount; ++k) {
        const Scan& scan = scans[k];
        // Unlike the treatment room, a kind the tower does not have gets no icon at all.
        if (!scan.found) {
            continue;
        }
        const bool button = scan.available && buttonAllowed[k] && paid;
        if (Engine::SceneObject* item = MakeItem(button)) {
            const SpritePtr sprite = sprites.GetFromPath(kinds[k].sprite);
            if (button) {
                SetupItem(*item, sprite, scan.candidate, true);
            } else {
                SetupItem(*item, sprite, scan.available);
            }
        }
    }
}

// Makes plain icons only, so a doctor is not placed by tapping the row. The specialisations come
// first, in the doctor's order, and the general icon closes the row.
void AssignModePanel::Setup(const NonPlayerCharacter::DoctorData& doctor) {
    ClearItems();
    SetName(doctor.Name());
    auto& sprites = SpriteResources::Instance();
    for (const auto& specification : doctor.Specifications()) {
        if (!specification) {
            continue;
        }
        if (Engine::SceneObject* item = MakeItem(false)) {
            // The specialisation's type serves twice: as the end of the icon's path and, in
            // RoomFits, as the id of the room looked for.
            std::string path = "Art/RoomIcons/icon_";
            path += specification->Type();
            SetupSpecificationItem(*item, sprites.GetFromPath(path), specification->Level(),
                                   specification->NormalizedLevel(),
                                   RoomFits(specification->Type(), doctor));
        }
    }
    if (Engine::SceneObject* item = MakeItem(false)) {
        // Shown as available without asking the tower.
        SetupItem(*item, sprites.GetFromPath("Art/icn_TabCuration"), true);
    }
    // Must follow the last MakeItem, because the gap depends on how many icons the row holds.
    SetSpacing();

    auto& registry = NonPlayerCharacter::NPCController::Instance();
    NonPlayerCharacter::NPC* waiting = registry.Buffer();
    // Exactly one of the two is asked to show: the price while a character waits in the buffer,
    // the assign part otherwise.
    ShowChild("panel_Assign", waiting == nullptr);
    ShowChild("panel_Price", waiting != nullptr);
    const auto& selected = HospitalRoom::Assign::Selected();
    // The price is filled in only if the waiting character is the very one selected, compared by
    // its data object.
    if (waiting != nullptr && selected && waiting->Data() == selected) {
        ShowChild("panel_Price", true);
        // The price source is a hook that may not be set, and it may return no prices; the text
        // and currency picture are left alone in both cases.
        if (NonPlayerCharacter::NPCController::Offers::PricesFor) {
            const auto prices = NonPlayerCharacter::NPCController::Offers::PricesFor(*selected);
            if (!prices.empty()) {
                // Only the first price is shown. Any currency other than the soft one gets the
                // hard currency's picture.
                const Price& price = prices.front();
                Required<Engine::Text>(this, "txt_Price")
                    .SetText(NumberExtension::GeneralFormat(price.Value()));
                Required<Engine::Image>(this, "img_CurrencyIcon")
                    .SetSprite(sprites.Get(price.Currency() == Currencies::SoftCurrency
                                               ? Sprites::SoftCurrency
                                               : Sprites::HardCurrency));
            }
        }
    }
}

// The gap narrows as the row fills: one specialisation plus the general icon makes 2 and gives 35,
// two make 3 and give 15, and any other count gives 0.
void AssignModePanel::SetSpacing() {
    auto* row = itemsPanel ? itemsPanel->GetComponent<Engine::HorizontalLayoutGroup>() : nullptr;
    if (row == nullptr) {
        return;
    }
    const std::size_t count = Items().size();
    row->spacing = count == 2 ? 35.0f : count == 3 ? 15.0f : 0.0f;
    // Spacing is assigned as a plain field, so the layout group has to be told that it changed.
    row->SetDirty();
}

void AssignModePanel::QuickAssign(HospitalRoom* room) {
    if (room == nullptr || !data) {
        return;
    }
    // The patient is made the one being placed before the room is clicked, so the click is handled
    // as a placing. The room's own position stands in for the point the player would have tapped.
    HospitalRoom::Assign::Enable(data);
    room->OnClick(room->GetTransform().Position());
}

void AssignModePanel::EndAssignMode() {
    // Does not hide the panel itself; OnAssignDisabled does that when the mode reports its end.
    HospitalRoom::Assign::Disable(false);
}

}  // namespace QueloHospitalMobile::UI
