// Hiring doctors by taps on the real scene "Game", headless, with the fake clock moving with the
// frames: the doctors dialog's offers from the main menu with their prices, a purchase too dear,
// a bought doctor let go and one placed by a tap on a practice (charged once, saved once), a
// waiting doctor chosen for a room from its doctor place, a room's own offer hired into it, and
// the offers as the player left them in the next run.
#include "support/TowerRooms.h"

#include "characters/Doctor.h"
#include "characters/NPC.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "commerce/offers/OfferController.h"
#include "core/controller/GameSceneFixture.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/price/Wallet.h"
#include "dialogs/doctors/DoctorActionButton.h"
#include "dialogs/doctors/DoctorUIItem.h"
#include "dialogs/doctors/DoctorsDialog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/DialogContainer.h"
#include "ui/HUD.h"
#include "ui/InformationDialog.h"
#include "ui/MainMenu.h"
#include "ui/StartScreen.h"
#include "world_view/widgets/RoomDoctor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using NonPlayerCharacter::Doctor;
using NonPlayerCharacter::DoctorData;
using NonPlayerCharacter::NPCController;
using QueloHospitalMobile::Hospital::HospitalController;
using QueloHospitalMobile::Hospital::HospitalRoom;
using QueloHospitalMobile::Offers::OfferController;
using QueloHospitalMobile::UI::DoctorActionButton;
using QueloHospitalMobile::UI::DoctorsDialog;
using QueloHospitalMobile::UI::DoctorUIItem;
using Assign = HospitalRoom::Assign;
namespace Data = QueloHospitalMobile::Hospital::Data;

constexpr const char* kPractice = "general_medical_practice";

