/*
 * Checks the game's JSON content tables against a fixed schema and against the rules that tie the
 * tables together, and returns the problems as readable messages. Run clears the state of an
 * earlier run, loads the tables, and then calls the checks one after another on the loaded
 * records. Checks report through Fail and carry on, so one run can show many problems. The records
 * are shared through Table and Find, which treat a table that failed to load as empty. While
 * walking the records, several checks also note the translation keys they need through RequireKey.
 */
#include "ContentValidator.h"

#include "ContentHelpers.h"

#include <fstream>
#include <sstream>

namespace QueloTools {

using namespace Content;

namespace {

// The JSON types a field may have. Float also takes whole numbers, but Int refuses 1.0, because
// the parser stores that as a floating-point value.
enum class Kind { Int, Float, Text, Bool, Texts, Ints };

struct Field {
    const char* name;
    Kind kind;
};

// Every table's serialised fields besides id, type and name, as the game's reader knows them.
const std::map<std::string, std::vector<Field>>& Schemas() {
    // Built once, on first use. The keys serve both as table names and as file names without
    // ".json", so an entry added here makes LoadTables expect a new file and CheckShapes demand
    // each listed field in every record.
    static const std::map<std::string, std::vector<Field>> schemas = {
        {"Rooms",
         {{"unlockLevel", Kind::Int},
          {"price", Kind::Int},
          {"currency", Kind::Text},
          {"buildDuration", Kind::Int},
          {"patientAge", Kind::Texts},
          {"patientAnimation", Kind::Text},
          {"doctorAnimation", Kind::Text}}},
        {"Diseases",
         {{"room", Kind::Text},
          {"unlockLevel", Kind::Int},
          {"baseReward", Kind::Int},
          {"xPReward", Kind::Int},
          {"treatmentTime", Kind::Int},
          {"patientIsFemale", Kind::Float}}},
        {"DiseaseQualities",
         {{"rewardModifier", Kind::Float},
          {"spawnInitial", Kind::Float},
          {"spawnDefault", Kind::Float},
          {"qualityValue", Kind::Int}}},
        {"Medicines",
         {{"room", Kind::Text},
          {"productionRoom", Kind::Text},
          {"baseProductionTime", Kind::Int},
          {"productionPriceModifier", Kind::Int}}},
        {"MedicineQualities",
         {{"bonusTimeFactor", Kind::Float},
          {"productionTimeModifier", Kind::Float},
          {"baseProductionPrice", Kind::Int},
          {"productionPriceCurrency", Kind::Text},
          {"producible", Kind::Bool}}},
        {"DoctorAttributes",
         {{"maxUpgrades", Kind::Int}, {"bonusValue", Kind::Float}, {"value", Kind::Float}}},
        {"DoctorLevels",
         {{"level", Kind::Int},
          {"trainingPrice", Kind::Int},
          {"retrainingPriceHC", Kind::Int},
          {"retrainingPriceBooks", Kind::Int},
          {"trainingDuration", Kind::Float}}},
        {"Processes",
         {{"value", Kind::Int},
          {"price", Kind::Int},
          {"currency", Kind::Text},
          {"duration", Kind::Int}}},
        {"Upgrades",
         {{"target", Kind::Text},
          {"unlockLevel", Kind::Int},
          {"tier", Kind::Int},
          {"value", Kind::Int},
          {"price", Kind::Int},
          {"currency", Kind::Text}}},
        {"Levels",
         {{"level", Kind::Int},
          {"xPtotal", Kind::Int},
          {"currency", Kind::Texts},
          {"currencyAmount", Kind::Ints},
          {"items", Kind::Texts},
          {"itemAmount", Kind::Ints}}},
        {"Quests",
         {{"unlockLevel", Kind::Int},
          {"slot", Kind::Int},
          {"completedRewardAmount", Kind::Int},
          {"completeRewardType", Kind::Text},
          {"goals", Kind::Texts}}},
        {"QuestGoals",
         {{"condition", Kind::Text},
          {"conditionAmount", Kind::Int},
          {"conditionParameters", Kind::Texts},
          {"rewardAmount", Kind::Int},
          {"rewardType", Kind::Text}}},
        {"PaymentOffers",
         {{"isDynamic", Kind::Bool},
          {"start", Kind::Text},
          {"duration", Kind::Float},
          {"price", Kind::Float},
          {"currency", Kind::Text},
          {"rewards", Kind::Texts},
          {"sale", Kind::Float}}},
        {"PaymentRewards",
         {{"isDynamic", Kind::Bool}, {"amount", Kind::Int}, {"currency", Kind::Text}}},
        {"PaymentSales",
         {{"duration", Kind::Float},
          {"paymentOffersBase", Kind::Texts},
          {"paymentOffersSale", Kind::Texts},
          {"trigger", Kind::Text},
          {"values", Kind::Float},
          {"repeatable", Kind::Bool}}},
        {"Achievements",
         {{"tier", Kind::Int},
          {"condition", Kind::Text},
          {"conditionAmount", Kind::Int},
          {"rewardType", Kind::Text},
          {"rewardAmount", Kind::Int}}},
        {"Conditions", {{"visibility", Kind::Text}}},
        {"DailyLoginRewards", {{"day", Kind::Int}, {"currency", Kind::Text}, {"value", Kind::Int}}},
        {"Constants", {{"key", Kind::Text}, {"value", Kind::Float}}},
    };
    return schemas;
}

// Tells whether a value has the JSON type of its field; ranges and meaning are left to the later
// checks. An empty array passes for both array kinds.
bool Matches(const nlohmann::json& value, Kind kind) {
    switch (kind) {
        case Kind::Int:
            return value.is_number_integer();
        case Kind::Float:
            return value.is_number();
        case Kind::Text:
            return value.is_string();
        case Kind::Bool:
            return value.is_boolean();
        case Kind::Texts:
        case Kind::Ints:
            if (!value.is_array()) {
                return false;
            }
            for (const auto& entry : value) {
                // Both array kinds share this loop, and a single entry of the wrong type rejects
                // the whole array.
                if (kind == Kind::Texts ? !entry.is_string() : !entry.is_number_integer()) {
                    return false;
                }
            }
            return true;
    }
    return false;
}

// The wording completes the sentence "field ... must be ..." in CheckShapes.
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Int:
            return "an integer";
        case Kind::Float:
            return "a number";
        case Kind::Text:
            return "a text";
        case Kind::Bool:
            return "true or false";
        case Kind::Texts:
            return "an array of texts";
        case Kind::Ints:
            return "an array of integers";
    }
    return "?";
}

