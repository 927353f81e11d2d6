// Sending lobby patients to another hospital on the real scene "Game", headless, with the fake
// clock moving with the frames and taps by the input simulator: the lobby's button, the dialog's
// countdown and rows, the free transfer and its cooldown, the paid ones, and rows whose patient
// left meanwhile.
#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/controller/GameSceneFixture.h"
#include "core/game/Game.h"
#include "core/language/LanguageLoader.h"
#include "core/player/Player.h"
#include "dialogs/TransferPatientsDialog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"
#include "world_view/PinHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using NonPlayerCharacter::NPCController;
using NonPlayerCharacter::Patient;
using QueloHospitalMobile::UI::DialogContainer;
using QueloHospitalMobile::UI::InformationDialog;
using QueloHospitalMobile::UI::TransferButton;
using QueloHospitalMobile::UI::TransferItem;
using QueloHospitalMobile::UI::TransferPatientsDialog;

class TransferPatients : public QueloTest::GameSceneTest {
protected:
    bool RunUntil(double seconds, const std::function<bool()>& done) {
        for (int i = static_cast<int>(seconds * 30.0); i > 0; --i) {
            if (done()) {
                return true;
            }
            Step();
        }
        return done();
    }
    static QueloHospitalMobile::Core::Player& ThePlayer() {
        return QueloHospitalMobile::Game::Current()->Player();
    }
    static void SetBalance(Currencies currency, int value) {
        ThePlayer().Add(currency, value - ThePlayer().Get(currency));
    }
    static int Hard() { return ThePlayer().Get(Currencies::HardCurrency); }

    /// A game at level `level` with 5 000 soft and 10 hard currency, played through Play.
    void Start(int level) {
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        ThePlayer().ForceLevelUpTo(level);
        Frames(2);
        DialogContainer::Instance().CloseAll();
        Run(1.0);  // the starter pack, which closing the level-up dialog opened, once
        DialogContainer::Instance().CloseAll();
        Run(1.0);
        SetBalance(Currencies::SoftCurrency, 5000);
        SetBalance(Currencies::HardCurrency, 10);
        hand = std::make_unique<Engine::InputSimulator>(Engine::Input::State());
    }
    /// Brings the camera to the lobby's button, as the transfer tutorial does: from afar the
    /// button is a few pixels wide under the patients' pins.
    void LookAtTheButton() {
        ASSERT_NE(Button(), nullptr);
        Button()->Focus();
        Run(2.0);
    }
    /// Runs until three patients wait in the lobby.
    void WithThreeInTheLobby() {
        ASSERT_TRUE(RunUntil(120, [] {
            return NPCController::Instance().GetPatientsInLobby().size() >= 3;
        })) << "three patients in the lobby";
    }

    static TransferButton* Button() {
        auto* tower = QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
        std::vector<TransferButton*> found;
        tower->GetSceneObject().GetComponentsInChildren(found, true);
        return found.size() == 1 ? found.front() : nullptr;
    }
    static TransferPatientsDialog& Dialog() {
        return *DialogContainer::Instance().Get<TransferPatientsDialog>();
    }
    /// Taps a point of the widget's rectangle where nothing lies over it (pins over the lobby's
    /// patients may cover part of the button): projected for the world's canvases.
    void Tap(const Engine::Component& widget, bool inTheWorld = false) {
        auto* rect = widget.GetSceneObject().GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << widget.GetSceneObject().Name();
        auto c = rect->GetWorldCorners();
        if (inTheWorld) {
            for (auto& corner : c) {
                corner = Engine::Camera::Main()->WorldToScreenPoint(corner);
            }
        }
        auto* events = Engine::EventSystem::Current();
        ASSERT_NE(events, nullptr);
        for (int i = 1; i < 8; ++i) {
            for (int j = 1; j < 8; ++j) {
                const Engine::Vector2 at{c[0].x + (c[2].x - c[0].x) * static_cast<float>(i) / 8.0f,
                                         c[0].y + (c[2].y - c[0].y) * static_cast<float>(j) / 8.0f};
                const Engine::SceneObject* hit = events->Raycast(at);
                if (hit != nullptr &&
                    (hit == &widget.GetSceneObject() || hit->IsChildOf(widget.GetSceneObject()))) {
                    hand->Click(at);
                    for (int k = 0; k < 18; ++k) {
                        Step();
                    }
                    return;
                }
            }
        }
        FAIL() << widget.GetSceneObject().Name() << " is covered everywhere";
    }
    void TapRow(TransferItem& row) {
        auto* button = ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(
            &row, "btn_Transfer");
        ASSERT_NE(button, nullptr);
        Tap(*button);
    }
    static bool Shown(const Engine::Component& root, std::string_view name) {
        auto* found =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(&root, name);
        return found != nullptr && found->GetSceneObject().ActiveSelf();
    }
    static std::string TextOf(const Engine::Component& root, std::string_view name) {
        auto* text = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(&root, name);
        return text != nullptr ? text->GetText() : std::string("(none)");
    }
    static bool InLobby(const Patient* patient) {
        const auto waiting = NPCController::Instance().GetPatientsInLobby();
        return std::find(waiting.begin(), waiting.end(), patient) != waiting.end();
    }

