/*
 * Runs one row of the doctors dialog, for a doctor on the staff or one on offer. `Setup` binds the
 * row to a record, subscribes to the record's processor and fills the parts, then `Customize` fits
 * the button, background and parts to the current tab. Processes are attached as they are added;
 * their events store the remaining time and price, which are drawn when the row is in view.
 * Showing or hiding a part stacks the parts again and sets the row's height. An offer's row takes
 * the same path and ends in `Buy`, which pays at once or hands the doctor to assign mode.
 */
#include "dialogs/doctors/DoctorUIItem.h"

#include "characters/Doctor.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorController.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/NPCControllerExtension.h"
#include "commerce/offers/Offer.h"
#include "commerce/offers/OfferController.h"
#include "core/player/GameUtility.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/DoctorLevel.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/resources/SpriteResources.h"
#include "core/resources/Sprites.h"
#include "core/sound/SoundManager.h"
#include "dialogs/doctors/DoctorActionButton.h"
#include "dialogs/doctors/DoctorParts.h"
#include "dialogs/doctors/DoctorProperty.h"
#include "dialogs/doctors/DoctorsDialog.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/processes/ICollectable.h"
#include "hospital/processes/Processor.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Training.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/Controller.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"
#include "ui/TabBar.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace QueloHospitalMobile::UI {

namespace {

using States = DoctorActionButton::States;
using NonPlayerCharacter::DoctorData;

// Asked for anew on each use and not kept; the callers here treat null as "no dialog" and skip
// that step.
DoctorsDialog* TheDialog() {
    return DialogContainer::Instance().Get<DoctorsDialog>();
}

void NotEnough(const ::Price& price) {
    if (auto* notice = DialogContainer::Instance().Get<InformationDialog>()) {
        notice->SetNotEnough(price);
    }
}

/// The minimum height a part asks of the list (its rectangle's when it says nothing).
float MinHeightOf(const Engine::SceneObject* part) {
    if (part == nullptr) {
        return 0.0f;
    }
    // A negative minimum counts as unset and falls through to the rectangle; a minimum of 0 is a
    // real answer and is returned.
    if (const auto* element = part->GetComponent<Engine::LayoutElement>();
        element != nullptr && element->MinHeight() >= 0.0f) {
        return element->MinHeight();
    }
    const auto* rect = part->GetComponent<Engine::RectTransform>();
    return rect != nullptr ? rect->Size().y : 0.0f;
}

// A part takes up room when its own active flag is on and its layout element, if it has one, is
// enabled. The folding state is read from this and not from a separate flag.
bool Shown(const Engine::SceneObject* part) {
    if (part == nullptr || !part->ActiveSelf()) {
        return false;
    }
    const auto* element = part->GetComponent<Engine::LayoutElement>();
    return element == nullptr || element->Enabled();
}

/// The room id of the room the doctor stands in; empty without one.
std::string RoomIdOf(NonPlayerCharacter::Doctor* doctor) {
    auto* room = doctor != nullptr ? doctor->CurrentRoom() : nullptr;
    return room != nullptr && room->Data() != nullptr ? room->Data()->RoomId() : std::string();
}

// The patient is reached through the doctor's room, so null can mean no doctor, no room, no holder
// or no patient in its slots; callers need not tell these apart.
std::shared_ptr<NonPlayerCharacter::PatientData> PatientIn(NonPlayerCharacter::Doctor* doctor) {
    auto* room = doctor != nullptr ? doctor->CurrentRoom() : nullptr;
    auto* holder = room != nullptr ? room->Holder() : nullptr;
    return holder != nullptr ? holder->Slots().First<NonPlayerCharacter::PatientData>() : nullptr;
}

/// The first object of each name below `root` (breadth first, as the parts are looked up by
/// name), found in one walk instead of one walk per name; none where a name is missing.
template <std::size_t N>
std::array<Engine::SceneObject*, N> NamedBelow(const Engine::SceneObject& root,
                                               const std::array<std::string_view, N>& names) {
    std::array<Engine::SceneObject*, N> found{};
    std::size_t left = N;
    // The queue is borrowed by reference and emptied before and after the walk, so nothing called
    // inside the loop may start another walk on it.
    auto& queue = ComponentExtensions::Queue();
    queue.clear();
    queue.push_back(&root);
    // Walks by index because `push_back` may move the queue's storage. It stops early once `left`
    // reaches 0, that is, when each name has its object.
    for (std::size_t head = 0; head < queue.size() && left > 0; ++head) {
        const Engine::SceneObject* current = queue[head];
        for (std::size_t i = 0; i < current->ChildCount(); ++i) {
            Engine::SceneObject& child = current->GetChild(i);
            queue.push_back(&child);
            for (std::size_t n = 0; n < N; ++n) {
                // A filled slot is not overwritten, so the object nearest the root wins over a
                // deeper one of the same name. The root's own name is not compared.
                if (found[n] == nullptr && child.Name() == names[n]) {
                    found[n] = &child;
                    --left;
                    break;
                }
            }
        }
    }
    queue.clear();
    return found;
}

// Passes a missing object on as a null component, so `FindParts` can assign its parts without a
// check for each.
template <class T>
T* ComponentOf(Engine::SceneObject* object) {
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

}  // namespace

// --- Creation ----------------------------------------------------------------------------------

void DoctorUIItem::OnCreate() {
    ProcessListenerUserInterface::OnCreate();
    FindParts();
    if (auto* own = GetSceneObject().GetComponent<Engine::Button>()) {
        // `foldable` is read at the click and not when the listener is added, so `Customize` can
        // pin the row open by clearing it.
        own->onClick.AddListener(*this, [this] {
            if (foldable) {
                FoldOrUnfold();
            }
        });
    }
    // Hides the mark whatever state the template left it in, until someone calls
    // `SetBestChoice(true)`.
    SetBestChoice(false);
}

void DoctorUIItem::FindParts() {
    if (partsFound) {
        return;
    }
    // Several entry points call this, in any order; the flag limits them to one walk per row, even
    // when some names were not found.
    partsFound = true;
    // These values index both `kNames` and `found`, so a new part needs its name at the same
    // position in the list. Too few names would still compile and leave empty strings at the end.
    enum Part : std::size_t {
        kTop,
        kMid,
        kBot,
        kSlider,
        kTimer,
        kArrow,
        kTimerIcon,
        kButton,
        kLevel,
        kFullyTrained,
        kName,
        kPortrait,
        kAttributes,
        kSpecifications,
        kNoSpecifications,
        kStaminaFull,
        kSeparator,
        kDoctorImage,
        kBestChoice,
        kDiseaseIcon,
        kParts
    };
    static constexpr std::array<std::string_view, kParts> kNames{
        "panel_TopContent",   "panel_MidContent",     "panel_BotContent",
        "slider_Statusbar",   "txt_DoctorTimer",      "img_foldArrow",
        "img_TimerIcon",      "btn_DoctorAction",     "txt_DoctorLevel",
        "panel_FullyTrained", "txt_DoctorName",       "img_DoctorPortrait",
        "panel_Attributes",   "panel_Specifications", "txt_NoSpecifications",
        "img_StaminaFull",    "img_StaminaSeperator", "panel_DoctorImage",
        "panel_BestChoice",   "img_DiseaseIcon"};
    const auto found = NamedBelow(GetSceneObject(), kNames);
    topContent = found[kTop];
    midContent = found[kMid];
    botContent = found[kBot];
    slider = ComponentOf<Engine::Slider>(found[kSlider]);
    sliderText = ComponentOf<Engine::Text>(found[kTimer]);
    foldArrow = ComponentOf<Engine::Image>(found[kArrow]);
    processIcon = ComponentOf<Engine::Image>(found[kTimerIcon]);
    actionButton = ComponentOf<DoctorActionButton>(found[kButton]);
    levelText = ComponentOf<Engine::Text>(found[kLevel]);
    fullyTrained = found[kFullyTrained];
    nameText = ComponentOf<Engine::Text>(found[kName]);
    portrait = ComponentOf<Engine::Image>(found[kPortrait]);
    attributesPanel = found[kAttributes];
    specificationsPanel = found[kSpecifications];
    noSpecifications = found[kNoSpecifications];
    staminaFull = ComponentOf<Engine::Image>(found[kStaminaFull]);
    staminaSeparator = found[kSeparator];
    portraitFrame = found[kDoctorImage];
    bestChoiceMark = found[kBestChoice];
    diseaseIcon = ComponentOf<Engine::Image>(found[kDiseaseIcon]);
    // The button gets a pointer back to its row.
    if (auto* button = actionButton.Get()) {
        button->SetParentItem(this);
    }
    // The stacking needs the three content parts, so the first layout waits until they are known.
    LayOutParts();
}

DoctorActionButton* DoctorUIItem::ActionButton() const {
    return actionButton.Get();
}

// An offer row is told by its object's name, which must contain "offer" in any letter case:
// "panel_DoctorOffer" matches. Renaming the object therefore changes how `Customize` treats its
// background.
bool DoctorUIItem::IsOffer() const {
    constexpr std::string_view kOffer = "offer";
    const std::string& name = GetSceneObject().Name();
    // Only the name's character is lowered, so `kOffer` has to stay in lower case. The casts to
    // unsigned char are needed because `tolower` is undefined for negative values.
    const auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
    };
    return std::search(name.begin(), name.end(), kOffer.begin(), kOffer.end(), same) != name.end();
}

