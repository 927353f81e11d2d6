/*
 * Runs the medicine shop: it builds tabs for the medicines, fills the chosen tab with offers and
 * sells them. Tab events, shop buttons and the first opening all lead to SetTab for a medicine,
 * which sets activeIndex, rebuilds the rows through SetItems and shifts the tab strip. SetItems
 * sorts the room's offers by price, gives the dearest to the best-price row and makes regular rows
 * for the others; a click on either kind ends in BuyMedicinePackage. MakeTabs has to run before a
 * tab is looked up, because it fills tabs and medicines under the same index.
 */
#include "dialogs/pharmacy/MedShopDialog.h"

#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Offer.h"
#include "core/prototypes/OfferReward.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "core/resources/Sprites.h"
#include "dialogs/pharmacy/Children.h"
#include "dialogs/pharmacy/MedicineItem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/NumberExtension.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "ui/DialogContainer.h"
#include "ui/EffectLayer.h"
#include "ui/InformationDialog.h"
#include "ui/TabBar.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace QueloHospitalMobile::UI {

namespace {

constexpr const char* kTabTemplate = "Prefabs/UI/Dialogs/MedShop/btn_MedTab";
constexpr int kIconCap = 20;

using Pharmacy::Below;
using Pharmacy::ObjectBelow;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void SetIcon(const Engine::Component& root, std::string_view name,
             const std::shared_ptr<Engine::Sprite>& sprite, float scale) {
    auto* image = Below<Engine::Image>(root, name);
    if (image == nullptr) {
        return;
    }
    image->SetSprite(sprite);
    // Native size comes first, so the scale applies to the sprite's own size and does not add up
    // over repeated calls: a sprite 100 units wide at 1.2 is 120 wide each time. A null sprite is
    // still set, but the size stays.
    if (sprite != nullptr) {
        image->SetNativeSize();
        if (auto* rect = image->GetSceneObject().GetComponent<Engine::RectTransform>();
            rect != nullptr && scale != 1.0f) {
            rect->SetSizeDelta(rect->SizeDelta() * scale);
        }
    }
}

void SetText(const Engine::Component& root, std::string_view name, std::string text) {
    if (auto* object = ObjectBelow(root, name)) {
        Pharmacy::ShowPlainText(*object, std::move(text));
    }
}

// The shop's packages of a medicine room, in static-data order.
std::vector<std::shared_ptr<const Prototype::Offer>> OffersOf(const std::string& room) {
    // The room name becomes a search key without underscores and in lower case: "Room_A" turns
    // into "rooma" before "med" is joined to it. The offer id is searched as written, so it must
    // hold the key in lower case.
    std::string key = room;
    key.erase(std::remove(key.begin(), key.end(), '_'), key.end());
    key = Pharmacy::Joined("med", Lower(key));
    std::vector<std::shared_ptr<const Prototype::Offer>> offers;
    for (const auto& record : Prototype::Prototypes::Instance().All()) {
        if (record->Kind() != Prototype::Offer::kKind) {
            continue;
        }
        auto offer = std::static_pointer_cast<const Prototype::Offer>(record);
        if (offer->Shop() != Prototype::Offer::Types::MedicineShop) {
            continue;
        }
        const std::string id = offer->Id();
        // Ids with "sale" in any letter case stay out of the normal list; such an offer can reach
        // a row through RunningSale in RegularOffer::Setup.
        if (id.find(key) == std::string::npos || Lower(id).find("sale") != std::string::npos) {
            continue;
        }
        offers.push_back(std::move(offer));
    }
    return offers;
}

}  // namespace

// Everything the purchase needs is looked up before price.Buy, so missing medicine data is logged
// and nothing is charged. medicineRoom is a treatment room, not a medicine id, although the rows
// keep it in a field called medicineId.
void BuyMedicinePackage(const Prototype::Offer& offer, const std::string& medicineRoom,
                        const std::string& reason, UIItem& source) {
    Price price = offer.Price();
    if (!price.CanBeBought()) {
        if (auto* information = DialogContainer::Instance().Get<InformationDialog>()) {
            information->SetNotEnough(price);
        }
        return;
    }
    const auto& prototypes = Prototype::Prototypes::Instance();
    const auto medicines =
        Prototype::PrototypesExtension::GetMedicinesByTreatmentRoom(prototypes, medicineRoom);
    const auto quality = prototypes.Get<Prototype::MedicineQuality>("2");
    if (medicines.empty() || quality == nullptr) {
        Engine::Log::Error("MedShop: no medicine of room \"" + medicineRoom + "\" to sell");
        return;
    }
    if (!price.Buy(reason)) {
        return;
    }
    auto& stock = Medicine::Medicines::Instance();
    // Each reward's whole amount goes to the stock as the room's first medicine, while the icons
    // are capped: 50 pieces are stocked in full but ask for 20 icons. A missing effect layer or
    // rect costs only the icons.
    for (const auto& reward : offer.Rewards()) {
        stock.AddMedicineAsReward(std::make_shared<Medicine::MedicineData>(
            0, medicines.front(), quality, reward->Amount()));
        if (auto* layer = EffectLayer::Instance(); layer != nullptr && source.RectTransform()) {
            layer->Generate(std::min(reward->Amount(), kIconCap), medicines.front()->Id(),
                            source.RectTransform());
        }
    }
}

