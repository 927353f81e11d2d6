#include "ProcessFixture.h"

#include "core/game/Game.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Resources.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/UiComponents.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/ProcessListenersHolder.h"
#include "hospital/processes/ProcessPanels.h"
#include "hospital/processes/Training.h"
#include "hospital/processes/Treatment.h"
#include "world_view/Pin.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Orvane::Modules::Processes::Process;
using QueloHospitalMobile::Game;
using QueloHospitalMobile::Hospital::UI::ObservationPanel;
using QueloHospitalMobile::Hospital::UI::PinTypes;
using QueloHospitalMobile::Hospital::UI::RecoveryPanel;
using QueloHospitalMobile::Hospital::UI::TreatmentPanel;
using QueloHospitalMobile::Processes::ProcessListenersHolder;
using QueloHospitalMobile::Processes::ProcessMediator;
using QueloHospitalMobile::Processes::Training;
using QueloHospitalMobile::Processes::Treatment;
using QueloTest::ProcessTest;

TEST_F(ProcessTest, AHandlerAddedTwiceHearsEachCommandOnce) {
    int heard = 0;
    const int owner = 0;
    const auto handler = [&heard](const ProcessMediator::Sender&, const std::string&) { ++heard; };
    ProcessMediator::AddRegisterdEvent(&owner, handler);
    ProcessMediator::AddRegisterdEvent(&owner, handler);
    auto training = Process::Make<Training>(60, At(12, 0, 0));
    training->Start();
    EXPECT_EQ(heard, 1);
    ProcessMediator::RemoveRegisterdEvent(&owner);
    training->Start();
    EXPECT_EQ(heard, 1);
}

// A treatment's life as the tutorial hears it.
TEST_F(ProcessTest, ATreatmentSendsItsCommandsInTheOrderTheyHappen) {
    std::vector<std::string> heard;
    ProcessMediator::AddRegisterdEvent(
        &heard, [&heard](const ProcessMediator::Sender& sender, const std::string& command) {
            EXPECT_NE(std::get_if<Process*>(&sender), nullptr);
            heard.push_back(command);
        });
    auto treatment = Process::Make<Treatment>(600, true);
    treatment->Start();
    for (int i = 0; i < 10; ++i) {
        Game::PreTick.Raise(1.0f);
    }
    treatment->CollectActivity(PinTypes::Activity);
    for (int i = 0; i < 300; ++i) {
        Game::PreTick.Raise(1.0f);
    }
    clock.SetUtc(At(12, 20, 0));
    treatment->Tick();
    treatment->Collect();
    EXPECT_EQ(heard, (std::vector<std::string>{"StartProcess", "StartProcess", "CanCollectActivity",
                                               "CollectActivity", "CanCollectActivity",
                                               "CanUseMedicine", "EndProcess", "CollectProcess"}));
    EXPECT_EQ(store->triggers, (std::vector<std::string>{"Process.Started", "Process.Started",
                                                         "ActivityCollected", "Process.Ended"}))
        << "the saves asked for";
    ProcessMediator::RemoveRegisterdEvent(&heard);
}

TEST_F(ProcessTest, RefreshAllEndsEveryProcessWhoseTimeIsUpOnce) {
    std::vector<std::shared_ptr<Process>> made;
    for (int i = 0; i < 50; ++i) {
        made.push_back(Process::Make<Treatment>(60 + i, true));
    }
    auto running = Process::Make<Treatment>(3600, true);
    int ended = 0;
    std::vector<Engine::Connection> connections;
    for (const auto& p : made) {
        connections.push_back(p->Ended.Add([&ended](Process&) { ++ended; }));
    }
    clock.SetUtc(At(12, 10, 0));  // past every end but the long one's, no tick in between
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(ProcessMediator::All().size(), 51u);
    ProcessMediator::RefreshAll();
    EXPECT_EQ(ended, 50);
    ProcessMediator::RefreshAll();
    EXPECT_EQ(ended, 50);
    ASSERT_EQ(ProcessMediator::All().size(), 1u);
    EXPECT_EQ(ProcessMediator::All().front(), running);

    // A process whose owner let go stays live until it ends.
    std::weak_ptr<Process> orphan = Process::Make<Treatment>(60, true);
    EXPECT_FALSE(orphan.expired());
    clock.SetUtc(At(12, 20, 0));
    ProcessMediator::RefreshAll();
    EXPECT_TRUE(orphan.expired());
}

TEST_F(ProcessTest, AProcessEndedByAnotherDuringRefreshAllIsSkippedWithAWarning) {
    auto first = Process::Make<Treatment>(3600, true);
    auto second = Process::Make<Treatment>(3600, true);
    int ended = 0;
    auto counter = second->Ended.Add([&ended](Process&) { ++ended; });
    // Refreshing the first ends the second before the walk reaches it.
    auto connection = first->Refreshed.Add([&second](Process&) { second->ReduceTime(7200); });
    Engine::LogCapture log;
    ProcessMediator::RefreshAll();
    EXPECT_TRUE(log.Contains("[ProcessMediator.RefreshAll caught non active member.]"));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(first->IsRunning());
}

