/*
 * Checks how a sprite catalogue turns names, ids and characters into picture paths, how often it
 * reads those paths and what it answers when a read fails. The tests before the last one pass in
 * loader functions that fake the reads, so they need no picture files; the last one runs the real
 * resource layer over a temporary folder. The counting loader makes a new sprite on each
 * successful call, which lets equal pointers stand for "kept, not read again". The last test
 * changes the process-wide resources root, so it sets it before the first lookup and clears it at
 * the end.
 */
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include "characters/data/NPCAppearance.h"
#include "core/resources/SpriteResources.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "foundation/Boosts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using QueloHospitalMobile::Boosters::Boosts;
namespace fs = std::filesystem;

// How a character looks, as its record shows it to the catalogue.
struct Look final : NonPlayerCharacter::NPCAppearance {
    // Inside the parentheses `skin` is the parameter, outside it is the member. The skin is owned
    // by the record, but `kind` is kept as a bare pointer.
    Look(const char* kind, NPCAge age, std::string skin)
        : kind(kind), age(age), skin(std::move(skin)) {}
    const char* ClassName() const override { return kind; }
    // The string_view makes this a comparison of text; `==` on two `const char*` would compare
    // addresses.
    bool IsDoctor() const override { return std::string_view(kind) == "DoctorData"; }
    // Fixed, because the avatar paths expected below differ by kind, age and skin alone: even
    // "boy_1" is reported as female.
    NPCGenders Gender() const override { return NPCGenders::Female; }
    NPCAge Age() const override { return age; }
    const std::string& Skin() const override { return skin; }
    // Not owned, so the text must outlive the record; the tests pass string literals, which last
    // for the whole run.
    const char* kind;
    NPCAge age;
    std::string skin;
};

/// A catalogue whose reads are counted. Every path it is asked for holds a picture named after
/// the path, unless the path is in `missing`.
struct CountingCatalogue {
    // Reads per path, counted whether or not a picture was found.
    std::map<std::string, int> spriteReads;
    // One entry per ask, in order and with repeats, so that a second ask for a missing material
    // shows.
    std::vector<std::string> materialReads;
    std::set<std::string> missing;
    // Empty at first, so material lookups answer none. A test may fill it after the catalogue is
    // built, because the loader looks here on each call.
    std::map<std::string, std::shared_ptr<Engine::Material>> materials;
    // Members are built in order and destroyed in reverse, so keeping this one last means the
    // containers its loaders write to exist for its whole life. The loaders capture `this`: a
    // copied or moved object would go on writing into the old one, so build it in place.
    SpriteResources catalogue{SpriteResources::Loaders{
        [this](std::string_view path) -> SpriteResources::SpritePtr {
            ++spriteReads[std::string(path)];
            if (missing.contains(std::string(path))) {
                return nullptr;
            }
            // One pixel of four bytes, made anew per call. Two reads of one path give two
            // different pointers, and a test can tell a kept sprite from one read again.
            return Engine::Sprite::Create(std::make_shared<Engine::Texture>(
                std::string(path), 1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}));
        },
        [this](std::string_view path) -> SpriteResources::MaterialPtr {
            materialReads.emplace_back(path);
            const auto it = materials.find(std::string(path));
            return it != materials.end() ? it->second : nullptr;
        }}};

    // Sums over the paths: one read twice and another read once give 3. Material reads are not
    // included.
    [[nodiscard]] int Reads() const {
        int total = 0;
        for (const auto& [path, count] : spriteReads) {
            total += count;
        }
        return total;
    }
};

