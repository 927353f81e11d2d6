// The player's road through the hospital by taps on pins, on the real scene "Game", headless,
// with the fake clock moving with the frames and adverts always ready: a waiting patient's
// disease pin sends it to the practice, the video pin's advert and then an activity pin shorten
// its treatment, its enclosed pin pays it and sends it home; the doctor, worn out by it, shows a
// break pin that finds no break room, then one built for him, and his rest brings its own
// activity and enclosed pins. Every tap is a mouse click where the camera shows the pin.
#include "support/TowerRooms.h"

#include "characters/Doctor.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/controller/StartUpModules.h"
#include "core/game/Game.h"
#include "core/input/PlayerInputEvent.h"
#include "core/language/LanguageLoader.h"
#include "core/player/Player.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Prototypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/io/Prefs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/extensions/Hierarchy.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/processes/Process.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Treatment.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalLobby.h"
#include "hospital/scene/HospitalRoom.h"
#include "hospital/scene/RoomProcessController.h"
#include "platform/IRewardedAds.h"
#include "platform/RecordingRewardedAds.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"
#include "ui/LevelUpDialog.h"
#include "ui/StartScreen.h"
#include "ui/VideoAdConsent.h"
#include "world_view/Pin.h"
#include "world_view/PinHandler.h"
#include "world_view/PinSceneFixture.h"
#include "world_view/pins/PinKinds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using NonPlayerCharacter::Doctor;
using NonPlayerCharacter::NPCStates;
using NonPlayerCharacter::Patient;
using QueloHospitalMobile::Events::PlayerInputEvent;
using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalRoom;
using QueloHospitalMobile::Hospital::UI::Pin;
using QueloHospitalMobile::Hospital::UI::PinHandler;
using QueloHospitalMobile::Hospital::UI::PinTypes;
using QueloHospitalMobile::Hospital::UI::VideoPin;
using QueloHospitalMobile::Processes::Recovery;
using QueloHospitalMobile::Processes::Treatment;
using Seconds = std::chrono::duration<double>;

class PinRoadTest : public QueloTest::PinSceneTest {
protected:
    /// Runs until the handler shows a pin of that class at full size.
    template <typename Kind>
    Kind* WaitForShown(PinHandler& handler, double seconds) {
        Kind* shown = nullptr;
        RunUntil(seconds, [&] {
            shown = dynamic_cast<Kind*>(handler.CurrentPin());
            return shown != nullptr && handler.IsActive() &&
                   handler.GetTransform().LocalScale() == handler.ScaleDestination();
        });
        return shown != nullptr && handler.IsActive() ? shown : nullptr;
    }

    /// Moves the clock on to the process's end (the player away for a while), then runs frames
    /// until `done` holds: the room's refresher counts its waits in frames and wakes at the
    /// latest 360 s after its last refresh. Whether it came.
    bool WaitPast(const Orvane::Modules::Processes::Process& process,
                  const std::function<bool()>& done) {
        const double left = Seconds(process.EndTime() - Engine::Clock::UtcNow()).count();
        if (left > 0.0) {
            clock.AdvanceSeconds(left);
        }
        return RunUntil(
            QueloHospitalMobile::Hospital::RoomProcessController::ProcessRefreshCooldown + 5.0,
            done);
    }
    static int Counter(const char* key) {
        return QueloHospitalMobile::StartUpModules::Store()->Get<int>(key, 0);
    }
    static int Held(Currencies currency) {
        return QueloHospitalMobile::Game::Current()->Player().Get(currency);
    }
    /// Whether the player's taps reach the world (nothing holds world input off).
    static bool WorldInputOn() { return PlayerInputEvent::Instance().IsClickEnabled(); }

    void ClickOn(HospitalRoom& room) {
        const auto* collider = room.GetComponent<Engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        ClickAtWorld(collider->Bounds().center, room.GetSceneObject().Name());
    }
    /// Clicks the middle of a button of a screen overlay (a dialog, the consent prompt).
    void TapButton(Engine::SceneObject& root, const std::string& name) {
        auto* rect = ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(
            &root.GetTransform(), name);
        ASSERT_NE(rect, nullptr) << "no " << name;
        const auto c = Engine::UiGeometry::ScreenCorners(*rect, nullptr);
        hand.Click({(c[0].x + c[2].x) / 2.0f, (c[0].y + c[2].y) / 2.0f});
        AfterTap();
    }
};

