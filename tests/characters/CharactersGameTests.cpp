/*
 * Checks the character code inside a loaded game: walking paths, the doctor registry, doctor
 * offers and play modes. Each test first starts a game and waits until it runs, because it reads
 * singletons that start-up fills. A doctor added to the registry reaches the save handler when the
 * frame ends, and PerformSave comes before a restart, so a test that restarts keeps this order.
 * After the restart the registry must give back what was stored.
 */
#include "controller/GameSceneFixture.h"

#include "characters/AnimationContainer.h"
#include "characters/NPCFactory.h"
#include "characters/doctors/DoctorController.h"
#include "characters/doctors/DoctorData.h"
#include "characters/doctors/DoctorOfferFactory.h"
#include "core/game/Game.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"

#include <gtest/gtest.h>

namespace {

using NonPlayerCharacter::DoctorController;
using NonPlayerCharacter::DoctorData;
using NonPlayerCharacter::NPCFactory;
using QueloHospitalMobile::Animation::AnimationContainer;

class CharactersInTheGame : public QueloTest::GameSceneTest {
protected:
    void Start() {
        LoadGame();
        ASSERT_GT(RunUntilRunning(), 0);
    }
    // The same data folder, a new game.
    void Restart() {
        EndHarness();
        StartHarness();
        Start();
    }
    static std::string Stored(const char* key) {
        // The fallback text tells a key that was never written from one that holds an empty text.
        return SaveHandler::Module()->Get<std::string>(key, std::string("(none)"));
    }
};

TEST_F(CharactersInTheGame, StartUpReadsTheShippedWalkingPaths) {
    Start();
    auto& paths = AnimationContainer::Instance();
    EXPECT_TRUE(paths.IsInitialized());
    EXPECT_GT(paths.PathCount(), 60u);
    EXPECT_NE(paths.Get("lobby_enter", "center"), nullptr);
    EXPECT_NE(paths.Get("leave_0", "left"), nullptr);
    EXPECT_FALSE(paths.GetAllPathsForRoom("waitingqueue", "right").empty());
}

TEST_F(CharactersInTheGame, DoctorsAreSavedOncePerFrameAndReadBackAfterARestart) {
    Start();
    auto& registry = DoctorController::Instance();
    EXPECT_TRUE(registry.IsLoaded());
    // A new game's registry takes the doctor of the starting tower.
    ASSERT_EQ(registry.Data().size(), 1u);
    EXPECT_EQ(registry.Data()[0]->Skin(), "MaleDoc_1");
    // Kept to show below that adding doctors leaves the stored text alone until the frame ends.
    const std::string start = Stored("Doctors");
    EXPECT_EQ(start, registry.ToText());

    auto first = NPCFactory::CreateDoctorData(NPCGenders::Female, "", false);
    auto second = NonPlayerCharacter::Doctors::DoctorOfferFactory::CreateSpecialOffer(10);
    registry.Add(first);
    registry.Add(second);
    // Written at the end of the frame, once.
    EXPECT_TRUE(registry.IsPending());
    EXPECT_EQ(Stored("Doctors"), start);
    Frames(1);
    EXPECT_FALSE(registry.IsPending());
    const std::string saved = Stored("Doctors");
    EXPECT_EQ(saved, registry.ToText());

    const std::string duplicate =
        "[DoctorController already contains DoctorData : "
        "Add(NonPlayerCharacter.DoctorData)]";
    try {
        registry.Add(first);
        ADD_FAILURE() << "a second add of one doctor was taken";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), duplicate);
    }
    EXPECT_EQ(registry.Data().size(), 3u);
    // The refused add must leave nothing pending, or the next frame would write the list again for
    // no change.
    EXPECT_FALSE(registry.IsPending());

    Controller().PerformSave();
    Frames(1);
    Restart();
    auto& again = DoctorController::Instance();
    ASSERT_EQ(again.Data().size(), 3u);
    // Index 0 is the doctor of the starting tower, so the two added ones follow at 1 and 2 in the
    // order of adding.
    EXPECT_EQ(again.Data()[1]->Identifier(), first->Identifier());
    EXPECT_EQ(again.Data()[2]->ToJson().dump(), second->ToJson().dump());
    EXPECT_EQ(again.ToText(), saved);
}

TEST_F(CharactersInTheGame, AnUnreadableDoctorListIsKeptAsideAndTheRegistryStartsAfresh) {
    Start();
    // This is valid JSON, but the level is a word instead of a number, so the failure comes from
    // reading the doctor and not from parsing the text.
    SaveHandler::Module()->Set<std::string>("Doctors", R"({"data": [{"level": "x"}]})");
    Controller().PerformSave();
    Frames(1);
    Restart();
    // It started empty, so the tower handed it the doctor of its floors again.
    ASSERT_EQ(DoctorController::Instance().Data().size(), 1u);
    EXPECT_EQ(DoctorController::Instance().Data()[0]->Skin(), "MaleDoc_1");
    EXPECT_EQ(Stored("Doctors.unreadable"), R"({"data": [{"level": "x"}]})");
}

TEST_F(CharactersInTheGame, TheFirstGeneralPracticeOfferAndThePlayModes) {
    Start();
    using NonPlayerCharacter::Doctors::DoctorOfferFactory;
    (void)DoctorOfferFactory::CreateForRoom("orthopedics");
    // An offer for another room must not use up the fixed first offer.
    EXPECT_FALSE(SaveHandler::Module()->Get<bool>("CreatedFirstDoctorOffer", false));
    const auto first = DoctorOfferFactory::CreateForRoom("general_medical_practice");
    EXPECT_EQ(first->Gender(), NPCGenders::Female);
    EXPECT_EQ(first->Skin(), "FemaleDoc_12");
    EXPECT_TRUE(SaveHandler::Module()->Get<bool>("CreatedFirstDoctorOffer", false));
    bool random = false;
    for (int i = 0; i < 10; ++i) {
        // Once one skin differs, the short circuit stops creating offers. Ten tries allow for
        // random offers that happen to get the same skin.
        random = random || DoctorOfferFactory::CreateForRoom("general_medical_practice")->Skin() !=
                               "FemaleDoc_12";
    }
    EXPECT_TRUE(random);

    using Attributes = NonPlayerCharacter::Doctors::Attributes;
    auto doctor = NPCFactory::CreateDoctorData(NPCGenders::Male, "", false);
    EXPECT_GT(doctor->GetAttributeValue(Attributes::Stamina), 1.0f);
    Controller().SetMode(QueloHospitalMobile::Game::Modes::Develop);
    // The doctor was made before the mode changed, so the value is worked out on each call and not
    // fixed at creation.
    EXPECT_FLOAT_EQ(doctor->GetAttributeValue(Attributes::Stamina), 1.0f);
    EXPECT_EQ(NPCFactory::CreateDoctorData(NPCGenders::Male, "", false)->CurrentStamina(), 1);
}

}  // namespace
