// The game's main road on the real scene "Game", headless, with the fake clock moving with the
// frames: a new game's first patient sits in the lobby, a room bought through build mode stands
// on its floor once its construction time has passed, and the patient assigned to it by a tap
// walks there and is observed, then treated in the practice with a medicine, paid for and gone.
#include "characters/AnimationContainer.h"
#include "characters/Doctor.h"
#include "characters/NPC.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/controller/GameSceneFixture.h"
#include "core/controller/StartUpModules.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/price/Price.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/DoctorLevel.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Room.h"
#include "core/statistics/GameLogger.h"
#include "dialogs/quests/QuestProgressPanel.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonAnimationState.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Clock.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/processes/ActivityProcess.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Training.h"
#include "hospital/processes/Treatment.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalFlag.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalLobby.h"
#include "hospital/scene/HospitalRoof.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/quests/QuestController.h"
#include "tutorial/quests/QuestData.h"
#include "ui/HUD.h"
#include "ui/StartScreen.h"
#include "world_view/Pin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using NonPlayerCharacter::NPCStates;
using QueloHospitalMobile::Core::GameLogger;
using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalLevel;
using QueloHospitalMobile::Hospital::HospitalRoom;
namespace Prototype = QueloHospitalMobile::Prototype;

class TreatmentLoopTest : public QueloTest::GameSceneTest {
protected:
    /// Starts a new game and presses Play once the start screen offers it (the clock moving).
    void StartAndPlay() {
        LoadGame();
        for (int i = 0; i < 400; ++i) {
            Step();
            auto* screen = QueloHospitalMobile::UI::StartScreen::Instance();
            if (screen != nullptr && screen->PlayEnabled()) {
                screen->OnPlay();
                Run(0.5);
                return;
            }
        }
        FAIL() << "the start screen never offered Play";
    }
    static QueloHospitalMobile::Hospital::Hospital& Tower() {
        return *HospitalController::Instance()->Active();
    }
    static int Soft() {
        return QueloHospitalMobile::Game::Current()->Player().Get(Currencies::SoftCurrency);
    }
    /// The placeholder on a side of a floor view.
    static HospitalRoom* Placeholder(const HospitalLevel& floor, bool left) {
        for (HospitalRoom* room : Tower().Placeholders()) {
            if (room->Level() == &floor && room->Data()->IsLeft() == left) {
                return room;
            }
        }
        return nullptr;
    }
    /// Clicks the mouse on the middle of a room's collider, as the player would.
    void ClickOn(HospitalRoom& room, const std::function<void()>& eachFrame = {}) {
        const auto* collider = room.GetComponent<Engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        const Engine::Vector3 s =
            Engine::Camera::Main()->WorldToScreenPoint(collider->Bounds().center);
        ASSERT_GT(s.z, 0.0f);
        ASSERT_TRUE(s.x > 0 && s.y > 0 && s.x < static_cast<float>(Engine::Screen::Width()) &&
                    s.y < static_cast<float>(Engine::Screen::Height()))
            << room.GetSceneObject().Name() << " is off the screen at " << s.x << ", " << s.y;
        hand->Click(Engine::Vector2(s.x, s.y));
        // Past the double-click window, so the click is the room's alone.
        for (int i = 0; i < 18; ++i) {
            Step();
            if (eachFrame) {
                eachFrame();
            }
        }
    }

