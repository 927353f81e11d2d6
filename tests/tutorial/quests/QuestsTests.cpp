// The daily quests in the played game: the quests chosen, progress and completion, the saved
// text and what a start on the same or a later day does with it, the relay of the game's events,
// the day check and the way from a goal to its room or dialog.
#include "characters/Doctor.h"
#include "characters/NPC.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/NPCControllerExtension.h"
#include "characters/scene/Patient.h"
#include "core/controller/GameSceneFixture.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/Quest.h"
#include "core/prototypes/QuestGoal.h"
#include "core/prototypes/RecordReader.h"
#include "dialogs/build/BuildRoomsDialog.h"
#include "dialogs/doctors/DoctorsDialog.h"
#include "engine/log/LogCapture.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Training.h"
#include "hospital/processes/Treatment.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/quests/QuestController.h"
#include "tutorial/quests/QuestData.h"
#include "tutorial/quests/relay/QuestMediator.h"
#include "tutorial/quests/relay/QuestNavigation.h"
#include "ui/DialogContainer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace QueloTest {
namespace {

namespace Prototype = QueloHospitalMobile::Prototype;
using Quests::QuestController;
using Quests::QuestData;
using Quests::QuestGoalData;
using Quests::QuestMediator;
using Quests::QuestNavigation;

/// The events a quest raised, in order.
struct Recorder {
    std::vector<std::string> events;
    std::vector<Engine::Connection> connections;
    Recorder() {
        auto record = [this](const char* name) {
            return [this, name](QuestData& quest, QuestGoalData& goal) {
                events.push_back(std::string(name) + ":" + quest.PrototypeId() + ":" +
                                 goal.PrototypeId());
            };
        };
        connections.push_back(QuestData::Changed.Add(record("Changed")));
        connections.push_back(QuestData::GoalCompleted.Add(record("GoalCompleted")));
        connections.push_back(QuestData::QuestCompleted.Add(record("QuestCompleted")));
    }
};

class QuestsTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        StartGame();
    }
    void StartGame() {
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        Frames(1);
    }
    /// Saves as the game does when it quits, and starts again on the same data.
    void Restart() {
        Frames(2);
        QueloHospitalMobile::Game::Fire(QueloHospitalMobile::Game::Save);
        SaveHandler::Module()->WaitForWrites();
        EndHarness();
        StartHarness();
        StartGame();
    }
    static QuestController& Quests() { return QuestController::Instance(); }
    static QueloHospitalMobile::Core::Player& Player() {
        return QueloHospitalMobile::Game::Current()->Player();
    }
    static std::string Saved() {
        return SaveHandler::Module()->Get<std::string>(QuestController::kKey);
    }
    /// A quest of the table on its own, at its first goal.
    static std::shared_ptr<QuestData> Quest(const char* id) {
        const auto record = Prototype::Prototypes::Instance().Get<Prototype::Quest>(id);
        std::vector<QuestGoalData> goals;
        for (const auto& goal : record->Goals()) {
            goals.emplace_back(goal);
        }
        return std::make_shared<QuestData>(record, std::move(goals));
    }
    /// A goal record made for a case.
    static std::shared_ptr<Prototype::QuestGoal> Goal(const std::string& json) {
        auto goal = std::make_shared<Prototype::QuestGoal>();
        const nlohmann::json object = nlohmann::json::parse(json);
        goal->Read(Prototype::RecordReader(object));
        return goal;
    }
    void MoveToLocalDay(int days) { clock.Advance(std::chrono::hours{24 * days}); }
};

// A first start: three quests (slot 0, slot 1, the book quest), made today, replaced tomorrow,
// the day's power pins back to 0, and the state written.
TEST_F(QuestsTest, AFirstStartGivesThreeQuestsOfTheDay) {
    auto& quests = Quests();
    ASSERT_TRUE(quests.IsLoaded());
    const auto all = quests.GetQuests();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->PrototypeId(), "daily_0_01");
    EXPECT_EQ(all[1]->PrototypeId(), "daily_1_01");
    EXPECT_EQ(all[2]->PrototypeId(), QuestController::kBookQuestId);
    EXPECT_EQ(all[2]->Goals().back().Condition(), "DoctorsHire") << "the book quest ends hiring";
    EXPECT_EQ(quests.LastReset(), QuestController::Today());
    EXPECT_EQ(quests.NextReset(), QuestController::Today() + std::chrono::days{1});
    EXPECT_EQ(SaveHandler::Module()->Get<int>("DailyPowerPins", -1), 0);
    EXPECT_FALSE(quests.NeedsRefresh());
}

