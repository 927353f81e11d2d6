// The settings dialog in the scene "Game" after Play, headless on the shipped resources: the
// stored switches shown without a save, the panel switch saving and refreshing the timer panels,
// the video button's stored text and triggered save, the music button's off icon, the coupon
// preference and button, restoring purchases, the links through the browser (hidden without
// addresses) and the id and version texts.
#include "commerce/coupons/ICouponModule.h"
#include "commerce/payment/IPaymentModule.h"
#include "commerce/purchases/PaymentManager.h"
#include "core/controller/GameSceneFixture.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/resources/PrefabResources.h"
#include "core/sound/SoundManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/io/Settings.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "platform/RecordingBrowser.h"
#include "tutorial/Controller.h"
#include "ui/DialogContainer.h"
#include "ui/SettingsDialog.h"
#include "ui/UiSounds.h"
#include "world_view/widgets/TimerPanels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace UI = QueloHospitalMobile::UI;
using Sounds = UI::UiSounds::Sounds;
using Orvane::Modules::Core::ModuleManager;
namespace Payment = Orvane::Modules::Payment;

// A coupon module that counts the windows it was asked to open.
class CountingCoupons final : public Orvane::Modules::Coupons::ICouponModule {
public:
    // Registration, start and disposal do nothing here, so a test can put this module in and take
    // it out without side effects. The one thing it shows is `opened`.
    void OnRegister() override {}
    void OnGameInitialized() override {}
    void Dispose() override {}
    void OpenCouponInputWindow() override { ++opened; }
    void StartCouponChecking() override {}
    // The `co_return` makes this body a coroutine, which the `Engine::Routine` return type needs.
    // It ends at once without checking anything.
    Engine::Routine CheckCoupon() override { co_return; }
    int opened = 0;
};

// A payment module that counts the restores it was asked for.
class CountingPayments final : public Payment::IPaymentModule {
public:
    void OnRegister() override {}
    void OnGameInitialized() override {}
    void Dispose() override {}
    // The callback is dropped and an empty connection handed back, as in the other Add methods
    // below. Nothing subscribed here is ever called, so what a test sees comes from the code under
    // test and not from a payment answer.
    Engine::Connection AddOnError(Payment::PaymentErrorCallback) override { return {}; }
    void RemoveOnError(Engine::Connection&) override {}
    Engine::Connection AddOnPurchase(Payment::PaymentPurchaseCallback) override { return {}; }
    void RemoveOnPurchase(Engine::Connection&) override {}
    Engine::Connection AddOnPaymentInitialized(Payment::PaymentCallback) override { return {}; }
    void RemoveOnPaymentInitialized(Engine::Connection&) override {}
    Engine::Connection AddOnPaymentSuccessfully(Payment::PaymentPurchaseCallback) override {
        return {};
    }
    void RemoveOnPaymentSuccessfully(Engine::Connection&) override {}
    Engine::Connection AddOnProductRestored(Payment::PaymentPurchaseCallback) override {
        return {};
    }
    void RemoveOnProductRestored(Engine::Connection&) override {}
    Engine::Connection AddOnUserCanceled(Payment::PaymentCallback) override { return {}; }
    void RemoveOnUserCanceled(Engine::Connection&) override {}
    // Ready from the start although `Initialize` does nothing, so a caller that asks first is not
    // held up before `RestorePurchases`.
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void SetPaymentItems(const std::vector<Payment::PaymentItem>&) override {}
    std::vector<Payment::PaymentItem> GetPaymentItems() const override { return {}; }
    const Payment::StoreProduct* GetProduct(const std::string&) const override { return nullptr; }
    float GetPricePerCoin() const override { return 0; }
    float GetPricePerPremium() const override { return 0; }
    double GetPricePerIngameUnit(const Payment::PaymentItem&) const override { return 0; }
    double GetPricePer100IngameUnit(const Payment::PaymentItem&) const override { return 0; }
    void Purchase(const std::string&) override {}
    // Only counts: no restored product is reported back, so whoever asked stays in its restoring
    // state until something else ends it.
    void RestorePurchases() override { ++restored; }
    void SetPlayerId(std::int64_t) override {}
    void SetPaymentUrl(const std::string&) override {}
    void SetAndroidStore(Payment::AndroidStore) override {}
    void SetGameId(int) override {}
    void SetServerId(int) override {}
    std::string GetLocalizedCurrencySymbol() const override { return {}; }
    void SetTransactionAsFinished(const Payment::StoreProduct&) override {}
    int restored = 0;
};

