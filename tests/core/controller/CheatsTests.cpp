/*
 * Drives the debug key commands the way a player would: simulated presses go into the input state,
 * frames run, and the result is read from the player, camera, roof, dialogs, save store or log.
 * SetUp brings the scene to its running state and fills the pointers the tests rely on. The tests
 * cover the need for shift, the roof focus as a toggle, and what the received-items dialog shows
 * or does when its panel cannot be found.
 */
#include "controller/GameSceneFixture.h"

#include "characters/doctors/DoctorData.h"
#include "commerce/purchases/RecievedItemsDialog.h"
#include "commerce/sales/SalesDialog.h"
#include "core/input/CameraControl.h"
#include "core/player/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoof.h"
#include "ui/Dialog.h"
#include "ui/DialogContainer.h"
#include "ui/RateUsDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::KeyCode;
using Engine::SceneObject;
using QueloHospitalMobile::Events::CameraControl;
using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalRoof;
using QueloHospitalMobile::UI::RecievedItemsDialog;
using QueloHospitalMobile::UI::SalesDialog;
using QueloTest::GameSceneTest;

/// The Game scene running, with a camera control, the dialogs the commands open and shift-key
/// presses through the input simulator.
class CheatsTest : public GameSceneTest {
protected:
    // A skip or a failed ASSERT leaves SetUp at once, and the test body is then not run, so no
    // test meets the null pointers. The order matters: the camera's sizes and component must be
    // there before the game runs its start-up, and the tower is asked for after that.
    void SetUp() override {
#ifdef NDEBUG
        GTEST_SKIP() << "the debug commands exist in debug builds only";
#endif
        GameSceneTest::SetUp();
        LoadGame();
        // The stand-in tower does not report its size yet; a two-floor tower's.
        CameraControl::LevelWidth = 16.0f;
        CameraControl::LevelHeight = 4.0f;
        CameraControl::TowerHeight = 12.0f;
        SceneObject& cameraObject = SceneObject::Create("Main Camera");
        cameraObject.AddComponent<Engine::Camera>();
        cameraObject.AddComponent<CameraControl>();
        ASSERT_GT(RunUntilRunning(), 0);
        camera = CameraControl::Instance();
        ASSERT_NE(camera, nullptr);
        auto* tower = HospitalController::Instance()->Active();
        ASSERT_NE(tower, nullptr);
        roof = tower->Roof();
        ASSERT_NE(roof, nullptr);

        sales = &Dialog<SalesDialog>("SalesDialog");
        received = QueloHospitalMobile::UI::DialogContainer::Instance()
                       .Get<RecievedItemsDialog>();  // the scene's
        ASSERT_NE(received, nullptr);
        rateUs = QueloHospitalMobile::UI::DialogContainer::Instance()
                     .Get<QueloHospitalMobile::UI::RateUsDialog>();  // the scene's
        ASSERT_NE(rateUs, nullptr);
    }

    // Adds the dialog while its object is still active and switches the object off afterwards, so
    // the dialog starts out hidden.
    template <class T>
    T& Dialog(const char* name) {
        SceneObject& o = SceneObject::Create(name);
        auto& dialog = o.AddComponent<T>();
        o.SetActive(false);
        return dialog;
    }

    // Three frames pass before it returns, so a caller can check the effect of the press straight
    // away.
    void Press(KeyCode key, bool shift) {
        input.PressKey(key, 1, shift);
        Frames(3);
    }

    Engine::InputSimulator input{Engine::Input::State()};
    CameraControl* camera = nullptr;
    HospitalRoof* roof = nullptr;
    SalesDialog* sales = nullptr;
    RecievedItemsDialog* received = nullptr;
    QueloHospitalMobile::UI::RateUsDialog* rateUs = nullptr;
};

TEST_F(CheatsTest, EachCommandRunsOnlyWithShiftHeld) {
    // Open for the whole test, since DoctorHotfix is recognised by a log line. If an earlier step
    // logged that line, the check without shift would fail.
    Engine::LogCapture log;
    struct Case {
        const char* command;
        KeyCode key;
        std::function<bool()> happened;
    };
    // Taken before the first press. The LevelUp check wants exactly one level more, so a press
    // that raised the level twice would fail too.
    const int level = Controller().Player().Level();
    const std::vector<Case> cases = {
        {"LevelUp", KeyCode::Space, [&] { return Controller().Player().Level() == level + 1; }},
        {"FocusRoof", KeyCode::R,
         [&] { return CameraControl::FocusControl::IsFocused && roof->HasFocus(); }},
        {"RateUs", KeyCode::T, [&] { return rateUs->IsOpen(); }},
        {"Sales", KeyCode::S, [&] { return sales->IsOpen(); }},
        {"DoctorHotfix", KeyCode::D, [&] { return log.Contains("[NPCController: Found "); }},
        {"RecievedDialog", KeyCode::B, [&] { return received->IsOpen(); }},
        {"Ads", KeyCode::W, [] { return SaveHandler::Module()->Get<int>("AdCounter", -1) == 0; }},
        // Last: a paused game runs no ticks, so no later command would be read.
        {"Pause", KeyCode::P,
         [&] {
             return Controller().CurrentState() ==
                    QueloHospitalMobile::GameController::States::Paused;
         }},
    };
    // The Ads command is seen by the counter going from 5 to 0. The -1 default in the check keeps
    // a missing entry from passing as 0.
    SaveHandler::Module()->Set<int>("AdCounter", 5);
    // The press without shift comes first, which also proves that the condition does not hold yet.
    // Effects pile up from case to case, as nothing is closed or reset in between.
    for (const auto& c : cases) {
        Press(c.key, false);
        EXPECT_FALSE(c.happened()) << c.command << " ran without shift";
        Press(c.key, true);
        EXPECT_TRUE(c.happened()) << c.command << " did not run with shift";
    }
}

