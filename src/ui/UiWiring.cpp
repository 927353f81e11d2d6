/*
 * Connects the interface to the rest of the game and gives its components their registry names.
 * `RegisterUi` fills static hooks on the level-up dialog, the patients and the hospital rooms, and
 * adds its load, frame and dialog handlers through the `GameWiring` it is given.
 * `RegisterInterfaceComponents` pairs each type with a string and adds a field or a setter where a
 * component takes a value. Handlers that need a dialog look it up when they run and do without it
 * when there is none.
 */
#include "ui/UiWiring.h"

#include "characters/NPCRecords.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/game/GameWiring.h"
#include "core/player/Player.h"
#include "core/price/Price.h"
#include "core/resources/ResourcePreload.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/Controller.h"
#include "ui/CollectibleUpdatePanel.h"
#include "ui/Dialog.h"
#include "ui/DialogContainer.h"
#include "ui/EffectLayer.h"
#include "ui/ErrorLayer.h"
#include "ui/HUD.h"
#include "ui/HelpDialog.h"
#include "ui/InformationDialog.h"
#include "ui/LevelUpDialog.h"
#include "ui/MainMenu.h"
#include "ui/NewsModule.h"
#include "ui/PauseScreen.h"
#include "ui/PlayerInformationPanel.h"
#include "ui/RateUsDialog.h"
#include "ui/SaveControlHandler.h"
#include "ui/SettingsDialog.h"
#include "ui/StartScreen.h"
#include "ui/TabBar.h"
#include "ui/VideoAdConsent.h"
#include "ui/notifications/NotificationModule.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace QueloHospitalMobile {

// The three hooks are assigned, so each holds one handler and a later assignment replaces it. No
// lambda here captures anything: each fetches the current game, controller or dialog when it runs,
// so nothing registered here keeps a pointer to an object that may since be gone.
void RegisterUi(GameWiring& wiring) {
    // The tabs' backgrounds are read while the game loads, not when a tab first changes.
    ResourcePreload::Instance().Declare(&UI::Tab::DeclarePictures);
    // And the main menu's buttons, made when the menu first shows.
    ResourcePreload::Instance().Declare(&UI::MainMenuPanel::DeclarePictures);
    // Closing the level-up dialog at level 3 sends a doctor to rest through the characters.
    UI::LevelUpDialog::SendADoctorToRest = [] {
        NonPlayerCharacter::NPCController::Instance().SetADoctorToRest();
    };
    // A patient's notices ("message_doctorIsRested") show in the information dialog.
    NonPlayerCharacter::Patient::Services::ShowMessage = [](const std::string& key) {
        // Looked up for each notice, so the hook can be set before the dialog exists; a notice
        // that finds no information dialog is dropped.
        if (auto* information = UI::DialogContainer::Instance().Get<UI::InformationDialog>()) {
            information->ShowMessage(key);
        }
    };
    // The highest level paid is read against the loaded player.
    wiring.Subscribe(Game::Loaded, [] {
        auto* game = Game::Current();
        auto* dialog = UI::DialogContainer::Instance().Get<UI::LevelUpDialog>();
        // The paid level needs both the current game and the dialog. The settings below do not
        // depend on this test and are read even when one of the two is missing.
        if (game != nullptr && dialog != nullptr) {
            dialog->ReadPaidLevel(game->Player());
        }
        // The settings show what the loaded save holds.
        if (auto* settings = UI::DialogContainer::Instance().Get<UI::SettingsDialog>()) {
            settings->ReadSettings();
        }
    });
    // A bought doctor whose price cannot be paid is not placed; the prompt names the first
    // price short.
    Hospital::HospitalRoom::Characters::CannotPay = [](const NonPlayerCharacter::NPCData& record) {
        // `PricesFor` is itself a hook that may be unset, so it is tested before the loop below
        // calls it; without it there is no price to name and no prompt.
        if (!NonPlayerCharacter::NPCController::Offers::PricesFor) {
            return;
        }
        auto* information = UI::DialogContainer::Instance().Get<UI::InformationDialog>();
        if (information == nullptr) {
            return;
        }
        for (const Price& price : NonPlayerCharacter::NPCController::Offers::PricesFor(record)) {
            // The return after the prompt keeps it to one price: with a first price that can be
            // paid and a second and third that cannot, only the second is shown. When every price
            // can be paid the loop ends without a prompt.
            if (!price.CanBeBought()) {
                information->SetNotEnough(price);
                return;
            }
        }
    };
    // Opening any dialog ends assign mode.
    wiring.Keep(UI::Dialog::Opened.Add(
        [](UI::Dialog&) { Hospital::HospitalRoom::Assign::Disable(false); }));
    wiring.EachRunningFrame([] {
        // The key is tested first, so the dialogs and the tutorial are asked only in a frame in
        // which it went down.
        if (!Engine::Input::BackKeyDown()) {
            return;
        }
        auto& dialogs = UI::DialogContainer::Instance();
        // Both conditions must hold: with a dialog open or a tutorial active, this handler does
        // nothing with the press.
        if (!dialogs.IsDialogOpen() && !Tutorial::Controller::Instance().IsActive()) {
            if (auto* quit = dialogs.Get<UI::QuitGameDialog>()) {
                quit->Open();
            }
        }
    });
}

