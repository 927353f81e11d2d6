// Tutorial scripts as the game reads them, and how one step counts the reports it is given.
#include "support/TestPaths.h"

#include "tutorial/Configuration.h"
#include "tutorial/Controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Tutorial::Configuration;
using Tutorial::Interactions;
using Tutorial::ReadConfiguration;
using Tutorial::Requirement;
using Tutorial::Step;
using Tutorial::TutorialException;

std::string StepText(const std::string& members) {
    // A complete, valid step to which a case adds its own members; the added text must begin with
    // a comma. Repeating a member that is already here overrides it, because the reader takes the
    // later of two equal names. That is how a case breaks a single member and leaves the rest
    // valid.
    return R"({"name": "S", "tabToContinue": false, "hasGuide": true, "animation": "Idle",
               "textItemCount": 1, "requirements": [], "horizontalPosition": 0.5,
               "verticalPosition": 0.5)" +
           members + "}";
}

TEST(TutorialScript, ReadsEveryMemberAndClampsThePositions) {
    // The two steps list their members in a different order, which the reader accepts. The first
    // step's positions lie outside the range 0 to 1 on either side, the second's within it.
    const Configuration config = ReadConfiguration(R"({"name": "PharmacyTutorial", "steps": [
        {"name": "YouNeedMedicine", "tabToContinue": true, "hasGuide": true, "animation": "Explain",
         "textItemCount": 2, "requirements": [], "horizontalPosition": -3, "verticalPosition": 1.5},
        {"name": "OpenPharmacy", "tabToContinue": false, "hasGuide": false, "animation": "",
         "textItemCount": 0, "horizontalPosition": 0.25, "verticalPosition": 0,
         "requirements": [{"name": 7, "interaction": 3, "trigger": "A > B", "amount": 2,
                           "isNecessary": true}]}]})");
    EXPECT_EQ(config.Name(), "PharmacyTutorial");
    ASSERT_EQ(config.Steps().size(), 2u);
    const Step& first = config.Steps()[0];
    EXPECT_TRUE(first.TabToContinue());
    EXPECT_TRUE(first.HasGuide());
    EXPECT_EQ(first.Animation(), "Explain");
    EXPECT_EQ(first.TextItems(), 2);
    // Positions are clamped, not refused: -3 becomes 0 and 1.5 becomes 1, while 0.25 in the second
    // step comes through unchanged.
    EXPECT_EQ(first.HorizontalPosition(), 0.0f);
    EXPECT_EQ(first.VerticalPosition(), 1.0f);
    const Requirement& r = config.Steps()[1].Requirements().at(0);
    EXPECT_EQ(r.Name(), 7);
    // Scripts hold the interaction as a number, and 3 is read as RoomClick. Renumbering the enum
    // would change the meaning of existing scripts.
    EXPECT_EQ(r.Interaction(), Interactions::RoomClick);
    EXPECT_EQ(r.Trigger(), "A > B");
    EXPECT_EQ(r.Amount(), 2);
    EXPECT_TRUE(r.IsNecessary());
    // The counter is not part of the script; a requirement that has just been read starts at zero.
    EXPECT_EQ(r.CurrentAmount(), 0.0f);
    EXPECT_EQ(config.Steps()[1].HorizontalPosition(), 0.25f);
}

