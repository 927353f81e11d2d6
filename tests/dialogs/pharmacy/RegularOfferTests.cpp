// The medicine shop's regular package rows in the scene "Game": the package numbers and pictures,
// the bonus badge, the best-price badge, the running sale's offers in place of its base offers,
// and buying a row.
#include "PharmacyFixture.h"

#include "core/prototypes/Medicine.h"
#include "core/prototypes/Offer.h"
#include "core/prototypes/OfferReward.h"
#include "core/prototypes/Prototypes.h"
#include "core/resources/SpriteResources.h"
#include "core/resources/Sprites.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"

#include <string>
#include <vector>

namespace {

using QueloHospitalMobile::Medicine::Medicines;
using QueloHospitalMobile::UI::RegularOffer;
namespace Prototype = QueloHospitalMobile::Prototype;

class RegularOfferRows : public QueloTest::PharmacyScene {
protected:
    void TearDown() override {
        RegularOffer::RunningSale = nullptr;
        PharmacyScene::TearDown();
    }
    /// Five packages of the practice's medicine (the dearest is the best-price row), one with a
    /// bonus, and two sale offers that are no package of any tab.
    void WithFivePackages() {
        StartWithPharmacy();
        ASSERT_FALSE(HasFatalFailure());
        auto& prototypes = Prototype::Prototypes::Instance();
        prototypes.SetPaymentOffers(Prototype::ReadCollection<Prototype::Offer>(R"({"Data": [
            {"id": "medgeneralmedicalpractice_1", "type": "MedShop", "name": "a", "isDynamic": false,
             "start": "null", "duration": 0, "price": 5, "currency": "HC", "rewards": ["medpack_5"], "sale": 0},
            {"id": "medgeneralmedicalpractice_2", "type": "MedShop", "name": "b", "isDynamic": false,
             "start": "null", "duration": 0, "price": 9, "currency": "HC", "rewards": ["medpack_12"], "sale": 0.1},
            {"id": "medgeneralmedicalpractice_3", "type": "MedShop", "name": "c", "isDynamic": false,
             "start": "null", "duration": 0, "price": 14, "currency": "HC", "rewards": ["medpack_12"], "sale": 0},
            {"id": "medgeneralmedicalpractice_4", "type": "MedShop", "name": "d", "isDynamic": false,
             "start": "null", "duration": 0, "price": 20, "currency": "HC", "rewards": ["medpack_25"], "sale": 0},
            {"id": "medgeneralmedicalpractice_5", "type": "MedShop", "name": "e", "isDynamic": false,
             "start": "null", "duration": 0, "price": 40, "currency": "HC", "rewards": ["medpack_25"], "sale": 0},
            {"id": "medsale_x", "type": "MedShop", "name": "x", "isDynamic": false,
             "start": "null", "duration": 0, "price": 2, "currency": "HC", "rewards": ["medpack_25"], "sale": 0.5},
            {"id": "medsale_y", "type": "MedShop", "name": "y", "isDynamic": false,
             "start": "null", "duration": 0, "price": 3, "currency": "HC", "rewards": ["medpack_5"], "sale": 0}
        ]})"));
        prototypes.SetPaymentRewards(Prototype::ReadCollection<Prototype::OfferReward>(R"({"Data": [
            {"id": "medpack_5", "type": "medicine", "name": "medpack_5", "isDynamic": true, "amount": 5, "currency": ""},
            {"id": "medpack_12", "type": "medicine", "name": "medpack_12", "isDynamic": true, "amount": 12, "currency": ""},
            {"id": "medpack_25", "type": "medicine", "name": "medpack_25", "isDynamic": true, "amount": 25, "currency": ""}
        ]})"));
        prototypes.RefreshAll();
    }
    void Show() {
        Shop()->SetTab(*Prototype::Prototypes::Instance().Get<Prototype::Medicine>(
            "med_general_medical_practice"));
        Frames(2);
    }
    static std::string TextOf(const Engine::Component& root, std::string_view name) {
        auto* text = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(&root, name);
        return text != nullptr ? text->GetText() : "(none)";
    }
    static Engine::SceneObject* Named(const Engine::Component& root, std::string_view name) {
        auto* found =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(&root, name);
        return found != nullptr ? &found->GetSceneObject() : nullptr;
    }
    static std::shared_ptr<Engine::Sprite> Badge() {
        return ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(
                   Shop(), "panel_BestPriceDiscount")
            ->GetSprite();
    }
};