NonPlayerCharacter::Doctor* DoctorUIItem::Character() const {
    if (data == nullptr) {
        return nullptr;
    }
    // The remembered character counts only while it carries the very record this row shows;
    // otherwise the controller is asked by identifier. `HasData` has to come before `Data`.
    if (auto* known = character.Get();
        known != nullptr && known->HasData() && known->Data().get() == data.get()) {
        return known;
    }
    return NonPlayerCharacter::NPCController::Instance().Get<NonPlayerCharacter::Doctor>(
        data->Identifier());
}

void DoctorUIItem::SetCharacter(NonPlayerCharacter::Doctor* doctor) {
    character = doctor;
}

// --- Filling -----------------------------------------------------------------------------------

void DoctorUIItem::Setup(const std::shared_ptr<NonPlayerCharacter::NPCData>& record) {
    // A missing record and a record of another kind are both caller errors and throw before the
    // row is touched.
    if (record == nullptr) {
        throw std::invalid_argument("data");
    }
    auto doctor = std::dynamic_pointer_cast<DoctorData>(record);
    if (doctor == nullptr) {
        throw std::invalid_argument("Expected a DoctorData instance!");
    }
    FindParts();
    // The row stays with the first record it gets. Later calls, such as the one after a collected
    // process, refill from that record and must not subscribe to its processor a second time.
    if (data == nullptr) {
        data = std::move(doctor);
        auto& processor = data->Processor();
        added = processor.Added.Add([this](auto&, Process& process) { OnAddedProcess(process); });
        removed =
            processor.Removed.Add([this](auto&, Process& process) { OnRemovedProcess(process); });
    }
    if (auto* level = levelText.Get()) {
        level->SetText(std::to_string(data->Level()));
    }
    if (auto* mark = fullyTrained.Get()) {
        mark->SetActive(data->IsFullyTrained());
    }
    if (auto* name = nameText.Get()) {
        name->SetText(Doctors::Joined("Dr. ", data->Name()));
    }
    if (auto* image = portrait.Get()) {
        image->SetSprite(SpriteResources::Instance().GetAvatar(*data));
    }
    // Processes that were in the processor before the row subscribed raised no `Added` for it, so
    // they are attached here.
    for (const auto& process : data->Processor()) {
        AttachTo(*process);
    }
    auto* current = data->Processor().Current();
    // Takes over the running process's time and price now instead of waiting for its next refresh.
    if (current != nullptr) {
        OnProcessRefreshed(*current);
        SetButton(static_cast<int>(States::Skip));
    }
    ShowStatusBar(current != nullptr);
    RefreshProperties();
    if (auto* note = noSpecifications.Get()) {
        note->SetActive(data->Specifications().Count() == 0);
    }
    // The tab bar's index comes first and the dialog's own tab is the fallback; without a dialog
    // the index stays 0. It is cast straight to `DoctorTabTypes`, so the order of the tabs must
    // match the enum.
    int index = 0;
    if (auto* dialog = TheDialog()) {
        if (auto* bar = Doctors::Below<TabBar>(*dialog, "panel_TabBar")) {
            index = bar->ActiveIndex;
        } else {
            index = static_cast<int>(dialog->CurrentTab());
        }
    }
    // Comes last because the tab may replace the button state chosen above.
    Customize(static_cast<DoctorTabTypes>(index));
}