TEST(TutorialScript, ABadScriptFailsNamingWhatIsWrongAndWhere_Table) {
    // The messages carry a path to the faulty member, such as steps[0].requirements[0].amount, so
    // an error in a long script can be found. When several members are absent, the first one the
    // reader looks for is named: a step with just a name fails at tabToContinue. 1.5 is refused as
    // not whole, and 99999999999 because it exceeds 2147483647, the largest 32-bit int.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "Invalid tutorial script: "},
        {"[]", "Invalid tutorial script: the script: expected an object, found array"},
        {R"({"steps": []})", "Invalid tutorial script: name: missing"},
        {R"({"name": 3, "steps": []})",
         "Invalid tutorial script: name: expected a text, found number"},
        {R"({"name": "X", "steps": {}})",
         "Invalid tutorial script: steps: expected a list, found object"},
        {R"({"name": "X", "steps": [3]})",
         "Invalid tutorial script: steps[0]: expected an object, found number"},
        {R"({"name": "X", "steps": [)" + StepText(R"(, "requirements": 1)") + "]}",
         "Invalid tutorial script: steps[0].requirements: expected a list, found number"},
        {R"({"name": "X", "steps": [{"name": "S"}]})",
         "Invalid tutorial script: steps[0].tabToContinue: missing"},
        {R"({"name": "X", "steps": [)" + StepText(R"(, "textItemCount": 1.5)") + "]}",
         "Invalid tutorial script: steps[0].textItemCount: expected a whole number, found number"},
        {R"({"name": "X", "steps": [)" + StepText(R"(, "hasGuide": "yes")") + "]}",
         "Invalid tutorial script: steps[0].hasGuide: expected true or false, found string"},
        {R"({"name": "X", "steps": [)" + StepText(R"(, "textItemCount": 99999999999)") + "]}",
         "Invalid tutorial script: steps[0].textItemCount: number out of range"},
        {R"({"name": "X", "steps": [)" +
             StepText(
                 R"(, "requirements": [{"name": 1, "interaction": 4, "trigger": "t", "amount": "2", "isNecessary": true}])") +
             "]}",
         "Invalid tutorial script: steps[0].requirements[0].amount: expected a whole number, found "
         "string"},
    };
    for (const auto& c : cases) {
        try {
            (void)ReadConfiguration(c.text);
            ADD_FAILURE() << c.text << " was read";
        } catch (const TutorialException& e) {
            // The comparison covers just the length of the expected text. For input that is not
            // JSON the table holds the fixed beginning alone, and whatever detail follows it is
            // left open.
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << c.text;
        }
    }
}

TEST(TutorialScript, ConfigurationNamesMapBothWays) {
    EXPECT_EQ(Tutorial::ConfigurationName(Tutorial::Tutorials::TransferPatients),
              "TransferPatientsTutorial");
    // This lookup ignores letter case, unlike HasPlayed on the runner, which compares names
    // exactly.
    EXPECT_EQ(Tutorial::TutorialFromName("buildroomstutorial"), Tutorial::Tutorials::BuildRooms);
    EXPECT_EQ(Tutorial::TutorialFromName("BUILDROOMSTutorial"), Tutorial::Tutorials::BuildRooms);
    try {
        (void)Tutorial::TutorialFromName("GardenTutorial");
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        // The message says "Garden", not "GardenTutorial": the ending is cut off before the value
        // is looked up. The exception is std::invalid_argument, so a handler for TutorialException
        // is not written for it.
        EXPECT_STREQ(e.what(), "Unable to find a value for Garden in Tutorial.Tutorials");
    }
}

// The separator is part of each entry, so a trigger has to name the top-level object in full: "UI
// > Shop" passes, "UIRoot > Shop" does not.
constexpr std::string_view kRoots[] = {"HospitalController > ", "PatientController > ",
                                       "StaffController > ", "UI > ", "TutorialLayer > "};
constexpr std::string_view kProcesses[] = {"Observation", "Treatment",  "Recovery",
                                           "Training",    "Production", "Building"};