// The best-price row.

void BestPriceOffer::OnCreate() {
    UIItem::OnCreate();
    if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
        button->onClick.AddListener(*this, [this] { OnClicked(); });
    }
    if (auto* buy = Below<Engine::Button>(*this, "btn_Buy")) {
        buy->onClick.AddListener(*this, [this] { OnClicked(); });
    }
}

// SetItems passes the medicine's room as medId, and OnClicked needs it as a room. The shown size
// is that of the first reward, though a purchase hands out all of them. A null offer leaves the
// row as it was, and a running sale is not considered here.
void BestPriceOffer::Setup(std::shared_ptr<const Prototype::Offer> offer,
                           const std::string& medId) {
    if (offer == nullptr) {
        return;
    }
    data = std::move(offer);
    medicineId = medId;
    SetIcon(*this, "img_IconMedicine", SpriteResources::Instance().GetMedicine(medId), 1.2f);
    SetText(*this, "txt_PriceValue", NumberExtension::GeneralFormat(data->Price().Value()));
    SetText(*this, "txt_PackageSize",
            data->Rewards().empty() ? std::string("0")
                                    : std::to_string(data->Rewards().front()->Amount()));
}

void BestPriceOffer::OnClicked() {
    if (data != nullptr) {
        BuyMedicinePackage(*data, medicineId, "Undefined", *this);
    }
}

// A regular row.

void RegularOffer::OnCreate() {
    UIItem::OnCreate();
    if (auto* button = GetSceneObject().GetComponent<Engine::Button>()) {
        button->onClick.AddListener(*this, [this] { OnClicked(); });
    }
    if (auto* buy = Below<Engine::Button>(*this, "btn_Buy")) {
        buy->onClick.AddListener(*this, [this] { OnClicked(); });
    }
}

void RegularOffer::Setup(std::shared_ptr<const Prototype::Offer> offer, const std::string& medId,
                         int id, int max) {
    if (offer == nullptr) {
        return;
    }
    // An empty std::function throws when called, so it is tested first.
    const RegularOffer::Sale* sale = RunningSale ? RunningSale() : nullptr;
    if (sale != nullptr && std::find(sale->offerBase.begin(), sale->offerBase.end(), offer->Id()) !=
                               sale->offerBase.end()) {
        // Every base row gets the same record: the first of the data that the sale sells.
        std::shared_ptr<const Prototype::Offer> replacement;
        // The order of the static data decides, not the order of offerSale: if the data holds B
        // before A and the sale lists A, then B, the row shows B.
        for (const auto& record : Prototype::Prototypes::Instance().All()) {
            if (record->Kind() == Prototype::Offer::kKind &&
                std::find(sale->offerSale.begin(), sale->offerSale.end(), record->Id()) !=
                    sale->offerSale.end()) {
                replacement = std::static_pointer_cast<const Prototype::Offer>(record);
                break;
            }
        }
        if (replacement != nullptr) {
            // The replacement takes over the whole row, since price, size, bonus and the click all
            // read data afterwards. The flag starts false on each filling of a tab because
            // SetItems makes new rows.
            isSaleOffer = true;
            offer = std::move(replacement);
        } else {
            Engine::Log::Warning("RegularOffer: the sale of \"" + offer->Id() +
                                 "\" names no offer of the data; the row keeps its offer");
        }
    }
    data = std::move(offer);
    medicineId = medId;
    rowIndex = id;
    count = max;
    // With max 5, rows 0 to 3 get the numbers 5, 2, 3 and 4, so only row 0 passes true to
    // SetPrice. An id of 4 would get 1, but SetItems gives the last offer to the best-price row
    // instead. The three calls below read data without a test, so it must be set by now.
    packageNumber = id == 0 ? max : (max == id + 1 ? 1 : id + 1);
    SetPackageSize(std::to_string(packageNumber));
    SetPercentage(packageNumber);
    SetPrice(packageNumber == max);
}

