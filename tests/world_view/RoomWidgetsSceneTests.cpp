// The room widgets in the scene "Game", headless on the fake clock: the doctor's stamina gauge
// and add-doctor face, the break room's counts, the chief doctor's rest timer and the timer
// panels over treatments, observations and resting doctors, each made from its template under a
// room of a new game's tower and bound as the room overlay binds it.
#include "support/TowerRooms.h"

#include "characters/AnimationContainer.h"
#include "characters/Doctor.h"
#include "characters/NPCRecords.h"
#include "characters/data/NPCEnums.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/NPCControllerExtension.h"
#include "core/controller/GameSceneFixture.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "dialogs/TimeSkipDialog.h"
#include "dialogs/doctors/DoctorInfoDialog.h"
#include "dialogs/doctors/DoctorsDialog.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/data/WaitingQueueData.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/Process.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Treatment.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoof.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"
#include "world_view/RoomOverlays.h"
#include "world_view/overlays/CabinetMedicines.h"
#include "world_view/widgets/RoomBreak.h"
#include "world_view/widgets/RoomDoctor.h"
#include "world_view/widgets/RoomDoctorBreak.h"
#include "world_view/widgets/RoomSwapUI.h"
#include "world_view/widgets/RoomTimeIndicator.h"
#include "world_view/widgets/TimerPanels.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Orvane::Modules::Processes::Process;
using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalLevel;
using QueloHospitalMobile::Hospital::HospitalRoom;
using QueloHospitalMobile::Hospital::UI::RoomBreak;
using QueloHospitalMobile::Hospital::UI::RoomDoctor;
using QueloHospitalMobile::Hospital::UI::RoomDoctorBreak;
using QueloHospitalMobile::Hospital::UI::RoomSwapUI;
using QueloHospitalMobile::Hospital::UI::RoomTimeIndicator;
using QueloHospitalMobile::Hospital::UI::TrainingMenuButton;
using QueloHospitalMobile::Hospital::UI::TreatmentPanel;
using QueloHospitalMobile::Processes::Treatment;
using QueloHospitalMobile::UI::DialogContainer;
using QueloHospitalMobile::UI::DoctorInfoDialog;
using QueloHospitalMobile::UI::DoctorsDialog;
using Assign = HospitalRoom::Assign;
using Swap = HospitalRoom::Swap;
namespace Data = QueloHospitalMobile::Hospital::Data;

class RoomWidgetsInTheGame : public QueloTest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        Frames(1);
    }
    void TearDown() override {
        if (!HasFatalFailure() && Assign::Expected()) {
            Assign::Disable(false);
        }
        GameSceneTest::TearDown();
    }

    static QueloHospitalMobile::Hospital::Hospital& Tower() {
        return *HospitalController::Instance()->Active();
    }
    static HospitalLevel& Floor(int index) { return *Tower().Levels().at(index - 1); }
    /// A finished room of that id on a side of floor `index` (a new floor when it is one more).
    static HospitalRoom& Place(int index, bool left, const std::string& id) {
        QueloTest::TowerRooms::Place(Tower(), static_cast<std::size_t>(index - 1), left, id);
        HospitalRoom* view = left ? Floor(index).Left() : Floor(index).Right();
        if (view == nullptr) {
            throw std::runtime_error("no room " + id);
        }
        return *view;
    }
    /// The practice of a new game, on the first floor's right with its starting doctor.
    static HospitalRoom& Practice() { return *Floor(1).Right(); }
    /// The room's overlay canvas.
    static Engine::SceneObject& Overlay(HospitalRoom& room) {
        const Engine::SceneObject& object = room.GetSceneObject();
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            Engine::SceneObject& child = object.GetChild(i);
            if (child.Name().rfind("canvas_RoomUI", 0) == 0 ||
                child.Name().rfind("canvas_PharmaUI", 0) == 0) {
                return child;
            }
        }
        throw std::runtime_error("no overlay on " + object.Name());
    }
    /// A widget made from its template under `parent`.
    template <class T>
    static T& Make(const std::string& path, Engine::SceneObject& parent) {
        const auto prefab = PrefabResources::Instance().Get(path);
        if (!prefab.Valid()) {
            throw std::runtime_error("no template " + path);
        }
        T* widget = Engine::Instantiate(prefab, &parent).GetComponent<T>();
        if (widget == nullptr) {
            throw std::runtime_error(path + " lacks its widget");
        }
        return *widget;
    }
    static Orvane::Modules::SaveLoad::SaveLoadModule& Store() { return *SaveHandler::Module(); }
    static std::shared_ptr<NonPlayerCharacter::NPCData> StartingDoctor() {
        return Practice().Holder()->AllNPCs().at(0);
    }
    /// A doctor's record as a save holds it, with that maximum stamina and stamina record.
    static std::shared_ptr<NonPlayerCharacter::DoctorData> SavedDoctor(int id, int maxStamina,
                                                                       int stamina,
                                                                       const std::string& record) {
        auto doctor = std::make_shared<NonPlayerCharacter::DoctorData>();
        doctor->FromText(SavedText(id, maxStamina, stamina, record));
        return doctor;
    }
    static std::string SavedText(int id, int maxStamina, int stamina, const std::string& record) {
        return R"({"identifier":)" + std::to_string(id) +
               R"(,"name":" ","type":"doctor","gender":0,"age":0,"skinName":"MaleDoc_1",)"
               R"("processor":{"json":{"jsonItems":[]}},"level":3,"books":0,"currentStamina":)" +
               std::to_string(stamina) + R"(,"maxStamina":)" + std::to_string(maxStamina) +
               R"(,"attributes":{"attributes":[)"
               R"({"prototypeId":"speed","level":0,"type":"Speed","attributeType":0},)"
               R"({"prototypeId":"skill","level":0,"type":"Skill","attributeType":1},)"
               R"({"prototypeId":")" +
               record +
               R"(","level":0,"type":"Stamina","attributeType":2}]},)"
               R"("specifications":{"specifications":[]},"wasHardCurrencyOffer":false})";
    }
    /// The z turn of a mark, in whole degrees 0..359.
    static int TurnOf(const Engine::SceneObject& mark) {
        const float z = mark.GetTransform().LocalEulerAngles().z;
        return static_cast<int>(std::lround(z < 0.0f ? z + 360.0f : z)) % 360;
    }
};

