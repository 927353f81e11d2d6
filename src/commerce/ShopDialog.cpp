/*
 * Fills the shop with the offers of one tab and carries out a tap on an offer. A tab change, a
 * currency shortcut or the first opening ends in SetItems, which picks the tab's offers from the
 * prototypes, sorts them by price, gives the dearest to the best-price panel and makes a row for
 * each of the others. ShopItem::Setup settles the sale offer and the package number first, because
 * the name, icon, size and price depend on them. A tap hands a Euro price to PaymentManager;
 * another price is paid and its rewards granted at once.
 */
#include "commerce/ShopDialog.h"

#include "commerce/BoosterController.h"
#include "commerce/payment/StoreProduct.h"
#include "commerce/purchases/PaymentManager.h"
#include "core/exceptions/GameExceptions.h"
#include "core/game/Game.h"
#include "core/language/DialogException.h"
#include "core/language/LanguageLoader.h"
#include "core/language/LanguageRefresher.h"
#include "core/player/GameUtility.h"
#include "core/player/Player.h"
#include "core/prototypes/Offer.h"
#include "core/prototypes/OfferReward.h"
#include "core/prototypes/Prototypes.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "core/resources/Sprites.h"
#include "core/sound/SoundManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "foundation/StringExtension.h"
#include "tutorial/Controller.h"
#include "ui/DialogContainer.h"
#include "ui/EffectFactory.h"
#include "ui/EffectLayer.h"
#include "ui/InformationDialog.h"
#include "ui/TabBar.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace QueloHospitalMobile::UI {