    /// Quits as the quit dialog's "Yes" does (the game saved), moves the clock on by `closed`
    /// seconds and starts the game again from the same data folder, pressing Play.
    void QuitAndStartAgain(double closed) {
        Controller().PerformEnd(true);
        Step();
        Step();
        QueloHospitalMobile::StartUpModules::Store()->WaitForWrites();
        EndHarness();
        clock.AdvanceSeconds(closed);
        StartHarness();
        // The teardown cleared the input's feeder: a new hand feeds the new game.
        hand.reset();
        hand.emplace(Engine::Input::State());
        StartAndPlay();
    }
    static QueloHospitalMobile::Hospital::HospitalFlag* FindFlag() {
        return Tower()
            .GetSceneObject()
            .GetComponentInChildren<QueloHospitalMobile::Hospital::HospitalFlag>(true);
    }
    /// Where the flag's cloth stands on its pole.
    static Engine::Vector3 FlagPosition(const QueloHospitalMobile::Hospital::HospitalFlag& flag) {
        const Engine::SceneObject* cloth = flag.GetSceneObject().FindChild("flag");
        return cloth != nullptr ? cloth->GetTransform().LocalPosition() : Engine::Vector3{};
    }

    std::optional<Engine::InputSimulator> hand{std::in_place, Engine::Input::State()};
};