class ListenerHolderTest : public ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        Engine::Resources::SetRoot(QueloTest::ResourcesDir());
        Engine::RegisterUiComponents();
        scenes = std::make_unique<Engine::SceneManager>(
            [](std::string_view path) { return Engine::Resources::LoadJson(path); });
    }
    void TearDown() override {
        scenes.reset();
        Engine::Resources::SetRoot({});
        ProcessTest::TearDown();
    }
    std::unique_ptr<Engine::SceneManager> scenes;
};

TEST_F(ListenerHolderTest, ObservationRoomsGetThreePanelsOtherKindsOne) {
    auto& room = Engine::SceneObject::Create("room");
    auto& holder = room.AddComponent<ProcessListenersHolder>();
    std::set<ObservationPanel*> panels;
    for (int i = 0; i < 3; ++i) {
        panels.insert(&holder.Get<ObservationPanel>());
    }
    EXPECT_EQ(panels.size(), 3u);
    ObservationPanel& fourth = holder.Get<ObservationPanel>();
    EXPECT_TRUE(panels.contains(&fourth));
    EXPECT_EQ(fourth.GetSceneObject().Parent(), &room);
    EXPECT_EQ(fourth.GetSceneObject().Name(), "panel_ObservationSlot(Clone)");

    TreatmentPanel& treatment = holder.Get<TreatmentPanel>();
    EXPECT_EQ(&holder.Get<TreatmentPanel>(), &treatment);
    EXPECT_EQ(holder.Count(), 4);

    // Destroyed panels are replaced.
    const Engine::Ref<TreatmentPanel> old(&treatment);
    Engine::Destroy(&treatment.GetSceneObject());
    EXPECT_FALSE(old);
    TreatmentPanel& again = holder.Get<TreatmentPanel>();
    EXPECT_TRUE(again.IsAlive());
    EXPECT_EQ(holder.Count(), 4);

    // A panel already on the holder's own object is adopted first.
    auto& staff = Engine::SceneObject::Create("doctor");
    auto& own = staff.AddComponent<RecoveryPanel>();
    auto& staffHolder = staff.AddComponent<ProcessListenersHolder>();
    EXPECT_EQ(&staffHolder.Get<RecoveryPanel>(), &own);
    const Engine::Ref<RecoveryPanel> ownRef(&own);
    EXPECT_TRUE(staffHolder.Destroy<RecoveryPanel>());
    EXPECT_FALSE(ownRef);
    EXPECT_TRUE(staffHolder.Get<RecoveryPanel>().IsAlive());
    EXPECT_EQ(staffHolder.Count(), 1);
}

/// A listener kind the table has no row for, and one whose template lacks it.
class LostPanel final : public QueloHospitalMobile::Hospital::UI::ProcessPanel {
public:
    static constexpr std::string_view FullTypeName = "Tests.LostPanel";
};
class MisfiledPanel final : public QueloHospitalMobile::Hospital::UI::ProcessPanel {
public:
    static constexpr std::string_view FullTypeName = "Tests.MisfiledPanel";
};
class UnbuiltPanel final : public QueloHospitalMobile::Hospital::UI::ProcessPanel {
public:
    static constexpr std::string_view FullTypeName = "Tests.UnbuiltPanel";
};

TEST_F(ListenerHolderTest, MissingRowsTemplatesAndComponentsAreReported) {
    auto& entries = ProcessListenersHolder::Entries();
    const std::size_t shipped = entries.size();
    entries.emplace_back("Prefabs/IngameUI/Room/panel_treatment", typeid(MisfiledPanel),
                         MisfiledPanel::FullTypeName);
    entries.emplace_back("Prefabs/IngameUI/Nowhere", typeid(UnbuiltPanel),
                         UnbuiltPanel::FullTypeName);
    Engine::LogCapture log;
    auto& room = Engine::SceneObject::Create("room");
    auto& holder = room.AddComponent<ProcessListenersHolder>();
    const auto failure = [&holder](auto get) -> std::string {
        try {
            get(holder);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(none)";
    };
    EXPECT_EQ(failure([](ProcessListenersHolder& h) { h.Get<LostPanel>(); }),
              "Unable to find entry for 'Tests.LostPanel'!");
    EXPECT_EQ(failure([](ProcessListenersHolder& h) { h.Get<UnbuiltPanel>(); }),
              "Unable to find prefab for Type = Tests.UnbuiltPanel");
    EXPECT_EQ(failure([](ProcessListenersHolder& h) { h.Get<MisfiledPanel>(); }),
              "There is no component of type Tests.MisfiledPanel on the prefab "
              "'panel_treatment'!");
    EXPECT_EQ(holder.Count(), 0);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(shipped), entries.end());
}

}  // namespace