// Here id is the picture's number as text; "5" uses picture 1, so row 0 of five packages shows
// MedShopPackage1. The size text comes from the first reward, not from this number.
void RegularOffer::SetPackageSize(const std::string& id) {
    std::shared_ptr<Engine::Sprite> sprite;
    try {
        sprite = SpriteResources::Instance().Get("MedShopPackage" + (id == "5" ? "1" : id));
    } catch (const std::exception&) {
        // No picture for that number: the row keeps its template's.
    }
    if (auto* image = Below<Engine::Image>(*this, "img_Package"); image != nullptr && sprite) {
        image->SetSprite(sprite);
        image->SetNativeSize();
        // The fitter needs the new picture's ratio, for example 200 by 100 gives 2. The height
        // test avoids a division by zero.
        if (auto* fitter = image->GetSceneObject().GetComponent<Engine::AspectRatioFitter>();
            fitter != nullptr && sprite->GetRect().height > 0.0f) {
            fitter->aspectRatio = sprite->GetRect().width / sprite->GetRect().height;
            fitter->SetDirty();
        }
    }
    SetText(*this, "txt_PackageSize",
            data->Rewards().empty() ? std::string("0")
                                    : std::to_string(data->Rewards().front()->Amount()));
    Pharmacy::ShowBelow(*this, "img_DiscountSale", isSaleOffer);
}

void RegularOffer::SetPercentage(int /*id*/) {
    auto* text = ObjectBelow(*this, "txt_Discount");
    if (text == nullptr) {
        return;
    }
    // The text's parent is hidden, so whatever else it holds goes with the text. Sale is a
    // fraction: 0.25 is multiplied to 25 and shown between "+" and "%".
    if (data->Sale() == 0.0f) {
        if (Engine::Transform* parent = text->GetTransform().Parent()) {
            parent->GetSceneObject().SetActive(false);
        }
        return;
    }
    std::string shown = "+";
    shown += NumberExtension::GeneralFormat(data->Sale() * 100.0f);
    shown += "%";
    Pharmacy::ShowPlainText(*text, std::move(shown));
}

void RegularOffer::SetPrice(bool bestPrice) {
    SetText(*this, "txt_PriceValue", NumberExtension::GeneralFormat(data->Price().Value()));
    if (!bestPrice) {
        return;
    }
    // The badge belongs to the dialog, not to the row, so it is reached through the dialog
    // container. Its picture follows isSaleOffer, which Setup has settled by now.
    auto* shop = DialogContainer::Instance().Get<MedShopDialog>();
    if (auto* badge =
            shop != nullptr ? Below<Engine::Image>(*shop, "panel_BestPriceDiscount") : nullptr) {
        badge->SetSprite(SpriteResources::Instance().Get(isSaleOffer ? Sprites::EyeCatcherYellow
                                                                     : Sprites::EyeCatcherBlue));
    }
}

void RegularOffer::OnClicked() {
    if (data != nullptr) {
        BuyMedicinePackage(*data, medicineId, "Undefined", *this);
    }
}

// The dialog.

void MedShopDialog::InitializeCustom() {
    if (auto* back = Below<Engine::Button>(*this, "btn_TabNavBack")) {
        back->onClick.AddListener(*this, [this] { NavigateBack(); });
    }
    if (auto* forward = Below<Engine::Button>(*this, "btn_TabNavForward")) {
        forward->onClick.AddListener(*this, [this] { NavigateForward(); });
    }
    offerContainer = ObjectBelow(*this, "panel_RegularOffers");
    bestPriceOfferItem = Below<BestPriceOffer>(*this, "panel_BestPriceOffer");
    MakeTabs();
    // The main menu opens the shop by name: a shop opened before any tab was chosen shows the
    // first one.
    Listen(Opened, [this](Dialog& dialog) {
        // SetTab sets filled, so a shop opened from a MedShopButton keeps the tab chosen there,
        // and a reopened shop keeps its last one. If no medicines are loaded yet, filled stays
        // false and the next opening tries again.
        if (&dialog == this && !filled) {
            SetTab(0);
        }
    });
}

