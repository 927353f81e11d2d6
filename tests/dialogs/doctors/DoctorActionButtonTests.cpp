// The doctor row's action button on a bare interface whose templates are held in memory: a
// state is drawn by its layout template, and a state whose template is missing fails naming it.
#include "core/exceptions/GameExceptions.h"
#include "dialogs/doctors/DoctorActionButton.h"
#include "engine/core/SceneObject.h"
#include "engine/log/LogType.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using QueloHospitalMobile::UI::DoctorActionButton;
using States = DoctorActionButton::States;

class DoctorActionButtonLayouts : public ::testing::Test {
protected:
    void SetUp() override { Engine::RegisterUiComponents(); }
    // The template catalogue remembers the missing layout: forgotten for the cases after this.
    void TearDown() override { Engine::ResetList::ResetAll(); }
};

TEST_F(DoctorActionButtonLayouts, AStateWhoseLayoutTemplateIsMissingFailsNamingItsPath) {
    QueloTest::UiWorld ui;
    const std::string skip(DoctorActionButton::LayoutPath(States::Skip));
    const std::string assign(DoctorActionButton::LayoutPath(States::Assign));
    ui.world.AddResource(skip, R"({"name": "layout_Action_Skip",
        "components": [{"type": "RectTransform"}, {"type": "Image"}]})");
    auto& button =
        ui.Panel("btn_DoctorAction", nullptr, {0, 0}, {200, 80}).AddComponent<DoctorActionButton>();

    button.Setup(States::Skip);
    ASSERT_EQ(button.GetSceneObject().ChildCount(), 1u);
    EXPECT_EQ(button.GetSceneObject().GetChild(0).Name(), "layout_Action_Skip");

    try {
        button.Setup(States::Assign);
        ADD_FAILURE() << "no failure";
    } catch (const QueloHospitalMobile::Exception::UIException& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to load button layout prefab for " + assign);
    }
    EXPECT_EQ(ui.world.log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(ui.world.log.Contains("Unable to find Prefab at path: " + assign));
}

}  // namespace
