// The medicine-cabinet popup and the head-of-department badge over the rooms of a new game in the
// scene "Game", headless on the fake clock: set up by the room overlays as the game does.
#include "support/TowerRooms.h"

#include "characters/NPCRecords.h"
#include "characters/data/NPCEnums.h"
#include "core/controller/GameSceneFixture.h"
#include "core/input/CameraControl.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Prototypes.h"
#include "dialogs/MedicalRecordDialog.h"
#include "dialogs/pharmacy/MedicineItem.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/data/SlotList.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "world_view/overlays/CabinetMedicines.h"
#include "world_view/overlays/RoomHeadOfDepartment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalLevel;
using QueloHospitalMobile::Hospital::HospitalRoom;
using QueloHospitalMobile::Hospital::UI::CabinetMedicines;
using QueloHospitalMobile::UI::DialogContainer;
using QueloHospitalMobile::UI::HeadOfDepartmentInfoDialog;
using QueloHospitalMobile::UI::MedicineItem;
using QueloHospitalMobile::UI::RoomHeadOfDepartment;
using Assign = HospitalRoom::Assign;
using Swap = HospitalRoom::Swap;
namespace Data = QueloHospitalMobile::Hospital::Data;
namespace Prototype = QueloHospitalMobile::Prototype;

class CabinetPopup : public QueloTest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        Frames(1);
        opened = CabinetMedicines::Opened.Add([this](CabinetMedicines& c) {
            events.push_back({&c, true});
        });
        closed = CabinetMedicines::Closed.Add([this](CabinetMedicines& c) {
            events.push_back({&c, false});
        });
    }
    void TearDown() override {
        opened.Disconnect();
        closed.Disconnect();
        if (!HasFatalFailure() && Assign::Expected()) {
            Assign::Disable(false);
        }
        GameSceneTest::TearDown();
    }

    void Run(double seconds) {
        for (int i = static_cast<int>(seconds * 30.0); i > 0; --i) {
            clock.Advance(std::chrono::milliseconds{33});
            Frames(1);
        }
    }
    static QueloHospitalMobile::Hospital::Hospital& Tower() {
        return *HospitalController::Instance()->Active();
    }
    static HospitalLevel& Floor(int index) { return *Tower().Levels().at(index - 1); }
    /// A finished room of that id on a side of floor `index` (a new floor when it is one more).
    HospitalRoom& Place(int index, bool left, const std::string& id) {
        QueloTest::TowerRooms::Place(Tower(), static_cast<std::size_t>(index - 1), left, id);
        Frames(2);
        HospitalRoom* view = left ? Floor(index).Left() : Floor(index).Right();
        if (view == nullptr) {
            throw std::runtime_error("no room " + id);
        }
        return *view;
    }
    static HospitalRoom& Practice() { return *Floor(1).Right(); }
    template <class T>
    static T* Below(HospitalRoom& room) {
        std::vector<T*> found;
        room.GetSceneObject().GetComponentsInChildren(found, true);
        return found.empty() ? nullptr : found.front();
    }
    static CabinetMedicines& PopupOf(HospitalRoom& room) {
        auto* popup = Below<CabinetMedicines>(room);
        if (popup == nullptr) {
            throw std::runtime_error("no popup");
        }
        return *popup;
    }
    /// Whether the object faces away (turned half about the vertical axis).
    static bool Turned(const Engine::SceneObject& object) {
        return (object.GetTransform().LocalRotation() * Engine::Vector3{1.0f, 0.0f, 0.0f}).x <
               -0.5f;
    }
    static bool PointerTurned(CabinetMedicines& popup) {
        std::vector<Engine::Transform*> all;
        popup.GetSceneObject().GetComponentsInChildren(all, true);
        for (auto* t : all) {
            if (t->GetSceneObject().Name() == "img_CabinetPointer") {
                return Turned(t->Parent()->GetSceneObject());
            }
        }
        throw std::runtime_error("no pointer");
    }
    static std::shared_ptr<Prototype::Disease> DiseaseOf(const std::string& room) {
        for (const auto& disease : Prototype::Prototypes::Instance().Diseases()) {
            if (disease->Room() == room) {
                return disease;
            }
        }
        return nullptr;
    }
    void Swapping(HospitalRoom& a, HospitalRoom& b) {
        Swap::Enable();
        ASSERT_TRUE(Swap::SelectRoom(&a));
        ASSERT_TRUE(Swap::SelectRoom(&b));
        ASSERT_TRUE(Swap::SwapRooms());
        Frames(2);
    }

    struct Raised {
        CabinetMedicines* popup;
        bool opened;
    };
    std::vector<Raised> events;
    Engine::Connection opened, closed;
};

