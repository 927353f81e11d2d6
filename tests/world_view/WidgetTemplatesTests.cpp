// The room widgets' templates and the listener holders that make the timer panels from theirs:
// every template holds the parts its widget looks up, a widget on a template lacking them logs
// each missing part once and stays inert, and a holder hands out one panel of a kind (three
// for an observation room's places).
#include "support/TestPaths.h"

#include "core/resources/PrefabResources.h"
#include "engine/anim/AnimComponents.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Resources.h"
#include "engine/log/LogCapture.h"
#include "engine/log/LogType.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "hospital/processes/ProcessListenersHolder.h"
#include "world_view/TimerPanel.h"
#include "world_view/overlays/ObservationRow.h"
#include "world_view/overlays/OverlaysWiring.h"
#include "world_view/widgets/RoomBreak.h"
#include "world_view/widgets/RoomDoctor.h"
#include "world_view/widgets/RoomDoctorBreak.h"
#include "world_view/widgets/TimerPanels.h"
#include "world_view/widgets/WidgetsWiring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using QueloHospitalMobile::Processes::ProcessListenersHolder;
namespace UI = QueloHospitalMobile::Hospital::UI;

// Sets up resources and component registrations for every test. SetUp runs once per test in the
// same process, so the registration calls must bear being repeated.
class WidgetTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root comes first because the templates and the scene loader below read their files
        // through Resources.
        Engine::Resources::SetRoot(QueloTest::ResourcesDir());
        Engine::RegisterUiComponents();
        Engine::RegisterAnimComponents();
        QueloHospitalMobile::RegisterWidgetComponents();
        QueloHospitalMobile::RegisterOverlayComponents();
        UI::RegisterTimerPanelTemplates();
        scenes = std::make_unique<Engine::SceneManager>(
            [](std::string_view path) { return Engine::Resources::LoadJson(path); });
    }
    void TearDown() override {
        // The scenes go before the root is cleared, the reverse of the order in SetUp.
        scenes.reset();
        Engine::Resources::SetRoot({});
    }
    /// Every descendant's name, inactive ones included.
    static std::set<std::string> Names(const Engine::SceneObject& root) {
        std::set<std::string> names;
        // An open list instead of recursion: each node taken out adds its children's names and
        // queues them. The root's own name is left out, and equal names fall together in the set,
        // so the result tells that a name occurs, not how often or where.
        std::vector<const Engine::SceneObject*> open{&root};
        while (!open.empty()) {
            const Engine::SceneObject* node = open.back();
            open.pop_back();
            for (std::size_t i = 0; i < node->ChildCount(); ++i) {
                names.insert(node->GetChild(i).Name());
                open.push_back(&node->GetChild(i));
            }
        }
        return names;
    }
    std::unique_ptr<Engine::SceneManager> scenes;
};

template <class T>
bool Carries(const Engine::SceneObject& object) {
    // Being a template, this gives every widget type a function of the same signature, whose
    // address fits in the table's carries column.
    return object.GetComponent<T>() != nullptr;
}