void DoctorUIItem::Setup(const Offers::OfferPtr& value) {
    // Checked before `offer` is set, so a refused offer leaves the row as it was; the message
    // carries the row's name to help find it.
    auto doctor = value != nullptr ? value->Doctor() : nullptr;
    if (doctor == nullptr) {
        throw std::invalid_argument(
            Doctors::Joined("Given offer doesn't contain a doctor! ", GetSceneObject().Name()));
    }
    offer = value;
    Setup(std::static_pointer_cast<NonPlayerCharacter::NPCData>(doctor));
    // Set after the general `Setup`, whose `Customize` may have put a tab's state on the button.
    // The currency decides between the two buying states, and the price follows for the same
    // reason.
    SetButton(static_cast<int>(value->Currency() == Currencies::SoftCurrency ? States::BuySC
                                                                             : States::BuyHC));
    if (auto* button = actionButton.Get()) {
        button->SetPrice(value->Price());
    }
}

void DoctorUIItem::RefreshProperties() {
    RefreshStamina();
    // A folded row's widgets would be made unseen; the middle part makes them when it shows.
    propertiesDue = midContent.Get() != nullptr && !midContent->ActiveSelf();
    // A row without a middle part is not put off, since no unfolding would make up for it later.
    if (!propertiesDue) {
        RefreshPropertyWidgets();
    }
}

void DoctorUIItem::RefreshPropertyWidgets() {
    // Cleared before the work, so that the next `ShowMiddle(true)` does not repeat it.
    propertiesDue = false;
    if (data == nullptr) {
        return;
    }
    auto* attributes = attributesPanel.Get();
    for (const auto& attribute : data->Attributes()) {
        if (attribute == nullptr || attributes == nullptr) {
            continue;
        }
        // The name carries the property's type, so a widget made earlier is found and set up again
        // instead of being doubled.
        const std::string name = DoctorPropertyFactory::GetName(attribute.get());
        auto* widget =
            Doctors::Below<DoctorProperty>(*attributes->GetComponent<Engine::Transform>(), name);
        if (widget == nullptr) {
            (void)DoctorPropertyFactory::Create(attribute.get(), false, attributes);
        } else {
            widget->Setup(attribute.get(), false);
        }
    }
    auto* specifications = specificationsPanel.Get();
    // Without the panel there is nowhere to look or to put new widgets.
    if (specifications == nullptr) {
        return;
    }
    for (const auto& specification : data->Specifications()) {
        if (specification == nullptr) {
            continue;
        }
        // Same find-or-make step as for the attributes, but searched in the specifications' own
        // panel.
        const std::string name = DoctorPropertyFactory::GetName(specification.get());
        auto* widget = Doctors::Below<DoctorProperty>(
            *specifications->GetComponent<Engine::Transform>(), name);
        if (widget == nullptr) {
            (void)DoctorPropertyFactory::Create(specification.get(), false, specifications);
        } else {
            widget->Setup(specification.get(), false);
        }
    }
}

// --- Stamina ring ------------------------------------------------------------------------------

void DoctorUIItem::RefreshStamina() {
    // Needs a bound record: `data` is read without a check, and `Setup` binds it before it comes
    // here. A doctor without a stamina attribute leaves the ring untouched.
    const auto* stamina = data->Attributes().Get(NonPlayerCharacter::Doctors::Attributes::Stamina);
    if (stamina == nullptr) {
        return;
    }
    // The larger of the two limits sizes the ring, so neither overruns it: a top level of 5 and a
    // maximum stamina of 7 give a ring of 7.
    const int maximum = std::max(stamina->MaxLevel(), data->MaxStamina());
    // Marks are made once per maximum, and kept: a refresh must not pile up more of them.
    if (maximum != marksMaximum) {
        RebuildMarks(maximum);
    }
    // Must follow the rebuild, because the fill is measured against `marksMaximum`.
    SetStaminaFill();
    // New marks may have been added after the frame, so it is moved back to the last place among
    // its siblings.
    if (auto* frame = portraitFrame.Get()) {
        frame->SetAsLastSibling();
    }
}

