// Writes the balancing tables that follow from the room plan: Rooms, Diseases, Medicines,
// Upgrades and Levels. The plan (which room opens at which level, which pharmacy makes which
// medicine, which disease belongs to which room) lives here; prices, times and rewards come from
// the curves below so that the whole game from level 1 to the level cap keeps one pace.
//
//   quelo-generate-content <output folder>
//
// The output is committed under resources/Config/Assets; rerun after changing the plan.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

constexpr int kMaxLevel = 170;

struct DiseasePlan {
    const char* id;
    int unlockLevel;
};

struct RoomPlan {
    const char* id;
    const char* type;               // "treatment", "pharmacy", "general" or "cantbebuild"
    std::vector<int> copies;        // unlock level of the first, second, ... copy
    std::vector<const char*> ages;  // patients the room receives
    double priceFactor;             // relative to a treatment room of the same level
    const char* pharmacy;           // producing pharmacy of the room's medicine, or nullptr
    std::vector<DiseasePlan> diseases;
};

// Treatment rooms first, in the order their first copy opens; each pharmacy makes the medicines
// of exactly two treatment rooms.
const std::vector<RoomPlan> kTreatmentRooms = {
    {"general_medical_practice",
     "treatment",
     {1, 3, 12, 24, 40, 60, 85, 110},
     {"Adult", "Child"},
     1.0,
     "pharmacy_04",
     {{"barfritis", 1},
      {"sniffle_fever", 1},
      {"dizzy_spells", 3},
      {"chronic_yawning", 7},
      {"hiccup_storm", 65}}},
    {"orthopedics",
     "treatment",
     {2, 12, 28, 50, 75, 100},
     {"Adult"},
     1.0,
     "pharmacy_04",
     {{"wobbly_knee", 2}, {"stiff_neck", 4}, {"bent_spine", 14}, {"rubber_bones", 70}}},
    {"dermatology",
     "treatment",
     {6, 17, 32, 55, 80, 105},
     {"Adult"},
     1.0,
     "pharmacy_01",
     {{"spotted_skin", 6}, {"itchy_scales", 9}, {"rainbow_rash", 21}, {"glowing_skin", 75}}},
    {"psychotherapy",
     "treatment",
     {8, 20, 36, 58, 85, 110},
     {"Adult"},
     1.0,
     "pharmacy_01",
     {{"mood_swings", 8}, {"stage_fright", 11}, {"mirror_phobia", 26}, {"monday_blues", 80}}},
    {"children_ward",
     "treatment",
     {11, 22, 42, 65, 90, 115},
     {"Child"},
     1.0,
     "pharmacy_02",
     {{"tummy_ache", 11}, {"bubble_pox", 15}, {"growing_pains", 29}, {"fidget_fever", 85}}},
    {"ear_nose_throat",
     "treatment",
     {13, 26, 46, 70, 95, 120},
     {"Adult", "Child"},
     1.0,
     "pharmacy_02",
     {{"blocked_ears", 13}, {"squeaky_voice", 17}, {"whistling_nose", 31}, {"echo_ears", 90}}},
    {"ophthalmology",
     "treatment",
     {16, 30, 52, 75, 100, 125},
     {"Adult"},
     1.0,
     "pharmacy_03",
     {{"blurry_eyes", 16}, {"winking_tic", 19}, {"colour_confusion", 34}, {"starry_eyes", 95}}},
    {"cardiology",
     "treatment",
     {18, 33, 56, 80, 105, 130},
     {"Adult"},
     1.0,
     "pharmacy_03",
     {{"racing_heart", 18}, {"heart_flutter", 23}, {"broken_heart", 38}, {"drum_heart", 100}}},
    {"gastroenterology",
     "treatment",
     {22, 38, 60, 85, 110, 135},
     {"Adult"},
     1.0,
     "pharmacy_05",
     {{"bloated_belly", 22}, {"rumbling_stomach", 27}, {"chili_burn", 41}, {"pretzel_gut", 105}}},
    {"neurology",
     "treatment",
     {25, 42, 65, 90, 115, 140},
     {"Adult"},
     1.0,
     "pharmacy_05",
     {{"forgetfulness", 25}, {"twitchy_fingers", 30}, {"brain_freeze", 44}, {"sleepwalking", 110}}},
    {"pulmonology",
     "treatment",
     {30, 48, 70, 95, 120, 145},
     {"Adult"},
     1.0,
     "pharmacy_06",
     {{"wheezing", 30}, {"endless_cough", 35}, {"balloon_lungs", 48}, {"dragon_breath", 115}}},
    {"urology",
     "treatment",
     {34, 52, 75, 100, 125, 150},
     {"Adult"},
     1.0,
     "pharmacy_06",
     {{"kidney_pebbles", 34}, {"night_runs", 39}, {"bladder_bubbles", 52}, {"fizzy_kidneys", 120}}},
    {"dentistry",
     "treatment",
     {40, 58, 80, 105, 130, 155},
     {"Adult", "Child"},
     1.0,
     "pharmacy_07",
     {{"toothache", 40}, {"chattering_teeth", 45}, {"sweet_tooth", 56}, {"wobbly_tooth", 125}}},
    {"allergology",
     "treatment",
     {45, 64, 85, 110, 135, 160},
     {"Adult"},
     1.0,
     "pharmacy_07",
     {{"pollen_sneeze", 45}, {"fur_allergy", 50}, {"nut_alarm", 60}, {"sunlight_sneeze", 130}}},
};

