// The pins' own rewards in the running game: the power pin's medicine every so often and the
// special-treatment room's bonus pin's coins.
#include "support/TestPaths.h"

#include "characters/NPCRecords.h"
#include "commerce/BoosterController.h"
#include "core/controller/GameSceneFixture.h"
#include "core/game/Game.h"
#include "core/price/Wallet.h"
#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/resources/SpriteResources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "foundation/Currencies.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/EffectLayer.h"
#include "world_view/PinHandler.h"
#include "world_view/pins/PinFactory.h"
#include "world_view/pins/PinKinds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace QueloHospitalMobile::Hospital::UI;

/// A patient's handler that does nothing of its own: the test taps its pins' rewards directly.
class QuietPatientHandler final : public PinHandler {
public:
    // Record() hands out a bare pointer into this, so it must stay set while pins use the handler.
    // It is null until Handler() fills it.
    std::shared_ptr<NonPlayerCharacter::PatientData> record;
    // Counts the taps that arrive through the handler, which is how the booster test sees a
    // collection. Tests that call OnClicked on the pin look at the reward instead.
    int clicks = 0;
    [[nodiscard]] Owners Owner() const override { return Owners::Patient; }
    [[nodiscard]] NonPlayerCharacter::NPCData* Record() const override { return record.get(); }

protected:
    void Click() override { ++clicks; }
    // Spawned pins keep what their template gives them. Tests that check the pictures call
    // Customize themselves.
    void CustomizeSpawnedPin(PinTypes kind) override { (void)kind; }
    // With no process followed, the pin changes when the test spawns one and not because of
    // something running in the game.
    void ListenTo(Process& process, bool listen) override {
        (void)process;
        (void)listen;
    }
    void ListenToNPCs() override {}
};

class PinRewardTest : public QueloTest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame();
        // A failed assertion in SetUp makes the test framework skip the test body, so no test runs
        // on a game that did not start.
        ASSERT_GT(PressPlay(), 0);
    }

    /// The shipped constants with one value replaced, as if the table said so.
    static void SetConstant(const std::string& key, double value) {
        using QueloHospitalMobile::Prototype::Constants;
        ::ConfigAssetResources::Instance().SetSources(
            {{}, [key, value](const std::string& path) -> std::optional<std::string> {
                 std::ifstream in(QueloTest::ResourcesDir() / (path + ".json"));
                 if (!in) {
                     return std::nullopt;
                 }
                 std::stringstream text;
                 text << in.rdbuf();
                 std::string table = text.str();
                 // Other tables pass through unchanged. For "ChiefDoctorPinReward" and 12.9 the
                 // row {"key": "ChiefDoctorPinReward", "value": 12.900000} goes in straight after
                 // the opening bracket, and its trailing comma joins it to the rows that follow.
                 if (path.ends_with("Constants")) {
                     // The first row of a name wins.
                     table.insert(table.find('[') + 1, "{\"key\": \"" + key + "\", \"value\": " +
                                                           std::to_string(value) + "},");
                 }
                 return table;
             }});
        // Changing the sources does not touch values that are already read, so the constants are
        // reset, allowed to initialise again and then loaded through the new source, in that
        // order.
        Constants::Instance().Reset();
        Constants::Instance().EnableInitialisation();
        Constants::Instance().Initialize();
    }

    // Builds a handler on an object of its own with a patient who has the first disease in the
    // prototypes. Each call gives an independent handler, which lets the booster test use three
    // side by side.
    QuietPatientHandler& Handler() {
        auto& object = Engine::SceneObject::Create("panel_PinHandler");
        auto& handler = object.AddComponent<QuietPatientHandler>();
        handler.record = std::make_shared<NonPlayerCharacter::PatientData>(
            NPCGenders::Female, NPCAge::Adult,
            QueloHospitalMobile::Prototype::Prototypes::Instance().Diseases().front());
        return handler;
    }
    static Orvane::Modules::SaveLoad::SaveLoadModule& Store() { return *SaveHandler::Module(); }
};

