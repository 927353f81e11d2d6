// The catalogue's rows in their states, the tabs' new marks, scrolling to a kind, the pharmacy
// rows' medicines and the floor-side panel, in the scene "Game" at level 8.
#include "core/language/LanguageLoader.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "dialogs/build/BuildFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hospital/data/HospitalDataLevel.h"
#include "tutorial/Controller.h"

#include <optional>

namespace QueloTest {
namespace {

using QueloHospitalMobile::Prototype::Prototypes;
using QueloHospitalMobile::Prototype::PrototypesExtension;

Engine::SceneObject* Part(const Engine::Component& root, std::string_view name) {
    auto* t = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(&root, name);
    return t != nullptr ? &t->GetSceneObject() : nullptr;
}

class CatalogueRows : public BuildScene {
protected:
    void Show(int tab, std::string id = {}) {
        if (!Catalogue().IsOpen()) {
            Catalogue().Open();
        }
        Catalogue().SetTab(tab, std::move(id));
        UntilFilled();
    }
    void CloseCatalogue() {
        Catalogue().Close();
        Steps(15);
    }
    static bool TabMarked(std::string_view tab) {
        auto* object = Part(Catalogue(), tab);
        auto* mark = object != nullptr ? Part(object->GetTransform(), "panel_NewContent") : nullptr;
        return mark != nullptr && mark->ActiveSelf();
    }
};

// Each row shows one state: the maximum (dark blue), a level still to reach (grey, the level) or
// the price and build time (the break room too, its tutorial played); only the last one's button
// works.
TEST_F(CatalogueRows, EachRowShowsItsStateAndOnlyBuildableOnesTakeTaps) {
    Show(2);
    auto& sprites = SpriteResources::Instance();
    struct Case {
        const char* id;
        bool atMaximum;
        const char* shown;  // the one panel shown
        std::optional<Tints> background;
        std::string release;
        bool taps;
    };
    const Case cases[] = {
        {"waiting", false, "panel_Price", std::nullopt, "", true},
        {"observation", false, "panel_Release", Tints::Grey, "10", false},
        {"break", false, "panel_Price", std::nullopt, "", true},
        {"waiting", true, "panel_Maximum", Tints::DarkBlue, "", false},
    };
    const auto prefab = PrefabResources::Instance().Get(BuildRoomsDialog::kItemTemplate);
    for (const Case& c : cases) {
        auto& made = Engine::Instantiate(prefab, &Catalogue().GetSceneObject());
        auto* row = made.GetComponent<BuildRoomItem>();
        ASSERT_NE(row, nullptr);
        const auto room = Prototypes::Instance().Get<QueloHospitalMobile::Prototype::Room>(c.id);
        row->Setup(room, c.atMaximum);
        row->RefreshButtonState();
        EXPECT_EQ(made.Name(), std::string("item_BuildRoom(") + c.id + ")");
        for (const char* panel : {"panel_Price", "panel_Release", "panel_Maximum"}) {
            EXPECT_EQ(Part(*row, panel)->ActiveSelf(), std::string_view(panel) == c.shown)
                << c.id << " " << panel;
        }
        if (c.background) {
            EXPECT_EQ(Part(*row, "img_Background")->GetComponent<Engine::Image>()->GetSprite(),
                      sprites.GetSlotBackground(*c.background))
                << c.id;
        }
        if (!c.release.empty()) {
            const std::string release =
                Part(*row, "txt_ReleaseLevel")->GetComponent<Engine::Text>()->GetText();
            EXPECT_NE(release.find(c.release), std::string::npos) << c.id << ": " << release;
        }
        EXPECT_EQ(row->Button()->Interactable(), c.taps) << c.id;
        EXPECT_FALSE(Part(*row, "panel_Sicknesses")->ActiveSelf()) << "other rooms list none";
        Engine::Destroy(&made);
    }
}

class CatalogueRowsBeforeTheBreakTutorial : public CatalogueRows {
protected:
    [[nodiscard]] std::string PlayedTutorials() const override {
        return PlayedBut(Tutorial::Tutorials::BreakRoom);
    }
};

// Before its tutorial is played the break room is not released (grey, the tutorial note, no
// taps); while that tutorial runs it can be built.
TEST_F(CatalogueRowsBeforeTheBreakTutorial, TheBreakRoomWaitsForItsTutorial) {
    Show(2);
    auto& texts = QueloHospitalMobile::Language::LanguageLoader::Instance();
    const auto prefab = PrefabResources::Instance().Get(BuildRoomsDialog::kItemTemplate);
    const auto breakRoom =
        Prototypes::Instance().Get<QueloHospitalMobile::Prototype::Room>("break");
    const auto rowOf = [&](Engine::SceneObject& made) {
        auto* row = made.GetComponent<BuildRoomItem>();
        row->Setup(breakRoom, false);
        row->RefreshButtonState();
        return row;
    };
    auto& before = Engine::Instantiate(prefab, &Catalogue().GetSceneObject());
    auto* row = rowOf(before);
    EXPECT_TRUE(Part(*row, "panel_Release")->ActiveSelf());
    EXPECT_FALSE(Part(*row, "panel_Price")->ActiveSelf());
    EXPECT_EQ(Part(*row, "img_Background")->GetComponent<Engine::Image>()->GetSprite(),
              SpriteResources::Instance().GetSlotBackground(Tints::Grey));
    EXPECT_EQ(Part(*row, "txt_ReleaseLevel")->GetComponent<Engine::Text>()->GetText(),
              texts.GetTranslation("txt_UnlockedByTutorial"));
    EXPECT_FALSE(row->Button()->Interactable());
    Engine::Destroy(&before);

    Tutorial::Controller::Instance().SetActiveForTests(true, Tutorial::Tutorials::BreakRoom);
    auto& during = Engine::Instantiate(prefab, &Catalogue().GetSceneObject());
    row = rowOf(during);
    EXPECT_TRUE(Part(*row, "panel_Price")->ActiveSelf());
    EXPECT_TRUE(row->Button()->Interactable());
    Tutorial::Controller::Instance().SetActiveForTests(false);
    Engine::Destroy(&during);
}

// A tab is marked while an unlocked kind it lists has no copy in the tower; building the
// pharmacy clears its tab's mark at the next opening.
TEST_F(CatalogueRows, ATabIsMarkedUntilItsUnlockedKindsAreBuilt) {
    Show(1);
    EXPECT_TRUE(TabMarked("btn_Tab1"));
    EXPECT_TRUE(TabMarked("btn_Tab2")) << "pharmacy_04 is unlocked at level 5";
    EXPECT_TRUE(TabMarked("btn_Tab3")) << "the waiting room";
    auto* pharmacy = Row("pharmacy_04");
    ASSERT_NE(pharmacy, nullptr);
    EXPECT_TRUE(Part(*pharmacy, "panel_NewContent")->ActiveSelf());
    // Its two medicines, each on its frame; the other frames are hidden.
    int shown = 0;
    for (auto* icon : ComponentExtensions::GetComponentsInAnchestors<Engine::Image>(pharmacy)) {
        if (icon->GetSceneObject().Name() != "img_SicknessIcon") {
            continue;
        }
        const bool frameShown = icon->GetSceneObject().Parent()->ActiveSelf();
        EXPECT_EQ(icon->Enabled(), frameShown);
        shown += icon->Enabled() ? 1 : 0;
    }
    EXPECT_EQ(shown, 2);
    CloseCatalogue();

    Tower().Data()->GenerateLevel().SetLeft("pharmacy_04");
    Steps(5);
    Show(1);
    EXPECT_FALSE(TabMarked("btn_Tab2"));
    EXPECT_FALSE(Part(*Row("pharmacy_04"), "panel_NewContent")->ActiveSelf());
    EXPECT_TRUE(TabMarked("btn_Tab1"));
}

// A kind asked for is scrolled to once its row exists; a later filling without one does not
// look for it again.
TEST_F(CatalogueRows, AKindAskedForIsScrolledToOnce) {
    Show(0, "allergology");
    auto* far = Row("allergology");
    ASSERT_NE(far, nullptr);
    EXPECT_TRUE(far->IsFocused()) << "scrolled to";
    EXPECT_EQ(Catalogue().ToShow(), "allergology");
    CloseCatalogue();
    EXPECT_TRUE(Catalogue().ToShow().empty()) << "forgotten at closing";
    Show(0);
    ASSERT_NE(Row("allergology"), nullptr);
    EXPECT_FALSE(Row("allergology")->IsFocused());
}

// The floor-side panel charges the chosen room, then puts it on a new floor; one that cannot be
// paid is not placed.
TEST_F(CatalogueRows, TheFloorSidePanelChargesBeforePlacing) {
    auto* canvas = Engine::SceneObject::Find("UI");
    ASSERT_NE(canvas, nullptr);
    auto& panel = Engine::SceneObject::Create("panel_BuildRoom", canvas);
    panel.AddComponent<Engine::RectTransform>();
    auto& left = Engine::SceneObject::Create("btn_Left", &panel);
    left.AddComponent<Engine::RectTransform>();
    auto& leftButton = left.AddComponent<Engine::Button>();
    auto& right = Engine::SceneObject::Create("btn_Right", &panel);
    right.AddComponent<Engine::RectTransform>();
    auto& rightButton = right.AddComponent<Engine::Button>();
    panel.AddComponent<QueloHospitalMobile::UI::BuildRoomPanel>();
    auto* controller = QueloHospitalMobile::Hospital::HospitalController::Instance();
    const std::size_t floors = Tower().Data()->Levels().size();

    controller->Add(
        Prototypes::Instance().Get<QueloHospitalMobile::Prototype::Room>("orthopedics"));
    leftButton.Press();
    EXPECT_EQ(Balance(Currencies::SoftCurrency), 4500);
    ASSERT_EQ(Tower().Data()->Levels().size(), floors + 1);
    EXPECT_EQ(Tower().Data()->Levels().back()->Left()->RoomId(), "orthopedics");
    EXPECT_EQ(PrototypesExtension::GetSelectedRoom(), nullptr);

    SetBalance(Currencies::SoftCurrency, 100);
    controller->Add(
        Prototypes::Instance().Get<QueloHospitalMobile::Prototype::Room>("psychotherapy"));
    rightButton.Press();
    EXPECT_EQ(Balance(Currencies::SoftCurrency), 100);
    EXPECT_EQ(Tower().Data()->Levels().size(), floors + 1) << "not paid, not placed";
    Engine::Destroy(&panel);
}

}  // namespace
}  // namespace QueloTest