// The gauge is divided by the larger of the stamina record's upgrades (5) and the doctor's
// maximum stamina, one mark every whole ⌊360 ÷ m⌋ degrees; the fill is the stamina left of m.
TEST_F(RoomWidgetsInTheGame, TheDoctorsGaugeHasAMarkPerStaminaPoint_Table) {
    HospitalRoom& room = Practice();
    auto& holder = *room.Holder();
    holder.Remove(*StartingDoctor());
    auto& widget = Make<RoomDoctor>("Prefabs/IngameUI/Room/panel_RoomDoctor", Overlay(room));
    widget.Setup(&room);
    const struct {
        int maxStamina;
        const char* record;  // "nothing": a stamina record the static data lacks
        int stamina;
        std::size_t marks;
        int last;
        float fill;
    } cases[] = {
        {0, "nothing", 0, 0, -1, 0.0f},         // no points: no marks, an empty gauge
        {4, "nothing", 3, 4, 270, 0.75f},       // the doctor's own four
        {6, "stamina", 6, 6, 300, 1.0f},        // six of 60 degrees
        {7, "stamina", 2, 8, 357, 2.0f / 7},    // 51 degrees: eight marks, the last at 357
        {3, "stamina", 5, 5, 288, 1.0f},        // the record's five upgrades outnumber three
        {400, "stamina", 400, 360, 359, 1.0f},  // a step of 1 degree still ends
    };
    int id = 70001;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxStamina);
        // Attached to a treatment room a doctor's maximum follows his stamina attribute; read
        // again in place, the record holds the maximum of the case, as a save may.
        const std::string saved = SavedText(id++, c.maxStamina, c.stamina, c.record);
        const auto doctor = std::make_shared<NonPlayerCharacter::DoctorData>();
        doctor->FromText(saved);
        holder.Add(doctor);
        doctor->FromText(saved);
        ASSERT_EQ(doctor->MaxStamina(), c.maxStamina);
        widget.RefreshPanel();
        const auto marks = widget.Marks();
        ASSERT_EQ(marks.size(), c.marks);
        if (!marks.empty()) {
            EXPECT_EQ(TurnOf(*marks.front()), 0);
            EXPECT_EQ(TurnOf(*marks.back()), c.last);
            EXPECT_EQ(marks.front()->Parent(), &widget.GetSceneObject());
        }
        const auto* fill =
            widget.GetSceneObject().FindChild("img_StaminaFull")->GetComponent<Engine::Image>();
        EXPECT_NEAR(fill->FillAmount(), c.fill, 1e-5f);
        EXPECT_EQ(widget.GetSceneObject()
                      .FindChild("panel_DoctorLevel")
                      ->FindChild("txt_DoctorLevel")
                      ->GetComponent<Engine::Text>()
                      ->GetText(),
                  "3");
        holder.Remove(*doctor);
        // The marks it made go with the doctor, others of the same name stay.
        EXPECT_TRUE(widget.Marks().empty());
    }
    // The same doctor's points change while he stays: the gauge is divided anew, and kept
    // while they stay the same.
    const auto doctor = std::make_shared<NonPlayerCharacter::DoctorData>();
    doctor->FromText(SavedText(id, 6, 6, "stamina"));
    holder.Add(doctor);
    doctor->FromText(SavedText(id, 6, 6, "stamina"));
    widget.RefreshPanel();
    const auto six = widget.Marks();
    ASSERT_EQ(six.size(), 6U);
    widget.RefreshPanel();
    EXPECT_EQ(widget.Marks(), six);
    doctor->FromText(SavedText(id, 7, 2, "stamina"));
    widget.RefreshPanel();
    const auto eight = widget.Marks();
    ASSERT_EQ(eight.size(), 8U);
    EXPECT_EQ(TurnOf(*eight.back()), 357);
    holder.Remove(*doctor);
}