void DoctorUIItem::RebuildMarks(int maximum) {
    // A ref is empty when its object has already gone, for instance with its parent; such marks
    // need no destroying.
    for (auto& mark : marks) {
        if (auto* object = mark.Get()) {
            Engine::Destroy(object);
        }
    }
    marks.clear();
    // Stored even when no marks can be made below: the fill still needs the maximum, and a refresh
    // with the same one does not try again.
    marksMaximum = maximum;
    auto* separator = staminaSeparator.Get();
    auto* parent = separator != nullptr ? separator->Parent() : nullptr;
    if (maximum <= 0 || parent == nullptr) {
        return;
    }
    // The angle is summed up step by step in single precision, as the ring always has been: a
    // maximum of 7 puts its last mark at 359.99997 degrees, on the separator itself.
    const float step = 360.0f / static_cast<float>(maximum);
    // The separator itself stands for the mark at 0 degrees. A maximum of 4 gives a step of 90 and
    // copies at 90, 180 and 270, while 360 ends the loop. The reserve has room for the one extra
    // mark that rounding can let through.
    marks.reserve(static_cast<std::size_t>(maximum));
    for (float angle = step; angle < 360.0f; angle += step) {
        marks.emplace_back(&Doctors::CopyMark(*separator, angle));
    }
}

void DoctorUIItem::SetStaminaFill() {
    auto* full = staminaFull.Get();
    const auto* stamina =
        data != nullptr ? data->Attributes().Get(NonPlayerCharacter::Doctors::Attributes::Stamina)
                        : nullptr;
    if (full == nullptr || stamina == nullptr) {
        return;
    }
    // Stays at 0, an empty ring, when the maximum is 0 or less, which also avoids the division.
    float amount = 0.0f;
    if (marksMaximum > 0) {
        // The Assign tab shows the stamina as it is; other tabs add the stamina level. With 2
        // left, level 1 and a maximum of 6, the ring is a third full on Assign and half full
        // elsewhere. The clamp catches sums above the maximum.
        const int current = tab == static_cast<int>(DoctorTabTypes::Assign)
                                ? data->CurrentStamina()
                                : data->CurrentStamina() + stamina->Level();
        amount =
            std::clamp(static_cast<float>(current) / static_cast<float>(marksMaximum), 0.0f, 1.0f);
    }
    full->SetFillAmount(amount);
}

// Returns the marks that still exist; refs whose object is gone are left out, so the count can be
// below the number made.
std::vector<Engine::SceneObject*> DoctorUIItem::StaminaMarks() const {
    std::vector<Engine::SceneObject*> out;
    for (const auto& mark : marks) {
        if (auto* object = mark.Get()) {
            out.push_back(object);
        }
    }
    return out;
}

// --- Tabs --------------------------------------------------------------------------------------