// The game is loaded once for each test and the dialog fetched from the container. Saves,
// requested sounds and opened links are collected in members that the tests read, and reset where
// they need a count for one step alone.
class SettingsTest : public QueloTest::GameSceneTest {
protected:
    /// The build names the legal and analytics addresses.
    virtual bool WithAddresses() const { return true; }
    // The order counts. The browser and the addresses stand before the load, so the dialog finds
    // them when it is made, and the save and sound handlers come after Play, so that what the
    // start itself saves or plays is not counted. A failed assertion here skips the test's body
    // but not `TearDown`.
    void SetUp() override {
        GameSceneTest::SetUp();
        // The browser is a member of the fixture and is lent by address, so `TearDown` has to take
        // it out before the fixture is destroyed.
        Platform::IBrowser::Use(&browser);
        if (WithAddresses()) {
            Engine::Settings::SetString("legalPagesAddress", "https://legal.example.test");
            Engine::Settings::SetString("analyticsPrivacyAddress",
                                        "https://stats.example.test/privacy");
        }
        LoadGame();
        ASSERT_GT(PressPlay(), 0);
        dialog = UI::DialogContainer::Instance().Get<UI::SettingsDialog>();
        ASSERT_NE(dialog, nullptr);
        // Counted at `BeforeSave`, the moment a save begins. Values merely set in the store do not
        // show in this count, which lets a test tell "stored" from "saved".
        saves = Store().BeforeSave.Add([this] { ++saved; });
        sounds = UI::UiSounds::Requested.Add(
            [this](Sounds s, UI::UiSounds::Action) { played.push_back(s); });
    }
    void TearDown() override {
        // The tutorial flag, the modules and the browser are reached through static access and not
        // through the fixture, so a test's changes to them are undone here. This also runs after a
        // failed assertion, so the tests need no clean-up of their own. The base class takes the
        // game down last.
        Tutorial::Controller::Instance().SetActiveForTests(false);
        ModuleManager::UnregisterModule<Orvane::Modules::Coupons::ICouponModule>();
        ModuleManager::UnregisterModule<Payment::IPaymentModule>();
        Platform::IBrowser::Use(nullptr);
        GameSceneTest::TearDown();
    }
    static Orvane::Modules::SaveLoad::SaveLoadModule& Store() { return *SaveHandler::Module(); }
    template <class T>
    T* Below(std::string_view name) const {
        // Null when nothing of that type and name is found. `Tap` fails on that and `Shown` reads
        // it as hidden; the other callers use the result directly and need the object to exist.
        return ComponentExtensions::GetComponentInAnchestorsByName<T>(dialog, name);
    }
    void Tap(std::string_view name) {
        auto* rect = Below<Engine::RectTransform>(name);
        ASSERT_NE(rect, nullptr) << name;
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 40) and
        // (300, 120) give (200, 80). Two frames follow for the interface to handle the click
        // before the test looks at its result.
        const auto c = rect->GetWorldCorners();
        hand.Click({(c[0].x + c[2].x) / 2.0f, (c[0].y + c[2].y) / 2.0f});
        Frames(2);
    }
    /// The button's "off" icon shows.
    bool OffIcon(std::string_view button) const {
        // `ActiveSelf` asks for the icon's own switch, whatever its parents are doing. A button
        // without such a child counts as not off.
        auto* off = Below<Engine::RectTransform>(button)->GetSceneObject().FindChild("img_IconOff");
        return off != nullptr && off->ActiveSelf();
    }
    bool Shown(std::string_view name) const {
        auto* rect = Below<Engine::RectTransform>(name);
        // Unlike `OffIcon` this takes the parents into account: a button that is switched on
        // inside a hidden parent is not shown.
        return rect != nullptr && rect->GetSceneObject().ActiveInHierarchy();
    }
    void OpenSettings() {
        // Twelve frames let the opening run its course before anything is read or tapped. The
        // fatal check ends only this helper, so the calling test still goes on to its own checks.
        dialog->Open();
        Frames(12);
        ASSERT_TRUE(dialog->IsOpen());
    }

    UI::SettingsDialog* dialog = nullptr;
    Platform::RecordingBrowser browser;
    // Works on the engine's own input state, so a click passes through the interface like a
    // player's, and a hidden or covered button does not react.
    Engine::InputSimulator hand{Engine::Input::State()};
    Engine::Connection saves, sounds;
    int saved = 0;
    std::vector<Sounds> played;
};

