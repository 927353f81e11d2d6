/*
 * Loads the static game data from JSON into one typed array per table and into a combined list,
 * all, that lookups search. Initialize reads the tables one by one through ConfigAssetResources,
 * while ReadWholeSet takes a single document holding all arrays; both end up in ReadCollection,
 * which turns text into records. The arrays and the combined list share the same record objects.
 * After arrays change, RefreshAll must run before Get, All or MaximumDiseaseQuality can see the
 * new records.
 */
#include "core/prototypes/Prototypes.h"

#include "core/exceptions/PrototypesException.h"
#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Constant.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/RecordReader.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>

namespace QueloHospitalMobile::Prototype {

// Parses the text, checks its outer shape and lets each record read itself in table order. The
// first failure ends the whole read, so a caller gets a complete collection or an exception; an
// empty "Data" array is valid and gives no records.
template <typename T>
Collection<T> ReadCollection(const std::string& text) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw Exception::PrototypesException(std::string("not valid JSON: ") + e.what());
    }
    const auto data = document.find("Data");
    // find() on a JSON value that is not an object returns end(), so calling it before the
    // is_object test is harmless.
    if (!document.is_object() || data == document.end() || !data->is_array()) {
        throw Exception::PrototypesException("the table is not a JSON array of records");
    }
    Collection<T> collection;
    collection.Data.reserve(data->size());
    std::size_t index = 0;
    for (const auto& object : *data) {
        if (!object.is_object()) {
            throw Exception::PrototypesException("record " + std::to_string(index) +
                                                 " is not a JSON object");
        }
        auto record = std::make_shared<T>();
        // A record's own message does not say where it happened, so the position, counted from 0,
        // and the id if it is text are put in front: the third record with id "x" fails as: record
        // 2 (id "x"): ...
        try {
            record->Read(RecordReader(object));
        } catch (const std::exception& e) {
            std::string where = "record " + std::to_string(index);
            if (const auto id = object.find("id"); id != object.end() && id->is_string()) {
                where += " (id \"" + id->get<std::string>() + "\")";
            }
            throw Exception::PrototypesException(where + ": " + e.what());
        }
        collection.Data.push_back(std::move(record));
        ++index;
    }
    return collection;
}

// The template's body is in this source file, so other files can link only against the types
// instantiated here. A new record class needs a line of its own, and Constant has one although the
// Prototypes store keeps no array for it.
template Collection<Room> ReadCollection<Room>(const std::string&);
template Collection<Disease> ReadCollection<Disease>(const std::string&);
template Collection<DiseaseQuality> ReadCollection<DiseaseQuality>(const std::string&);
template Collection<DoctorAttribute> ReadCollection<DoctorAttribute>(const std::string&);
template Collection<Medicine> ReadCollection<Medicine>(const std::string&);
template Collection<MedicineQuality> ReadCollection<MedicineQuality>(const std::string&);
template Collection<Process> ReadCollection<Process>(const std::string&);
template Collection<Quest> ReadCollection<Quest>(const std::string&);
template Collection<QuestGoal> ReadCollection<QuestGoal>(const std::string&);
template Collection<Upgrade> ReadCollection<Upgrade>(const std::string&);
template Collection<LevelDefinition> ReadCollection<LevelDefinition>(const std::string&);
template Collection<Offer> ReadCollection<Offer>(const std::string&);
template Collection<OfferReward> ReadCollection<OfferReward>(const std::string&);
template Collection<DoctorLevel> ReadCollection<DoctorLevel>(const std::string&);
template Collection<Achievement> ReadCollection<Achievement>(const std::string&);
template Collection<Statistic> ReadCollection<Statistic>(const std::string&);
template Collection<Sale> ReadCollection<Sale>(const std::string&);
template Collection<DailyLoginReward> ReadCollection<DailyLoginReward>(const std::string&);
template Collection<Constant> ReadCollection<Constant>(const std::string&);