// Without a doctor the widget shows its add-doctor face whenever the room is unlocked; with one
// it shows only once the doctor features are unlocked (the first books); assign mode hides it in
// every case. A tap asks for a doctor for this room, or shows the doctor's information.
TEST_F(RoomWidgetsInTheGame, TheDoctorWidgetFollowsFeaturesAndAssignModeAndItsTap) {
    Store().Set<bool>("UnlockedDoctorFeatures", false);
    HospitalRoom& room = Practice();
    auto& widget = Make<RoomDoctor>("Prefabs/IngameUI/Room/panel_RoomDoctor", Overlay(room));
    widget.Setup(&room);
    Engine::SceneObject& object = widget.GetSceneObject();
    Engine::SceneObject* addFace = object.FindChild("panel_AddDoctor");
    EXPECT_FALSE(widget.IsUnlocked());
    EXPECT_TRUE(widget.IsListeningToPlayer());
    EXPECT_FALSE(object.ActiveSelf()) << "a doctor, features locked";

    const auto doctor = StartingDoctor();
    room.Holder()->Remove(*doctor);
    EXPECT_TRUE(object.ActiveSelf()) << "no doctor: the add-doctor face";
    EXPECT_TRUE(addFace->ActiveSelf());
    Assign::Enable(doctor);
    EXPECT_FALSE(object.ActiveSelf()) << "assign mode";
    Assign::Disable(false);
    EXPECT_TRUE(object.ActiveSelf()) << "assign mode aborted";

    // The tap on the face: the room is chosen and the doctors dialog opens on Assign for it.
    auto* doctors = DialogContainer::Instance().Get<DoctorsDialog>();
    ASSERT_NE(doctors, nullptr);
    object.GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(Assign::SelectedRoom(), &room);
    EXPECT_TRUE(doctors->IsOpen());
    EXPECT_EQ(doctors->ActiveTab(), DoctorTabTypes::Assign);
    EXPECT_EQ(doctors->RoomId(), room.Data()->RoomId());
    EXPECT_EQ(doctors->FocusedDoctor(), 0);
    const int tabs = doctors->TabChanges();
    object.GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(doctors->TabChanges(), tabs) << "an open dialog keeps its tab";
    doctors->Close();
    Run(0.5);

    room.Holder()->Add(doctor);
    EXPECT_FALSE(object.ActiveSelf()) << "back with a doctor, features still locked";
    EXPECT_FALSE(addFace->ActiveSelf());
    QueloHospitalMobile::Game::Current()->Player().Add(Currencies::Books, 1);
    EXPECT_TRUE(widget.IsUnlocked());
    EXPECT_FALSE(widget.IsListeningToPlayer());
    EXPECT_TRUE(object.ActiveSelf()) << "the first books unlock the features";
    const std::vector<Engine::SceneObject*> marks = widget.Marks();
    ASSERT_FALSE(marks.empty());
    Assign::Enable(doctor);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(widget.Marks(), marks) << "the hidden gauge keeps its marks for the whole placing";
    Assign::Disable(false);
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(widget.Marks(), marks) << "the same gauge again at the end, not made anew";

    auto* info = DialogContainer::Instance().Get<DoctorInfoDialog>();
    ASSERT_NE(info, nullptr);
    object.GetComponent<Engine::Button>()->Press();
    EXPECT_TRUE(info->IsOpen());
    EXPECT_EQ(info->Room(), &room);
}

// The break room counts the doctors in its places out of its places, and the queue in front of
// it; the queue's panel shows only while someone waits.
TEST_F(RoomWidgetsInTheGame, TheBreakWidgetCountsPlacesAndTheQueue) {
    HospitalRoom& rest = Place(2, true, "break");
    Frames(2);
    auto& widget = Make<RoomBreak>("Prefabs/IngameUI/Room/panel_BreakRoomUI", Overlay(rest));
    widget.Setup(&rest);
    const auto text = [&widget](const char* name) {
        std::vector<Engine::Text*> texts;
        widget.GetSceneObject().GetComponentsInChildren(texts, true);
        for (auto* t : texts) {
            if (t->GetSceneObject().Name() == name) {
                return t->GetText();
            }
        }
        return std::string("(missing)");
    };
    Engine::SceneObject* queuePanel = nullptr;
    for (Engine::SceneObject* node : {widget.GetSceneObject().FindChild("panel_WaitingQueue")}) {
        queuePanel = node;
    }
    ASSERT_NE(queuePanel, nullptr);
    ASSERT_EQ(rest.Holder()->MinSize(), 3) << "the break room of the static data has three places";
    EXPECT_EQ(text("txt_DoctorCount"), "0/3");
    EXPECT_FALSE(queuePanel->ActiveSelf());

    for (int id : {71001, 71002}) {
        rest.Holder()->Add(SavedDoctor(id, 6, 0, "stamina"));
    }
    EXPECT_EQ(text("txt_DoctorCount"), "2/3");
    EXPECT_EQ(widget.CurrentDoctors(), 2);

    auto& queue = *Tower().Data()->Waitingqueue();
    std::vector<std::shared_ptr<NonPlayerCharacter::DoctorData>> waiting;
    for (int id : {72001, 72002, 72003}) {
        waiting.push_back(SavedDoctor(id, 6, 0, "stamina"));
        queue.Add(waiting.back());
    }
    EXPECT_EQ(text("txt_DoctorsWaitingCount"), "3");
    EXPECT_TRUE(queuePanel->ActiveSelf());
    for (const auto& doctor : waiting) {
        queue.Remove(*doctor);
    }
    EXPECT_EQ(text("txt_DoctorsWaitingCount"), "0");
    EXPECT_FALSE(queuePanel->ActiveSelf());
    EXPECT_TRUE(widget.IsFlipped()) << "a left room turns its counts back";
}

// The chief doctor's rest timer shows while the rest runs with the time left and a falling bar,
// and ends the rest itself when no time is left.
TEST_F(RoomWidgetsInTheGame, TheRestTimerShowsTheRestAndEndsItAtZero) {
    HospitalRoom& chief = Place(2, false, "investigation");
    Frames(2);
    RoomDoctorBreak* timer = nullptr;
    std::vector<RoomDoctorBreak*> found;
    chief.GetSceneObject().GetComponentsInChildren(found, true);
    ASSERT_EQ(found.size(), 1u) << "the room's set-up made and bound one rest timer";
    timer = found.front();
    EXPECT_FALSE(timer->GetSceneObject().ActiveSelf()) << "hidden until a rest starts";

    auto& data = *chief.Data();
    data.InitializeRestPeriod(1200);
    EXPECT_TRUE(timer->GetSceneObject().ActiveSelf());
    Run(1.0);
    EXPECT_EQ(timer->Time()->GetText(), "0.3 h") << "1199 s left";
    EXPECT_NEAR(timer->Bar()->Value(), 1199.0f / 1200.0f, 0.01f);
    clock.Advance(std::chrono::seconds{900});
    Run(0.2);
    EXPECT_EQ(timer->Time()->GetText(), "< 0.1 h");
    EXPECT_NEAR(timer->Bar()->Value(), 0.25f, 0.01f);
    clock.Advance(std::chrono::seconds{300});
    Run(0.2);
    EXPECT_FALSE(data.IsResting()) << "the timer ended the rest at 0";
    EXPECT_FALSE(timer->GetSceneObject().ActiveSelf());
}