void MedShopDialog::MakeTabs() {
    if (!tabs.empty()) {
        return;
    }
    auto* strip = Below<Engine::HorizontalLayoutGroup>(*this, "panel_Tabs");
    const auto prefab = PrefabResources::Instance().Get(kTabTemplate);
    if (strip == nullptr || !prefab.Valid()) {
        Engine::Log::Error("MedShopDialog: no tab strip \"panel_Tabs\" or tab template");
        return;
    }
    // The static data may still be loading when the scene makes the dialog: the tabs are
    // made on the first use that finds medicines.
    for (const auto& medicine : Prototype::Prototypes::Instance().Medicines()) {
        auto& made = Engine::Instantiate(prefab, &strip->GetSceneObject());
        made.SetParent(&strip->GetSceneObject(), false);
        auto* tab = made.GetComponent<Tab>();
        if (tab == nullptr) {
            Engine::Destroy(&made);
            continue;
        }
        SetIcon(*tab, "img_IconMedicine", SpriteResources::Instance().GetMedicine(medicine->Id()),
                1.0f);
        // Taken from tabs.size(), the index has no gaps when an object without a Tab is dropped.
        // It is the tab's position in tabs, its Index and its key in medicines, and SetTab and the
        // navigation rely on these being equal.
        const int index = static_cast<int>(tabs.size());
        tab->Index = index;
        Listen(tab->OnStateChanged, [this](int i, bool active) { OnTabChanged(i, active); });
        medicines[index] = medicine;
        tab->SetIsActive(index == 0);
        if (auto* image = made.GetComponent<Engine::Image>()) {
            image->SetSprite(SpriteResources::Instance().GetFromPath(
                index == 0 ? "Art/BackgroundTabActive" : "Art/BackgroundTabInactive"));
        }
        tabs.push_back(tab);
    }
}

std::vector<RegularOffer*> MedShopDialog::Rows() const {
    std::vector<RegularOffer*> shown;
    for (const auto& row : rows) {
        if (auto* alive = row.Get()) {
            shown.push_back(alive);
        }
    }
    return shown;
}

void MedShopDialog::SetTab(int tabIndex) {
    MakeTabs();
    const auto found = medicines.find(tabIndex);
    if (found == medicines.end()) {
        Engine::Log::Warning("MedShopDialog: no tab " + std::to_string(tabIndex) +
                             "; tab 0 is shown");
        if (medicines.empty()) {
            return;
        }
        SetTab(*medicines.begin()->second);
        return;
    }
    SetTab(*found->second);
}

void MedShopDialog::SetTab(const Prototype::Medicine& tabMed) {
    MakeTabs();
    if (tabs.empty()) {
        return;
    }
    // Medicines are matched by address, not by id, so tabMed has to be the very object the static
    // data holds; a copy would land on tab 0, the default. Tab 0 exists here because tabs is not
    // empty.
    int selected = 0;
    for (const auto& [index, medicine] : medicines) {
        if (medicine.get() == &tabMed) {
            selected = index;
            break;
        }
    }
    activeIndex = selected;
    filled = true;
    for (auto* tab : tabs) {
        tab->SetIsActive(tab->Index == selected);
    }
    SetItems(selected);
    RefreshNavBar(*tabs[static_cast<std::size_t>(selected)]);
}

void MedShopDialog::OnTabChanged(int index, bool active) {
    if (!active) {
        return;
    }
    const auto found = medicines.find(index);
    if (found != medicines.end()) {
        SetTab(*found->second);
    }
}

void MedShopDialog::NavigateBack() {
    if (activeIndex > 0) {
        tabs[static_cast<std::size_t>(activeIndex - 1)]->Activate();
    }
}

void MedShopDialog::NavigateForward() {
    // With four tabs, index 3 is the last: 3 + 1 is not below 4, so nothing happens. activeIndex
    // is not written here; SetTab does that.
    if (activeIndex + 1 < static_cast<int>(tabs.size())) {
        tabs[static_cast<std::size_t>(activeIndex + 1)]->Activate();
    }
}

void MedShopDialog::RefreshNavBar(const Tab& tab) {
    auto* strip = Below<Engine::HorizontalLayoutGroup>(*this, "panel_Tabs");
    if (strip == nullptr) {
        return;
    }
    const float spacing = std::trunc(strip->spacing);
    strip->padding.left = spacing;
    // Tabs 0 to 2 leave the strip at its start. From tab 3 on it moves left by one tab and gap per
    // step, which keeps the chosen tab in third place: with width 100 and spacing 10, tab 3 gives
    // 10 - 1 * 110 = -100, so its left edge lies at -100 + 3 * 110 = 230, just where tab 2 lies
    // with padding 10.
    if (tab.Index >= 3) {
        const float width = std::trunc(tab.Width());
        strip->padding.left = spacing - static_cast<float>(tab.Index - 2) * (width + spacing);
    }
    strip->SetDirty();
}