TEST_F(SettingsTest, StoredSwitchesShowAfterTheLoadWithoutASave) {
    // The dialog was made during the load, before these values existed, so they are put in the
    // store first and read by hand below. The two switches are stored as bool, the video choice as
    // the text "true" or "false".
    Store().Set<bool>("EnabledPanelDisabling", true);
    Store().Set<bool>("DisabledCamera", true);
    Store().Set("VideoPinDialogDontShowAgain", "true");
    ::SoundManager::TryInstance()->SetIsMusicEnabled(false);
    // Reset after the preparation, since switching the music off may save by itself. From here on
    // only the reading and the opening can raise the count.
    saved = 0;
    dialog->ReadSettings();  // as the load at the start reads them
    OpenSettings();
    EXPECT_TRUE(Below<Engine::Toggle>("toogle_DisablePanels")->IsOn());
    EXPECT_TRUE(Below<Engine::Toggle>("toogle_DisableCamera")->IsOn());
    // The stored text "true" means the video button is on, so its off icon stays hidden. The music
    // was switched off above and shows the icon; the sounds were left alone and do not.
    EXPECT_FALSE(OffIcon("btn_VideoPinDialog"));
    EXPECT_TRUE(OffIcon("btn_Music"));
    EXPECT_FALSE(OffIcon("btn_Sounds"));
    EXPECT_EQ(saved, 0) << "showing the stored values saves nothing";
    // The fallback is false, so true can only come from the store: setting the toggle to its
    // stored state has not written the opposite back.
    EXPECT_TRUE(Store().Get<bool>("EnabledPanelDisabling", false));

    const std::string id = std::to_string(Controller().Player().Id());
    EXPECT_EQ(Below<Engine::Text>("txt_UserId")->GetText(), "UserId: " + id);
    EXPECT_EQ(Below<Engine::Text>("txt_Version")->GetText(),
              "Version: " + Engine::Application::Version());
}

TEST_F(SettingsTest, ThePanelSwitchSavesAndRefreshesEveryTimerPanel) {
    // The first and the last room are taken so that a refresh which stops early is noticed. With a
    // single room both panels hang below the same one and the test still holds.
    auto* tower = QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
    ASSERT_FALSE(tower->Rooms().empty());
    // A treatment panel below the first room, and one hidden below the last.
    std::vector<Engine::SceneObject*> panels;
    const auto panel = PrefabResources::Instance().Get("Prefabs/IngameUI/Room/panel_treatment");
    ASSERT_TRUE(panel.Valid());
    for (auto* room : {tower->Rooms().front(), tower->Rooms().back()}) {
        auto& object = Engine::Instantiate(panel, &room->GetSceneObject());
        ASSERT_NE(object.GetComponent<QueloHospitalMobile::Hospital::UI::TreatmentPanel>(),
                  nullptr);
        panels.push_back(&object);
    }
    // Hidden by hand to show that the refresh also reaches inactive panels: the second step below
    // expects this one to appear together with the other.
    panels.back()->SetActive(false);
    OpenSettings();
    // Each tap turns the switch over, so the steps build on one another and begin from a switch
    // that is off. Switch on means panels hidden, therefore `panelsShown` is the opposite of `on`
    // in each row.
    const struct {
        bool on;
        bool panelsShown;
    } steps[] = {{true, false}, {false, true}, {true, false}};
    for (const auto& step : steps) {
        saved = 0;
        Tap("toogle_DisablePanels");
        EXPECT_EQ(Below<Engine::Toggle>("toogle_DisablePanels")->IsOn(), step.on);
        // The fallback is the opposite of the expected value, so a key that was not written fails
        // in either direction: for `on` true the fallback is false.
        EXPECT_EQ(Store().Get<bool>("EnabledPanelDisabling", !step.on), step.on);
        EXPECT_EQ(saved, 1) << "a plain save for each switch";
        for (auto* panel : panels) {
            EXPECT_EQ(panel->ActiveSelf(), step.panelsShown) << "switched " << step.on;
        }
    }
    // The camera switch stores under its own key and likewise saves once; it has no panels to
    // refresh.
    saved = 0;
    Tap("toogle_DisableCamera");
    EXPECT_TRUE(Store().Get<bool>("DisabledCamera", false));
    EXPECT_EQ(saved, 1);
}