// The treatment panel writes the time left in hours and shows a shortening for two seconds from
// the first: a second one within them replaces the text without stretching the time.
TEST_F(RoomWidgetsInTheGame, TheTreatmentPanelWritesTheTimeLeftAndShowsBonuses) {
    HospitalRoom& room = Practice();
    auto& panel = Make<TreatmentPanel>("Prefabs/IngameUI/Room/panel_treatment", Overlay(room));
    const auto patient = std::make_shared<NonPlayerCharacter::PatientData>(
        NPCGenders::Male, NPCAge::Adult,
        QueloHospitalMobile::Prototype::Prototypes::Instance()
            .Get<QueloHospitalMobile::Prototype::Disease>("barfritis"));
    panel.Setup(*patient, room);
    EXPECT_FALSE(panel.GetSceneObject().ActiveSelf()) << "hidden until its treatment starts";
    const auto text = [&panel](const char* name) {
        return panel.GetSceneObject().FindChild(name)->GetComponent<Engine::Text>();
    };
    const struct {
        int duration;
        int elapsed;
        const char* shown;
    } times[] = {
        {9000, 0, "2.5 h"}, {359, 0, "< 0.1 h"}, {400, 0, "0.1 h"}, {60, 70, "< 0.1 h"},  // overdue
    };
    for (const auto& t : times) {
        SCOPED_TRACE(t.duration);
        auto treatment = Process::Make<Treatment>(t.duration, false);
        panel.AttachTo(*treatment);
        treatment->Start();
        EXPECT_TRUE(panel.GetSceneObject().ActiveSelf());
        clock.Advance(std::chrono::seconds{t.elapsed});
        treatment->Refreshed.Raise(*treatment);
        EXPECT_EQ(text("txt_TreatmentTime")->GetText(), t.shown);
        panel.DetachFrom(*treatment);
    }

    auto treatment = Process::Make<Treatment>(9000, false);
    panel.AttachTo(*treatment);
    treatment->Start();
    Engine::Text* bonus = text("txt_BonusTime");
    EXPECT_FALSE(bonus->GetSceneObject().ActiveSelf());
    treatment->TimeReduced.Raise(*treatment, 720.0f);
    EXPECT_TRUE(bonus->GetSceneObject().ActiveSelf());
    EXPECT_EQ(bonus->GetText(), "- 0.2 h");
    Run(1.0);
    treatment->TimeReduced.Raise(*treatment, 1800.0f);
    EXPECT_EQ(bonus->GetText(), "- 0.5 h");
    Run(1.1);
    EXPECT_FALSE(bonus->GetSceneObject().ActiveSelf()) << "two seconds after the first";
    treatment->TimeReduced.Raise(*treatment, 360.0f);
    EXPECT_TRUE(bonus->GetSceneObject().ActiveSelf()) << "a later one shows again";

    // Its end takes the panel away.
    const Engine::Ref<TreatmentPanel> alive(&panel);
    treatment->Ended.Raise(*treatment);
    Frames(1);
    EXPECT_FALSE(alive);
}

// With "EnabledPanelDisabling" off a panel shows from its start and stays when the focus goes;
// on, it shows only while its room has the focus.
TEST_F(RoomWidgetsInTheGame, TimerPanelsFollowTheSwitchAndTheRoomsFocus_Table) {
    HospitalRoom& room = Practice();
    const auto patient = std::make_shared<NonPlayerCharacter::PatientData>(
        NPCGenders::Female, NPCAge::Adult,
        QueloHospitalMobile::Prototype::Prototypes::Instance()
            .Get<QueloHospitalMobile::Prototype::Disease>("barfritis"));
    const struct {
        bool disabling;
        bool atStart, focused, afterFocus;
    } cases[] = {{false, true, true, true}, {true, false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.disabling);
        Store().Set<bool>("EnabledPanelDisabling", c.disabling);
        auto& panel = Make<TreatmentPanel>("Prefabs/IngameUI/Room/panel_treatment", Overlay(room));
        auto& rest = Make<QueloHospitalMobile::Hospital::UI::RecoveryPanel>(
            "Prefabs/IngameUI/Staff/panel_Recovery", Overlay(room));
        panel.Setup(*patient, room);
        rest.Setup(room);
        auto treatment = Process::Make<Treatment>(600, false);
        auto recovery = Process::Make<QueloHospitalMobile::Processes::Recovery>(600, false);
        panel.AttachTo(*treatment);
        rest.AttachTo(*recovery);
        treatment->Start();
        recovery->Start();
        for (Engine::Component* shown :
             {static_cast<Engine::Component*>(&panel), static_cast<Engine::Component*>(&rest)}) {
            const std::string name = shown->GetSceneObject().Name();
            EXPECT_EQ(shown->GetSceneObject().ActiveSelf(), c.atStart) << name;
            room.Focused.Raise(room);
            EXPECT_EQ(shown->GetSceneObject().ActiveSelf(), c.focused) << name;
            room.LostFocus.Raise(room);
            EXPECT_EQ(shown->GetSceneObject().ActiveSelf(), c.afterFocus) << name;
        }
        Engine::Destroy(&panel.GetSceneObject());
        Engine::Destroy(&rest.GetSceneObject());
        Frames(1);
    }
}

/// The swap button a room's set-up made beside its overlay.
RoomSwapUI& SwapButtonOf(HospitalRoom& room) {
    std::vector<RoomSwapUI*> found;
    room.GetSceneObject().GetComponentsInChildren(found, true);
    if (found.size() != 1) {
        throw std::runtime_error("swap buttons on " + room.GetSceneObject().Name() + ": " +
                                 std::to_string(found.size()));
    }
    return *found.front();
}

Engine::Button& SelectOf(RoomSwapUI& swap) {
    return *swap.GetSceneObject()
                .FindChild("panel_Swap")
                ->FindChild("btn_Select")
                ->GetComponent<Engine::Button>();
}

Engine::Color FaceOf(RoomSwapUI& swap) {
    return SelectOf(swap).GetSceneObject().GetComponent<Engine::Image>()->GetColor();
}