// Progress: a surplus is lost at a goal's end, events for another condition do nothing, the
// last goal completes the quest once, and later events only refresh.
TEST_F(QuestsTest, ProgressCountsTheCurrentGoalOnlyAndCompletesTheQuestOnce) {
    auto quest = Quest("daily_0_01");  // treat 3, activity pins 3, treat 5
    Recorder recorder;
    int refreshes = 0;
    auto refresh = quest->Refresh.Add([&](QuestData&, QuestGoalData&) { ++refreshes; });

    quest->Check("ActivityPins", 4);
    quest->Check("", 1);
    EXPECT_TRUE(recorder.events.empty()) << "not the current goal's condition";
    EXPECT_EQ(refreshes, 0);

    quest->Check("diseaseTreated", 2);
    quest->Check("diseaseTreated", 7);
    EXPECT_EQ(quest->Step(), 1);
    EXPECT_EQ(quest->Current().Amount(), 0) << "the surplus does not carry over";
    EXPECT_EQ(quest->GetGoal(0).Amount(), 3) << "kept at the requirement";
    quest->Check("ActivityPins", -5);
    EXPECT_EQ(quest->Current().Amount(), 0) << "never below 0";
    quest->Check("ActivityPins", 3);
    quest->Check("diseaseTreated", 5);
    quest->Check("diseaseTreated", 5);
    EXPECT_TRUE(quest->IsCompleted());
    EXPECT_EQ(recorder.events, (std::vector<std::string>{
                                   "Changed:daily_0_01:daily_0_01_goal_1",
                                   "GoalCompleted:daily_0_01:daily_0_01_goal_1",
                                   "Changed:daily_0_01:daily_0_01_goal_2",
                                   "GoalCompleted:daily_0_01:daily_0_01_goal_2",
                                   "QuestCompleted:daily_0_01:daily_0_01_goal_3",
                               }));
    EXPECT_EQ(refreshes, 6) << "every counted event refreshes the quest's rows";
}

