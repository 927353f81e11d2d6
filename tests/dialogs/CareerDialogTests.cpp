// The career dialog in the scene "Game": its two tabs over one list, the statistic rows with the
// player's counts, completed quests counted by their goals, no row for diagnosed diseases, and a
// dialog template without its tab bar or list refused.
#include "core/controller/GameSceneFixture.h"
#include "core/prototypes/Achievement.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Statistic.h"
#include "core/statistics/GameLogger.h"
#include "dialogs/career/AchievementItem.h"
#include "dialogs/career/CareerDialog.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "ui/DialogContainer.h"
#include "ui/TabBar.h"
#include "ui/VerticalList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using QueloHospitalMobile::Core::GameLogger;
using QueloHospitalMobile::UI::AchievementItem;
using QueloHospitalMobile::UI::CareerDialog;
using QueloHospitalMobile::UI::DialogContainer;
using QueloHospitalMobile::UI::StatisticItem;
namespace Prototype = QueloHospitalMobile::Prototype;

class CareerInTheGame : public QueloTest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        Frames(1);
        dialog = DialogContainer::Instance().Get<CareerDialog>();
        ASSERT_NE(dialog, nullptr);
    }
    template <class Row>
    std::vector<Row*> Rows() const {
        std::vector<Row*> found;
        dialog->Items()->GetSceneObject().GetComponentsInChildren(found, true);
        return found;
    }
    static std::string TextOf(const Engine::Component& root, std::string_view name) {
        auto* text = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(&root, name);
        return text != nullptr ? text->GetText() : "(none)";
    }
    CareerDialog* dialog = nullptr;
};

// The achievements open first; the statistics tab makes its rows from scratch, one per
// statistic the player sees except diagnosed diseases, in the data's order, the completed
// quests with the count of completed goals; closing empties the list.
TEST_F(CareerInTheGame, TabsRebuildTheListAndQuestsCountTheirGoals) {
    for (int i = 0; i < 4; ++i) {
        GameLogger::Log("questGoalComplete");
    }
    GameLogger::Log("questcomplete");
    GameLogger::Log("diseasetreated");
    GameLogger::Log("diseasetreated");
    ASSERT_EQ(DialogContainer::Instance().OpenNamed("dialog_Career"), dialog);
    Frames(2);
    const auto achievements = Rows<AchievementItem>();
    EXPECT_FALSE(achievements.empty());
    EXPECT_TRUE(Rows<StatisticItem>().empty());
    for (auto* row : achievements) {
        EXPECT_NE(row->Prototype()->Condition(), "diseaseDiagnosed");
    }

    auto* tabs = dialog->TabStrip();
    tabs->Refresh(static_cast<int>(CareerDialog::Tabs::Statistics), true);
    Frames(2);
    EXPECT_TRUE(Rows<AchievementItem>().empty()) << "the achievements' rows went";
    const auto rows = Rows<StatisticItem>();
    std::vector<std::string> expected;
    for (const auto& statistic :
         Prototype::PrototypesExtension::GetPlayerStatistics(Prototype::Prototypes::Instance())) {
        if (statistic->Id() != "diseasediagnosed") {
            expected.push_back(statistic->Id());
        }
    }
    ASSERT_EQ(rows.size(), expected.size());
    ASSERT_FALSE(expected.empty());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        const std::string count = expected[i] == "questcomplete"    ? "4"
                                  : expected[i] == "diseasetreated" ? "2"
                                                                    : "";
        if (!count.empty()) {
            EXPECT_EQ(TextOf(*rows[i], "txt_Progress"), count);
        }
    }

    tabs->Refresh(static_cast<int>(CareerDialog::Tabs::Achievements), true);
    Frames(2);
    EXPECT_TRUE(Rows<StatisticItem>().empty());
    EXPECT_EQ(Rows<AchievementItem>().size(), achievements.size());

    dialog->Close();
    for (int i = 0; i < 20; ++i) {
        Frames(1);
    }
    EXPECT_FALSE(dialog->GetSceneObject().ActiveSelf());
    EXPECT_EQ(dialog->Items()->Count(), 0u);
}

// A dialog without its tab bar, or with the tab bar but without its list, is refused with the
// message that names what is missing and the dialog.
TEST_F(CareerInTheGame, WithoutTabBarOrListTheDialogIsRefused) {
    const struct {
        bool withTabs;
        const char* message;
    } cases[] = {
        {false, "Unable to find TabBar! dialog_Broken"},
        {true, "Unable to find VerticalList! dialog_Broken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto& object = Engine::SceneObject::Create("dialog_Broken");
        if (c.withTabs) {
            (void)Engine::SceneObject::Create("panel_TabBar", &object)
                .AddComponent<QueloHospitalMobile::UI::TabBar>();
        }
        Engine::LogCapture log;
        auto& broken = object.AddComponent<CareerDialog>();
        EXPECT_TRUE(log.Contains(std::string("dialog_Broken: ") + c.message));
        EXPECT_FALSE(broken.IsInitialized());
        broken.Open();
        EXPECT_FALSE(broken.IsOpen());
        Engine::Destroy(&object);
        Frames(1);
    }
}

}  // namespace
