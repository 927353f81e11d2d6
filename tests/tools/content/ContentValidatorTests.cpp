/*
 * Checks the content validator from both sides: sound content must give an empty problem list, and
 * content with one known fault must give a line that describes it. Faulty sets are built by
 * ValidateWithOverlay, which copies the minimal fixture into a temporary folder and lays one
 * case's files over it, so the fixture itself stays untouched. The parameterized test then
 * searches the returned lines for the case's text. The last test hands over a folder with no
 * content in it.
 */
#include "ContentValidator.h"
#include "EnginePictureReader.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Ends each line with a newline so that a failed check prints the whole problem list, one problem
// per row. An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line + "\n";
    }
    return text;
}

fs::path ContentFixtures() {
    return QueloTest::TestDataDir() / "content";
}

// The small but complete content set the broken cases start from, with what its "game" needs.
fs::path MinimalResources() {
    return ContentFixtures() / "minimal" / "resources";
}
fs::path MinimalRequirements() {
    return ContentFixtures() / "minimal" / "requirements";
}

// Runs the validator on the minimal content with one case's files laid over it.
std::vector<std::string> ValidateWithOverlay(const std::string& overlay) {
    // Declared first and so destroyed last, after the validator that reads from the copy below it.
    QueloTest::TempDir dir;
    const auto resources = dir / "resources";
    fs::copy(MinimalResources(), resources, fs::copy_options::recursive);
    // Merges the overlay into the copy. Without overwrite_existing, fs::copy would throw on the
    // first file that the minimal set already has. An overlay can replace or add files but cannot
    // take one away, so a case about something missing has to bring a changed file that lacks it.
    fs::copy(ContentFixtures() / overlay, resources,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The requirements come straight from the fixture; an overlay changes only the resources.
    QueloTools::ContentValidator validator(resources, MinimalRequirements());
    validator.SetPictureReader(QueloTools::EnginePictureReader());
    return validator.Run();
}

TEST(ContentValidator, ShippedContent_IsSound) {
    QueloTools::ContentValidator validator(QueloTest::ResourcesDir(), QH_CONTENT_REQUIREMENTS_DIR);
    validator.SetPictureReader(QueloTools::EnginePictureReader());
    const auto problems = validator.Run();
    // EXPECT rather than ASSERT, so the record count below is still checked when problems were
    // found. That count keeps an empty problem list from passing when hardly anything was read.
    EXPECT_TRUE(problems.empty()) << Joined(problems);
    // Nineteen tables with the level table alone holding 170 records.
    EXPECT_GT(validator.RecordCount(), 170u);
}

TEST(ContentValidator, MinimalFixture_IsSound) {
    // No picture reader is set here, unlike in the other two places that expect or provoke picture
    // checks, and the run must still end without problems.
    QueloTools::ContentValidator validator(MinimalResources(), MinimalRequirements());
    const auto problems = validator.Run();
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// The overlay is both the folder name below the content fixtures and the last part of the test's
// name. It must therefore be unique among the cases and hold only letters, digits and underscores,
// as GoogleTest demands of parameter names.
struct BrokenCase {
    const char* overlay;
    const char* expected;  // the problem line must contain this, naming the record at fault
};

// GoogleTest finds this through the parameter's namespace and prints the overlay name in place of
// the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.overlay;
}

class ContentValidatorBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(ContentValidatorBroken, NamesTheRecordAtFault) {
    const auto problems = ValidateWithOverlay(GetParam().overlay);
    ASSERT_FALSE(problems.empty()) << "no problem found for " << GetParam().overlay;
    bool found = false;
    for (const auto& problem : problems) {
        // One matching line is enough. A single fault may well cause further problem lines, and
        // those do not fail the case.
        found = found || problem.find(GetParam().expected) != std::string::npos;
    }
    EXPECT_TRUE(found) << "expected a line containing: " << GetParam().expected << "\ngot:\n"
                       << Joined(problems);
}

// The expected texts are matched as substrings, so they must follow the validator's wording letter
// for letter, quotes included. The lambda at the end names the tests, so the first one runs as
// Cases/ContentValidatorBroken.NamesTheRecordAtFault/dangling_reference and can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentValidatorBroken,
    testing::Values(
        BrokenCase{"dangling_reference",
                   "Medicines(med_ortho): productionRoom \"pharmacy_b\" is no room id"},
        BrokenCase{"missing_constant", "Constants: missing constant \"FreeRoom\""},
        BrokenCase{"missing_initial_medicines",
                   "MedicineQualities(2): missing constant \"InitialMedicines2\""},
        BrokenCase{"falling_experience", "Levels(level_3): xPtotal 30 does not rise"},
        BrokenCase{"misspelt_field", "Diseases(sprain): unknown field \"unlocklevel\""},
        BrokenCase{"null_before_entry",
                   "Levels(level_2): currency: \"null\" stands before \"SoftCurrency\""},
        BrokenCase{"missing_translation", "the key \"room_ortho\" has no pl text"},
        BrokenCase{"missing_placeholder_constant", "names the missing constant \"LobbyTime\""},
        BrokenCase{"dangling_goal", "Quests(q1): goal \"g_cure\" is no quest goal id"},
        BrokenCase{"capital_id", "Diseases(Flu): id must be lower case"},
        BrokenCase{"disease_in_pharmacy",
                   "Diseases(flu): room \"pharmacy_a\" is not a treatment room"},
        BrokenCase{"no_closing_book_goal", "needs a DoctorsHire goal paying exactly 5 Books"},
        BrokenCase{"quest_too_early",
                   "Quests(q1): goal \"g_observe\" counts diseaseObserved, "
                   "which cannot happen at level 1"},
        BrokenCase{"room_without_patients",
                   "Rooms(ortho): no disease of this room is unlocked when it opens at level 2"},
        BrokenCase{"animations_missing_doctor_path",
                   "Rooms(gp): needs 1 patient and 1 doctor walking paths (mirrorable enter "
                   "paths), has 1 and 0"},
        BrokenCase{"animations_zero_time",
                   "Animations(ortho/ortho_patient_0): a transition time is not above 0"},
        BrokenCase{"missing_picture",
                   "Pictures: Art/Pins/pin_nowhere (named by Prefabs/Widget.json) is missing"},
        BrokenCase{"missing_material_picture",
                   "Pictures: Art/Tower/wall_nowhere (named by Materials/Wall.json) is missing"},
        BrokenCase{"missing_sheet_picture",
                   "Pictures: Art/Characters/Staff/Walker_nowhere (named by Skeletons/Walker.json) "
                   "is missing"},
        BrokenCase{"undecodable_picture",
                   "Pictures: Art/Diseases/icon_flu (named by Pictures.txt) cannot be decoded"},
        BrokenCase{"animations_queue_on_door",
                   "Animations(waitingqueue/waitingqueue): its first point stands on the door "
                   "\"room_r_door\""}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.overlay); });

// All four texts must come out of a single run, so the validator has to go on after the first
// missing table and still report the language sheet and the name list.
TEST(ContentValidator, MissingFolder_ReportsEveryMissingFile) {
    QueloTest::TempDir dir;
    QueloTools::ContentValidator validator(dir.Path(), MinimalRequirements());
    const auto problems = Joined(validator.Run());
    EXPECT_NE(problems.find("Rooms: table file"), std::string::npos) << problems;
    EXPECT_NE(problems.find("Constants: table file"), std::string::npos) << problems;
    EXPECT_NE(problems.find("Language: the sheet"), std::string::npos) << problems;
    EXPECT_NE(problems.find("Names: the list"), std::string::npos) << problems;
}

}  // namespace