Engine::Color BackgroundOf(RoomSwapUI& swap) {
    return swap.GetSceneObject()
        .FindChild("panel_Swap")
        ->FindChild("img_SelectedColor")
        ->GetComponent<Engine::Image>()
        ->GetColor();
}

Engine::Vector2 IconOf(RoomSwapUI& swap) {
    return SelectOf(swap)
        .GetSceneObject()
        .FindChild("img_RoomIcon")
        ->GetComponent<Engine::RectTransform>()
        ->AnchoredPosition();
}

// Swap mode through the buttons: invisible and passing taps outside it; a tap chooses a room or
// lets it go; with two chosen every other button is greyed and only the chosen two take taps.
TEST_F(RoomWidgetsInTheGame, SwapButtonsChooseReleaseAndGrey) {
    HospitalRoom& practice = Practice();
    HospitalRoom& rest = Place(2, true, "break");
    HospitalRoom& waiting = Place(2, false, "waiting");
    Frames(2);
    RoomSwapUI* buttons[] = {&SwapButtonOf(practice), &SwapButtonOf(rest), &SwapButtonOf(waiting)};
    const auto group = [](RoomSwapUI* b) {
        return b->GetSceneObject().GetComponent<Engine::CanvasGroup>();
    };
    for (RoomSwapUI* b : buttons) {
        EXPECT_EQ(group(b)->Alpha(), 0.0f);
        EXPECT_FALSE(group(b)->BlocksRaycasts());
        EXPECT_FALSE(b->IsOpen());
    }
    Swap::Enable();
    for (RoomSwapUI* b : buttons) {
        EXPECT_EQ(group(b)->Alpha(), 1.0f);
        EXPECT_TRUE(group(b)->BlocksRaycasts());
        EXPECT_EQ(BackgroundOf(*b), RoomSwapUI::standardColor);
    }
    // The same room twice: chosen, then let go.
    SelectOf(*buttons[0]).Press();
    EXPECT_TRUE(buttons[0]->IsSelected());
    EXPECT_EQ(BackgroundOf(*buttons[0]), RoomSwapUI::selectedColor);
    EXPECT_EQ(Swap::FirstRoom(), &practice);
    SelectOf(*buttons[0]).Press();
    EXPECT_FALSE(buttons[0]->IsSelected());
    EXPECT_EQ(BackgroundOf(*buttons[0]), RoomSwapUI::standardColor);
    EXPECT_EQ(Swap::FirstRoom(), nullptr);

    // Two rooms: the third is greyed and out of reach, the chosen two stay tappable.
    SelectOf(*buttons[0]).Press();
    SelectOf(*buttons[1]).Press();
    EXPECT_TRUE(buttons[1]->IsSelected());
    EXPECT_TRUE(SelectOf(*buttons[0]).Interactable());
    EXPECT_TRUE(SelectOf(*buttons[1]).Interactable());
    EXPECT_FALSE(SelectOf(*buttons[2]).Interactable());
    EXPECT_EQ(FaceOf(*buttons[2]), RoomSwapUI::greyedColor);
    EXPECT_EQ(FaceOf(*buttons[0]), Engine::Color::White());
    // Letting one go makes every button tappable again.
    SelectOf(*buttons[1]).Press();
    EXPECT_FALSE(buttons[1]->IsSelected());
    for (RoomSwapUI* b : buttons) {
        EXPECT_TRUE(SelectOf(*b).Interactable());
        EXPECT_EQ(FaceOf(*b), Engine::Color::White());
    }
    SelectOf(*buttons[1]).Press();
    Swap::Disable();
    for (RoomSwapUI* b : buttons) {
        EXPECT_TRUE(SelectOf(*b).Interactable()) << "made white again before closing";
        EXPECT_EQ(group(b)->Alpha(), 0.0f);
        EXPECT_FALSE(group(b)->BlocksRaycasts());
    }
}

// A swap button's face shows the standard picture, one copy of it, except while its room is
// chosen: the button's own changes of state (tappable again, greyed, the end of the mode) show
// that same picture rather than another copy of it, in every round of the mode.
TEST_F(RoomWidgetsInTheGame, SwapButtonFacesKeepOneStandardPicture) {
    HospitalRoom& practice = Practice();
    HospitalRoom& rest = Place(2, true, "break");
    Frames(2);
    auto& sprites = SpriteResources::Instance();
    const auto standard = sprites.GetFromPath("Art/Buttons/btn_SquareBigGreenDefault");
    const auto chosen = sprites.GetFromPath("Art/Buttons/btn_SquareBigGreenPressed");
    ASSERT_TRUE(standard && chosen);
    RoomSwapUI& first = SwapButtonOf(practice);
    RoomSwapUI& second = SwapButtonOf(rest);
    const auto face = [](RoomSwapUI& b) {
        return SelectOf(b).GetSceneObject().GetComponent<Engine::Image>()->GetSprite();
    };
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        Swap::Enable();
        EXPECT_EQ(face(first), standard);
        EXPECT_EQ(face(second), standard);
        SelectOf(first).Press();
        EXPECT_EQ(face(first), chosen);
        EXPECT_EQ(face(second), standard);
        SelectOf(second).Press();
        EXPECT_EQ(face(second), chosen);
        SelectOf(second).Press();
        EXPECT_EQ(face(second), standard);
        Swap::Disable();
        EXPECT_EQ(face(first), standard);
        EXPECT_EQ(face(second), standard);
    }
}

