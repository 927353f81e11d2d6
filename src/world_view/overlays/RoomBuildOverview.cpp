/*
 * Runs the panel shown over a room while it is being built: it displays the remaining time, offers
 * an instant finish through the time-skip dialog and, once the build is done, passes clicks on to
 * the room's pin. OnCreate finds the child parts, AddSkipTime then ties the panel to a room and
 * hooks up the button, and SetTime and Clear change what is shown. Click reads the room's data to
 * choose between collecting and offering the skip. A purchase comes back through OnSkipped, and
 * OnClosed drops that subscription when the dialog goes away.
 */
#include "world_view/overlays/RoomBuildOverview.h"

#include "core/language/LanguageLoader.h"
#include "core/player/GameUtility.h"
#include "core/prototypes/Room.h"
#include "core/resources/PrefabResources.h"
#include "core/sound/SoundManager.h"
#include "dialogs/TimeSkipDialog.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"
#include "world_view/PinHandler.h"
#include "world_view/overlays/OverlayParts.h"

namespace QueloHospitalMobile::Hospital::UI {

namespace {

using QueloHospitalMobile::UI::DialogContainer;
using QueloHospitalMobile::UI::TimeSkipDialog;

template <class T>
T* Named(const Engine::Component& root, std::string_view name) {
    return ComponentExtensions::GetComponentInAnchestorsByName<T>(&root, name);
}

// Breadth-first search that tests the descendants but not the root itself, inactive ones included;
// the match nearest the root wins. The queue is borrowed from ComponentExtensions, so it is
// emptied on entry and on both ways out, and nothing inside the loop may run another search that
// uses it.
Engine::SceneObject* NamedObject(const Engine::SceneObject& root, std::string_view name) {
    auto& queue = ComponentExtensions::Queue();
    queue.clear();
    queue.push_back(&root);
    // Walks by index because push_back may reallocate the queue, which would invalidate iterators.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const Engine::SceneObject* current = queue[head];
        for (std::size_t i = 0; i < current->ChildCount(); ++i) {
            Engine::SceneObject& child = current->GetChild(i);
            if (child.Name() == name) {
                queue.clear();
                return &child;
            }
            queue.push_back(&child);
        }
    }
    queue.clear();
    return nullptr;
}

}  // namespace

Engine::Slider* RoomBuildOverview::Bar() const {
    return slider.Get();
}

Engine::Text* RoomBuildOverview::TimeText() const {
    return timeText.Get();
}

void RoomBuildOverview::OnCreate() {
    UIItem::OnCreate();
    nameText = Engine::Ref<Engine::Text>(Named<Engine::Text>(*this, "txt_Name"));
    timeText = Engine::Ref<Engine::Text>(Named<Engine::Text>(*this, "txt_Time"));
    slider = Engine::Ref<Engine::Slider>(Named<Engine::Slider>(*this, "Slider"));
    // Reports each absent part by name and carries on; the later methods test their references, so
    // a missing part costs only its own display.
    for (const auto& [present, child] : {std::pair{static_cast<bool>(nameText), "txt_Name"},
                                         std::pair{static_cast<bool>(timeText), "txt_Time"},
                                         std::pair{static_cast<bool>(slider), "Slider"}}) {
        if (!present) {
            Overlays::Missing(*this, "RoomBuildOverview", child);
        }
    }
    Listen(QueloHospitalMobile::UI::Dialog::Closed,
           [this](QueloHospitalMobile::UI::Dialog& dialog) { OnClosed(dialog); });
}

// May be called again to bind another room: buttonBound keeps the click listener from being added
// twice, while the name and the room are replaced. A null room leaves the old name standing and
// makes Click stop before it reaches any room data.
void RoomBuildOverview::AddSkipTime(HospitalRoom* parent) {
    if (!buttonBound) {
        auto* button = GetComponent<Engine::Button>();
        if (button == nullptr) {
            button = ComponentExtensions::GetComponentInAnchestor<Engine::Button>(this);
        }
        if (button != nullptr) {
            button->onClick.AddListener(GetSceneObject(), [this] { Click(); });
            buttonBound = true;
        } else {
            Overlays::Missing(*this, "RoomBuildOverview", "a button");
        }
    }
    if (parent != nullptr && parent->Entry() != nullptr) {
        if (auto* text = nameText.Get()) {
            text->SetText(
                Language::LanguageLoader::Instance().GetTranslation(parent->Entry()->Name()));
        }
    }
    room = Engine::Ref<HospitalRoom>(parent);
}

void RoomBuildOverview::SetTime(const std::string& formattedTime, float formattedValue) {
    if (auto* text = timeText.Get()) {
        text->SetText(formattedTime);
    }
    if (auto* bar = slider.Get()) {
        bar->SetValue(formattedValue);
    }
}

