#pragma once

// A game on the scene "Game" with a finished pharmacy, played through Play, and taps by the
// input simulator at the projected points of rooms and widgets.
#include "support/TowerRooms.h"

#include "core/controller/TapSceneFixture.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "dialogs/pharmacy/InventoryDialog.h"
#include "dialogs/pharmacy/MedShopDialog.h"
#include "dialogs/pharmacy/PharmacyDialog.h"
#include "dialogs/pharmacy/ProdSlot.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"

#include <gtest/gtest.h>

#include <chrono>

namespace QueloTest {

class PharmacyScene : public TapSceneTest {
protected:
    using HospitalRoom = QueloHospitalMobile::Hospital::HospitalRoom;

    /// Loads the game, builds a pharmacy on the first floor's left and presses Play.
    void StartWithPharmacy() {
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        pharmacyData = &TowerRooms::Place(
            *QueloHospitalMobile::Hospital::HospitalController::Instance()->Active(), 0, true,
            "pharmacy_04");
        Frames(2);
        TakeHand();
    }
    static int Hard() { return ThePlayer().Get(Currencies::HardCurrency); }
    static int Soft() { return ThePlayer().Get(Currencies::SoftCurrency); }

    HospitalRoom* PharmacyView() const {
        return pharmacyData != nullptr
                   ? TowerRooms::FindView(
                         *QueloHospitalMobile::Hospital::HospitalController::Instance()->Active(),
                         *pharmacyData)
                   : nullptr;
    }
    static PharmacyDialog* Dialog() {
        return QueloHospitalMobile::UI::DialogContainer::Instance().Get<PharmacyDialog>();
    }
    static QueloHospitalMobile::UI::InformationDialog* Information() {
        return QueloHospitalMobile::UI::DialogContainer::Instance()
            .Get<QueloHospitalMobile::UI::InformationDialog>();
    }
    static QueloHospitalMobile::UI::InventoryDialog* Inventory() {
        return QueloHospitalMobile::UI::DialogContainer::Instance()
            .Get<QueloHospitalMobile::UI::InventoryDialog>();
    }
    static QueloHospitalMobile::UI::MedShopDialog* Shop() {
        return QueloHospitalMobile::UI::DialogContainer::Instance()
            .Get<QueloHospitalMobile::UI::MedShopDialog>();
    }

    /// Clicks a world point on screen and waits past the double-click window.
    void ClickWorld(Engine::Vector3 world) {
        const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(world);
        hand->Click(Engine::Vector2(s.x, s.y));
        Frames(12);
    }
    void TapRoom(HospitalRoom& room) {
        ClickWorld(room.GetComponent<Engine::BoxCollider>()->Bounds().center);
    }
    /// Taps a descendant of `root` by name, shown or not.
    void TapNamed(const Engine::Component& root, std::string_view name) {
        auto* rect =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(&root, name);
        ASSERT_NE(rect, nullptr) << name;
        TapWidget(*rect);
    }
    /// Taps the information dialog's action button.
    void Confirm() {
        auto* information = Information();
        ASSERT_TRUE(information->IsOpen());
        auto* action = ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(
            information, "btn_Buy");
        auto* plain = ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(
            information, "btn_Action");
        Engine::RectTransform* button =
            action != nullptr && action->GetSceneObject().ActiveInHierarchy() ? action : plain;
        ASSERT_NE(button, nullptr);
        TapWidget(*button, 12);
    }
    /// Runs the game for `seconds`, the clock moving with the frames.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds * 30.0);
        for (int i = 0; i < frames; ++i) {
            clock.Advance(std::chrono::milliseconds{i % 3 == 2 ? 34 : 33});
            Frames(1);
        }
    }

    QueloHospitalMobile::Hospital::Data::HospitalDataRoom* pharmacyData = nullptr;
};

}  // namespace QueloTest