// After two rooms swap sides each widget turns exactly when its room changed side, and the swap
// button's icon moves to the side's place.
TEST_F(RoomWidgetsInTheGame, WidgetsTurnWithTheirRoomsSide_Table) {
    HospitalRoom& practice = Practice();
    HospitalRoom& rest = Place(2, true, "break");
    Frames(2);
    auto& doctor = Make<RoomDoctor>("Prefabs/IngameUI/Room/panel_RoomDoctor", Overlay(practice));
    doctor.Setup(&practice);
    auto& counts = Make<RoomBreak>("Prefabs/IngameUI/Room/panel_BreakRoomUI", Overlay(rest));
    counts.Setup(&rest);
    auto& treatment =
        Make<TreatmentPanel>("Prefabs/IngameUI/Room/panel_treatment", Overlay(practice));
    const auto patient = std::make_shared<NonPlayerCharacter::PatientData>(
        NPCGenders::Male, NPCAge::Adult,
        QueloHospitalMobile::Prototype::Prototypes::Instance()
            .Get<QueloHospitalMobile::Prototype::Disease>("barfritis"));
    treatment.Setup(*patient, practice);
    const auto yaw = [](const Engine::Component& c) {
        const float y = c.GetTransform().LocalEulerAngles().y;
        return static_cast<int>(std::lround(y < 0.0f ? y + 360.0f : y)) % 360;
    };
    const auto textYaw = [&treatment]() {
        const float y = treatment.GetSceneObject()
                            .FindChild("txt_TreatmentTime")
                            ->GetTransform()
                            .LocalEulerAngles()
                            .y;
        return static_cast<int>(std::lround(y < 0.0f ? y + 360.0f : y)) % 360;
    };
    struct Turns {
        bool practiceLeft;
        int doctorYaw;
        int textYaw;
        bool restFlipped;
        float practiceIconX, restIconX;
    };
    const auto check = [&](const Turns& t) {
        EXPECT_EQ(practice.Data()->IsLeft(), t.practiceLeft);
        EXPECT_EQ(doctor.IsFlipped(), t.practiceLeft);
        EXPECT_EQ(yaw(doctor), t.doctorYaw);
        EXPECT_EQ(treatment.IsFlipped(), t.practiceLeft);
        EXPECT_EQ(textYaw(), t.textYaw);
        EXPECT_EQ(counts.IsFlipped(), t.restFlipped);
        EXPECT_EQ(SwapButtonOf(practice).IsFlipped(), t.practiceLeft);
        EXPECT_EQ(IconOf(SwapButtonOf(practice)).x, t.practiceIconX);
        EXPECT_EQ(IconOf(SwapButtonOf(rest)).x, t.restIconX);
        EXPECT_EQ(IconOf(SwapButtonOf(rest)).y, -6.0f);
    };
    {
        SCOPED_TRACE("before");
        // A right room's icon sits where its template puts it, at the right-side place.
        check({false, 0, 0, true, 6.0f, 70.0f});
    }
    const Turns after[] = {{true, 180, 180, false, 70.0f, 6.0f}, {false, 0, 0, true, 6.0f, 70.0f}};
    for (const auto& t : after) {
        SCOPED_TRACE(t.practiceLeft ? "swapped" : "swapped back");
        Swap::Enable();
        ASSERT_TRUE(Swap::SelectRoom(&practice));
        ASSERT_TRUE(Swap::SelectRoom(&rest));
        ASSERT_TRUE(Swap::SwapRooms());
        Swap::Disable();
        check(t);
    }
}

// The walk indicator fades in over a quarter second (alpha 4 x timer), fills with the walk and,
// once the walk is done, fades out over the next second and hides.
TEST_F(RoomWidgetsInTheGame, TheWalkIndicatorFadesInFillsAndFadesOut) {
    HospitalRoom& room = Practice();
    auto& indicator =
        Make<RoomTimeIndicator>("Prefabs/IngameUI/Room/panel_DoctorWalkIndicator", Overlay(room));
    indicator.Setup(&room);
    EXPECT_FALSE(indicator.GetSceneObject().ActiveSelf());
    EXPECT_EQ(indicator.GetSceneObject().Parent()->GetChild(0).Name(),
              indicator.GetSceneObject().Name())
        << "drawn first, under the other widgets";
    int in = 0;
    int out = 0;
    auto a = indicator.FadedIn.Add([&in] { ++in; });
    auto b = indicator.FadedOut.Add([&out] { ++out; });
    const auto alpha = [&indicator] {
        return indicator.GetSceneObject().GetComponent<Engine::CanvasGroup>()->Alpha();
    };
    indicator.Fade(true);
    EXPECT_TRUE(indicator.GetSceneObject().ActiveSelf());
    EXPECT_EQ(in, 1);
    Run(0.1);
    EXPECT_NEAR(alpha(), 4.0f * indicator.FadeTimer(), 1e-5f);
    EXPECT_GT(alpha(), 0.3f);
    EXPECT_LT(alpha(), 0.5f);
    Run(0.2);
    EXPECT_EQ(alpha(), 1.0f);
    indicator.SetValue(0.5f);
    const auto* ring =
        indicator.GetSceneObject().FindChild("img_WalkProgress")->GetComponent<Engine::Image>();
    EXPECT_EQ(ring->FillAmount(), 0.5f);
    Run(1.0);
    indicator.SetValue(1.0f);
    EXPECT_EQ(out, 1) << "the walk done";
    EXPECT_FALSE(indicator.IsFadingIn());
    Run(0.6);
    EXPECT_EQ(alpha(), 1.0f) << "fully seen while the timer is above a quarter";
    Run(0.3);
    EXPECT_LT(alpha(), 1.0f);
    Run(0.2);
    EXPECT_FALSE(indicator.GetSceneObject().ActiveSelf()) << "gone a second after the walk";
    EXPECT_EQ(in, 1);
}