// The result is dropped because only success or an exception matters. The pairing of table and
// class must agree with the one in Prototypes::Initialize, or a check would test a different
// format from the one loaded.
void CheckTable(Tables table, const std::string& text) {
    switch (table) {
        case Tables::Achievements:
            (void)ReadCollection<Achievement>(text);
            return;
        case Tables::Medicines:
            (void)ReadCollection<Medicine>(text);
            return;
        case Tables::Constants:
            (void)ReadCollection<Constant>(text);
            return;
        case Tables::DoctorLevels:
            (void)ReadCollection<DoctorLevel>(text);
            return;
        case Tables::Quests:
            (void)ReadCollection<Quest>(text);
            return;
        case Tables::DiseaseQualities:
            (void)ReadCollection<DiseaseQuality>(text);
            return;
        // Table and class names differ here: payment rewards are OfferReward records, and likewise
        // payment offers are Offer and conditions are Statistic.
        case Tables::PaymentRewards:
            (void)ReadCollection<OfferReward>(text);
            return;
        case Tables::MedicineQualities:
            (void)ReadCollection<MedicineQuality>(text);
            return;
        case Tables::Upgrades:
            (void)ReadCollection<Upgrade>(text);
            return;
        case Tables::DoctorAttributes:
            (void)ReadCollection<DoctorAttribute>(text);
            return;
        case Tables::QuestGoals:
            (void)ReadCollection<QuestGoal>(text);
            return;
        case Tables::Conditions:
            (void)ReadCollection<Statistic>(text);
            return;
        case Tables::PaymentOffers:
            (void)ReadCollection<Offer>(text);
            return;
        case Tables::Levels:
            (void)ReadCollection<LevelDefinition>(text);
            return;
        case Tables::Rooms:
            (void)ReadCollection<Room>(text);
            return;
        case Tables::Diseases:
            (void)ReadCollection<Disease>(text);
            return;
        case Tables::PaymentSales:
            (void)ReadCollection<Sale>(text);
            return;
        case Tables::Processes:
            (void)ReadCollection<Process>(text);
            return;
        case Tables::DailyLoginRewards:
            (void)ReadCollection<DailyLoginReward>(text);
            return;
    }
    // Reached only by a value that matches no case, such as an integer cast to Tables.
    throw Exception::PrototypesException("Unknown table " +
                                         std::to_string(static_cast<int>(table)));
}

namespace {

// Reads one table through the table reader; the failure names the table.
template <typename T>
std::vector<std::shared_ptr<T>> ReadTable(Tables table) {
    const std::string_view name = TableName(table);
    Collection<T> collection;
    try {
        // The text arrives through a callback, so the parsed records are carried out in the
        // captured collection. Parsing inside the try block lets a bad record be reported with the
        // table name as well.
        ConfigAssetResources::Instance().Read(
            name, [&](const std::string& text) { collection = ReadCollection<T>(text); });
    } catch (const std::exception& e) {
        throw Prototypes::PrototypeException("Unable to read table " + std::string(name) + ": " +
                                             e.what());
    }
    // A member of a local variable is not moved implicitly on return; without std::move the vector
    // would be copied.
    return std::move(collection.Data);
}

template <typename T>
void Append(std::vector<std::shared_ptr<BasePrototype>>& all,
            const std::vector<std::shared_ptr<T>>& records) {
    // Each shared_ptr<T> converts to a base pointer to the same object, so a record is owned
    // jointly by its typed array and the combined list.
    all.insert(all.end(), records.begin(), records.end());
}

}  // namespace

Prototypes& Prototypes::Instance() {
    static Engine::Single<Prototypes> instance;
    return instance.Get();
}