namespace {

using Prototype::Offer;
using TabTypes = ShopDialog::TabTypes;

// A tab needs an entry here to be shown: ShopTypeOf gives -1 for a missing one, and SetItems
// throws on that.
constexpr std::array<std::pair<TabTypes, Offer::Types>, 4> kTabToShopTypes{
    {{TabTypes::HardCurrency, Offer::Types::HardCurrencyShop},
     {TabTypes::SoftCurrency, Offer::Types::SoftCurrencyShop},
     {TabTypes::Books, Offer::Types::BookShop},
     {TabTypes::Boosters, Offer::Types::Booster}}};
// Limits the icons of the reward effect, not the reward: an amount of 55 is credited in full but
// asks for 20 icons.
constexpr int kIconCap = 20;

std::string Lower(std::string text) {
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values other than EOF, which a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// An object the template lacks is passed over silently, so the same code serves rows and the
// best-price panel.
void Show(const Engine::Component& root, std::string_view name, bool active) {
    if (auto* object = ObjectBelow(root, name)) {
        object->SetActive(active);
    }
}

/// A text as it is: a refresher on the object is switched off so that it puts no translation
/// back.
void SetPlain(const Engine::Component& root, std::string_view name, std::string text) {
    if (auto* object = ObjectBelow(root, name)) {
        Language::ShowPlainText(*object, std::move(text));
    }
}

/// A bonus fraction in per cent, in the shortest form (0.3 is "30", 0.125 "12.5"): rounded to
/// a thousandth of a per cent, which a float's 0.3 x 100 (30.000002) is not.
std::string Percent(float fraction) {
    return NumberExtension::GeneralFormat(std::round(fraction * 100000.0f) / 1000.0f);
}

bool TutorialRunning() {
    return Tutorial::Controller::Instance().IsActive();
}

bool BoosterTutorialRunning() {
    const auto& runner = Tutorial::Controller::Instance();
    return runner.IsActive() && runner.Current() == Tutorial::Tutorials::Booster;
}

std::vector<std::shared_ptr<const Offer>> OffersOfShop(Offer::Types shop) {
    std::vector<std::shared_ptr<const Offer>> offers;
    for (const auto& record : Prototype::Prototypes::Instance().All()) {
        if (record->Kind() != Offer::kKind) {
            continue;
        }
        // The kind check above is what makes this unchecked cast valid.
        auto offer = std::static_pointer_cast<const Offer>(record);
        // Sale variants are left out, as they would otherwise stand beside their base offers.
        // ShopItem::Setup puts one in its base offer's place while a sale runs.
        if (offer->Shop() == shop && Lower(offer->Id()).find("sale") == std::string::npos) {
            offers.push_back(std::move(offer));
        }
    }
    // Cheapest first, which SetItems relies on when it takes the last offer as the best-price one.
    // Being stable, the sort keeps offers of equal price in prototype order, so of two equally
    // dear ones the later becomes the best-price offer.
    std::stable_sort(offers.begin(), offers.end(), [](const auto& a, const auto& b) {
        return a->Price().Value() < b->Price().Value();
    });
    return offers;
}

// Maps a reward's id to the booster kind it grants. An id not listed here gives none, and
// OnClicked then adds no booster for it.
std::optional<Boosters::Boosts> BoosterOfReward(const std::string& id) {
    if (id == "timeboost01") {
        return Boosters::Boosts::Time;
    }
    if (id == "moneyboost01") {
        return Boosters::Boosts::Money;
    }
    if (id == "powerpinboost01") {
        return Boosters::Boosts::PowerPin;
    }
    if (id == "autopinboost01") {
        return Boosters::Boosts::AutoPin;
    }
    return std::nullopt;
}

}  // namespace

// --- The dialog -------------------------------------------------------------------------------

int ShopDialog::ShopTypeOf(TabTypes tab) {
    for (const auto& [known, shop] : kTabToShopTypes) {
        if (known == tab) {
            return static_cast<int>(shop);
        }
    }
    return -1;
}

// The booster tab belongs to no currency, so it is reached through the tab itself. A currency
// without a tab gives none, which leaves the shown tab unchanged in SetTab.
std::optional<ShopDialog::TabTypes> ShopDialog::TabOf(Currencies currency) {
    switch (currency) {
        case Currencies::HardCurrency:
            return TabTypes::HardCurrency;
        case Currencies::SoftCurrency:
            return TabTypes::SoftCurrency;
        case Currencies::Books:
            return TabTypes::Books;
        default:
            return std::nullopt;
    }
}

// These names are part of the lookup for package icons as well as of error texts, so changing one
// also changes which sprite is asked for.
std::string ShopDialog::TabName(TabTypes tab) {
    switch (tab) {
        case TabTypes::HardCurrency:
            return "hardcurrency";
        case TabTypes::SoftCurrency:
            return "softcurrency";
        case TabTypes::Books:
            return "books";
        case TabTypes::Boosters:
            return "boosters";
    }
    return std::to_string(static_cast<int>(tab));
}

void ShopDialog::InitializeCustom() {
    // The bar is looked up by name first; failing that, the first TabBar found below the dialog is
    // used. A dialog without one cannot switch tabs and is refused with an exception.
    tabs = ComponentExtensions::GetComponentInAnchestorsByName<TabBar>(this, "panel_TabBar");
    if (tabs.Get() == nullptr) {
        std::vector<TabBar*> found;
        GetSceneObject().GetComponentsInChildren(found, true);
        tabs = found.empty() ? nullptr : found.front();
    }
    if (tabs.Get() == nullptr) {
        throw Exception::UIException("Unable to find TabBar! " + GetSceneObject().Name());
    }
    offerContainer = ObjectBelow(*this, "panel_RegularOffers");
    bestPriceOfferItem = Below<ShopItem>(*this, "panel_BestPriceOffer");
    // Every way into the shop by currency (the not-enough prompt, the doctors' book shop).
    InformationDialog::OpenShop = [](Currencies currency) {
        auto* shop = DialogContainer::Instance().Get<ShopDialog>();
        if (shop == nullptr || !TabOf(currency)) {
            return;
        }
        shop->Open();
        shop->SetTab(currency);
    };
    // The shop opened without a tab chosen shows its first tab once.
    Listen(Opened, [this](Dialog& dialog) {
        // No rows and no best-price data mean that no tab has been filled yet. A hard currency tab
        // that found no store prices on the first opening leaves this state as it was, so the next
        // opening tries again.
        if (&dialog == this && offerContainer.Get() != nullptr &&
            offerContainer.Get()->ChildCount() == 0 && bestPriceOfferItem.Get() != nullptr &&
            bestPriceOfferItem.Get()->Data() == nullptr) {
            auto* bar = tabs.Get();
            SetItems(bar != nullptr ? bar->ActiveIndex : 0);
        }
    });
}

void ShopDialog::OnEnable() {
    Dialog::OnEnable();
    if (auto* bar = tabs.Get()) {
        // Listening lasts from enabling to disabling, so a disabled dialog does not rebuild its
        // rows when the index changes.
        tabChanged = bar->OnIndexChanged.Add([this](int index) { SetItems(index); });
    }
}

void ShopDialog::OnDisable() {
    tabChanged = {};
    Dialog::OnDisable();
}

void ShopDialog::SetTab(TabTypes tab) {
    if (auto* bar = tabs.Get()) {
        bar->SetIndex(static_cast<int>(tab));
    }
    // Filled here explicitly, so the offers appear even without a tab bar or when the bar reports
    // no change.
    SetItems(static_cast<int>(tab));
}

void ShopDialog::SetTab(Currencies currency) {
    if (const auto tab = TabOf(currency)) {
        SetTab(*tab);
    }
}

std::vector<ShopItem*> ShopDialog::Rows() const {
    std::vector<ShopItem*> rows;
    auto* container = offerContainer.Get();
    if (container == nullptr) {
        return rows;
    }
    for (std::size_t i = 0; i < container->ChildCount(); ++i) {
        auto& child = container->GetChild(i);
        // Inactive children are skipped because the rows replaced by SetItems stay in the
        // container, hidden, until the end of the frame.
        if (auto* row = child.GetComponent<ShopItem>(); row != nullptr && child.ActiveSelf()) {
            rows.push_back(row);
        }
    }
    return rows;
}

ShopItem* ShopDialog::BestPrice() const {
    return bestPriceOfferItem.Get();
}

// Rebuilds the offers for a tab index. The old rows go first, so every early return and exception
// below leaves the regular list empty; -1 does nothing beyond that clearing.
void ShopDialog::SetItems(int listIndex) {
    if (auto* container = offerContainer.Get()) {
        // The old rows go at the end of the frame; hidden at once, they are no longer shown.
        std::vector<Engine::SceneObject*> old;
        // The children are gathered before any is destroyed, so the walk does not depend on the
        // container staying unchanged.
        for (std::size_t i = 0; i < container->ChildCount(); ++i) {
            old.push_back(&container->GetChild(i));
        }
        for (auto* row : old) {
            row->SetActive(false);
            Engine::Destroy(row);
        }
    }
    if (listIndex == -1) {
        return;
    }
    const auto tab = static_cast<TabTypes>(listIndex);
    if (tab == TabTypes::HardCurrency) {
        bool listed = false;
        // One known package with a price text stands for the whole store being ready. An exception
        // during the check counts as not listed and is only logged, so the shop stays usable for
        // the other tabs.
        try {
            if (GameUtility::CheckForInternetConnection()) {
                const auto* product = Payment::PaymentManager::Instance().GetProduct(kFirstPack);
                listed = product != nullptr && !product->LocalizedPriceString.empty();
            }
        } catch (const std::exception& e) {
            Engine::Log::Warning(e.what());
        }
        if (!listed) {
            // No store, or it does not know its prices yet: nothing is sold for real money.
            Show(*this, "panel_BestPriceOffer", false);
            Show(*this, "panel_BestPriceDiscount", false);
            return;
        }
    }
    // Shown again because an earlier visit to the hard currency tab may have hidden both.
    Show(*this, "panel_BestPriceOffer", true);
    Show(*this, "panel_BestPriceDiscount", true);
    const int shop = ShopTypeOf(tab);
    if (shop < 0) {
        throw std::runtime_error("No Shop found for tab " + std::to_string(listIndex));
    }
    const auto offers = OffersOfShop(static_cast<Offer::Types>(shop));
    if (offers.empty()) {
        throw Exception::DialogException("No offer in tab, for tab " + TabName(tab) + " found.");
    }
    const int count = static_cast<int>(offers.size());
    // The last offer is the dearest. It gets id 0, and the rest get 1 upwards from the cheapest;
    // with five offers the rows carry ids 1 to 4, and count stays 5 for all of them.
    const auto& best = offers.back();
    if (auto* panel = bestPriceOfferItem.Get()) {
        panel->Setup(tab, best, 0, count);
    }
    const auto prefab = PrefabResources::Instance().Get(kRowTemplate);
    auto* container = offerContainer.Get();
    if (!prefab.Valid() || container == nullptr) {
        Engine::Log::Error("ShopDialog: no row template or no \"panel_RegularOffers\"");
        return;
    }
    int i = 1;
    for (const auto& offer : offers) {
        // Compares the shared pointers, so exactly the record in the best-price panel is left out,
        // even if another offer has the same price.
        if (offer == best) {
            continue;
        }
        auto& made = Engine::Instantiate(prefab, container);
        made.SetParent(container, false);
        if (auto* row = made.GetComponent<ShopItem>()) {
            row->Setup(tab, offer, i, count);
        }
        ++i;
    }
}

// --- One offer --------------------------------------------------------------------------------

int ShopItem::PackageNumber(int id, int max) {
    if (id == 0) {
        return max;
    }
    if (id == max - 1) {
        return 1;
    }
    return id + 1;
}

void ShopItem::OnCreate() {
    UIItem::OnCreate();
    // Whichever buttons the template has are wired: a button on the item itself and btn_Buy both
    // lead to the same purchase.
    if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
        button->onClick.AddListener(*this, [this] { OnClicked(); });
    }
    if (auto* buy = Below<Engine::Button>(*this, "btn_Buy")) {
        buy->onClick.AddListener(*this, [this] { OnClicked(); });
    }
    if (auto* info = Below<Engine::Button>(*this, "btn_OfferInfo")) {
        info->onClick.AddListener(*this, [this] { OnInfoClicked(); });
    }
}

