// The doctor info dialog of a room's doctor in the played game: what it shows, the stamina
// ring's marks, the train, lobby and reload buttons and the skills help.
#include "DoctorsFixture.h"

#include "characters/doctors/Attribute.h"
#include "characters/doctors/Specification.h"
#include "characters/scene/Patient.h"
#include "core/prototypes/DoctorAttribute.h"
#include "core/prototypes/RecordReader.h"
#include "core/resources/SpriteResources.h"
#include "dialogs/doctors/DoctorDetailPanel.h"
#include "dialogs/doctors/DoctorInfoDialog.h"
#include "dialogs/doctors/DoctorLevelUpDialog.h"
#include "dialogs/doctors/DoctorProperty.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/processes/SaveTrigger.h"
#include "hospital/processes/Training.h"
#include "hospital/scene/HospitalRoof.h"
#include "tutorial/Controller.h"
#include "world_view/widgets/RoomDoctor.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>

namespace {

using NonPlayerCharacter::DoctorData;
using NonPlayerCharacter::Doctors::Attributes;
namespace UI = QueloHospitalMobile::UI;
namespace Prototype = QueloHospitalMobile::Prototype;

// Opens the doctor info dialog for the practice room's doctor and checks it through its named
// parts, the book balance, the doctor's holder and the save event. The tests first put books,
// tutorial state or stamina in place and then set the dialog up, either by a tap on the room's
// doctor widget or by calling Setup directly, because the dialog reflects the state it finds at
// that moment. The dialog and the tutorial controller are shared objects, so dialogs are closed
// between cases and the tutorial is reset after each test.
class DoctorInfoInTheGame : public QueloTest::DoctorsScene {
protected:
    void SetUp() override {
        DoctorsScene::SetUp();
        // Stops here if the base set-up failed fatally. The two checks after it let the tests use
        // the dialog and the doctor without testing for null again.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(Info(), nullptr);
        ASSERT_NE(DoctorIn(Practice()), nullptr);
    }
    void TearDown() override {
        // The controller is a single shared instance, so tutorials marked as played here would
        // otherwise still count in the next test.
        Tutorial::Controller::Instance().ResetForTests();
        DoctorsScene::TearDown();
    }
    static UI::DoctorInfoDialog* Info() {
        return QueloHospitalMobile::UI::DialogContainer::Instance().Get<UI::DoctorInfoDialog>();
    }
    // A room's holder lists patients too, so the cast picks the first record that is a doctor;
    // null if there is none. The shared pointer lets a test go on using the doctor after he has
    // left the room.
    static std::shared_ptr<DoctorData> DoctorIn(HospitalRoom& room) {
        for (const auto& record : room.Holder()->AllNPCs()) {
            if (auto doctor = std::dynamic_pointer_cast<DoctorData>(record)) {
                return doctor;
            }
        }
        return nullptr;
    }
    /// Marks the training tutorial played (or none), as a save holds it.
    static void PlayedTraining(bool played) {
        auto& tutorial = Tutorial::Controller::Instance();
        // Clears what an earlier case loaded, so that a case without the training tutorial does
        // not inherit it.
        tutorial.ResetForTests();
        // The identifiers are joined by a bar. The main tutorial is in both values, so the cases
        // differ in the training tutorial alone. Load has to come after this, since it takes up
        // the stored value.
        SaveHandler::Module()->Set<std::string>(
            "PlayedTutorials", played ? "MainTutorial|TrainingTutorial" : "MainTutorial");
        tutorial.Load();
    }
    /// Gives the doctor's stamina attribute a record with that maximum.
    static void StaminaMaximum(DoctorData& doctor, int maximum) {
        nlohmann::json row = {
            {"id", "stamina"},        {"type", "attribute"}, {"name", "attribute_stamina"},
            {"maxUpgrades", maximum}, {"bonusValue", 1.0},   {"value", 1.0}};
        // A fresh record for each call, put on this one attribute, so the maximum changes for this
        // doctor without editing a record that others may use.
        auto record = std::make_shared<Prototype::DoctorAttribute>();
        record->Read(Prototype::RecordReader(row));
        doctor.Attributes().Get(Attributes::Stamina)->SetPrototype(record);
    }
    static Engine::SceneObject* Named(const Engine::Component& root, std::string_view name) {
        auto* t =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(&root, name);
        return t != nullptr ? &t->GetSceneObject() : nullptr;
    }
    template <class T>
    static T* Part(const Engine::Component& root, std::string_view name) {
        Engine::SceneObject* object = Named(root, name);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    static std::string TextOf(const Engine::Component& root, std::string_view name) {
        auto* text = Part<Engine::Text>(root, name);
        return text != nullptr ? text->GetText() : std::string("<none>");
    }
    // Compares with the shared black and white material. A missing image also gives false, so a
    // false result alone does not prove that the part exists.
    static bool BlackAndWhite(const Engine::Component& root, std::string_view name) {
        auto* image = Part<Engine::Image>(root, name);
        return image != nullptr &&
               image->GetMaterial() == SpriteResources::Instance().GetBlackAndWhiteShader();
    }
    /// Opens the dialog as the player does: a tap on a point of the room's doctor widget that
    /// nothing else covers (the room's details may lie over part of it once it has the focus).
    void TapTheDoctorOf(HospitalRoom& room) {
        auto* widget = ComponentExtensions::GetComponentInAnchestor<
            QueloHospitalMobile::Hospital::UI::RoomDoctor>(&room);
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->GetSceneObject().ActiveInHierarchy());
        auto* events = Engine::EventSystem::Current();
        ASSERT_NE(events, nullptr);
        const auto c =
            widget->GetSceneObject().GetComponent<Engine::RectTransform>()->GetWorldCorners();
        std::string covered;
        // Tries the centre first and then points at 30 and 70 percent of each side, nine at most,
        // all well inside the widget's edges.
        for (float u : {0.5f, 0.3f, 0.7f}) {
            for (float v : {0.5f, 0.3f, 0.7f}) {
                // Corner 0 is the origin, and the edges to corners 3 and 1 are the two axes, so
                // the point stays on the widget however it is turned. With u and v at 0.5 it is
                // the centre.
                const Engine::Vector3 world = c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
                const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(world);
                Engine::SceneObject* hit = events->Raycast({s.x, s.y});
                bool onWidget = false;
                // The ray may hit a child of the widget, so the parents are walked up to the root;
                // the flag stays set once the widget has been met.
                for (auto* t = hit != nullptr ? &hit->GetTransform() : nullptr; t != nullptr;
                     t = t->Parent()) {
                    onWidget = onWidget || &t->GetSceneObject() == &widget->GetSceneObject();
                }
                if (onWidget) {
                    hand->Click({s.x, s.y});
                    // Gives the dialog time to open before the caller looks at it.
                    Frames(12);
                    return;
                }
                covered = hit != nullptr ? hit->Name() : "nothing";
            }
        }
        // This leaves only the helper, not the test; the callers therefore assert that the dialog
        // is open right after the tap.
        FAIL() << "the doctor widget is covered by " << covered;
    }
    void CloseInfo() {
        Info()->Close();
        Frames(12);
    }
};

// Each opening shows the doctor: "Dr. " and name, level, room icon, the books towards the next
// training and its price; the bar is full from the price on. Tapped twice from the room, the
// ring keeps its marks.
TEST_F(DoctorInfoInTheGame, TheRoomsDoctorWidgetOpensTheDoctorWithTheBooksTowardsTraining) {
    auto doctor = DoctorIn(Practice());
    struct Case {
        int books;
        const char* shown;
        bool full;
    };
    // The price is two books. Ten give 5, which is cut to a full bar; two give exactly 1, the
    // lowest balance that counts as full; one gives 0.5.
    for (const Case& c : {Case{10, "10/2", true}, Case{2, "2/2", true}, Case{1, "1/2", false}}) {
        SCOPED_TRACE(c.books);
        SetBalance(Currencies::Books, c.books);
        TapTheDoctorOf(Practice());
        ASSERT_TRUE(Info()->IsOpen());
        EXPECT_EQ(Info()->Room(), &Practice());
        EXPECT_EQ(Info()->Data(), doctor);
        EXPECT_EQ(TextOf(*Info(), "txt_DoctorName"), "Dr. " + doctor->Name());
        EXPECT_EQ(TextOf(*Info(), "txt_DoctorLevel"), "1");
        EXPECT_EQ(TextOf(*Info(), "txt_TrainingCosts"), "2");
        EXPECT_EQ(TextOf(*Info(), "txt_BookValue"), c.shown);
        EXPECT_EQ(Named(*Info(), "slider_Full")->ActiveSelf(), c.full);
        EXPECT_FLOAT_EQ(Part<Engine::Slider>(*Info(), "slider_Statusbar")->Value(),
                        std::min(1.0f, static_cast<float>(c.books) / 2.0f));
        auto* icon = Part<Engine::Image>(*Info(), "img_CurrentRoomIcon");
        ASSERT_NE(icon->GetSprite(), nullptr);
        EXPECT_NE(icon->GetSprite()->Name().find("general_medical_practice"), std::string::npos);
        // Five levels make a step of 360 / 5 = 72 degrees, so the marks stand at 72, 144, 216 and
        // 288.
        EXPECT_EQ(Info()->StaminaMarks().size(), 4U) << "stamina has five levels";
        auto* details = Part<UI::DoctorDetailPanel>(*Info(), "panel_DoctorDetails");
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->WidgetCount(),
                  static_cast<std::size_t>(doctor->Attributes().Count() +
                                           doctor->Specifications().Count()));
        // The next pass taps the room's widget again, so the dialog must be out of the way first.
        CloseInfo();
    }
}