void RoomBuildOverview::Clear() {
    if (Engine::SceneObject* time = NamedObject(GetSceneObject(), "panel_Time")) {
        time->SetActive(false);
    }
    if (auto* image = GetComponent<Engine::Image>()) {
        image->SetColor(
            Engine::Color(247.0f / 255.0f, 240.0f / 255.0f, 128.0f / 255.0f, 150.0f / 255.0f));
    }
    // The effect is looked up by name first, so a repeated call does not stack a second one. The
    // copy is given that same name because both this test and Click find it by name.
    if (NamedObject(GetSceneObject(), kReadyEffect) == nullptr) {
        const Engine::Template effect =
            PrefabResources::Instance().Get(std::string("Prefabs/Effects/") + kReadyEffect);
        if (effect.Valid()) {
            Engine::SceneObject& copy = Engine::Instantiate(effect, &GetSceneObject());
            copy.SetName(kReadyEffect);
        }
    }
    if (SoundManager* sounds = SoundManager::TryInstance()) {
        sounds->InvokeSound(SoundManager::Sounds::OnRoomReady);
    }
}

void RoomBuildOverview::Click() {
    // The order of these guards matters: swap mode swallows the click, a pending assignment is
    // ended by it, and an open dialog blocks it, all before the room is touched.
    if (HospitalRoom::Swap::IsEnabled()) {
        return;
    }
    if (HospitalRoom::Assign::Expected()) {
        HospitalRoom::Assign::Disable(false);
        return;
    }
    if (DialogContainer::Instance().GetOpenedDialog()) {
        return;
    }
    HospitalRoom* parent = room.Get();
    if (parent == nullptr || !parent->Data()) {
        return;
    }
    auto& data = *parent->Data();
    if (data.Builded()) {
        // The room's own pins collect it.
        for (PinHandler* handler :
             ComponentExtensions::GetComponentsInAnchestors<PinHandler>(parent)) {
            if (handler->Owner() == PinHandler::Owners::Room) {
                handler->PerformClick();
                break;
            }
        }
        // The panel's own effect is removed here, whether or not a room pin was found above.
        if (Engine::SceneObject* effect = NamedObject(GetSceneObject(), kReadyEffect)) {
            Engine::Destroy(effect);
        }
        return;
    }
    // Priced afresh at each click, since the remaining time keeps falling; the same modifier is
    // handed to the dialog below so that both use one rate.
    currentPrice = GameUtility::GetPriceForRemainingTime(
        static_cast<float>(data.RemainingTime()), GameUtility::SkipTimeModifier::SkipTimeBuild);
    if (!currentPrice.CanBeBought()) {
        if (auto* notice =
                DialogContainer::Instance().Get<QueloHospitalMobile::UI::InformationDialog>()) {
            notice->SetNotEnough(currentPrice);
        }
        return;
    }
    auto* dialog =
        dynamic_cast<TimeSkipDialog*>(DialogContainer::Instance().Get("dialog_TimeSkip"));
    if (dialog == nullptr) {
        return;
    }
    bought = dialog->BoughtTimeSkip.Add([this] { OnSkipped(); });
    isListeningToDialog = true;
    // The callback holds its own reference to the room instead of this panel, and yields 0 seconds
    // once the room or its data is gone.
    const Engine::Ref<HospitalRoom> owner = room;
    dialog->Setup(
        TimeSkipDialog::Types::Room, currentPrice,
        [owner]() -> float {
            HospitalRoom* parent = owner.Get();
            return parent != nullptr && parent->Data()
                       ? static_cast<float>(parent->Data()->RemainingTime())
                       : 0.0f;
        },
        GameUtility::SkipTimeModifier::SkipTimeBuild);
}

// Ends the build on the room's data only; the subscription stays until the dialog closes. The room
// is checked again because it may have gone while the dialog was open.
void RoomBuildOverview::OnSkipped() {
    if (HospitalRoom* parent = room.Get(); parent != nullptr && parent->Data()) {
        parent->Data()->BuildEnd();
    }
}

// Dialog::Closed reports other dialogs too, and other panels hear the same event, so the flag
// shows that this panel opened the skip dialog and the cast rules out the other kinds.
void RoomBuildOverview::OnClosed(QueloHospitalMobile::UI::Dialog& trigger) {
    if (!isListeningToDialog || dynamic_cast<TimeSkipDialog*>(&trigger) == nullptr) {
        return;
    }
    bought.Disconnect();
    isListeningToDialog = false;
}

}  // namespace QueloHospitalMobile::Hospital::UI
