/*
 * Switches between tabs so that choosing one turns the others off, and reports the chosen index. A
 * Tab's Activate or Deactivate changes its look through SetIsActive and raises OnStateChanged; the
 * TabBar listens to each tab it found, and its Refresh turns the others off and raises
 * OnIndexChanged. SetIsActive itself raises nothing, which lets Refresh and SetIndex set tabs
 * without starting a new round of events.
 */
#include "ui/TabBar.h"

#include "core/exceptions/GameExceptions.h"
#include "core/resources/SpriteResources.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tutorial/Controller.h"
#include "ui/DialogContainer.h"
#include "ui/UiSounds.h"

namespace QueloHospitalMobile::UI {

void Tab::OnCreate() {
    UIItem::OnCreate();
    auto* button = GetSceneObject().GetComponent<Engine::Button>();
    if (button == nullptr) {
        throw Exception::UIException("Unable to find Tab's button! " + Name() + " (Tab)");
    }
    // Listeners added to the button before this point are dropped, so a tap runs Click and nothing
    // left over.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(*this, [this] { Click(); });
}

namespace {

SpriteResources::SpritePtr Background(bool active) {
    return SpriteResources::Instance().GetFromPath(active ? "Art/BackgroundTabActive"
                                                          : "Art/BackgroundTabInactive");
}

}  // namespace

// Only adds an entry to the list; the two pictures are fetched when the caller runs it.
void Tab::DeclarePictures(std::vector<std::function<void()>>& reads) {
    reads.emplace_back([] {
        (void)Background(true);
        (void)Background(false);
    });
}

void Tab::SetIsActive(bool value) {
    if (value == active) {
        return;
    }
    active = value;
    const auto picture = Background(value);
    // The tab's button puts its normal picture back whenever its state changes (pressed and
    // released, the dialog closed and opened): that picture is the tab's look of now.
    if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
        button->normalSprite = picture;
    }
    if (auto* image = GetSceneObject().GetComponent<Engine::Image>()) {
        image->SetSprite(picture);
    }
}

void Tab::Activate() {
    if (active) {
        return;
    }
    // A shop dialog that is not found counts as closed and gives the solid tab's sound.
    const Dialog* medicineShop = DialogContainer::Instance().Get("dialog_MedShop");
    UiSounds::Play(medicineShop != nullptr && medicineShop->IsOpen()
                       ? UiSounds::Sounds::MovingTabPressed
                       : UiSounds::Sounds::SolidTabPressed);
    // The boosters tab moves a running tutorial on by one step, at its next tick.
    auto& tutorial = Tutorial::Controller::Instance();
    if (tutorial.IsActive() && tutorial.CurrentStep() != nullptr &&
        GetSceneObject().Name() == "btn_TabBoosters") {
        try {
            tutorial.SetToNextStep(true, 1.0f);
        } catch (const Tutorial::TutorialException& e) {
            // Its last step: the tab only switches.
            Engine::Log::Warning(std::string("[Tab: ") + e.what() + "]");
        }
    }
    // The state changes before the event, so listeners already find this tab active.
    SetIsActive(true);
    OnStateChanged.Raise(Index, true);
}

void Tab::Deactivate() {
    if (!active) {
        return;
    }
    SetIsActive(false);
    OnStateChanged.Raise(Index, false);
}

void TabBar::OnCreate() {
    UIItem::OnCreate();
    ActiveIndex = 0;
    std::vector<Tab*> found;
    GetSceneObject().GetComponentsInChildren<Tab>(found);
    tabs.assign(found.begin(), found.end());
    for (std::size_t i = 0; i < found.size(); ++i) {
        Tab& tab = *found[i];
        tab.Index = static_cast<int>(i);
        Listen(tab.OnStateChanged, [this](int index, bool active) { Refresh(index, active); });
        tab.Deactivate();
    }
    // ActiveIndex is already 0, so Refresh ignores this first activation and OnIndexChanged is not
    // raised for it.
    if (!found.empty()) {
        found[static_cast<std::size_t>(ActiveIndex)]->Activate();
    }
}

// With tab 0 current, activating tab 2 arrives as (2, true): ActiveIndex becomes 2, tab 0 goes off
// and tab 2 stays on. A tab going off leaves ActiveIndex alone.
void TabBar::Refresh(int activeIndex, bool active) {
    if (!active || activeIndex == ActiveIndex) {
        return;
    }
    ActiveIndex = activeIndex;
    for (Tab* tab : Tabs()) {
        tab->SetIsActive(tab->Index == ActiveIndex);
    }
    OnIndexChanged.Raise(ActiveIndex);
}

// Selects without sound or events; an index no tab has turns them all off.
void TabBar::SetIndex(int index) {
    ActiveIndex = index;
    for (Tab* tab : Tabs()) {
        tab->SetIsActive(tab->Index == index);
    }
}

// Skips destroyed tabs, so a position here can differ from the tab's Index; callers compare Index
// instead.
std::vector<Tab*> TabBar::Tabs() const {
    std::vector<Tab*> alive;
    alive.reserve(tabs.size());
    for (const auto& ref : tabs) {
        if (Tab* tab = ref.Get()) {
            alive.push_back(tab);
        }
    }
    return alive;
}

}  // namespace QueloHospitalMobile::UI
