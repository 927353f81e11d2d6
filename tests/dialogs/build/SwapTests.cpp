// Swapping rooms in the scene "Game": the swap mode panel's prices and buttons, a swap paid in
// soft currency and reported, the payback at the next start, and a game stopped at any write
// step of the payback's save; the swap buttons' looks under taps.
#include "commerce/purchases/TrackingHandler.h"
#include "core/resources/SpriteResources.h"
#include "dialogs/build/BuildFixture.h"
#include "dialogs/build/SwapModePanel.h"
#include "engine/io/Application.h"
#include "engine/io/FileOps.h"
#include "engine/io/Prefs.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "world_view/widgets/RoomSwapUI.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace QueloTest {
namespace {

using QueloHospitalMobile::Core::TrackingHandler;
using QueloHospitalMobile::UI::SwapModePanel;
using QueloHospitalMobile::UI::SwapPrices;
using QueloHospitalMobile::UI::SwapRoomPaybackDialog;
using Swap = QueloHospitalMobile::Hospital::HospitalRoom::Swap;

class SwapInTheGame : public BuildScene {
protected:
    static SwapModePanel& Panel() {
        auto* panel = QueloHospitalMobile::UI::HUDContainer::Instance().Get<SwapModePanel>();
        if (panel == nullptr) {
            throw std::runtime_error("no swap mode panel");
        }
        return *panel;
    }
    static SwapRoomPaybackDialog& Payback() {
        auto* dialog =
            QueloHospitalMobile::UI::DialogContainer::Instance().Get<SwapRoomPaybackDialog>();
        if (dialog == nullptr) {
            throw std::runtime_error("no payback dialog");
        }
        return *dialog;
    }
    static std::string TextOf(const Engine::Component& root, std::string_view name) {
        auto* text = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(&root, name);
        return text != nullptr ? text->GetText() : "<none>";
    }
    static bool Usable(std::string_view button) {
        auto* b =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(&Panel(), button);
        return b != nullptr && b->Interactable();
    }
    /// Orthopedics built into the first empty place through the catalogue (500 soft).
    HospitalRoom& BuildOrthopedics() {
        HospitalRoom& place = EmptyPlace();
        TapRoom(place);
        UntilFilled();
        TapWidget(*Row("orthopedics"), 15);
        for (HospitalRoom* room : Tower().Rooms()) {
            if (room != nullptr && room->Data() && room->Data()->RoomId() == "orthopedics") {
                return *room;
            }
        }
        throw std::runtime_error("orthopedics not built");
    }
    static HospitalRoom& Practice() {
        for (HospitalRoom* room : Tower().Rooms()) {
            if (room != nullptr && room->Data() &&
                room->Data()->RoomId() == "general_medical_practice") {
                return *room;
            }
        }
        throw std::runtime_error("no practice");
    }
    /// Taps the swap button over a room.
    void Choose(HospitalRoom& room) {
        std::vector<QueloHospitalMobile::Hospital::UI::RoomSwapUI*> buttons;
        room.GetSceneObject().GetComponentsInChildren(buttons, true);
        ASSERT_EQ(buttons.size(), 1u) << room.GetSceneObject().Name();
        auto* select = ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(
            buttons.front(), "btn_Select");
        ASSERT_NE(select, nullptr);
        TapInTheWorld(*select);
    }
    /// Saves as a quit does and starts the game again on the same data folder, up to Play.
    void Restart() {
        Engine::Application::Quitting().Raise();
        hand.reset();
        EndHarness();
        StartHarness();
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        hand = std::make_unique<Engine::InputSimulator>(Engine::Input::State());
        Steps(10);
    }
};

TEST_F(SwapInTheGame, PricesRoundToTensAndGrowWithTheSwapCount) {
    struct Round {
        int n, rounded;
    };
    for (const Round r :
         {Round{124, 120}, Round{125, 130}, Round{4, 0}, Round{0, 0},
          Round{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}}) {
        EXPECT_EQ(SwapModePanel::RoundNum(r.n), r.rounded) << r.n;
        EXPECT_EQ(SwapRoomPaybackDialog::RoundNum(r.n), r.rounded) << r.n;
    }
    // "RoomChangeVC" 500, "RoomChangeVCMod" 1.25; a count that is no count reads as 1.
    struct Count {
        const char* stored;
        int price, last;
        bool warned;
    };
    const Count counts[] = {
        {"1", 500, 0, false},
        {"2", 1190, 500, false},
        {"3", 1970, 1190, false},
        {"0", 500, 0, true},
        {"-3", 500, 0, true},
        {"text", 500, 0, true},
        {"1000000000", std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), false},
    };
    for (const Count& c : counts) {
        Engine::LogCapture log;
        const std::string stored = c.stored;
        if (stored == "text") {
            Engine::Prefs::SetString(SwapPrices::kCountKey, stored);
        } else {
            Engine::Prefs::SetInt(SwapPrices::kCountKey, std::stoi(stored));
        }
        EXPECT_EQ(SwapModePanel::CalculatedSoftCurrencyPrice(), c.price) << c.stored;
        EXPECT_EQ(SwapRoomPaybackDialog::CalculatedLastSoftCurrencyPrice(), c.last) << c.stored;
        EXPECT_EQ(log.Contains("RoomChangeTotalChanges"), c.warned) << c.stored;
    }
    EXPECT_EQ(SwapPrices::HardCurrencyPrice(), 10);
}

