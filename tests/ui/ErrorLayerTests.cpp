// The error layer and the error notice: the tower's picture in the reports, the support page's
// language, the notice's texts, and the layer in the scene "Game".
#include "core/controller/GameSceneFixture.h"
#include "core/player/Player.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Settings.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/log/LogType.h"
#include "engine/ui/Text.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "foundation/modules/ExceptionHandler/ExceptionHandlerModule.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/HospitalController.h"
#include "ui/ErrorLayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using Engine::SystemLanguage;
using QueloHospitalMobile::Hospital::Data::HospitalData;
using QueloHospitalMobile::Hospital::Data::HospitalDataRoom;
using QueloHospitalMobile::UI::ErrorDialog;
using QueloHospitalMobile::UI::ErrorLayer;

// Makes a room that has nothing but an id. The id may be empty, which the tower text shows as
// "empty".
std::shared_ptr<HospitalDataRoom> Room(const std::string& id) {
    auto room = std::make_shared<HospitalDataRoom>();
    room->SetRoomId(id);
    return room;
}

// The first two checks compare the exact text, spaces included. The last part reads the text back
// with a JSON parser, because there the values matter and not the way they are escaped.
TEST(ErrorLayer, TheTowerTextListsEveryFloorAndRoom_Table) {
    HospitalData empty;
    EXPECT_EQ(ErrorLayer::TowerLayoutText(empty), R"({"levels": {},"rooms":[]})");

    HospitalData tower;
    auto& first = tower.GenerateLevel();
    // A room without an id and a missing room must both come out as "empty", so the text has to
    // cope with a null pointer.
    first.SetLeftRoom(Room(""));
    first.SetRightRoom(nullptr);
    EXPECT_EQ(ErrorLayer::TowerLayoutText(tower),
              R"({"levels": {"level 1" : [ { "left" : "empty", "right" : "empty"}]},"rooms":[]})");

    // Ids that need escaping come back equal from a JSON reader.
    const std::vector<std::string> ids = {
        "pharmacy", "a\"quote", "back\\slash", "line\nbreak", std::string("bell\x07", 5), "t\tab"};
    // The first two ids go on the second floor. The other four go into the separate list of rooms,
    // so quotes, backslashes and control characters are tried in both places.
    auto& second = tower.GenerateLevel();
    second.SetLeftRoom(Room(ids[0]));
    second.SetRightRoom(Room(ids[1]));
    for (std::size_t i = 2; i < ids.size(); ++i) {
        tower.AddRoom(Room(ids[i]));
    }
    // Parsing throws if an id was not escaped properly, which fails the test. The ordered variant
    // keeps the keys as they stand in the text, so begin() is the floor written first; plain
    // nlohmann::json would sort them.
    const auto parsed = nlohmann::ordered_json::parse(ErrorLayer::TowerLayoutText(tower));
    EXPECT_EQ(parsed["levels"]["level 2"][0]["left"], ids[0]);
    EXPECT_EQ(parsed["levels"]["level 2"][0]["right"], ids[1]);
    EXPECT_EQ(parsed["levels"].begin().key(), "level 1") << "floors in order";
    EXPECT_EQ(parsed["rooms"],
              nlohmann::ordered_json(std::vector<std::string>(ids.begin() + 2, ids.end())));
}

// Languages with a support page of their own give their code. Portuguese and Japanese stand for
// those without one and fall back to "en".
TEST(ErrorDialog, TheSupportPageIsInThePlayersLanguageOrEnglish_Table) {
    const std::vector<std::pair<SystemLanguage, const char*>> cases = {
        {SystemLanguage::Portuguese, "en"}, {SystemLanguage::Polish, "pl"},
        {SystemLanguage::German, "de"},     {SystemLanguage::Dutch, "nl"},
        {SystemLanguage::English, "en"},    {SystemLanguage::Romanian, "ro"},
        {SystemLanguage::Japanese, "en"},   {SystemLanguage::Hungarian, "hu"},
    };
    for (const auto& [language, code] : cases) {
        EXPECT_EQ(ErrorDialog::SupportLanguageCode(language), code);
    }
}