// Every shipped script reads, carries its tutorial's name and the step names the game jumps to,
// names objects of the game's scene in its triggers, and has a translated text for each of its
// pages in every language.
TEST(TutorialScript, TheShippedScriptsReadAndNameTheStepsTheGameUses) {
    // The order inside a list matters for the tutorials in lockers below: their first entry must
    // be the script's first step. For the others the listed steps just have to exist somewhere in
    // the script.
    const std::map<std::string, std::vector<std::string>> named = {
        {"MainTutorial",
         {"FirstPatient", "AssignToRoom", "WaitForTreatment", "CollectActivity",
          "DescribeActivityPin", "CollectTreatment"}},
        {"BuildRoomsTutorial", {"ClickEmptyRoom", "ClickOnCurrentRoom", "CollectFinishedRoom"}},
        {"PharmacyTutorial", {"YouNeedMedicine", "OpenPharmacy", "CollectProduction"}},
        {"BreakRoomTutorial",
         {"DoctorsAreTired", "CollectBreakRoom", "SendDoctorToBreakRoom", "AddNewDoctor"}},
        {"TrainingTutorial", {"IntroduceTraining", "ReopenDoctorsDialog"}},
        {"PowerPinTutorial", {"DescribeFirstPowerPin"}},
        {"BoosterTutorial", {"ViewShop"}},
        {"TransferPatientsTutorial", {"OpenTransferDialog", "DescribeTransferDialog"}},
        {"SwapRoomsTutorial", {"InvokeSwapRooms", "OpenMainMenu"}},
    };
    std::ifstream sheetFile(QueloTest::ResourcesDir() / "Config" / "Language.txt");
    std::map<std::string, std::string> sheet;
    for (std::string line; std::getline(sheetFile, line);) {
        // A row is stored whole under the text before its first semicolon, so its columns can be
        // counted later. If the sheet cannot be opened the map stays empty, and the lookup of the
        // first page's key reports it.
        sheet[line.substr(0, line.find(';'))] = line;
    }
    const auto firstStep = [](const Configuration& c) { return c.Steps().front().Name(); };
    // The tutorials whose first step takes the tower's input (the camera and the rooms).
    const std::set<std::string> lockers = {"MainTutorial", "BuildRoomsTutorial", "PharmacyTutorial",
                                           "BreakRoomTutorial", "TrainingTutorial"};
    for (const auto& [name, steps] : named) {
        std::ifstream in(QueloTest::ResourcesDir() / "Config" / "Tutorial" / (name + ".json"));
        // A script that cannot be opened stops the whole test, while a missing step further down
        // is merely recorded, so one run can list several of them.
        ASSERT_TRUE(in) << name;
        std::stringstream text;
        text << in.rdbuf();
        const Configuration config = ReadConfiguration(text.str());
        // The name inside the script must equal its file name, because the runner identifies a
        // tutorial by the name it reads from the text.
        EXPECT_EQ(config.Name(), name);
        for (const std::string& step : steps) {
            const auto found = std::find_if(config.Steps().begin(), config.Steps().end(),
                                            [&](const Step& s) { return s.Name() == step; });
            EXPECT_NE(found, config.Steps().end()) << name << " has no step " << step;
        }
        EXPECT_TRUE(config.Steps().front().HasGuide()) << name << ": the first step has a guide";
        if (lockers.count(name) != 0) {
            EXPECT_EQ(firstStep(config), steps.front())
                << name << " starts with the step that locks the input";
        }
        for (const Step& s : config.Steps()) {
            // A trigger names an object from one of the game scene's top-level objects down, or
            // a character's (or room's) object with the kind of process.
            for (const auto& r : s.Requirements()) {
                const std::string& t = r.Trigger();
                const auto kind = static_cast<int>(r.Interaction());
                // The numbers are those of the Interactions enum; 3, for instance, is RoomClick.
                // For 2 to 4 the trigger must be a path from the scene's root, and from 7 up an
                // object followed by a dot and a process. A change to the enum's values has to be
                // carried over to these limits.
                if (kind >= 2 && kind <= 4) {
                    const bool rooted =
                        std::any_of(std::begin(kRoots), std::end(kRoots),
                                    [&](std::string_view root) { return t.starts_with(root); });
                    EXPECT_TRUE(rooted) << name << " " << s.Name() << ": " << t;
                } else if (kind >= 7) {
                    // The last dot is the separator, so an object name may itself contain dots:
                    // "Room.1.Treatment" gives "Treatment".
                    const auto dot = t.rfind('.');
                    // An ASSERT, because with no dot found the substr below would start at 0 and
                    // test the whole trigger as if it were a process.
                    ASSERT_NE(dot, std::string::npos) << name << " " << s.Name() << ": " << t;
                    const std::string process = t.substr(dot + 1);
                    EXPECT_TRUE(std::find(std::begin(kProcesses), std::end(kProcesses), process) !=
                                std::end(kProcesses))
                        << name << " " << s.Name() << ": " << t;
                }
            }
            for (int page = 0; page < s.TextItems(); ++page) {
                // Pages count from zero: a step named YouNeedMedicine with two pages needs
                // tut_YouNeedMedicine_0 and tut_YouNeedMedicine_1. Renaming a step or adding a
                // page therefore calls for matching rows in the sheet.
                const std::string key = "tut_" + s.Name() + "_" + std::to_string(page);
                const auto row = sheet.find(key);
                ASSERT_NE(row, sheet.end()) << key;
                // Nine semicolons separate the key from nine further columns. A new language
                // changes this number.
                EXPECT_EQ(std::count(row->second.begin(), row->second.end(), ';'), 9) << key;
                EXPECT_EQ(row->second.find(";;"), std::string::npos)
                    << key << " has an empty language";
            }
        }
    }
}