void DoctorUIItem::Customize(DoctorTabTypes type) {
    FindParts();
    // Stored before the fill is set, because the fill depends on the tab.
    tab = static_cast<int>(type);
    if (data != nullptr) {
        SetStaminaFill();
    }
    // Wipes the yellow of a finished process; the Training case puts it back where it still
    // applies. Offer rows keep their own background.
    if (!IsOffer()) {
        SetBackground(static_cast<int>(Tints::LightBlue));
    }
    auto* dialog = TheDialog();
    // The tab, the ring and the background are already up to date at this point; only the choices
    // below need the dialog and a record.
    if (dialog == nullptr || data == nullptr) {
        return;
    }
    auto* doctor = Character();
    switch (type) {
        case DoctorTabTypes::Treatment: {
            if (auto* icon = processIcon.Get()) {
                icon->GetSceneObject().SetActive(false);
            }
            SetDiseaseIcon(true);
            // A current process outranks the room: its button offers the skip whether or not a
            // patient is waiting.
            if (data->Processor().Current() != nullptr) {
                SetButton(static_cast<int>(States::Skip));
                break;
            }
            SetButton(static_cast<int>(PatientIn(doctor) != nullptr ? States::TreatmentRoom
                                                                    : States::Assigned));
            if (auto* button = actionButton.Get()) {
                // Without a character or a room the id is empty, which `LoadRoomIcon` turns into
                // the lobby's picture.
                button->SetSprite("img_RoomIcon", LoadRoomIcon(RoomIdOf(doctor)));
            }
            break;
        }
        case DoctorTabTypes::Training: {
            if (auto* icon = processIcon.Get()) {
                icon->GetSceneObject().SetActive(true);
                icon->SetSprite(SpriteResources::Instance().GetFromPath("Art/icon_training"));
            }
            if (auto* button = actionButton.Get()) {
                // An earlier pass may have hidden the button for a doctor with nothing to train,
                // so it is switched on before the cases below decide again.
                button->GetSceneObject().SetActive(true);
            }
            const auto training = data->Processor().FirstOrDefault<Processes::Training>();
            if (training != nullptr) {
                // A started, open-ended training with no time left is ended here and the row
                // filled anew. `Setup` ends in its own `Customize`, so this call returns at once.
                // That call may reach this test again, so `SetToEnd` has to leave it false.
                if (training->HasStarted() && training->IsOpenEnd() &&
                    training->Remaining() <= 0.0f) {
                    Engine::Log::Warning("Found broken training... " + training->ToString());
                    training->SetToEnd();
                    Setup(data);
                    return;
                }
                // Asked before `IsRunning`, so a training ready for collection shows as Ready
                // whatever its running state.
                if (training->CanBeCollected()) {
                    SetButton(static_cast<int>(States::Ready));
                    SetBackground(static_cast<int>(Tints::Yellow));
                } else if (training->IsRunning()) {
                    SetButton(static_cast<int>(States::Skip));
                    // Uses the same modifier as `OnProcessRefreshed` does for a training, so the
                    // price does not jump with the next refresh.
                    currentPrice = GameUtility::GetPriceForRemainingTime(
                        training->Remaining(), GameUtility::SkipTimeModifier::SkipTimeDocTrain);
                    if (auto* button = actionButton.Get()) {
                        button->SetPrice(currentPrice);
                    }
                } else {
                    // The training exists but is neither collectable nor running, so the button
                    // offers to start it.
                    SetButton(static_cast<int>(States::StartTraining));
                    if (auto* button = actionButton.Get()) {
                        button->SetSprite("img_CurrentRoomIcon", LoadRoomIcon(RoomIdOf(doctor)));
                    }
                }
            } else if (data->IsInTraining() || data->IsFullyTrained()) {
                // The processor holds no training, but the record says the doctor is in training
                // or has nothing left to learn: there is nothing to press, so the button goes.
                if (auto* button = actionButton.Get()) {
                    button->GetSceneObject().SetActive(false);
                }
            } else {
                SetButton(static_cast<int>(States::StartTraining));
                if (auto* button = actionButton.Get()) {
                    button->SetSprite("img_CurrentRoomIcon", LoadRoomIcon(RoomIdOf(doctor)));
                    // The price belongs to the level to be reached: a doctor at level 3 is priced
                    // by the entry for level 4. Without such an entry the button keeps its price.
                    if (const auto level = Prototype::PrototypesExtension::GetDoctorLevel(
                            Prototype::Prototypes::Instance(), data->Level() + 1)) {
                        button->SetPrice(level->Required());
                    }
                }
            }
            // Training needs the attributes in sight, so the middle part is opened, which also
            // makes widgets put off while folded. Clearing `foldable` then keeps a tap from
            // closing it.
            ShowMiddle(true);
            ShowBottom(false);
            foldable = false;
            break;
        }
        case DoctorTabTypes::Break: {
            // A waiting doctor gets the empty button before any recovery is looked at.
            if (doctor != nullptr && doctor->IsWaiting()) {
                SetButton(static_cast<int>(States::Empty));
                break;
            }
            const auto recovery = data->Processor().FirstOrDefault<Processes::Recovery>();
            // Without a recovery the button stays in the state it had.
            if (recovery == nullptr) {
                break;
            }
            if (recovery->Remaining() > 0.0f) {
                // Showing this tab does more than draw: it also resumes a recovery that has time
                // left.
                recovery->Resume();
                SetButton(static_cast<int>(States::Skip));
                currentPrice = GameUtility::GetPriceForRemainingTime(
                    recovery->Remaining(), GameUtility::SkipTimeModifier::SkipTimeRecovery);
                if (auto* button = actionButton.Get()) {
                    button->SetPrice(currentPrice);
                }
            } else {
                SetButton(static_cast<int>(States::Empty));
            }
            break;
        }
        case DoctorTabTypes::Assign:
            // With direct assignment the button chooses the doctor for a room already picked;
            // otherwise it starts the assigning.
            SetButton(static_cast<int>(dialog->DirectAssignAvailable() ? States::Choose
                                                                       : States::Assign));
            break;
        case DoctorTabTypes::Buy:
            // Nothing to do here: `Setup` with an offer sets the buying state and the price after
            // this returns.
            break;
    }
}

// The state travels as a plain int, so the compiler does not check it; callers must pass a value
// cast from `States`.
void DoctorUIItem::SetButton(int state) {
    if (auto* button = actionButton.Get()) {
        button->Setup(static_cast<States>(state));
    }
}

void DoctorUIItem::SetBackground(int tint) {
    if (auto* image = GetSceneObject().GetComponent<Engine::Image>()) {
        image->SetSprite(SpriteResources::Instance().GetSlotBackground(static_cast<Tints>(tint)));
    }
}

void DoctorUIItem::SetDiseaseIcon(bool active) {
    auto* icon = diseaseIcon.Get();
    if (icon == nullptr) {
        return;
    }
    icon->GetSceneObject().SetActive(active);
    // A hidden icon needs no pictures, so no sprite is fetched for it.
    if (!active) {
        return;
    }
    const auto patient = PatientIn(Character());
    // A patient whose disease is not known counts as no patient; the lines below read the disease
    // only when this is true.
    const bool treating = patient != nullptr && patient->Disease() != nullptr;
    auto& sprites = SpriteResources::Instance();
    // Without a patient the frame shows the empty chair and the disease picture is hidden, so
    // neither an empty picture nor the last patient's disease stands in it.
    icon->SetSprite(sprites.GetFromPath(
        treating ? "Art/RoomUI/disease_bg_quality_" + std::to_string(patient->DiseaseQualityValue())
                 : std::string(kNoPatientPicture)));
    auto& frame = icon->GetSceneObject();
    // A frame without a child has no place for the disease picture and shows its background alone.
    if (frame.ChildCount() == 0) {
        return;
    }
    // The disease picture is taken by position, not by name, so it must stay the frame's first
    // child.
    auto& first = frame.GetComponent<Engine::Transform>()->GetChild(0).GetSceneObject();
    first.SetActive(treating);
    if (auto* inner = first.GetComponent<Engine::Image>(); inner != nullptr && treating) {
        inner->SetSprite(sprites.GetFromPath("Art/Diseases/icon_" + patient->Disease()->Id()));
    }
}