TEST_F(SettingsTest, TheVideoButtonStoresItsTextAndSavesOutsideTutorials_Table) {
    OpenSettings();
    // The rows run in order on one dialog, each starting from the text the row before left:
    // "true", "false", "true", "false". The third row shows the difference between storing and
    // saving: the text changes to "true" while the count stays 0.
    const struct {
        bool tutorial;
        const char* stored;
        bool offIcon;
        int saves;
    } taps[] = {
        {false, "true", false, 1},
        {false, "false", true, 1},
        {true, "true", false, 0},  // the triggered save is skipped while a tutorial runs
        {true, "false", true, 0},
    };
    auto& tutorial = Tutorial::Controller::Instance();
    for (const auto& tap : taps) {
        // Set before the tap, because it decides whether that tap's save goes through. The last
        // row leaves the tutorial on; `TearDown` switches it off.
        tutorial.SetActiveForTests(tap.tutorial);
        saved = 0;
        played.clear();
        Tap("btn_VideoPinDialog");
        // The fallback "missing" equals neither expected text, so an absent key cannot pass for a
        // stored "false".
        EXPECT_EQ(Store().Get("VideoPinDialogDontShowAgain", "missing"), tap.stored);
        EXPECT_EQ(OffIcon("btn_VideoPinDialog"), tap.offIcon);
        EXPECT_EQ(saved, tap.saves) << "tutorial " << tap.tutorial;
        // The music button requests this sound, the video button does not. Counting over the whole
        // list catches a request made at any point of the tap.
        EXPECT_EQ(std::count(played.begin(), played.end(), Sounds::SettingsButton), 0);
    }
}

TEST_F(SettingsTest, MusicAndSoundButtonsSwitchTheSoundManagerAndTheirOffIcon) {
    auto& sound = *::SoundManager::TryInstance();
    OpenSettings();
    // The first tap is expected to switch off, so the test stops here if the music does not start
    // on.
    ASSERT_TRUE(sound.IsMusicEnabled());
    Tap("btn_Music");
    EXPECT_FALSE(sound.IsMusicEnabled());
    EXPECT_TRUE(OffIcon("btn_Music"));
    // `back()` needs an element, so an empty list has to end the test before the next line reads
    // it.
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), Sounds::SettingsButton) << "requested after the change";
    Tap("btn_Music");
    EXPECT_TRUE(sound.IsMusicEnabled());
    EXPECT_FALSE(OffIcon("btn_Music"));
    Tap("btn_Sounds");
    EXPECT_FALSE(sound.IsSoundEnabled());
    EXPECT_TRUE(OffIcon("btn_Sounds"));
    // The two buttons act on separate switches: the music, turned on again above, is untouched by
    // the sounds button.
    EXPECT_TRUE(sound.IsMusicEnabled());
}

TEST_F(SettingsTest, TheCouponButtonFollowsThePreferenceAtEveryOpening_Table) {
    // Case does not matter ("False" and "false" both hide), a missing key shows the button, and an
    // unknown word shows it too but leaves a warning. Hidden and shown cases alternate on the same
    // dialog, so a preference read only at the first opening would fail at the second row.
    const struct {
        const char* preference;  // none: missing
        bool shown;
        bool warned;
    } cases[] = {
        {"False", false, false}, {nullptr, true, false},  {"TRUE", true, false},
        {"maybe", true, true},   {"false", false, false},
    };
    for (const auto& c : cases) {
        if (c.preference != nullptr) {
            Engine::Prefs::SetString("CouponsActive", c.preference);
        } else {
            Engine::Prefs::DeleteKey("CouponsActive");
        }
        // A new capture for each row, so the warning for "maybe" cannot count for the "false"
        // after it.
        Engine::LogCapture log;
        OpenSettings();
        EXPECT_EQ(Shown("btn_RedeemCoupon"), c.shown) << (c.preference ? c.preference : "none");
        EXPECT_EQ(log.Contains("CouponsActive"), c.warned);
        // The dialog is closed and given its frames before the next round, so that the next `Open`
        // is a real opening and reads the preference again.
        dialog->Close();
        Frames(12);
    }
    EXPECT_FALSE(Shown("btn_RestorePurchases"));
}

