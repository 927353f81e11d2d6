// The level-up dialog of a doctor whose training is over, in the played game: its options,
// margins and choice, a new choice for premium currency, and Apply.
#include "DoctorsFixture.h"

#include "characters/doctors/Attribute.h"
#include "characters/doctors/Specification.h"
#include "core/language/LanguageRefresher.h"
#include "dialogs/doctors/DoctorLevelUpDialog.h"
#include "dialogs/doctors/DoctorProperty.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "engine/log/LogType.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "foundation/StringExtension.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/SaveTrigger.h"
#include "hospital/processes/Training.h"
#include "hospital/scene/HospitalRoof.h"

#include <stdexcept>

namespace {

using NonPlayerCharacter::DoctorData;
using NonPlayerCharacter::Doctors::Attributes;
using NonPlayerCharacter::Doctors::Specification;
using NonPlayerCharacter::Doctors::SpecificationSelection;
namespace UI = QueloHospitalMobile::UI;

// Every test starts with the dialog closed and the practice's doctor in hand. The dialog is
// fetched anew on each use, so no pointer to it or its options is kept by the fixture.
class DoctorLevelUpInTheGame : public QueloTest::DoctorsScene {
protected:
    void SetUp() override {
        DoctorsScene::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be asked for here. Without this check the loop below would run on a game that was not
        // set up.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(LevelUp(), nullptr);
        // The holder's records are of several kinds. The cast gives null for those that are not
        // doctors, and if there were more than one doctor the last would be kept.
        for (const auto& record : Practice().Holder()->AllNPCs()) {
            if (auto found = std::dynamic_pointer_cast<DoctorData>(record)) {
                doctor = found;
            }
        }
        ASSERT_NE(doctor, nullptr);
    }
    static UI::DoctorLevelUpDialog* LevelUp() {
        return QueloHospitalMobile::UI::DialogContainer::Instance().Get<UI::DoctorLevelUpDialog>();
    }
    // Gives null when no part below the root has the name. Several tests use the result at once,
    // so renaming a part in the template means renaming it in them too.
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
    static std::vector<UI::DoctorOption*> Options() { return LevelUp()->OptionsPanel()->Items(); }
    // The pointers do not own the properties and are compared by address. Two equal lists
    // therefore mean the same property objects in the same order, not just picks of the same type
    // and level.
    static std::vector<const NonPlayerCharacter::Doctors::IDoctorProperty*> Offered() {
        std::vector<const NonPlayerCharacter::Doctors::IDoctorProperty*> out;
        for (auto* option : Options()) {
            out.push_back(option->Property().get());
        }
        return out;
    }
    /// Trains the doctor on the roof until the training is over (600 s on the clock).
    void FinishATraining() {
        auto* tower = QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
        auto* npc = NPC();
        ASSERT_NE(npc, nullptr);
        npc->AttachToRoom(tower->Roof());
        doctor->Train();
        // Waits at most 1800 steps of 33 ms, about 59 s of game time, and stops at the first look
        // that finds the training running. The clock and the frames are moved together, since the
        // doctor needs both to get going.
        for (int i = 0; i < 60 * 30 && !(training && training->IsRunning()); ++i) {
            clock.Advance(std::chrono::milliseconds{33});
            Frames(1);
            training =
                doctor->Processor().FirstOrDefault<QueloHospitalMobile::Processes::Training>();
        }
        ASSERT_NE(training, nullptr) << "the training never started on the roof";
        // The clock jumps by the whole duration without running a frame, so the processes are
        // refreshed by hand before the training is asked whether it can be collected.
        clock.AdvanceSeconds(training->Duration());
        QueloHospitalMobile::Processes::ProcessMediator::RefreshAll();
        ASSERT_TRUE(training->CanBeCollected());
    }
    // Finds the doctor's figure in the scene by the identifier of his record. It is looked up on
    // each call and may be null, which FinishATraining checks before it moves him.
    NonPlayerCharacter::Doctor* NPC() const {
        return NonPlayerCharacter::NPCController::Instance().Get<NonPlayerCharacter::Doctor>(
            doctor->Identifier());
    }