// Table returns a reference, so a table without records needs an object that outlives the call.
const std::vector<nlohmann::json>& Empty() {
    static const std::vector<nlohmann::json> empty;
    return empty;
}

}  // namespace

ContentValidator::ContentValidator(std::filesystem::path resourcesFolder,
                                   std::filesystem::path requirementsFolder)
    : resources(std::move(resourcesFolder)), requirements(std::move(requirementsFolder)) {}

// Loading has to come first, as the checks read only what it stored. The checks that call
// RequireKey must stay ahead of any use of the collected keys.
std::vector<std::string> ContentValidator::Run() {
    problems.clear();
    tables.clear();
    constantNames.clear();
    neededKeys.clear();
    recordCount = 0;
    pictureCount = 0;
    LoadTables();
    CheckShapes();
    CheckIds();
    CheckRooms();
    CheckDiseasesAndQualities();
    CheckMedicines();
    CheckUpgrades();
    CheckLevels();
    CheckQuests();
    CheckCommerce();
    CheckProgressTables();
    CheckConstants();
    CheckTranslations();
    CheckNames();
    CheckAnimations();
    CheckPictures();
    return problems;
}

// Builds messages such as "Rooms(er): empty id". Records in Constants are named by their key when
// they have no id; if neither is there, the parentheses stay empty.
void ContentValidator::Fail(const std::string& table, const Json& record,
                            const std::string& message) {
    const auto id = record.is_object() ? Str(record, "id") : std::string();
    const auto key =
        table == "Constants" && record.is_object() ? Str(record, "key") : std::string();
    problems.push_back(table + "(" + (id.empty() ? key : id) + "): " + message);
}