void Prototypes::Initialize() {
    // Everything is read before anything is replaced, so a failing table leaves the store as
    // it was and the next frame's attempt starts clean.
    auto newRooms = ReadTable<Room>(Tables::Rooms);
    auto newDiseases = ReadTable<Disease>(Tables::Diseases);
    auto newDiseaseQualities = ReadTable<DiseaseQuality>(Tables::DiseaseQualities);
    auto newDoctorAttributes = ReadTable<DoctorAttribute>(Tables::DoctorAttributes);
    auto newMedicines = ReadTable<Medicine>(Tables::Medicines);
    auto newMedicineQualities = ReadTable<MedicineQuality>(Tables::MedicineQualities);
    auto newProcesses = ReadTable<Process>(Tables::Processes);
    auto newQuestGoals = ReadTable<QuestGoal>(Tables::QuestGoals);
    auto newQuests = ReadTable<Quest>(Tables::Quests);
    auto newUpgrades = ReadTable<Upgrade>(Tables::Upgrades);
    auto newLevels = ReadTable<LevelDefinition>(Tables::Levels);
    auto newPaymentOffers = ReadTable<Offer>(Tables::PaymentOffers);
    auto newPaymentRewards = ReadTable<OfferReward>(Tables::PaymentRewards);
    auto newDoctorLevels = ReadTable<DoctorLevel>(Tables::DoctorLevels);
    auto newAchievements = ReadTable<Achievement>(Tables::Achievements);
    auto newConditions = ReadTable<Statistic>(Tables::Conditions);
    auto newPaymentSales = ReadTable<Sale>(Tables::PaymentSales);
    auto newDailyLoginRewards = ReadTable<DailyLoginReward>(Tables::DailyLoginRewards);

    // From here the new vectors are moved in, which needs no parsing and cannot fail on table
    // content.
    rooms = std::move(newRooms);
    diseases = std::move(newDiseases);
    diseaseQualities = std::move(newDiseaseQualities);
    doctorAttributes = std::move(newDoctorAttributes);
    medicines = std::move(newMedicines);
    medicineQualities = std::move(newMedicineQualities);
    processes = std::move(newProcesses);
    questGoals = std::move(newQuestGoals);
    quests = std::move(newQuests);
    upgrades = std::move(newUpgrades);
    levels = std::move(newLevels);
    paymentOffers = std::move(newPaymentOffers);
    paymentRewards = std::move(newPaymentRewards);
    doctorLevels = std::move(newDoctorLevels);
    achievements = std::move(newAchievements);
    conditions = std::move(newConditions);
    paymentSales = std::move(newPaymentSales);
    dailyLoginRewards = std::move(newDailyLoginRewards);

    // Until this call the combined list still points at the previous records. The flag is set
    // last, so an exception anywhere above leaves isInitialized unchanged.
    RefreshAll();
    isInitialized = true;
}

void Prototypes::RefreshAll(bool questsBeforeGoals) {
    // Clearing first makes repeated calls give the same list instead of duplicates. It also drops
    // the extra level that OnAfterDeserialize adds, since that record is in no array.
    all.clear();
    Append(all, rooms);
    Append(all, diseases);
    Append(all, diseaseQualities);
    Append(all, doctorAttributes);
    Append(all, medicines);
    Append(all, medicineQualities);
    Append(all, processes);
    // The flag swaps just these two tables. The order shows in All(), but not in Get, which
    // compares the kind and so finds the first match within one class.
    if (questsBeforeGoals) {
        Append(all, quests);
        Append(all, questGoals);
    } else {
        Append(all, questGoals);
        Append(all, quests);
    }
    Append(all, upgrades);
    Append(all, levels);
    Append(all, paymentOffers);
    Append(all, paymentRewards);
    Append(all, doctorLevels);
    Append(all, achievements);
    Append(all, conditions);
    Append(all, paymentSales);
    Append(all, dailyLoginRewards);
}

namespace {

// One array of the whole-set document: read with the table's reader when present.
template <typename T>
void ReadMember(const nlohmann::json& document, const char* name,
                std::vector<std::shared_ptr<T>>& into, int& missing) {
    const auto it = document.find(name);
    // An absent or null member is counted instead of thrown, so the remaining arrays are still
    // read. An empty array is present and does not count as missing.
    if (it == document.end() || it->is_null()) {
        into.clear();
        ++missing;
        return;
    }
    try {
        // The member is turned back into text and wrapped in the form ReadCollection expects, so
        // both ways of loading share one reader. The array is assigned after a successful read, so
        // a failure leaves this one as it was.
        into = std::move(ReadCollection<T>(ConfigAssetResources::Wrap(it->dump())).Data);
    } catch (const std::exception& e) {
        throw Prototypes::PrototypeException("Unable to read " + std::string(name) + ": " +
                                             e.what());
    }
}

}  // namespace

