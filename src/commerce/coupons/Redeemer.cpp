/*
 * Ties the coupon module to a scene component that turns valid codes into goods, and builds the
 * address of a support ticket. Initialize finds or creates the module, subscribes to its package
 * event and stores the values that TicketAddress joins later. The game's own redeemer does this
 * when it is created, then credits a package as soon as it arrives. The prices of that package
 * stay in an optional until the window's close event, when OnClosed lists them and empties it.
 */
#include "commerce/coupons/Redeemer.h"

#include "characters/NPCFactory.h"
#include "characters/doctors/Attribute.h"
#include "characters/doctors/DoctorData.h"
#include "commerce/purchases/RecievedItemsDialog.h"
#include "commerce/purchases/RewardCredit.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/io/Settings.h"
#include "engine/log/Log.h"
#include "foundation/helpers/LanguageHelper.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "hospital/pharmacy/MedicineData.h"
#include "platform/IBrowser.h"
#include "ui/DialogContainer.h"

#include <cmath>
#include <memory>

namespace Orvane::Modules::Coupons {

namespace {

bool IsMobile() {
    const auto platform = Engine::Application::Platform();
    return platform == Engine::RuntimePlatform::Android ||
           platform == Engine::RuntimePlatform::IPhonePlayer;
}

// A platform outside the four cases falls through to the empty text, and TicketAddress then leaves
// the osversion parameter out.
std::string PlatformText() {
    switch (Engine::Application::Platform()) {
        case Engine::RuntimePlatform::Android:
            return "Android";
        case Engine::RuntimePlatform::IPhonePlayer:
            return "iOS";
        case Engine::RuntimePlatform::WindowsPlayer:
            return "Windows";
        case Engine::RuntimePlatform::LinuxPlayer:
            return "Linux";
    }
    return {};
}

}  // namespace

void Redeemer::Initialize(int paymentGameID, std::string userID, std::string couponSalt,
                          std::string hashSecret, bool supportTickets, std::string serverId,
                          std::string name, std::string level) {
    // The module present in the scene, or a new object carrying one.
    auto* module = couponModule.Get();
    // The lookup goes from the reference kept by an earlier call to the registered module, and
    // only then to a new object. The cast gives null when the registered module is of another
    // class, so a new CouponModule is made in that case too.
    if (module == nullptr) {
        if (auto* registered = Core::ModuleManager::GetModule<ICouponModule>()) {
            module = dynamic_cast<CouponModule*>(registered);
        }
    }
    if (module == nullptr) {
        auto& object = Engine::SceneObject::Create("CouponModule");
        module = &object.AddComponent<CouponModule>();
    }
    couponModule = module;
    module->SetCouponModule(std::move(couponSalt), paymentGameID, supportTickets);
    // Skipped when this module is already the registered one, so a repeated call does not register
    // it again.
    if (Core::ModuleManager::GetModule<ICouponModule>() != module) {
        Core::ModuleManager::RegisterComponentModule<ICouponModule>(*module);
    }
    module->redeemer = this;
    // The handler captures this, so it must not run after this redeemer is gone; the connection is
    // therefore held in a member of the same object. The call is virtual and reaches the derived
    // class's version.
    redeemable = module->CouponRedeemable.Add(
        [this](const PackageItems& package) { RedeemCouponPackage(package); });

    paymentHashSecret = std::move(hashSecret);
    paymentUserID = std::move(userID);
    server = std::move(serverId);
    automaticSupportTickets = supportTickets;
    languageInfo = std::string(
        Languages::LanguageHelper::GetLanguageCode(Engine::Application::GetSystemLanguage()));
    userName = std::move(name);
    // "1" or empty, written as a count of characters: GCC 12 at -O3 warns falsely (-Wrestrict)
    // when a literal is assigned to this string.
    isApp.assign(IsMobile() ? 1 : 0, '1');
    deviceType = IsMobile() ? "Handheld" : "Desktop";
    osVersion = PlatformText();
    appVersion = Engine::Application::Version();
    userLevel = std::move(level);
}

// The hash covers the secret, language, user, game and server in exactly this order, while the
// query names game and server before the user. With language "en", user "42", game 113 and server
// "1", the text after the secret is "en421131". Changing the order or one of the values changes
// the hash. Without a module the game counts as 0.
std::string Redeemer::TicketAddress() const {
    const auto* module = couponModule.Get();
    const std::string game = std::to_string(module != nullptr ? module->GameId() : 0);
    std::string address =
        Engine::Settings::GetString("supportSiteHost", "") + "/index.php?lang=" + languageInfo +
        "&game=" + game + "&server=" + server + "&user=" + paymentUserID + "&hash=" +
        CouponModule::GetMd5Hash(paymentHashSecret + languageInfo + paymentUserID + game + server);
    // Leaves out a parameter whose value is empty, so no key appears without a value.
    const auto add = [&](const char* key, const std::string& value) {
        if (!value.empty()) {
            address += std::string("&") + key + "=" + value;
        }
    };
    if (IsMobile()) {
        add("isApp", isApp);
    }
    add("devicetype", deviceType);
    add("osversion", osVersion);
    add("clientversion", appVersion);
    add("userlevel", userLevel);
    return address;
}

void Redeemer::OpenTicket() {
    const std::string address = TicketAddress();
    // The browser is asked to open only an address that passed the check; a failure of either step
    // ends in the same warning.
    if (!Platform::IBrowser::IsOpenableUrl(address) ||
        !Platform::IBrowser::Current().Open(address)) {
        Engine::Log::Warning("[Redeemer: the support site could not be opened]");
    }
}

}  // namespace Orvane::Modules::Coupons