TEST_F(SettingsTest, TheCouponButtonOpensTheCouponModulesWindow) {
    Engine::Prefs::SetString("CouponsActive", "true");
    OpenSettings();
    // Without the module the button's redeemer registered when it was made.
    ModuleManager::UnregisterModule<Orvane::Modules::Coupons::ICouponModule>();
    {
        // The capture ends with this block. Two taps and exactly one matching line show that the
        // warning is not repeated.
        Engine::LogCapture log;
        Tap("btn_RedeemCoupon");
        Tap("btn_RedeemCoupon");
        const auto warnings = log.Texts(Engine::LogType::Warning);
        EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                                [](const std::string& line) {
                                    return line.find("no coupon module") != std::string::npos;
                                }),
                  1)
            << "without a module: nothing, warned once";
    }
    // The test keeps its own share of the module, so `opened` can be read after the registration.
    // The dialog is open already, which shows that the button looks the module up when tapped and
    // does not keep what it found earlier.
    auto coupons = std::make_shared<CountingCoupons>();
    ModuleManager::RegisterModule<Orvane::Modules::Coupons::ICouponModule>(coupons);
    Tap("btn_RedeemCoupon");
    EXPECT_EQ(coupons->opened, 1);
    EXPECT_TRUE(dialog->IsOpen());
}

TEST_F(SettingsTest, RestoringPurchasesAsksThePaymentModuleAndEndsAPurchaseRunning) {
    auto payments = std::make_shared<CountingPayments>();
    // In place of the game's own module.
    ModuleManager::UnregisterModule<Payment::IPaymentModule>();
    ModuleManager::RegisterModule<Payment::IPaymentModule>(payments);
    auto& manager = QueloHospitalMobile::Payment::PaymentManager::Instance();
    // Declared before the connection, so it outlives the handler that refers to it.
    int cancelled = 0;
    auto counting = manager.PurchasedCancelled.Add([&] { ++cancelled; });
    // Puts the manager into a running purchase. The restore has to end it: below, `IsPurchasing`
    // is false, `IsRestoring` is true and exactly one cancellation was raised.
    manager.RequestPurchase();
    OpenSettings();
    EXPECT_FALSE(Shown("btn_RestorePurchases")) << "out of the player's reach";
    // The hidden button's own handler, as the dialog bound it.
    Below<Engine::Button>("btn_RestorePurchases")->onClick.Invoke();
    EXPECT_EQ(payments->restored, 1);
    EXPECT_TRUE(manager.IsRestoring());
    EXPECT_FALSE(manager.IsPurchasing());
    EXPECT_EQ(cancelled, 1);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), Sounds::SettingsButton);
    // A check that runs in a later frame could raise the cancellation a second time; these frames
    // give it the chance.
    Frames(2);
    EXPECT_EQ(cancelled, 1) << "the ended purchase is not cancelled again by the refusal check";
}

TEST_F(SettingsTest, LinksOpenTheLegalPagesAndRateUsSwapsTheDialogs) {
    OpenSettings();
    Tap("btn_Terms");
    Tap("btn_Privacy");
    Tap("btn_Imprint");
    Tap("btn_AnalyticsPrivacy");
    // The list is in tapping order. The first three are the legal address with "/terms",
    // "/mprivacy" and "/imprint" added; the fourth is the analytics address exactly as set.
    EXPECT_EQ(browser.opened,
              (std::vector<std::string>{
                  "https://legal.example.test/terms", "https://legal.example.test/mprivacy",
                  "https://legal.example.test/imprint", "https://stats.example.test/privacy"}));
    EXPECT_TRUE(dialog->IsOpen()) << "the links leave the dialog open";
    Tap("btn_RateUs");
    // Time for the dialog to close, as after `Close` elsewhere in these tests.
    Frames(12);
    EXPECT_FALSE(dialog->IsOpen());
}

// The base `SetUp` asks `WithAddresses` through the virtual call, so this one override is enough
// to load the same game without the two settings.
class SettingsWithoutAddressesTest : public SettingsTest {
protected:
    bool WithAddresses() const override { return false; }
};

TEST_F(SettingsWithoutAddressesTest, LinksWithoutAnAddressAreHidden) {
    OpenSettings();
    for (const char* link : {"btn_Terms", "btn_Privacy", "btn_Imprint", "btn_AnalyticsPrivacy"}) {
        EXPECT_FALSE(Shown(link)) << link;
    }
    // The counter-check: this button is visible, so the links above are hidden by themselves and
    // not because the dialog is not shown.
    EXPECT_TRUE(Shown("btn_RateUs"));
}

}  // namespace