// An unknown or unloaded table reads as empty, so loops over it simply do nothing.
const std::vector<ContentValidator::Json>& ContentValidator::Table(const std::string& name) const {
    const auto it = tables.find(name);
    return it == tables.end() ? Empty() : it->second;
}

// Walks the table and returns the first match, which for Rooms is the first of possibly several
// copies. Only the record's id is lower-cased, so the caller must pass a lower-case id: "ER" never
// matches a record "er". The pointer leads into the loaded tables and must not be kept across
// another Run.
const ContentValidator::Json* ContentValidator::Find(const std::string& table,
                                                     const std::string& id) const {
    for (const auto& record : Table(table)) {
        if (Id(record) == id) {
            return &record;
        }
    }
    return nullptr;
}

bool ContentValidator::HasRecord(const std::string& table, const std::string& id) const {
    return Find(table, id) != nullptr;
}

// Reads a requirements file into trimmed lines, leaving out blank lines and those starting with #.
// An unreadable file is reported and yields an empty list, so the caller's loop needs no special
// case.
std::vector<std::string> ContentValidator::ReadList(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(requirements / file);
    if (!in) {
        Fail("requirements: cannot read " + (requirements / file).string());
        return lines;
    }
    std::string line;
    while (std::getline(in, line)) {
        // getline removes only the line feed, so a file with Windows line ends can leave a
        // carriage return behind.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        // A character other than blank or tab was found above, so this search succeeds as well. "
        // Rooms er " becomes "Rooms er".
        const auto last = line.find_last_not_of(" \t");
        lines.push_back(line.substr(first, last - first + 1));
    }
    return lines;
}

// Keys are stored in lower case, so their spelling in the content does not matter; usedBy names
// the record that asked for the key.
void ContentValidator::RequireKey(const std::string& key, const std::string& usedBy) {
    neededKeys.emplace(Lower(key), usedBy);
}

// Reads one file per schema entry. A file that is missing, malformed or not an array is reported
// and skipped, and its table stays absent while the others still load.
void ContentValidator::LoadTables() {
    for (const auto& [name, schema] : Schemas()) {
        const auto path = resources / "Config" / "Assets" / (name + ".json");
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Fail(name + ": table file " + path.string() + " is missing");
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        Json document;
        try {
            document = Json::parse(text.str());
        } catch (const std::exception& failure) {
            Fail(name + ": not valid JSON: " + failure.what());
            continue;
        }
        if (!document.is_array()) {
            Fail(name + ": the table must be a JSON array of records");
            continue;
        }
        // The entry is created only after the file proved to be an array, and it exists even if no
        // record follows.
        auto& records = tables[name];
        for (const auto& record : document) {
            // Dropping other entries here lets the later checks treat every stored record as an
            // object.
            if (!record.is_object()) {
                Fail(name + ": every entry must be a JSON object");
                continue;
            }
            records.push_back(record);
        }
        recordCount += records.size();
        if (records.empty()) {
            Fail(name + ": the table holds no records");
        }
    }
}