TEST(SpriteResources, EachLookupReadsItsPathOnceAndKeepsIt) {
    const Look child("PatientData", NPCAge::Child, "boy_1");
    const Look adult("PatientData", NPCAge::Adult, "woman_3");
    const Look nurse("NurseData", NPCAge::Adult, "nurse_1");
    // Beside the adult nurse this shows that age picks a nurse's folder: "nurse_2" is looked for
    // under Children, "nurse_1" under Patients.
    const Look youngNurse("NurseData", NPCAge::Child, "nurse_2");
    const Look doctor("DoctorData", NPCAge::Adult, "OfficeLady_1");
    // The doctor-attribute pictures are read directly, past the path cache.
    enum Read { ThroughPathCache, Directly };
    struct Case {
        const char* lookup;
        // Takes the catalogue as an argument because the loop below makes a new one for each row.
        std::function<SpriteResources::SpritePtr(SpriteResources&)> call;
        const char* path;
        // Rows that leave this out expect the path cache to hold the picture after the lookup.
        Read read = ThroughPathCache;
    };
    // Several rows pin mappings that the argument does not reveal. Package numbers are not picture
    // numbers: hardcurrency 1 shows Premium_4 and 2 shows Premium_1, 5 and 6 share Premium_5, and
    // medicine 3 shows img_shop_2. The green bar uses the file with blue in its name. A doctor
    // property such as "cardiology", which is no attribute, is taken for a room: its icon is the
    // room's icon, while background and fill are the shared Specification pictures.
    const std::vector<Case> cases = {
        {"Get(SoftCurrency)", [](auto& c) { return c.Get(Sprites::SoftCurrency); },
         "Art/HUD/icon_Coin"},
        {"Get(\"SOFTcurrency\")", [](auto& c) { return c.Get("SOFTcurrency"); },
         "Art/HUD/icon_Coin"},
        {"Get(Books)", [](auto& c) { return c.Get(Sprites::Books); }, "Art/icon_training"},
        {"Get(Inventory)", [](auto& c) { return c.Get(Sprites::Inventory); },
         "Art/HUD/icon_btn_inventory"},
        {"Get(EyeCatcherBlue)", [](auto& c) { return c.Get(Sprites::EyeCatcherBlue); },
         "Art/Icons/BG_EyeCatcher"},
        {"Get(\"MedShopPackage3\")", [](auto& c) { return c.Get("MedShopPackage3"); },
         "Art/MedShop/img_shop_3"},
        {"GetMedicine", [](auto& c) { return c.GetMedicine("MED_Cough"); },
         "Art/Medicines/icon_cough"},
        {"GetDisease", [](auto& c) { return c.GetDisease("Sniffle_Fever"); },
         "Art/Diseases/icon_Sniffle_Fever"},
        {"GetRoomIcon", [](auto& c) { return c.GetRoomIcon("orthopedics"); },
         "Art/RoomIcons/icon_orthopedics"},
        {"GetCareerIcon", [](auto& c) { return c.GetCareerIcon("FirstCure"); },
         "Art/Achievements/icon_ach_FirstCure"},
        {"GetDiseaseBackground", [](auto& c) { return c.GetDiseaseBackground(2); },
         "Art/RoomUI/disease_bg_quality_2"},
        {"GetAvatar(doctor)", [&](auto& c) { return c.GetAvatar(doctor); },
         "Avatars/Staff/OfficeLady_1"},
        {"GetAvatar(child)", [&](auto& c) { return c.GetAvatar(child); }, "Avatars/Children/boy_1"},
        {"GetAvatar(adult)", [&](auto& c) { return c.GetAvatar(adult); },
         "Avatars/Patients/woman_3"},
        {"GetAvatar(nurse)", [&](auto& c) { return c.GetAvatar(nurse); },
         "Avatars/Patients/nurse_1"},
        {"GetAvatar(young nurse)", [&](auto& c) { return c.GetAvatar(youngNurse); },
         "Avatars/Children/nurse_2"},
        {"hardcurrency 1", [](auto& c) { return c.GetShopPackageIcon("hardcurrency", 1); },
         "Art/Shop/IMG_PaymentShop_Premium_4"},
        {"hardcurrency 2", [](auto& c) { return c.GetShopPackageIcon("hardcurrency", 2); },
         "Art/Shop/IMG_PaymentShop_Premium_1"},
        {"hardcurrency 5", [](auto& c) { return c.GetShopPackageIcon("hardcurrency", 5); },
         "Art/Shop/IMG_PaymentShop_Premium_5"},
        {"hardcurrency 6", [](auto& c) { return c.GetShopPackageIcon("hardcurrency", 6); },
         "Art/Shop/IMG_PaymentShop_Premium_5"},
        {"medicine 3", [](auto& c) { return c.GetShopPackageIcon("medicine", 3); },
         "Art/MedShop/img_shop_2"},
        {"boosters 4", [](auto& c) { return c.GetShopPackageIcon("boosters", 4); },
         "Art/Shop/IMG_PaymentShop_Booster_3"},
        {"GetSlotBackground", [](auto& c) { return c.GetSlotBackground(Tints::LightBlue); },
         "Art/Backgrounds/background_SlotLightBlue"},
        {"GetFillBarFill(Yellow)", [](auto& c) { return c.GetFillBarFill(Tints::Yellow); },
         "Art/Quests/bar_fill_yellow_middle"},
        {"GetFillBarFill(Green)", [](auto& c) { return c.GetFillBarFill(Tints::Green); },
         "Art/Quests/bar_fill_blue_middle"},
        {"GetQuestIcon", [](auto& c) { return c.GetQuestIcon("diseaseTreated"); },
         "Art/Quests/icon_DiseaseTreated"},
        {"GetDoctorPropertyIcon(speed)", [](auto& c) { return c.GetDoctorPropertyIcon("speed"); },
         "Art/Icons/DoctorAttributes/icon_AttributeSpeed", Directly},
        {"GetDoctorPropertyIcon(room)",
         [](auto& c) { return c.GetDoctorPropertyIcon("cardiology"); },
         "Art/RoomIcons/icon_cardiology"},
        {"GetDoctorPropertyBackground(STAMINA)",
         [](auto& c) { return c.GetDoctorPropertyBackground("STAMINA"); },
         "Art/Backgrounds/background_AttributeStamina", Directly},
        {"GetDoctorPropertyBackground(room)",
         [](auto& c) { return c.GetDoctorPropertyBackground("cardiology"); },
         "Art/Backgrounds/background_Specification", Directly},
        {"GetDoctorPropertyFill(Skill)", [](auto& c) { return c.GetDoctorPropertyFill("Skill"); },
         "Art/DoctorDialogs/fill_AttributeSkill", Directly},
        {"GetDoctorPropertyFill(room)",
         [](auto& c) { return c.GetDoctorPropertyFill("dentistry"); },
         "Art/DoctorDialogs/fill_Specification", Directly},
        {"GetBoostIcon(Time)", [](auto& c) { return c.GetBoostIcon(Boosts::Time); },
         "Art/Booster/Booster_Icon_ExamineTime"},
        {"GetBoostIcon(Money)", [](auto& c) { return c.GetBoostIcon(Boosts::Money); },
         "Art/Booster/Booster_Icon_ExamineCoins"},
    };
    for (const auto& c : cases) {
        // New for each row, so a picture kept by an earlier row, such as the one that hardcurrency
        // 5 and 6 share, cannot hide a read that is due here.
        CountingCatalogue counted;
        const auto first = c.call(counted.catalogue);
        ASSERT_NE(first, nullptr) << c.lookup;
        EXPECT_EQ(first->Name(), c.path) << c.lookup;
        // The same pointer, not just the same name: a second read would have made another sprite.
        EXPECT_EQ(c.call(counted.catalogue), first) << c.lookup;
        EXPECT_EQ(counted.Reads(), 1) << c.lookup << ": read more than once or more than its path";
        // The path cache holds it too, or has to read it once more.
        const auto byPath = counted.catalogue.GetFromPath(c.path);
        // For a picture that went through the path cache, the pointer is the same and the count
        // stays 1. One read directly is unknown to that cache, so asking by path makes a second
        // sprite and brings the count to 2.
        EXPECT_EQ(byPath == first, c.read == ThroughPathCache) << c.lookup;
        EXPECT_EQ(counted.Reads(), c.read == ThroughPathCache ? 1 : 2) << c.lookup;
    }
}