/// A step made in code.
Step MakeStep(std::vector<Requirement> requirements, bool tap = false, int pages = 1) {
    // The fields are set directly, without the script reader, so its checks and clamping do not
    // apply to these steps.
    Step s;
    s.name = "S";
    s.tabToContinue = tap;
    s.textItemCount = pages;
    s.requirements = std::move(requirements);
    return s;
}
Requirement Wants(Interactions i, std::string trigger, int amount, bool necessary) {
    Requirement r;
    // The field holds the plain number, as in a script; Interaction() turns it back into the enum.
    r.interaction = static_cast<int>(i);
    r.trigger = std::move(trigger);
    r.amount = amount;
    r.isNecessary = necessary;
    return r;
}

/// Counts what a step announces.
struct StepEvents {
    // Refreshed and Disabled belong to the Step class, not to one object, so a recorder hears
    // every step that acts while it is connected. Create it after the step is set up, and use a
    // new one where the log must start empty.
    StepEvents() {
        connections.push_back(Step::Refreshed.Add([this](Step&) { log += 'R'; }));
        connections.push_back(Step::Disabled.Add([this](Step&) { log += 'D'; }));
    }
    std::string log;
    // Declared after the log so that it is destroyed first: the handlers write to the log and must
    // be disconnected before it goes.
    std::vector<Engine::Connection> connections;
};

TEST(TutorialStep, ReportsAdvanceMatchingRequirementsAndFinishByTheRule_Table) {
    using I = Interactions;
    // The cases spell out the rule for finishing. If there are necessary requirements, they must
    // all be ready and optional ones do not count; if there are none, one ready optional
    // requirement is enough. A report that advances something without finishing gives R, one that
    // finishes gives D alone, and one that changes nothing gives no event. An amount of 0 is ready
    // from the start, but the step still needs a report, even an unrelated one, to notice it.
    const struct {
        const char* what;
        std::vector<Requirement> requirements;
        std::vector<std::pair<I, std::string>> reports;
        std::string events;
    } cases[] = {
        {"a necessary room tap finishes; the optional button only refreshes",
         {Wants(I::RoomClick, "R", 1, true), Wants(I::Button, "B", 1, false)},
         {{I::Button, "B"}, {I::RoomClick, "R"}},
         "RD"},
        {"either of two optional requirements finishes",
         {Wants(I::RoomClick, "R", 1, false), Wants(I::Button, "B", 1, false)},
         {{I::Button, "B"}},
         "D"},
        {"the trigger is compared exactly, letter case too",
         {Wants(I::RoomClick, "Room(left)", 1, true)},
         {{I::RoomClick, "room(left)"}, {I::Button, "Room(left)"}},
         ""},
        {"amount 2 needs two reports; a third finds nothing to count",
         {Wants(I::Button, "B", 2, true), Wants(I::RoomClick, "R", 1, true)},
         {{I::Button, "B"}, {I::Button, "B"}, {I::Button, "B"}},
         "RR"},
        {"a necessary requirement of amount 0 is ready at the first report",
         {Wants(I::Button, "B", 0, true)},
         {{I::Click, ""}},
         "D"},
        {"one report advances every requirement it matches",
         {Wants(I::Button, "B", 1, true), Wants(I::Button, "B", 1, true)},
         {{I::Button, "B"}},
         "D"},
        {"a step without requirements never finishes by itself", {}, {{I::Click, ""}}, ""},
    };
    for (const auto& c : cases) {
        // The requirements are copied into the step, so the counting leaves the table untouched
        // and every case starts from zero.
        Step step = MakeStep(c.requirements);
        StepEvents events;
        for (const auto& [kind, path] : c.reports) {
            // A step receives the action as the enum's name in text, not as its number, so the
            // names of the enum values are part of what makes a report match.
            step.PerformAction(std::string(EnumName(kind)), path, 1, true);
        }
        EXPECT_EQ(events.log, c.events) << c.what;
    }
}