// Compares in both directions: each member of a record must be known and have the right type, and
// each known field must be present. The later checks read a missing or mistyped value as empty or
// 0, so one mistake can be reported twice: unlockLevel given as the text "3" fails here and again
// as a level below 1.
void ContentValidator::CheckShapes() {
    for (const auto& [name, schema] : Schemas()) {
        for (const auto& record : Table(name)) {
            std::map<std::string, Kind> fields;
            // Constants are identified by key and value, so the three common fields are not
            // required of them.
            if (name != "Constants") {
                fields = {{"id", Kind::Text}, {"type", Kind::Text}, {"name", Kind::Text}};
            }
            for (const auto& field : schema) {
                fields.emplace(field.name, field.kind);
            }
            for (const auto& [member, value] : record.items()) {
                auto known = fields.find(member);
                // If a constant carries one of the common fields anyway, it is accepted without a
                // look at its type.
                if (known == fields.end() && name == "Constants" &&
                    (member == "id" || member == "type" || member == "name")) {
                    continue;
                }
                if (known == fields.end()) {
                    Fail(name, record, "unknown field \"" + member + "\" (the game ignores it)");
                } else if (!Matches(value, known->second)) {
                    Fail(name, record,
                         "field \"" + member + "\" must be " + KindName(known->second));
                }
            }
            for (const auto& [field, kind] : fields) {
                if (!record.contains(field)) {
                    Fail(name, record, "field \"" + field + "\" is missing");
                }
            }
        }
    }
}

// Checks ids within each table first, then that the records listed in Ids.txt exist.
void ContentValidator::CheckIds() {
    for (const auto& [name, records] : tables) {
        if (name == "Constants") {
            continue;
        }
        // Holds lower-case ids, so "Flu" and "flu" count as the same id, just as Find would see
        // them.
        std::set<std::string> seen;
        for (const auto& record : records) {
            const auto id = Str(record, "id");
            if (id.empty()) {
                Fail(name, record, "empty id");
                continue;
            }
            if (id != Lower(id)) {
                Fail(name, record,
                     "id must be lower case; the game looks records up in lower case");
            }
            // Rooms share an id for the successive copies of one room.
            if (name != "Rooms" && !seen.insert(Lower(id)).second) {
                Fail(name, record, "id is given twice");
            }
        }
    }
    // Each line names a table and an id, separated by blanks; words after the second are ignored.
    // A line with an unknown table or without an id is reported as bad rather than looked up.
    for (const auto& line : ReadList("Ids.txt")) {
        std::istringstream words(line);
        std::string table;
        std::string id;
        words >> table >> id;
        if (Schemas().count(table) == 0 || id.empty()) {
            Fail("requirements: bad line in Ids.txt: " + line);
        } else if (!HasRecord(table, id)) {
            Fail(table + ": the game needs a record with the id \"" + id + "\"");
        }
    }
}

// Checks every room by itself, then compares the copies that share an id.
void ContentValidator::CheckRooms() {
    // Compared exactly as written, so "Pharmacy" is refused. The other checks also compare room
    // types without changing their case.
    static const std::set<std::string> kinds = {"treatment", "pharmacy", "general", "cantbebuild"};
    for (const auto& room : Table("Rooms")) {
        const auto type = Str(room, "type");
        if (kinds.count(type) == 0) {
            Fail("Rooms", room,
                 "type \"" + type + "\" is none of treatment, pharmacy, general, cantbebuild");
        }
        if (!IsEnumCurrency(Str(room, "currency"))) {
            Fail("Rooms", room, "currency \"" + Str(room, "currency") + "\" is no currency name");
        }
        const auto ages = Texts(room, "patientAge");
        // Set only by an age the game understands, so a treatment room whose ages are all unknown
        // is reported for each of them and for having none.
        bool anyAge = false;
        for (const auto& age : ages) {
            if (IsAge(age)) {
                anyAge = true;
            } else {
                Fail("Rooms", room, "patient age \"" + age + "\" is neither Adult nor Child");
            }
        }
        if (type == "treatment" && !anyAge) {
            Fail("Rooms", room, "a treatment room needs at least one patient age");
        }
        // A missing level reads as 0 and fails here too.
        if (Int(room, "unlockLevel") < 1) {
            Fail("Rooms", room, "unlockLevel must be at least 1");
        }
        if (Int(room, "price") < 0 || Int(room, "buildDuration") < 0) {
            Fail("Rooms", room, "price and buildDuration must not be negative");
        }
        RequireKey(DisplayName("Rooms", room), "Rooms(" + Id(room) + ")");
        // A room of type cantbebuild needs its display name only. For the others the id "er" also
        // asks for buildRoom_er, kept as "buildroom_er".
        if (type != "cantbebuild") {
            RequireKey("buildRoom_" + Id(room), "Rooms(" + Id(room) + ")");
        }
    }
    // The copies of one room must agree on what the room is.
    std::map<std::string, std::string> typeOfId;
    for (const auto& room : Table("Rooms")) {
        // emplace keeps the type of the first copy, and each later copy is compared with that one.
        const auto [it, added] = typeOfId.emplace(Id(room), Str(room, "type"));
        if (!added && it->second != Str(room, "type")) {
            Fail("Rooms", room, "copies of one room have different types");
        }
    }
}

