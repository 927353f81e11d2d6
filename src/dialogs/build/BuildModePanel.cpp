/*
 * Shows the picked room's icon and price while build mode waits for a place, driven by build-mode
 * events rather than by direct calls. Enabled opens and fills the panel from the selected room;
 * Disabled and Aborted both hide it. The end button only asks for build mode to stop, and the
 * hiding follows from the event.
 */
#include "dialogs/build/BuildModePanel.h"

#include "core/exceptions/GameExceptions.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Room.h"
#include "core/resources/SpriteResources.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/Currencies.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"

#include <exception>
#include <string>

namespace QueloHospitalMobile::UI {

namespace {

using Build = Hospital::HospitalRoom::Build;

// Turns a failed lookup by name into a UIException, so callers may use the returned reference
// without a null check.
template <class T>
T& Required(const Engine::Component& root, std::string_view name) {
    T* found = ComponentExtensions::GetComponentInAnchestorsByName<T>(&root, name);
    if (found == nullptr) {
        throw Exception::UIException("BuildModePanel: missing " + std::string(name));
    }
    return *found;
}

}  // namespace

void BuildModePanel::OnCreate() {
    // The HUD item's creation initialises it; a hidden panel must not take the scene's taps
    // before then.
    HUDItem::OnCreate();
    if (!isInitialized) {
        GetSceneObject().SetActive(false);
    }
}

void BuildModePanel::Initialize() {
    if (isInitialized) {
        return;
    }
    try {
        // These lookups come before the event listeners: if a named child is missing, the throw
        // leaves no build-mode handler behind that would open a half-built panel.
        Required<Engine::Text>(*this, "txt_ModePrice");
        Required<Engine::Image>(*this, "img_RoomIcon");
        Required<Engine::Button>(*this, "btn_AssignEnd").onClick.AddListener(*this, [this] {
            EndAssignMode();
        });
        Listen(Build::Enabled, [this] { OnEnabled(); });
        Listen(Build::Disabled, [this] { OnDisabled(); });
        Listen(Build::Aborted, [this] { OnDisabled(); });
        GetSceneObject().SetActive(false);
        isOpen = false;
        isInitialized = true;
    } catch (const std::exception& e) {
        // The flag stays false here, so a later call tries the whole set-up again.
        Engine::Log::Warning(std::string("[BuildModePanel] not initialised: ") + e.what());
    }
}

void BuildModePanel::OnEnabled() {
    // With a place already chosen the room is built at once, so there is no tap to wait for.
    if (Build::AlreadySelectedAnEmptyRoom()) {
        return;
    }
    const auto& room = Prototype::PrototypesExtension::GetSelectedRoom();
    if (!room) {
        return;
    }
    GetSceneObject().SetActive(true);
    isOpen = true;
    Setup(*room);
}

void BuildModePanel::OnDisabled() {
    GetSceneObject().SetActive(false);
    isOpen = false;
}

void BuildModePanel::Setup(const Prototype::Room& room) {
    auto& sprites = SpriteResources::Instance();
    Required<Engine::Text>(*this, "txt_ModePrice").SetText(room.Price().ToString());
    // Price and icon are required and throw when absent; the currency picture below is optional
    // and is skipped.
    Required<Engine::Image>(*this, "img_RoomIcon").SetSprite(sprites.GetRoomIcon(room.Id()));
    // The currency the price is in: a room costs coins or diamonds.
    if (auto* currency = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(
            this, "img_Currency")) {
        currency->SetSprite(sprites.Get(room.Price().Currency() == Currencies::HardCurrency
                                            ? Sprites::HardCurrency
                                            : Sprites::SoftCurrency));
    }
}

// Resets the controller first, then ends build mode. The panel is not hidden here; OnDisabled does
// that.
void BuildModePanel::EndAssignMode() {
    if (auto* controller = Hospital::HospitalController::Instance()) {
        controller->ResetBuildMode();
    }
    Build::Disable();
}

}  // namespace QueloHospitalMobile::UI