namespace QueloHospitalMobile::UI {

namespace {

/// The coupon salt and the support tickets' secret: settings of this game's build.
std::string CouponSalt() {
    return Engine::Settings::GetString("couponSalt", "qhm7316");
}
std::string TicketSecret() {
    return Engine::Settings::GetString("supportTicketSecret", "Qh!mSp.dK");
}

}  // namespace

void CouponRedeemItem::OnCreate() {
    Configure();
}

namespace {

// Gives "0" as long as no game exists, which can be the case when the button is created.
std::string PlayerId() {
    auto* game = Game::Current();
    return game != nullptr ? std::to_string(game->Player().Id()) : std::string("0");
}

}  // namespace

void CouponRedeemItem::Configure() {
    // After the secret come, in order: no automatic support tickets, the server "1", the user name
    // and the user level. Initialize has to run first, because it sets the reference that Module()
    // returns.
    Initialize(kGameId, PlayerId(), CouponSalt(), TicketSecret(), false, "1", "UNDEFINED", "0");
    if (auto* module = Module()) {
        // The button is made before the saved player is read: its id is taken again whenever
        // the window opens.
        opened = module->OnOpenCouponWindow.Add([this] { SetUserId(PlayerId()); });
        closed = module->OnCloseCouponWindow.Add([this] { OnClosed(); });
    }
}

void CouponRedeemItem::RedeemCouponPackage(const Orvane::Modules::Coupons::PackageItems& package) {
    // Engages the optional even for a package without currency; OnClosed relies on the difference
    // between no package and an empty list. Names that match no branch below are skipped.
    rewards.emplace();
    std::vector<std::shared_ptr<Medicine::MedicineData>> medicines;
    const auto credit = [&](Currencies currency, double amount) {
        rewards->emplace_back(currency, static_cast<float>(amount), true);
    };
    for (const auto& [name, amount] : package) {
        if (name == "HardCurrency") {
            credit(Currencies::HardCurrency, amount);
        } else if (name == "SoftCurrency") {
            credit(Currencies::SoftCurrency, amount);
        } else if (name == "Experience") {
            credit(Currencies::Experience, amount);
        } else if (name == "Books") {
            credit(Currencies::Books, amount);
        } else if (name == "FirstPayItem") {
            // The entry's amount plays no part here: one doctor is created, each attribute goes up
            // once, and the doctor is credited inside the loop. The flag is then saved at once.
            auto doctor = NonPlayerCharacter::NPCFactory::CreateDoctorData(
                NPCGenders::Female, NonPlayerCharacter::DoctorData::FirstGoSkin, true);
            for (const auto& attribute : doctor->Attributes()) {
                attribute->Upgrade();
            }
            Rewards::CreditDoctors({doctor});
            if (auto* store = SaveHandler::Module()) {
                store->Set<bool>("RecievedFirstPaymentItem", true);
                store->Save();
            }
        } else if (name.starts_with("med_")) {
            const auto quality = Rewards::BestMedicineQuality();
            const auto medicine = Prototype::Prototypes::Instance().Get<Prototype::Medicine>(name);
            if (quality != nullptr && medicine != nullptr) {
                // The fraction is dropped, so an amount of 2.9 gives 2 units. An entry whose
                // prototype is not found adds nothing.
                medicines.push_back(std::make_shared<Medicine::MedicineData>(
                    0, medicine, quality, static_cast<int>(std::trunc(amount))));
            }
        }
    }
    // Currencies are collected after the whole package has been read, and the medicines follow in
    // one call.
    for (auto& price : *rewards) {
        price.Collect(1.0f);
    }
    Rewards::CreditMedicines(medicines);
}

void CouponRedeemItem::OnClosed() {
    if (!rewards) {
        return;
    }
    // Shown once for what was redeemed since the last window.
    auto received = std::move(*rewards);
    // Moving the vector out leaves the optional engaged, so it is reset by hand. This happens
    // before the dialog opens, and another close event finds nothing to show.
    rewards.reset();
    if (received.empty()) {
        return;
    }
    if (auto* dialog = DialogContainer::Instance().Get<RecievedItemsDialog>()) {
        dialog->Setup({}, received, {});
        dialog->Open();
    }
}

}  // namespace QueloHospitalMobile::UI
