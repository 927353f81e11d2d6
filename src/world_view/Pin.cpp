/*
 * Wires a pin to its images, its button and the booster event when it is made, and passes taps on
 * to the handler that owns it. The handler is looked up among the parents on first need and then
 * kept. Collecting happens in the handler, which may destroy the pin during the click, so the code
 * after that call checks the pin again.
 */
#include "world_view/Pin.h"

#include "core/game/Game.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "world_view/PinHandler.h"

#include <string>
#include <string_view>
#include <vector>

namespace QueloHospitalMobile::Hospital::UI {

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

void DropCloneSuffix(Engine::SceneObject& object) {
    std::string name = object.Name();
    // Searches again after each removal, so "pin(Clone)(Clone)" becomes "pin".
    for (auto at = name.find(kCloneSuffix); at != std::string::npos; at = name.find(kCloneSuffix)) {
        name.erase(at, kCloneSuffix.size());
    }
    if (name != object.Name()) {
        object.SetName(std::move(name));
    }
}

}  // namespace

Pin::~Pin() = default;

Engine::Image* Pin::Underlay() const {
    return underlay.Get();
}
Engine::Image* Pin::Icon() const {
    return icon.Get();
}
Engine::Button* Pin::Button() const {
    return button.Get();
}
void Pin::SetIcon(Engine::Image* value) {
    icon = value;
}

void Pin::OnCreate() {
    ProcessListenerUserInterface::OnCreate();
    Engine::SceneObject& object = GetSceneObject();
    DropCloneSuffix(object);
    std::vector<Engine::Image*> images;
    object.GetComponentsInChildren<Engine::Image>(images);
    for (Engine::Image* image : images) {
        const std::string& name = image->GetSceneObject().Name();
        // The first match wins, as a reference already set is not replaced; the order of the
        // children therefore matters.
        if (!underlay && name.find("panel_") != std::string::npos) {
            underlay = image;
        }
        if (!icon && name == "img_Icon") {
            icon = image;
        }
    }
    Engine::Button* found = object.GetComponent<Engine::Button>();
    if (found == nullptr) {
        found = &object.AddComponent<Engine::Button>();
    }
    button = found;
    // The hook is optional; without it the pin simply never hears of boosters.
    if (PinHandler::Services::BoosterAdded) {
        boosterAdded = PinHandler::Services::BoosterAdded([this] { OnAddedBooster(); });
    }
    found->onClick.AddListener(*this, [this] { OnClick(); });
}

void Pin::OnDestroy() {
    ProcessListenerUserInterface::OnDestroy();
    boosterAdded = {};
    for (Process* process : GetProcesses()) {
        DetachFrom(*process);
    }
}

void Pin::ListenTo(Process& process, bool listen) {
    (void)process;
    (void)listen;
}

PinHandler* Pin::Handler() {
    if (PinHandler* kept = handler.Get()) {
        return kept;
    }
    PinHandler* found = GetSceneObject().GetComponentInParent<PinHandler>();
    handler = found;
    return found;
}

void Pin::SetHandler(PinHandler* value) {
    handler = value;
}

// For a pin collected once, the button goes inert before the handler acts, so a second tap cannot
// collect it again meanwhile.
void Pin::OnClick() {
    if (CollectsOnce()) {
        if (Engine::Button* pressed = button.Get()) {
            pressed->SetInteractable(false);
        }
    }
    PinHandler* owner = Handler();
    if (owner == nullptr) {
        return;
    }
    owner->PerformClick();
    // A click that collected nothing (the pin is still shown) lets the next tap try again.
    if (CollectsOnce() && IsAlive() && owner->CurrentPin() == this) {
        if (Engine::Button* pressed = button.Get()) {
            pressed->SetInteractable(true);
        }
    }
}

void Pin::OnAddedBooster() {
    // The service must be tested for being set before it is called, since calling an empty
    // function would throw.
    if (!IsActivityPin() || !PinHandler::Services::AutoPinActive ||
        !PinHandler::Services::AutoPinActive()) {
        return;
    }
    if (Game* game = Game::Current()) {
        game->AddAutoCollectable(*this);
    }
}

}  // namespace QueloHospitalMobile::Hospital::UI