    std::unique_ptr<Engine::InputSimulator> hand;
};

// The free transfer, then a paid one, then one the player cannot pay, all by taps: the countdown
// reads "Instant" in the first frame, the free transfer starts the cooldown of 600 s and charges
// nothing, the next costs 3 hard currency and leaves the cooldown, and with 2 left nothing moves.
TEST_F(TransferPatients, FreeThenPaidThenTooLittle) {
    Start(8);
    ASSERT_FALSE(HasFatalFailure());
    WithThreeInTheLobby();
    ASSERT_FALSE(HasFatalFailure());
    LookAtTheButton();
    TransferButton* button = Button();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetSceneObject().ActiveInHierarchy());
    ASSERT_TRUE(ThePlayer().TransferCooldownIsOver());

    Tap(*button, true);
    TransferPatientsDialog& dialog = Dialog();
    ASSERT_TRUE(dialog.IsOpen());
    const std::string instant =
        QueloHospitalMobile::Language::LanguageLoader::Instance().GetTranslation("txt_Instant");
    EXPECT_EQ(TextOf(dialog, "txt_RefreshTime"), instant);
    EXPECT_TRUE(dialog.IsForFree());
    auto rows = dialog.Rows();
    ASSERT_EQ(rows.size(), NPCController::Instance().GetPatientsInLobby().size());
    ASSERT_GE(rows.size(), 3u);
    EXPECT_FALSE(Shown(dialog, "txt_Empty"));
    for (auto* row : rows) {
        EXPECT_TRUE(Shown(*row, "img_Transfer"));
        EXPECT_FALSE(Shown(*row, "panel_Price"));
    }

    Patient* first = rows.front()->Patient();
    TapRow(*rows.front());
    EXPECT_EQ(Hard(), 10) << "the free transfer charges nothing";
    const auto cooldown = ThePlayer().TransferCooldown();
    // 600 s from the tap, which lies the tap's frames (0.6 s) back; the saved time keeps whole
    // seconds.
    EXPECT_GT(ThePlayer().TransferCooldownRemaining(), 598.0);
    EXPECT_LE(ThePlayer().TransferCooldownRemaining(), 600.0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsLeaving());
    EXPECT_FALSE(dialog.IsOpen());
    ASSERT_NE(NPCController::Instance().LastTransferedDisease(), nullptr);
    EXPECT_EQ(NPCController::Instance().LastTransferedDisease(), first->Record().Disease());

    Run(1.0);
    Tap(*button, true);
    ASSERT_TRUE(dialog.IsOpen());
    EXPECT_FALSE(dialog.IsForFree());
    rows = dialog.Rows();
    ASSERT_FALSE(rows.empty());
    for (auto* row : rows) {
        EXPECT_NE(row->Patient(), first) << "a leaving patient is not offered again";
    }
    EXPECT_FALSE(Shown(*rows.front(), "img_Transfer"));
    EXPECT_TRUE(Shown(*rows.front(), "panel_Price"));
    EXPECT_EQ(TextOf(*rows.front(), "txt_Price"), "3");
    const auto left =
        std::chrono::duration_cast<std::chrono::seconds>(cooldown - Engine::Clock::UtcNow())
            .count();
    EXPECT_EQ(TextOf(dialog, "txt_RefreshTime"), NumberExtension::ToGameTime(left + 1))
        << "whole seconds, rounded up";
    Patient* second = rows.front()->Patient();
    TapRow(*rows.front());
    EXPECT_EQ(Hard(), 7);
    EXPECT_EQ(ThePlayer().TransferCooldown(), cooldown) << "a paid transfer keeps the cooldown";
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsLeaving());

    SetBalance(Currencies::HardCurrency, 2);
    Run(1.0);
    Tap(*button, true);
    ASSERT_TRUE(dialog.IsOpen());
    rows = dialog.Rows();
    ASSERT_FALSE(rows.empty());
    Patient* third = rows.front()->Patient();
    TapRow(*rows.front());
    EXPECT_EQ(Hard(), 2);
    EXPECT_EQ(ThePlayer().TransferCooldown(), cooldown);
    EXPECT_FALSE(third->IsLeaving());
    EXPECT_TRUE(InLobby(third));
    EXPECT_TRUE(DialogContainer::Instance().Get<InformationDialog>()->IsOpen())
        << "the not-enough prompt";
}