// Rooms that treat no disease of their own. The first break room opens at level 2, before the
// first doctor has used up the stamina a new doctor starts with: without one a tired doctor cannot
// rest. The lobby and the roof stand in every tower and are never built; their price is out of
// reach so that they never count as buildable.
const std::vector<RoomPlan> kOtherRooms = {
    {"break", "general", {2, 14, 30, 50, 80, 115}, {"Adult"}, 0.8, nullptr, {}},
    {"pharmacy_04", "pharmacy", {5}, {"Adult"}, 1.5, nullptr, {}},
    {"waiting", "general", {7, 35, 70}, {"Adult", "Child"}, 0.6, nullptr, {}},
    {"pharmacy_01", "pharmacy", {9}, {"Adult"}, 1.5, nullptr, {}},
    {"observation", "general", {10, 27, 50, 90}, {"Adult", "Child"}, 0.9, nullptr, {}},
    {"pharmacy_02", "pharmacy", {12}, {"Adult"}, 1.5, nullptr, {}},
    {"investigation", "general", {15}, {"Adult", "Child"}, 2.0, nullptr, {}},
    {"pharmacy_03", "pharmacy", {19}, {"Adult"}, 1.5, nullptr, {}},
    {"investive_care_unit", "general", {20, 65}, {"Adult", "Child"}, 2.0, nullptr, {}},
    {"pharmacy_05", "pharmacy", {27}, {"Adult"}, 1.5, nullptr, {}},
    {"pharmacy_06", "pharmacy", {37}, {"Adult"}, 1.5, nullptr, {}},
    {"pharmacy_07", "pharmacy", {47}, {"Adult"}, 1.5, nullptr, {}},
};

const char* const kFixedRooms[] = {"lobby", "roof"};
constexpr int kFixedRoomPrice = 999999;

int RoundTo(double value, int step) {
    return static_cast<int>(std::lround(value / step)) * step;
}

// The soft currency one cured patient of a disease opening at level u pays before its quality.
int BaseReward(int u) {
    return RoundTo(30.0 + 10.0 * u + 0.2 * u * u, 5);
}
int ExperienceReward(int u) {
    return static_cast<int>(std::lround(6.0 + 1.5 * u + 0.015 * u * u));
}
// Treatments grow longer with the level, up to an hour; later diseases pay more instead.
int TreatmentTime(int u) {
    return std::min(3600, RoundTo(60.0 * std::pow(1.055, u - 1), 10));
}

// A room costs about ten cures of the patients that arrive when it opens.
int RoomPrice(int u, double factor) {
    return std::max(100, RoundTo(10.0 * BaseReward(u) * factor, 50));
}
int BuildDuration(int u) {
    return std::min(28800, RoundTo(60.0 * std::pow(1.075, u - 1), 10));
}

// Experience from level l - 1 to level l.
int LevelStep(int l) {
    return RoundTo(20.0 * std::pow(l - 1, 1.35) + 20.0, 10);
}