// Ties each disease to a treatment room and a medicine, then looks from the room's side for a
// disease that can supply patients, and at last checks the quality table as a whole.
void ContentValidator::CheckDiseasesAndQualities() {
    for (const auto& disease : Table("Diseases")) {
        const auto room = Str(disease, "room");
        const Json* record = Find("Rooms", room);
        if (record == nullptr || Str(disease, "room") != Id(*record)) {
            Fail("Diseases", disease, "room \"" + room + "\" is no room id");
        } else if (Str(*record, "type") != "treatment") {
            Fail("Diseases", disease, "room \"" + room + "\" is not a treatment room");
        } else {
            // Patients of a disease arrive only once its room can be built.
            long long firstCopy = 1 << 30;
            // Rooms can have several copies with their own levels, and the earliest counts. With
            // copies at levels 3 and 7, a disease unlocking at 2 is reported and one at 3 passes.
            // At least one copy exists here, because Find returned a record.
            for (const auto& copy : Table("Rooms")) {
                if (Id(copy) == room) {
                    firstCopy = std::min(firstCopy, Int(copy, "unlockLevel"));
                }
            }
            if (Int(disease, "unlockLevel") < firstCopy) {
                Fail("Diseases", disease, "unlocks before its room \"" + room + "\"");
            }
        }
        // The medicine is found by its id alone, which CheckMedicines in turn requires to be
        // "med_" plus its room.
        if (!HasRecord("Medicines", "med_" + room)) {
            Fail("Diseases", disease, "no medicine \"med_" + room + "\" for its room");
        }
        // Zero is refused as well, which also catches missing values.
        if (Int(disease, "treatmentTime") <= 0 || Int(disease, "baseReward") <= 0 ||
            Int(disease, "xPReward") <= 0) {
            Fail("Diseases", disease, "treatmentTime, baseReward and xPReward must be positive");
        }
        RequireKey(DisplayName("Diseases", disease), "Diseases(" + Id(disease) + ")");
        RequireKey("disease_" + Id(disease), "Diseases(" + Id(disease) + ")");
    }
    // A treatment room draws its patients among its own diseases; without one unlocked when the
    // room opens, a newly built room stays empty.
    std::set<std::string> checkedRooms;
    for (const auto& room : Table("Rooms")) {
        // The type is tested first, and insert then succeeds only for the first copy, so each
        // treatment room is examined once.
        if (Str(room, "type") != "treatment" || !checkedRooms.insert(Id(room)).second) {
            continue;
        }
        // Again the lowest level among all copies, not the level of the copy the loop happens to
        // stand on.
        long long opens = 1 << 30;
        for (const auto& copy : Table("Rooms")) {
            if (Id(copy) == Id(room)) {
                opens = std::min(opens, Int(copy, "unlockLevel"));
            }
        }
        bool patients = false;
        for (const auto& disease : Table("Diseases")) {
            // Diseases unlocking before the room were already reported above, so for both rules to
            // hold at least one disease must unlock exactly at the opening level. If the room
            // opens at 4 and its diseases start at 5, it is reported.
            patients = patients ||
                       (Str(disease, "room") == Id(room) && Int(disease, "unlockLevel") <= opens);
        }
        if (!patients) {
            Fail("Rooms", room,
                 "no disease of this room is unlocked when it opens at level " +
                     std::to_string(opens));
        }
    }
    double weights = 0;
    std::set<long long> values;
    for (const auto& quality : Table("DiseaseQualities")) {
        // The weights are summed over the table and judged after the loop. The limit of 0.9999
        // leaves room for rounding, as ten times 0.1 adds up to slightly less than 1; weights of
        // 0.7 and 0.2 fail, and a sum above 1 passes.
        weights += Num(quality, "spawnDefault");
        if (!values.insert(Int(quality, "qualityValue")).second) {
            Fail("DiseaseQualities", quality, "qualityValue is given twice");
        }
        if (Num(quality, "rewardModifier") <= 0) {
            Fail("DiseaseQualities", quality, "rewardModifier must be positive");
        }
    }
    // A new patient's quality is drawn against absolute weights; below 1 the draw can fail.
    if (!Table("DiseaseQualities").empty() && weights < 0.9999) {
        Fail("DiseaseQualities: the spawnDefault weights add up to " + std::to_string(weights) +
             ", below 1, so drawing a new patient's quality can fail");
    }
}