void ShopItem::Setup(ShopDialog::TabTypes shown, std::shared_ptr<const Offer> offer, int id,
                     int max) {
    tab = shown;
    isSaleOffer = false;
    if (offer != nullptr && RunningSale) {
        if (const Sale* sale = RunningSale()) {
            const auto& base = sale->offerBase;
            const auto at = std::find(base.begin(), base.end(), offer->Id());
            if (at != base.end()) {
                isSaleOffer = true;
                // offerBase and offerSale are read in parallel: a base offer found at index 2 is
                // replaced by the offer whose id is offerSale[2], ignoring case. The replacement's
                // name must also contain "sale"; with no match the base offer stays.
                const auto k = static_cast<std::size_t>(at - base.begin());
                const std::string wanted =
                    k < sale->offerSale.size() ? Lower(sale->offerSale[k]) : std::string();
                for (const auto& record : Prototype::Prototypes::Instance().All()) {
                    if (record->Kind() != Offer::kKind) {
                        continue;
                    }
                    auto candidate = std::static_pointer_cast<const Offer>(record);
                    if (Lower(candidate->Name()).find("sale") != std::string::npos &&
                        Lower(candidate->Id()) == wanted) {
                        offer = std::move(candidate);
                        break;
                    }
                }
            }
        }
    }
    // From here on data is the offer shown and sold, so a tap buys the sale offer when one was put
    // in place. Without an offer the texts and images are left as they were.
    data = std::move(offer);
    if (data == nullptr) {
        return;
    }
    packageNumber = PackageNumber(id, max);
    auto& object = GetSceneObject();
    std::string name = object.Name();
    // Swaps the seven characters of "(Clone)" for the package number: panel_CurrencyOffer(Clone)
    // with number 2 becomes panel_CurrencyOffer2, the name the booster tutorial check below looks
    // for.
    if (const auto clone = name.find("(Clone)"); clone != std::string::npos) {
        name.replace(clone, 7, std::to_string(packageNumber));
        object.SetName(name);
    }
    Show(*this, "img_DiscountSale", isSaleOffer);
    const std::string percent = Percent(data->Sale());
    // The best-price offer's discount text sits on the dialog outside this item, so it is looked
    // up from the shop.
    if (packageNumber == bestPriceId) {
        if (auto* shop = DialogContainer::Instance().Get<ShopDialog>()) {
            SetPlain(*shop, "txt_BestPriceDiscount", "+" + percent + "%");
        }
    } else {
        SetPlain(*this, "txt_DiscountSale", "+" + percent + "%");
    }
    Show(*this, "btn_OfferInfo", tab == ShopDialog::TabTypes::Boosters);
    SetPackageSize();
    SetPackageIcon();
    SetPrice();
    // Has to follow SetPrice: the new name is what SetPrice recognises as the free offer, and on
    // the first pass it is not set yet, so the ordinary price just written is replaced here.
    if (object.Name() == "panel_CurrencyOffer2" && tab == ShopDialog::TabTypes::Boosters &&
        BoosterTutorialRunning()) {
        object.SetName("BoosterToBuy");
        if (auto* buy = ObjectBelow(*this, "btn_Buy")) {
            buy->SetName("btn_ToBuy");
        }
        SetPlain(*this, "txt_PriceValue",
                 Language::LanguageLoader::Instance().GetTranslation("btn_Free"));
    }
}