std::string Join(const std::vector<Json>& records) {
    std::string text = "[\n";
    for (std::size_t i = 0; i < records.size(); ++i) {
        text += "  " + records[i].dump();
        text += i + 1 < records.size() ? ",\n" : "\n";
    }
    return text + "]\n";
}

void Write(const std::filesystem::path& folder, const std::string& table,
           const std::vector<Json>& records) {
    const auto path = folder / (table + ".json");
    std::ofstream out(path, std::ios::binary);
    out << Join(records);
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

Json RoomRecord(const RoomPlan& room, int unlock, int price, const char* currency) {
    Json ages = Json::array();
    for (const char* age : room.ages) {
        ages.push_back(age);
    }
    const std::string id = room.id;
    return Json{{"id", id},
                {"type", room.type},
                {"name", "room_" + id},
                {"unlockLevel", unlock},
                {"price", price},
                {"currency", currency},
                {"buildDuration", BuildDuration(unlock)},
                {"patientAge", ages},
                {"patientAnimation", id},
                {"doctorAnimation", id == "dermatology" ? "dermatology_laser" : id}};
}

std::vector<Json> Rooms() {
    struct Entry {
        int unlock;
        int order;
        Json record;
    };
    std::vector<Entry> entries;
    int order = 0;
    auto add = [&](const RoomPlan& room) {
        for (std::size_t copy = 0; copy < room.copies.size(); ++copy) {
            const int unlock = room.copies[copy];
            // Later copies of a room cost more than the level alone would say, so that a tower
            // grows wider rather than filling with one kind of room.
            const double factor = room.priceFactor * (1.0 + 0.25 * static_cast<double>(copy));
            entries.push_back(
                {unlock, order++,
                 RoomRecord(room, unlock, RoomPrice(unlock, factor), "SoftCurrency")});
        }
    };
    for (const auto& room : kTreatmentRooms) {
        add(room);
    }
    for (const auto& room : kOtherRooms) {
        add(room);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.unlock < b.unlock; });
    std::vector<Json> records;
    for (const char* id : kFixedRooms) {
        RoomPlan fixed{id, "cantbebuild", {1}, {"Adult", "Child"}, 1.0, nullptr, {}};
        auto record = RoomRecord(fixed, 1, kFixedRoomPrice, "HardCurrency");
        record["buildDuration"] = 0;
        records.push_back(record);
    }
    for (auto& entry : entries) {
        records.push_back(entry.record);
    }
    return records;
}