// Fills `reads` with one deferred portrait load per distinct skin, so the caller decides when each
// runs. Doctors on the staff come first, then those on offer.
void DoctorUIItem::DeclarePictures(std::vector<std::function<void()>>& reads) {
    std::vector<std::shared_ptr<DoctorData>> shown;  // one doctor for each portrait
    const auto add = [&shown](const std::shared_ptr<DoctorData>& doctor) {
        if (doctor != nullptr &&
            std::none_of(shown.begin(), shown.end(), [&doctor](const auto& other) {
                // Doctors with the same skin share a portrait, so the first one met stands for the
                // others.
                return other->Skin() == doctor->Skin();
            })) {
            shown.push_back(doctor);
        }
    };
    for (const auto& doctor : NonPlayerCharacter::DoctorController::Instance().Data()) {
        add(doctor);
    }
    // Offer rows show portraits as well, so their doctors are included; an offer without a doctor
    // is dropped by `add`.
    for (const auto& offer : Offers::OfferController::Instance().Container().All()) {
        if (offer != nullptr) {
            add(offer->Doctor());
        }
    }
    for (const auto& doctor : shown) {
        // Holds the doctor weakly: the list may run later and must not keep a record alive. If the
        // doctor is gone by then, the read does nothing.
        reads.emplace_back([doctor = std::weak_ptr<DoctorData>(doctor)] {
            if (const auto record = doctor.lock()) {
                (void)SpriteResources::Instance().GetAvatar(*record);
            }
        });
    }
}

std::shared_ptr<Engine::Sprite> DoctorUIItem::LoadRoomIcon(std::string_view roomId) {
    // The empty id of a doctor without a room and the roof both take the lobby's icon.
    if (roomId.empty() || roomId == "roof") {
        roomId = "lobby";
    }
    return SpriteResources::Instance().GetRoomIcon(roomId);
}

void DoctorUIItem::SetBestChoice(bool active) {
    // May be called before `OnCreate` has run, so the parts are looked up first.
    FindParts();
    bestChoice = active;
    if (auto* mark = bestChoiceMark.Get()) {
        mark->SetActive(active);
    }
}

// --- Processes ---------------------------------------------------------------------------------

void DoctorUIItem::ListenTo(Process& process, bool listen) {
    if (!listen) {
        return;  // the base ends the connections kept for the process
    }
    // `Keep` files each connection under its process, so that they end together when it is
    // detached. A handler added without it would go on calling this row.
    Keep(process, process.Started.Add([this](Process& p) { OnProcessStarted(p); }));
    // A process's kind stays: the handler knows it instead of asking on every refresh.
    const bool training = dynamic_cast<Processes::Training*>(&process) != nullptr;
    Keep(process,
         process.Refreshed.Add([this, training](Process& p) { OnProcessRefreshed(p, training); }));
    Keep(process, process.Ended.Add([this](Process& p) { OnProcessEnded(p); }));
    // Only a training has this signal, so the cast decides whether to subscribe.
    if (auto* training = dynamic_cast<Processes::Training*>(&process)) {
        Keep(process, training->RecievedSkiptime.Add([this](Process&) { OnRecievedSkiptime(); }));
    }
    // Asked by interface and not by kind: whatever process can be collected refills the row when
    // that happens.
    if (auto* collectable = dynamic_cast<Processes::ICollectable*>(&process)) {
        Keep(process, collectable->Collected.Add(
                          [this](Processes::ICollectable&) { OnProcessCollected(); }));
    }
}

void DoctorUIItem::OnAddedProcess(Process& process) {
    // The handlers are connected through `AttachTo`, the same way as for processes `Setup` finds
    // already there.
    AttachTo(process);
}

void DoctorUIItem::OnRemovedProcess(Process& process) {
    // A recovery that leaves the processor leaves nothing to skip, so the button is emptied before
    // the process is let go.
    if (dynamic_cast<Processes::Recovery*>(&process) != nullptr) {
        SetButton(static_cast<int>(States::Empty));
    }
    DetachFrom(process);
}

void DoctorUIItem::OnProcessStarted(Process& process) {
    ShowStatusBar(true);
    // The Training tab may have hidden the button; it has to be visible again to offer the skip.
    if (auto* button = actionButton.Get()) {
        button->GetSceneObject().SetActive(true);
    }
    SetButton(static_cast<int>(States::Skip));
    // Shows time and price at once, so the bar does not open with the values of an earlier
    // process.
    OnProcessRefreshed(process);
    // Only an open dialog is switched to the Training tab; a closed one is left as it is.
    if (auto* dialog = TheDialog(); dialog != nullptr && dialog->IsOpen()) {
        dialog->SetActiveTab(DoctorTabTypes::Training, "", 0);
    }
}

void DoctorUIItem::OnProcessRefreshed(Process& process) {
    // For callers that do not know the kind of process; the `Refreshed` handler uses the other
    // overload and saves this cast.
    OnProcessRefreshed(process, dynamic_cast<Processes::Training*>(&process) != nullptr);
}