TEST_F(WidgetTemplatesTest, EveryTemplateHoldsThePartsItsWidgetLooksUp_Table) {
    const struct {
        const char* path;
        // Null for a template that needs no widget, such as the stamina separator; the check is
        // then skipped.
        bool (*carries)(const Engine::SceneObject&);
        std::vector<std::string> parts;
    } templates[] = {
        {"Prefabs/IngameUI/Room/panel_RoomDoctor",
         &Carries<UI::RoomDoctor>,
         {"img_StaminaFull", "txt_DoctorLevel", "panel_DoctorLevel", "panel_AddDoctor"}},
        {"Prefabs/IngameUI/Room/panel_BreakRoomUI",
         &Carries<UI::RoomBreak>,
         {"txt_DoctorCount", "txt_DoctorsWaitingCount", "img_Notification", "panel_WaitingQueue",
          "btn_DoctorCount", "img_DoctorCircle"}},
        {"Prefabs/IngameUI/Room/panel_DoctorBreak",
         &Carries<UI::RoomDoctorBreak>,
         {"txt_Time", "Slider"}},
        {"Prefabs/IngameUI/Room/panel_treatment",
         &Carries<UI::TreatmentPanel>,
         {"img_DiseaseBackground", "img_DiseaseIcon", "txt_TreatmentTime", "txt_BonusTime"}},
        {"Prefabs/IngameUI/Room/panel_ObservationSlot",
         &Carries<UI::ObservationPanel>,
         {"panel_Disease", "img_DiseaseIcon", "txt_Time", "Slider", "panel_Observed",
          "img_Filled"}},
        {"Prefabs/IngameUI/Room/panel_Observation",
         &Carries<UI::ObservationRow>,
         {"panel_Slot0", "panel_Slot1", "panel_Slot2"}},
        {"Prefabs/IngameUI/Staff/panel_Recovery",
         &Carries<UI::RecoveryPanel>,
         {"txt_RecoveryTime", "slider_RecoveryState", "panel_ClickMask"}},
        {"Prefabs/IngameUI/Room/img_StaminaSeperator", nullptr, {}},
    };
    for (const auto& t : templates) {
        SCOPED_TRACE(t.path);
        // A capture for each template, so a message from one is not charged to the next.
        Engine::LogCapture log;
        const auto prefab = PrefabResources::Instance().Get(t.path);
        // Unlike the EXPECTs below, this ends the whole test: the templates after an invalid one
        // go unchecked in that run.
        ASSERT_TRUE(prefab.Valid());
        Engine::SceneObject& made = Engine::Instantiate(prefab);
        if (t.carries != nullptr) {
            EXPECT_TRUE(t.carries(made));
        }
        const auto names = Names(made);
        for (const auto& part : t.parts) {
            EXPECT_TRUE(names.contains(part)) << part;
        }
        // The parts column is a second list beside the widgets' own lookups. This check covers a
        // part that a widget looks up but the table does not name, so a new lookup fails here even
        // if the table was not extended.
        EXPECT_FALSE(log.Contains("lacks its child")) << "a widget missed a part";
        Engine::Destroy(&made);
    }
}

// A template without the parts: each missing part is logged once with the template's name, and
// the widget takes its calls without them.
TEST_F(WidgetTemplatesTest, AWidgetMissingItsPartsLogsEachOnceAndStaysInert) {
    // The capture must exist before the widgets are added, because a widget may report its missing
    // parts as early as that.
    Engine::LogCapture log;
    auto& bare = Engine::SceneObject::Create("panel_Bare");
    auto& doctor = bare.AddComponent<UI::RoomDoctor>();
    auto& rest = bare.AddComponent<UI::RoomBreak>();
    auto& timer = bare.AddComponent<UI::RoomDoctorBreak>();
    // Each widget gets a call that would use its parts; RoomDoctor gets two, so a lookup repeated
    // per call would log its parts again.
    doctor.RefreshPanel();
    rest.RefreshCount();
    timer.SetTime("1 h", 0.5f);
    doctor.OnClick();
    for (const char* part : {"img_StaminaFull", "txt_DoctorLevel", "panel_DoctorLevel",
                             "panel_AddDoctor", "txt_DoctorCount", "txt_DoctorsWaitingCount",
                             "panel_WaitingQueue", "txt_Time", "Slider"}) {
        const std::string line = "[panel_Bare lacks its child \"" + std::string(part) + "\"]";
        const auto errors = log.Texts(Engine::LogType::Error);
        // The whole line has to match and occur exactly once: 0 means the loss went unreported, 2
        // or more that it was reported again.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), line), 1) << part;
    }
    Engine::Destroy(&bare);
}

