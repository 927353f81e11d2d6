// The doctor dialogs on the real scene "Game", headless, the fake clock moving with the frames,
// every step a tap of the input simulator: a room's doctor tapped opens the info dialog (the
// same ring every time), the training bought there sends the doctor to the roof, its end opens
// the level-up dialog, a new choice is bought and the upgrade applied; the doctors dialog comes
// back on its training tab. The training's skip on its row of the doctors dialog (opened on the
// training tab) costs 5 diamonds; with 4 it changes nothing.
#include "characters/Doctor.h"
#include "characters/NPC.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/NPCControllerExtension.h"
#include "core/controller/GameSceneFixture.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "dialogs/doctors/DoctorActionButton.h"
#include "dialogs/doctors/DoctorInfoDialog.h"
#include "dialogs/doctors/DoctorLevelUpDialog.h"
#include "dialogs/doctors/DoctorUIItem.h"
#include "dialogs/doctors/DoctorsDialog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/Training.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/Controller.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"
#include "ui/StartScreen.h"
#include "world_view/widgets/RoomDoctor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using NonPlayerCharacter::DoctorData;
using QueloHospitalMobile::Hospital::HospitalRoom;
namespace UI = QueloHospitalMobile::UI;

class DoctorDialogsTest : public QueloTest::GameSceneTest {
protected:
    void TearDown() override {
        Tutorial::Controller::Instance().ResetForTests();
        GameSceneTest::TearDown();
    }
    /// Level 8, 3 000 coins, 20 diamonds, 10 books, every tutorial played.
    void StartTheGame() {
        LoadGame();
        for (int i = 0; i < 400; ++i) {
            Step();
            auto* screen = UI::StartScreen::Instance();
            if (screen != nullptr && screen->PlayEnabled()) {
                screen->OnPlay();
                Run(0.5);
                break;
            }
        }
        ASSERT_TRUE(Controller().IsRunning());
        auto& player = QueloHospitalMobile::Game::Current()->Player();
        player.ForceLevelUpTo(8);
        Frames(2);
        UI::DialogContainer::Instance().CloseAll();
        Run(1.0);  // the starter pack, which closing the level-up dialog opened, once
        UI::DialogContainer::Instance().CloseAll();
        Run(1.0);
        Set(Currencies::SoftCurrency, 3000);
        Set(Currencies::HardCurrency, 20);
        Set(Currencies::Books, 10);
        auto& tutorial = Tutorial::Controller::Instance();
        tutorial.ResetForTests();
        std::string played;
        for (const char* name : {"Main", "BuildRooms", "BreakRoom", "Pharmacy", "Training",
                                 "PowerPin", "Booster", "TransferPatients", "SwapRooms"}) {
            played += std::string(name) + "Tutorial|";
        }
        SaveHandler::Module()->Set<std::string>("PlayedTutorials", played);
        tutorial.Load();
    }
    static void Set(Currencies currency, int value) {
        auto& player = QueloHospitalMobile::Game::Current()->Player();
        player.Add(currency, value - player.Get(currency));
    }
    static int Balance(Currencies currency) {
        return QueloHospitalMobile::Game::Current()->Player().Get(currency);
    }
    static HospitalRoom& Practice() {
        return *QueloHospitalMobile::Hospital::HospitalController::Instance()
                    ->Active()
                    ->Levels()
                    .at(0)
                    ->Right();
    }
    static std::shared_ptr<DoctorData> DoctorA() {
        for (const auto& record : Practice().Holder()->AllNPCs()) {
            if (auto doctor = std::dynamic_pointer_cast<DoctorData>(record)) {
                return doctor;
            }
        }
        return nullptr;
    }
    template <class T>
    static T* Dialog() {
        return UI::DialogContainer::Instance().Get<T>();
    }
    static Engine::SceneObject* Named(const Engine::Component& root, std::string_view name) {
        auto* t =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(&root, name);
        return t != nullptr ? &t->GetSceneObject() : nullptr;
    }
    static std::string TextOf(const Engine::Component& root, std::string_view name) {
        Engine::SceneObject* object = Named(root, name);
        auto* text = object != nullptr ? object->GetComponent<Engine::Text>() : nullptr;
        return text != nullptr ? text->GetText() : std::string("<none>");
    }
    /// Frames past the double-click window, so that the last click counts as one tap.
    void AfterTap() {
        for (int i = 0; i < 18; ++i) {
            Step();
        }
    }
    /// A tap on the middle of an interface object on the screen.
    void TapUi(const Engine::Component& root, std::string_view name) {
        Engine::SceneObject* object = Named(root, name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->ActiveInHierarchy()) << name;
        const auto c = Engine::UiGeometry::ScreenCorners(
            *object->GetComponent<Engine::RectTransform>(), nullptr);
        hand->Click({(c[0].x + c[2].x) / 2.0f, (c[0].y + c[2].y) / 2.0f});
        AfterTap();
    }
    /// A tap on a point of the room's doctor widget, projected to the screen, that nothing
    /// else covers (the room's details may lie over part of it once it has the focus).
    void TapTheDoctorOf(HospitalRoom& room) {
        auto* widget = ComponentExtensions::GetComponentInAnchestor<
            QueloHospitalMobile::Hospital::UI::RoomDoctor>(&room);
        ASSERT_NE(widget, nullptr);
        auto* events = Engine::EventSystem::Current();
        ASSERT_NE(events, nullptr);
        const auto c =
            widget->GetSceneObject().GetComponent<Engine::RectTransform>()->GetWorldCorners();
        std::string covered;
        for (float u : {0.5f, 0.3f, 0.7f}) {
            for (float v : {0.5f, 0.3f, 0.7f}) {
                const Engine::Vector3 world = c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
                const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(world);
                Engine::SceneObject* hit = events->Raycast({s.x, s.y});
                bool onWidget = false;
                for (auto* t = hit != nullptr ? &hit->GetTransform() : nullptr; t != nullptr;
                     t = t->Parent()) {
                    onWidget = onWidget || &t->GetSceneObject() == &widget->GetSceneObject();
                }
                if (onWidget) {
                    hand->Click({s.x, s.y});
                    AfterTap();
                    return;
                }
                covered = hit != nullptr ? hit->Name() : "nothing";
            }
        }
        FAIL() << "the doctor widget is covered by " << covered;
    }