std::vector<Json> Diseases() {
    std::vector<std::pair<int, Json>> entries;
    for (const auto& room : kTreatmentRooms) {
        for (const auto& disease : room.diseases) {
            const std::string id = disease.id;
            const int u = disease.unlockLevel;
            // The first patient of a new game is treated during the introduction; keep it short.
            const int time = id == "barfritis" ? 30 : TreatmentTime(u);
            entries.push_back({u, Json{{"id", id},
                                       {"type", "disease"},
                                       {"name", "disease_" + id},
                                       {"room", room.id},
                                       {"unlockLevel", u},
                                       {"baseReward", BaseReward(u)},
                                       {"xPReward", ExperienceReward(u)},
                                       {"treatmentTime", time},
                                       {"patientIsFemale", 0.5}}});
        }
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Json> records;
    for (auto& entry : entries) {
        records.push_back(entry.second);
    }
    return records;
}

std::vector<Json> Medicines() {
    std::vector<Json> records;
    for (const auto& room : kTreatmentRooms) {
        const int u = room.copies.front();
        const std::string id = std::string("med_") + room.id;
        records.push_back(Json{{"id", id},
                               {"type", "medicine"},
                               {"name", id},
                               {"room", room.id},
                               {"productionRoom", room.pharmacy},
                               {"baseProductionTime", RoundTo(120.0 + 20.0 * u, 10)},
                               {"productionPriceModifier", 1 + u / 8}});
    }
    return records;
}

std::vector<Json> Upgrades() {
    std::vector<Json> records;
    // Units per production at each production level, and how many levels after the pharmacy
    // opens each step becomes available.
    const int capacity[] = {2, 3, 4, 5, 6, 8};
    const int delay[] = {0, 2, 6, 12, 20, 32};
    for (const auto& room : kOtherRooms) {
        if (std::string(room.type) != "pharmacy") {
            continue;
        }
        const int opens = room.copies.front();
        const int roomPrice = RoomPrice(opens, room.priceFactor);
        for (int tier = 1; tier <= 6; ++tier) {
            char id[64];
            std::snprintf(id, sizeof id, "%s_slot_%d", room.id, tier);
            records.push_back(Json{{"id", id},
                                   {"type", "slotcapacity"},
                                   {"name", id},
                                   {"target", room.id},
                                   {"unlockLevel", std::min(kMaxLevel, opens + delay[tier - 1])},
                                   {"tier", tier},
                                   {"value", capacity[tier - 1]},
                                   {"price", tier == 1 ? 0 : RoundTo(roomPrice * 0.5 * tier, 50)},
                                   {"currency", "SoftCurrency"}});
        }
    }
    struct Step {
        int unlock, capacity, price;
    };
    const Step inventory[] = {{1, 20, 0},       {5, 30, 500},     {10, 45, 1500},
                              {18, 60, 4000},   {28, 80, 9000},   {40, 100, 20000},
                              {55, 130, 40000}, {75, 160, 80000}, {100, 200, 150000}};
    int tier = 1;
    for (const auto& step : inventory) {
        char id[32];
        std::snprintf(id, sizeof id, "inventory_%d", tier);
        records.push_back(Json{{"id", id},
                               {"type", "inventoryupgrade"},
                               {"name", id},
                               {"target", ""},
                               {"unlockLevel", step.unlock},
                               {"tier", tier},
                               {"value", step.capacity},
                               {"price", step.price},
                               {"currency", "SoftCurrency"}});
        ++tier;
    }
    return records;
}

std::vector<Json> Levels() {
    // Medicines handed out when a treatment room first opens, so that the new room's first
    // patients can be sped up before its pharmacy exists.
    std::map<int, std::vector<std::string>> newRooms;
    for (const auto& room : kTreatmentRooms) {
        newRooms[room.copies.front()].push_back(room.id);
    }
    std::vector<Json> records;
    long total = 0;
    for (int level = 1; level <= kMaxLevel; ++level) {
        Json currency = Json::array();
        Json amounts = Json::array();
        Json items = Json::array();
        Json itemAmounts = Json::array();
        if (level > 1) {
            total += LevelStep(level);
            const bool tenth = level % 10 == 0;
            currency.push_back("SoftCurrency");
            amounts.push_back(RoundTo(100.0 + 40.0 * level, 10));
            currency.push_back("HardCurrency");
            amounts.push_back(tenth ? 10 : 2);
            // Books pay for training, which opens at level 7.
            const int books = level < 6 ? 0 : level == 6 ? 2 : (level % 5 == 0 ? 4 : 1);
            if (books > 0) {
                currency.push_back("Books");
                amounts.push_back(books);
            }
            if (newRooms.count(level) != 0) {
                for (const auto& room : newRooms[level]) {
                    items.push_back("med_" + room + ":2");
                    itemAmounts.push_back(5);
                }
            }
            if (tenth) {
                items.push_back("med_general_medical_practice:3");
                itemAmounts.push_back(3);
            }
        }
        // Unused entries are written as "null" after the real ones.
        while (currency.size() < 3) {
            currency.push_back("null");
            amounts.push_back(0);
        }
        while (items.size() < 2) {
            items.push_back("null");
            itemAmounts.push_back(0);
        }
        char id[16];
        std::snprintf(id, sizeof id, "level_%d", level);
        records.push_back(Json{{"id", id},
                               {"type", "level"},
                               {"name", id},
                               {"level", level},
                               {"xPtotal", total},
                               {"currency", currency},
                               {"currencyAmount", amounts},
                               {"items", items},
                               {"itemAmount", itemAmounts}});
    }
    return records;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quelo-generate-content <output folder>\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        Write(folder, "Rooms", Rooms());
        Write(folder, "Diseases", Diseases());
        Write(folder, "Medicines", Medicines());
        Write(folder, "Upgrades", Upgrades());
        Write(folder, "Levels", Levels());
    } catch (const std::exception& failure) {
        std::cerr << "quelo-generate-content: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