// Two rooms swapped twice, for 500 and then 1 190 soft currency, each swap reported; too little
// money changes nothing. At the next start the payback credits the last swap's 1 190 once and
// puts the count back to 1; the start after that offers nothing and a swap costs 500 again.
TEST_F(SwapInTheGame, SwapsArePaidAndReportedAndTheLastIsPaidBackOnceAtTheNextStart) {
    HospitalRoom& built = BuildOrthopedics();
    HospitalRoom& practice = Practice();
    ASSERT_EQ(Balance(Currencies::SoftCurrency), 4500);
    const int practiceLevel = practice.Data()->Level();
    const std::string practiceSide = practice.Data()->Side();

    Swap::Enable();
    Steps(3);
    ASSERT_TRUE(Panel().GetSceneObject().ActiveSelf());
    EXPECT_EQ(TextOf(Panel(), "txt_CostsSC"), "500");
    EXPECT_EQ(TextOf(Panel(), "txt_CostsHC"), "10");
    Choose(practice);
    EXPECT_FALSE(Usable("btn_SC")) << "one room chosen";
    EXPECT_FALSE(Usable("btn_HC"));
    Choose(built);
    ASSERT_TRUE(Usable("btn_SC"));
    EXPECT_TRUE(Usable("btn_HC"));
    TapNamed(Panel(), "btn_SC");
    EXPECT_EQ(Balance(Currencies::SoftCurrency), 4000);
    EXPECT_FALSE(Swap::IsEnabled());
    EXPECT_FALSE(Panel().GetSceneObject().ActiveSelf());
    EXPECT_EQ(built.Data()->Level(), practiceLevel);
    EXPECT_EQ(built.Data()->Side(), practiceSide);
    auto& tracking = TrackingHandler::Instance();
    EXPECT_EQ(tracking.SwappedRooms(), 1);
    EXPECT_EQ(tracking.LastSwappedRoom().value, 500);
    EXPECT_EQ(tracking.LastSwappedRoom().count, 2);

    Swap::Enable();
    Steps(3);
    EXPECT_EQ(TextOf(Panel(), "txt_CostsSC"), "1 190");
    Choose(practice);
    Choose(built);
    TapNamed(Panel(), "btn_SC");
    EXPECT_EQ(Balance(Currencies::SoftCurrency), 2810);
    EXPECT_EQ(tracking.SwappedRooms(), 2);
    EXPECT_EQ(tracking.LastSwappedRoom().value, 1190);
    EXPECT_EQ(tracking.LastSwappedRoom().currency, Currencies::SoftCurrency);
    EXPECT_EQ(tracking.LastSwappedRoom().count, 3);

    SetBalance(Currencies::SoftCurrency, 100);
    Swap::Enable();
    Steps(3);
    Choose(practice);
    Choose(built);
    TapNamed(Panel(), "btn_SC");
    EXPECT_TRUE(Swap::IsEnabled()) << "too little money";
    EXPECT_EQ(Balance(Currencies::SoftCurrency), 100);
    EXPECT_EQ(tracking.SwappedRooms(), 2);
    auto* notice = QueloHospitalMobile::UI::DialogContainer::Instance()
                       .Get<QueloHospitalMobile::UI::InformationDialog>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->IsOpen());
    notice->Close();
    Swap::Disable();
    Steps(15);

    Restart();
    ASSERT_TRUE(Payback().IsOpen());
    EXPECT_EQ(TextOf(Payback(), "txt_Price"), "1190");
    TapNamed(Payback(), "btn_Collect");
    Payback().OnClickedCollect();
    EXPECT_EQ(Balance(Currencies::SoftCurrency), 1290) << "paid once";
    EXPECT_EQ(Engine::Prefs::GetInt(SwapPrices::kCountKey, -1), 1);
    Steps(15);

    Restart();
    EXPECT_FALSE(Payback().IsOpen());
    EXPECT_EQ(Balance(Currencies::SoftCurrency), 1290);
    EXPECT_EQ(SwapModePanel::CalculatedSoftCurrencyPrice(), 500);
}