    // Set in SetUp and never null in a test body, as SetUp fails otherwise.
    std::shared_ptr<DoctorData> doctor;
    // Stays null until FinishATraining has run, so only tests that call it first may use this.
    std::shared_ptr<QueloHospitalMobile::Processes::Training> training;
};

// The doctor's level-up opens the dialog with the doctor's next level, the price of a new
// choice and his picks, the first chosen; closed and opened again without a new choice, the
// picks are the same.
TEST_F(DoctorLevelUpInTheGame, ALevelUpOpensTheDialogWithTheDoctorsRememberedPicks) {
    // No training has run here: the event alone opens the dialog. The doctor is still at level 1,
    // which is why the next level shown below is 2.
    doctor->FireLevelUp();
    Frames(2);
    ASSERT_TRUE(LevelUp()->IsOpen());
    EXPECT_EQ(LevelUp()->Doctor(), doctor);
    EXPECT_EQ(TextOf(*LevelUp(), "txt_DoctorName"), "Dr. " + doctor->Name());
    EXPECT_EQ(TextOf(*LevelUp(), "txt_DoctorLevel"), "2");
    EXPECT_EQ(TextOf(*LevelUp(), "txt_RefreshPriceHC"), "3");
    const auto options = Options();
    ASSERT_FALSE(options.empty());
    // At most two specialisations and one attribute are offered, which makes three.
    ASSERT_LE(options.size(), 3U);
    EXPECT_TRUE(options.front()->IsSelected());
    EXPECT_EQ(LevelUp()->SelectedProperty(), options.front()->Property());
    for (auto* option : options) {
        const auto& property = option->Property();
        ASSERT_NE(property, nullptr);
        // The object's name comes from the property's type, so a type of ear_nose_throat gives
        // OptionEarNoseThroat.
        EXPECT_EQ(option->GetSceneObject().Name(),
                  "Option" + StringExtension::FromUnderscoreToCamelCase(property->Type()));
        auto* preview = option->GetSceneObject().GetComponentInChildren<UI::DoctorProperty>();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(TextOf(*preview, "txt_Level"), "+1");
        // The preview is scaled by 0.85 * 1.25 = 1.0625 and the option around it by 0.85. The
        // small tolerance is for float rounding.
        EXPECT_NEAR(preview->GetTransform().LocalScale().x, 0.85f * 1.25f, 1e-5f);
        EXPECT_NEAR(option->GetTransform().LocalScale().x, 0.85f, 1e-5f);
    }
    // Taken before Close, because the options are gone once the dialog has closed and the picks
    // could not be read from them any more.
    const auto picks = Offered();
    LevelUp()->Close();
    Frames(12);
    EXPECT_TRUE(Options().empty()) << "the options go with the closed dialog";
    doctor->FireLevelUp();
    Frames(2);
    EXPECT_EQ(Offered(), picks);
}

// One option gets side margins of 200, two of 90, three of 8; of three specialisations only the
// first two are offered, then the attribute.
TEST_F(DoctorLevelUpInTheGame, TheOptionsAndTheirMarginsFollowTheirCount_Table) {
    // Opened directly and not through the doctor's level-up, so that the test itself fills the
    // panel with known properties.
    LevelUp()->Open();
    auto* panel = LevelUp()->OptionsPanel();
    ASSERT_NE(panel, nullptr);
    auto* row = Named(*panel, "panel_Options");
    ASSERT_NE(row, nullptr);
    auto* group = row->GetComponent<Engine::LayoutGroup>();
    ASSERT_NE(group, nullptr);
    // Called on the spot to find the doctor's own speed attribute. A null pointer is returned when
    // he has none, and the assertion after it stops the test.
    const auto speed = [&] {
        for (const auto& attribute : doctor->Attributes()) {
            if (attribute->AttributeType() == Attributes::Speed) {
                return attribute;
            }
        }
        return NonPlayerCharacter::Doctors::AttributePtr();
    }();
    ASSERT_NE(speed, nullptr);
    // The names are listed in the order of display, specialisations before the attribute, and the
    // margin is expected on the left and on the right alike.
    struct Case {
        int specialisations;
        bool attribute;
        std::vector<std::string> names;
        float margin;
    };
    // The first two cases show that the margin depends on how many options there are and not on
    // their kind. The last gives four candidates, drops dentistry as the third specialisation and
    // so ends with three options and a margin of 8.
    const Case cases[] = {
        {1, false, {"OptionCardiology"}, 200.0f},
        {0, true, {"OptionSpeed"}, 200.0f},
        {2, false, {"OptionCardiology", "OptionEarNoseThroat"}, 90.0f},
        {3, true, {"OptionCardiology", "OptionEarNoseThroat", "OptionSpeed"}, 8.0f},
    };
    const char* rooms[] = {"cardiology", "ear_nose_throat", "dentistry"};
    for (const Case& c : cases) {
        // The trace shows the number of options expected, so the first two cases both read 1 and
        // are told apart by the names in the message.
        SCOPED_TRACE(c.names.size());
        auto selection = std::make_shared<SpecificationSelection>();
        // The index runs into the list of rooms, so a case may ask for three specialisations at
        // most unless that list grows.
        for (int i = 0; i < c.specialisations; ++i) {
            selection->Add(std::make_shared<Specification>(rooms[i], 0));
        }
        // The panel is emptied first, so that the names read below belong to this case alone.
        panel->Clear();
        panel->Setup(c.attribute ? speed : nullptr, selection);
        std::vector<std::string> names;
        for (auto* option : panel->Items()) {
            names.push_back(option->GetSceneObject().Name());
        }
        EXPECT_EQ(names, c.names);
        EXPECT_FLOAT_EQ(group->padding.left, c.margin);
        EXPECT_FLOAT_EQ(group->padding.right, c.margin);
    }
    panel->Clear();
    panel->Setup(nullptr, std::make_shared<SpecificationSelection>());
    EXPECT_TRUE(panel->Items().empty()) << "nothing to offer";
}

// Choosing an option unchooses the others and shows only its hint and yellow face; choosing it
// again raises nothing; the attribute's hint names the attribute, a specialisation's the
// general one.
TEST_F(DoctorLevelUpInTheGame, OneOptionIsChosenAtATime) {
    LevelUp()->Open();
    auto* panel = LevelUp()->OptionsPanel();
    auto selection = std::make_shared<SpecificationSelection>();
    // With one specialisation and one attribute the order is known: options[0] is cardiology and
    // options[1] is stamina, which the rest of the test relies on.
    selection->Add(std::make_shared<Specification>("cardiology", 0));
    const auto stamina = [&] {
        for (const auto& attribute : doctor->Attributes()) {
            if (attribute->AttributeType() == Attributes::Stamina) {
                return attribute;
            }
        }
        return NonPlayerCharacter::Doctors::AttributePtr();
    }();
    panel->Setup(stamina, selection);
    Frames(15);  // opened and laid out
    auto options = panel->Items();
    ASSERT_EQ(options.size(), 2U);
    int selected = 0;
    // Listening starts after Setup has chosen the first option, so the count begins at 0 and holds
    // just the choices made from here on.
    auto heard = UI::DoctorOption::Selected.Add([&](const UI::DoctorPropertyPtr&) { ++selected; });
    // Reads the hint's language key and not its text, so the check does not depend on the language
    // shown.
    auto keyOf = [&](UI::DoctorOption& option) {
        auto* hint = Named(option, "txt_Hint");
        auto* refresher = hint->GetComponent<QueloHospitalMobile::Language::LanguageRefresher>();
        return refresher != nullptr ? refresher->LanguageId() : std::string();
    };
    EXPECT_EQ(keyOf(*options[0]), "txt_upgradehintspecification");
    EXPECT_EQ(keyOf(*options[1]), "txt_upgradehintstamina");
    // Gives the name of the button's picture, or nothing when it has none. The checks look for a
    // colour word inside the name and leave the rest of it free.
    auto face = [&](UI::DoctorOption& option) {
        auto* image = Named(option, "btn_DoctorOption")->GetComponent<Engine::Image>();
        return image->GetSprite() != nullptr ? image->GetSprite()->Name() : std::string();
    };
    options[0]->Select();
    EXPECT_EQ(selected, 0) << "the first was chosen already";
    // Goes through the button as a player would, where the call above used Select directly.
    TapNamed(*options[1], "btn_DoctorOption");
    EXPECT_EQ(selected, 1);
    EXPECT_FALSE(options[0]->IsSelected());
    EXPECT_TRUE(options[1]->IsSelected());
    EXPECT_EQ(LevelUp()->SelectedProperty(), stamina);
    EXPECT_NE(face(*options[1]).find("Yellow"), std::string::npos) << face(*options[1]);
    EXPECT_NE(face(*options[0]).find("Green"), std::string::npos) << face(*options[0]);
    EXPECT_TRUE(Named(*options[1], "panel_Hint")->ActiveSelf());
    EXPECT_FALSE(Named(*options[0], "panel_Hint")->ActiveSelf());
    // Takes no option: it clears the choice for all of them, and the dialog's chosen property goes
    // with it.
    UI::DoctorOption::Deselect();
    EXPECT_EQ(LevelUp()->SelectedProperty(), nullptr);
    EXPECT_FALSE(Named(*options[1], "panel_Hint")->ActiveSelf());
}

// A new choice costs the next level's premium price each time and brings new picks; with too
// little the prompt opens, nothing is charged and the picks stay.
TEST_F(DoctorLevelUpInTheGame, ANewChoiceIsChargedEachTimeAndNeedsThePremiumPrice) {
    doctor->FireLevelUp();
    Frames(15);
    ASSERT_TRUE(LevelUp()->IsOpen());
    // The price is 3, so a balance of 2 is one short.
    SetBalance(Currencies::HardCurrency, 2);
    const auto before = Offered();
    TapNamed(*LevelUp(), "btn_RefreshHC");
    EXPECT_EQ(ThePlayer().Get(Currencies::HardCurrency), 2);
    EXPECT_EQ(Offered(), before) << "the picks stay";
    ASSERT_NE(Information(), nullptr);
    EXPECT_TRUE(Information()->IsOpen());
    Information()->Close();
    Frames(12);

    // Two new choices cost 6 of the 7, leaving 4 after the first and 1 after the second. That last
    // 1 must still be there after the attempt in soft currency.
    SetBalance(Currencies::HardCurrency, 7);
    auto last = Offered();
    for (int refresh = 1; refresh <= 2; ++refresh) {
        LevelUp()->RefreshSelection(Currencies::HardCurrency);
        EXPECT_EQ(ThePlayer().Get(Currencies::HardCurrency), 7 - 3 * refresh);
        const auto now = Offered();
        ASSERT_FALSE(now.empty());
        // Each round is compared with the one before it and not with the first, so a refresh that
        // charged but kept its picks would be noticed in either round.
        EXPECT_NE(now, last) << "new picks, refresh " << refresh;
        EXPECT_TRUE(Options().front()->IsSelected());
        last = now;
    }
    LevelUp()->RefreshSelection(Currencies::SoftCurrency);
    EXPECT_EQ(ThePlayer().Get(Currencies::HardCurrency), 1) << "no price in soft currency";
    EXPECT_EQ(Offered(), last);
}

// Apply raises the chosen property, collects the training (level 2), sends the doctor to the
// lobby once, saves at the frame's end and closes; its button turns off at the first press.
TEST_F(DoctorLevelUpInTheGame, ApplyRaisesTheChoiceCollectsTheTrainingAndWalksOnce) {
    // Apply collects a training, so one has to be over before the dialog is opened.
    FinishATraining();
    ASSERT_FALSE(HasFatalFailure());
    doctor->FireLevelUp();
    Frames(2);
    ASSERT_TRUE(LevelUp()->IsOpen());
    const auto chosen = LevelUp()->SelectedProperty();
    ASSERT_NE(chosen, nullptr);
    // The first pick may be a specialisation the doctor does not have yet, which Apply adds at
    // level 1, or a property he has, which goes up by one. This must be asked before Apply, since
    // afterwards he has it in both cases.
    const bool newSpecialisation = dynamic_cast<const Specification*>(chosen.get()) != nullptr &&
                                   !doctor->Specifications().Contains(chosen->Type());
    // Kept as a number because the chosen object itself is raised, so its old level cannot be read
    // later.
    const int levelBefore = newSpecialisation ? 0 : chosen->Level();
    int saves = 0;
    auto saving = SaveHandler::Module()->BeforeSave.Add([&] { ++saves; });
    int walks = 0;
    // The event is raised for any character, so walks of others are left out by comparing with
    // this doctor's figure.
    auto attached = NonPlayerCharacter::NPC::Attached.Add(
        [&](NonPlayerCharacter::NPC& npc) { walks += &npc == NPC() ? 1 : 0; });
    auto* apply = Named(*LevelUp(), "btn_Apply")->GetComponent<Engine::Button>();
    apply->Press();
    EXPECT_FALSE(apply->Interactable()) << "off at once";
    // This second press comes before any frame has run, so it reaches the button while the first
    // is still being worked off. The level and the single walk checked below show that it had no
    // effect.
    apply->Press();
    Frames(2);
    EXPECT_EQ(doctor->Level(), 2);
    EXPECT_TRUE(training->IsCollected());
    if (newSpecialisation) {
        ASSERT_NE(doctor->Specifications().Get(chosen->Type()), nullptr);
        EXPECT_EQ(doctor->Specifications().Get(chosen->Type())->Level(), 1);
    } else {
        EXPECT_EQ(chosen->Level(), levelBefore + 1);
    }
    EXPECT_EQ(walks, 1) << "one walk to the lobby";
    const auto* holder = dynamic_cast<const NonPlayerCharacter::NPCHolderData*>(doctor->Holder());
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->Parent()->IsLobby());
    // By now the frame's end has passed, so the request to save must have been used up and not be
    // left waiting.
    EXPECT_FALSE(Orvane::Modules::Processes::SaveTrigger::Pending());
    EXPECT_GE(saves, 1) << "saved at the frame's end";
    EXPECT_EQ(LevelUp()->SelectedProperty(), nullptr);
    Frames(12);
    EXPECT_FALSE(LevelUp()->IsOpen());
    EXPECT_EQ(doctor->Level(), 2) << "applied once";
}