// Loads the game but does not wait for it to start, so each test decides how far the start has
// come when an error is logged.
class ErrorLayerGameTest : public QueloTest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        LoadGame();
    }
    void TearDown() override {
        // The source is static and may still hold a lambda that refers to a local of the finished
        // test. It is cleared before the game is torn down, so nothing can call it after that.
        ErrorDialog::LanguageSource = nullptr;
        GameSceneTest::TearDown();
    }
};

TEST_F(ErrorLayerGameTest, ErrorsBeforeTheTowerStandsCarryNoTowerAndAfterItTheyDo) {
    Frames(1);
    ErrorLayer* layer = ErrorLayer::Instance();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->Module(), nullptr);
    // The handler that the rest of the program finds through the ModuleManager must be the very
    // one this layer owns.
    EXPECT_EQ(Orvane::Modules::Core::ModuleManager::GetModule<
                  Orvane::Modules::ExceptionHandler::IExceptionHandlerModule>(),
              layer->Module());
    EXPECT_EQ(layer->Settings().GameId, "quelozidoziduzover");

    Engine::Log::Error("TestFailure: before the tower");
    Frames(2);
    EXPECT_TRUE(layer->Settings().QHT_HospitalData.empty());
    // Everything below needs a standing tower, so a start that does not get there ends the test
    // here.
    ASSERT_GT(RunUntilRunning(), 0);
    ASSERT_NE(QueloHospitalMobile::Hospital::HospitalController::Instance()->Active(), nullptr);
    Engine::Log::Error("TestFailure: with the tower");
    Frames(2);
    // rfind with position 0 can match only at the very beginning, which makes this a test of the
    // prefix: a result of 0 means the report carries the tower text.
    EXPECT_EQ(layer->Settings().QHT_HospitalData.rfind("{\"levels\": {", 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(data / "error.log"));

    // A second layer goes at once and leaves the first one's reporter in place.
    SceneObject& second = SceneObject::Create("ErrorLayer");
    // The comparison after the next frame shows that neither Instance nor the registered module
    // was taken over by the newcomer.
    second.AddComponent<ErrorLayer>();
    Frames(1);
    EXPECT_EQ(ErrorLayer::Instance(), layer);
    EXPECT_EQ(Orvane::Modules::Core::ModuleManager::GetModule<
                  Orvane::Modules::ExceptionHandler::IExceptionHandlerModule>(),
              layer->Module());
}