// The ring has a mark every 360 ÷ m whole degrees (at least 1) after the first, none for m of 0
// or less; the fill is the stamina over m, within 0 and 1. The marks stay the same objects
// while m stays, over openings.
TEST_F(DoctorInfoInTheGame, TheStaminaRingsMarksFollowTheMaximum_Table) {
    auto doctor = DoctorIn(Practice());
    struct Case {
        int maximum;
        std::size_t marks;
        int step;
    };
    // A maximum of 1 steps 360 degrees and lands on the start, so it has no mark. For 7 the step
    // is cut from 51.4 to 51, which leaves room for a seventh mark at 357. For 400 the division
    // gives 0 and is raised to 1, so the marks run from 1 to 359.
    const Case cases[] = {{0, 0, 0},  {1, 0, 360}, {4, 3, 90},
                          {5, 4, 72}, {7, 7, 51},  {400, 359, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximum);
        StaminaMaximum(*doctor, c.maximum);
        EXPECT_EQ(UI::DoctorInfoDialog::MarkStep(c.maximum), c.step);
        std::vector<Engine::SceneObject*> first;
        // Several openings are needed, because marks added anew at each one would only show from
        // the second on.
        for (int opening = 1; opening <= 5; ++opening) {
            Info()->Setup(&Practice());
            Info()->Open();
            Frames(2);
            const auto marks = Info()->StaminaMarks();
            ASSERT_EQ(marks.size(), c.marks) << "opening " << opening;
            if (opening == 1) {
                first = marks;
            }
            // Compares addresses, so marks that were destroyed and rebuilt at the same angles
            // would fail too.
            EXPECT_EQ(marks, first) << "the same marks at opening " << opening;
            auto* separator = Named(*Info(), "img_StaminaSeperator");
            ASSERT_NE(separator, nullptr);
            // With a maximum of 0 or less even the template is hidden, while a maximum of 1 still
            // shows it without copies.
            EXPECT_EQ(separator->ActiveSelf(), c.maximum > 0);
            const auto* parent = separator->GetTransform().Parent();
            std::size_t named = 0;
            for (std::size_t i = 0; i < parent->GetSceneObject().ChildCount(); ++i) {
                // The copies bear the template's own name, so they are counted together with it
                // among the siblings: five objects for a maximum of 5.
                named += parent->GetSceneObject().GetChild(i).Name() == "img_StaminaSeperator";
            }
            EXPECT_EQ(named, c.marks + 1) << "the template and its copies, nothing piled up";
            for (std::size_t i = 0; i < marks.size(); ++i) {
                const float angle = marks[i]->GetTransform().LocalEulerAngles().z;
                const float expected = static_cast<float>(c.step * static_cast<int>(i + 1));
                // The angle is brought into 0 to 360 before comparing, so a mark turned by -72
                // degrees matches the expected 288.
                EXPECT_NEAR(std::fmod(angle + 360.0f, 360.0f), expected, 0.01f) << "mark " << i;
            }
            const float fill = Part<Engine::Image>(*Info(), "img_StaminaFull")->FillAmount();
            // The maximum is tested first to avoid dividing by zero. The clamp matters when the
            // current stamina exceeds a small maximum, where the ring must stay at 1.
            const float wanted = c.maximum > 0
                                     ? std::clamp(static_cast<float>(doctor->CurrentStamina()) /
                                                      static_cast<float>(c.maximum),
                                                  0.0f, 1.0f)
                                     : 0.0f;
            EXPECT_FLOAT_EQ(fill, wanted);
            Info()->Close();
            Frames(12);
        }
        // The portrait lies over the ring.
        auto* portrait = Named(*Info(), "panel_DoctorImage");
        const auto* ring = portrait->GetTransform().Parent();
        // Later siblings are drawn over earlier ones, so the portrait has to be the ring's last
        // child.
        EXPECT_EQ(portrait->SiblingIndex() + 1, ring->GetSceneObject().ChildCount());
    }
}