// Each string equals its type's name without the namespace, but it is written out by hand:
// renaming a class does not change the name the registry knows it by.
void RegisterInterfaceComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<SaveControlHandler>("SaveControlHandler");
    registry.Register<UI::InformationDialog>("InformationDialog");
    registry.Register<UI::Tooltip>("Tooltip");
    registry.Register<UI::ErrorLayer>("ErrorLayer");
    registry.Register<UI::ErrorDialog>("ErrorDialog");
    registry.Register<UI::StartScreen>("StartScreen");
    registry.Register<UI::Loading>("Loading");
    registry.Register<UI::HUD>("HUD");
    registry.Register<UI::HUDOverview>("HUDOverview");
    registry.Register<UI::CollectibleUpdatePanel>("CollectibleUpdatePanel");
    registry.Register<UI::EffectLayer>("EffectLayer");
    registry.Register<UI::LevelUpDialog>("LevelUpDialog");
    registry.Register<UI::LevelUpItem>("LevelUpItem");
    registry.Register<UI::MainMenuPanel>("MainMenuPanel")
        .Field("padding", &UI::MainMenuPanel::padding);
    registry.Register<UI::MainMenuButton>("MainMenuButton");
    registry.Register<UI::PlayerInformationPanel>("PlayerInformationPanel");
    registry.Register<UI::SettingsDialog>("SettingsDialog");
    registry.Register<UI::SoundButton>("SoundButton");
    registry.Register<UI::QuitGameDialog>("QuitGameDialog");
    registry.Register<UI::RateUsDialog>("RateUsDialog");
    registry.Register<UI::HelpButton>("HelpButton");
    registry.Register<UI::HelpDialog>("HelpDialog");
    registry.Register<UI::XpInfoDialog>("XpInfoDialog");
    registry.Register<UI::PauseScreen>("PauseScreen");
    registry.Register<Orvane::OrvaneVideoAdHandler>("OrvaneVideoAdHandler");
    registry.Register<UIHandler>("UIHandler");
    registry.Register<NewsModule::NewsModule>("NewsModule");
    registry.Register<Orvane::Modules::Notifications::NotificationModule>("NotificationModule");
    registry.Register<NotificationHandler>("NotificationHandler");
    using Bar = UI::PlayerInformationFillBar;
    // The value comes as JSON text while the bar keeps an enum, so this component needs a setter
    // that translates, where the menu panel's `padding` is registered as a plain field.
    registry.Register<Bar>("PlayerInformationFillBar")
        .Setter("barType", [](Bar& bar, const Engine::ComponentRegistry::Json& value) {
            static constexpr std::pair<std::string_view, Bar::Types> kTypes[] = {
                {"SoftCurrency", Bar::Types::SoftCurrency},
                {"HardCurrency", Bar::Types::HardCurrency},
                {"Experience", Bar::Types::Experience},
                {"Books", Bar::Types::Books}};
            const std::string name = value.is_string() ? value.get<std::string>() : "";
            for (const auto& [text, type] : kTypes) {
                // The comparison is exact, so "Books" sets the type and "books" does not. The bar
                // is written only on a match: a refused text ends in the exception below and
                // leaves the type as it was.
                if (text == name) {
                    bar.type = type;
                    return;
                }
            }
            throw std::invalid_argument("expected SoftCurrency, HardCurrency, Experience or Books");
        });
}

}  // namespace QueloHospitalMobile