TEST(SpriteResources, NamesThatShareAPictureShareOneRead) {
    CountingCatalogue counted;
    auto& c = counted.catalogue;
    EXPECT_EQ(c.Get(Sprites::TreatmentTime), c.Get(Sprites::RecoveryTime));
    // Neither the "MED_" prefix nor letter case matters: four spellings end in one read of
    // icon_cough.
    EXPECT_EQ(c.GetMedicine("MED_Cough"), c.GetMedicine("cough"));
    EXPECT_EQ(c.GetMedicine("med_cough"), c.GetMedicine("Cough"));
    // The first spelling picks the file; the second asks under the same lower-cased key.
    const auto career = c.GetCareerIcon("FirstCure");
    EXPECT_EQ(c.GetCareerIcon("FIRSTCURE"), career);
    EXPECT_EQ(career->Name(), "Art/Achievements/icon_ach_FirstCure");
    // count() looks without adding an entry, which operator[] would do.
    EXPECT_EQ(counted.spriteReads.count("Art/Achievements/icon_ach_FIRSTCURE"), 0u);
    // Eight lookups, three reads: one for the two time names, one for cough and one for the career
    // icon.
    EXPECT_EQ(counted.Reads(), 3);
}

// A child's and a grown-up's skin can share a name: each is shown its own picture, whichever of
// the two is asked for first.
TEST(SpriteResources, AChildAndAGrownUpOfOneSkinNameEachSeeTheirOwnPicture) {
    const Look child("PatientData", NPCAge::Child, "Female_1");
    const Look woman("PatientData", NPCAge::Adult, "Female_1");
    // Both orders are needed: if avatars were kept by skin name alone, the second character would
    // be given the first one's picture, and which of the two came out wrong would depend on the
    // order.
    for (const bool childFirst : {true, false}) {
        CountingCatalogue counted;
        auto& c = counted.catalogue;
        const auto first = c.GetAvatar(childFirst ? child : woman);
        const auto second = c.GetAvatar(childFirst ? woman : child);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(c.GetAvatar(child)->Name(), "Avatars/Children/Female_1") << childFirst;
        EXPECT_EQ(c.GetAvatar(woman)->Name(), "Avatars/Patients/Female_1") << childFirst;
        // Four lookups but two reads, one per folder; the repeated ones are answered from what was
        // kept.
        EXPECT_EQ(counted.Reads(), 2) << childFirst;
    }
}

