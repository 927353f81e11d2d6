/*
 * Lets the player choose one upgrade for a doctor whose training is over and then applies it. The
 * `ShallLevelUp` event opens the dialog, which asks the doctor for picks and has the panel turn
 * them into options. Options and dialog talk through the static `Selected` and `Deselected`
 * events: choosing an option repaints the row and hands its property to the dialog, which keeps it
 * until Apply. The options share one static list of live instances, which is how choosing one
 * unchooses the others. The dialog must be listening before the panel is filled, because filling
 * it already chooses the first option.
 */
#include "dialogs/doctors/DoctorLevelUpDialog.h"

#include "characters/Doctor.h"
#include "characters/doctors/Attribute.h"
#include "characters/doctors/DoctorData.h"
#include "characters/doctors/Specification.h"
#include "characters/scene/NPCController.h"
#include "core/language/LanguageRefresher.h"
#include "core/prototypes/DoctorLevel.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "dialogs/doctors/DoctorDetailPanel.h"
#include "dialogs/doctors/DoctorParts.h"
#include "dialogs/doctors/DoctorProperty.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/NumberExtension.h"
#include "foundation/StringExtension.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/processes/SaveTrigger.h"
#include "hospital/processes/Training.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLobby.h"
#include "ui/DialogContainer.h"
#include "ui/EffectFactory.h"
#include "ui/InformationDialog.h"

#include <algorithm>