// A goal that requires nothing is ready at its first event; a goal always pays at least 1; a
// missing record or a reward type that names no currency is refused.
TEST_F(QuestsTest, GoalsFromOddRecords) {
    QuestGoalData zero(Goal(R"({"id":"g0","condition":"roomBuild","conditionAmount":0,
        "rewardAmount":0,"rewardType":"Books"})"));
    EXPECT_TRUE(zero.IsReady());
    EXPECT_EQ(zero.Reward().Value(), 1.0f);
    EXPECT_TRUE(zero.Reward().IsInverted());
    EXPECT_THROW(QuestGoalData(nullptr), std::invalid_argument);
    EXPECT_ANY_THROW(QuestGoalData(Goal(R"({"id":"g1","condition":"roomBuild",
        "conditionAmount":1,"rewardAmount":3,"rewardType":"books"})")))
        << "reward types match exactly";
}

// The book quest: small book goals adding up to at most the budget less the closing hire, no
// two neighbours alike, and only the conditions the player can do.
TEST_F(QuestsTest, TheBookQuestHoldsOnlyGoalsThePlayerCanDo_Table) {
    struct Case {
        int level;
        int books;
        bool canBuild;
        std::vector<std::string> never;
    };
    const int budget =
        static_cast<int>(Prototype::Constants::Instance().Get("DailyQuestBookReward"));
    for (const Case& c :
         {Case{3, 0, false, {"DoctorsTrain", "diseaseObserved", "roomBuild"}},
          Case{8, 0, true, {"DoctorsTrain", "diseaseObserved"}},
          Case{8, 4, false, {"diseaseObserved", "roomBuild"}}, Case{12, 4, true, {}}}) {
        for (int run = 0; run < 20; ++run) {
            clock.Advance(std::chrono::milliseconds{37});  // another pick
            SCOPED_TRACE("level " + std::to_string(c.level) + " run " + std::to_string(run));
            const auto goals = QuestController::BookQuestGoals(c.level, c.books, c.canBuild);
            ASSERT_FALSE(goals.empty());
            EXPECT_EQ(goals.back().Condition(), "DoctorsHire");
            EXPECT_EQ(goals.back().Prototype().RewardAmount(), 5);
            int sum = 0;
            for (std::size_t i = 0; i + 1 < goals.size(); ++i) {
                const auto& condition = goals[i].Condition();
                sum += goals[i].Prototype().RewardAmount();
                EXPECT_EQ(goals[i].Prototype().RewardType(), "Books");
                EXPECT_NE(condition, "diseaseDiagnosed");
                for (const auto& never : c.never) {
                    EXPECT_NE(condition, never);
                }
                if (i > 0) {
                    EXPECT_NE(condition, goals[i - 1].Condition()) << "neighbours differ";
                }
            }
            EXPECT_LE(sum, budget - 5);
        }
    }
}

// What is written reads back to the same quests, progress and paid marks.
TEST_F(QuestsTest, TheSavedQuestsReadBackAsWritten) {
    auto& quests = Quests();
    quests.Check("diseaseTreated", 3);
    quests.Check("diseaseTreated", 1);
    const std::string written = Saved();
    ASSERT_EQ(written, quests.ToText()) << "each check is written";
    quests.ReadText(written);
    EXPECT_EQ(quests.ToText(), written);
    const auto all = quests.GetQuests();
    EXPECT_EQ(all[0]->Step(), 1);
    EXPECT_EQ(all[1]->Current().Amount(), 0) << "slot 1 starts with medicine used";
}

// A saved text that cannot be read is refused naming what is wrong, and leaves the quests as
// they were.
TEST_F(QuestsTest, AnUnreadableSavedTextIsRefusedNamingWhereItIsWrong_Table) {
    auto& quests = Quests();
    const std::string before = quests.ToText();
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = before;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        std::string text;
        std::string says;
    };
    const std::vector<Case> cases{
        {"", "QuestInformation"},
        {"[1,2]", "expected an object"},
        {R"({"lastReset":"2026-01-01"})", ".container: missing"},
        {with(R"("prototypeId":"daily_0_01")", R"("prototypeId":"daily_9_99")"),
         ".container.quests[0].prototypeId: no quest"},
        {with(R"("prototypeId":"daily_0_01_goal_1")", R"("prototypeId":"nothing")"),
         ".container.quests[0].goals[0].prototypeId: no quest goal"},
        {with(R"("currentIndex":0)", R"("currentIndex":3)"),
         ".container.quests[0].currentIndex: 3 names no goal"},
        {with(R"("currentAmount":0)", R"("currentAmount":"5")"),
         ".container.quests[0].goals[0].currentAmount: expected a number"},
        {with(R"("currency":2)", R"("currency":9)"), "names no currency"},
        {with(R"("collected":false)", R"("collected":1)"), "collected: expected a boolean"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        try {
            quests.ReadText(c.text);
            ADD_FAILURE() << "read";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_EQ(quests.ToText(), before);
    }
}

// A save holding what an older game kept under the key (any text) starts with new quests and
// says why; the text is kept aside, and the rest of the save is untouched.
TEST_F(QuestsTest, AnOlderSavedTextIsReplacedWithNewQuestsAndAReason) {
    auto* store = SaveHandler::Module();
    store->Set<std::string>(QuestController::kKey, R"({"quests":"from an older game"})");
    store->Set<int>("PatientsCured", 12);
    store->Save();
    Quests().SetIsSaved(true);  // this run's quests are not written over it
    Engine::LogCapture log;
    Restart();
    EXPECT_TRUE(log.Contains("unreadable quests")) << "the reason is logged";
    EXPECT_EQ(Quests().GetQuests().size(), 3u);
    EXPECT_EQ(SaveHandler::Module()->Get<std::string>(QuestController::kUnreadableKey),
              R"({"quests":"from an older game"})");
    EXPECT_EQ(SaveHandler::Module()->Get<int>("PatientsCured", 0), 12);
}

// A start on the same day pays a completion reward the last run did not get to, once; a start
// on a later day replaces the quests, unless the clock was set back before their day.
TEST_F(QuestsTest, AStartOnTheSameOrALaterDay) {
    auto quests = Quests().GetQuests();
    auto& first = *quests[0];
    for (const auto& goal : std::vector<QuestGoalData>(first.Goals())) {
        Quests().Check(goal.Condition(), goal.RequiredAmount());
    }
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_FALSE(first.Reward().Collected()) << "the panel had not shown it yet";
    const int premium = Player().Get(Currencies::HardCurrency);
    Restart();
    EXPECT_EQ(Player().Get(Currencies::HardCurrency),
              premium + static_cast<int>(first.Prototype().RewardAmount()))
        << "paid at the start";
    EXPECT_TRUE(Quests().GetQuests()[0]->Reward().Collected());
    const int paid = Player().Get(Currencies::HardCurrency);
    Restart();
    EXPECT_EQ(Player().Get(Currencies::HardCurrency), paid) << "paid once";
    EXPECT_TRUE(Quests().GetQuests()[0]->IsCompleted()) << "still today's quests";

    MoveToLocalDay(1);
    Restart();
    EXPECT_FALSE(Quests().GetQuests()[0]->IsCompleted()) << "new quests on a new day";
    EXPECT_EQ(Quests().LastReset(), QuestController::Today());

    Quests().Check("diseaseTreated", 1);
    Restart();
    MoveToLocalDay(-3);  // the clock set back
    Restart();
    EXPECT_EQ(Quests().GetQuests()[0]->GetGoal(0).Amount(), 1) << "the stored quests stay";
}

// The relay: each game event counts for its condition, a finished production by its amount and
// a used medicine once; a second start of the listening does not count twice.
TEST_F(QuestsTest, TheGamesEventsCountForTheirConditions_Table) {
    using namespace QueloHospitalMobile;
    ASSERT_TRUE(QuestMediator::IsListening());
    QuestMediator::InitializeEventListening();
    const auto& prototypes = Prototype::Prototypes::Instance();
    const auto medicine = prototypes.Medicines().front();
    const auto quality = prototypes.MedicineQualities().front();
    auto stack = std::make_shared<Medicine::MedicineData>(0, medicine, quality, 3);
    auto* hospital = Hospital::HospitalController::Instance()->Active();
    ASSERT_NE(hospital, nullptr);
    auto* lobby = hospital->Rooms().front();
    ASSERT_FALSE(NonPlayerCharacter::NPCController::Instance().All().empty());
    struct Case {
        const char* condition;
        std::function<void()> raise;
        int counts;
    };
    const std::vector<Case> cases{
        {"diseaseTreated",
         [] { NonPlayerCharacter::Patient::ProcessEnded.Raise(typeid(Processes::Treatment)); }, 1},
        {"diseaseObserved",
         [] { NonPlayerCharacter::Patient::ProcessEnded.Raise(typeid(Processes::Observation)); },
         1},
        {"DoctorsCare",
         [] { NonPlayerCharacter::Doctor::Recovered.Raise(typeid(Processes::Recovery)); }, 1},
        {"DoctorsTrain",
         [] { NonPlayerCharacter::Doctor::Trained.Raise(typeid(Processes::Training)); }, 1},
        {"medicineProduced", [&] { Medicine::Medicines::Instance().Produced.Raise(stack); }, 3},
        {"medicineUsed", [&] { Medicine::Medicines::Instance().Used.Raise(stack); }, 1},
        {"roomBuild", [&] { Hospital::HospitalRoom::Built.Raise(*lobby); }, 1},
        {"ActivityPins",
         [&] {
             NonPlayerCharacter::NPC::ActivityCollected.Raise(
                 *NonPlayerCharacter::NPCController::Instance().All().front());
         },
         1},
        {"DoctorsHire",
         [&] {
             NonPlayerCharacter::NPCController::Hired.Raise(
                 *NonPlayerCharacter::NPCController::Instance().All().front());
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        // Today's only quest asks for plenty of this condition.
        auto goal = Goal(std::string(R"({"id":"g","condition":")") + c.condition +
                         R"(","conditionAmount":100,"rewardAmount":1,"rewardType":"Books"})");
        std::vector<QuestGoalData> goals{QuestGoalData(goal)};
        auto quest = std::make_shared<QuestData>(prototypes.Get<Prototype::Quest>("daily_0_01"),
                                                 std::move(goals));
        Quests().ReplaceQuestsForTests({quest});
        c.raise();
        EXPECT_EQ(quest->Current().Amount(), c.counts);
    }
}

// The day check runs once a second of frame time (at once for a negative time) and replaces
// the quests when their day has come; later events count for the new quests, which are the ones
// written.
TEST_F(QuestsTest, AtMidnightTheQuestsAreReplacedWithinASecond) {
    const auto old = Quests().GetQuests();
    // Midnight (local) is passed; the frames' own ticks run the check.
    const auto now = Engine::Clock::LocalNow();
    const auto midnight = QuestController::Today() + std::chrono::days{1};
    clock.Advance(std::chrono::duration_cast<std::chrono::milliseconds>(midnight - now) +
                  std::chrono::milliseconds{100});
    EXPECT_TRUE(Quests().NeedsRefresh());
    Frames(35);
    const auto fresh = Quests().GetQuests();
    ASSERT_NE(fresh[0], old[0]) << "replaced";
    EXPECT_EQ(Quests().LastReset(), QuestController::Today());
    EXPECT_TRUE(Quests().IsLoaded());

    old[0]->Check("diseaseTreated", 1);  // a row of yesterday's quest may still show it
    Quests().Check("diseaseTreated", 1);
    EXPECT_EQ(fresh[0]->Current().Amount(), 1);
    EXPECT_NE(Saved().find(R"("currentAmount":1)"), std::string::npos);

    clock.Advance(std::chrono::hours{24});
    QuestMediator::Tick(-1.0f);
    EXPECT_NE(Quests().GetQuests()[0], fresh[0]) << "a negative time checks at once";
}

// A goal leads to its room or dialog: rooms of the kind are focused (a second time unfocused),
// nothing happens without one, and the dialogs open on their tabs.
TEST_F(QuestsTest, AGoalLeadsToItsRoomOrDialog) {
    using QueloHospitalMobile::UI::BuildRoomsDialog;
    using QueloHospitalMobile::UI::DialogContainer;
    using QueloHospitalMobile::UI::DoctorsDialog;
    using F = QuestNavigation::Focusable;
    using O = QuestNavigation::Openable;
    struct Case {
        const char* condition;
        QuestNavigation::Target target;
    };
    for (const Case& c :
         {Case{"diseaseObserved", F::Observation}, Case{"diseaseTreated", F::Treatment},
          Case{"DoctorsCare", F::Break}, Case{"DoctorsHire", O::DoctorBuy},
          Case{"DoctorsTrain", O::DoctorTraining}, Case{"medicineProduced", F::Pharmacy},
          Case{"medicineUsed", F::Treatment}, Case{"roomBuild", O::RoomBuild},
          Case{"ActivityPins", F::Treatment}}) {
        EXPECT_EQ(QuestNavigation::TargetOf(c.condition), c.target) << c.condition;
    }
    try {
        QuestNavigation::NavigateTo("diseaseDiagnosed");
        ADD_FAILURE() << "navigated";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Unable to find object for diseaseDiagnosed"),
                  std::string::npos);
    }

    auto* hospital = QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
    QueloHospitalMobile::Hospital::HospitalRoom* treatment = nullptr;
    for (auto* room : hospital->Rooms()) {
        if (room->Data() && room->Data()->IsTreatment()) {
            treatment = room;
            break;
        }
    }
    ASSERT_NE(treatment, nullptr) << "the starting tower has a treatment room";
    QuestNavigation::NavigateTo("medicineUsed");
    EXPECT_TRUE(treatment->HasFocus());
    QuestNavigation::NavigateTo("ActivityPins");
    EXPECT_FALSE(treatment->HasFocus()) << "the second time leaves the focus";
    QuestNavigation::Focus(F::Investigation);  // no such room: nothing happens

    auto& dialogs = DialogContainer::Instance();
    auto* doctors = dialogs.Get<DoctorsDialog>();
    ASSERT_NE(doctors, nullptr);
    QuestNavigation::NavigateTo("DoctorsHire");
    EXPECT_TRUE(doctors->IsOpen());
    EXPECT_EQ(doctors->CurrentTab(), DoctorTabTypes::Buy);
    QuestNavigation::NavigateTo("DoctorsTrain");
    EXPECT_EQ(doctors->CurrentTab(), DoctorTabTypes::Training);
    doctors->Close();
    Frames(30);
    QuestNavigation::NavigateTo("roomBuild");
    EXPECT_TRUE(dialogs.Get<BuildRoomsDialog>()->IsOpen());
}

}  // namespace
}  // namespace QueloTest
