// Dialogs and their registry on a headless interface: states, backdrop taps, the input gate,
// the popup sounds, failures while initialising and the registry's questions.
#include "support/TestPaths.h"

#include "core/exceptions/GameExceptions.h"
#include "core/input/PlayerInputEvent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/io/Resources.h"
#include "engine/log/LogCapture.h"
#include "engine/log/LogType.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiWorld.h"
#include "tutorial/Controller.h"
#include "ui/DialogContainer.h"
#include "ui/HUDItem.h"
#include "ui/UiSounds.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using QueloHospitalMobile::Events::PlayerInputEvent;
using QueloHospitalMobile::UI::Dialog;
using QueloHospitalMobile::UI::DialogContainer;
using QueloHospitalMobile::UI::UiSounds;
using QueloTest::UiWorld;

// Stands in for a concrete dialog. Both overrides return the opposite of a flag, so with the flags
// at their defaults the dialog closes on a backdrop tap and plays the popup sounds. Tests set the
// flags through the `before` argument of Make, while the object is still inactive.
class TestDialog : public Dialog {
public:
    bool exempt = false;
    bool ownSounds = false;
    // May stay empty: InitializeCustom tests it first, because calling an empty std::function
    // throws std::bad_function_call. A test that wants the initialisation to fail puts a throwing
    // lambda here.
    std::function<void()> initialize;

protected:
    void InitializeCustom() override {
        if (initialize) {
            initialize();
        }
    }
    [[nodiscard]] bool ClosesOnBackdrop() const override { return !exempt; }
    [[nodiscard]] bool PlaysPopupSounds() const override { return !ownSounds; }
};

// Adds nothing but a type of its own. Because it is also a TestDialog, a lookup by the base type
// can match it, which the registry test relies on.
class OtherDialog : public TestDialog {};

// Chooses the animation in Make: None leaves the root without an Animator, Shipped names the
// controller by its resource path, and NoOutEnd parses the JSON below.
enum class Clips { None, Shipped, NoOutEnd };

// A close clip that never says it ended.
constexpr const char* kNoOutEnd = R"({"defaultState": "Idle", "states": [{"name": "Idle"},
    {"name": "Open", "clip": {"length": 0.25, "loop": false, "curves": [
        {"path": "", "property": "alpha", "keys": [[0, 0], [0.25, 1]]}]}},
    {"name": "Close", "clip": {"length": 0.25, "loop": false, "curves": [
        {"path": "", "property": "alpha", "keys": [[0, 1], [0.25, 0]]}]}}]})";

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root has to be set before Make names a shipped controller, since that path is
        // relative to the resources.
        Engine::Resources::SetRoot(QueloTest::ResourcesDir());
        // The tests expect the world input to be on whenever no dialog is open, so the general
        // switch is turned on before each of them.
        PlayerInputEvent::EnableAll(true);
    }
    // The input gate and the tutorial controller are reached through static calls and outlive the
    // fixture. A test that stops halfway with a dialog open would otherwise hand its "Dialog"
    // block or its tutorial to the next one.
    void TearDown() override {
        PlayerInputEvent::EnableAll(false);
        PlayerInputEvent::SetBlocked("Dialog", false);
        Tutorial::Controller::Instance().SetActiveForTests(false);
    }

    /// A full-screen dialog with a 400 × 300 window holding "btn_Close", created as the scene
    /// creates it: whole first, then shown.
    template <class T = TestDialog>
    T& Make(const std::string& name, Clips clips = Clips::Shipped,
            const std::function<void(T&)>& before = {}) {
        // The root covers the whole screen and acts as the backdrop. The centred window spans -200
        // to 200 across and -150 to 150 up, and the button in it spans 120 to 180 by 70 to 130;
        // the tap points of the state table are chosen from these ranges.
        SceneObject& root = ui.Panel(name, nullptr, {0, 0}, {UiWorld::kWidth, UiWorld::kHeight});
        // Kept inactive while it is put together, so that the initialisation finds the window, the
        // button and the animator in place.
        root.SetActive(false);
        root.AddComponent<Engine::CanvasGroup>();
        SceneObject& window = ui.Panel("panel_Window", &root, {0, 0}, {400, 300});
        ui.Panel("btn_Close", &window, {150, 100}, {60, 60}).AddComponent<Engine::Button>();
        if (clips == Clips::Shipped) {
            root.AddComponent<Engine::Animator>().controllerPath = "Animations/Dialog";
        } else if (clips == Clips::NoOutEnd) {
            root.AddComponent<Engine::Animator>().SetController(
                Engine::AnimatorController::Parse(kNoOutEnd, "NoOutEnd"));
        }
        auto& dialog = root.AddComponent<T>();
        // The last moment at which the flags and `initialize` can still affect the initialisation:
        // the component exists, but its object has not been activated.
        if (before) {
            before(dialog);
        }
        // Activation runs the initialisation, after which the dialog hides itself again. Callers
        // therefore receive a hidden, closed dialog and open it themselves.
        root.SetActive(true);
        return dialog;
    }

    // Advances in whole steps until their sum reaches the time asked for, so it may run over by
    // part of a step. Zero or a negative time takes no step.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += UiWorld::kDelta) {
            ui.Step();
        }
    }

    static bool InputOn() { return PlayerInputEvent::Instance().IsClickEnabled(); }