// The train button needs the training tutorial played, the next training's retraining books,
// no patient in the room, and a doctor neither fully trained nor training; otherwise it is
// drawn black and white and does nothing. Sending to the lobby is refused during a treatment.
TEST_F(DoctorInfoInTheGame, TheTrainButtonsGate_Table) {
    auto doctor = DoctorIn(Practice());
    struct Case {
        const char* what;
        bool played;
        int books;
        bool patient;
        bool trainable;
    };
    // Each refused case spoils a single condition of the first one, so a refusal can be traced to
    // that condition. One book is enough to enable the button although the training itself costs
    // two; the test after this one relies on that.
    const Case cases[] = {
        {"all set", true, 10, false, true},
        {"the tutorial not played", false, 10, false, false},
        {"no books", true, 0, false, false},
        {"one book: the retraining price", true, 1, false, true},
        {"a patient in the room", true, 10, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayedTraining(c.played);
        SetBalance(Currencies::Books, c.books);
        std::shared_ptr<NonPlayerCharacter::NPCData> patient;
        if (c.patient) {
            auto* made = NonPlayerCharacter::NPCController::Instance().CreateFirstPatient();
            ASSERT_NE(made, nullptr);
            patient = made->Data();
            // The patient joins the room before Setup, because the gate is judged from the room as
            // it is then.
            Practice().Holder()->Add(patient);
        }
        Info()->Setup(&Practice());
        Info()->Open();
        EXPECT_EQ(Info()->CanTrain(), c.trainable);
        auto* train = Part<Engine::Button>(*Info(), "btn_DoctorTrain");
        EXPECT_EQ(train->Interactable(), c.trainable);
        EXPECT_EQ(BlackAndWhite(*Info(), "btn_DoctorTrain"), !c.trainable);
        // The reload button has no such condition, so it must keep its colour and stay usable in
        // every case.
        EXPECT_FALSE(BlackAndWhite(*Info(), "btn_Reload"));
        EXPECT_TRUE(Part<Engine::Button>(*Info(), "btn_Reload")->Interactable());
        if (patient != nullptr) {
            // The patient case comes last in the table. Left in the room, the patient would block
            // training below and hide whether the fully trained check works at all.
            Practice().Holder()->Remove(*patient);
        }
        Info()->Close();
        Frames(12);
    }
    // A fully trained doctor has nothing to learn: three specialisations, every attribute at
    // its top.
    PlayedTraining(true);
    // Tutorial and books are both in order here and the room is free of the patient, so only the
    // doctor's own skills can forbid the training.
    SetBalance(Currencies::Books, 10);
    for (const char* room : {"cardiology", "dentistry", "neurology"}) {
        // Stops at three specialisations and skips one he already has; a doctor who starts with
        // one other room gets two of these.
        if (doctor->Specifications().Count() < 3 && !doctor->Specifications().Contains(room)) {
            doctor->Specifications().Add(
                std::make_shared<NonPlayerCharacter::Doctors::Specification>(room, 1));
        }
    }
    for (const auto& attribute : doctor->Attributes()) {
        attribute->SetLevel(attribute->MaxLevel());
    }
    // Runs after the additions, so the new specialisations, which start at level 1, are raised to
    // their top as well.
    for (const auto& specification : doctor->Specifications()) {
        specification->SetLevel(specification->MaxLevel());
    }
    ASSERT_TRUE(doctor->IsFullyTrained());
    // Setup alone has to settle the gate and the button; the dialog is not opened here.
    Info()->Setup(&Practice());
    EXPECT_FALSE(Info()->CanTrain());
    EXPECT_FALSE(Part<Engine::Button>(*Info(), "btn_DoctorTrain")->Interactable());
}

// Train charges the training's books first, then the doctor goes to the roof and trains for
// the next level's time; too few books open the not-enough prompt and change nothing.
TEST_F(DoctorInfoInTheGame, TrainChargesTheBooksThenTheDoctorTrainsOnTheRoof) {
    auto doctor = DoctorIn(Practice());
    PlayedTraining(true);
    // One book passes the button's gate but not the price of two, which is the only way to reach
    // the prompt through a tap.
    SetBalance(Currencies::Books, 1);
    TapTheDoctorOf(Practice());
    ASSERT_TRUE(Info()->IsOpen());
    TapNamed(*Info(), "btn_DoctorTrain", 12);
    EXPECT_EQ(ThePlayer().Get(Currencies::Books), 1) << "nothing charged";
    EXPECT_TRUE(Info()->IsOpen());
    ASSERT_NE(Information(), nullptr);
    EXPECT_TRUE(Information()->IsOpen()) << "the not-enough prompt";
    EXPECT_FALSE(doctor->IsInTraining());
    // The prompt is closed first so that it does not lie over the button for the next tap.
    Information()->Close();
    Frames(12);

    SetBalance(Currencies::Books, 10);
    // The dialog stayed open under the prompt, so setting it up again with the new balance is
    // enough and Open is not called.
    Info()->Setup(&Practice());
    TapNamed(*Info(), "btn_DoctorTrain", 12);
    EXPECT_EQ(ThePlayer().Get(Currencies::Books), 8) << "the training's two books";
    EXPECT_FALSE(Info()->IsOpen());
    // The doctor's holder is seen through a general type; the cast to the kind that knows its
    // parent gives null if he is held by something else.
    const auto* holder = dynamic_cast<const NonPlayerCharacter::NPCHolderData*>(doctor->Holder());
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->Parent(), nullptr);
    EXPECT_TRUE(holder->Parent()->IsRoof());
    std::shared_ptr<QueloHospitalMobile::Processes::Training> training;
    // The training does not exist as soon as the button is tapped, so the loop waits for it. It
    // ends at the first sign of one or after 1800 passes of 33 ms, which is 59.4 seconds on this
    // clock, so a doctor who never starts fails the test instead of hanging it.
    for (int i = 0; i < 60 * 30 && training == nullptr; ++i) {
        clock.Advance(std::chrono::milliseconds{33});
        Frames(1);
        training = doctor->Processor().FirstOrDefault<QueloHospitalMobile::Processes::Training>();
    }
    ASSERT_NE(training, nullptr) << "no training on the roof";
    EXPECT_EQ(training->Duration(), 600);
}