// The roof's button: shown once the features are unlocked (a new game's first books), it counts
// the doctors on the roof, and while a doctor walks up its face gives way to the walk indicator;
// a tap opens the doctors dialog on its Training tab and a second one closes it.
TEST_F(RoomWidgetsInTheGame, TheTrainingButtonCountsTheRoofAndGivesWayToTheWalk) {
    auto* roof = Tower().Roof();
    ASSERT_NE(roof, nullptr);
    std::vector<TrainingMenuButton*> found;
    Tower().GetSceneObject().GetComponentsInChildren(found, true);
    ASSERT_EQ(found.size(), 1u);
    TrainingMenuButton& button = *found.front();
    EXPECT_TRUE(button.IsUnlocked());
    EXPECT_TRUE(button.GetSceneObject().ActiveSelf());
    Engine::Text* count = button.GetSceneObject()
                              .FindChild("img_CountBadge/txt_DoctorsInTraining")
                              ->GetComponent<Engine::Text>();
    Engine::SceneObject* face = button.GetSceneObject().FindChild("panel_Normal");
    EXPECT_EQ(count->GetText(), "0");
    EXPECT_TRUE(face->ActiveSelf());

    auto* doctors = DialogContainer::Instance().Get<DoctorsDialog>();
    button.GetComponent<Engine::Button>()->Press();
    EXPECT_TRUE(doctors->IsOpen());
    EXPECT_EQ(doctors->ActiveTab(), DoctorTabTypes::Training);
    button.GetComponent<Engine::Button>()->Press();
    EXPECT_FALSE(doctors->IsOpen());
    Run(0.5);

    NonPlayerCharacter::Doctor* doctor = nullptr;
    for (auto* npc : NonPlayerCharacter::NPCController::Instance().All()) {
        doctor = doctor != nullptr ? doctor : dynamic_cast<NonPlayerCharacter::Doctor*>(npc);
    }
    ASSERT_NE(doctor, nullptr);
    doctor->AttachToRoom(roof);
    EXPECT_EQ(count->GetText(), "1");
    Frames(2);
    EXPECT_FALSE(face->ActiveSelf()) << "the walk up started";
    bool returned = false;
    for (int i = 0; i < 60 * 30 && !returned; ++i) {
        Step();
        returned = face->ActiveSelf();
    }
    EXPECT_TRUE(returned) << "the face comes back when the walk is done";
    for (int i = 0; i < 30 * 3 && doctor->IsWalking(); ++i) {
        Step();
    }
    EXPECT_FALSE(doctor->IsWalking());
    EXPECT_TRUE(face->ActiveSelf());

    Tower().ShowFaccade(true);
    EXPECT_FALSE(button.GetSceneObject().ActiveSelf()) << "hidden behind the facade";
    Tower().HideFaccade();
    EXPECT_TRUE(button.GetSceneObject().ActiveSelf());
}