void ShopItem::SetPackageSize() {
    if (data->Rewards().empty()) {
        return;
    }
    // The best-price booster offer shows 4, matching the four kinds OnClicked adds for
    // "allboost01", instead of the amount of its first reward.
    const bool allFour = tab == ShopDialog::TabTypes::Boosters && packageNumber == bestPriceId;
    SetPlain(*this, "txt_PackageSize",
             allFour ? std::string("4") : std::to_string(data->Rewards().front()->Amount()));
}

void ShopItem::SetPackageIcon() {
    const auto sprite =
        SpriteResources::Instance().GetShopPackageIcon(ShopDialog::TabName(tab), packageNumber);
    std::string target = "img_Package";
    // The best-price panel holds two image objects, one for soft currency and one for the other
    // tabs. Both are switched each time because the panel is reused from tab to tab.
    if (packageNumber == bestPriceId) {
        const bool soft = tab == ShopDialog::TabTypes::SoftCurrency;
        target = soft ? imagePackageSoftCurrency : imagePackageOther;
        Show(*this, imagePackageSoftCurrency, soft);
        Show(*this, imagePackageOther, !soft);
    }
    auto* image = Below<Engine::Image>(*this, target);
    if (image == nullptr || sprite == nullptr) {
        return;
    }
    image->SetSprite(sprite);
    // The soft currency image keeps the size its template gives it. The others take the sprite's
    // own size and ratio: 200 by 100 gives an aspect ratio of 2, and the height check prevents a
    // division by zero.
    if (target != imagePackageSoftCurrency) {
        image->SetNativeSize();
        const auto rect = sprite->GetRect();
        if (auto* fitter = image->GetSceneObject().GetComponent<Engine::AspectRatioFitter>();
            fitter != nullptr && rect.height > 0.0f) {
            fitter->aspectRatio = rect.width / rect.height;
            fitter->SetDirty();
        }
    }
}