TEST_F(TreatmentLoopTest, TheMainRoadOfANewGame) {
    StartAndPlay();
    ASSERT_FALSE(HasFatalFailure());

    // 1. The first patient arrives, walks its lobby path and sits.
    NonPlayerCharacter::Patient* patient = nullptr;
    for (int i = 0; i < 30 * 30 && (patient == nullptr || patient->State() != NPCStates::Sit);
         ++i) {
        Step();
        for (NonPlayerCharacter::NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
            if (patient == nullptr) {
                patient = dynamic_cast<NonPlayerCharacter::Patient*>(npc);
            }
        }
    }
    ASSERT_NE(patient, nullptr) << "no patient came";
    EXPECT_EQ(patient->State(), NPCStates::Sit);
    EXPECT_TRUE(patient->Interactable());

    // 2. An observation room on floor 1's left, bought as the build dialog does it: the kind is
    // chosen, build mode starts, and a click on the placeholder builds there.
    const auto observation = Prototype::PrototypesExtension::GetCurrentlyBuildableRoom(
        Prototype::Prototypes::Instance(), "observation", 0);
    ASSERT_NE(observation, nullptr);
    const int price = static_cast<int>(observation->Price().Value());
    QueloHospitalMobile::Game::Current()->Balances().Add(Currencies::SoftCurrency, price);
    const int before = Soft();
    HospitalLevel& first = *Tower().Levels().at(0);
    HospitalRoom* placeholder = Placeholder(first, true);
    ASSERT_NE(placeholder, nullptr);
    int built = 0;
    auto onBuilt = HospitalRoom::Built.Add([&](HospitalRoom& room) {
        EXPECT_EQ(&room, placeholder);
        ++built;
    });

    HospitalController::Instance()->Add(observation);
    HospitalRoom::Build::Enable();
    EXPECT_TRUE(HospitalRoom::Build::Expected());
    EXPECT_FALSE(Tower().IsFaccedeVisible()) << "build mode shows the rooms";
    Run(2);  // the camera flies in
    ClickOn(*placeholder);

    EXPECT_EQ(built, 1);
    EXPECT_FALSE(HospitalRoom::Build::Expected());
    EXPECT_EQ(Prototype::PrototypesExtension::GetSelectedRoom(), nullptr);
    EXPECT_EQ(Soft(), before - price);
    auto& record = *first.Data()->Left();
    EXPECT_EQ(record.RoomId(), "observation");
    ASSERT_NE(first.Left(), nullptr);
    EXPECT_EQ(first.Left()->GetSceneObject().Name(), "Observation(left)");
    EXPECT_TRUE(record.IsBuilding());
    EXPECT_NEAR(record.RemainingTime(), 120, 1);
    // The floor is full: the building floor shows above it.
    ASSERT_NE(Tower().EditLevel(), nullptr);
    EXPECT_TRUE(Tower().EditLevel()->GetSceneObject().ActiveSelf());

    // Its construction ends after 120 s; the room's pin then finishes it.
    Run(121);
    EXPECT_EQ(record.RemainingTime(), 0);
    record.SetBuildFinished();
    Step();
    EXPECT_TRUE(record.Builded());
    EXPECT_EQ(Soft(), before - price) << "charged once";
    EXPECT_EQ(built, 1);
    EXPECT_EQ(GameLogger::Get("roomBuild"), 1.0f);

    // 3. P's disease pin starts assign mode; a tap on the observation room sends P there: out
    // of the lobby, along the left corridor, into the room.
    HospitalRoom& room = *first.Left();
    HospitalRoom::Assign::Enable(patient->Data());
    NonPlayerCharacter::NPC::AssignStart.Raise(*patient);
    Run(1);
    std::vector<const QueloHospitalMobile::Animation::AnimationPath*> walked;
    const auto follow = [&] {
        const auto* path = patient->Driver().CurrentPath();
        if (path != nullptr && (walked.empty() || walked.back() != path)) {
            walked.push_back(path);
        }
    };
    std::vector<std::string> commands;
    int listener = 0;
    QueloHospitalMobile::Processes::ProcessMediator::AddRegisterdEvent(
        &listener, [&](const auto&, const std::string& command) { commands.push_back(command); });
    bool saved = false;
    auto onSave =
        QueloHospitalMobile::StartUpModules::Store()->BeforeSave.Add([&] { saved = true; });
    ClickOn(room, follow);
    EXPECT_FALSE(HospitalRoom::Assign::Expected());
    ASSERT_TRUE(room.Holder()->Contains(*patient->Data()));
    for (int i = 0; i < 60 * 30 && patient->Driver().IsRunning(); ++i) {
        Step();
        follow();
    }
    EXPECT_FALSE(patient->Driver().IsRunning()) << "still walking after a minute";
    ASSERT_EQ(walked.size(), 3U);
    EXPECT_NE(walked[0]->Identifier().find("_leave"), std::string::npos) << walked[0]->Identifier();
    EXPECT_EQ(walked[1], NonPlayerCharacter::NPC::GeneralAnimations::Corridors::Left::Enter());
    EXPECT_EQ(walked[2], &room.Holder()->GetPath(*patient->Data()));

    // On arrival its observation starts, "DurationObservation" (90 s) long, announced as
    // "StartProcess" and saved.
    using QueloHospitalMobile::Processes::Observation;
    auto& sick = patient->Record();
    const int quality = sick.DiseaseQualityValue();
    std::shared_ptr<Observation> observing;
    for (int i = 0; i < 3 * 30 && !observing; ++i) {
        Step();
        observing = sick.Processor().FirstOrDefault<Observation>();
    }
    ASSERT_NE(observing, nullptr) << "no observation on arrival";
    EXPECT_EQ(observing->Duration(), 90);
    EXPECT_TRUE(observing->IsOpenEnd());
    // Each of its starts (made, started as an activity, started by the patient) is announced.
    EXPECT_FALSE(commands.empty());
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "StartProcess"),
              static_cast<std::ptrdiff_t>(commands.size()));
    EXPECT_TRUE(saved) << "the start writes the save";
    // Its first activity pin comes 10 s later; collected, it takes 10 s off and is counted.
    Run(9.5);
    EXPECT_GT(observing->RemainingActivityCooldown(), 0.0f);
    Run(1);
    EXPECT_LE(observing->RemainingActivityCooldown(), 0.0f);
    const auto end = observing->EndTime();
    observing->CollectActivity(QueloHospitalMobile::Hospital::UI::PinTypes::Activity);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(end - observing->EndTime()).count(),
              10);
    EXPECT_EQ(QueloHospitalMobile::StartUpModules::Store()->Get<int>("CollectActivity", 0), 1);
    // It ends when the room's refresher next wakes after its end, at the latest 360 s on.
    std::optional<Engine::UtcTime> ended;
    auto onEnded = observing->Ended.Add([&](auto&) { ended = Engine::Clock::UtcNow(); });
    Run(372);
    ASSERT_TRUE(ended.has_value()) << "not ended by the refresher";
    EXPECT_GE(*ended, observing->EndTime());
    // Collected, it raises the disease's quality by one.
    observing->Collect();
    Step();
    EXPECT_EQ(sick.DiseaseQualityValue(), quality + 1);
    EXPECT_EQ(GameLogger::Get("diseaseObserved"), 1.0f);

    // 4. Assigned to the practice on its floor (no corridor): a treatment of the disease's time,
    // the doctor playing the room's animation.
    HospitalRoom& practice = *first.Right();
    const int doctorId = practice.Holder()->AllNPCs().at(0)->Identifier();
    auto* doctor =
        NonPlayerCharacter::NPCController::Instance().Get<NonPlayerCharacter::Doctor>(doctorId);
    ASSERT_NE(doctor, nullptr);
    EXPECT_EQ(doctor->Record().CurrentStamina(), 6);
    HospitalRoom::Assign::Enable(patient->Data());
    NonPlayerCharacter::NPC::AssignStart.Raise(*patient);
    Run(1);
    walked.clear();
    ClickOn(practice, follow);
    ASSERT_TRUE(practice.Holder()->Contains(*patient->Data()));
    using QueloHospitalMobile::Processes::Treatment;
    std::shared_ptr<Treatment> treatment;
    for (int i = 0; i < 60 * 30 && !treatment; ++i) {
        Step();
        follow();
        treatment = sick.Processor().FirstOrDefault<Treatment>();
    }
    ASSERT_NE(treatment, nullptr) << "no treatment on arrival";
    EXPECT_EQ(treatment->Duration(), sick.InitialTreatmentDuration());
    for (const auto* path : walked) {
        EXPECT_NE(path, NonPlayerCharacter::NPC::GeneralAnimations::Corridors::Left::Leave());
    }
    for (int i = 0; i < 30 && patient->State() != NPCStates::Treatment; ++i) {
        Step();
    }
    EXPECT_EQ(patient->State(), NPCStates::Treatment);
    EXPECT_EQ(doctor->Animation()->CurrentAnimationName(), "general_medical_practice");
    QueloHospitalMobile::Processes::ProcessMediator::RemoveRegisterdEvent(&listener);

    // Quit 5 s into it, and start again 10 s later: the same treatment goes on, its end at the
    // whole second it was saved with, its pin and cabinet countdowns begun afresh.
    const int patientId = sick.Identifier();
    const auto savedEnd = std::chrono::floor<std::chrono::seconds>(treatment->EndTime());
    const int duration = treatment->Duration();
    Run(5);
    ASSERT_FALSE(treatment->HasEnded());
    QuitAndStartAgain(10);
    ASSERT_FALSE(HasFatalFailure());
    patient =
        NonPlayerCharacter::NPCController::Instance().Get<NonPlayerCharacter::Patient>(patientId);
    ASSERT_NE(patient, nullptr) << "the patient was not made again";
    doctor =
        NonPlayerCharacter::NPCController::Instance().Get<NonPlayerCharacter::Doctor>(doctorId);
    ASSERT_NE(doctor, nullptr);
    HospitalRoom& practiceAgain = *Tower().Levels().at(0)->Right();
    EXPECT_EQ(patient->CurrentRoom(), &practiceAgain);
    EXPECT_EQ(patient->Record().Processor().OfType<Treatment>().size(), 1U)
        << "a second treatment was made";
    EXPECT_EQ(patient->Record().Processor().OfType<Observation>().size(), 1U)
        << "a second observation was made";
    treatment = patient->Record().Processor().FirstOrDefault<Treatment>();
    ASSERT_NE(treatment, nullptr);
    EXPECT_TRUE(treatment->IsRunning());
    EXPECT_EQ(treatment->Duration(), duration);
    EXPECT_EQ(treatment->EndTime(), savedEnd);
    const float startUp = 4.0f;  // the start screen's frames since the load
    EXPECT_GT(treatment->Cooldown(),
              Prototype::Constants::Instance().Get("MedicinePinCooldown") - startUp);
    EXPECT_GT(treatment->RemainingActivityCooldown(),
              QueloHospitalMobile::Processes::ActivityProcess::ActivityPinCooldown() - startUp);
    EXPECT_EQ(patient->State(), NPCStates::Treatment);
    EXPECT_EQ(doctor->Animation()->CurrentAnimationName(), "general_medical_practice");

    // A medicine of quality 0 as the cabinet's widget gives it: one unit out of the stock of
    // five, 30 s off the treatment.
    auto& stock = QueloHospitalMobile::Medicine::Medicines::Instance();
    const auto stored = stock.GetStored("general_medical_practice", 0);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stock.CountStored("general_medical_practice", 0), 5);
    int used = 0;
    auto onUsed = stock.Used.Add([&](const auto&) { ++used; });
    const auto endBefore = treatment->EndTime();
    std::optional<Engine::UtcTime> cured;
    auto onCured = treatment->Ended.Add([&](auto&) { cured = Engine::Clock::UtcNow(); });
    auto& again = patient->Record();
    EXPECT_TRUE(again.ConsumeMedicine(
        *Prototype::Prototypes::Instance().Get<Prototype::MedicineQuality>("0"),
        [&] { return stock.Remove(stored, 1) == 1; }));
    EXPECT_EQ(stock.CountStored("general_medical_practice", 0), 4);
    EXPECT_EQ(used, 1);
    EXPECT_EQ(
        std::chrono::duration_cast<std::chrono::seconds>(endBefore - treatment->EndTime()).count(),
        30);
    // It ends about a second after its end, or at once when the medicine took it past its end;
    // collected, it pays the disease's rewards, costs the doctor a point of
    // stamina, counts a cure, and the patient leaves with joy.
    const Engine::UtcTime due = std::max(treatment->EndTime(), Engine::Clock::UtcNow());
    for (int i = 0; i < 120 * 30 && !cured; ++i) {
        Step();
    }
    ASSERT_TRUE(cured.has_value());
    EXPECT_GE(*cured, treatment->EndTime());
    // The refresher rounds the time left to the second and wakes a second after that.
    EXPECT_LE(std::chrono::duration_cast<std::chrono::milliseconds>(*cured - due).count(),
              1500 + 34)
        << "the refresher wakes about a second after the end, in whole frames";
    const int xp = QueloHospitalMobile::Game::Current()->Player().Get(Currencies::Experience);
    const int soft = Soft();
    const auto rewards = again.TreatmentRewards();
    const Engine::Ref<NonPlayerCharacter::NPC> leaving(patient);
    treatment->Collect();
    Step();
    EXPECT_EQ(QueloHospitalMobile::Game::Current()->Player().Get(Currencies::Experience),
              xp + static_cast<int>(rewards.at(0).Value()));
    EXPECT_EQ(Soft(), soft + static_cast<int>(rewards.at(1).Value()));
    EXPECT_EQ(doctor->Record().CurrentStamina(), 5);
    EXPECT_EQ(QueloHospitalMobile::StartUpModules::Store()->Get<int>("PatientsCured", 0), 1);
    EXPECT_EQ(GameLogger::Get("diseaseTreated"), 1.0f);
    // The day's quests count the cure and the medicine given, and the HUD's quest panel shows.
    {
        const auto quests = Quests::QuestController::Instance().GetQuests();
        ASSERT_GE(quests.size(), 2u);
        EXPECT_EQ(quests[0]->GetGoal(0).Condition(), "diseaseTreated");
        EXPECT_EQ(quests[0]->GetGoal(0).Amount(), 1);
        EXPECT_EQ(quests[1]->GetGoal(0).Condition(), "medicineUsed");
        EXPECT_TRUE(quests[1]->GetGoal(0).IsReady());
        auto* hud = QueloHospitalMobile::UI::HUD::Instance();
        ASSERT_NE(hud, nullptr);
        auto* panel = hud->GetSceneObject()
                          .GetComponentInChildren<QueloHospitalMobile::UI::QuestProgressPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->IsRunning());
    }
    EXPECT_EQ(patient->Animation()->CurrentAnimationName(), "joy");
    for (int i = 0; i < 60 * 30 && leaving; ++i) {
        Step();
    }
    EXPECT_FALSE(leaving) << "the patient never left";

    // 5. The level-up's rest sends the idle doctor to rest; a break room built on the building
    // floor becomes floor 2, and the break pin's tap sends the doctor in.
    NonPlayerCharacter::NPCController::Instance().SetADoctorToRest();
    auto& rested = doctor->Record();
    EXPECT_EQ(rested.CurrentStamina(), 0);
    const auto breakKind = Prototype::PrototypesExtension::GetCurrentlyBuildableRoom(
        Prototype::Prototypes::Instance(), "break", 0);
    ASSERT_NE(breakKind, nullptr);
    QueloHospitalMobile::Game::Current()->Balances().Add(
        Currencies::SoftCurrency, static_cast<int>(breakKind->Price().Value()));
    HospitalRoom* top = Placeholder(*Tower().EditLevel(), true);
    ASSERT_NE(top, nullptr);
    HospitalController::Instance()->Add(breakKind);
    HospitalRoom::Build::Enable();
    Run(2);
    const int softBefore = Soft();
    ClickOn(*top);
    EXPECT_EQ(Soft(), softBefore - static_cast<int>(breakKind->Price().Value()));
    EXPECT_FALSE(HospitalRoom::Build::Expected());
    ASSERT_EQ(Tower().Levels().size(), 2U);
    auto& breakRecord = *Tower().Levels().at(1)->Data()->Left();
    EXPECT_EQ(breakRecord.RoomId(), "break");
    Run(breakKind->BuildDuration() + 1);
    breakRecord.SetBuildFinished();
    Step();
    HospitalRoom* breakRoom = Tower().Levels().at(1)->Left();
    ASSERT_NE(breakRoom, nullptr);
    ASSERT_EQ(HospitalController::Instance()->GetBreakRoomForDoctor(*doctor), breakRoom);
    int recovered = 0;
    auto onRecovered =
        NonPlayerCharacter::Doctor::Recovered.Add([&](std::type_index) { ++recovered; });
    doctor->AttachToRoom(breakRoom);
    rested.Recover();
    using QueloHospitalMobile::Processes::Recovery;
    std::shared_ptr<Recovery> recovery;
    for (int i = 0; i < 60 * 30 && !recovery; ++i) {
        Step();
        recovery = rested.Processor().FirstOrDefault<Recovery>();
    }
    ASSERT_NE(recovery, nullptr) << "no rest in the break room";
    EXPECT_EQ(rested.Holder(), breakRoom->Holder());
    EXPECT_EQ(recovery->Duration(), 300);
    EXPECT_EQ(doctor->State(), NPCStates::Sit);
    // Break rooms are refreshed every 360 s: the rest ends at the first wake after its end.
    const auto restStart = Engine::Clock::UtcNow();
    std::optional<Engine::UtcTime> restEnded;
    auto onRestEnded = recovery->Ended.Add([&](auto&) { restEnded = Engine::Clock::UtcNow(); });
    Run(299);
    EXPECT_FALSE(restEnded.has_value());
    Run(63);
    ASSERT_TRUE(restEnded.has_value()) << "not ended by the break room's refresher";
    EXPECT_NEAR(std::chrono::duration<double>(*restEnded - restStart).count(), 360.0, 1.0);
    recovery->Collect();
    Step();
    EXPECT_EQ(rested.CurrentStamina(), 6);
    EXPECT_EQ(doctor->CurrentRoom(), static_cast<HospitalRoom*>(Tower().Lobby()));
    EXPECT_EQ(recovered, 1);
    EXPECT_EQ(GameLogger::Get("DoctorsCare"), 1.0f);
    for (int i = 0; i < 60 * 30 && doctor->IsWalking(); ++i) {
        Step();
    }

    // 6. A training as the doctors dialog starts it: the next level's price, the roof, the
    // training. The doctor plays golf away from the roof's middle on the game's ticks.
    using QueloHospitalMobile::Processes::Training;
    const auto next = Prototype::PrototypesExtension::GetDoctorLevel(
        Prototype::Prototypes::Instance(), rested.Level() + 1);
    ASSERT_NE(next, nullptr);
    ::Price price2 = next->Required();
    QueloHospitalMobile::Game::Current()->Balances().Add(price2.Currency(),
                                                         static_cast<int>(price2.Value()));
    const int held = QueloHospitalMobile::Game::Current()->Player().Get(price2.Currency());
    ASSERT_TRUE(price2.CanBeBought());
    doctor->AttachToRoom(Tower().Roof());
    rested.Train();
    price2.Buy("Training");
    EXPECT_EQ(QueloHospitalMobile::Game::Current()->Player().Get(price2.Currency()),
              held - static_cast<int>(price2.Value()));
    std::shared_ptr<Training> training;
    for (int i = 0; i < 60 * 30 && !(training && training->IsRunning()); ++i) {
        Step();
        training = rested.Processor().FirstOrDefault<Training>();
    }
    ASSERT_NE(training, nullptr) << "the training never started on the roof";
    EXPECT_EQ(doctor->CurrentRoom(), static_cast<HospitalRoom*>(Tower().Roof()));
    EXPECT_GE(
        std::abs(doctor->GetTransform().Position().x - Tower().Roof()->GetTransform().Position().x),
        5.5f);
    int swings = 0;
    auto counting = doctor->Animation()->AnimationState().Started.Add(
        [&](const Engine::SkeletonTrackEntry& entry) {
            swings += entry.Name().rfind("golf", 0) == 0 ? 1 : 0;
        });
    Run(20);
    EXPECT_GE(swings, 3) << "swing after swing on the game's ticks";
    // The roof's trainings are not refreshed by a room: its end is noticed by a refresh of
    // every process. The flag rises over half a second.
    auto* flag = FindFlag();
    ASSERT_NE(flag, nullptr);
    EXPECT_FALSE(flag->IsActive());
    clock.AdvanceSeconds(training->Duration());
    Run(2);
    EXPECT_FALSE(training->HasEnded());
    QueloHospitalMobile::Processes::ProcessMediator::RefreshAll();
    ASSERT_TRUE(training->HasEnded());
    EXPECT_TRUE(flag->IsActive());
    Run(0.5);
    Step();
    EXPECT_FALSE(flag->IsMoving());
    EXPECT_EQ(FlagPosition(*flag), QueloHospitalMobile::Hospital::HospitalFlag::activePosition);
    // Collected as the level-up dialog does it: the chosen upgrade applied, the training
    // collected, the doctor sent to the lobby.
    int trained = 0;
    auto onTrained = NonPlayerCharacter::Doctor::Trained.Add([&](std::type_index) { ++trained; });
    const int level = rested.Level();
    EXPECT_TRUE(rested.ApplyUpgrade(rested.PickAttribute()));
    rested.ResetUpgrades();
    training->Collect();
    Step();
    EXPECT_EQ(rested.Level(), level + 1);
    EXPECT_EQ(rested.Level(), 2);
    // Refilled to the stamina attribute, which the picked upgrade may have raised (the ceiling
    // of a treatment room follows at the next attachment to one).
    EXPECT_EQ(rested.CurrentStamina(), static_cast<int>(rested.GetAttributeValue(
                                           NonPlayerCharacter::Doctors::Attributes::Stamina)));
    EXPECT_EQ(doctor->CurrentRoom(), static_cast<HospitalRoom*>(Tower().Lobby()));
    EXPECT_EQ(trained, 1);
    Run(0.5);
    Step();
    EXPECT_FALSE(flag->IsActive());
    EXPECT_EQ(FlagPosition(*flag), QueloHospitalMobile::Hospital::HospitalFlag::inactivePosition);
}