TEST(SpriteResources, MissingPicturesAreKeptAsNone) {
    CountingCatalogue counted;
    auto& c = counted.catalogue;
    // Set after the catalogue is built but before the first lookup; the loader consults the set at
    // each read.
    counted.missing = {"Art/Nothing", "Art/RoomIcons/icon_lost", "Art/FirstPayment/sparkle",
                       "Art/Icons/DoctorAttributes/icon_AttributeSkill"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(c.GetFromPath("Art/Nothing"), nullptr);
        EXPECT_EQ(c.GetRoomIcon("lost"), nullptr);
        // An entry asks again while it is empty, and the path cache answers.
        EXPECT_EQ(c.Get(Sprites::Sparkle), nullptr);
        // This picture is read past the path cache, so the single read expected below means that
        // the attribute lookup itself remembers the empty answer.
        EXPECT_EQ(c.GetDoctorPropertyIcon("skill"), nullptr);
    }
    for (const auto& path : counted.missing) {
        // operator[] adds a zero for a path that was never asked for, so the check fails for too
        // few reads as well as for too many.
        EXPECT_EQ(counted.spriteReads[path], 1) << path;
    }
}

TEST(SpriteResources, DamagedPictureCountsAsMissing) {
    Engine::LogCapture log;
    SpriteResources c{SpriteResources::Loaders{
        [](std::string_view path) -> SpriteResources::SpritePtr {
            // Throws where the counting loader would return null, so the catalogue has to turn the
            // exception into an empty answer itself.
            throw Engine::RenderException("Unable to decode '" + std::string(path) + "'");
        },
        [](std::string_view) -> SpriteResources::MaterialPtr { return nullptr; }}};
    EXPECT_EQ(c.GetDisease("torn"), nullptr);
    // The caller sees only null, so the log is where a damaged picture can be told from an absent
    // one.
    EXPECT_TRUE(log.Contains("Art/Diseases/icon_torn"));
}