void ShopItem::SetPrice() {
    // Without a bonus the parent of the text is hidden, so the badge around it disappears too and
    // no "+0%" is left.
    if (data->Sale() == 0.0f) {
        if (auto* text = ObjectBelow(*this, "txt_Discount")) {
            if (Engine::Transform* parent = text->GetTransform().Parent()) {
                parent->GetSceneObject().SetActive(false);
            }
        }
    } else if (packageNumber == bestPriceId) {
        auto* shop = DialogContainer::Instance().Get<ShopDialog>();
        if (auto* badge = shop != nullptr ? Below<Engine::Image>(*shop, "panel_BestPriceDiscount")
                                          : nullptr) {
            badge->SetSprite(SpriteResources::Instance().Get(
                isSaleOffer ? Sprites::EyeCatcherYellow : Sprites::EyeCatcherBlue));
        }
    } else {
        SetPlain(*this, "txt_Discount", "+" + Percent(data->Sale()) + "%");
    }
    const bool realMoney = data->Price().Currency() == Currencies::Euro;
    auto* currencyIcon = Below<Engine::Image>(*this, "img_CurrencyIcon");
    if (currencyIcon != nullptr) {
        // The icon belongs to game currencies; a Euro price carries its currency in the store's
        // text. The price label below moves with this choice, 30 units to the left when the icon
        // is shown.
        currencyIcon->GetSceneObject().SetActive(!realMoney);
        if (!realMoney) {
            const Currencies currency = data->Price().Currency();
            currencyIcon->SetSprite(SpriteResources::Instance().Get(
                currency == Currencies::SoftCurrency ? Sprites::SoftCurrency
                : currency == Currencies::Books      ? Sprites::Books
                                                     : Sprites::HardCurrency));
        }
    }
    if (auto* price = ObjectBelow(*this, "txt_PriceValue")) {
        price->GetTransform().SetLocalPosition(realMoney ? Engine::Vector3(0.0f, 0.0f, 0.0f)
                                                         : Engine::Vector3(-30.0f, 0.0f, 0.0f));
    }
    std::string shown;
    if (realMoney) {
        // The store's own localized text is shown rather than the prototype's value; a product the
        // store does not know reads "n/A".
        const auto* product = Payment::PaymentManager::Instance().GetProduct(data->Id());
        shown = product != nullptr ? product->LocalizedPriceString : std::string("n/A");
    } else if (TutorialRunning() && GetSceneObject().Name() == "BoosterToBuy") {
        shown = Language::LanguageLoader::Instance().GetTranslation("btn_Free");
    } else {
        shown = NumberExtension::GeneralFormat(data->Price().Value());
    }
    SetPlain(*this, "txt_PriceValue", std::move(shown));
}