// An error logged while the game starts covers the screen with the notice only when the start
// cannot complete: a start that reaches its tower leaves the player's game uncovered, one that
// stops short of it (no tower controller to build with) shows the notice a second after the
// error, not at once.
TEST_F(ErrorLayerGameTest, AnErrorOfTheStartShowsTheNoticeOnlyWhenTheStartCannotComplete_Table) {
    // Counts the notices below the error layer, so the later check fails both when none appears
    // and when more than one does.
    const auto notices = [] {
        std::vector<ErrorDialog*> found;
        ErrorLayer::Instance()->GetSceneObject().GetComponentsInChildren(found, true);
        return found.size();
    };
    struct Case {
        const char* name;
        bool stopTheStart;
        std::size_t noticeAtOnce;
        std::size_t noticeLater;
    };
    const Case cases[] = {
        {"a start that completes", false, 0, 0},
        {"a start that cannot complete", true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frames(1);
        ASSERT_NE(ErrorLayer::Instance(), nullptr);
        if (c.stopTheStart) {
            // Removed at once and not at the end of the frame: the controller has to be gone
            // before the error is logged and before the start can build a tower with it.
            Engine::DestroyImmediate(
                &QueloHospitalMobile::Hospital::HospitalController::Instance()->GetSceneObject());
        }
        Engine::Log::Error("TestFailure: while the game starts");
        Frames(2);
        EXPECT_EQ(notices(), c.noticeAtOnce);
        // The harness runs 30 frames a second, so this waits three seconds, well past the one
        // second after which a notice may appear.
        Frames(90);
        const auto* tower = QueloHospitalMobile::Hospital::HospitalController::Instance();
        // The null test comes first because the stopped start has no controller left to ask; there
        // the whole expression is false, as expected.
        EXPECT_EQ(tower != nullptr && tower->IsInitialized(), !c.stopTheStart);
        EXPECT_EQ(notices(), c.noticeLater);
        // A start can be watched only once per game, so every row ends the harness and loads the
        // game afresh. After the last row this leaves a loaded game for TearDown.
        EndHarness();
        StartHarness();
        LoadGame();
    }
}

TEST_F(ErrorLayerGameTest, TheNoticeSpeaksTheDevicesLanguage_Table) {
    ASSERT_GT(RunUntilRunning(), 0);
    struct Case {
        SystemLanguage language;
        const char* message;
        const char* button;
        const char* code;
    };
    const std::vector<Case> cases = {
        {SystemLanguage::German, "Oh nein... ein Fehler ist aufgetreten!", "zum Support",
         "Fehlercode : 108"},
        {SystemLanguage::Spanish,
         "Oh no... an error occurred!\r\n\r\nPlease contact our support team.", "to support",
         "Errorcode : 108"},
    };
    for (const Case& c : cases) {
        // Captures `c` by reference, which holds because the notice is opened and read within the
        // same pass of the loop.
        ErrorDialog::LanguageSource = [&] { return c.language; };
        // The notice is made from its template under the layer and opened by hand with the code of
        // a failed tower, which appears as 108 in the expected texts. Spanish has no texts of its
        // own here and gets the English ones.
        const Engine::Template source = scenes->LoadTemplate(ErrorLayer::kNoticeTemplate);
        SceneObject& notice =
            Engine::Instantiate(source, &ErrorLayer::Instance()->GetSceneObject());
        notice.GetComponent<ErrorDialog>()->Open(ErrorLayer::kTowerFailedCode);
        const auto text = [&](const char* path) {
            return notice.FindChild(path)->GetComponent<Engine::Text>()->GetText();
        };
        // Compares the beginning only, since the message may go on after it. The full text is
        // printed when the check fails.
        EXPECT_EQ(text("panel_Window/txt_Message").rfind(c.message, 0), 0u)
            << text("panel_Window/txt_Message");
        EXPECT_EQ(text("panel_Window/btn_Ok/txt_Ok"), c.button);
        EXPECT_EQ(text("panel_Window/txt_Errorcode"), c.code);
        EXPECT_EQ(text("panel_Window/txt_UserId"),
                  "UserId : " + std::to_string(Controller().Player().Id()));
        if (c.language == SystemLanguage::Spanish) {
            // Without a support address the button opens nothing and says so once.
            EXPECT_EQ(ErrorDialog::SupportAddress(c.language), "");
            Engine::LogCapture log;
            // Clicked twice on purpose: the single warning expected below shows that the second
            // click stays silent.
            notice.GetComponent<ErrorDialog>()->OnClickedOk();
            notice.GetComponent<ErrorDialog>()->OnClickedOk();
            EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
        }
        Engine::Destroy(&notice);
    }
}

using ErrorLayerSettingsTest = QueloTest::GameSceneTest;

// An empty secret means that reports are simply off and gives no warning. Upper-case digits and a
// secret of 16 digits each give one, so both the alphabet and the length are checked.
TEST_F(ErrorLayerSettingsTest, ASecretThatIsNot32LowerCaseHexDigitsLeavesReportsOffWithAWarning) {
    struct Case {
        const char* secret;
        std::size_t warnings;
    };
    const Case cases[] = {
        {"", 0},
        {"0123456789abcdef0123456789abcdef", 0},
        {"0123456789ABCDEF0123456789ABCDEF", 1},
        {"0123456789abcdef", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secret);
        // This fixture does not load the game in SetUp, so the setting and the log capture are
        // both in place before LoadGame.
        Engine::Settings::SetString("crashReportSecret", c.secret);
        Engine::LogCapture log;
        LoadGame();
        Frames(1);
        std::size_t warnings = 0;
        for (const auto& line : log.Lines()) {
            warnings += line.text.find("\"crashReportSecret\"") != std::string::npos ? 1 : 0;
            // All the non-empty secrets of the table begin with these ten digits, so finding them
            // in a line would mean that the secret had been written out.
            EXPECT_EQ(line.text.find("0123456789"), std::string::npos)
                << "the secret is never logged";
        }
        EXPECT_EQ(warnings, c.warnings);
        // Restarts the harness by hand for the next row. The calls stay balanced, because the
        // framework's own TearDown ends the harness that the last SetUp began.
        TearDown();
        SetUp();
    }
    // Put back to empty so that the value from the last row does not carry over.
    Engine::Settings::SetString("crashReportSecret", "");
}

}  // namespace