// A left room's popup faces the other way with its pointer; it turns back and forth with the
// room's swaps, and a swap that keeps the side leaves it.
TEST_F(CabinetPopup, MirroringFollowsTheSideThroughSwaps_Table) {
    HospitalRoom& practice = Practice();
    HospitalRoom& left = Place(2, true, "orthopedics");
    HospitalRoom& otherLeft = Place(3, true, "dermatology");
    CabinetMedicines& a = PopupOf(practice);
    CabinetMedicines& b = PopupOf(left);
    EXPECT_FALSE(a.IsFlipped());
    EXPECT_TRUE(b.IsFlipped());
    const struct {
        const char* step;
        HospitalRoom* first;
        HospitalRoom* second;
        bool aFlipped, bFlipped;
    } steps[] = {
        {"right and left exchange sides", &practice, &left, true, false},
        {"left with left keeps the side", &practice, &otherLeft, true, false},
        {"back to the right", &practice, &left, false, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        Swapping(*s.first, *s.second);
        EXPECT_EQ(a.IsFlipped(), s.aFlipped);
        EXPECT_EQ(Turned(a.GetSceneObject()), s.aFlipped);
        EXPECT_EQ(PointerTurned(a), s.aFlipped);
        EXPECT_EQ(b.IsFlipped(), s.bFlipped);
        EXPECT_EQ(Turned(b.GetSceneObject()), s.bFlipped);
    }
}

// The rows are made on the first opening: the premium quality alone, then 2, 1 and 0 beside each
// other, each showing the room's medicine; opening twice raises one `Opened`, closing a closed
// popup nothing, and a camera drag or zoom closes an open one.
TEST_F(CabinetPopup, OpensOnceWithTheRowsAndClosesOnTheCamera) {
    CabinetMedicines& popup = PopupOf(Practice());
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_FALSE(popup.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(popup.Rows().empty());
    events.clear();
    popup.Open();
    popup.Open();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].opened);
    EXPECT_EQ(events[0].popup, &popup);
    const auto rows = popup.Rows();
    ASSERT_EQ(rows.size(), 4u);
    const int qualities[] = {3, 2, 1, 0};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* item = dynamic_cast<MedicineItem*>(rows[i]);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Quality(), qualities[i]);
        EXPECT_EQ(item->GetSceneObject().Name(),
                  "MedicineItem-GeneralMedicalPractice(" + std::to_string(qualities[i]) + ")");
        EXPECT_EQ(item->GetSceneObject().Parent()->Name(),
                  i == 0 ? "panel_MedPrem" : "panel_MedNormal");
    }
    auto& camera = *QueloHospitalMobile::Events::CameraControl::Instance();
    const struct {
        const char* how;
        std::function<void()> act;
    } closers[] = {
        {"drag", [&camera] { camera.OnDrag.Raise(); }},
        {"zoom", [&camera] { camera.OnZoom.Raise(); }},
        {"lost focus", [&camera] { camera.OnLostFocus.Raise(); }},
    };
    for (const auto& c : closers) {
        SCOPED_TRACE(c.how);
        popup.Open();
        events.clear();
        c.act();
        EXPECT_FALSE(popup.IsOpen());
        ASSERT_EQ(events.size(), 1u);
        EXPECT_FALSE(events[0].opened);
        popup.Close();
        EXPECT_EQ(events.size(), 1u) << "a closed popup raises nothing";
    }
    popup.Open();
    EXPECT_EQ(popup.Rows().size(), 4u) << "a later opening reuses the rows";
}

