#pragma once

// The scene "Game" started and played, headless, with the fake clock moving with the frames and
// adverts always ready (the recording service), for the tests of pins in the running game: the
// characters and rooms the pins are over, and the player's taps where the camera shows them.

#include "characters/Doctor.h"
#include "characters/NPC.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/controller/GameSceneFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "platform/IRewardedAds.h"
#include "platform/RecordingRewardedAds.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"
#include "ui/StartScreen.h"
#include "world_view/Pin.h"
#include "world_view/PinHandler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace QueloTest {

class PinSceneTest : public GameSceneTest {
protected:
    using Pin = QueloHospitalMobile::Hospital::UI::Pin;
    using PinHandler = QueloHospitalMobile::Hospital::UI::PinHandler;
    using HospitalRoom = QueloHospitalMobile::Hospital::HospitalRoom;

    void SetUp() override {
        GameSceneTest::SetUp();
        Platform::IRewardedAds::Use(&adverts);
        LoadGame();
        for (int i = 0; i < 400; ++i) {
            Step();
            auto* screen = QueloHospitalMobile::UI::StartScreen::Instance();
            if (screen != nullptr && screen->PlayEnabled()) {
                screen->OnPlay();
                Run(0.5);
                break;
            }
        }
        ASSERT_EQ(QueloHospitalMobile::UI::StartScreen::Instance(), nullptr) << "never played";
    }
    void TearDown() override {
        if (!HasFatalFailure() && HospitalRoom::Assign::Expected()) {
            HospitalRoom::Assign::Disable(false);
        }
        GameSceneTest::TearDown();
        Platform::IRewardedAds::Use(nullptr);
    }

    /// Runs frames until `done` holds, at most `seconds` of game time; whether it came.
    bool RunUntil(double seconds, const std::function<bool()>& done) {
        for (int i = static_cast<int>(seconds * 30.0); i > 0; --i) {
            if (done()) {
                return true;
            }
            Step();
        }
        return done();
    }

    /// The first `count` patients seated in the lobby, waiting as long as they need to come.
    std::vector<NonPlayerCharacter::Patient*> SeatedPatients(std::size_t count) {
        std::vector<NonPlayerCharacter::Patient*> seated;
        RunUntil(40, [&] {
            seated.clear();
            for (NonPlayerCharacter::NPC* npc :
                 NonPlayerCharacter::NPCController::Instance().All()) {
                auto* patient = dynamic_cast<NonPlayerCharacter::Patient*>(npc);
                if (patient != nullptr && patient->State() == NonPlayerCharacter::NPCStates::Sit) {
                    seated.push_back(patient);
                }
            }
            return seated.size() >= count;
        });
        if (seated.size() > count) {
            seated.resize(count);
        }
        return seated;
    }
    static PinHandler& PinsOf(NonPlayerCharacter::NPC& character) {
        auto* handler = character.GetPinHandler<PinHandler>();
        if (handler == nullptr) {
            throw std::runtime_error("no pin handler");
        }
        return *handler;
    }
    /// The starting tower's doctor.
    static NonPlayerCharacter::Doctor& TheDoctor() {
        for (NonPlayerCharacter::NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
            if (auto* doctor = dynamic_cast<NonPlayerCharacter::Doctor*>(npc)) {
                return *doctor;
            }
        }
        throw std::runtime_error("no doctor");
    }
    /// The starting tower's practice.
    static HospitalRoom* Practice() {
        for (HospitalRoom* room :
             QueloHospitalMobile::Hospital::HospitalController::Instance()->Active()->Rooms()) {
            if (room->Data() && room->Data()->RoomId() == "general_medical_practice") {
                return room;
            }
        }
        return nullptr;
    }
    static QueloHospitalMobile::UI::InformationDialog& Information() {
        return *QueloHospitalMobile::UI::DialogContainer::Instance()
                    .Get<QueloHospitalMobile::UI::InformationDialog>();
    }

    /// Runs until the handler is shown at full size (a walking character hides its pins).
    void WaitShown(const PinHandler& handler) {
        if (!RunUntil(20, [&] {
                return handler.IsActive() &&
                       handler.GetTransform().LocalScale() == handler.ScaleDestination();
            })) {
            FAIL() << "the pins were never shown";
        }
    }

    /// Past the double-click window, so each click is one tap.
    void AfterTap() {
        for (int i = 0; i < 18; ++i) {
            Step();
        }
    }
    /// Clicks the mouse where the camera shows a world point, as the player would.
    void ClickAtWorld(Engine::Vector3 world, const std::string& what) {
        const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(world);
        ASSERT_GT(s.z, 0.0f) << what;
        ASSERT_TRUE(s.x > 0 && s.y > 0 && s.x < static_cast<float>(Engine::Screen::Width()) &&
                    s.y < static_cast<float>(Engine::Screen::Height()))
            << what << " is off the screen at " << s.x << ", " << s.y;
        hand.Click(Engine::Vector2(s.x, s.y));
        AfterTap();
    }
    /// Clicks the mouse where the camera shows the middle of the pin.
    void TapOnScreen(const Pin& pin) {
        ClickAtWorld(pin.GetTransform().Position(), pin.GetSceneObject().Name());
    }

    Platform::RecordingRewardedAds adverts;
    Engine::InputSimulator hand{Engine::Input::State()};
};

}  // namespace QueloTest