class DoctorHireTest : public QueloTest::GameSceneTest {
protected:
    void TearDown() override {
        if (!HasFatalFailure() && Assign::Expected()) {
            Assign::Disable(false);
        }
        GameSceneTest::TearDown();
    }
    void StartAndPlay() {
        LoadGame();
        for (int i = 0; i < 400; ++i) {
            Step();
            auto* screen = QueloHospitalMobile::UI::StartScreen::Instance();
            if (screen != nullptr && screen->PlayEnabled()) {
                screen->OnPlay();
                Run(0.5);
                return;
            }
        }
        FAIL() << "the start screen never offered Play";
    }
    static QueloHospitalMobile::Hospital::Hospital& Tower() {
        return *HospitalController::Instance()->Active();
    }
    static void Place(std::size_t floor, bool left, const std::string& id) {
        QueloTest::TowerRooms::Place(Tower(), floor, left, id);
    }
    /// The practices in the tower's order; the first is the starting one with its doctor.
    static std::vector<HospitalRoom*> Practices() {
        std::vector<HospitalRoom*> found;
        for (HospitalRoom* room : Tower().Rooms()) {
            if (room->Data() && room->Data()->RoomId() == kPractice) {
                found.push_back(room);
            }
        }
        return found;
    }
    static QueloHospitalMobile::Core::Player& ThePlayer() {
        return QueloHospitalMobile::Game::Current()->Player();
    }
    static int Balance(Currencies currency) { return ThePlayer().Get(currency); }
    static void SetBalance(Currencies currency, int value) {
        ThePlayer().Add(currency, value - ThePlayer().Get(currency));
    }
    static DoctorsDialog& Dialog() {
        return *QueloHospitalMobile::UI::DialogContainer::Instance().Get<DoctorsDialog>();
    }
    static QueloHospitalMobile::UI::InformationDialog& Information() {
        return *QueloHospitalMobile::UI::DialogContainer::Instance()
                    .Get<QueloHospitalMobile::UI::InformationDialog>();
    }
    /// Frames past the double-click window, so that the last click counts as one tap.
    void AfterTap() {
        for (int i = 0; i < 18; ++i) {
            Step();
        }
    }
    void TapUi(const Engine::Component& widget) {
        auto* rect = widget.GetSceneObject().GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << widget.GetSceneObject().Name();
        ASSERT_TRUE(widget.GetSceneObject().ActiveInHierarchy()) << widget.GetSceneObject().Name();
        const auto c = Engine::UiGeometry::ScreenCorners(*rect, nullptr);
        hand->Click({(c[0].x + c[2].x) / 2.0f, (c[0].y + c[2].y) / 2.0f});
        AfterTap();
    }
    void TapNamed(const Engine::Component& root, std::string_view name) {
        auto* rect =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::RectTransform>(&root, name);
        ASSERT_NE(rect, nullptr) << name;
        TapUi(*rect);
    }
    void TapInWorld(Engine::Vector3 world, const std::string& what) {
        const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(world);
        ASSERT_TRUE(s.z > 0.0f && s.x > 0 && s.y > 0 &&
                    s.x < static_cast<float>(Engine::Screen::Width()) &&
                    s.y < static_cast<float>(Engine::Screen::Height()))
            << what << " is off the screen";
        hand->Click(Engine::Vector2(s.x, s.y));
        AfterTap();
    }
    void TapRoom(HospitalRoom& room) {
        const auto* collider = room.GetComponent<Engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        TapInWorld(collider->Bounds().center, room.GetSceneObject().Name());
    }
    /// The add-doctor face of a room without a doctor.
    void TapDoctorPlace(HospitalRoom& room) {
        auto* face = ComponentExtensions::GetComponentInAnchestor<
            QueloHospitalMobile::Hospital::UI::RoomDoctor>(&room);
        ASSERT_NE(face, nullptr);
        ASSERT_TRUE(face->GetSceneObject().ActiveInHierarchy());
        const auto c =
            face->GetSceneObject().GetComponent<Engine::RectTransform>()->GetWorldCorners();
        TapInWorld((c[0] + c[2]) * 0.5f, "the doctor place");
    }
    /// Main menu, its doctors button, then the dialog's fifth tab.
    void OpenTheOffers() {
        auto* hud = QueloHospitalMobile::UI::HUD::Instance();
        ASSERT_NE(hud, nullptr);
        TapNamed(*hud, "btn_MainMenu");
        TapNamed(*hud, "btn_Doctors");
        ASSERT_TRUE(Dialog().IsOpen());
        TapNamed(Dialog(), "btn_Tab5");
    }
    static DoctorUIItem* RowOf(const std::string& identifier) {
        for (auto* row : Dialog().Rows()) {
            auto* item = dynamic_cast<DoctorUIItem*>(row);
            if (item != nullptr && item->Offer() != nullptr &&
                item->Offer()->Identifier() == identifier) {
                return item;
            }
        }
        return nullptr;
    }
    static DoctorUIItem* RowOf(const NonPlayerCharacter::NPCData& record) {
        for (auto* row : Dialog().Rows()) {
            auto* item = dynamic_cast<DoctorUIItem*>(row);
            if (item != nullptr && item->Offer() == nullptr && item->Data() != nullptr &&
                *item->Data() == record) {
                return item;
            }
        }
        return nullptr;
    }
    static std::string PriceOf(const DoctorUIItem& row) {
        auto* text =
            ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(&row, "txt_Price");
        return text != nullptr ? text->GetText() : "<none>";
    }
    static int DoctorOf(const std::string& identifier) {
        for (const auto& offer : OfferController::Instance().Container().All()) {
            if (offer->Identifier() == identifier) {
                return offer->Doctor()->Identifier();
            }
        }
        return 0;
    }

    std::optional<Engine::InputSimulator> hand{std::in_place, Engine::Input::State()};
};