// Checks the two rooms of every medicine and counts the medicines of each production room, then
// holds those counts against the pharmacies.
void ContentValidator::CheckMedicines() {
    // Filled by the loop over the medicines and complete only after it, which is why the
    // pharmacies are checked afterwards.
    std::map<std::string, int> producedBy;
    for (const auto& medicine : Table("Medicines")) {
        const auto room = Str(medicine, "room");
        const auto production = Str(medicine, "productionRoom");
        const Json* treatment = Find("Rooms", room);
        if (treatment == nullptr || Str(*treatment, "type") != "treatment") {
            Fail("Medicines", medicine, "room \"" + room + "\" is no treatment room");
        }
        const Json* pharmacy = Find("Rooms", production);
        if (pharmacy == nullptr || production != Id(*pharmacy)) {
            Fail("Medicines", medicine, "productionRoom \"" + production + "\" is no room id");
        } else if (Str(*pharmacy, "type") != "pharmacy") {
            Fail("Medicines", medicine, "productionRoom \"" + production + "\" is not a pharmacy");
        }
        ++producedBy[production];
        // A medicine for the room "er" must be called "med_er", the id CheckDiseasesAndQualities
        // looks up.
        if (Id(medicine) != "med_" + room) {
            Fail("Medicines", medicine, "the id must be \"med_" + room + "\", after its room");
        }
        if (Int(medicine, "baseProductionTime") <= 0) {
            Fail("Medicines", medicine, "baseProductionTime must be positive");
        }
        RequireKey(DisplayName("Medicines", medicine), "Medicines(" + Id(medicine) + ")");
        // The plain id is needed as a key besides the display name.
        RequireKey(Id(medicine), "Medicines(" + Id(medicine) + ")");
    }
    std::set<std::string> pharmacies;
    for (const auto& room : Table("Rooms")) {
        // Tests run from left to right: the type, then whether this is the first copy, then the
        // count. A pharmacy no medicine names gets a fresh count of 0 and is reported with it.
        if (Str(room, "type") == "pharmacy" && pharmacies.insert(Id(room)).second &&
            producedBy[Id(room)] != 2) {
            Fail("Rooms", room,
                 "a pharmacy makes exactly two medicines; this one makes " +
                     std::to_string(producedBy[Id(room)]));
        }
    }
    for (const auto& quality : Table("MedicineQualities")) {
        // Asks only whether a number could be read, so the id "0" passes.
        if (!ParseInt(Str(quality, "id"))) {
            Fail("MedicineQualities", quality, "the id must be the quality number");
        }
        if (!IsEnumCurrency(Str(quality, "productionPriceCurrency"))) {
            Fail("MedicineQualities", quality, "productionPriceCurrency is no currency name");
        }
        RequireKey(DisplayName("MedicineQualities", quality),
                   "MedicineQualities(" + Id(quality) + ")");
    }
}

