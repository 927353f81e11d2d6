// The received-items dialog on the scene "Game": the rows it lists for doctors, currencies and
// medicines, their order, what closing clears, and a dialog without its row container.
#include "characters/NPCFactory.h"
#include "characters/doctors/DoctorData.h"
#include "commerce/CommerceFixture.h"
#include "commerce/purchases/RecievedItemsDialog.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "core/resources/SpriteResources.h"
#include "core/resources/Sprites.h"
#include "dialogs/doctors/DoctorProperty.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "hospital/pharmacy/MedicineData.h"
#include "ui/DialogContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace QueloTest {
namespace {

using QueloHospitalMobile::Medicine::MedicineData;
using QueloHospitalMobile::Prototype::Medicine;
using QueloHospitalMobile::Prototype::MedicineQuality;
using QueloHospitalMobile::Prototype::Prototypes;
using QueloHospitalMobile::UI::RecievedItem;
using QueloHospitalMobile::UI::RecievedItemsDialog;

// Returns null when the lookup finds no transform of that name. TextOf and Shown handle that null;
// tests that chain GetComponent straight onto the result need the object to exist.
Engine::SceneObject* Child(const Engine::Component& root, std::string_view name) {
    auto* t = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(&root, name);
    return t != nullptr ? &t->GetSceneObject() : nullptr;
}

std::string TextOf(const Engine::Component& root, std::string_view name) {
    auto* object = Child(root, name);
    auto* text = object != nullptr ? object->GetComponent<Engine::Text>() : nullptr;
    return text != nullptr ? text->GetText() : "<none>";
}

// False covers two cases, an inactive object and no object of that name, so a false result alone
// does not prove that the object exists.
bool Shown(const Engine::Component& root, std::string_view name) {
    auto* object = Child(root, name);
    return object != nullptr && object->ActiveSelf();
}

class RecievedItemsTest : public PlayedGameTest {
protected:
    RecievedItemsTest() : PlayedGameTest(0) {}
    void SetUp() override {
        PlayedGameTest::SetUp();
        dialog = QueloHospitalMobile::UI::DialogContainer::Instance().Get<RecievedItemsDialog>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, which is why the tests use
        // dialog without checking it again.
        ASSERT_NE(dialog, nullptr);
    }
    // The checks are EXPECT because ASSERT can only be used in functions returning void. An
    // unknown id is therefore reported by name, and the stack is still built with the null record
    // or grade.
    static std::shared_ptr<MedicineData> Stack(const char* medicine, const char* quality,
                                               int amount) {
        auto& data = Prototypes::Instance();
        auto record = data.Get<Medicine>(medicine);
        auto grade = data.Get<MedicineQuality>(quality);
        EXPECT_NE(record, nullptr) << medicine;
        EXPECT_NE(grade, nullptr) << quality;
        return std::make_shared<MedicineData>(0, record, grade, amount);
    }
    // Every attribute gets one upgrade after creation, so the dialog is given a doctor that has
    // moved on from its freshly created state.
    static std::shared_ptr<NonPlayerCharacter::DoctorData> Doctor() {
        auto doctor = NonPlayerCharacter::NPCFactory::CreateDoctorData(
            NPCGenders::Female, NonPlayerCharacter::DoctorData::FirstGoSkin, true);
        for (auto& attribute : doctor->Attributes()) {
            attribute->Upgrade();
        }
        return doctor;
    }
    // Borrowed from the dialog container: null until SetUp has run, and not deleted by the
    // fixture.
    RecievedItemsDialog* dialog = nullptr;
};

TEST_F(RecievedItemsTest, AStarterPackListsTheDoctorThenTheCurrenciesThenTheMedicines) {
    auto doctor = Doctor();
    // Seven entries go in and two of them are null, which leaves five rows: the doctor at 0, the
    // prices at 1 and 2, the medicines at 3 and 4. The null between the two stacks must not leave
    // a gap.
    dialog->Setup({doctor, nullptr},
                  {Price(Currencies::SoftCurrency, 1200.0f), Price(Currencies::Books, 4.0f)},
                  {Stack("med_general_medical_practice", "3", 12), nullptr,
                   Stack("med_orthopedics", "1", 12)});
    dialog->Open();
    Frames(2);
    const auto rows = dialog->Rows();
    // Fatal on purpose, since the checks below index rows up to 4.
    ASSERT_EQ(rows.size(), 5U) << "missing entries are skipped";

    // The doctor's wide row: name, avatar, one property widget an attribute.
    EXPECT_EQ(TextOf(*rows[0], "txt_Name"), "Dr." + doctor->Name());
    auto* portrait = Child(*rows[0], "img_DoctorPortrait")->GetComponent<Engine::Image>();
    EXPECT_EQ(portrait->GetSprite(), SpriteResources::Instance().GetAvatar(*doctor));
    // Without this, the comparison above would also pass if both sprites were null.
    EXPECT_NE(portrait->GetSprite(), nullptr);
    EXPECT_EQ(Child(*rows[0], "panel_Attributes")->ChildCount(),
              static_cast<std::size_t>(doctor->Attributes().Count()));
    // Guards the count comparison in the same way, as zero widgets would match a doctor with zero
    // attributes.
    EXPECT_NE(Child(*rows[0], "panel_Attributes")->ChildCount(), 0U);

    // Ties a row index to its expected icon and text. Amounts are shown without decimals and with
    // a space between thousands, so 1200.0f reads "1 200" and 4.0f reads "4".
    struct PriceRow {
        std::size_t row;
        Sprites icon;
        const char* amount;
    };
    for (const auto& c :
         {PriceRow{1, Sprites::SoftCurrency, "1 200"}, PriceRow{2, Sprites::Books, "4"}}) {
        SCOPED_TRACE(c.amount);
        // Currency and medicine rows hold the same two parts and differ in which one is active;
        // the medicine row below is checked the other way round.
        EXPECT_TRUE(Shown(*rows[c.row], "img_Currency"));
        EXPECT_FALSE(Shown(*rows[c.row], "panel_Medicine"));
        EXPECT_EQ(Child(*rows[c.row], "img_Currency")->GetComponent<Engine::Image>()->GetSprite(),
                  SpriteResources::Instance().Get(c.icon));
        EXPECT_EQ(TextOf(*rows[c.row], "txt_Amount"), c.amount);
    }

    // The medicine rows: the best quality keeps the template's background, a lower one shows
    // the available background; the quality mark is picture 5 + the quality.
    auto& sprites = SpriteResources::Instance();
    auto* best = Child(*rows[3], "panel_Medicine")->GetComponent<Engine::Image>();
    auto* plain = Child(*rows[4], "panel_Medicine")->GetComponent<Engine::Image>();
    EXPECT_TRUE(Shown(*rows[3], "panel_Medicine"));
    EXPECT_FALSE(Shown(*rows[3], "img_Currency"));
    EXPECT_NE(best->GetSprite(), sprites.Get(Sprites::MedicineBackgroundAvailable));
    EXPECT_EQ(plain->GetSprite(), sprites.Get(Sprites::MedicineBackgroundAvailable));
    EXPECT_EQ(Child(*rows[3], "img_Quality")->GetComponent<Engine::Image>()->GetSprite(),
              sprites.Get(Sprites::MedicineQuality3));
    EXPECT_EQ(Child(*rows[4], "img_Quality")->GetComponent<Engine::Image>()->GetSprite(),
              sprites.Get(Sprites::MedicineQuality1));
    EXPECT_EQ(Child(*rows[3], "img_Medicine")->GetComponent<Engine::Image>()->GetSprite(),
              sprites.GetMedicine("med_general_medical_practice"));
    // Both stacks hold 12, so the amount cannot tell these rows apart; the quality, background and
    // picture checks do that.
    EXPECT_EQ(TextOf(*rows[3], "txt_Amount"), "12");
    EXPECT_EQ(TextOf(*rows[4], "txt_Amount"), "12");
}

TEST_F(RecievedItemsTest, AQualityOfNoneShowsNoMark) {
    dialog->Setup({}, {}, {Stack("med_orthopedics", "0", 3)});
    // Setup builds the rows at once, so they can be read here although the dialog was never
    // opened.
    const auto rows = dialog->Rows();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_FALSE(Shown(*rows[0], "img_Quality"));
    EXPECT_EQ(TextOf(*rows[0], "txt_Amount"), "3");
}

TEST_F(RecievedItemsTest, RowsAddUpUntilTheDialogClosesAndClosingClearsThem) {
    dialog->Setup({}, {}, {});
    EXPECT_TRUE(dialog->Rows().empty()) << "nothing to show adds no row";
    dialog->Setup({}, {Price(Currencies::HardCurrency, 20.0f)}, {});
    // A second Setup appends to the first. The same currency is not merged either: 20 and 55 stay
    // two rows in call order, not one row of 75.
    dialog->Setup({}, {Price(Currencies::HardCurrency, 55.0f)}, {});
    dialog->Open();
    Frames(2);
    ASSERT_EQ(dialog->Rows().size(), 2U);
    EXPECT_EQ(TextOf(*dialog->Rows()[0], "txt_Amount"), "20");
    EXPECT_EQ(TextOf(*dialog->Rows()[1], "txt_Amount"), "55");

    // Only the button's presence is checked; the closing itself goes through a direct OnOk call.
    auto* ok = Child(*dialog, "btn_Ok");
    ASSERT_NE(ok, nullptr);
    dialog->OnOk();
    // Closing is given thirty frames to finish before the state is read.
    Frames(30);
    EXPECT_FALSE(dialog->IsOpen());
    // No Setup comes before this second opening, so any row found now would be left over from the
    // first.
    dialog->Open();
    Frames(2);
    EXPECT_TRUE(dialog->Rows().empty()) << "opened again without new items";
}

TEST_F(RecievedItemsTest, ADialogWithoutItsContainerRefusesAndAddsNothing) {
    // The object has no children, so there is no container for Setup to find.
    Engine::SceneObject& bare = Engine::SceneObject::Create("dialog_Bare");
    auto& broken = bare.AddComponent<RecievedItemsDialog>();
    try {
        broken.Setup({}, {Price(Currencies::HardCurrency, 20.0f)}, {});
        // Reached only if Setup returns normally. FAIL records the failure and returns without
        // throwing, so the handler below does not catch it.
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unable to find items container panel!");
    }
    // The price passed in was valid, so an empty list and a zero child count show that Setup threw
    // before adding a row.
    EXPECT_TRUE(broken.Rows().empty());
    EXPECT_EQ(bare.ChildCount(), 0U);
}

}  // namespace
}  // namespace QueloTest