// Unlike a missing picture, a missing material is not remembered, so one that turns up later is
// still found.
TEST(SpriteResources, MaterialsAreAskedForAgainOnlyWhileMissing) {
    CountingCatalogue counted;
    auto& c = counted.catalogue;
    EXPECT_EQ(c.GetOverlayShader(), nullptr);
    EXPECT_EQ(c.GetOverlayShader(), nullptr);
    EXPECT_EQ(counted.materialReads.size(), 2u);
    const auto overlay = std::make_shared<Engine::Material>("UIOverlay");
    const auto grey = std::make_shared<Engine::Material>("UIBlackWhite");
    // From here on the loader finds both materials. The next overlay lookup reads it and the one
    // after is answered from what was kept.
    counted.materials = {{"Materials/UIOverlay", overlay}, {"Materials/UIBlackWhite", grey}};
    EXPECT_EQ(c.GetOverlayShader(), overlay);
    EXPECT_EQ(c.GetOverlayShader(), overlay);
    EXPECT_EQ(c.GetBlackAndWhiteShader(), grey);
    EXPECT_EQ(c.GetBlackAndWhiteShader(), grey);
    // Three overlay reads, two that found nothing and one that succeeded, then a single read for
    // the grey material.
    EXPECT_EQ(counted.materialReads,
              (std::vector<std::string>{"Materials/UIOverlay", "Materials/UIOverlay",
                                        "Materials/UIOverlay", "Materials/UIBlackWhite"}));
}

TEST(SpriteResources, LookupsThatCannotAnswer) {
    Engine::LogCapture log;
    CountingCatalogue counted;
    auto& c = counted.catalogue;
    try {
        (void)c.Get("NotAPicture");
        // Reached only if the call did not throw; without it, an accepted name would pass
        // unnoticed.
        ADD_FAILURE() << "an unknown name was accepted";
    } catch (const std::invalid_argument& e) {
        // The message carries the lower-cased name, since names are looked up without regard to
        // case.
        EXPECT_STREQ(e.what(), "Unable to find a entry for notapicture");
    }
    // Only yellow and green bars exist: any other tint is reported each time and stored never.
    for (int i = 0; i < 2; ++i) {
        EXPECT_THROW((void)c.GetFillBarFill(Tints::Pink), std::out_of_range);
    }
    EXPECT_EQ(log.Texts(Engine::LogType::Error),
              (std::vector<std::string>{"Unknown tint 'Pink' for fillbar fill!",
                                        "Unknown tint 'Pink' for fillbar fill!"}));
    EXPECT_THROW((void)c.GetQuestIcon("patientsWaved"), std::out_of_range);
    // A booster value without a picture is answered with null, where an unknown tint or quest
    // throws.
    EXPECT_EQ(c.GetBoostIcon(static_cast<Boosts>(9)), nullptr);
    // None of these lookups got as far as the loader.
    EXPECT_EQ(counted.Reads(), 0);
}

// A template's pictures are what its objects' components name as "sprite", at any depth; each
// is read once however often it is named, and nothing else in the tree is taken for one.
TEST(SpriteResources, ReadPicturesOfATemplateReadsEverySpriteItNamesOnce) {
    CountingCatalogue counted;
    // The tree mixes real names with lookalikes. "pin_a" is named at the top and again two levels
    // down, to be read once. Passed over are a "sprite" that is the number 3, a component that is
    // a plain string, a "sprite" on the object itself rather than on a component, and a text that
    // looks like a path.
    const auto tree =
        std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json::parse(R"({
        "name": "panel_Pin",
        "components": [{"type": "Image", "sprite": "Art/Pins/pin_a"}, {"type": "Button"}],
        "children": [
            {"name": "img_Icon", "components": [{"type": "Image", "sprite": "Art/Pins/icon_b"}],
             "children": [{"name": "img_Deep",
                           "components": [{"type": "SpriteRenderer", "sprite": "Art/Pins/pin_a"},
                                          {"type": "Image", "sprite": 3}, "odd"]}]},
            {"name": "txt_Label", "sprite": "Art/not_a_component",
             "components": [{"type": "Text", "text": "Art/Pins/text"}]},
            {"name": "img_Missing", "components": [{"type": "Image", "sprite": "Art/missing"}]}
        ]})"));
    counted.missing.insert("Art/missing");
    counted.catalogue.ReadPicturesOf(Engine::Template("Prefabs/panel_Pin", tree));
    // An empty template adds no read and does not throw.
    counted.catalogue.ReadPicturesOf(Engine::Template{});
    EXPECT_EQ(counted.spriteReads,
              (std::map<std::string, int>{
                  {"Art/Pins/pin_a", 1}, {"Art/Pins/icon_b", 1}, {"Art/missing", 1}}));
    // The catalogue's own count agrees with the loader's, and it includes the read that found
    // nothing: pin_a, icon_b and missing make 3.
    EXPECT_EQ(counted.catalogue.Reads(), 3u);
}