// Sorts the upgrades into slot upgrades for one pharmacy and inventory upgrades for the whole
// game, collects their tiers, and checks afterwards that the tiers run on without gaps.
void ContentValidator::CheckUpgrades() {
    std::map<std::string, std::set<long long>> slotTiers;
    std::set<long long> inventoryTiers;
    for (const auto& upgrade : Table("Upgrades")) {
        const auto type = Lower(Str(upgrade, "type"));
        // Two spellings are accepted for each kind, in any case since type was lower-cased above.
        const bool slot = type == "slot" || type == "slotcapacity";
        const bool inventory = type == "inventory" || type == "inventoryupgrade";
        if (!slot && !inventory) {
            Fail("Upgrades", upgrade, "type \"" + Str(upgrade, "type") + "\" is no upgrade kind");
            // Without a known kind it is unclear which tiers the record belongs to, so its other
            // fields are not checked.
            continue;
        }
        if (!IsEnumCurrency(Str(upgrade, "currency"))) {
            Fail("Upgrades", upgrade, "currency is no currency name");
        }
        const auto tier = Int(upgrade, "tier");
        if (slot) {
            // Lower-cased before the lookup, so the target may be written in any case, unlike the
            // room of a disease.
            const auto target = Lower(Str(upgrade, "target"));
            const Json* room = Find("Rooms", target);
            if (room == nullptr || Str(*room, "type") != "pharmacy") {
                Fail("Upgrades", upgrade, "target \"" + target + "\" is no pharmacy");
            }
            // Tiers are kept per target: tier 1 may appear once for every pharmacy, but not twice
            // for the same one.
            if (!slotTiers[target].insert(tier).second) {
                Fail("Upgrades", upgrade, "tier is given twice for this pharmacy");
            }
        } else {
            if (!Str(upgrade, "target").empty()) {
                Fail("Upgrades", upgrade, "an inventory upgrade has no target");
            }
            // Inventory upgrades share a single row of tiers, as they have no target to tell them
            // apart.
            if (!inventoryTiers.insert(tier).second) {
                Fail("Upgrades", upgrade, "inventory tier is given twice");
            }
        }
        if (Int(upgrade, "value") <= 0) {
            Fail("Upgrades", upgrade, "the capacity (value) must be positive");
        }
    }
    // A set is walked in ascending order, so comparing with a running number finds any gap
    // whatever the order in the file. {1, 2, 3} passes, {1, 3} fails at 3 where 2 is expected, {2}
    // fails at once, and an empty set fails at the end.
    auto contiguous = [](const std::set<long long>& tiers) {
        long long expected = 1;
        for (const auto tier : tiers) {
            if (tier != expected++) {
                return false;
            }
        }
        return !tiers.empty();
    };
    // Every pharmacy starts at production level 1 and reads its capacity from that tier.
    for (const auto& room : Table("Rooms")) {
        // A pharmacy without any slot upgrade gets an empty set here and is reported as well.
        if (Str(room, "type") == "pharmacy" && !contiguous(slotTiers[Id(room)])) {
            Fail("Rooms", room,
                 "the pharmacy needs slot upgrades for tiers 1, 2, ... without gaps");
            slotTiers[Id(room)] = {1};  // report once per pharmacy
        }
    }
    // Judged once for the whole table, so the message names no record.
    if (!contiguous(inventoryTiers)) {
        Fail("Upgrades: the inventory needs upgrades for tiers 1, 2, ... without gaps");
    }
}

