// The doctor rows and their action button in the played game: the button's state by tab and
// by the doctor's processes, what each state does when pressed, the stamina ring's marks, the
// fill and the folding, and the templates they are made from.
#include "DoctorsFixture.h"

#include "characters/NPCRecords.h"
#include "characters/doctors/Attribute.h"
#include "characters/scene/NPCControllerExtension.h"
#include "core/player/GameUtility.h"
#include "core/prototypes/DoctorAttribute.h"
#include "core/prototypes/DoctorLevel.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "dialogs/doctors/DoctorActionButton.h"
#include "dialogs/doctors/DoctorProperty.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Training.h"
#include "hospital/scene/HospitalLobby.h"
#include "hospital/scene/HospitalRoof.h"

#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using NonPlayerCharacter::DoctorData;
using NonPlayerCharacter::NPCController;
using QueloHospitalMobile::Processes::Recovery;
using QueloHospitalMobile::Processes::Training;
using QueloHospitalMobile::UI::DoctorActionButton;
using States = DoctorActionButton::States;

// The rows of these tests hang under an object of their own and not in the dialog's list. Helpers
// build a row and put a doctor into training or rest, and the tests then choose a tab and look at
// the button.
class DoctorRows : public QueloTest::DoctorsScene {
protected:
    // The rows go while the game they were made in is still up, and the base class takes that down
    // afterwards. A test that made no row has no parent to destroy.
    void TearDown() override {
        if (parent.Get() != nullptr) {
            Engine::DestroyImmediate(parent.Get());
        }
        QueloTest::DoctorsScene::TearDown();
    }
    /// A row made from its template outside the dialog's list, set up for the record.
    DoctorUIItem& Row(const std::shared_ptr<DoctorData>& record, bool offerTemplate = false) {
        // The parent is made with the first row and shared by the later ones, so destroying it
        // removes every row of the test.
        if (parent.Get() == nullptr) {
            parent = Engine::Ref<Engine::SceneObject>(&Engine::SceneObject::Create("rows"));
        }
        const auto prefab = PrefabResources::Instance().Get(
            offerTemplate ? DoctorUIItem::kOfferTemplate : DoctorUIItem::kTemplate);
        auto& made = Engine::Instantiate(prefab, parent.Get());
        auto* row = made.GetComponent<DoctorUIItem>();
        // A fatal assertion cannot be used in a function that returns a value, so a broken
        // template ends the test by an exception.
        if (row == nullptr) {
            throw std::runtime_error("no row");
        }
        // Without a record the row stays as the template has it, for tests that set it up with an
        // offer or want to see it refuse a null.
        if (record != nullptr) {
            row->Setup(record);
        }
        return *row;
    }
    // Throws where there is no button, so callers can use the reference without a check.
    static DoctorActionButton& Button(const DoctorUIItem& row) {
        auto* button = row.ActionButton();
        if (button == nullptr) {
            throw std::runtime_error("no button");
        }
        return *button;
    }
    static std::string TextOf(const Engine::Component& root, std::string_view name) {
        auto* text = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(&root, name);
        return text != nullptr ? text->GetText() : "<none>";
    }
    // Makes a training that began the given time ago. With the usual 600 s, a start 0 s ago leaves
    // it all to run, while a start 700 s ago means it ended 100 s ago. It is handed to the doctor
    // before it is started, and one tick is run here so that no frame is needed.
    static std::shared_ptr<Training> Train(DoctorData& record, std::chrono::seconds ago,
                                           int duration = 600) {
        auto training = std::make_shared<Training>(duration, Engine::Clock::UtcNow() - ago);
        record.Processor().AddProcess(training);
        training->Start();
        training->Tick();
        return training;
    }
    // Makes a rest of 600 s that has just begun, or moves it to its end at once when it shall be
    // over, without touching the clock.
    static std::shared_ptr<Recovery> Rest(DoctorData& record, bool over) {
        auto recovery = std::make_shared<Recovery>(600, false);
        record.Processor().AddProcess(recovery);
        recovery->Start();
        if (over) {
            recovery->SetToEnd();
        }
        return recovery;
    }

    // Empty until Row is first called. Row and TearDown both ask for the object before using it.
    Engine::Ref<Engine::SceneObject> parent;
};