// The observation panel moves each widget of the overlay its template names to its place there;
// a widget the overlay lacks is logged once and the others still move.
TEST_F(WidgetTemplatesTest, TheObservationRowMovesTheOverlaysWidgetsToItsPlaces) {
    Engine::LogCapture log;
    auto& overlay = Engine::SceneObject::Create("canvas_RoomUI");
    // All three start at (-9, -9), so a widget that was never moved stands out from one at its
    // place. The room's icon is left out on purpose to take the logging path.
    for (const char* name : {"panel_PatientCount", "btn_AddPatient", "panel_Pins"}) {
        Engine::SceneObject::Create(name, &overlay)
            .AddComponent<Engine::RectTransform>()
            .SetAnchoredPosition({-9.0f, -9.0f});
    }
    const auto prefab = PrefabResources::Instance().Get("Prefabs/IngameUI/Room/panel_Observation");
    ASSERT_TRUE(prefab.Valid());
    // Made as a child of the overlay, next to the widgets it has to move.
    auto* row = Engine::Instantiate(prefab, &overlay).GetComponent<UI::ObservationRow>();
    ASSERT_NE(row, nullptr);
    // Null is passed here, so placing the widgets must not depend on the argument.
    row->Setup(nullptr);
    int moved = 0;
    // Names and places are read from the template itself, so moving a place there needs no change
    // here. The fixed counts after the loop keep the test from passing on an empty list.
    for (const auto& [name, place] : row->places) {
        const auto* widget = overlay.FindChild(name);
        const auto errors = log.Texts(Engine::LogType::Error);
        const auto logged = std::count_if(errors.begin(), errors.end(), [&](const auto& line) {
            // The name is matched with its quotes, so a name that is part of a longer one is not
            // counted for it.
            return line.find("has no \"" + name + "\"") != std::string::npos;
        });
        if (widget == nullptr) {
            EXPECT_EQ(logged, 1) << name;
            // Leaves a missing widget out of moved, and avoids reading its position through null.
            continue;
        }
        EXPECT_EQ(logged, 0) << name;
        const auto at = widget->GetComponent<Engine::RectTransform>()->AnchoredPosition();
        EXPECT_FLOAT_EQ(at.x, place.x) << name;
        EXPECT_FLOAT_EQ(at.y, place.y) << name;
        ++moved;
    }
    EXPECT_EQ(moved, 3) << "the count, the add-patient button and the room's pin are placed";
    EXPECT_EQ(row->places.size(), 4u) << "and the room's icon, which this overlay lacks";
    Engine::Destroy(&overlay);
}

TEST_F(WidgetTemplatesTest, ObservationRoomsGetThreePanelsOtherKindsOne) {
    auto& room = Engine::SceneObject::Create("room");
    auto& holder = room.AddComponent<ProcessListenersHolder>();
    std::set<UI::ObservationTimer*> panels;
    for (int i = 0; i < 3; ++i) {
        panels.insert(&holder.Get<UI::ObservationTimer>());
    }
    // The set drops repeated addresses, so a size of 3 proves that each call gave a different
    // panel.
    EXPECT_EQ(panels.size(), 3u);
    UI::ObservationTimer& fourth = holder.Get<UI::ObservationTimer>();
    // Once the three places are filled, a further call hands out one of them again; which one is
    // left open here.
    EXPECT_TRUE(panels.contains(&fourth));
    // Callers ask by the listener type ObservationTimer, while the object they get is the
    // ObservationPanel on the template.
    EXPECT_NE(dynamic_cast<UI::ObservationPanel*>(&fourth), nullptr);
    EXPECT_EQ(fourth.GetSceneObject().Parent(), &room);
    EXPECT_EQ(fourth.GetSceneObject().Name(), "panel_ObservationSlot(Clone)");

    UI::TreatmentTimer& treatment = holder.Get<UI::TreatmentTimer>();
    EXPECT_NE(dynamic_cast<UI::TreatmentPanel*>(&treatment), nullptr);
    EXPECT_EQ(&holder.Get<UI::TreatmentTimer>(), &treatment);
    // Three observation panels and one treatment panel; the repeated calls added none.
    EXPECT_EQ(holder.Count(), 4);

    // Destroyed panels are replaced.
    const Engine::Ref<UI::TreatmentTimer> old(&treatment);
    Engine::Destroy(&treatment.GetSceneObject());
    EXPECT_FALSE(old);
    UI::TreatmentTimer& again = holder.Get<UI::TreatmentTimer>();
    EXPECT_TRUE(again.IsAlive());
    // Still 4: the dead panel gives up its place to the new one instead of being counted beside
    // it.
    EXPECT_EQ(holder.Count(), 4);

    // A panel already on the holder's own object is adopted first.
    auto& staff = Engine::SceneObject::Create("doctor");
    auto& own = staff.AddComponent<UI::RecoveryPanel>();
    auto& staffHolder = staff.AddComponent<ProcessListenersHolder>();
    // The same address means that no second panel was made from the template.
    EXPECT_EQ(&staffHolder.Get<UI::RecoveryTimer>(), &own);
    const Engine::Ref<UI::RecoveryPanel> ownRef(&own);
    // An adopted panel is destroyed just like one the holder made itself. The next Get finds none
    // on the object and makes a new one, so the count ends at 1.
    EXPECT_TRUE(staffHolder.Destroy<UI::RecoveryTimer>());
    EXPECT_FALSE(ownRef);
    EXPECT_TRUE(staffHolder.Get<UI::RecoveryTimer>().IsAlive());
    EXPECT_EQ(staffHolder.Count(), 1);
}