// Goes through the levels in file order, which must be ascending, and compares each with the one
// before. Then it checks the currencies and items the level hands out.
void ContentValidator::CheckLevels() {
    long long expectedLevel = 1;
    long long previousXp = -1;
    for (const auto& level : Table("Levels")) {
        const auto number = Int(level, "level");
        // The sequence has to start at 1 and rise by one.
        if (number != expectedLevel) {
            Fail("Levels", level,
                 "level " + std::to_string(number) + " where " + std::to_string(expectedLevel) +
                     " comes next");
        }
        // Continues from the number found instead of the one expected, so a gap is reported once:
        // for 1, 2, 4, 5 only level 4 is named.
        expectedLevel = number + 1;
        const auto xp = Int(level, "xPtotal");
        if (number == 1 && xp != 0) {
            Fail("Levels", level, "level 1 needs no experience (xPtotal 0)");
        }
        // The start value of -1 lets the first level pass with 0. Equal totals are refused too, so
        // 0, 100, 100 fails at the third level.
        if (xp <= previousXp) {
            Fail("Levels", level,
                 "xPtotal " + std::to_string(xp) + " does not rise above the level before (" +
                     std::to_string(previousXp) + ")");
        }
        previousXp = xp;
        const auto currency = Texts(level, "currency");
        const auto items = Texts(level, "items");
        // The amounts are needed only for their length, so a missing field is replaced by an empty
        // array.
        const auto currencyAmounts = level.value("currencyAmount", Json::array());
        const auto itemAmounts = level.value("itemAmount", Json::array());
        // Entries and amounts belong together by position. "null" entries are counted too, so each
        // of them needs an amount as well.
        if (currency.size() != currencyAmounts.size()) {
            Fail("Levels", level, "currency and currencyAmount differ in length");
        }
        if (items.size() != itemAmounts.size()) {
            Fail("Levels", level, "items and itemAmount differ in length");
        }
        // "null" entries are dropped from the end; one before a real entry breaks the level.
        auto checkNulls = [&](const std::vector<std::string>& entries, const char* field) {
            // Once set, only further "null" entries may follow: "sc", "null" passes, while "null",
            // "sc" is reported.
            bool sawNull = false;
            for (const auto& entry : entries) {
                if (Lower(entry) == "null") {
                    sawNull = true;
                } else if (sawNull) {
                    Fail("Levels", level,
                         std::string(field) + ": \"null\" stands before \"" + entry + "\"");
                    // One message per list is enough; the false result also keeps the caller from
                    // checking the single entries.
                    return false;
                }
            }
            return true;
        };
        if (checkNulls(currency, "currency")) {
            for (const auto& entry : currency) {
                // The looser currency names are allowed here, so "sc" is as good as
                // "SoftCurrency".
                if (Lower(entry) != "null" && !IsCurrencyText(entry)) {
                    Fail("Levels", level, "currency \"" + entry + "\" is no currency");
                }
            }
        }
        if (checkNulls(items, "items")) {
            for (const auto& entry : items) {
                if (Lower(entry) == "null") {
                    continue;
                }
                const auto colon = entry.find(':');
                // Without a colon this takes the whole entry, but the first test below reports
                // that case before id is used.
                const auto id = entry.substr(0, colon);
                const auto quality = colon == std::string::npos ? "" : entry.substr(colon + 1);
                // "med_er:2" splits into the id "med_er" and the quality "2". The split is at the
                // first colon, so "med_er:2:3" leaves "2:3", which is no number.
                if (colon == std::string::npos || !ParseInt(quality)) {
                    Fail("Levels", level, "item \"" + entry + "\" is not medicine id:quality");
                } else if (!HasRecord("Medicines", id) || id != Lower(id)) {
                    Fail("Levels", level,
                         "item \"" + entry + "\" names no medicine (ids are lower case)");
                } else if (!HasRecord("MedicineQualities", quality)) {
                    Fail("Levels", level, "item \"" + entry + "\" names no medicine quality");
                }
            }
        }
    }
}

}  // namespace QueloTools