TEST_F(PinRewardTest, EveryFifthPowerPinOfTheDayGivesAMedicineAndZeroGivesNone) {
    QuietPatientHandler& handler = Handler();
    // The expected id comes from the room that treats the patient's disease, so the test does not
    // depend on which disease is listed first.
    const std::string medicine = "med_" + handler.record->Disease()->Room();
    std::vector<std::string> added;
    auto c = QueloHospitalMobile::Medicine::Medicines::Instance().Added.Add(
        [&](const std::shared_ptr<QueloHospitalMobile::Medicine::MedicineData>& data) {
            // Each added medicine becomes one line of text, for instance "med_... q2 x1 reward",
            // so a single comparison covers id, quality, amount and origin.
            added.push_back(data->MedicineId() + " q" + std::to_string(data->QualityNumber()) +
                            " x" + std::to_string(data->Amount()) +
                            (data->IsReward() ? " reward" : ""));
        });
    // Every tap gets a newly spawned pin. The assertion inside leaves just this lambda, which is
    // why it returns nothing; the counts checked after the call then show the shortfall.
    const auto tap = [&](int times) {
        for (int i = 0; i < times; ++i) {
            handler.SpawnPin(PinTypes::Power);
            auto* pin = dynamic_cast<PowerPin*>(handler.CurrentPin());
            ASSERT_NE(pin, nullptr);
            pin->OnClicked();
        }
    };
    struct Step {
        double every;  // "PowerPinSpecialReward"
        bool newDay;   // the daily count starts again first
        int taps;
        std::size_t medicines;  // rewards so far
        int daily;              // "DailyPowerPins" afterwards
    };
    // With an interval of 5, four taps give nothing and the fifth gives the first medicine; ten
    // more reach the 10th and 15th, making 3. After the daily count is cleared, the fifth tap
    // gives the 4th. An interval of 0 leaves it at 4 through fifteen taps.
    const Step steps[] = {
        {5, false, 4, 0, 4}, {5, false, 1, 1, 5}, {5, false, 10, 3, 15},
        {5, true, 4, 3, 4},  {5, false, 1, 4, 5}, {0, true, 15, 4, 15},
    };
    int total = 0;
    for (const Step& s : steps) {
        SetConstant("PowerPinSpecialReward", s.every);
        if (s.newDay) {
            // A new day clears the daily count and leaves the lifetime one, so the last step ends
            // with 15 for the day and 35 in total.
            Store().Set<int>("DailyPowerPins", 0);
        }
        tap(s.taps);
        total += s.taps;
        EXPECT_EQ(added.size(), s.medicines) << "after " << total;
        EXPECT_EQ(Store().Get<int>("DailyPowerPins", 0), s.daily);
        EXPECT_EQ(Store().Get<int>("CollectedPowerPins", 0), total);
    }
    // Guards front() below, which must not be called on an empty vector.
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(added.front(), medicine + " q2 x1 reward");
}

// The fraction is dropped and not rounded: 12.9 pays 12 coins.
TEST_F(PinRewardTest, ABonusPinPaysTheWholePartOfItsReward) {
    SetConstant("ChiefDoctorPinReward", 12.9);
    QuietPatientHandler& handler = Handler();
    handler.SpawnPin(PinTypes::Bonus);
    auto* pin = dynamic_cast<BonusPin*>(handler.CurrentPin());
    ASSERT_NE(pin, nullptr);
    auto& wallet = QueloHospitalMobile::Game::Current()->Balances();
    // The game starts with a balance of its own, so the payment is measured as a difference. The
    // same goes for the queued coins below.
    const int before = wallet.Get(Currencies::SoftCurrency);
    auto* layer = QueloHospitalMobile::UI::EffectLayer::Instance();
    ASSERT_NE(layer, nullptr);
    const std::size_t flying = layer->Queued();
    pin->OnClicked();
    EXPECT_EQ(wallet.Get(Currencies::SoftCurrency) - before, 12);
    // The number of coins that fly is limited by ClampAmount, separately from the amount paid into
    // the wallet.
    EXPECT_EQ(layer->Queued() - flying,
              static_cast<std::size_t>(QueloHospitalMobile::UI::EffectLayer::ClampAmount(12)))
        << "coins for 12";
    EXPECT_EQ(Store().Get<int>("CollectedBonusPins", 0), 1);
    EXPECT_EQ(Store().Get<int>("ActivityPinsCollected", 0), 0) << "not an activity pin";
}

TEST_F(PinRewardTest, ADiseasePinShowsTheDiseaseAndItsQuality) {
    QuietPatientHandler& handler = Handler();
    // The factory is used directly because this handler's own customising step is empty. The test
    // supplies the record in its place.
    Pin& pin = PinFactory::InstantiatePin(PinTypes::Disease, &handler.GetTransform());
    pin.Customize(*handler.record);
    auto& sprites = SpriteResources::Instance();
    ASSERT_NE(pin.Underlay(), nullptr);
    ASSERT_NE(pin.Icon(), nullptr);
    EXPECT_EQ(pin.Underlay()->GetSprite(),
              sprites.GetFromPath("Art/Pins/icon_quality_" +
                                  std::to_string(handler.record->DiseaseQualityValue())));
    EXPECT_EQ(pin.Icon()->GetSprite(),
              sprites.GetFromPath("Art/Diseases/icon_" + handler.record->Disease()->Id()));
    // Without this check two missing sprites would compare equal above, and a wrong path would
    // pass.
    EXPECT_NE(pin.Icon()->GetSprite(), nullptr);
}