// A widget switched by several reasons (swap mode, an open cabinet) takes taps exactly when none
// holds: the rest timer ignores its own room's cabinet, the doctor widget none.
TEST_F(RoomWidgetsInTheGame, WidgetsTakeTapsOnlyWhileNoReasonHoldsThemOff_Table) {
    HospitalRoom& chief = Place(2, false, "investigation");
    Frames(2);
    std::vector<RoomDoctorBreak*> timers;
    chief.GetSceneObject().GetComponentsInChildren(timers, true);
    ASSERT_EQ(timers.size(), 1u);
    RoomDoctorBreak& timer = *timers.front();
    auto& doctor = Make<RoomDoctor>("Prefabs/IngameUI/Room/panel_RoomDoctor", Overlay(Practice()));
    doctor.Setup(&Practice());
    const auto cabinetOf = [](HospitalRoom& room) {
        std::vector<QueloHospitalMobile::Hospital::UI::CabinetMedicines*> found;
        room.GetSceneObject().GetComponentsInChildren(found, true);
        if (found.empty()) {
            throw std::runtime_error("no cabinet");
        }
        return found.front();
    };
    auto* own = cabinetOf(chief);
    auto* other = cabinetOf(Practice());
    const auto takes = [](Engine::Component& widget) {
        return widget.GetSceneObject().GetComponent<Engine::CanvasGroup>()->BlocksRaycasts();
    };
    const struct {
        const char* step;
        std::function<void()> act;
        bool timerTakes, doctorTakes;
    } steps[] = {
        {"its own cabinet opens", [own] { own->Open(); }, true, false},
        {"its own cabinet closes", [own] { own->Close(); }, true, true},
        {"another room's cabinet opens", [other] { other->Open(); }, false, false},
        {"that cabinet closes", [other] { other->Close(); }, true, true},
        {"swap mode", [] { Swap::Enable(); }, false, false},
        {"a cabinet opens in swap mode", [other] { other->Open(); }, false, false},
        {"swap mode ends, the cabinet still open", [] { Swap::Disable(); }, false, false},
        {"the cabinet closes", [other] { other->Close(); }, true, true},
        {"swap mode again", [] { Swap::Enable(); }, false, false},
        {"its own cabinet opens in swap mode", [own] { own->Open(); }, false, false},
        {"swap mode ends, its own cabinet still open", [] { Swap::Disable(); }, true, false},
        {"its own cabinet closes at last", [own] { own->Close(); }, true, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_EQ(takes(timer), s.timerTakes);
        EXPECT_EQ(takes(doctor), s.doctorTakes);
    }
}

// A break room swapped to the other side of the tower takes its queue along: the doctors waiting
// stand at once at their places of the queue on the new side.
TEST_F(RoomWidgetsInTheGame, ASwapSnapsTheQueueToTheBreakRoomsNewSide) {
    HospitalRoom& practice = Practice();
    HospitalRoom& rest = Place(2, true, "break");
    Frames(2);
    auto& counts = Make<RoomBreak>("Prefabs/IngameUI/Room/panel_BreakRoomUI", Overlay(rest));
    counts.Setup(&rest);
    auto& registry = NonPlayerCharacter::NPCController::Instance();
    auto& queue = *Tower().Data()->Waitingqueue();
    std::vector<NonPlayerCharacter::Doctor*> waiting;
    for (int i = 0; i < 2; ++i) {
        NonPlayerCharacter::Doctor* doctor = registry.CreateDoctor();
        ASSERT_NE(doctor, nullptr);
        waiting.push_back(doctor);
        queue.Add(doctor->Data());
    }
    Frames(2);
    Swap::Enable();
    ASSERT_TRUE(Swap::SelectRoom(&practice));
    ASSERT_TRUE(Swap::SelectRoom(&rest));
    ASSERT_TRUE(Swap::SwapRooms());
    Swap::Disable();
    ASSERT_FALSE(rest.Data()->IsLeft());
    for (auto* doctor : waiting) {
        const auto point = queue.GetDestinationPoint(*doctor->Data());
        ASSERT_NE(point, nullptr);
        EXPECT_NEAR(doctor->GetTransform().Position().x, point->Position().x, 1e-4f);
        EXPECT_NEAR(doctor->GetTransform().Position().z, point->Position().z, 1e-4f);
    }
    EXPECT_FALSE(counts.IsFlipped());
}

// An observation panel's skip ends its own observation only when bought in the dialog it opened:
// closing that dialog leaves it running, and a purchase in a dialog another panel opened ends
// only that panel's observation.
TEST_F(RoomWidgetsInTheGame, AnObservationSkipAppliesOnlyFromItsOwnDialog) {
    HospitalRoom& room = Place(2, false, "observation");
    Frames(2);
    QueloHospitalMobile::Game::Current()->Player().Add(Currencies::HardCurrency, 1000);
    auto* dialog = dynamic_cast<QueloHospitalMobile::UI::TimeSkipDialog*>(
        DialogContainer::Instance().Get("dialog_TimeSkip"));
    ASSERT_NE(dialog, nullptr);
    const auto patient = std::make_shared<NonPlayerCharacter::PatientData>(
        NPCGenders::Female, NPCAge::Child,
        QueloHospitalMobile::Prototype::Prototypes::Instance()
            .Get<QueloHospitalMobile::Prototype::Disease>("barfritis"));
    using QueloHospitalMobile::Hospital::UI::ObservationPanel;
    using QueloHospitalMobile::Processes::Observation;
    ObservationPanel* panels[2] = {};
    std::shared_ptr<Observation> observations[2];
    for (int i = 0; i < 2; ++i) {
        panels[i] =
            &Make<ObservationPanel>("Prefabs/IngameUI/Room/panel_ObservationSlot", Overlay(room));
        panels[i]->Setup(*patient, room);
        observations[i] = Process::Make<Observation>(3600, 1, false);
        panels[i]->AttachTo(*observations[i]);
        observations[i]->Start();
    }
    const auto tapSkip = [](ObservationPanel* panel) {
        panel->GetSceneObject().GetComponent<Engine::Button>()->Press();
    };
    tapSkip(panels[0]);
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->Type(), QueloHospitalMobile::UI::TimeSkipDialog::Types::Observation);
    dialog->Close();
    Run(0.5);
    EXPECT_TRUE(observations[0]->IsRunning()) << "closed without buying";
    EXPECT_FALSE(panels[0]->IsListeningToDialog());

    tapSkip(panels[1]);
    ASSERT_TRUE(dialog->IsOpen());
    dialog->OnBoughtTimeSkip();
    Run(0.5);
    EXPECT_FALSE(observations[1]->IsRunning()) << "bought in its own dialog";
    EXPECT_TRUE(observations[0]->IsRunning()) << "a purchase in another panel's dialog";

    tapSkip(panels[0]);
    ASSERT_TRUE(dialog->IsOpen());
    dialog->OnBoughtTimeSkip();
    Run(0.5);
    EXPECT_FALSE(observations[0]->IsRunning());
}

// The rest timer's tap: in assign mode it only ends the mode; too little premium currency shows
// the not-enough prompt; enough opens the time-skip dialog, whose purchase ends the rest.
TEST_F(RoomWidgetsInTheGame, TheRestTimersTapSkipsTheRestThroughTheDialog) {
    HospitalRoom& chief = Place(2, false, "investigation");
    Frames(2);
    std::vector<RoomDoctorBreak*> timers;
    chief.GetSceneObject().GetComponentsInChildren(timers, true);
    ASSERT_EQ(timers.size(), 1u);
    RoomDoctorBreak& timer = *timers.front();
    auto& data = *chief.Data();
    data.InitializeRestPeriod(3600);
    Frames(1);
    auto& player = QueloHospitalMobile::Game::Current()->Player();
    player.Add(Currencies::HardCurrency, -player.Get(Currencies::HardCurrency));
    auto* skip = dynamic_cast<QueloHospitalMobile::UI::TimeSkipDialog*>(
        DialogContainer::Instance().Get("dialog_TimeSkip"));
    auto* information =
        DialogContainer::Instance().Get<QueloHospitalMobile::UI::InformationDialog>();
    ASSERT_NE(skip, nullptr);
    ASSERT_NE(information, nullptr);
    const auto tap = [&timer] { timer.GetSceneObject().GetComponent<Engine::Button>()->Press(); };

    Assign::Enable(StartingDoctor());
    tap();
    EXPECT_FALSE(Assign::Expected()) << "the tap ends assign mode";
    EXPECT_FALSE(skip->IsOpen());

    tap();
    EXPECT_TRUE(information->IsOpen()) << "not enough premium currency";
    EXPECT_FALSE(skip->IsOpen());
    EXPECT_TRUE(data.IsResting());
    information->Close();
    Run(0.5);

    player.Add(Currencies::HardCurrency, 1000);
    tap();
    ASSERT_TRUE(skip->IsOpen());
    EXPECT_EQ(skip->Type(), QueloHospitalMobile::UI::TimeSkipDialog::Types::Room);
    skip->OnBoughtTimeSkip();
    Run(0.5);
    EXPECT_FALSE(data.IsResting());
    EXPECT_FALSE(timer.GetSceneObject().ActiveSelf());
    EXPECT_LT(player.Get(Currencies::HardCurrency), 1000) << "the dialog charged the skip";
}

}  // namespace