// The closing clip's end hides only a popup still closed: one opened again during the clip stays
// shown. Without an animator the popup hides when it closes.
TEST_F(CabinetPopup, TheClipsEndHidesOnlyAClosedPopup) {
    CabinetMedicines& popup = PopupOf(Practice());
    ASSERT_NE(popup.GetComponent<Engine::Animator>(), nullptr);
    popup.Open();
    Run(0.5);
    popup.Close();
    EXPECT_TRUE(popup.GetSceneObject().ActiveSelf()) << "the clip plays first";
    Run(0.5);
    EXPECT_FALSE(popup.GetSceneObject().ActiveSelf());

    popup.Open();
    Run(0.5);
    popup.Close();
    Frames(1);
    popup.Open();
    Run(0.5);
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_TRUE(popup.GetSceneObject().ActiveSelf()) << "reopened during the closing clip";
    popup.OnTransitionEvent("OutEnd");
    EXPECT_TRUE(popup.GetSceneObject().ActiveSelf());
    popup.Close();
    popup.OnTransitionEvent("");
    popup.OnTransitionEvent("InEnd");
    EXPECT_TRUE(popup.GetSceneObject().ActiveSelf());
    popup.OnTransitionEvent("OutEnd");
    EXPECT_FALSE(popup.GetSceneObject().ActiveSelf());

    popup.Open();
    Engine::Destroy(popup.GetComponent<Engine::Animator>());
    Frames(1);
    ASSERT_EQ(popup.GetComponent<Engine::Animator>(), nullptr);
    popup.Close();
    EXPECT_FALSE(popup.GetSceneObject().ActiveSelf());
}

// An open popup is drawn over everything else in the world: after its overlay's other widgets
// but the pins (those the room adds after the template's, such as its doctor's, would cover it
// otherwise) and
// its overlay's canvas after the room names, the characters' pins and the other rooms'
// overlays, here those of a room built later. Hidden again, the overlay goes back to its place.
TEST_F(CabinetPopup, AnOpenPopupIsDrawnOverTheWorld) {
    HospitalRoom& practice = Practice();
    Place(2, false, "orthopedics");
    CabinetMedicines& popup = PopupOf(practice);
    Engine::SceneObject* overlay = popup.GetSceneObject().Parent();
    ASSERT_NE(overlay, nullptr);
    auto* canvas = overlay->GetComponent<Engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const int order = canvas->SortingOrder();
    const auto lastInTheWorld = [] {
        std::vector<Engine::Canvas*> drawn;
        Engine::Canvas::InDrawOrder(drawn);
        Engine::Canvas* last = nullptr;
        for (Engine::Canvas* c : drawn) {
            if (c->Mode() == Engine::Canvas::RenderMode::WorldSpace) {
                last = c;
            }
        }
        return last;
    };
    ASSERT_NE(lastInTheWorld(), canvas) << "the later room's canvases come after it";

    popup.Open();
    Frames(1);
    // Only the room's pins stand over it (they keep to the top of their overlay).
    bool after = false;
    for (std::size_t i = 0; i < overlay->ChildCount(); ++i) {
        Engine::SceneObject& child = overlay->GetChild(i);
        if (after) {
            EXPECT_EQ(child.Name(), "panel_Pins") << "drawn over the open popup";
        }
        after = after || &child == &popup.GetSceneObject();
    }
    EXPECT_EQ(lastInTheWorld(), canvas);

    popup.Close();
    Run(0.5);
    ASSERT_FALSE(popup.GetSceneObject().ActiveSelf());
    EXPECT_EQ(canvas->SortingOrder(), order);
    EXPECT_NE(lastInTheWorld(), canvas);
}