void ShopItem::OnClicked() {
    if (data == nullptr) {
        return;
    }
    if (auto* sounds = SoundManager::TryInstance()) {
        sounds->InvokeSound(SoundManager::Sounds::ButtonCash);
    }
    // Nothing is granted here for real money: the purchase goes to PaymentManager, which reports
    // the outcome through its events.
    if (data->Price().Currency() == Currencies::Euro) {
        Payment::PaymentManager::Instance().Purchase(data->Id());
        return;
    }
    ::Price price = data->Price();
    // A price the player cannot pay leads to the hard currency tab instead of a purchase. While a
    // tutorial runs, this check and the payment below are both skipped, so the offer costs
    // nothing.
    if (!price.CanBeBought() && !TutorialRunning()) {
        if (auto* shop = DialogContainer::Instance().Get<ShopDialog>()) {
            shop->SetTab(Currencies::HardCurrency);
        }
        return;
    }
    if (!TutorialRunning()) {
        price.Buy("BoughtShopItem(" + data->Id() + ")");
    }
    auto& boosters = Boosters::BoosterController::Instance();
    // The bundle is recognised by its id and adds one booster of each kind, without going through
    // the offer's reward list.
    if (data->Id() == "allboost01") {
        for (const auto kind : {Boosters::Boosts::Time, Boosters::Boosts::Money,
                                Boosters::Boosts::PowerPin, Boosters::Boosts::AutoPin}) {
            boosters.Add(Boosters::BoosterData(kind));
        }
    } else {
        // The currency icons start from the buy button. Without that button the reward is still
        // credited, only the effect is left out.
        Engine::RectTransform* source = nullptr;
        if (auto* buy = ObjectBelow(*this, "btn_Buy")) {
            source = buy->GetComponent<Engine::RectTransform>();
        }
        for (const auto& reward : data->Rewards()) {
            if (reward == nullptr) {
                continue;
            }
            if (reward->Type() == "booster") {
                if (const auto kind = BoosterOfReward(reward->Id())) {
                    boosters.Add(Boosters::BoosterData(*kind));
                }
            } else {
                // Any reward that is not a booster names a currency in its type. The player is
                // credited before the effect is made, so the amount does not depend on an effect
                // layer being present.
                const Currencies currency = StringExtension::ToCurrency(reward->Type());
                if (auto* game = Game::Current()) {
                    game->Player().Add(currency, reward->Amount());
                }
                const auto kind =
                    currency == Currencies::SoftCurrency ? EffectLayer::EffectTypes::SoftCurrency
                    : currency == Currencies::Books      ? EffectLayer::EffectTypes::Books
                                                         : EffectLayer::EffectTypes::HardCurrency;
                if (auto* layer = EffectLayer::Instance(); layer != nullptr && source != nullptr) {
                    layer->Generate(std::min(reward->Amount(), kIconCap), kind, source);
                }
            }
            // Raised once per reward and after it was handled, so an offer with two rewards gives
            // two events.
            Bought.Raise(*reward);
        }
    }
    std::vector<Engine::Button*> buttons;
    GetSceneObject().GetComponentsInChildren(buttons);
    // Reached only when the offer was granted directly, as the Euro and cannot-pay cases have
    // returned above.
    if (!buttons.empty()) {
        (void)EffectFactory::Create(
            EffectFactory::Types::Star,
            buttons.front()->GetSceneObject().GetComponent<Engine::RectTransform>());
    }
}

void ShopItem::OnInfoClicked() {
    auto* info = ObjectBelow(*this, "btn_OfferInfo");
    auto* button = info != nullptr ? info->GetComponent<Engine::Button>() : nullptr;
    // The button must be visible and usable as well, since this method can be called without a
    // tap; Setup hides it outside the booster tab.
    if (data == nullptr || button == nullptr || !info->ActiveInHierarchy() ||
        !button->IsInteractable()) {
        return;
    }
    auto* dialog = DialogContainer::Instance().Get<InformationDialog>();
    if (dialog == nullptr) {
        return;
    }
    // The offer's id doubles as the message key. An id without booster values gets an empty
    // argument list.
    dialog->SetMessage(
        data->Id(), Boosters::InformationValues(data->Id()).value_or(std::vector<std::string>{}));
    dialog->SetAction([dialog] { dialog->Close(); });
    dialog->Open();
}

}  // namespace QueloHospitalMobile::UI