// The button's state follows the tab the row is shown on and the doctor's processes.
TEST_F(DoctorRows, TheButtonsStateByTabAndProcess_Table) {
    using Tab = DoctorTabTypes;
    // Works out the expected price from the prototypes: what the level after the doctor's own
    // requires, cut to a whole number. The test thus follows the game's data when the costs
    // change.
    const auto nextLevel = [](const DoctorData& record) {
        return std::to_string(static_cast<int>(
            QueloHospitalMobile::Prototype::PrototypesExtension::GetDoctorLevel(
                QueloHospitalMobile::Prototype::Prototypes::Instance(), record.Level() + 1)
                ->Required()
                .Value()));
    };
    struct Case {
        const char* name;
        Tab tab;
        // Brings the doctor into the wanted condition and runs before his row is made, so the row
        // sees the result from its first setup.
        std::function<void(DoctorData&)> prepare;
        bool openedForRoom;
        std::optional<States> expected;                       // none: the button is hidden
        std::function<std::string(const DoctorData&)> price;  // the price text, when it shows one
        bool inPractice = false;  // the practice's own doctor instead of a new one in the lobby
    };
    const auto none = [](DoctorData&) {};
    // The same doctor gives different buttons on different tabs: a training just begun shows Skip
    // on the treatment tab and on the training tab, where the remaining 600 s cost 5. When 700 s
    // have gone by the training is over and the button turns to Ready.
    const std::vector<Case> cases{
        {"treatment, in a practice without a patient",
         Tab::Treatment,
         none,
         false,
         States::Assigned,
         {},
         true},
        {"treatment, in training",
         Tab::Treatment,
         [this](DoctorData& r) { Train(r, std::chrono::seconds{0}); },
         false,
         States::Skip,
         {}},
        {"training, nothing running", Tab::Training, none, false, States::StartTraining, nextLevel},
        {"training, running with 600 s left", Tab::Training,
         [this](DoctorData& r) { Train(r, std::chrono::seconds{0}); }, false, States::Skip,
         [](const DoctorData&) { return std::string("5"); }},
        {"training, over",
         Tab::Training,
         [this](DoctorData& r) { Train(r, std::chrono::seconds{700}); },
         false,
         States::Ready,
         {}},
        {"training, fully trained",
         Tab::Training,
         [](DoctorData& r) {
             // Nothing may be left to train for the button to hide, so three specialisations are
             // given and all of them are taken to their top.
             for (const char* room : {"dermatology", "neurology", "cardiology"}) {
                 auto specification =
                     std::make_shared<NonPlayerCharacter::Doctors::Specification>(room, 1);
                 // Upgrades for as long as the specialisation allows it, so no maximum level has
                 // to be written here.
                 while (specification->CanBeUpgraded()) {
                     specification->Upgrade();
                 }
                 r.Specifications().Add(specification);
             }
             // The attributes count as well: each is set straight to its own maximum.
             for (const auto& attribute : r.Attributes()) {
                 attribute->SetLevel(attribute->MaxLevel());
             }
         },
         false,
         std::nullopt,
         {}},
        {"break, resting",
         Tab::Break,
         [this](DoctorData& r) { Rest(r, false); },
         false,
         States::Skip,
         {}},
        {"break, rest over",
         Tab::Break,
         [this](DoctorData& r) { Rest(r, true); },
         false,
         States::Empty,
         {}},
        {"assign, from the menu", Tab::Assign, none, false, States::Assign, {}},
        {"assign, for a room", Tab::Assign, none, true, States::Choose, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The practice's doctor is its first record, and the static cast relies on that. The other
        // cases take a doctor from the lobby, so what one case does to its doctor is not seen in
        // the next.
        auto record =
            c.inPractice
                ? std::static_pointer_cast<DoctorData>(Practice().Holder()->AllNPCs().at(0))
                : LobbyDoctor();
        c.prepare(*record);
        // Set in every case, as the dialog is shared by them all, and before Customize, because it
        // decides between Assign and Choose on the assign tab.
        Dialog().SetOpenedByRoom(c.openedForRoom ? Practice().Data()->RoomId() : "");
        auto& row = Row(record);
        row.Customize(c.tab);
        auto& button = Button(row);
        // A case without an expected state wants the button hidden, and its state is then not
        // looked at.
        EXPECT_EQ(button.GetSceneObject().ActiveSelf(), c.expected.has_value());
        if (c.expected) {
            EXPECT_EQ(button.State(), *c.expected);
        }
        // The empty state is left out, as it has no layout to be compared.
        if (c.expected && *c.expected != States::Empty) {
            ASSERT_NE(button.CurrentLayout(), nullptr);
            const std::string path(DoctorActionButton::LayoutPath(*c.expected));
            // The layout is named after the last part of its path. A path of a/b gives b, and one
            // without a slash is compared whole, since npos + 1 is 0.
            EXPECT_EQ(button.CurrentLayout()->Name(), path.substr(path.rfind('/') + 1));
        }
        // A case with a price must also expect a state, because the state is read here to pick the
        // text that carries the price.
        if (c.price) {
            EXPECT_EQ(TextOf(button, *c.expected == States::StartTraining ? "txt_TrainingCosts"
                                                                          : "txt_Price"),
                      c.price(*record));
        }
        // Whatever the button does, the training tab shows the middle part unfolded and the bottom
        // part not at all.
        if (c.tab == Tab::Training) {
            EXPECT_TRUE(row.MiddleVisible());
            EXPECT_FALSE(row.BottomVisible());
        }
    }
    Dialog().SetOpenedByRoom("");
}

// The treatment row's disease frame: the empty chair while the doctor's room has no patient,
// the patient's disease on its quality frame while it has one, and the chair again (no
// disease left over) once the patient has gone.
TEST_F(DoctorRows, TheTreatmentRowShowsThePatientsDiseaseOrTheEmptyChair) {
    auto* practice = Practice().Holder();
    auto* lobby = Tower().Lobby()->Holder();
    ASSERT_NE(practice, nullptr);
    ASSERT_NE(lobby, nullptr);
    auto doctor = std::static_pointer_cast<DoctorData>(practice->AllNPCs().at(0));
    std::shared_ptr<NonPlayerCharacter::PatientData> patient;
    // Takes the first patient who already has a disease, since without one there would be no
    // picture to compare.
    for (const auto& record : lobby->AllNPCs()) {
        if (auto p = std::dynamic_pointer_cast<NonPlayerCharacter::PatientData>(record);
            p != nullptr && p->Disease() != nullptr) {
            patient = p;
            break;
        }
    }
    ASSERT_NE(patient, nullptr) << "a new game's lobby has patients";
    // One row serves all three steps on purpose: a picture left over from the patient could not be
    // seen on a new row.
    auto& row = Row(doctor);
    // Throws with the name of the part that is missing, since the steps use the result at once.
    const auto image = [&](std::string_view name) {
        auto* found =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(&row, name);
        if (found == nullptr) {
            throw std::runtime_error("no " + std::string(name));
        }
        return found;
    };
    const auto spriteOf = [](const Engine::Image* i) {
        return i->GetSprite() ? i->GetSprite()->Name() : std::string("<none>");
    };
    const struct {
        const char* name;
        bool patientIn;
    } steps[] = {{"nobody yet", false}, {"a patient in the room", true}, {"he has gone", false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // The record leaves the lobby before it enters the practice, so it is never in two
        // holders. In the first step neither branch applies, as the patient is still in the lobby.
        if (step.patientIn && !practice->Contains(*patient)) {
            lobby->Remove(*patient);
            practice->Add(patient);
        } else if (!step.patientIn && practice->Contains(*patient)) {
            // He is not put back into the lobby. The test's own pointer keeps his record alive.
            practice->Remove(*patient);
        }
        // Called again after each move so that the row takes in who is in the room now.
        row.Customize(DoctorTabTypes::Treatment);
        auto* frame = image("img_DiseaseIcon");
        EXPECT_TRUE(frame->GetSceneObject().ActiveSelf());
        auto* disease = image("img_Disease");
        if (step.patientIn) {
            // The frame's sprite must carry the quality as a number, so a quality of 2 is looked
            // for as disease_bg_quality_2.
            EXPECT_NE(spriteOf(frame).find("disease_bg_quality_" +
                                           std::to_string(patient->DiseaseQualityValue())),
                      std::string::npos)
                << spriteOf(frame);
            EXPECT_TRUE(disease->GetSceneObject().ActiveSelf());
            EXPECT_NE(spriteOf(disease).find(patient->Disease()->Id()), std::string::npos)
                << spriteOf(disease);
        } else {
            EXPECT_NE(spriteOf(frame).find("disease_bg_none"), std::string::npos)
                << spriteOf(frame);
            EXPECT_FALSE(disease->GetSceneObject().ActiveSelf()) << "no picture over the chair";
        }
    }
}

// A folded row's middle part is not seen, so its attribute and specialisation widgets come when
// it first unfolds: one per property, named after it, none twice, and showing the doctor as he
// is by then (a level gained while folded).
TEST_F(DoctorRows, ThePropertyWidgetsComeWithTheMiddlePart) {
    auto record = LobbyDoctor();
    auto specification =
        std::make_shared<NonPlayerCharacter::Doctors::Specification>("dermatology", 1);
    record->Specifications().Add(specification);
    auto& row = Row(record);
    // Gives the names of a panel's children in their order, so a widget made twice would show up
    // as a longer list. Children that are destroyed but still listed are passed over, and a
    // missing panel gives an empty list like a panel without widgets.
    const auto widgetsOf = [](const DoctorUIItem& of, const char* panel) {
        std::vector<std::string> names;
        auto* holder = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
            of.GetComponent<Engine::Transform>(), panel);
        if (holder == nullptr) {
            return names;
        }
        for (std::size_t i = 0; i < holder->GetSceneObject().ChildCount(); ++i) {
            const auto& child = holder->GetSceneObject().GetChild(i);
            if (child.IsAlive()) {
                names.push_back(child.Name());
            }
        }
        return names;
    };
    const auto widgets = [&](const char* panel) { return widgetsOf(row, panel); };
    std::vector<std::string> attributes;
    // The expected names come from the factory that names the widgets, in the order of the
    // record's attributes.
    for (const auto& attribute : record->Attributes()) {
        attributes.push_back(
            QueloHospitalMobile::UI::DoctorPropertyFactory::GetName(attribute.get()));
    }
    ASSERT_FALSE(attributes.empty());
    const std::vector<std::string> specifications{"panel_SpecificationDermatology"};

    ASSERT_FALSE(row.MiddleVisible());
    // The row has its record already, yet no widget may exist while the middle part has not been
    // shown.
    EXPECT_TRUE(widgets("panel_Attributes").empty());
    row.FoldOrUnfold();
    ASSERT_TRUE(row.MiddleVisible());
    EXPECT_EQ(widgets("panel_Attributes"), attributes);
    EXPECT_EQ(widgets("panel_Specifications"), specifications);

    row.FoldIn();
    // The change is made while the row is folded: the specialisation goes from 1 to 2. Unfolding
    // again must show the new level on the existing widget and not add another one.
    specification->Upgrade();
    row.Setup(record);
    row.FoldOrUnfold();
    EXPECT_EQ(widgets("panel_Attributes"), attributes);
    EXPECT_EQ(widgets("panel_Specifications"), specifications);
    // Looked up only after the second unfolding, so this is the widget the player would see then.
    auto* shown = ComponentExtensions::GetComponentInAnchestorsByName<
        QueloHospitalMobile::UI::DoctorProperty>(row.GetComponent<Engine::Transform>(),
                                                 "panel_SpecificationDermatology");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(TextOf(*shown, "txt_Level"), "2");

    // The training tab shows every row unfolded: its widgets are there at once.
    auto& training = Row(LobbyDoctor());
    // The tab is chosen without a call to FoldOrUnfold, so the widgets must come from Customize.
    // The names can be compared with those of the first doctor, because they tell the attribute
    // and not the person.
    training.Customize(DoctorTabTypes::Training);
    EXPECT_TRUE(training.MiddleVisible());
    EXPECT_EQ(widgetsOf(training, "panel_Attributes"), attributes);
}

// Offer rows sell their doctor for its currency and keep their own background.
TEST_F(DoctorRows, AnOfferRowSellsItsDoctorForItsCurrency) {
    auto& store = QueloHospitalMobile::Offers::OfferController::Instance();
    for (const auto& offer : store.GetCurrentDoctorOffers(8)) {
        SCOPED_TRACE(offer->Identifier());
        // Made from the offer template and without a record, because the offer itself brings the
        // doctor.
        auto& row = Row(nullptr, true);
        // Read before Setup, so that the comparison below shows whether Setup changed the
        // background.
        const auto before = row.GetSceneObject().GetComponent<Engine::Image>()->GetSprite();
        row.Setup(offer);
        EXPECT_EQ(Button(row).State(),
                  offer->Currency() == Currencies::SoftCurrency ? States::BuySC : States::BuyHC);
        // The price is shown as a whole number, so the expected value is cut in the same way.
        EXPECT_EQ(TextOf(Button(row), "txt_Price"),
                  std::to_string(static_cast<int>(offer->Price().Value())));
        EXPECT_EQ(row.GetSceneObject().GetComponent<Engine::Image>()->GetSprite(), before)
            << "no light blue tint on an offer";
        EXPECT_EQ(row.Data(), offer->Doctor());
    }
    auto& empty = Row(nullptr, true);
    // Each null is given with its type to choose the overload it is meant for. Both must refuse it
    // with an exception and not leave a row without a doctor.
    EXPECT_THROW(empty.Setup(QueloHospitalMobile::Offers::OfferPtr{}), std::invalid_argument);
    EXPECT_THROW(empty.Setup(std::shared_ptr<NonPlayerCharacter::NPCData>{}),
                 std::invalid_argument);
}

// The stamina ring makes its marks once per maximum and keeps them: refreshing the row does not
// add more. The angle is summed up in single precision, so 7 marks end just short of 360.
TEST_F(DoctorRows, TheStaminaRingsMarksAreMadeOnceAndKept_Table) {
    struct Case {
        int maximum;
        std::vector<float> angles;  // empty: just the count below
        std::size_t count;
    };
    // The marks stand at multiples of 360 divided by the maximum, as long as the sum stays below
    // 360. A maximum of 4 gives 90, 180 and 270, and a maximum of 1 would reach 360 at once and
    // gives none. For 7 and 400 the rounded sum stays a little short of 360, so one more mark is
    // made than there are gaps to divide.
    const std::vector<Case> cases{
        {0, {}, 0},
        {1, {}, 0},
        {4, {90.0f, 180.0f, 270.0f}, 3},
        {5, {72.0f, 144.0f, 216.0f, 288.0f}, 4},
        {7, {}, 7},
        {400, {}, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximum);
        auto record = LobbyDoctor();
        auto json = record->ToJson();
        // The record's own value is set to 0 by way of its JSON, so that the maximum comes from
        // the prototype put in below.
        json["maxStamina"] = 0;
        record->FromJson(json);
        // A prototype is read from a short JSON text with the case's maximum as its number of
        // upgrades, so the test does not depend on the game's own data.
        auto stamina =
            QueloHospitalMobile::Prototype::ReadCollection<
                QueloHospitalMobile::Prototype::DoctorAttribute>(
                R"({"Data":[{"id":"stamina","type":"attribute","name":"attribute_stamina",)"
                R"("maxUpgrades":)" +
                std::to_string(c.maximum) + R"(,"bonusValue":1,"value":1}]})")
                .Data.at(0);
        // Has to come before the row is made, because Row already sets the record up and the marks
        // are made then.
        record->Attributes()
            .Get(NonPlayerCharacter::Doctors::Attributes::Stamina)
            ->SetPrototype(stamina);
        auto& row = Row(record);
        const auto marks = row.StaminaMarks();
        EXPECT_EQ(marks.size(), c.count);
        // Four more setups follow the one in Row, which makes the five of the message.
        for (int refresh = 0; refresh < 4; ++refresh) {
            row.Setup(record);
        }
        const auto after = row.StaminaMarks();
        // The lists hold the marks themselves, so this also fails when they were removed and made
        // anew in the same number.
        EXPECT_EQ(after, marks) << "the same marks after five refreshes";
        // Bounded by both lists, so that a missing mark is reported by the count above and is not
        // read past the end.
        for (std::size_t i = 0; i < c.angles.size() && i < after.size(); ++i) {
            EXPECT_NEAR(after[i]->GetComponent<Engine::RectTransform>()->ZRotation(), c.angles[i],
                        1e-3f);
        }
        if (c.maximum == 7) {
            EXPECT_GT(after.back()->GetComponent<Engine::RectTransform>()->ZRotation(), 359.99f)
                << "the last mark lies on the separator itself";
        }
        auto* full = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(
            &row, "img_StaminaFull");
        ASSERT_NE(full, nullptr);
        // Checked for every maximum including 0, where a division would give no number: NaN fails
        // both comparisons.
        EXPECT_GE(full->FillAmount(), 0.0f);
        EXPECT_LE(full->FillAmount(), 1.0f);
        if (c.maximum == 0) {
            EXPECT_EQ(full->FillAmount(), 0.0f);
        }
    }
}

// What each state does when pressed, and that a press acts once.
TEST_F(DoctorRows, EachStatePerformsItsAction) {
    auto& player = ThePlayer();
    {
        SCOPED_TRACE("start training: charged first, then the roof and the training");
        auto record = LobbyDoctor();
        int invoked = 0;
        // The event is raised for any doctor, so only this record is counted.
        auto heard = DoctorData::TrainingInvoked.Add(
            [&](DoctorData& r) { invoked += &r == record.get() ? 1 : 0; });
        // The dialog is opened although the row is not in it, because a training that starts must
        // close it.
        Dialog().Open();
        Frames(12);
        auto& row = Row(record);
        row.Customize(DoctorTabTypes::Training);
        ASSERT_EQ(Button(row).State(), States::StartTraining);
        // The training costs 2 books, so 1 is one short and the first press must change nothing
        // but the button's look.
        SetBalance(Currencies::Books, 1);
        Button(row).Perform();
        EXPECT_EQ(player.Get(Currencies::Books), 1) << "2 books needed: nothing charged";
        EXPECT_EQ(invoked, 0);
        EXPECT_TRUE(Information()->IsOpen()) << "the not-enough prompt";
        EXPECT_FALSE(Button(row).Interactable()) << "stays pressed until its state changes";
        Information()->Close();
        Frames(12);
        // Setting the same state again would keep the pressed look, so the button is taken through
        // the empty state to become usable again.
        Button(row).Setup(States::Empty);
        Button(row).Setup(States::StartTraining);
        // With 10 books a second charge would go through and leave 6. The 8 expected below shows
        // that just one press counted.
        SetBalance(Currencies::Books, 10);
        Button(row).Press();
        Button(row).Press();  // a second press does nothing more
        EXPECT_EQ(player.Get(Currencies::Books), 8);
        EXPECT_EQ(invoked, 1);
        auto* doctor =
            NPCController::Instance().Get<NonPlayerCharacter::Doctor>(record->Identifier());
        ASSERT_NE(doctor, nullptr);
        EXPECT_EQ(doctor->CurrentRoom(), Tower().Roof());
        EXPECT_FALSE(Dialog().IsOpen());
        Frames(12);
    }
    {
        SCOPED_TRACE("skip a training: 5 hard currency for 600 s");
        auto record = LobbyDoctor();
        auto training = Train(*record, std::chrono::seconds{0});
        auto& row = Row(record);
        row.Customize(DoctorTabTypes::Training);
        ASSERT_EQ(Button(row).State(), States::Skip);
        int skipped = 0;
        auto heard = training->RecievedSkiptime.Add([&](auto&) { ++skipped; });
        // One less than the price of 5, so the skip must be refused and the training must run on.
        SetBalance(Currencies::HardCurrency, 4);
        Button(row).Perform();
        EXPECT_EQ(ThePlayer().Get(Currencies::HardCurrency), 4);
        EXPECT_EQ(skipped, 0);
        // The limit of 590 leaves room for the little time that may pass, while a skip would have
        // brought the rest down to nothing.
        EXPECT_GT(training->Remaining(), 590.0f) << "nothing changes";
        Information()->Close();
        Frames(12);
        Button(row).Setup(States::Empty);
        Button(row).Setup(States::Skip);
        // Exactly the price is enough and leaves 0.
        SetBalance(Currencies::HardCurrency, 5);
        Button(row).Perform();
        EXPECT_EQ(ThePlayer().Get(Currencies::HardCurrency), 0);
        EXPECT_EQ(skipped, 1);
        // Neither Setup nor Customize is called in between, so the row must have heard of the skip
        // by itself.
        EXPECT_EQ(Button(row).State(), States::Ready) << "the row follows the skip";
    }
    {
        SCOPED_TRACE("ready: a finished training opens the level-up and is not collected");
        auto record = LobbyDoctor();
        auto training = Train(*record, std::chrono::seconds{700});
        auto& row = Row(record);
        row.Customize(DoctorTabTypes::Training);
        ASSERT_EQ(Button(row).State(), States::Ready);
        int levelUps = 0;
        auto heard = DoctorData::ShallLevelUp.Add([&](DoctorData&) { ++levelUps; });
        // Pressing the ready button just announces the level-up. The training is still uncollected
        // afterwards, since collecting it belongs to the choice made in the dialog.
        Button(row).Perform();
        EXPECT_EQ(levelUps, 1);
        EXPECT_FALSE(training->IsCollected());
        Button(row).Setup(States::Empty);
        training->Collect();
        // The training is collected now, and the state is forced back to ready to reach a press
        // the tab would not offer.
        Button(row).Setup(States::Ready);
        EXPECT_THROW(Button(row).Perform(), std::invalid_argument) << "nothing to collect";
    }
    {
        SCOPED_TRACE("assign and choose");
        auto record = LobbyDoctor();
        auto& row = Row(record);
        row.Customize(DoctorTabTypes::Assign);
        ASSERT_EQ(Button(row).State(), States::Assign);
        Button(row).Perform();
        EXPECT_TRUE(Assign::Expected());
        EXPECT_EQ(Assign::Selected(), record);
        // The assignment is held in static state that outlives this row, so it is ended here
        // before the next part begins its own.
        Assign::Disable(false);
        Frames(2);

        HospitalRoom& room = Practice();
        // The practice's own doctor leaves first, so the room is free for the new one.
        room.Holder()->Remove(*room.Holder()->AllNPCs().at(0));
        Dialog().SetOpenedByRoom(room.Data()->RoomId());
        row.Customize(DoctorTabTypes::Assign);
        ASSERT_EQ(Button(row).State(), States::Choose);
        // On the first press no room is stored and the doctor stays where he is. The button then
        // goes through the empty state, and the second press finds the room that SelectRoom
        // stored.
        Button(row).Perform();
        EXPECT_FALSE(room.Holder()->Contains(*record)) << "no room selected: nothing";
        Button(row).Setup(States::Empty);
        Button(row).Setup(States::Choose);
        Assign::SelectRoom(&room);
        Button(row).Perform();
        EXPECT_TRUE(room.Holder()->Contains(*record));
        EXPECT_EQ(Assign::SelectedRoom(), nullptr) << "the stored room is used up";
        EXPECT_FALSE(Assign::Expected());
        Dialog().SetOpenedByRoom("");
    }
    {
        SCOPED_TRACE("assigned: told, nothing else, no error notice");
        auto& row = Row(LobbyDoctor());
        // The state is set by hand, without a tab, since only the press matters here.
        Button(row).Setup(States::Assigned);
        // Begun after Setup, so that just the messages of the press are counted.
        Engine::LogCapture log;
        Button(row).Perform();
        EXPECT_TRUE(log.Contains("State Assigned not implemented!"));
        EXPECT_EQ(log.Count(Engine::LogType::Error), 0U);
    }
    {
        SCOPED_TRACE("the same state again keeps its layout and its pressed look");
        auto& row = Row(LobbyDoctor());
        Button(row).Setup(States::Assign);
        // Kept as a pointer: an equal one after the second Setup shows that the layout was not
        // built again.
        auto* layout = Button(row).CurrentLayout();
        Button(row).SetInteractable(false);
        Button(row).Setup(States::Assign);
        EXPECT_EQ(Button(row).CurrentLayout(), layout);
        EXPECT_FALSE(Button(row).Interactable());
    }
}

// In both row templates the fold arrow stands beside the action button, not on its corner, and
// inside the row; the disease frame's inner picture, which has none of its own (it would be drawn
// as a white square), is hidden until a patient's disease is shown in it.
TEST_F(DoctorRows, TheRowsFoldArrowAndDiseaseFrameStandClear) {
    // These templates are not made through Row, so they need a parent of their own, which the test
    // destroys at its end.
    auto& holder = Engine::SceneObject::Create("templates");
    // A rectangle as left, bottom, right, top.
    const auto box = [](const Engine::Transform& root, std::string_view name) {
        const auto* part =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(&root, name);
        // A fatal assertion is not possible in a lambda that returns a value. The missing part is
        // reported here, and a rectangle of zeros lets the test go on.
        EXPECT_NE(part, nullptr) << name;
        const auto* rect = part != nullptr
                               ? part->GetSceneObject().GetComponent<Engine::RectTransform>()
                               : nullptr;
        if (rect == nullptr) {
            return std::array<float, 4>{};
        }
        // Corner 0 is the lower left and corner 2 the upper right, which is enough for an upright
        // rectangle.
        const auto corners = rect->GetWorldCorners();
        return std::array<float, 4>{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    };
    for (const char* path : {DoctorUIItem::kTemplate, DoctorUIItem::kOfferTemplate}) {
        SCOPED_TRACE(path);
        const auto prefab = PrefabResources::Instance().Get(path);
        ASSERT_TRUE(prefab.Valid());
        const auto& made = *Engine::Instantiate(prefab, &holder).GetComponent<Engine::Transform>();
        const auto arrow = box(made, "img_foldArrow");
        const auto action = box(made, "panel_DoctorAction");
        const auto top = box(made, "panel_TopContent");
        // Two rectangles overlap when each begins before the other ends, across and upwards. An
        // arrow from 100 to 120 beside a button from 120 to 200 does not overlap, because 120 <
        // 120 is false, so touching edges are allowed.
        EXPECT_FALSE(arrow[0] < action[2] && action[0] < arrow[2] && arrow[1] < action[3] &&
                     action[1] < arrow[3])
            << "the fold arrow lies on the action button";
        // The arrow may touch the edges of the top part but not cross them.
        EXPECT_TRUE(arrow[0] >= top[0] && arrow[2] <= top[2] && arrow[1] >= top[1] &&
                    arrow[3] <= top[3])
            << "the fold arrow hangs outside the row";
        const auto* frame = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
            &made, "img_DiseaseIcon");
        ASSERT_NE(frame, nullptr);
        // The child is taken by its index below, so there must be at least one.
        ASSERT_GT(frame->GetSceneObject().ChildCount(), 0u);
        const auto& inner = frame->GetSceneObject().GetChild(0);
        const auto* picture = inner.GetComponent<Engine::Image>();
        ASSERT_NE(picture, nullptr);
        // Either condition is enough: a picture of its own, or being switched off in the template.
        EXPECT_TRUE(picture->GetSprite() != nullptr || !inner.ActiveSelf())
            << inner.Name() << " shows no picture";
    }
    Engine::DestroyImmediate(&holder);
}

// Every row and layout template carries what its code looks for; a missing layout is named.
TEST_F(DoctorRows, EveryRowAndLayoutTemplateCarriesItsParts) {
    auto& holder = Engine::SceneObject::Create("templates");
    // These are the names the rows are searched by. Both templates need every one of them, and a
    // missing part is reported by its name.
    const std::vector<const char*> rowParts{
        "panel_TopContent",     "panel_MidContent",   "panel_BotContent",
        "slider_Statusbar",     "txt_DoctorTimer",    "panel_DoctorAction",
        "img_foldArrow",        "img_TimerIcon",      "btn_DoctorAction",
        "txt_DoctorLevel",      "panel_FullyTrained", "txt_DoctorName",
        "img_DoctorPortrait",   "panel_Attributes",   "panel_Specifications",
        "txt_NoSpecifications", "img_StaminaFull",    "img_StaminaSeperator",
        "panel_DoctorImage",    "panel_BestChoice",   "img_DiseaseIcon"};
    for (const char* path : {DoctorUIItem::kTemplate, DoctorUIItem::kOfferTemplate}) {
        SCOPED_TRACE(path);
        const auto prefab = PrefabResources::Instance().Get(path);
        ASSERT_TRUE(prefab.Valid());
        auto& made = Engine::Instantiate(prefab, &holder);
        EXPECT_NE(made.GetComponent<DoctorUIItem>(), nullptr);
        for (const char* part : rowParts) {
            EXPECT_NE(ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
                          made.GetComponent<Engine::Transform>(), part),
                      nullptr)
                << part;
        }
        // Finding an object called btn_DoctorAction is not enough: the component that runs the
        // button must be found under that name too.
        EXPECT_NE(ComponentExtensions::GetComponentInAnchestorsByName<DoctorActionButton>(
                      made.GetComponent<Engine::Transform>(), "btn_DoctorAction"),
                  nullptr);
    }
    struct Layout {
        States state;
        std::vector<const char*> parts;
    };
    // One entry for each state that has a layout, with the parts its code fills in. The empty
    // state is not listed, and a new state with a layout needs an entry here to be checked.
    const std::vector<Layout> layouts{
        {States::Ready, {}},
        {States::StartTraining, {"txt_TrainingCosts", "img_CurrentRoomIcon"}},
        {States::Skip, {"txt_Price"}},
        {States::AddFromWaiting, {}},
        {States::TreatmentRoom, {"img_RoomIcon"}},
        {States::Assign, {}},
        {States::Choose, {}},
        {States::Assigned, {"img_RoomIcon"}},
        {States::BuyHC, {"txt_Price"}},
        {States::BuySC, {"txt_Price"}},
    };
    for (const Layout& layout : layouts) {
        const std::string path(DoctorActionButton::LayoutPath(layout.state));
        SCOPED_TRACE(path);
        const auto prefab = PrefabResources::Instance().Get(path);
        ASSERT_TRUE(prefab.Valid());
        auto& made = Engine::Instantiate(prefab, &holder);
        // The image must sit on the layout's topmost object, as GetComponent does not look at the
        // children.
        EXPECT_NE(made.GetComponent<Engine::Image>(), nullptr) << "the button takes its picture";
        for (const char* part : layout.parts) {
            EXPECT_NE(ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
                          made.GetComponent<Engine::Transform>(), part),
                      nullptr)
                << part;
        }
    }
    Engine::DestroyImmediate(&holder);
}

}  // namespace