namespace QueloHospitalMobile::UI {

namespace {

using NonPlayerCharacter::DoctorData;
using NonPlayerCharacter::Doctors::Attribute;
using NonPlayerCharacter::Doctors::SpecificationSelection;

// The list is created on first use and holds plain pointers without owning them. They stay usable
// because each option adds itself in `OnCreate` and takes itself out in `OnDestroy`.
std::vector<DoctorOption*>& LiveOptions() {
    static std::vector<DoctorOption*> options;
    return options;
}

// Both are light, so the dark level and name of the property an option shows read on either.
constexpr const char* kSelectedSprite = "Art/Buttons/btn_SquareMediumYellowDefault";
constexpr const char* kUnselectedSprite = "Art/Buttons/btn_SquareMediumLightGreenDefault";

// False as well when the doctor has no holder, a holder of another type, or one without a parent,
// so the caller then treats him as being elsewhere.
bool InLobby(const DoctorData& doctor) {
    const auto* holder = dynamic_cast<const NonPlayerCharacter::NPCHolderData*>(doctor.Holder());
    return holder != nullptr && holder->Parent() != nullptr && holder->Parent()->IsLobby();
}

}  // namespace

// --- Options ----------------------------------------------------------------------------------

const std::vector<DoctorOption*>& DoctorOption::Options() {
    return LiveOptions();
}

// Each option listens to the events of all options, not just its own, so the one losing the choice
// repaints itself too.
void DoctorOption::OnCreate() {
    UIItem::OnCreate();
    if (auto* button = GetSceneObject().GetComponentInChildren<Engine::Button>(true)) {
        button->onClick.AddListener(*this, [this] { Select(); });
    }
    Listen(Selected, [this](const DoctorPropertyPtr&) { OnChanged(); });
    Listen(Deselected, [this](const DoctorPropertyPtr&) { OnChanged(); });
    LiveOptions().push_back(this);
}

// Leaving the list is essential: `Select` and `Deselect` write to each entry and would otherwise
// touch a destroyed option. The remaining options keep their order.
void DoctorOption::OnDestroy() {
    auto& options = LiveOptions();
    options.erase(std::remove(options.begin(), options.end(), this), options.end());
    UIItem::OnDestroy();
}

// The property is stored even when there is no hint object, so the option can still be chosen. An
// attribute gets a hint key ending in its type, while any other property shares one general key.
void DoctorOption::Setup(DoctorPropertyPtr value) {
    property = std::move(value);
    auto* hint = Doctors::ObjectBelow(*this, "txt_Hint");
    if (hint == nullptr || property == nullptr) {
        return;
    }
    if (dynamic_cast<const Attribute*>(property.get()) != nullptr) {
        Doctors::SetKey(*hint, Doctors::Joined("txt_UpgradeHint", property->Type()));
    } else {
        Doctors::SetKey(*hint, "txt_UpgradeHintSpecification");
    }
}

void DoctorOption::Select() {
    if (isSelected) {
        return;
    }
    // All flags are settled before the event is raised, because the handlers read their own flag;
    // raising earlier would repaint the row with the old choice.
    for (DoctorOption* option : LiveOptions()) {
        option->isSelected = false;
    }
    isSelected = true;
    Selected.Raise(property);
}

void DoctorOption::Deselect() {
    for (DoctorOption* option : LiveOptions()) {
        option->isSelected = false;
    }
    // Raised with an empty pointer, and also when nothing was chosen. The dialog answers by
    // dropping its own property.
    Deselected.Raise(DoctorPropertyPtr());
}

// The property passed with the event is ignored; the option's own flag decides the sprite and
// whether the hint shows.
void DoctorOption::OnChanged() {
    ApplySprite(isSelected);
    Doctors::Show(*this, "panel_Hint", isSelected);
}

void DoctorOption::ApplySprite(bool selected) {
    if (auto* image = Doctors::Below<Engine::Image>(*this, "btn_DoctorOption")) {
        image->SetSprite(SpriteResources::Instance().GetFromPath(selected ? kSelectedSprite
                                                                          : kUnselectedSprite));
    }
}

// --- Options panel ----------------------------------------------------------------------------

DoctorOption* DoctorSkillOptionsPanel::OptionFactory::Create(Engine::SceneObject& parent,
                                                             DoctorPropertyPtr property) {
    const auto prefab = PrefabResources::Instance().Get(path);
    if (!prefab.Valid()) {
        Engine::Log::Warning(Doctors::Joined("Unable to load the option template ", path));
        return nullptr;
    }
    Engine::SceneObject& made = Engine::Instantiate(prefab, &parent);
    auto* option = made.GetComponent<DoctorOption>();
    if (option == nullptr) {
        Engine::Log::Warning(Doctors::Joined("The option template has no DoctorOption: ", path));
        // The instance is already in the row at this point, so it has to be destroyed or it would
        // stay there as an option nobody tracks.
        Engine::Destroy(&made);
        return nullptr;
    }
    made.SetName(Doctors::Joined(
        "Option", property != nullptr ? StringExtension::FromUnderscoreToCamelCase(property->Type())
                                      : std::string()));
    made.GetTransform().SetLocalScale({size, size, size});
    // Square, and sized by the row rather than by a fixed size of its own.
    auto& fitter = made.GetComponent<Engine::AspectRatioFitter>() != nullptr
                       ? *made.GetComponent<Engine::AspectRatioFitter>()
                       : made.AddComponent<Engine::AspectRatioFitter>();
    // The height follows the width at a ratio of 1, so an option the row makes 120 wide also
    // becomes 120 high.
    fitter.aspectMode = Engine::AspectRatioFitter::AspectMode::WidthControlsHeight;
    fitter.aspectRatio = 1.0f;
    fitter.SetDirty();
    if (auto* element = made.GetComponent<Engine::LayoutElement>()) {
        Engine::Destroy(element);
    }
    // The preview goes under the button when there is one, inactive ones included, and otherwise
    // directly under the option.
    auto* button = made.GetComponentInChildren<Engine::Button>(true);
    Engine::SceneObject& under = button != nullptr ? button->GetSceneObject() : made;
    if (DoctorProperty* preview = DoctorPropertyFactory::Create(property.get(), true, &under)) {
        if (auto* rect = preview->RectTransform()) {
            rect->SetAnchoredPosition(position);
        }
        // This is 0.85 × 1.25 = 1.0625, and it multiplies with the 0.85 already set on the option,
        // so under an unscaled button the preview appears at about 0.9.
        const float s = size * scale;
        preview->GetTransform().SetLocalScale({s, s, s});
    }
    // Handed over last, because the move empties `property` and both the name and the preview
    // above still need it.
    option->Setup(std::move(property));
    return option;
}

// Adds to the options already held, so `Clear` has to run first, as `ShowPicks` does; otherwise
// the old options would stay in the row and count towards the margin.
void DoctorSkillOptionsPanel::Setup(const std::shared_ptr<Attribute>& attribute,
                                    const std::shared_ptr<SpecificationSelection>& selection) {
    Engine::SceneObject* row = Doctors::ObjectBelow(*this, "panel_Options");
    if (row == nullptr) {
        Engine::Log::Warning("DoctorSkillOptionsPanel: no panel_Options");
        return;
    }
    // A selection of three gives its entries 0 and 1, and a missing one gives none, so with the
    // attribute the row gets at most three options.
    const int specifications = selection != nullptr ? std::min(selection->Count(), 2) : 0;
    for (int i = 0; i < specifications; ++i) {
        if (DoctorOption* option = OptionFactory::Create(*row, (*selection)[i])) {
            options.emplace_back(option);
        }
    }
    if (attribute != nullptr) {
        if (DoctorOption* option = OptionFactory::Create(*row, attribute)) {
            options.emplace_back(option);
        }
    }
    if (auto* group = row->GetComponent<Engine::LayoutGroup>()) {
        // Counts the options really made, not those asked for: two specialisations without an
        // attribute give 90, and a full row of three gives 8.
        const float margin = options.size() == 1 ? 200.0f : options.size() == 2 ? 90.0f : 8.0f;
        group->padding.left = margin;
        group->padding.right = margin;
        group->SetDirty();
    }
    if (!options.empty()) {
        if (DoctorOption* first = options.front().Get()) {
            // Goes through `Select` rather than setting the flag, so that the dialog learns of the
            // default choice and Apply works without a further click.
            first->Select();
        }
    }
}

void DoctorSkillOptionsPanel::Clear() {
    for (auto& option : options) {
        // An option may have been destroyed already, for example along with its row, so only those
        // still alive are destroyed here.
        if (DoctorOption* live = option.Get()) {
            Engine::Destroy(&live->GetSceneObject());
        }
    }
    options.clear();
}

std::vector<DoctorOption*> DoctorSkillOptionsPanel::Items() const {
    std::vector<DoctorOption*> out;
    for (const auto& option : options) {
        if (DoctorOption* live = option.Get()) {
            out.push_back(live);
        }
    }
    return out;
}

void DoctorSkillOptionsPanel::OnDisable() {
    Clear();
}

// --- Dialog -----------------------------------------------------------------------------------

void DoctorLevelUpDialog::ShineRotation::Rotate() const {
    // The turn is added to the current rotation, so it builds up frame by frame. The step is per
    // frame, not per second: at 60 frames a second it makes 24° a second, a full circle in 15
    // seconds.
    if (Engine::Transform* transform = toRotate.Get()) {
        transform->SetLocalRotation(transform->LocalRotation() *
                                    Engine::Quaternion::Euler({0.0f, 0.0f, speed}));
    }
}

void DoctorLevelUpDialog::InitializeCustom() {
    optionsPanel = Doctors::Below<DoctorSkillOptionsPanel>(*this, "panel_SkillOptions");
    details = Doctors::Below<DoctorDetailPanel>(*this, "panel_DoctorDetails");
    if (auto* button = Doctors::Below<Engine::Button>(*this, "btn_RefreshHC")) {
        button->onClick.AddListener(*this, [this] { RefreshSelection(Currencies::HardCurrency); });
    }
    apply = Doctors::Below<Engine::Button>(*this, "btn_Apply");
    if (auto* button = apply.Get()) {
        // Clears listeners added earlier, so that one press runs `OnApply` once.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, [this] { OnApply(); });
    }
    if (auto* button = Doctors::Below<Engine::Button>(*this, "btn_Info")) {
        button->onClick.AddListener(*this, [] { OnOpenInfo(); });
    }
    shine.toRotate = Doctors::Below<Engine::Transform>(*this, "img_Shine");
    // The dialog opens itself through this listener, so it must be initialised before a doctor's
    // level-up is raised.
    Listen(DoctorData::ShallLevelUp, [this](DoctorData& data) { OnDoctorImproved(data); });
    Listen(DoctorOption::Selected,
           [this](const DoctorPropertyPtr& property) { selectedProperty = property; });
    Listen(DoctorOption::Deselected,
           [this](const DoctorPropertyPtr&) { selectedProperty.reset(); });
}

void DoctorLevelUpDialog::OnUpdate() {
    shine.Rotate();
}

void DoctorLevelUpDialog::OnDoctorImproved(DoctorData& data) {
    // The event only gives a reference, while the dialog needs shared ownership, so the record is
    // fetched through the doctor's character. The address comparison makes sure that the character
    // carries this very record and not another with the same identifier.
    auto* npc = NonPlayerCharacter::NPCController::Instance().Get<NonPlayerCharacter::Doctor>(
        data.Identifier());
    auto record = npc != nullptr ? std::dynamic_pointer_cast<DoctorData>(npc->Data()) : nullptr;
    if (record == nullptr || record.get() != &data) {
        Engine::Log::Warning("DoctorLevelUpDialog: the doctor to level up has no character");
        return;
    }
    Open();
    Setup(record);
}

// A null record leaves the dialog without a doctor, and Apply and refresh then do nothing.
void DoctorLevelUpDialog::Setup(const std::shared_ptr<DoctorData>& value) {
    doctor = value;
    selectedProperty.reset();
    if (doctor == nullptr) {
        return;
    }
    if (auto* panel = details.Get()) {
        panel->Setup(*doctor);
    }
    ShowPicks();
    // The level being reached, not the present one: a doctor at level 4 shows 5 and pays the
    // refresh price of level 5. Without a prototype the number is still worked out, but the price
    // text stays as it was and refreshing does nothing.
    level = Prototype::PrototypesExtension::GetDoctorLevel(Prototype::Prototypes::Instance(),
                                                           doctor->Level() + 1);
    if (auto* name = Doctors::ObjectBelow(*this, "txt_DoctorName")) {
        Doctors::ShowPlainText(*name, Doctors::Joined("Dr. ", doctor->Name()));
    }
    if (auto* text = Doctors::ObjectBelow(*this, "txt_DoctorLevel")) {
        Doctors::ShowPlainText(
            *text, std::to_string(level != nullptr ? level->Level() : doctor->Level() + 1));
    }
    if (auto* text = Doctors::ObjectBelow(*this, "txt_RefreshPriceHC"); text && level) {
        Doctors::ShowPlainText(*text, NumberExtension::ToCurrency(level->HardCurrency().Value()));
    }
    // A finished Apply leaves the button off, so it is switched on again for the next doctor.
    SetApplyInteractable(true);
}

void DoctorLevelUpDialog::ShowPicks() {
    auto* panel = optionsPanel.Get();
    if (panel == nullptr || doctor == nullptr) {
        return;
    }
    panel->Clear();
    // Reset before the panel is filled, since filling it chooses the first option and sets this
    // again; resetting afterwards would lose that choice. With no options it stays empty.
    selectedProperty.reset();
    const auto attribute = doctor->PickAttribute();
    const auto selection = doctor->PickSpecifications();
    panel->Setup(attribute, selection);
}

void DoctorLevelUpDialog::RefreshSelection(Currencies currency) {
    if (doctor == nullptr || level == nullptr) {
        return;
    }
    const ::Price* price = currency == Currencies::Books          ? &level->Books()
                           : currency == Currencies::HardCurrency ? &level->HardCurrency()
                                                                  : nullptr;
    if (price == nullptr) {
        return;
    }
    if (!price->CanBeBought()) {
        if (auto* information = DialogContainer::Instance().Get<InformationDialog>()) {
            information->SetNotEnough(*price);
        }
        return;
    }
    // Charged first: new picks only for a choice paid for.
    ::Price charge = *price;
    // Bought through a copy, which leaves the level's own price untouched. If the purchase fails,
    // the present picks stay.
    if (!charge.Buy("BoughtRefreshDoctorUpgradeSelection")) {
        return;
    }
    // Must come before `ShowPicks`, which asks the doctor for his picks again.
    doctor->ResetUpgrades();
    ShowPicks();
}

void DoctorLevelUpDialog::SetApplyInteractable(bool value) {
    if (auto* button = apply.Get()) {
        button->SetInteractable(value);
    }
}

void DoctorLevelUpDialog::OnApply() {
    auto* button = apply.Get();
    // A button that is already off means an upgrade is under way, so a second call cannot start
    // another routine for the same training.
    if (doctor == nullptr || (button != nullptr && !button->Interactable())) {
        return;
    }
    SetApplyInteractable(false);
    StartRoutine(ApplyUpgrade());
}

Engine::Routine DoctorLevelUpDialog::ApplyUpgrade() {
    co_await Engine::WaitForNextFrame{};
    // A pointer of its own keeps the record alive and the same through the steps below, even if
    // one of them changes `doctor`.
    const std::shared_ptr<DoctorData> record = doctor;
    if (record == nullptr) {
        co_return;
    }
    if (selectedProperty != nullptr) {
        if (!record->ApplyUpgrade(selectedProperty)) {
            // Not raised: the training stays to be collected and the choice is made again.
            Engine::Log::Warning("DoctorLevelUpDialog: the chosen upgrade could not be applied");
            record->ResetUpgrades();
            ShowPicks();
            SetApplyInteractable(true);
            co_return;
        }
    } else {
        // Having nothing chosen does not stop the routine: the training is still collected, so the
        // doctor is not held back by an empty row.
        Engine::Log::Warning(
            Doctors::Joined("DoctorLevelUpDialog: nothing to upgrade for ", record->Name()));
    }
    record->ResetUpgrades();
    if (auto training = record->Processor().FirstOrDefault<Processes::Training>()) {
        training->Collect();
    }
    // The collection sends the doctor to the lobby; only one it left elsewhere walks there.
    if (!InLobby(*record)) {
        auto* npc = NonPlayerCharacter::NPCController::Instance().Get<NonPlayerCharacter::Doctor>(
            record->Identifier());
        auto* controller = Hospital::HospitalController::Instance();
        Hospital::Hospital* tower = controller != nullptr ? controller->Active() : nullptr;
        if (npc != nullptr && tower != nullptr && tower->Lobby() != nullptr) {
            npc->AttachToRoom(tower->Lobby());
        }
    }
    // Requested after the upgrade, the collection and the move, so that the save can take in all
    // three.
    Orvane::Modules::Processes::SaveTrigger::Request("Applied doctor levelup");
    DoctorOption::Deselect();
    if (auto* button = apply.Get()) {
        (void)EffectFactory::Create(EffectFactory::Types::Star,
                                    button->GetSceneObject().GetComponent<Engine::RectTransform>(),
                                    {0.7f, 0.7f, 0.7f}, {0.0f, 0.0f, 0.0f});
    }
    // Leaves the dialog up for a quarter of a second so the star can be seen; Apply stays off
    // meanwhile.
    co_await Engine::WaitForSeconds{0.25f};
    Close();
}

void DoctorLevelUpDialog::OnOpenInfo() {
    DoctorSkillInformationDialog::Toggle();
}

}  // namespace QueloHospitalMobile::UI