public:
    // Public because the table's lambdas reach it through a DialogTest reference. Test bodies
    // belong to derived classes, and C++ does not let those use a protected member through a
    // reference to the base.
    UiWorld ui;
};

// Each row builds its own dialog, brings it to a starting state, performs one action and checks
// the result twice: at once and half a second later. In "open, Close" the dialog counts as closed
// immediately (openAfter false) yet stays visible (shownAfter true) until its close clip is over
// (shownLater false).
TEST_F(DialogTest, StatesAndActions_Table) {
    enum class From { Hidden, Open, Closing };
    struct Case {
        const char* name;
        Clips clips;
        From from;
        std::function<void(DialogTest&, TestDialog&)> act;
        bool exempt;
        bool tutorial;
        // Expected of the dialog and of the registry's IsDialogOpen alike, and in reverse of the
        // world input: an open dialog holds the input, a closed one releases it even while its
        // clip still plays.
        bool openAfter;
        bool shownAfter;     // at once after the action
        bool shownLater;     // half a second later
        int opened, closed;  // events raised by the action
        // Counted from before the dialog is made until the second check, so a warning while it is
        // being created would count too.
        std::size_t warnings;
    };
    const auto open = [](DialogTest&, TestDialog& d) { d.Open(); };
    const auto close = [](DialogTest&, TestDialog& d) { d.Close(); };
    // At height 350 the point lies above the window's upper edge of 150, so the tap lands on the
    // backdrop.
    const auto backdrop = [](DialogTest& t, TestDialog&) { t.ui.Tap({0, 350}); };
    // Inside the window but left of the button, which starts at 120. The window has to keep such a
    // tap from reaching the backdrop.
    const auto window = [](DialogTest& t, TestDialog&) { t.ui.Tap({-150, 0}); };
    const auto closeButton = [](DialogTest& t, TestDialog&) { t.ui.Tap({150, 100}); };
    // Deactivates the object without asking the dialog. The matching row expects this to count as
    // a close, with one Closed event and the input released.
    const auto hide = [](DialogTest&, TestDialog& d) { d.GetSceneObject().SetActive(false); };
    // The "closing" rows start from a dialog that is closed but still visible. Open takes it back
    // and raises Opened again, while a second Close raises nothing because the dialog already
    // counts as closed.
    const std::vector<Case> cases = {
        {"hidden, Open", Clips::Shipped, From::Hidden, open, false, false, true, true, true, 1, 0,
         0},
        {"hidden, Close", Clips::Shipped, From::Hidden, close, false, false, false, false, false, 0,
         0, 0},
        {"open, Open", Clips::Shipped, From::Open, open, false, false, true, true, true, 0, 0, 0},
        {"open, Close", Clips::Shipped, From::Open, close, false, false, false, true, false, 0, 1,
         0},
        {"open, close button", Clips::Shipped, From::Open, closeButton, false, false, false, true,
         false, 0, 1, 0},
        {"open, backdrop", Clips::Shipped, From::Open, backdrop, false, false, false, true, false,
         0, 1, 0},
        {"open, window tap", Clips::Shipped, From::Open, window, false, false, true, true, true, 0,
         0, 0},
        {"open, backdrop in a tutorial", Clips::Shipped, From::Open, backdrop, false, true, true,
         true, true, 0, 0, 0},
        {"open, backdrop of an exempt dialog", Clips::Shipped, From::Open, backdrop, true, false,
         true, true, true, 0, 0, 0},
        {"closing, Open", Clips::Shipped, From::Closing, open, false, false, true, true, true, 1, 0,
         0},
        {"closing, Close", Clips::Shipped, From::Closing, close, false, false, false, true, false,
         0, 0, 0},
        {"no animator, Close", Clips::None, From::Open, close, false, false, false, false, false, 0,
         1, 0},
        {"no animator, Open", Clips::None, From::Hidden, open, false, false, true, true, true, 1, 0,
         0},
        {"no OutEnd, Close", Clips::NoOutEnd, From::Open, close, false, false, false, true, false,
         0, 1, 1},
        {"open, hidden by others", Clips::Shipped, From::Open, hide, false, false, false, false,
         false, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture log;
        // The name comes from the row's index, so the first row makes "dialog_0". Dialogs of
        // earlier rows are not destroyed, and distinct names keep them apart in the registry.
        auto& dialog =
            Make(std::string("dialog_") + std::to_string(&c - cases.data()), c.clips,
                 std::function<void(TestDialog&)>([&](TestDialog& d) { d.exempt = c.exempt; }));
        ASSERT_TRUE(dialog.IsInitialized());
        ASSERT_FALSE(dialog.GetSceneObject().ActiveSelf()) << "hidden once created";
        if (c.from != From::Hidden) {
            dialog.Open();
            // 0.4 s outlasts the 0.25 s Open clip of kNoOutEnd, so that row acts on a dialog that
            // has finished opening.
            Seconds(0.4f);
        }
        if (c.from == From::Closing) {
            dialog.Close();
            // A single step leaves the close clip running, which is the state that From::Closing
            // asks for.
            ui.Step();
        }
        int opened = 0;
        int closed = 0;
        // Connected after the starting state is reached, so the Open and Close that led there are
        // not counted. The comparison adds 1 for this row's dialog and 0 for another one.
        Engine::Connection a = Dialog::Opened.Add([&](Dialog& d) { opened += &d == &dialog; });
        Engine::Connection b = Dialog::Closed.Add([&](Dialog& d) { closed += &d == &dialog; });
        // The tutorial is on only around the action itself; the checks and the wait run without
        // it.
        Tutorial::Controller::Instance().SetActiveForTests(c.tutorial);
        c.act(*this, dialog);
        Tutorial::Controller::Instance().SetActiveForTests(false);
        EXPECT_EQ(dialog.IsOpen(), c.openAfter);
        EXPECT_EQ(DialogContainer::Instance().IsDialogOpen(), c.openAfter);
        EXPECT_EQ(InputOn(), !c.openAfter);
        EXPECT_EQ(dialog.GetSceneObject().ActiveSelf(), c.shownAfter);
        Seconds(0.5f);
        EXPECT_EQ(dialog.GetSceneObject().ActiveSelf(), c.shownLater);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(log.Count(Engine::LogType::Warning), c.warnings);
        // Rows such as "open, Open" end with their dialog open. Left that way it would make
        // IsDialogOpen and the input checks of the next row answer for the wrong dialog.
        dialog.Close();
        Seconds(0.5f);
    }
}

// Several independent reasons can hold the world input: the general switch, the "Dialog" block and
// the "Purchase" block. Releasing one must not turn the input on while another remains, so each
// row combines them in a different order.
TEST_F(DialogTest, WorldInputFollowsEveryReasonThatHoldsIt_Table) {
    struct Case {
        const char* name;
        std::function<void(DialogTest&, TestDialog&, TestDialog&)> act;
        bool inputOn;
    };
    const std::vector<Case> cases = {
        {"two open, one closed",
         [](DialogTest&, TestDialog& a, TestDialog& b) {
             a.Open();
             b.Open();
             a.Close();
         },
         false},
        {"two open, both closed",
         [](DialogTest&, TestDialog& a, TestDialog& b) {
             a.Open();
             b.Open();
             a.Close();
             b.Close();
         },
         true},
        {"closed on the start screen",
         [](DialogTest&, TestDialog& a, TestDialog&) {
             // The general switch is already off when the dialog opens. Closing may lift the
             // dialog's own hold but must not switch the input on, hence the expected false.
             PlayerInputEvent::EnableAll(false);
             a.Open();
             a.Close();
         },
         false},
        {"closed during a purchase",
         [](DialogTest&, TestDialog& a, TestDialog&) {
             PlayerInputEvent::SetBlocked("Purchase", true);
             a.Open();
             a.Close();
         },
         false},
        {"the purchase ends after the dialog",
         [](DialogTest&, TestDialog& a, TestDialog&) {
             PlayerInputEvent::SetBlocked("Purchase", true);
             a.Open();
             a.Close();
             PlayerInputEvent::SetBlocked("Purchase", false);
         },
         true},
        {"the purchase ends while the dialog is open",
         [](DialogTest&, TestDialog& a, TestDialog&) {
             // The purchase's block goes first and the dialog is left open, so the input has to
             // stay off on the dialog's account.
             PlayerInputEvent::SetBlocked("Purchase", true);
             a.Open();
             PlayerInputEvent::SetBlocked("Purchase", false);
         },
         false},
        {"CloseAll with none open",
         [](DialogTest&, TestDialog&, TestDialog&) { DialogContainer::Instance().CloseAll(); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& a = Make("dialog_A");
        auto& b = Make("dialog_B");
        c.act(*this, a, b);
        // All four kinds of input are compared, because the gate has to treat them alike.
        const auto& hub = PlayerInputEvent::Instance();
        EXPECT_EQ(hub.IsClickEnabled(), c.inputOn);
        EXPECT_EQ(hub.IsDragEnabled(), c.inputOn);
        EXPECT_EQ(hub.IsZoomEnabled(), c.inputOn);
        EXPECT_EQ(PlayerInputEvent::IsPressEnabled(), c.inputOn);
        // Lifts each reason a row may have left behind, so the next row starts with the input on.
        // Both dialogs are then destroyed, as every row makes its pair under the same two names.
        DialogContainer::Instance().CloseAll();
        PlayerInputEvent::SetBlocked("Purchase", false);
        PlayerInputEvent::EnableAll(true);
        Engine::Destroy(&a.GetSceneObject());
        Engine::Destroy(&b.GetSceneObject());
        ui.Step();
    }
}

// Opens the dialog twice and closes it once. The expected lists hold one set of opening requests,
// so the second Open of an open dialog must ask for nothing.
TEST_F(DialogTest, PopupSoundsAndMenuMusicUnlessTheDialogBringsItsOwn) {
    using S = UiSounds::Sounds;
    using A = UiSounds::Action;
    std::vector<std::pair<S, A>> sounds;
    std::vector<float> volumes;
    Engine::Connection s =
        UiSounds::Requested.Add([&](S sound, A a) { sounds.emplace_back(sound, a); });
    Engine::Connection v = UiSounds::VolumeRequested.Add([&](float f) { volumes.push_back(f); });
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "own sounds" : "popup sounds");
        sounds.clear();
        volumes.clear();
        auto& dialog =
            Make("dialog_Sounds", Clips::Shipped,
                 std::function<void(TestDialog&)>([&](TestDialog& d) { d.ownSounds = own; }));
        dialog.Open();
        dialog.Open();
        dialog.Close();
        using Row = std::vector<std::pair<S, A>>;
        // Without sounds of its own, the dialog asks for the popup sound and the looping menu
        // music on opening, then for the closing sound and the end of the music. The comparison
        // covers the order as well.
        EXPECT_EQ(sounds, own ? Row{}
                              : Row({{S::PopupIn, A::Play},
                                     {S::BGM_Menu, A::PlayLooped},
                                     {S::PopupOut, A::Play},
                                     {S::BGM_Menu, A::Stop}}));
        // The volume drops to 0.8 when the dialog opens and returns to 1.0 when it closes; a
        // dialog with its own sounds leaves it alone.
        EXPECT_EQ(volumes, own ? std::vector<float>{} : std::vector<float>({0.8f, 1.0f}));
        Engine::Destroy(&dialog.GetSceneObject());
        ui.Step();
    }
}

TEST_F(DialogTest, AFailingInitialisationIsLoggedAndLeavesTheDialogHiddenAndClosed) {
    Engine::LogCapture log;
    // The exception is thrown while Make activates the object, yet it does not leave Make. It ends
    // up in the log with the dialog's name in front, and the caller still gets its reference.
    auto& dialog =
        Make("dialog_Broken", Clips::Shipped, std::function<void(TestDialog&)>([](TestDialog& d) {
                 d.initialize = [] {
                     throw QueloHospitalMobile::Exception::UIException(
                         "no txt_Message in Prefabs/UI/Dialogs/dialog_Broken");
                 };
             }));
    EXPECT_TRUE(log.Contains("dialog_Broken: no txt_Message in Prefabs/UI/Dialogs/dialog_Broken"));
    EXPECT_FALSE(dialog.IsInitialized());
    EXPECT_FALSE(dialog.GetSceneObject().ActiveSelf());
    // Opening a dialog whose initialisation failed has to change nothing. If it took hold of the
    // input, the player would be locked out by a dialog that cannot be seen.
    dialog.Open();
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_TRUE(InputOn());
}

TEST_F(DialogTest, SubscribersSeeTheNewStateAndOneThatThrowsStopsNoOther) {
    Engine::LogCapture log;
    auto& dialog = Make("dialog_Seen");
    std::vector<std::string> seen;
    // Connected ahead of the recording subscriber: its exception has to be logged without keeping
    // "open" out of `seen`.
    Engine::Connection bad = Dialog::Opened.Add([](Dialog&) { throw std::runtime_error("boom"); });
    Engine::Connection good = Dialog::Opened.Add([&](Dialog& d) {
        // Records the dialog's state and the input gate as a subscriber finds them. On closing,
        // "closed, input" shows that both had changed before the event was raised; on opening,
        // plain "open" shows the input already held.
        seen.push_back(std::string(d.IsOpen() ? "open" : "closed") + (InputOn() ? ", input" : ""));
    });
    Engine::Connection closed = Dialog::Closed.Add([&](Dialog& d) {
        seen.push_back(std::string(d.IsOpen() ? "open" : "closed") + (InputOn() ? ", input" : ""));
    });
    dialog.Open();
    dialog.Close();
    EXPECT_EQ(seen, (std::vector<std::string>{"open", "closed, input"}));
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(DialogTest, RegistryFindsByTypeAndExactNameSkipsTheDestroyedAndClosesThoseOpenAtTheStart) {
    auto& registry = DialogContainer::Instance();
    // The name carries the suffix given to instantiated copies. The dialog drops it, and the
    // registry knows the dialog by the shorter name.
    auto& first = Make("dialog_Doctors(Clone)");
    auto& other = Make<OtherDialog>("dialog_Settings");
    EXPECT_EQ(first.GetSceneObject().Name(), "dialog_Doctors") << "the clone suffix goes";
    EXPECT_EQ(registry.Get("dialog_Doctors"), &first);
    // Differs from the registered name by one capital letter, which is enough for the lookup to
    // find nothing.
    EXPECT_EQ(registry.Get("dialog_doctors"), nullptr);
    EXPECT_TRUE(registry.Contains("dialog_Settings"));
    EXPECT_EQ(registry.Get<OtherDialog>(), &other);
    EXPECT_EQ(registry.Get<TestDialog>(), &first) << "the first registered that is one";

    // Closing the first opens the other: CloseAll closes only what was open when it began.
    Engine::Connection chain = Dialog::Closed.Add([&](Dialog& d) {
        if (&d == &first) {
            other.Open();
        }
    });
    first.Open();
    // `other` opens from inside this call, through the Closed event of `first`, and must still be
    // open afterwards.
    registry.CloseAll();
    EXPECT_FALSE(first.IsOpen());
    EXPECT_TRUE(other.IsOpen());
    EXPECT_EQ(registry.GetOpenedDialog(), registry.IsDialogOpen());
    chain.Disconnect();
    registry.CloseOpenedDialog();
    EXPECT_FALSE(registry.IsDialogOpen());

    // The lookups follow without a step in between, so a dialog marked for destruction must drop
    // out of the registry's answers at once. The lookup by TestDialog then moves on to `other`.
    Engine::Destroy(&first.GetSceneObject());
    EXPECT_EQ(registry.Get("dialog_Doctors"), nullptr);
    EXPECT_EQ(registry.Get<TestDialog>(), &other);
}

// Either fails or succeeds in Initialize, depending on the switch, to show what the HUD's registry
// does in both cases.
class TestHudItem : public QueloHospitalMobile::UI::HUDItem {
public:
    // Static because Initialize already runs inside AddComponent, before the test holds a
    // reference through which it could set a member.
    static inline bool fail = false;
    void Initialize() override {
        if (fail) {
            throw std::runtime_error("no panel");
        }
        isInitialized = true;
    }
};

TEST_F(DialogTest, AHudItemRegistersOnlyOnceInitialised) {
    Engine::LogCapture log;
    auto& registry = QueloHospitalMobile::UI::HUDContainer::Instance();
    EXPECT_EQ(registry.Get<TestHudItem>(), nullptr);
    TestHudItem::fail = true;
    // The exception stays inside AddComponent, so the component exists and can be asked for, but
    // the registry must not list it.
    auto& broken = SceneObject::Create("panel_Broken").AddComponent<TestHudItem>();
    EXPECT_FALSE(registry.Contains(broken));
    TestHudItem::fail = false;
    auto& item = SceneObject::Create("panel_Assign").AddComponent<TestHudItem>();
    EXPECT_TRUE(item.IsInitialized());
    EXPECT_EQ(registry.Get<TestHudItem>(), &item);
    EXPECT_EQ(registry.Get("panel_Assign"), &item);
    // The test item overrides nothing but Initialize, so this reaches the Open of HUDItem, which
    // answers with a logic_error.
    EXPECT_THROW(item.Open(), std::logic_error);
}

}  // namespace