void MedShopDialog::SetItems(int tabIndex) {
    // The old rows go at the end of the frame; hidden at once, they are no longer shown.
    for (auto* row : Rows()) {
        row->GetSceneObject().SetActive(false);
        Engine::Destroy(&row->GetSceneObject());
    }
    rows.clear();
    const auto found = medicines.find(tabIndex);
    if (found == medicines.end()) {
        return;
    }
    const std::string room = found->second->Room();
    auto offers = OffersOf(room);
    // The sort runs from cheap to dear and is stable: offers of equal price keep the data's order,
    // and among several at the highest price the last one becomes the best-price row.
    std::stable_sort(offers.begin(), offers.end(), [](const auto& a, const auto& b) {
        return a->Price().Value() < b->Price().Value();
    });
    auto* best = bestPriceOfferItem.Get();
    if (offers.empty()) {
        if (best != nullptr) {
            best->GetSceneObject().SetActive(false);
        }
        Engine::Log::Warning("MedShopDialog: no packages for \"" + room + "\"");
        return;
    }
    if (best != nullptr) {
        // A tab without packages hides this row, so it has to be shown again here.
        best->GetSceneObject().SetActive(true);
        best->Setup(offers.back(), room);
    }
    SetText(
        *this, "txt_BestPriceDiscount",
        Pharmacy::Joined("+", NumberExtension::GeneralFormat(offers.back()->Sale() * 100.0f), "%"));
    const auto prefab = PrefabResources::Instance().Get(RegularOffer::kTemplate);
    auto* container = offerContainer.Get();
    if (!prefab.Valid() || container == nullptr) {
        return;
    }
    // count includes the best-price offer, while the loop stops before it: five offers make four
    // rows, each told that max is 5.
    const int count = static_cast<int>(offers.size());
    for (int i = 0; i + 1 < count; ++i) {
        auto& made = Engine::Instantiate(prefab, container);
        made.SetParent(container, false);
        if (auto* row = made.GetComponent<RegularOffer>()) {
            rows.emplace_back(row);
            row->Setup(offers[static_cast<std::size_t>(i)], room, i, count);
            Engine::Log::Info("MedShopDialog: row " + std::to_string(i) + " " +
                              offers[static_cast<std::size_t>(i)]->Id());
        }
    }
}

// The pharmacy's shop buttons.

void MedShopButton::OnCreate() {
    UIItem::OnCreate();
    auto* button = GetSceneObject().GetComponent<Engine::Button>();
    if (button == nullptr) {
        throw std::runtime_error("Unable to get Button component!");
    }
    button->onClick.AddListener(*this, [this] { OnClick(); });
}

void MedShopButton::Setup(MedicineItem* item) {
    if (item == nullptr) {
        throw std::invalid_argument("item");
    }
    representedItem = item;
    auto* icon = item->Icon();
    // An item without an icon passes a null sprite, which replaces the button's earlier picture.
    SetIcon(*this, "img_MedIcon", icon != nullptr ? icon->GetSprite() : nullptr, 1.0f);
}

void MedShopButton::OnClick() {
    auto* item = representedItem.Get();
    // An item destroyed since Setup, or one without data, ends in the same exception as a missing
    // set-up.
    if (item == nullptr || item->MedicineData() == nullptr) {
        throw std::invalid_argument("MedShopButton has not been setup!");
    }
    if (auto* shop = DialogContainer::Instance().Get<MedShopDialog>()) {
        // The tab is chosen before Open; the other way round, the Opened listener would fill tab 0
        // first on a dialog not yet filled.
        shop->SetTab(*item->MedicineData()->Prototype());
        shop->Open();
    }
}

void PharmaShopButton::Setup(MedicineItem* left, MedicineItem* right) {
    if (left == nullptr) {
        throw std::invalid_argument("left");
    }
    if (right == nullptr) {
        throw std::invalid_argument("right");
    }
    leftItem = left;
    rightItem = right;
    std::vector<Engine::Button*> buttons;
    GetSceneObject().GetComponentsInChildren(buttons, true);
    for (auto* button : buttons) {
        auto* shopButton = button->GetSceneObject().GetComponent<MedShopButton>();
        if (shopButton == nullptr) {
            continue;
        }
        const std::string& name = button->GetSceneObject().Name();
        // The search is case-sensitive and "Left" is tested first, so a name with both words gets
        // the left item; a button whose name has neither is not set up here.
        if (name.find("Left") != std::string::npos) {
            shopButton->Setup(left);
        } else if (name.find("Right") != std::string::npos) {
            shopButton->Setup(right);
        }
    }
}

}  // namespace QueloHospitalMobile::UI