void DoctorUIItem::OnProcessRefreshed(Process& process, bool training) {
    const float remaining = process.Remaining();
    // The skip price goes by the whole minutes left (nothing while a tutorial runs): it is
    // worked out again only when those, the tutorial or the kind of process change.
    const float priceMinutes = std::max(0.0f, std::ceil(remaining / 60.0f));
    const bool tutorial = Tutorial::Controller::Instance().IsActive();
    // With 120 down to just over 60 seconds left the minutes round up to 2, so the price is worked
    // out once for that whole stretch and again at 60.
    if (priceMinutes != pricedMinutes || tutorial != pricedInTutorial ||
        training != pricedTraining) {
        // The three values the price was worked out from are stored with it; one left out would
        // make the next comparison go by an old state.
        pricedMinutes = priceMinutes;
        pricedInTutorial = tutorial;
        pricedTraining = training;
        currentPrice = GameUtility::GetPriceForRemainingTime(
            remaining, training ? GameUtility::SkipTimeModifier::SkipTimeDocTrain
                                : GameUtility::SkipTimeModifier::SkipTimeRecovery);
    }
    // Kept as plain numbers so that `ShowProcess` can draw later without the process, which may be
    // gone by then.
    refreshedRemaining = remaining;
    refreshedDuration = process.Duration();
    // Nobody sees a row out of view: it shows the last refresh when it comes back.
    processDue = !inView;
    if (inView) {
        ShowProcess();
    }
}

void DoctorUIItem::ShowProcess() {
    auto* bar = slider.Get();
    auto* timer = sliderText.Get();
    // The bar and the timer are needed together; without either one even the button's price is
    // left alone.
    if (bar == nullptr || timer == nullptr) {
        return;
    }
    if (auto* button = actionButton.Get()) {
        button->SetPrice(currentPrice);
    }
    const float remaining = refreshedRemaining;
    const int duration = refreshedDuration;
    // The bar shows the part done: 30 seconds left of 120 give 0.75. A duration of 0 or less
    // counts as finished and avoids dividing by it.
    bar->SetValue(duration > 0 ? 1.0f - remaining / static_cast<float>(duration) : 1.0f);
    // The text changes with whole minutes: written only then.
    const auto seconds = static_cast<long long>(remaining);
    // Negative times get a value of their own, because integer division rounds toward zero: -30 /
    // 60 would be 0, the same as for 30 seconds left.
    const long long minutes = seconds < 0 ? -1 : seconds / 60;
    if (minutes != shownMinutes) {
        shownMinutes = minutes;
        timer->SetText(NumberExtension::ToGameTimeShortened(static_cast<std::int64_t>(seconds)));
    }
}

void DoctorUIItem::SetInView(bool value) {
    inView = value;
    // Draws the one refresh put off while the row was out of view; without one there is nothing to
    // catch up on.
    if (inView && processDue) {
        processDue = false;
        ShowProcess();
    }
}

void DoctorUIItem::OnProcessEnded(Process& process) {
    // A refresh still put off would otherwise write its old price and time when the row comes back
    // into view.
    processDue = false;
    ShowStatusBar(false);
    // A finished recovery leaves nothing to collect, so its button is emptied; other processes
    // wait in yellow with the Ready button.
    if (dynamic_cast<Processes::Recovery*>(&process) != nullptr) {
        SetButton(static_cast<int>(States::Empty));
        return;
    }
    SetButton(static_cast<int>(States::Ready));
    SetBackground(static_cast<int>(Tints::Yellow));
}

void DoctorUIItem::OnRecievedSkiptime() {
    // Ends in the same state as a finished training. No check of the kind is needed, since
    // `ListenTo` connects this for trainings only.
    processDue = false;
    ShowStatusBar(false);
    SetButton(static_cast<int>(States::Ready));
    SetBackground(static_cast<int>(Tints::Yellow));
}

void DoctorUIItem::OnProcessCollected() {
    // Collecting can change the level and the properties, so the whole row is filled again from
    // the record it already has.
    Setup(data);
}

void DoctorUIItem::ShowStatusBar(bool show) {
    if (auto* bar = slider.Get()) {
        // Switches the slider's parent and not the slider, so that what stands beside it under
        // that parent goes with it.
        if (auto* parent = bar->GetSceneObject().Parent()) {
            parent->SetActive(show);
        }
    }
}

// --- Folding -----------------------------------------------------------------------------------

void DoctorUIItem::ShowMiddle(bool show) {
    // The sound belongs to showing and not to folding in. It comes with every call that shows the
    // part, also those made by `Customize`, and is left out when there is no sound manager.
    if (show) {
        if (auto* sounds = SoundManager::TryInstance()) {
            sounds->InvokeSound(SoundManager::Sounds::ButtonDoctor);
        }
    }
    if (auto* middle = midContent.Get()) {
        middle->SetActive(show);
    }
    // Makes the widgets that `RefreshProperties` put off while the part was hidden.
    if (show && propertiesDue) {
        RefreshPropertyWidgets();
    }
    if (auto* arrow = foldArrow.Get()) {
        if (auto* rect = arrow->GetSceneObject().GetComponent<Engine::RectTransform>()) {
            // The arrow is upright while the middle part is shown and turned by half a circle
            // while it is folded in.
            rect->SetZRotation(show ? 0.0f : 180.0f);
        }
    }
    LayOutParts();
}

void DoctorUIItem::ShowBottom(bool show) {
    if (auto* bottom = botContent.Get()) {
        bottom->SetActive(show);
    }
    // The row's height depends on which parts are shown, so each change of the bottom part is
    // followed by a new layout.
    LayOutParts();
}