TEST_F(PinRewardTest, ACabinetPinShowsTheRoomsMedicineBesideTheRoom_Table) {
    using QueloHospitalMobile::Hospital::HospitalController;
    using QueloHospitalMobile::Hospital::HospitalRoom;
    HospitalRoom* practice = nullptr;
    for (HospitalRoom* room : HospitalController::Instance()->AllRooms()) {
        // A room may have no data, so that is tested before its id is read.
        if (room->Data() != nullptr && room->Data()->RoomId() == "general_medical_practice") {
            practice = room;
        }
    }
    ASSERT_NE(practice, nullptr) << "the starting tower's practice";
    auto& data = *practice->Data();
    // Side and id are copied because the cases overwrite them on the live room. They are put back
    // after the loop.
    const std::string side = data.Side();
    const std::string id = data.RoomId();
    const auto medicines =
        QueloHospitalMobile::Prototype::PrototypesExtension::GetMedicinesByTreatmentRoom(
            QueloHospitalMobile::Prototype::Prototypes::Instance(), id);
    ASSERT_FALSE(medicines.empty());
    // The pin shows the first medicine in the room's list, so that one is the reference.
    const auto medicine = SpriteResources::Instance().GetMedicine(medicines.front()->Id());
    struct Case {
        const char* side;
        const char* roomId;
        float x;
        bool showsMedicine;
    };
    // The pin is placed beside the room by its side, 26.8 units to the left or right. In the
    // special-treatment case it keeps x at 0 and, with no patient there, its icon too.
    const Case cases[] = {
        {"left", "general_medical_practice", -26.8f, true},
        {"right", "general_medical_practice", 26.8f, true},
        // A special-treatment room shows its first patient's medicine; without one, nothing.
        {"left", "investigation", 0.0f, false},
    };
    QuietPatientHandler& handler = Handler();
    for (const Case& c : cases) {
        data.SetSideField(c.side);
        data.SetRoomId(c.roomId);
        Pin& pin = PinFactory::InstantiatePin(PinTypes::CabinetReady, &handler.GetTransform());
        // The template's own sprite, read before Customize can replace it; it is what the last
        // case expects to find unchanged.
        const auto before = pin.GetSceneObject()
                                .FindChild("img_MedIcon")
                                ->GetComponent<Engine::Image>()
                                ->GetSprite();
        pin.Customize(*practice);
        ASSERT_NE(pin.Icon(), nullptr) << c.side << " " << c.roomId;
        EXPECT_EQ(pin.Icon()->GetSceneObject().Name(), "img_MedIcon");
        EXPECT_NEAR(pin.GetTransform().LocalPosition().x, c.x, 1e-4f) << c.side << " " << c.roomId;
        EXPECT_EQ(pin.Icon()->GetSprite(), c.showsMedicine ? medicine : before)
            << c.side << " " << c.roomId;
        // The handler did not spawn this pin and does not hold it as its current one, so the test
        // removes it before the next case.
        Engine::Destroy(&pin.GetSceneObject());
    }
    data.SetSideField(side);
    data.SetRoomId(id);
}

TEST_F(PinRewardTest, ActivityPinsAreCollectedByTheBoosterOneAFrameAChargeEach) {
    using QueloHospitalMobile::Boosters::BoosterController;
    using QueloHospitalMobile::Boosters::BoosterData;
    using QueloHospitalMobile::Boosters::Boosts;
    auto& boosters = BoosterController::Instance();
    QuietPatientHandler& first = Handler();
    QuietPatientHandler& second = Handler();
    QuietPatientHandler& third = Handler();
    first.SpawnPin(PinTypes::Activity);
    third.SpawnPin(PinTypes::Power);
    // The activity pin is up already, yet nothing is queued without a booster.
    EXPECT_EQ(Controller().AutoCollectableCount(), 0u) << "no booster yet";

    // A booster of two uses.
    SetConstant("AutoPinBoostNumber", 2);
    boosters.Add(BoosterData(Boosts::AutoPin));
    // Pins spawned before the booster count as well, but the third handler's power pin does not.
    EXPECT_EQ(Controller().AutoCollectableCount(), 1u) << "the activity pin queues itself";
    second.SpawnPin(PinTypes::Activity);
    EXPECT_EQ(Controller().AutoCollectableCount(), 2u) << "queued as it comes";
    // Each frame takes one pin from the queue, in the order they were queued, and spends one
    // charge. After two frames both charges are gone and the booster is no longer active.
    Frames(1);
    EXPECT_EQ(first.clicks, 1);
    EXPECT_EQ(second.clicks, 0) << "one a frame";
    Frames(1);
    EXPECT_EQ(second.clicks, 1);
    EXPECT_EQ(third.clicks, 0) << "a power pin is not collected";
    EXPECT_FALSE(boosters.HasActive(Boosts::AutoPin)) << "two charges, two pins";

    // A fresh activity pin and two more frames: the count stays at 1 because an ended booster
    // collects nothing.
    first.SpawnPin(PinTypes::Activity);
    Frames(2);
    EXPECT_EQ(first.clicks, 1) << "nothing once the booster ran out";
}

}  // namespace