TEST_F(DoctorHireTest, OffersAreBoughtByTapsChargedOnceAndKeptForTheNextRun) {
    StartAndPlay();
    ASSERT_FALSE(HasFatalFailure());
    ThePlayer().ForceLevelUpTo(8);
    Frames(2);
    QueloHospitalMobile::UI::DialogContainer::Instance().CloseAll();
    Run(1.0);  // the starter pack, which closing the level-up dialog opened, once
    QueloHospitalMobile::UI::DialogContainer::Instance().CloseAll();
    Run(1.0);
    SetBalance(Currencies::SoftCurrency, 3000);
    SetBalance(Currencies::HardCurrency, 20);
    SetBalance(Currencies::Books, 10);
    Place(1, true, kPractice);
    Place(1, false, kPractice);
    Place(2, true, kPractice);
    auto* lobbyDoctor = NPCController::Instance().CreateDoctor();  // doctor B
    ASSERT_NE(lobbyDoctor, nullptr);
    const auto b = lobbyDoctor->Data();
    Run(0.5);
    const auto practices = Practices();
    ASSERT_EQ(practices.size(), 4U);

    // Tab 5 lists the three offers, the hard-currency one first, priced by their doctors'
    // levels and the two doctors the hospital has.
    OpenTheOffers();
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& [identifier, price] : std::vector<std::pair<std::string, std::string>>{
             {"doctor_2", "35"}, {"doctor_1", "976"}, {"doctor_0", "576"}}) {
        auto* row = RowOf(identifier);
        ASSERT_NE(row, nullptr) << identifier;
        EXPECT_EQ(PriceOf(*row), price) << identifier;
    }

    // 35 hard currency with 20: the prompt, nothing changes.
    const auto offersBefore = OfferController::Instance().Container().All();
    TapNamed(*RowOf("doctor_2"), "btn_DoctorAction");
    EXPECT_FALSE(Dialog().IsOpen());
    EXPECT_TRUE(Information().IsOpen());
    EXPECT_EQ(Balance(Currencies::HardCurrency), 20);
    EXPECT_FALSE(Assign::Expected());
    EXPECT_EQ(NPCController::Instance().Buffer(), nullptr);
    EXPECT_EQ(OfferController::Instance().Container().All(), offersBefore);
    Information().Close();
    Run(0.5);

    // doctor_0 waits for a room: the HUD shows its price; the end button lets it go for free.
    const int firstDoctor = DoctorOf("doctor_0");
    OpenTheOffers();
    ASSERT_FALSE(HasFatalFailure());
    TapNamed(*RowOf("doctor_0"), "btn_DoctorAction");
    EXPECT_FALSE(Dialog().IsOpen());
    ASSERT_TRUE(Assign::Expected());
    auto* ui = Engine::SceneObject::Find("UI");
    ASSERT_NE(ui, nullptr);
    auto* panel = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
        &ui->GetTransform(), "panel_AssignDoctor");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetSceneObject().ActiveSelf());
    auto* price =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(panel, "txt_Price");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->GetText(), "576");
    TapNamed(*panel, "btn_AssignDoctorEnd");
    EXPECT_FALSE(Assign::Expected());
    EXPECT_EQ(NPCController::Instance().Get<Doctor>(firstDoctor), nullptr) << "let go";
    EXPECT_EQ(Balance(Currencies::SoftCurrency), 3000) << "nothing charged";

    // Bought again, but the balance fell below its price meanwhile: the tap on practice 2
    // places nobody, lets the doctor go, charges nothing and shows the prompt.
    OpenTheOffers();
    ASSERT_FALSE(HasFatalFailure());
    TapNamed(*RowOf("doctor_0"), "btn_DoctorAction");
    ASSERT_TRUE(Assign::Expected());
    SetBalance(Currencies::SoftCurrency, 575);
    TapRoom(*practices[1]);
    EXPECT_FALSE(Assign::Expected());
    EXPECT_EQ(NPCController::Instance().Get<Doctor>(firstDoctor), nullptr) << "not placed";
    EXPECT_EQ(NPCController::Instance().Buffer(), nullptr);
    EXPECT_EQ(Balance(Currencies::SoftCurrency), 575) << "nothing charged";
    EXPECT_TRUE(Information().IsOpen()) << "the not-enough prompt";
    EXPECT_EQ(DoctorOf("doctor_0"), firstDoctor) << "the offer stays";
    Information().Close();
    SetBalance(Currencies::SoftCurrency, 3000);
    Run(0.5);

    // Bought again and placed by a tap on practice 2: charged once, hired once, its offer gone,
    // all of it in one write of the save.
    OpenTheOffers();
    ASSERT_FALSE(HasFatalFailure());
    TapNamed(*RowOf("doctor_0"), "btn_DoctorAction");
    ASSERT_TRUE(Assign::Expected());
    auto* store = SaveHandler::Module();
    store->WaitForWrites();
    int writes = 0;
    auto counted = store->Saved.Add([&](const std::string&) { ++writes; });
    int hired = 0;
    auto heard = NPCController::Hired.Add([&](NonPlayerCharacter::NPC&) { ++hired; });
    TapRoom(*practices[1]);
    store->WaitForWrites();
    EXPECT_FALSE(Assign::Expected());
    auto* placed = NPCController::Instance().Get<Doctor>(firstDoctor);
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(practices[1]->Holder()->Contains(*placed->Data()));
    EXPECT_EQ(Balance(Currencies::SoftCurrency), 3000 - 576);
    EXPECT_EQ(hired, 1);
    EXPECT_TRUE(OfferController::Instance().GetOfferForReward(*placed->Data()).empty());
    EXPECT_EQ(writes, 1);
    counted.Disconnect();

    // Practice 3's doctor place: the waiting doctor B is chosen for it, for nothing, and the
    // room is not kept for the next doctor.
    TapDoctorPlace(*practices[2]);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Dialog().IsOpen());
    ASSERT_FALSE(Dialog().Rows().empty());
    auto* first = dynamic_cast<DoctorUIItem*>(Dialog().Rows().front());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->Offer(), nullptr) << "the room's offer first";
    auto* rowB = RowOf(*b);
    ASSERT_NE(rowB, nullptr);
    ASSERT_NE(rowB->ActionButton(), nullptr);
    EXPECT_EQ(rowB->ActionButton()->State(), DoctorActionButton::States::Choose);
    TapNamed(*rowB, "btn_DoctorAction");
    EXPECT_TRUE(practices[2]->Holder()->Contains(*b));
    EXPECT_EQ(Balance(Currencies::SoftCurrency), 3000 - 576);
    EXPECT_EQ(Assign::SelectedRoom(), nullptr);
    EXPECT_FALSE(Dialog().IsOpen());
    Run(0.5);

    // Practice 4's doctor place: the room's own offer hires its doctor there, charged once.
    TapDoctorPlace(*practices[3]);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Dialog().IsOpen());
    auto* roomOffer = dynamic_cast<DoctorUIItem*>(Dialog().Rows().front());
    ASSERT_NE(roomOffer, nullptr);
    ASSERT_NE(roomOffer->Offer(), nullptr);
    const auto roomDoctor = roomOffer->Offer()->Doctor();
    const int roomPrice = static_cast<int>(roomOffer->Offer()->Price().Value());
    const int soft = Balance(Currencies::SoftCurrency);
    TapNamed(*roomOffer, "btn_DoctorAction");
    EXPECT_EQ(Balance(Currencies::SoftCurrency), soft - roomPrice);
    EXPECT_TRUE(practices[3]->Holder()->Contains(*roomDoctor));
    EXPECT_EQ(hired, 2);
    Run(1.0);
    EXPECT_EQ(Balance(Currencies::SoftCurrency), soft - roomPrice) << "once";

    // The next run finds doctor_1 and doctor_2 as they were left and a new doctor_0.
    const int second = DoctorOf("doctor_1");
    const int third = DoctorOf("doctor_2");
    ASSERT_NE(second, 0);
    store->WaitForWrites();
    EndHarness();
    StartHarness();
    hand.emplace(Engine::Input::State());
    StartAndPlay();
    ASSERT_FALSE(HasFatalFailure());
    const auto offers = OfferController::Instance().GetCurrentDoctorOffers(8);
    EXPECT_EQ(DoctorOf("doctor_1"), second);
    EXPECT_EQ(DoctorOf("doctor_2"), third);
    EXPECT_NE(DoctorOf("doctor_0"), 0);
    EXPECT_NE(DoctorOf("doctor_0"), firstDoctor);
    EXPECT_NE(NPCController::Instance().Get<Doctor>(firstDoctor), nullptr) << "hired for good";
}

}  // namespace