// The real resource layer: ids from saves and static data are glued into paths, and no id may
// lead a read out of the resources folder.
TEST(SpriteResources, IdsCannotLeadOutOfTheResourcesFolder) {
    Engine::LogCapture log;
    QueloTest::TempDir dir;
    const fs::path root = dir / "resources";
    const fs::path picture = QueloTest::TestDataDir() / "fuzz/texture_decode/small.png";
    fs::create_directories(root / "Art/RoomIcons");
    fs::copy_file(picture, root / "Art/RoomIcons/icon_cardiology.png");
    // The file the ids below try to reach. It is a valid picture, so a read that got there would
    // give a sprite and fail the null checks.
    fs::copy_file(picture, dir / "secret.png");
    Engine::Resources::SetRoot(root);
    SpriteResources c;
    // Without this check, a wrong root or an unreadable picture would make the null answers below
    // pass for the wrong reason.
    ASSERT_NE(c.GetRoomIcon("cardiology"), nullptr) << "the real loading finds a real picture";

    // Four steps up, counted for paths like "Art/RoomIcons/icon_x/..": they cancel "icon_x",
    // RoomIcons, Art and the resources folder.
    const std::string climb = "x/../../../../secret";
    // Three steps are enough here, because the skin is a whole path part after
    // "Avatars/Patients/": they leave Patients, Avatars and the resources folder.
    const Look intruder("PatientData", NPCAge::Adult, "../../../secret");
    struct Case {
        const char* lookup;
        std::function<SpriteResources::SpritePtr()> call;
        // The path the lookup is expected to build, written out by hand; it serves to check the
        // case itself, not the catalogue's answer.
        std::string path;
    };
    const std::vector<Case> cases = {
        {"GetRoomIcon", [&] { return c.GetRoomIcon(climb); }, "Art/RoomIcons/icon_" + climb},
        {"GetDisease", [&] { return c.GetDisease(climb); }, "Art/Diseases/icon_" + climb},
        {"GetMedicine", [&] { return c.GetMedicine(climb); }, "Art/Medicines/icon_" + climb},
        {"GetCareerIcon", [&] { return c.GetCareerIcon(climb); },
         "Art/Achievements/icon_ach_" + climb},
        {"GetAvatar", [&] { return c.GetAvatar(intruder); }, "Avatars/Patients/../../../secret"},
        {"GetDoctorPropertyIcon", [&] { return c.GetDoctorPropertyIcon(climb); },
         "Art/RoomIcons/icon_" + climb},
    };
    for (const auto& k : cases) {
        // Followed literally, the path would reach the picture beside the resources folder.
        fs::path reached = root / k.path;
        // `+=` appends the text to the last part, whereas `/=` would add a new part named ".png".
        reached += ".png";
        ASSERT_EQ(reached.lexically_normal(), (dir / "secret.png").lexically_normal()) << k.lookup;
        EXPECT_EQ(k.call(), nullptr) << k.lookup;
    }
    // No steps up are needed here: joining a root with an absolute path through `/` drops the root
    // and leaves the absolute path.
    EXPECT_EQ(c.GetFromPath((dir / "secret").string()), nullptr) << "an absolute path";
    // Shows that at least one null came from a refusal and not merely from a file that was not
    // found.
    EXPECT_TRUE(log.Contains("Refused resource path"));
    // Puts back an empty root, so that tests run later in this process do not look into the
    // temporary folder.
    Engine::Resources::SetRoot({});
}

}  // namespace