// The lobby button sends a doctor to the lobby and saves; an exhausted doctor without a break
// room closes the dialog with the break-room message. Reload closes it; the info button opens
// and closes the skills help.
TEST_F(DoctorInfoInTheGame, TheLobbyReloadAndInfoButtons) {
    auto doctor = DoctorIn(Practice());
    Info()->Setup(&Practice());
    Info()->Open();
    auto* help = QueloHospitalMobile::UI::DialogContainer::Instance()
                     .Get<UI::DoctorSkillInformationDialog>();
    ASSERT_NE(help, nullptr);
    TapNamed(*Info(), "btn_Info", 12);
    EXPECT_TRUE(help->IsOpen());
    // The help is closed again before the next button of the info dialog is tapped.
    help->Close();
    Frames(12);

    TapNamed(*Info(), "btn_Reload", 12);
    EXPECT_FALSE(Info()->IsOpen());

    // No stamina left makes the doctor exhausted; it is set before Setup so that the lobby button
    // is drawn accordingly.
    doctor->SetCurrentStamina(0);
    Info()->Setup(&Practice());
    Info()->Open();
    EXPECT_FALSE(Part<Engine::Button>(*Info(), "btn_AttachToLobby")->Interactable());
    EXPECT_TRUE(BlackAndWhite(*Info(), "btn_AttachToLobby"));
    // The button is not interactable now, so the handler is called directly to reach the message
    // about the break room.
    Info()->OnAttachToLobby();
    Frames(12);
    EXPECT_FALSE(Info()->IsOpen());
    ASSERT_NE(Information(), nullptr);
    EXPECT_TRUE(Information()->IsOpen()) << "no break room";
    Information()->Close();
    Frames(12);

    // Full stamina takes the doctor out of the exhausted case, so the same button must now work by
    // a tap.
    doctor->SetCurrentStamina(doctor->MaxStamina());
    Info()->Setup(&Practice());
    Info()->Open();
    int saves = 0;
    // Counts saves through a reference to the local above, which is declared first and so is
    // destroyed after the handle kept here.
    auto saving = SaveHandler::Module()->BeforeSave.Add([&] { ++saves; });
    TapNamed(*Info(), "btn_AttachToLobby", 12);
    // At least one, because further saves during the twelve frames are no fault.
    EXPECT_GE(saves, 1) << "saved at the frame's end";
    EXPECT_FALSE(Info()->IsOpen());
    const auto* holder = dynamic_cast<const NonPlayerCharacter::NPCHolderData*>(doctor->Holder());
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->Parent()->IsLobby());
}

