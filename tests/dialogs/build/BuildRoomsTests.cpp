// The build-rooms catalogue and the build mode panel in the scene "Game": the HUD's rooms
// button, the rows made a few a frame in their groups, picking a room into a tapped empty place
// or into build mode, and the panel's end button.
#include "core/resources/SpriteResources.h"
#include "dialogs/build/BuildFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/TabBar.h"

#include <algorithm>
#include <utility>

namespace QueloTest {
namespace {

using QueloHospitalMobile::Prototype::Prototypes;
using QueloHospitalMobile::Prototype::PrototypesExtension;

Engine::SceneObject* Below(const Engine::Component& root, std::string_view name) {
    auto* t = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(&root, name);
    return t != nullptr ? &t->GetSceneObject() : nullptr;
}

bool TabMarked(const Engine::Component& dialog, std::string_view tab) {
    auto* object = Below(dialog, tab);
    auto* mark = object != nullptr ? Below(object->GetTransform(), "panel_NewContent") : nullptr;
    return mark != nullptr && mark->ActiveSelf();
}

class BuildRoomsInTheGame : public BuildScene {};

// The rooms button opens the catalogue; the tabs with an unlocked kind the tower lacks are
// marked; the treatment tab's rows come five a frame at most, each step taking fewer as the
// queue runs short, and the buttons work only once all rows exist.
TEST_F(BuildRoomsInTheGame, TheRoomsButtonOpensTheCatalogueAndItsRowsComeAFewAFrame) {
    auto* hud = QueloHospitalMobile::UI::HUD::Instance();
    ASSERT_NE(hud, nullptr);
    TapNamed(*hud, "btn_Rooms", 0);
    // The rows made by the end of each frame, from the frame the tap opened the catalogue.
    std::vector<std::size_t> made;
    for (int i = 0; i < 20 && !Catalogue().Filled(); ++i) {
        Steps(1);
        if (Catalogue().IsOpen()) {
            made.push_back(Catalogue().CreatedItems().size());
        }
    }
    ASSERT_TRUE(Catalogue().IsOpen());
    EXPECT_TRUE(TabMarked(Catalogue(), "btn_Tab1")) << "unlocked treatment rooms the tower lacks";
    EXPECT_TRUE(TabMarked(Catalogue(), "btn_Tab2")) << "a pharmacy is unlocked at level 8";
    ASSERT_TRUE(Catalogue().Filled());
    std::vector<std::size_t> steps;
    for (std::size_t i = 0; i < made.size(); ++i) {
        const std::size_t before = i == 0 ? 0 : made[i - 1];
        if (made[i] > before) {
            steps.push_back(made[i] - before);
        }
    }
    const auto groups =
        PrototypesExtension::GetRoomGroupIdentifiers(Prototypes::Instance(), "treatment");
    ASSERT_EQ(groups.size(), 14u) << "the shipped treatment rooms";
    EXPECT_EQ(steps, (std::vector<std::size_t>{5, 5, 2, 1, 1}));
    for (auto* row : Catalogue().CreatedItems()) {
        ASSERT_NE(row->Button(), nullptr);
        const auto& room = *row->Data();
        EXPECT_EQ(row->Button()->Interactable(), room.UnlockLevel() <= 8 && !row->ReachedMaximum())
            << room.Id();
    }
}

// The game's load has read every picture the catalogue shows: opening it after the load and
// making the rows of each tab reads none (a read there is a file read and a decode in play).
TEST_F(BuildRoomsInTheGame, TheFirstOpeningOfEachTabReadsNoPicture) {
    const auto& sprites = SpriteResources::Instance();
    const std::size_t before = sprites.Reads();
    ASSERT_GT(before, 0u) << "the game's load read pictures";
    Catalogue().Open();
    for (int tab = 0; tab < 3; ++tab) {
        Catalogue().SetTab(tab, {});
        UntilFilled();
        EXPECT_FALSE(RowIds().empty()) << "tab " << tab;
        EXPECT_EQ(sprites.Reads(), before) << "tab " << tab;
    }
}

// Affordable unlocked kinds first by price, then the locked ones by level (the practice the
// tower holds is its next copy's price).
TEST_F(BuildRoomsInTheGame, TheTreatmentRowsAreOrderedByPriceThenByLevel) {
    Catalogue().Open();
    Catalogue().SetTab(0, {});
    UntilFilled();
    const auto ids = RowIds();
    ASSERT_EQ(ids.size(), 14u);
    EXPECT_EQ(ids.front(), "orthopedics");
    EXPECT_EQ(ids.back(), "allergology");
    const auto rows = Catalogue().CreatedItems();
    bool lockedSeen = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& room = *rows[i]->Data();
        const bool locked = room.UnlockLevel() > 8;
        EXPECT_FALSE(lockedSeen && !locked) << room.Id() << " after a locked room";
        lockedSeen = lockedSeen || locked;
        if (i == 0) {
            continue;
        }
        const auto& before = *rows[i - 1]->Data();
        if (!locked && before.UnlockLevel() <= 8) {
            EXPECT_LE(before.Price().Value(), room.Price().Value()) << room.Id();
        } else if (locked && before.UnlockLevel() > 8) {
            EXPECT_LE(before.UnlockLevel(), room.UnlockLevel()) << room.Id();
        }
    }
    auto* orthopedics = Row("orthopedics");
    ASSERT_NE(orthopedics, nullptr);
    EXPECT_EQ(
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(orthopedics, "txt_Price")
            ->GetText(),
        "500");
    EXPECT_TRUE(Below(*orthopedics, "panel_NewContent")->ActiveSelf());
    EXPECT_TRUE(Below(*orthopedics, "panel_Price")->ActiveSelf());
    auto* locked = Row("allergology");
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(Below(*locked, "panel_Release")->ActiveSelf());
    EXPECT_FALSE(Below(*locked, "panel_Price")->ActiveSelf());
}

// The build-mode panel shows its price with the currency it is in: coins for a treatment room,
// diamonds for the one kind of room priced in them (the lobby).
TEST_F(BuildRoomsInTheGame, TheModePanelShowsThePricesCurrency) {
    auto* panel = ModePanel();
    ASSERT_NE(panel, nullptr);
    auto* currency =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(panel, "img_Currency");
    ASSERT_NE(currency, nullptr);
    for (const auto& [id, sprite] : {std::pair{"orthopedics", Sprites::SoftCurrency},
                                     std::pair{"lobby", Sprites::HardCurrency},
                                     std::pair{"observation", Sprites::SoftCurrency}}) {
        const auto room = Prototypes::Instance().Get<QueloHospitalMobile::Prototype::Room>(id);
        ASSERT_NE(room, nullptr) << id;
        panel->Setup(*room);
        EXPECT_EQ(currency->GetSprite(), SpriteResources::Instance().Get(sprite)) << id;
    }
}

// Picked from the HUD's catalogue, a room waits in build mode with the panel showing its price;
// the end button leaves build mode with nothing selected, and the next tap on an empty place
// opens the catalogue instead of building.
TEST_F(BuildRoomsInTheGame, APickFromTheHudWaitsInBuildModeUntilTheEndButton) {
    auto* hud = QueloHospitalMobile::UI::HUD::Instance();
    ASSERT_NE(hud, nullptr);
    TapNamed(*hud, "btn_Rooms", 1);
    UntilFilled();
    auto* row = Row("orthopedics");
    ASSERT_NE(row, nullptr);
    TapWidget(*row, 15);  // the closing catalogue's backdrop covers the screen until it is gone
    EXPECT_FALSE(Catalogue().IsOpen());
    EXPECT_TRUE(Build::Expected());
    auto* panel = ModePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->GetSceneObject().ActiveSelf());
    EXPECT_EQ(
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(panel, "txt_ModePrice")
            ->GetText(),
        "500");
    EXPECT_EQ(Balance(Currencies::SoftCurrency), 5000) << "nothing charged before building";