// An upgrade that cannot be applied leaves the training to be collected and the level as it was:
// the dialog stays open with new picks, the first chosen, and Apply on again, which then raises
// a real pick.
TEST_F(DoctorLevelUpInTheGame, AnUpgradeThatFailsKeepsTheTrainingAndOffersNewPicks) {
    // A property whose upgrade breaks, as a damaged record's would.
    class Broken final : public NonPlayerCharacter::Doctors::IDoctorProperty {
    public:
        // The property says it can be upgraded and is at 0 of 3, so nothing about its levels
        // speaks against the upgrade and the failure comes from Upgrade itself.
        [[nodiscard]] int Level() const override { return 0; }
        [[nodiscard]] int MaxLevel() const override { return 3; }
        [[nodiscard]] float NormalizedLevel() const override { return 0.0f; }
        [[nodiscard]] bool CanBeUpgraded() const override { return true; }
        void Upgrade() override { throw std::runtime_error("the record is damaged"); }
        [[nodiscard]] const std::string& Type() const override { return type; }

    private:
        std::string type = "Broken";
    };
    FinishATraining();
    ASSERT_FALSE(HasFatalFailure());
    doctor->FireLevelUp();
    Frames(2);
    ASSERT_TRUE(LevelUp()->IsOpen());
    const auto broken = std::make_shared<Broken>();
    // Raised by hand because no option stands for this property. The dialog takes its choice from
    // the event, so Apply will work on the broken one.
    UI::DoctorOption::Selected.Raise(broken);
    ASSERT_EQ(LevelUp()->SelectedProperty(), broken);
    auto* apply = Named(*LevelUp(), "btn_Apply")->GetComponent<Engine::Button>();
    {
        // The capture covers just the failing Apply. Both messages are wanted: the exception's own
        // text for the cause and the dialog's line for what was given up.
        Engine::LogCapture log;
        apply->Press();
        Frames(2);
        EXPECT_TRUE(log.Contains("the record is damaged"));
        EXPECT_TRUE(log.Contains("the chosen upgrade could not be applied"));
    }
    EXPECT_EQ(doctor->Level(), 1);
    EXPECT_FALSE(training->IsCollected());
    EXPECT_TRUE(training->CanBeCollected());
    EXPECT_TRUE(LevelUp()->IsOpen());
    EXPECT_TRUE(apply->Interactable());
    ASSERT_FALSE(Options().empty());
    EXPECT_NE(LevelUp()->SelectedProperty(), broken);
    EXPECT_EQ(LevelUp()->SelectedProperty(), Options().front()->Property()) << "the first chosen";

    // The same button is pressed again with a real pick. Level 2 now shows that the failed attempt
    // left the training fit to be collected.
    apply->Press();
    Frames(2);
    EXPECT_EQ(doctor->Level(), 2);
    EXPECT_TRUE(training->IsCollected());
}

}  // namespace