TEST(TutorialStep, AmountsStayBetweenZeroAndTheRequirementsAmount) {
    // The requirement on "C" keeps the step unfinished while "B" is reported more often than it
    // needs.
    Step step = MakeStep(
        {Wants(Interactions::Button, "B", 3, true), Wants(Interactions::Button, "C", 1, true)});
    // The count runs 1, 2, 3 and then stays at 3, because the fourth report finds the requirement
    // already full.
    for (int i = 0; i < 4; ++i) {
        step.PerformAction("Button", "B", 1, true);
    }
    EXPECT_EQ(step.Requirements()[0].CurrentAmount(), 3.0f);
    // The report carries an amount of 5 for a requirement of 1, and the surplus is cut off.
    step.PerformAction(" Button\t", "C", 5, true);  // the action name is trimmed
    EXPECT_EQ(step.Requirements()[1].CurrentAmount(), 1.0f);
    Requirement r = Wants(Interactions::Button, "B", 3, true);
    // Set replaces the value and clamps it on both sides: -2 gives 0 and 7 gives 3. Reaching the
    // full amount is what makes the requirement ready.
    r.Set(-2);
    EXPECT_EQ(r.CurrentAmount(), 0.0f);
    r.Set(7);
    EXPECT_EQ(r.CurrentAmount(), 3.0f);
    EXPECT_TRUE(r.IsReady());
}

TEST(TutorialStep, ATapToContinueStepTurnsOnePagePerReportOfAnyKind) {
    Step step = MakeStep({Wants(Interactions::RoomClick, "R", 1, true)}, true, 3);
    StepEvents events;
    // Neither the action nor the path fits the requirement, yet the page turns: the index goes
    // from 0 to 1. With three pages, two reports refresh the step and the third ends it.
    step.PerformAction("Button", "elsewhere", 1, true);
    EXPECT_EQ(step.TabIndex(), 1);
    step.PerformAction("Click", "", 1, true);
    EXPECT_EQ(step.TabIndex(), 2);
    EXPECT_EQ(events.log, "RR");
    step.PerformAction("Click", "", 1, true);
    EXPECT_EQ(events.log, "RRD") << "done after the last page";
    EXPECT_EQ(step.Requirements()[0].CurrentAmount(), 0.0f) << "its requirements are not counted";

    Step single = MakeStep({}, true, 1);
    // A second recorder, because the first already holds "RRD" and is still connected, so it hears
    // this step as well.
    StepEvents once;
    single.PerformAction("Click", "", 1, true);
    EXPECT_EQ(once.log, "D");
}

TEST(TutorialStep, ExpectsTheInteractionsOfItsRequirementsAndTapsWhenTapToContinue) {
    const Step rooms = MakeStep({Wants(Interactions::RoomClick, "R", 1, true)});
    EXPECT_TRUE(rooms.ExpectsInteraction(Interactions::RoomClick));
    EXPECT_FALSE(rooms.ExpectsInteraction(Interactions::Click));
    // A tap step expects Click even with no requirement that names it, while the step above, which
    // is not one, does not.
    EXPECT_TRUE(MakeStep({}, true).ExpectsInteraction(Interactions::Click));
    // Expecting is narrower than accepting: PerformAction turns a page for a Button report too, as
    // the previous test shows, but ExpectsInteraction does not announce Button for such a step.
    EXPECT_FALSE(MakeStep({}, true).ExpectsInteraction(Interactions::Button));
}

}  // namespace