// A row whose patient has left since the rows were made charges nothing and moves no cooldown:
// the rows are made again without that patient. Pressing the button closes the open dialog.
TEST_F(TransferPatients, ARowWhosePatientLeftChargesNothing) {
    Start(8);
    ASSERT_FALSE(HasFatalFailure());
    WithThreeInTheLobby();
    ASSERT_FALSE(HasFatalFailure());
    ThePlayer().SetTransferCooldown(Engine::Clock::UtcNow() + std::chrono::seconds{300});
    LookAtTheButton();
    TransferButton* button = Button();
    ASSERT_NE(button, nullptr);
    Tap(*button, true);
    TransferPatientsDialog& dialog = Dialog();
    ASSERT_TRUE(dialog.IsOpen());
    const auto rows = dialog.Rows();
    ASSERT_GE(rows.size(), 2u);
    Patient* gone = rows.front()->Patient();
    ASSERT_NE(gone, nullptr);
    gone->Transfer();  // sent away meanwhile
    const auto cooldown = ThePlayer().TransferCooldown();
    TapRow(*rows.front());
    EXPECT_EQ(Hard(), 10);
    EXPECT_EQ(ThePlayer().TransferCooldown(), cooldown);
    EXPECT_TRUE(dialog.IsOpen());
    for (auto* row : dialog.Rows()) {
        EXPECT_NE(row->Patient(), gone);
    }
    // The dialog's backdrop covers the world: the tutorial presses the button.
    button->OnClick();
    Frames(1);
    EXPECT_FALSE(dialog.IsOpen());
}

// With every seat of the lobby taken, no waiting patient's pin stands over the button, seen from
// the starting view or with the camera on the button: a pin over it would take its taps.
TEST_F(TransferPatients, TheButtonStandsClearOfTheWaitingPatientsPins) {
    Start(8);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil(120, [] {
        const auto waiting = NPCController::Instance().GetPatientsInLobby();
        return waiting.size() >= 6 &&
               std::all_of(waiting.begin(), waiting.end(), [](const Patient* patient) {
                   return patient->State() == NonPlayerCharacter::NPCStates::Sit;
               });
    })) << "six patients seated in the lobby";
    Run(2.0);  // their pins grown to full size
    TransferButton* button = Button();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->GetSceneObject().ActiveInHierarchy());
    const auto onScreen = [](const Engine::Component& widget) {
        auto c = widget.GetSceneObject().GetComponent<Engine::RectTransform>()->GetWorldCorners();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& corner : c) {
            const auto at = Engine::Camera::Main()->WorldToScreenPoint(corner);
            x0 = std::min(x0, at.x);
            y0 = std::min(y0, at.y);
            x1 = std::max(x1, at.x);
            y1 = std::max(y1, at.y);
        }
        return std::array<float, 4>{x0, y0, x1, y1};
    };
    for (const char* view : {"the starting view", "the camera on the button"}) {
        SCOPED_TRACE(view);
        if (std::string(view) != "the starting view") {
            LookAtTheButton();
        }
        const auto target = onScreen(*button);
        for (Patient* patient : NPCController::Instance().GetPatientsInLobby()) {
            auto* pins = patient->GetPinHandler<QueloHospitalMobile::Hospital::UI::PinHandler>();
            ASSERT_NE(pins, nullptr);
            const auto pin = onScreen(*pins);
            EXPECT_FALSE(pin[0] < target[2] && target[0] < pin[2] && pin[1] < target[3] &&
                         target[1] < pin[3])
                << "the pin of the patient at x " << patient->GetTransform().Position().x
                << " covers the button";
        }
    }
}

// The button appears with level 5 and stays; below it a tap does nothing.
TEST_F(TransferPatients, TheButtonComesWithLevelFive) {
    Start(3);
    ASSERT_FALSE(HasFatalFailure());
    TransferButton* button = Button();
    ASSERT_NE(button, nullptr);
    const struct {
        int level;
        bool shown;
    } levels[] = {{3, false}, {4, false}, {5, true}, {6, true}};
    for (const auto& l : levels) {
        SCOPED_TRACE(l.level);
        if (ThePlayer().Level() < l.level) {
            ThePlayer().ForceLevelUpTo(l.level);
            Frames(2);
            DialogContainer::Instance().CloseAll();
            Run(1.0);  // the starter pack, which closing the level-up dialog opened, once
            DialogContainer::Instance().CloseAll();
            Run(1.0);
        }
        ASSERT_EQ(ThePlayer().Level(), l.level);
        EXPECT_EQ(button->IsVisible(), l.shown);
        EXPECT_EQ(button->GetSceneObject().ActiveSelf(), l.shown);
    }
}

}  // namespace