// Four rows at positions 0 to 3 get the package numbers 5, 2, 3 and 4; number 5 (the cheapest)
// shows the first package's picture and paints the shop's best-price badge blue. A row without
// a bonus hides its badge, one with a bonus shows it in percent.
TEST_F(RegularOfferRows, PackageNumbersPicturesAndBadges_Table) {
    WithFivePackages();
    ASSERT_FALSE(HasFatalFailure());
    Show();
    const auto rows = Shop()->Rows();
    ASSERT_EQ(rows.size(), 4u);
    auto& sprites = SpriteResources::Instance();
    const struct {
        const char* id;
        int number;
        const char* picture;
        const char* bonus;  // nullptr: hidden
    } expected[] = {
        {"medgeneralmedicalpractice_1", 5, "MedShopPackage1", nullptr},
        {"medgeneralmedicalpractice_2", 2, "MedShopPackage2", "+10%"},
        {"medgeneralmedicalpractice_3", 3, "MedShopPackage3", nullptr},
        {"medgeneralmedicalpractice_4", 4, "MedShopPackage4", nullptr},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& e = expected[i];
        SCOPED_TRACE(e.id);
        EXPECT_EQ(rows[i]->Data()->Id(), e.id);
        EXPECT_EQ(rows[i]->PackageNumber(), e.number);
        EXPECT_FALSE(rows[i]->IsSaleOffer());
        auto* package = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(
            rows[i], "img_Package");
        ASSERT_NE(package, nullptr);
        EXPECT_EQ(package->GetSprite(), sprites.Get(e.picture));
        auto* discount = Named(*rows[i], "panel_Discount");
        ASSERT_NE(discount, nullptr);
        EXPECT_EQ(discount->ActiveSelf(), e.bonus != nullptr);
        if (e.bonus != nullptr) {
            EXPECT_EQ(TextOf(*rows[i], "txt_Discount"), e.bonus);
        }
        EXPECT_FALSE(Named(*rows[i], "img_DiscountSale")->ActiveSelf());
    }
    EXPECT_EQ(Badge(), sprites.Get(Sprites::EyeCatcherBlue));
}

// A running sale puts the first of its sale offers in the data (not the one at the same place)
// into every row of its base offers, marks them and paints the badge yellow; a sale whose sale
// offers the data lacks leaves the rows as they were and says so.
TEST_F(RegularOfferRows, ASaleReplacesItsBaseOffersWithItsFirstSaleOffer) {
    WithFivePackages();
    ASSERT_FALSE(HasFatalFailure());
    static RegularOffer::Sale sale;
    sale.offerBase = {"medgeneralmedicalpractice_1", "medgeneralmedicalpractice_3"};
    sale.offerSale = {"medsale_y", "medsale_x"};
    RegularOffer::RunningSale = [] { return &sale; };
    Show();
    auto rows = Shop()->Rows();
    ASSERT_EQ(rows.size(), 4u);
    const char* shown[] = {"medsale_x", "medgeneralmedicalpractice_2", "medsale_x",
                           "medgeneralmedicalpractice_4"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->Data()->Id(), shown[i]);
        const bool replaced = i == 0 || i == 2;
        EXPECT_EQ(rows[i]->IsSaleOffer(), replaced);
        EXPECT_EQ(Named(*rows[i], "img_DiscountSale")->ActiveSelf(), replaced);
    }
    EXPECT_EQ(TextOf(*rows[0], "txt_Discount"), "+50%");
    EXPECT_EQ(Badge(), SpriteResources::Instance().Get(Sprites::EyeCatcherYellow));

    sale.offerSale = {"medsale_gone"};
    Engine::LogCapture log;
    Show();
    rows = Shop()->Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->Data()->Id(), "medgeneralmedicalpractice_1");
    EXPECT_FALSE(rows[0]->IsSaleOffer());
    EXPECT_TRUE(log.Contains("names no offer of the data"));
}

// Too little currency shows the prompt and charges nothing; enough charges first and adds the
// packages at the shop's quality "2".
TEST_F(RegularOfferRows, BuyingARowChargesThenAddsTheShopQuality) {
    WithFivePackages();
    ASSERT_FALSE(HasFatalFailure());
    Show();
    RegularOffer* row = Shop()->Rows().at(1);  // 12 units for 9
    auto& stock = Medicines::Instance();
    const auto before = stock.Data().size();
    SetBalance(Currencies::HardCurrency, 8);
    row->OnClicked();
    EXPECT_EQ(Hard(), 8);
    EXPECT_EQ(stock.Data().size(), before);
    EXPECT_TRUE(Information()->IsOpen());
    QueloHospitalMobile::UI::DialogContainer::Instance().CloseAll();
    Frames(12);
    SetBalance(Currencies::HardCurrency, 10);
    row->OnClicked();
    EXPECT_EQ(Hard(), 1);
    ASSERT_EQ(stock.Data().size(), before + 1);
    EXPECT_EQ(stock.Data().back()->Amount(), 12);
    EXPECT_EQ(stock.Data().back()->QualityNumber(), 2);
    EXPECT_EQ(stock.Data().back()->MedicineId(), "med_general_medical_practice");
}

}  // namespace