TEST_F(PinRoadTest, APatientGoesFromItsDiseasePinToHomeAndItsDoctorToRestByTaps) {
    const auto& constants = QueloHospitalMobile::Prototype::Constants::Instance();
    ASSERT_NE(Practice(), nullptr);
    HospitalRoom& practice = *Practice();
    ASSERT_EQ(practice.Holder()->AllNPCs().size(), 1U) << "the practice has its doctor only";
    auto& registry = NonPlayerCharacter::NPCController::Instance();
    Doctor* doctor = registry.Get<Doctor>(practice.Holder()->AllNPCs().at(0)->Identifier());
    ASSERT_NE(doctor, nullptr);
    doctor->Record().SetCurrentStamina(1);  // one treatment wears him out
    ASSERT_EQ(HospitalController::Instance()->GetBreakRoomForDoctor(*doctor), nullptr);
    ASSERT_EQ(Engine::Prefs::GetString(Orvane::OrvaneVideoAdHandler::playerPrefsKey, "false"),
              "false")
        << "the player has not agreed to adverts yet";

    // 1. The first patient sits in the lobby with its disease pin where the tutorial looks for
    // it; its tap starts assign mode, a tap on the practice sends it there.
    Patient* patient = nullptr;
    ASSERT_TRUE(RunUntil(40, [&] {
        for (NonPlayerCharacter::NPC* npc : registry.All()) {
            auto* candidate = dynamic_cast<Patient*>(npc);
            if (candidate != nullptr && candidate->State() == NPCStates::Sit) {
                patient = candidate;
                return true;
            }
        }
        return false;
    })) << "no patient sat down";
    // Its disease is the practice's longest (1850 s), so the video pin's share leaves time for
    // an activity pin.
    patient->Record().SetDisease(QueloHospitalMobile::Prototype::Prototypes::Instance()
                                     .Get<QueloHospitalMobile::Prototype::Disease>("hiccup_storm"));
    ASSERT_TRUE(practice.Data()->CuresDisease(patient->Record().DiseasePrototypeId()));
    PinHandler& pins = PinsOf(*patient);
    Pin* disease = WaitForShown<Pin>(pins, 5);
    ASSERT_NE(disease, nullptr);
    ASSERT_EQ(pins.Current(), PinTypes::Disease);
    const std::string path = Orvane::Extensions::Hierarchy::Create(disease->GetSceneObject());
    EXPECT_EQ(path.rfind("PatientController > ", 0), 0U) << path;
    EXPECT_NE(path.find(" > canvas_PatientUI > panel_PinHandler > panel_DiseasePin"),
              std::string::npos)
        << path;
    // The other lobby patients' pins sit close by: out of the way of this one's.
    for (NonPlayerCharacter::NPC* npc : registry.All()) {
        if (npc != patient && dynamic_cast<Patient*>(npc) != nullptr) {
            PinsOf(*npc).DestroyCurrentPin();
        }
    }

    TapOnScreen(*disease);
    ASSERT_TRUE(HospitalRoom::Assign::Expected()) << "the disease pin starts assign mode";
    EXPECT_EQ(HospitalRoom::Assign::Selected().get(), patient->Data().get());
    ClickOn(practice);
    EXPECT_FALSE(HospitalRoom::Assign::Expected());
    ASSERT_TRUE(practice.Holder()->Contains(*patient->Data()));
    bool hiddenOnTheWay = false;
    std::shared_ptr<Treatment> treatment;
    ASSERT_TRUE(RunUntil(60, [&] {
        hiddenOnTheWay = hiddenOnTheWay || (patient->Driver().IsRunning() && !pins.IsActive());
        treatment = patient->Record().Processor().FirstOrDefault<Treatment>();
        return treatment != nullptr && treatment->IsRunning();
    })) << "no treatment in the practice";
    EXPECT_TRUE(hiddenOnTheWay) << "a walking patient hides its pins";
    EXPECT_EQ(pins.Current(), PinTypes::Default) << "the treatment's start takes the disease pin";

    // 2. The first activity cooldown brings a video pin (no cooldown saved yet, one room in
    // eight). Its tap asks for consent; agreed, the advert plays with world input held, and
    // watched to its end it takes "VideoPinValue" off the treatment.
    auto* video = WaitForShown<VideoPin>(pins, 15);
    ASSERT_NE(video, nullptr) << "no video pin at the first cooldown";
    EXPECT_EQ(pins.Current(), PinTypes::Activity) << "a video pin counts as an activity pin";
    const int videos = Counter("CollectedVideoPins");
    const int activities = Counter("ActivityPinsCollected");
    auto endBefore = treatment->EndTime();

    TapOnScreen(*video);
    auto* consent = Orvane::OrvaneVideoAdHandler::Instance();
    ASSERT_NE(consent, nullptr) << "the first video pin asks for consent";
    Run(1);  // the prompt comes in
    TapButton(consent->GetSceneObject(), "btn_Activate");
    ASSERT_TRUE(adverts.Pending()) << "agreed, the advert shows";
    EXPECT_TRUE(PlayerInputEvent::IsBlocked(VideoPin::kInputReason));
    EXPECT_FALSE(WorldInputOn()) << "no taps reach the world during the advert";
    adverts.Answer(Platform::AdResult::Finished);
    Run(1);

    EXPECT_EQ(Seconds(endBefore - treatment->EndTime()).count(), constants.Get("VideoPinValue"));
    EXPECT_EQ(Counter("CollectedVideoPins"), videos + 1);
    EXPECT_EQ(Counter("ActivityPinsCollected"), activities + 1);
    EXPECT_FALSE(PlayerInputEvent::IsBlocked(VideoPin::kInputReason));
    EXPECT_TRUE(WorldInputOn()) << "the advert's end gives the taps back";
    EXPECT_EQ(pins.CurrentPin(), nullptr) << "the video pin is gone";
    EXPECT_EQ(VideoPin::Count(), 0);

    // 3. The next cooldown brings an ordinary activity pin (the video cooldown runs):
    // "ActivityPinDeduction" off.
    Pin* activity = WaitForShown<Pin>(pins, 15);
    ASSERT_NE(activity, nullptr) << "no activity pin at the next cooldown";
    ASSERT_EQ(pins.Current(), PinTypes::Activity);
    EXPECT_EQ(dynamic_cast<VideoPin*>(activity), nullptr);
    endBefore = treatment->EndTime();
    TapOnScreen(*activity);
    EXPECT_EQ(Seconds(endBefore - treatment->EndTime()).count(),
              constants.Get("ActivityPinDeduction"));
    EXPECT_EQ(Counter("ActivityPinsCollected"), activities + 2);
    EXPECT_EQ(Counter("CollectedVideoPins"), videos + 1);

    // 4. At its end the enclosed pin; its tap pays the treatment once, counts the advert
    // counter, writes the save, and the patient goes home.
    ASSERT_GT(treatment->EndTime(), Engine::Clock::UtcNow());
    // (An activity cooldown over after the treatment's time brings the enclosed pin before the
    // refresher ends the treatment; only then is there something to collect.)
    ASSERT_TRUE(WaitPast(*treatment, [&] {
        return treatment->HasEnded() && pins.Current() == PinTypes::Enclosed;
    })) << "no enclosed pin at the treatment's end";
    Pin* enclosed = WaitForShown<Pin>(pins, 5);
    ASSERT_NE(enclosed, nullptr);
    ASSERT_EQ(pins.Current(), PinTypes::Enclosed);
    const auto rewards = patient->Record().TreatmentRewards();
    const int experience = Held(Currencies::Experience);
    const int soft = Held(Currencies::SoftCurrency);
    const int adCounter = Counter("AdCounter");
    int saves = 0;
    auto onSave = QueloHospitalMobile::StartUpModules::Store()->BeforeSave.Add([&] { ++saves; });
    const Engine::Ref<NonPlayerCharacter::NPC> leaving(patient);
    const Engine::Vector3 enclosedAt = enclosed->GetTransform().Position();

    TapOnScreen(*enclosed);
    ClickAtWorld(enclosedAt, "the enclosed pin's place");  // a second tap pays nothing

    EXPECT_EQ(Held(Currencies::Experience), experience + static_cast<int>(rewards.at(0).Value()));
    EXPECT_EQ(Held(Currencies::SoftCurrency), soft + static_cast<int>(rewards.at(1).Value()));
    EXPECT_EQ(Counter("AdCounter"), adCounter + 1);
    EXPECT_GE(saves, 1) << "the collection writes the save";
    EXPECT_TRUE(treatment->IsCollected());
    ASSERT_TRUE(RunUntil(60, [&] { return !leaving; })) << "the patient never went home";
    patient = nullptr;
    // The treatment's experience may bring the next level: its dialog goes with its button.
    auto* levelUp = QueloHospitalMobile::UI::DialogContainer::Instance()
                        .Get<QueloHospitalMobile::UI::LevelUpDialog>();
    if (levelUp != nullptr && levelUp->IsOpen()) {
        Run(3);  // its cards pop in
        TapButton(levelUp->GetSceneObject(), "btn_Ok");
        ASSERT_TRUE(RunUntil(3, [&] { return !levelUp->IsOpen(); })) << "the level-up stays";
    }

    // 5. The treatment used the doctor's last point: his break pin. No break room yet: its tap
    // shows the notice and the pin stays.
    EXPECT_EQ(doctor->Record().CurrentStamina(), 0);
    PinHandler& doctorPins = PinsOf(*doctor);
    Pin* breakPin = WaitForShown<Pin>(doctorPins, 5);
    ASSERT_NE(breakPin, nullptr) << "an exhausted doctor shows his break pin";
    ASSERT_EQ(doctorPins.Current(), PinTypes::Break);
    TapOnScreen(*breakPin);
    auto& information = Information();
    ASSERT_TRUE(information.IsOpen()) << "the no-break-room notice";
    auto* message = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(
        &information.GetTransform(), "txt_Message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetText(),
              QueloHospitalMobile::Language::LanguageLoader::Instance().GetTranslation(
                  "message_doctorNoBreakRoom"));
    EXPECT_EQ(doctorPins.CurrentPin(), breakPin) << "the pin stays";
    TapButton(information.GetSceneObject(), "btn_Action");
    ASSERT_TRUE(RunUntil(2, [&] { return !information.IsOpen(); })) << "the notice stays open";
    Run(1);

    // A break room built on the practice's floor: the same pin now sends him there.
    auto& floor = *HospitalController::Instance()->Active()->Data()->Levels().at(0);
    ASSERT_TRUE(floor.Left() == nullptr || floor.Left()->IsEmpty()) << "the floor's left is free";
    QueloTest::TowerRooms::Place(floor, true, "break");
    Run(0.5);
    HospitalRoom* breakRoom = HospitalController::Instance()->GetBreakRoomForDoctor(*doctor);
    ASSERT_NE(breakRoom, nullptr);
    ASSERT_EQ(doctorPins.CurrentPin(), breakPin) << "the same break pin";
    ASSERT_NE(breakPin->Button(), nullptr);
    EXPECT_TRUE(breakPin->Button()->Interactable()) << "the notice left it tappable";
    TapOnScreen(*breakPin);
    EXPECT_EQ(doctorPins.Current(), PinTypes::Default) << "sent to rest, the pin goes";
    std::shared_ptr<Recovery> rest;
    ASSERT_TRUE(RunUntil(60, [&] {
        rest = doctor->Record().Processor().FirstOrDefault<Recovery>();
        return rest != nullptr && rest->IsRunning() && !doctor->IsWalking();
    })) << "no rest in the break room";
    EXPECT_EQ(doctor->CurrentRoom(), breakRoom);

    // 6. The rest's cooldown brings a doctor's activity pin: "ActivityPinDeduction" off.
    Pin* restActivity = WaitForShown<Pin>(doctorPins, 15);
    ASSERT_NE(restActivity, nullptr) << "no activity pin during the rest";
    ASSERT_EQ(doctorPins.Current(), PinTypes::Activity);
    EXPECT_EQ(dynamic_cast<VideoPin*>(restActivity), nullptr) << "no advert for doctors";
    endBefore = rest->EndTime();
    TapOnScreen(*restActivity);
    EXPECT_EQ(Seconds(endBefore - rest->EndTime()).count(), constants.Get("ActivityPinDeduction"));
    EXPECT_EQ(Counter("ActivityPinsCollected"), activities + 3);

    // 7. The rest's end (the break room's refresher wakes after it) brings the enclosed pin;
    // its tap collects the rested doctor: stamina back, out of the break room.
    ASSERT_GT(rest->EndTime(), Engine::Clock::UtcNow());
    ASSERT_TRUE(WaitPast(*rest, [&] {
        return rest->HasEnded() && doctorPins.Current() == PinTypes::Enclosed;
    })) << "no enclosed pin at the rest's end";
    Pin* restEnclosed = WaitForShown<Pin>(doctorPins, 5);
    ASSERT_NE(restEnclosed, nullptr);
    TapOnScreen(*restEnclosed);
    EXPECT_TRUE(rest->IsCollected());
    EXPECT_GT(doctor->Record().CurrentStamina(), 0);
    EXPECT_EQ(doctorPins.Current(), PinTypes::Default);
    EXPECT_NE(doctor->CurrentRoom(), breakRoom);
}

}  // namespace