    TapNamed(*panel, "btn_AssignEnd");
    EXPECT_FALSE(panel->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(Build::Expected());
    EXPECT_EQ(PrototypesExtension::GetSelectedRoom(), nullptr);

    HospitalRoom& place = EmptyPlace();
    TapRoom(place);
    EXPECT_TRUE(Catalogue().IsOpen()) << "the tap asks what to build";
    EXPECT_TRUE(place.Data()->IsEmpty());
    EXPECT_EQ(Balance(Currencies::SoftCurrency), 5000);
}

// A tapped empty place opens the treatment tab; the pick builds there at once, charged once,
// without the build mode panel; closing the catalogue without a pick ends build mode.
TEST_F(BuildRoomsInTheGame, APickAfterTappingAnEmptyPlaceBuildsThereChargedOnce) {
    HospitalRoom& place = EmptyPlace();
    TapRoom(place);
    ASSERT_TRUE(Catalogue().IsOpen());
    EXPECT_TRUE(Build::Expected());
    Catalogue().Close();
    Steps(15);
    EXPECT_FALSE(Build::Expected()) << "left without a pick";

    TapRoom(place);
    ASSERT_TRUE(Catalogue().IsOpen());
    EXPECT_EQ(Catalogue().Bar()->ActiveIndex, 0);
    UntilFilled();
    auto* row = Row("orthopedics");
    ASSERT_NE(row, nullptr);
    const int floors = static_cast<int>(Tower().Data()->Levels().size());
    TapWidget(*row, 15);
    EXPECT_FALSE(Catalogue().IsOpen());
    EXPECT_FALSE(Build::Expected());
    EXPECT_FALSE(ModePanel()->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Balance(Currencies::SoftCurrency), 4500);
    EXPECT_EQ(Tower().Data()->Count("orthopedics"), 1);
    EXPECT_EQ(static_cast<int>(Tower().Data()->Levels().size()), floors) << "built in its place";
    Frames(10);
    EXPECT_EQ(Balance(Currencies::SoftCurrency), 4500);

    // A close that did not close (the catalogue is closed) leaves a later build mode alone.
    Build::Enable();
    Catalogue().Close();
    EXPECT_TRUE(Build::Expected());
    Build::Disable();
}

}  // namespace
}  // namespace QueloTest