/// A listener kind the table has no row for, and one whose template lacks it.
class LostPanel final : public UI::TimerPanel {
public:
    // The holder's error texts name a kind by this string, so the expected messages below must
    // change with it.
    static constexpr std::string_view FullTypeName = "Tests.LostPanel";
    void RefreshPanel() override {}

protected:
    void ListenTo(Process&, bool) override {}
};
// Its row leads to an existing template, panel_treatment, which does not carry this component.
class MisfiledPanel final : public UI::TimerPanel {
public:
    static constexpr std::string_view FullTypeName = "Tests.MisfiledPanel";
    void RefreshPanel() override {}

protected:
    void ListenTo(Process&, bool) override {}
};
// Its row leads to a path with no template behind it.
class UnbuiltPanel final : public UI::TimerPanel {
public:
    static constexpr std::string_view FullTypeName = "Tests.UnbuiltPanel";
    void RefreshPanel() override {}

protected:
    void ListenTo(Process&, bool) override {}
};

TEST_F(WidgetTemplatesTest, MissingRowsTemplatesAndComponentsAreReported) {
    auto& entries = ProcessListenersHolder::Entries();
    // The table is shared by all holders, so the rows added here must be removed again. The old
    // length is kept rather than an iterator, which emplace_back could invalidate.
    const std::size_t shipped = entries.size();
    entries.emplace_back("Prefabs/IngameUI/Room/panel_treatment", typeid(MisfiledPanel),
                         MisfiledPanel::FullTypeName);
    entries.emplace_back("Prefabs/IngameUI/Nowhere", typeid(UnbuiltPanel),
                         UnbuiltPanel::FullTypeName);
    Engine::LogCapture log;
    auto& room = Engine::SceneObject::Create("room");
    auto& holder = room.AddComponent<ProcessListenersHolder>();
    // Runs one Get and turns its outcome into text. If nothing is thrown it gives "(none)", so a
    // missing exception shows up as a failed comparison with a readable value.
    const auto failure = [&holder](auto get) -> std::string {
        try {
            get(holder);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(none)";
    };
    // The three cases follow the steps of Get: no row for the type, a row without a template, and
    // a template without the component.
    EXPECT_EQ(failure([](ProcessListenersHolder& h) { h.Get<LostPanel>(); }),
              "Unable to find entry for 'Tests.LostPanel'!");
    EXPECT_EQ(failure([](ProcessListenersHolder& h) { h.Get<UnbuiltPanel>(); }),
              "Unable to find prefab for Type = Tests.UnbuiltPanel");
    // The message names the template by the last part of its path, not by the full path in the
    // row.
    EXPECT_EQ(failure([](ProcessListenersHolder& h) { h.Get<MisfiledPanel>(); }),
              "There is no component of type Tests.MisfiledPanel on the prefab "
              "'panel_treatment'!");
    // A Get that fails must leave nothing behind in the holder.
    EXPECT_EQ(holder.Count(), 0);
    // Takes off just the two added rows. The checks above are EXPECTs, which do not leave the
    // test, so this line is reached even when one fails; an ASSERT there could leave the rows in
    // place for later tests.
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(shipped), entries.end());
}

}  // namespace