// Stacks the shown parts downwards and makes the row as high as their sum. With a top part of 100,
// a hidden middle and a bottom part of 40, the bottom part goes to y -100 and the row becomes 140
// high.
void DoctorUIItem::LayOutParts() {
    float top = 0.0f;
    for (auto* part : {topContent.Get(), midContent.Get(), botContent.Get()}) {
        if (!Shown(part)) {
            continue;
        }
        if (auto* rect = part->GetComponent<Engine::RectTransform>()) {
            const Engine::Vector2 place{0.0f, -top};
            // Written only when it differs, so a repeated layout with nothing changed touches no
            // rectangle.
            if (rect->AnchoredPosition() != place) {
                rect->SetAnchoredPosition(place);
            }
        }
        // Added even for a part without a rectangle, whose height can still come from its layout
        // element.
        top += MinHeightOf(part);
    }
    if (auto* rect = RectTransform()) {
        // Only the height is set here; the width is taken over as it stands.
        const Engine::Vector2 size{rect->SizeDelta().x, top};
        if (rect->SizeDelta() != size) {
            rect->SetSizeDelta(size);
        }
    }
}

void DoctorUIItem::SetContentVisible(bool middle, bool bottom) {
    ShowMiddle(middle);
    ShowBottom(bottom);
}

void DoctorUIItem::FoldIn() {
    ShowMiddle(false);
}

void DoctorUIItem::FoldOut() {
    // `FoldOrUnfold` toggles, so the part is closed first to make sure the toggle opens it. Going
    // that way also tells the dialog, which `FoldIn` does not.
    ShowMiddle(false);
    FoldOrUnfold();
}

void DoctorUIItem::FoldOrUnfold() {
    ShowMiddle(!MiddleVisible());
    auto* dialog = TheDialog();
    if (dialog == nullptr) {
        return;
    }
    // Asked again after the toggle: only a row that has just opened makes the dialog fold in its
    // rows, and it passes itself along.
    if (MiddleVisible()) {
        dialog->FoldInChildren(this);
    }
    // Called for opening and closing alike, since the row's height changes both ways.
    dialog->RefreshItems(*this);
}

bool DoctorUIItem::MiddleVisible() const {
    return Shown(midContent.Get());
}

bool DoctorUIItem::BottomVisible() const {
    return Shown(botContent.Get());
}

float DoctorUIItem::GetRealHeight() const {
    // The top part counts whether it is shown or not, while the other two count only when shown.
    // The heights are read from the parts, so the result does not depend on the row's current
    // rectangle.
    float height = MinHeightOf(topContent.Get());
    if (Shown(midContent.Get())) {
        height += MinHeightOf(midContent.Get());
    }
    if (Shown(botContent.Get())) {
        height += MinHeightOf(botContent.Get());
    }
    return height;
}

// --- Hiring ------------------------------------------------------------------------------------

void DoctorUIItem::Buy() {
    // Covers rows that show no offer and rows whose offer has already been spent below.
    if (offer == nullptr || offer->Doctor() == nullptr) {
        return;
    }
    // Copied by value because it is still needed for the notice after `offer` has been emptied.
    const ::Price price = offer->Price();
    auto* dialog = TheDialog();
    // Nothing is used up yet: the offer stays with the row, and the notice opens after the dialog
    // has closed.
    if (!price.CanBeBought()) {
        if (dialog != nullptr) {
            dialog->Close();
        }
        NotEnough(price);
        return;
    }
    auto& controller = NonPlayerCharacter::NPCController::Instance();
    // Read before the selection is cleared further down, since the doctor is attached to this very
    // room.
    auto* room = Hospital::HospitalRoom::Assign::SelectedRoom();
    // The row is spent: a second tap while the dialog closes must hire nobody more (its offer
    // is gone, so that doctor would come for nothing).
    const auto spent = std::exchange(offer, nullptr);
    // With a dialog that assigns directly and a stored room, the doctor is made, paid for and
    // placed in one go. If any of these is missing, the player picks the room in assign mode.
    if (dialog != nullptr && dialog->DirectAssignAvailable() && room != nullptr) {
        // The room the face stored is used up, whatever comes of the hire.
        Hospital::HospitalRoom::Assign::SelectRoom(nullptr);
        auto* doctor = controller.CreateDoctor(spent->Doctor());
        // No doctor was made, so nothing is paid; the offer and the stored room are used up all
        // the same.
        if (doctor == nullptr) {
            return;
        }
        // Paid before the doctor joins the room; one that could not be paid goes again.
        if (!controller.Hire(doctor)) {
            // Taken out of the controller while the doctor still exists, and only then destroyed.
            controller.Remove(*doctor);
            Engine::Destroy(&doctor->GetSceneObject());
            dialog->Close();
            NotEnough(price);
            return;
        }
        doctor->AttachToRoom(room);
        dialog->Close();
        return;
    }
    // Clears what an earlier assignment may have left in the buffer before the new doctor takes
    // its place.
    controller.DropBuffer();
    auto* doctor = controller.CreateDoctor(spent->Doctor());
    if (doctor == nullptr) {
        return;
    }
    // Nothing is charged here: assign mode pays for the doctor once it is placed, and drops it
    // when the mode is aborted.
    controller.SetBuffer(doctor);
    // The mode is enabled and the buffer filled before `AssignStart` is raised, so its listeners
    // find both in place.
    Hospital::HospitalRoom::Assign::Enable(doctor->Data());
    NonPlayerCharacter::NPC::AssignStart.Raise(*doctor);
}

}  // namespace QueloHospitalMobile::UI