TEST_F(CheatsTest, FocusRoofTogglesTheCameraOnTheRoofsInterfacePoint) {
    SceneObject* point = roof->GetSceneObject().FindChild("canvas_RoofUI");
    ASSERT_NE(point, nullptr);
    // Moves the point to a known place, so that the expected destination can be worked out: x
    // stays 3, and y starts from 9.5.
    point->GetTransform().SetPosition({3.0f, 9.5f, 0.0f});
    const auto before = camera->Destination();

    Press(KeyCode::R, true);
    ASSERT_TRUE(CameraControl::FocusControl::IsFocused);
    EXPECT_TRUE(roof->HasFocus());
    // Half the roof's height above the point; the camera keeps the height inside the tower.
    EXPECT_FLOAT_EQ(camera->Destination().x, 3.0f);
    EXPECT_FLOAT_EQ(camera->Destination().y,
                    CameraControl::ClampControl::ClampY(9.5f + roof->Height() * 0.5f));
    // With a height of 0 the check above would pass even if the offset were left out.
    EXPECT_GT(roof->Height(), 0.0f);

    Press(KeyCode::R, true);
    EXPECT_FALSE(CameraControl::FocusControl::IsFocused);
    EXPECT_FALSE(roof->HasFocus());
    EXPECT_FLOAT_EQ(camera->Destination().x, before.x);
    EXPECT_FLOAT_EQ(camera->Destination().y, before.y);
}

TEST_F(CheatsTest, RecievedDialogShowsTheGiftDoctorAndTheFirstPacksDiamonds) {
    Press(KeyCode::B, true);
    ASSERT_TRUE(received->IsOpen());
    // Fatal on a mismatch, because front() on an empty vector is undefined.
    ASSERT_EQ(received->ShownDoctors().size(), 1u);
    const auto& doctor = *received->ShownDoctors().front();
    EXPECT_EQ(doctor.Gender(), NPCGenders::Female);
    EXPECT_EQ(doctor.Skin(), "OfficeLady_1");
    EXPECT_TRUE(doctor.WasHardCurrencyOffer());
    // One attribute per static record, each raised once from 0.
    std::vector<std::pair<NonPlayerCharacter::Doctors::Attributes, int>> levels;
    // Copied into plain pairs so that one comparison checks the types, the levels, their order and
    // that there is no fourth attribute.
    for (const auto& a : doctor.Attributes()) {
        levels.emplace_back(a->AttributeType(), a->Level());
    }
    using NonPlayerCharacter::Doctors::Attributes;
    EXPECT_EQ(levels,
              (std::vector<std::pair<Attributes, int>>{
                  {Attributes::Speed, 1}, {Attributes::Skill, 1}, {Attributes::Stamina, 1}}));
    ASSERT_EQ(received->ShownPrices().size(), 1u);
    EXPECT_EQ(received->ShownPrices().front().Currency(), Currencies::HardCurrency);
    EXPECT_FLOAT_EQ(received->ShownPrices().front().Value(), 20.0f);
    EXPECT_TRUE(received->ShownMedicines().empty());
}

TEST_F(CheatsTest, RecievedDialogWithoutItsPanelFailsAndStaysClosed) {
    Engine::LogCapture log;
    auto* panel = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
        received, "panel_RecievedItems");
    ASSERT_NE(panel, nullptr);
    // The panel itself stays in place; the new name alone makes the search miss it. The renaming
    // has to come before the key press that opens the dialog.
    panel->GetSceneObject().SetName("panel_Other");
    Press(KeyCode::B, true);
    EXPECT_FALSE(received->IsOpen());
    EXPECT_TRUE(log.Contains("Unable to find items container panel!"));
    // The game goes on: the next frames run as before.
    Frames(2);
    EXPECT_TRUE(Controller().IsRunning());
}

}  // namespace