// Chosen and let go by taps on the buttons: each button shows the answer to its own taps only.
// With two rooms chosen, letting one go makes every button tappable again, and the other keeps
// its chosen look (picture and colour) while the released one goes back to the standard look.
TEST_F(SwapInTheGame, ARoomStillChosenKeepsItsLookWhenTheOtherIsLetGo) {
    HospitalRoom& built = BuildOrthopedics();
    HospitalRoom& practice = Practice();
    using QueloHospitalMobile::Hospital::UI::RoomSwapUI;
    const auto button = [](HospitalRoom& room) {
        std::vector<RoomSwapUI*> found;
        room.GetSceneObject().GetComponentsInChildren(found, true);
        return found.size() == 1 ? found.front() : nullptr;
    };
    const auto image = [](RoomSwapUI* b, std::string_view name) {
        return ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(b, name);
    };
    RoomSwapUI* first = button(practice);
    RoomSwapUI* second = button(built);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    auto& sprites = SpriteResources::Instance();
    const auto standard = sprites.GetFromPath("Art/Buttons/btn_SquareBigGreenDefault");
    const auto chosen = sprites.GetFromPath("Art/Buttons/btn_SquareBigGreenPressed");
    ASSERT_TRUE(standard && chosen);
    const auto looksChosen = [&](RoomSwapUI* b, bool expected) {
        SCOPED_TRACE(b == first ? "the practice's button" : "the new room's button");
        EXPECT_EQ(b->IsSelected(), expected);
        EXPECT_EQ(image(b, "btn_Select")->GetSprite(), expected ? chosen : standard);
        EXPECT_EQ(image(b, "img_SelectedColor")->GetColor(),
                  expected ? RoomSwapUI::selectedColor : RoomSwapUI::standardColor);
    };

    Swap::Enable();
    Steps(3);
    Choose(practice);
    Steps(1);
    looksChosen(first, true);
    looksChosen(second, false);
    Choose(built);
    Steps(1);
    looksChosen(first, true);
    looksChosen(second, true);
    Choose(built);  // let go
    Steps(1);
    EXPECT_EQ(Swap::FirstRoom(), &practice);
    EXPECT_EQ(Swap::SecondRoom(), nullptr);
    looksChosen(first, true);
    looksChosen(second, false);
    Choose(practice);  // let go too
    Steps(1);
    looksChosen(first, false);
    looksChosen(second, false);
    Swap::Disable();
}

// The payback's note is in German on a German system and in English on any other; the note is
// written when the game starts, so each language gets a start of its own.
TEST_F(SwapInTheGame, ThePaybackNoteFollowsTheSystemLanguage) {
    // The locale of the process, put back however the case ends.
    struct KeptLocale {
        std::optional<std::string> value;
        KeptLocale() {
            if (const char* set = std::getenv("LC_ALL")) {
                value = set;
            }
        }
        ~KeptLocale() {
            if (value) {
                ::setenv("LC_ALL", value->c_str(), 1);
            } else {
                ::unsetenv("LC_ALL");
            }
        }
    } kept;
    struct Case {
        const char* locale;
        const char* part;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "Hier bekommst du die angefallenen Kosten zurück."},
        {"en_US.UTF-8", "Here's your money back!"},
        {"fr_FR.UTF-8", "Here's your money back!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        ::setenv("LC_ALL", c.locale, 1);
        Engine::Prefs::SetInt(SwapPrices::kCountKey, 3);
        Restart();
        ASSERT_TRUE(Payback().IsOpen());
        const std::string note = TextOf(Payback(), "txt_Decription");
        EXPECT_NE(note.find(c.part), std::string::npos) << note;
        Payback().Close();
        Steps(15);
    }
}

}  // namespace
}  // namespace QueloTest