    std::optional<Engine::InputSimulator> hand{std::in_place, Engine::Input::State()};
};

TEST_F(DoctorDialogsTest, ADoctorIsTrainedOnTheRoofLevelledUpAndBackOnTheTrainingTab) {
    StartTheGame();
    ASSERT_FALSE(HasFatalFailure());
    const auto a = DoctorA();
    ASSERT_NE(a, nullptr);
    auto* info = Dialog<UI::DoctorInfoDialog>();
    ASSERT_NE(info, nullptr);

    // Tapped, closed and tapped again: the same dialog, the same four marks.
    std::vector<Engine::SceneObject*> marks;
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        TapTheDoctorOf(Practice());
        ASSERT_TRUE(info->IsOpen());
        EXPECT_EQ(TextOf(*info, "txt_BookValue"), "10/2");
        EXPECT_TRUE(Named(*info, "slider_Full")->ActiveSelf());
        ASSERT_EQ(info->StaminaMarks().size(), 4U);
        if (opening == 1) {
            marks = info->StaminaMarks();
            TapUi(*info, "btn_Close");
            EXPECT_FALSE(info->IsOpen());
        } else {
            EXPECT_EQ(info->StaminaMarks(), marks);
        }
    }

    // The training: two books, the roof, 600 seconds.
    TapUi(*info, "btn_DoctorTrain");
    EXPECT_FALSE(info->IsOpen());
    EXPECT_EQ(Balance(Currencies::Books), 8);
    std::shared_ptr<QueloHospitalMobile::Processes::Training> training;
    for (int i = 0; i < 60 * 30 && !(training && training->IsRunning()); ++i) {
        Step();
        training = a->Processor().FirstOrDefault<QueloHospitalMobile::Processes::Training>();
    }
    ASSERT_NE(training, nullptr) << "no training on the roof";
    const auto* holder = dynamic_cast<const NonPlayerCharacter::NPCHolderData*>(a->Holder());
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->Parent()->IsRoof());
    EXPECT_EQ(training->Duration(), 600);

    // The skip on the doctor's row of the training tab: with 4 diamonds the prompt, nothing
    // charged or skipped, and the button stays off; on the tab opened again, 5 diamonds for
    // about 600 seconds.
    auto* doctors = Dialog<UI::DoctorsDialog>();
    ASSERT_NE(doctors, nullptr);
    const auto rowOfA = [&]() -> UI::DoctorUIItem* {
        doctors->Open();
        AfterTap();
        doctors->SetActiveTab(DoctorTabTypes::Training, "", 0);
        AfterTap();
        for (auto* made : doctors->Rows()) {
            auto* row = dynamic_cast<UI::DoctorUIItem*>(made);
            if (row != nullptr && row->Data() == a) {
                return row;
            }
        }
        return nullptr;
    };
    auto* row = rowOfA();
    ASSERT_NE(row, nullptr);
    EXPECT_GT(training->Remaining(), 590.0f);
    Set(Currencies::HardCurrency, 4);
    TapUi(*row, "btn_DoctorAction");
    EXPECT_EQ(Balance(Currencies::HardCurrency), 4);
    EXPECT_TRUE(training->IsRunning());
    ASSERT_NE(row->ActionButton(), nullptr);
    EXPECT_FALSE(row->ActionButton()->Interactable());
    auto* notEnough = Dialog<UI::InformationDialog>();
    ASSERT_NE(notEnough, nullptr);
    ASSERT_TRUE(notEnough->IsOpen());
    notEnough->Close();
    doctors->Close();
    AfterTap();
    Set(Currencies::HardCurrency, 20);
    row = rowOfA();
    ASSERT_NE(row, nullptr);
    TapUi(*row, "btn_DoctorAction");
    EXPECT_EQ(Balance(Currencies::HardCurrency), 15);
    EXPECT_TRUE(training->CanBeCollected());
    doctors->Close();
    AfterTap();

    // Ready: the level-up dialog.
    clock.AdvanceSeconds(training->Duration());
    QueloHospitalMobile::Processes::ProcessMediator::RefreshAll();
    ASSERT_TRUE(training->CanBeCollected());
    a->FireLevelUp();
    AfterTap();
    auto* levelUp = Dialog<UI::DoctorLevelUpDialog>();
    ASSERT_NE(levelUp, nullptr);
    ASSERT_TRUE(levelUp->IsOpen());
    EXPECT_EQ(levelUp->Doctor(), a);

    // A new choice: 3 diamonds; with 2 the prompt, the picks kept.
    auto offered = [&] {
        std::vector<const void*> out;
        for (auto* option : levelUp->OptionsPanel()->Items()) {
            out.push_back(option->Property().get());
        }
        return out;
    };
    const auto first = offered();
    ASSERT_FALSE(first.empty());
    Set(Currencies::HardCurrency, 2);
    TapUi(*levelUp, "btn_RefreshHC");
    EXPECT_EQ(Balance(Currencies::HardCurrency), 2);
    EXPECT_EQ(offered(), first);
    auto* prompt = Dialog<UI::InformationDialog>();
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(prompt->IsOpen());
    prompt->Close();
    AfterTap();
    Set(Currencies::HardCurrency, 20);
    TapUi(*levelUp, "btn_RefreshHC");
    EXPECT_EQ(Balance(Currencies::HardCurrency), 17);
    EXPECT_NE(offered(), first);

    // Apply: level 2, one walk, saved; the doctors dialog is back on its training tab.
    int walks = 0;
    auto attached = NonPlayerCharacter::NPC::Attached.Add(
        [&](NonPlayerCharacter::NPC& npc) { walks += npc.HasData() && npc.Data() == a ? 1 : 0; });
    TapUi(*levelUp, "btn_Apply");
    EXPECT_EQ(a->Level(), 2);
    EXPECT_TRUE(training->IsCollected());
    EXPECT_EQ(walks, 1);
    EXPECT_FALSE(levelUp->IsOpen());
    EXPECT_TRUE(doctors->IsOpen());
    EXPECT_EQ(doctors->CurrentTab(), DoctorTabTypes::Training);
}

}  // namespace