// The dialogs and templates carry the parts their code finds by name.
TEST_F(DoctorInfoInTheGame, TheDoctorDialogsCarryTheirParts_Table) {
    struct Case {
        const char* dialog;
        std::vector<const char*> parts;
    };
    auto& dialogs = QueloHospitalMobile::UI::DialogContainer::Instance();
    // Passes a missing dialog on as a null object, so the failure shows up in the loop below under
    // that dialog's name instead of as a crash while the map is built.
    const auto objectOf = [](const Engine::Component* dialog) {
        return dialog != nullptr ? &dialog->GetSceneObject() : nullptr;
    };
    // The keys must match the names in the table exactly, since the lookup with at throws for an
    // unknown one.
    const std::map<std::string, Engine::SceneObject*> found{
        {"dialog_DoctorInfo", objectOf(dialogs.Get<UI::DoctorInfoDialog>())},
        {"dialog_DoctorLevelUp", objectOf(dialogs.Get<UI::DoctorLevelUpDialog>())},
        {"dialog_DoctorSkillInformation",
         objectOf(dialogs.Get<UI::DoctorSkillInformationDialog>())},
    };
    // The portrait, the two widget places and the note appear under both the info and the level-up
    // dialog, as each carries a detail panel of its own. A part renamed in a template has to be
    // renamed here and in the code that looks it up.
    const Case cases[] = {
        {"dialog_DoctorInfo", {"btn_DoctorTrain",
                               "btn_AttachToLobby",
                               "slider_Statusbar",
                               "slider_Full",
                               "txt_BookValue",
                               "img_CurrentRoomIcon",
                               "btn_Reload",
                               "btn_Info",
                               "btn_Close",
                               "txt_DoctorName",
                               "txt_DoctorLevel",
                               "img_ActionIcon",
                               "txt_TrainingCosts",
                               "img_StaminaFull",
                               "img_StaminaSeperator",
                               "panel_DoctorImage",
                               "panel_DoctorDetails",
                               "img_DoctorPortrait",
                               "panel_Attributes",
                               "panel_Specifications",
                               "txt_NoSpecifications"}},
        {"dialog_DoctorLevelUp",
         {"panel_SkillOptions", "panel_Options", "btn_RefreshHC", "txt_RefreshPriceHC", "btn_Apply",
          "btn_Info", "img_Shine", "txt_DoctorName", "txt_DoctorLevel", "panel_DoctorDetails",
          "img_DoctorPortrait", "panel_Attributes", "panel_Specifications",
          "txt_NoSpecifications"}},
        {"dialog_DoctorSkillInformation", {"btn_Close", "txt_Description"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        Engine::SceneObject* dialog = found.at(c.dialog);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Name(), c.dialog);
        for (const char* part : c.parts) {
            // Not a fatal check, so one run lists all the missing parts of a dialog.
            EXPECT_NE(Named(dialog->GetTransform(), part), nullptr) << part;
        }
    }
}

}  // namespace