void Prototypes::ReadWholeSet(std::string_view text) {
    nlohmann::json document;
    try {
        document = ParseShallowJson(text);
    } catch (const std::exception& e) {
        throw PrototypeException(std::string("The static data is not valid JSON: ") + e.what());
    }
    if (!document.is_object()) {
        throw PrototypeException("The static data is not a JSON object");
    }
    // The version is optional: when it is absent or not text, the earlier value stays and no error
    // follows.
    if (const auto it = document.find("configVersion"); it != document.end() && it->is_string()) {
        configVersion = it->get<std::string>();
    }
    int missing = 0;
    ReadMember(document, "Rooms", rooms, missing);
    ReadMember(document, "Diseases", diseases, missing);
    ReadMember(document, "DiseaseQualities", diseaseQualities, missing);
    ReadMember(document, "DoctorAttributes", doctorAttributes, missing);
    ReadMember(document, "Medicines", medicines, missing);
    ReadMember(document, "MedicineQualities", medicineQualities, missing);
    ReadMember(document, "Processes", processes, missing);
    ReadMember(document, "Quests", quests, missing);
    ReadMember(document, "QuestGoals", questGoals, missing);
    ReadMember(document, "Upgrades", upgrades, missing);
    ReadMember(document, "Levels", levels, missing);
    ReadMember(document, "PaymentOffers", paymentOffers, missing);
    ReadMember(document, "PaymentRewards", paymentRewards, missing);
    ReadMember(document, "DoctorLevels", doctorLevels, missing);
    ReadMember(document, "Achievements", achievements, missing);
    ReadMember(document, "Conditions", conditions, missing);
    ReadMember(document, "PaymentSales", paymentSales, missing);
    ReadMember(document, "DailyLoginRewards", dailyLoginRewards, missing);
    // The count is kept in a member because OnAfterDeserialize takes no arguments and decides
    // there whether the read was complete.
    missingArrays = missing;
    OnAfterDeserialize();
}

void Prototypes::OnAfterDeserialize() {
    // This order puts the quests before their goals, unlike the start-up reading.
    RefreshAll(true);
    // This level goes into the combined list alone, so Get and All can return it while Levels()
    // does not contain it.
    all.push_back(std::make_shared<LevelDefinition>(1));
    // The test follows the rebuild, so when it throws, the list already holds whatever was read.
    // One missing array is enough to fail.
    if (missingArrays != 0) {
        throw PrototypeException("Unable to load everything correctly! Check the config file...");
    }
    // The number includes the level added above: 500 records from the arrays are logged as 501.
    Engine::Log::Info("Loaded " + std::to_string(all.size()) + " Prototypes!");
    (void)PrototypesExtension::CheckUnlockLevels(*this);
}

int Prototypes::MaximumDiseaseQuality() const {
    // INT_MIN marks the value as not computed. The first successful call scans the combined list,
    // for example qualities 1, 3 and 2 give 3, and the result is kept until Reset.
    if (maximumDiseaseQuality == INT_MIN) {
        bool any = false;
        int maximum = INT_MIN;
        for (const auto& record : all) {
            // Matching the kind is what makes the static_cast below valid, as the list holds
            // records of many classes.
            if (record->Kind() == DiseaseQuality::kKind) {
                maximum =
                    std::max(maximum, static_cast<const DiseaseQuality&>(*record).QualityValue());
                any = true;
            }
        }
        // Throwing before the assignment leaves the marker in place, so a call made after data is
        // loaded computes the value afresh.
        if (!any) {
            throw PrototypeException("There is no disease quality to take the maximum of");
        }
        maximumDiseaseQuality = maximum;
    }
    return maximumDiseaseQuality;
}

// Assigning a new object also restores the cached maximum, the version and the initialisation
// flags to their defaults. Records that callers still hold by shared_ptr stay alive.
void Prototypes::Reset() {
    *this = Prototypes();
}

}  // namespace QueloHospitalMobile::Prototype