// Once the tower stands, the statistics count what the tower, the stock and the characters
// announce.
TEST_F(TreatmentLoopTest, TheStatisticsCountWhatTheTowerAndTheCharactersAnnounce_Table) {
    StartAndPlay();
    ASSERT_FALSE(HasFatalFailure());
    NonPlayerCharacter::NPC* patient = nullptr;
    for (int i = 0; i < 300 && patient == nullptr; ++i) {
        Step();
        for (NonPlayerCharacter::NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
            if (dynamic_cast<NonPlayerCharacter::Patient*>(npc) != nullptr) {
                patient = npc;
            }
        }
    }
    ASSERT_NE(patient, nullptr);
    NonPlayerCharacter::NPC* doctor = nullptr;
    for (NonPlayerCharacter::NPC* npc : NonPlayerCharacter::NPCController::Instance().All()) {
        if (npc->HasData() && npc->Data()->IsDoctor()) {
            doctor = npc;
        }
    }
    ASSERT_NE(doctor, nullptr);
    const auto& prototypes = Prototype::Prototypes::Instance();
    const auto stack = std::make_shared<QueloHospitalMobile::Medicine::MedicineData>(
        0, prototypes.Get<Prototype::Medicine>("med_general_medical_practice"),
        prototypes.Get<Prototype::MedicineQuality>("0"), 12);
    auto& stock = QueloHospitalMobile::Medicine::Medicines::Instance();
    using Doctor = NonPlayerCharacter::Doctor;
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::pair<const char*, float>> counted;
    };
    const std::vector<Case> cases{
        {"12 produced units collected",
         [&] { stock.Collect.Raise(stack); },
         {{"medicineProduced", 12}, {"medicineProduced_med_general_medical_practice", 12}}},
        {"a unit used",
         [&] { stock.Used.Raise(stack); },
         {{"medicineUsed", 1}, {"medicineUsed_med_general_medical_practice", 1}}},
        {"a room placed",
         [] { Tower().Data()->Levels().at(0)->SetLeft("break"); },
         {{"roomBuild", 1}}},
        {"a doctor hired",
         [&] { NonPlayerCharacter::NPCController::Hired.Raise(*doctor); },
         {{"DoctorsOwn", 1}, {"DoctorsHire", 1}}},
        {"a training collected", [] { Doctor::Trained.Raise(typeid(int)); }, {{"DoctorsTrain", 1}}},
        {"a rest collected", [] { Doctor::Recovered.Raise(typeid(int)); }, {{"DoctorsCare", 1}}},
        {"a doctor taken out of its room",
         [&] { NonPlayerCharacter::NPC::Removed.Raise(*doctor); },
         {{"DoctorsFire", 1}}},
        {"a patient out of its room is no doctor",
         [&] { NonPlayerCharacter::NPC::Removed.Raise(*patient); },
         {{"DoctorsFire", 0}}},
        {"a treatment ended",
         [&] { NonPlayerCharacter::Patient::Cured.Raise(*patient); },
         {{"diseaseTreated", 1}}},
        {"an observation ended",
         [&] { NonPlayerCharacter::Patient::Observed.Raise(*patient); },
         {{"diseaseObserved", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> before;
        for (const auto& [key, amount] : c.counted) {
            before.push_back(GameLogger::Get(key));
        }
        c.act();
        for (std::size_t i = 0; i < c.counted.size(); ++i) {
            EXPECT_EQ(GameLogger::Get(c.counted[i].first) - before[i], c.counted[i].second)
                << c.counted[i].first;
        }
    }
}

}  // namespace