// The intensive care unit shows the medicines of its patient's disease: without a patient the
// rows stay as the template made them and a tap on one does nothing; the patient's arrival sets
// them up at the room's next change.
TEST_F(CabinetPopup, AnIntensiveCareUnitFollowsItsPatient) {
    HospitalRoom& icu = Place(2, false, "investive_care_unit");
    CabinetMedicines& popup = PopupOf(icu);
    popup.Open();
    const auto rows = popup.Rows();
    ASSERT_EQ(rows.size(), 4u);
    auto* premium = dynamic_cast<MedicineItem*>(rows[0]);
    ASSERT_NE(premium, nullptr);
    EXPECT_EQ(premium->MedicineData(), nullptr);
    EXPECT_EQ(premium->GetSceneObject().Name().rfind("item_CabinetMedicine", 0), 0u);
    premium->OnClick();
    EXPECT_FALSE(DialogContainer::Instance().IsDialogOpen()) << "a row not set up ignores taps";
    EXPECT_TRUE(popup.IsOpen());

    const auto disease = DiseaseOf("orthopedics");
    ASSERT_NE(disease, nullptr);
    auto patient = std::make_shared<NonPlayerCharacter::PatientData>(NPCGenders::Female,
                                                                     NPCAge::Adult, disease);
    ASSERT_NE(icu.Holder(), nullptr);
    (void)icu.Holder()->Slots().Keep(patient);
    icu.Data()->FireChanged();
    const int qualities[] = {3, 2, 1, 0};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* item = dynamic_cast<MedicineItem*>(rows[i]);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetSceneObject().Name(),
                  "MedicineItem-Orthopedics(" + std::to_string(qualities[i]) + ")");
    }
}

// The badge hides during assign mode however it ends, lets taps through while any room's popup
// is open, opens the head-of-department dialog only while no dialog is open, and faces the way
// of its room's side through swaps.
TEST_F(CabinetPopup, TheHeadOfDepartmentBadge_Table) {
    HospitalRoom& chief = Place(2, false, "investigation");
    auto* badge = Below<RoomHeadOfDepartment>(chief);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->Room(), &chief);
    EXPECT_FALSE(badge->IsFlipped());
    auto* dialog = DialogContainer::Instance().Get<HeadOfDepartmentInfoDialog>();
    ASSERT_NE(dialog, nullptr);
    CabinetMedicines& own = PopupOf(chief);
    CabinetMedicines& other = PopupOf(Practice());
    const auto patient = std::make_shared<NonPlayerCharacter::PatientData>(
        NPCGenders::Female, NPCAge::Adult, DiseaseOf("general_medical_practice"));
    const struct {
        const char* step;
        std::function<void()> act;
        bool shown, takesTaps;
    } steps[] = {
        {"assign mode", [&patient] { Assign::Enable(patient); }, false, true},
        {"aborted", [] { Assign::Disable(false); }, true, true},
        {"assign mode again", [&patient] { Assign::Enable(patient); }, false, true},
        {"completed", [] { Assign::Disable(true); }, true, true},
        {"another room's popup opens", [&other] { other.Open(); }, true, false},
        {"it closes", [&other] { other.Close(); }, true, true},
        {"its own popup opens", [&own] { own.Open(); }, true, false},
        {"it closes", [&own] { own.Close(); }, true, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_EQ(badge->GetSceneObject().ActiveSelf(), s.shown);
        EXPECT_EQ(badge->CatchesTaps(), s.shown && s.takesTaps);
    }
    DialogContainer::Instance().OpenNamed("dialog_Settings");
    Frames(1);
    badge->OnClicked();
    EXPECT_FALSE(dialog->IsOpen()) << "another dialog is open";
    DialogContainer::Instance().CloseAll();
    Run(1.0);
    badge->OnClicked();
    EXPECT_TRUE(dialog->IsOpen());
    DialogContainer::Instance().CloseAll();
    Run(1.0);

    HospitalRoom& left = Place(3, true, "orthopedics");
    Swapping(chief, left);
    EXPECT_TRUE(badge->IsFlipped());
    EXPECT_TRUE(Turned(badge->GetSceneObject()));
    Swapping(chief, left);
    EXPECT_FALSE(badge->IsFlipped());
    EXPECT_FALSE(Turned(badge->GetSceneObject()));
}

}  // namespace
