// Quests, shop, sales, achievements, statistics, the login calendar and the doctor tables.

#include "ContentHelpers.h"
#include "ContentValidator.h"

#include <map>
#include <set>

namespace QueloTools {

using namespace Content;

namespace {

// Built on the first call and then shared. Lookups are case-sensitive, so "DoctorsCare" is found
// and "doctorscare" is not.
const std::set<std::string>& GoalConditions() {
    // The conditions the quest relay raises and the quest icons know.
    static const std::set<std::string> conditions = {
        "diseaseObserved",  "diseaseTreated", "DoctorsCare", "DoctorsTrain", "DoctorsHire",
        "medicineProduced", "medicineUsed",   "roomBuild",   "ActivityPins"};
    return conditions;
}

// CheckCommerce tests an offer's type against the keys, in their exact spelling.
const std::map<std::string, std::string>& ShopTypes() {
    static const std::map<std::string, std::string> types = {
        {"SC_Shop", "SoftCurrencyShop"}, {"HC_Shop", "HardCurrencyShop"},
        {"Book_Shop", "BookShop"},       {"MedShop", "MedicineShop"},
        {"paymentitem", "Paymentitem"},  {"starterpack", "Starterpacket"},
        {"event_desc", "Event"},         {"booster", "Booster"}};
    return types;
}

// Ids a payment reward of type "booster" may have. CheckCommerce looks up the id of the reward,
// not that of the offer.
const std::set<std::string>& BoosterOffers() {
    static const std::set<std::string> ids = {"timeboost01", "moneyboost01", "powerpinboost01",
                                              "autopinboost01"};
    return ids;
}

// Works on its own copy: remove moves the kept characters forward and erase cuts off the rest, so
// "heart_room" becomes "heartroom". CheckCommerce needs this form to find a medicine's room in an
// offer id.
std::string WithoutUnderscores(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '_'), text.end());
    return text;
}

}  // namespace

// Checks the goals by themselves first, then the quests against the goals and against the levels
// at which rooms unlock. The slot rule comes last because it needs the lowest level over all
// quests.
void ContentValidator::CheckQuests() {
    for (const auto& goal : Table("QuestGoals")) {
        const auto condition = Str(goal, "condition");
        if (GoalConditions().count(condition) == 0) {
            Fail("QuestGoals", goal,
                 "condition \"" + condition + "\" is none the quests count (compared exactly)");
        }
        if (!IsExactCurrency(Str(goal, "rewardType"))) {
            Fail("QuestGoals", goal,
                 "rewardType \"" + Str(goal, "rewardType") +
                     "\" is no currency name (compared exactly)");
        }
        if (Int(goal, "conditionAmount") < 1) {
            Fail("QuestGoals", goal, "conditionAmount must be at least 1");
        }
        // The key uses the condition as spelled in the table: "roomBuild" asks for
        // "questGoal_roomBuild". A condition reported above still asks for its key.
        RequireKey("questGoal_" + condition, "QuestGoals(" + Id(goal) + ")");
    }
    bool closingGoal = false;
    for (const auto& goal : Table("QuestGoals")) {
        // One single goal must meet all three terms. A DoctorsHire goal paying 4 Books and another
        // goal paying 5 do not add up to a match.
        closingGoal =
            closingGoal || (Str(goal, "rewardType") == "Books" && Int(goal, "rewardAmount") == 5 &&
                            Str(goal, "condition") == "DoctorsHire");
    }
    if (!Table("QuestGoals").empty() && !closingGoal) {
        Fail("QuestGoals: the daily book quest needs a DoctorsHire goal paying exactly 5 Books");
    }
    // The level from which a goal's condition can happen at all in the game; a daily quest asking
    // for it earlier cannot be finished.
    auto firstRoomLevel = [this](auto matches) {
        // -1 means no room matched yet, and it is what the caller gets when none does. Otherwise
        // the lowest unlockLevel wins: matching rooms at 5 and 3 give 3.
        long long level = -1;
        for (const auto& room : Table("Rooms")) {
            if (matches(room) && (level < 0 || Int(room, "unlockLevel") < level)) {
                level = Int(room, "unlockLevel");
            }
        }
        return level;
    };
    // Conditions without an entry here are taken as possible from the start, so quests using them
    // get no level check.
    const std::map<std::string, long long> possibleFrom = {
        {"diseaseObserved",
         firstRoomLevel([](const Json& room) { return Id(room) == "observation"; })},
        {"DoctorsCare", firstRoomLevel([](const Json& room) { return Id(room) == "break"; })},
        {"medicineProduced",
         firstRoomLevel([](const Json& room) { return Str(room, "type") == "pharmacy"; })},
        // Doctors are trained from level 7, as the quests and the training tutorial know.
        {"DoctorsTrain", 7},
    };
    std::map<long long, long long> lowestUnlock;
    for (const auto& quest : Table("Quests")) {
        const auto slot = Int(quest, "slot");
        if (slot < 0 || slot > 2) {
            Fail("Quests", quest, "slot must be 0, 1 or 2");
        }
        if (!IsExactCurrency(Str(quest, "completeRewardType"))) {
            Fail("Quests", quest,
                 "completeRewardType \"" + Str(quest, "completeRewardType") +
                     "\" is no currency name (compared exactly)");
        }
        const auto goals = Texts(quest, "goals");
        // Only slot 2 may leave its goals empty; if it does list some, they are checked like the
        // others.
        if (slot != 2 && goals.empty()) {
            Fail("Quests", quest, "a quest of slot 0 or 1 needs goals");
        }
        for (const auto& goal : goals) {
            const Json* record = Find("QuestGoals", Lower(goal));
            if (record == nullptr) {
                Fail("Quests", quest, "goal \"" + goal + "\" is no quest goal id");
                continue;
            }
            const auto possible = possibleFrom.find(Str(*record, "condition"));
            // A negative level means the room does not exist, so the goal is reported at every
            // level. For DoctorsTrain, a quest unlocking at 5 is reported because 7 is above 5,
            // while one unlocking at 7 passes.
            if (possible != possibleFrom.end() &&
                (possible->second < 0 || possible->second > Int(quest, "unlockLevel"))) {
                Fail("Quests", quest,
                     "goal \"" + goal + "\" counts " + possible->first +
                         ", which cannot happen at level " +
                         std::to_string(Int(quest, "unlockLevel")));
            }
        }
        // emplace leaves an existing entry alone, so the minimum is taken by hand: quests of one
        // slot at levels 4, 1 and 3 end with 1.
        const auto [it, added] = lowestUnlock.emplace(slot, Int(quest, "unlockLevel"));
        if (!added) {
            it->second = std::min(it->second, Int(quest, "unlockLevel"));
        }
    }
    for (const long long slot : {0LL, 1LL}) {
        // The count test must stay in front: operator[] would create a missing slot with level 0,
        // and that would pass as a quest from level 1.
        if (!Table("Quests").empty() && (lowestUnlock.count(slot) == 0 || lowestUnlock[slot] > 1)) {
            Fail("Quests: slot " + std::to_string(slot) + " needs a quest from level 1");
        }
    }
}

// Checks rewards, then offers with their rewards, then whether shops and medicines are covered,
// and finally the sales. Offers are split by the text "sale" in their id, and the sales checks
// rely on the same split.
void ContentValidator::CheckCommerce() {
    for (const auto& reward : Table("PaymentRewards")) {
        // A dynamic reward is excused from naming a currency.
        if (!Bool(reward, "isDynamic") && !IsEnumCurrency(Str(reward, "currency"))) {
            Fail("PaymentRewards", reward,
                 "currency \"" + Str(reward, "currency") + "\" is no currency name");
        }
    }
    // Regular offers per type, without sale variants. A shop tab whose offers are all sale
    // variants therefore counts as empty further down.
    std::map<std::string, int> listedPerShop;
    for (const auto& offer : Table("PaymentOffers")) {
        const auto id = Id(offer);
        const auto type = Str(offer, "type");
        if (ShopTypes().count(type) == 0) {
            Fail("PaymentOffers", offer, "type \"" + type + "\" is no shop (compared exactly)");
        }
        if (id == "doctor") {
            Fail("PaymentOffers", offer, "the id \"doctor\" would switch off the doctor offers");
        }
        const auto currencyText = Str(offer, "currency");
        if (!IsOfferCurrency(currencyText)) {
            Fail("PaymentOffers", offer, "currency \"" + currencyText + "\" is no offer currency");
        }
        const auto currency = OfferCurrency(currencyText);
        // rfind with position 0 can match only at the start, so this is a prefix test: "qhm_a"
        // passes and "a_qhm" is reported.
        if (currency == "Euro" && id.rfind("qhm", 0) != 0) {
            Fail("PaymentOffers", offer,
                 "a real-money offer's id must be a store product id (\"qhm...\")");
        }
        const bool sale = Contains(id, "sale");
        if (sale && !Contains(Lower(DisplayName("PaymentOffers", offer)), "sale")) {
            Fail("PaymentOffers", offer, "a sale variant's name must contain \"sale\"");
        }
        if (!sale) {
            ++listedPerShop[type];
        }
        for (const auto& rewardId : Texts(offer, "rewards")) {
            const Json* reward = Find("PaymentRewards", Lower(rewardId));
            if (reward == nullptr) {
                Fail("PaymentOffers", offer, "reward \"" + rewardId + "\" is no payment reward id");
                continue;
            }
            // For real-money and medicine-shop offers a reward needs only to exist. The type rules
            // below apply to the other offers.
            if (currency == "Euro" || type == "MedShop") {
                continue;
            }
            const auto rewardType = Str(*reward, "type");
            if (rewardType == "booster") {
                // The reward's own type decides the rule: "booster" needs a known booster id, and
                // anything else must be a currency.
                if (BoosterOffers().count(Id(*reward)) == 0) {
                    Fail("PaymentOffers", offer,
                         "booster reward \"" + rewardId + "\" is no booster");
                }
            } else if (!IsCurrencyText(rewardType)) {
                Fail("PaymentOffers", offer,
                     "reward \"" + rewardId + "\" has the type \"" + rewardType +
                         "\", neither booster nor a currency");
            }
        }
        if (type == "MedShop") {
            // A bought package is as big as its rewards; one without rewards sells nothing.
            if (Texts(offer, "rewards").empty()) {
                Fail("PaymentOffers", offer, "a medicine-shop offer needs at least one reward");
            }
            int medicines = 0;
            for (const auto& medicine : Table("Medicines")) {
                // Adds 1 for each medicine whose room appears in the id, after "med" and without
                // underscores. With rooms "eye" and "eye_ward", the id "medeyeward" contains both
                // "medeye" and "medeyeward", so it counts 2 and is reported. A room name that
                // begins another one therefore causes clashes.
                medicines += Contains(id, "med" + Lower(WithoutUnderscores(Str(medicine, "room"))));
            }
            if (medicines != 1) {
                Fail("PaymentOffers", offer,
                     "a medicine-shop offer's id must name exactly one "
                     "medicine's room; it names " +
                         std::to_string(medicines));
            }
        }
    }
    for (const auto& shop : {"SC_Shop", "HC_Shop", "Book_Shop", "booster"}) {
        // operator[] gives 0 for a type that was never counted. The other shop types may stay
        // without offers, and an empty offer table is not reported here.
        if (!Table("PaymentOffers").empty() && listedPerShop[shop] == 0) {
            Fail(std::string("PaymentOffers: the shop tab ") + shop + " has no offer");
        }
    }
    // The opposite direction to the count above: there each medicine-shop offer had to name one
    // medicine, here each medicine needs an offer. Both must build the search text in the same
    // way, or they would disagree about what matches.
    for (const auto& medicine : Table("Medicines")) {
        bool sold = false;
        for (const auto& offer : Table("PaymentOffers")) {
            sold = sold ||
                   (Str(offer, "type") == "MedShop" &&
                    Contains(Id(offer), "med" + Lower(WithoutUnderscores(Str(medicine, "room")))));
        }
        if (!Table("PaymentOffers").empty() && !sold) {
            Fail("Medicines", medicine, "the medicine shop has no offer for it");
        }
    }
    // Written in lower case because the sale's trigger is lowercased before the lookup, so its
    // case in the table does not matter.
    static const std::set<std::string> triggers = {"levelup",    "xp",   "rooms",
                                                   "treatments", "pins", "logins"};
    std::set<std::string> usedTriggers;
    for (const auto& sale : Table("PaymentSales")) {
        const auto trigger = Lower(Str(sale, "trigger"));
        if (triggers.count(trigger) == 0) {
            Fail("PaymentSales", sale,
                 "trigger \"" + Str(sale, "trigger") + "\" is no sale trigger");
        } else if (!usedTriggers.insert(trigger).second) {
            // The first sale in table order keeps the trigger and later ones are reported. Unknown
            // triggers never enter the set, so repeating one gives the other message again.
            Fail("PaymentSales", sale, "a second sale with this trigger is never started");
        }
        const auto base = Texts(sale, "paymentOffersBase");
        const auto variants = Texts(sale, "paymentOffersSale");
        // With 3 base offers, 2 sale offers are too few, while 3 or more pass.
        if (base.empty() || variants.size() < base.size()) {
            Fail("PaymentSales", sale, "needs base offers and at least as many sale offers");
        }
        for (const auto& id : base) {
            // A base offer must exist and must not have "sale" in its id; the loop below asks the
            // reverse of the variants. An offer therefore cannot pass in both lists.
            if (!HasRecord("PaymentOffers", Lower(id)) || Contains(Lower(id), "sale")) {
                Fail("PaymentSales", sale, "base offer \"" + id + "\" is no regular offer");
            }
        }
        for (const auto& id : variants) {
            if (!HasRecord("PaymentOffers", Lower(id)) || !Contains(Lower(id), "sale")) {
                Fail("PaymentSales", sale, "sale offer \"" + id + "\" is no sale variant");
            }
        }
        if (Num(sale, "values") <= 0 || Num(sale, "duration") <= 0) {
            Fail("PaymentSales", sale, "values and duration must be positive");
        }
    }
}

// Goes through the tables one after another, independently of each other. Rules about a whole
// table, such as rising amounts or a full calendar, are tested after the loop that gathers its
// records.
void ContentValidator::CheckProgressTables() {
    // Lowercased condition, then tier, then amount. The inner map sorts by tier, so the order of
    // the records in the table does not matter.
    std::map<std::string, std::map<long long, long long>> tiers;
    for (const auto& achievement : Table("Achievements")) {
        const auto condition = Str(achievement, "condition");
        if (condition.empty()) {
            Fail("Achievements", achievement, "empty condition");
            // Without a condition the record has no group and no translation keys, so its other
            // checks are skipped.
            continue;
        }
        if (!IsCurrencyText(Str(achievement, "rewardType"))) {
            Fail("Achievements", achievement, "rewardType is no currency");
        }
        // A repeated tier does not replace the first amount, which is the one the comparison below
        // uses. Conditions differing only in case share one group.
        if (!tiers[Lower(condition)]
                 .emplace(Int(achievement, "tier"), Int(achievement, "conditionAmount"))
                 .second) {
            Fail("Achievements", achievement, "tier is given twice for its condition");
        }
        // The keys keep the condition's spelling, although the tiers are grouped in lower case.
        RequireKey("achievementName_" + condition, "Achievements(" + Id(achievement) + ")");
        RequireKey("achievementDescription_" + condition, "Achievements(" + Id(achievement) + ")");
    }
    for (const auto& [condition, byTier] : tiers) {
        // Starting at 0 forces the lowest tier to ask for at least 1. Amounts 10, 50, 50 fail at
        // the third tier, since equal is not rising.
        long long previous = 0;
        for (const auto& [tier, amount] : byTier) {
            if (amount <= previous) {
                Fail("Achievements: the amounts of \"" + condition +
                     "\" must rise from tier to tier");
                // One problem a condition is enough; going on would compare with the amount
                // already found wrong.
                break;
            }
            previous = amount;
        }
    }
    for (const auto& statistic : Table("Conditions")) {
        const auto visibility = Lower(Str(statistic, "visibility"));
        if (visibility != "internal" && visibility != "external") {
            Fail("Conditions", statistic, "visibility must be Internal or External");
        }
        // External entries need no translation key, and neither does "diseasediagnosed".
        if (visibility == "internal" && Id(statistic) != "diseasediagnosed") {
            RequireKey("statistic_" + Id(statistic), "Conditions(" + Id(statistic) + ")");
        }
    }
    std::set<long long> days;
    for (const auto& reward : Table("DailyLoginRewards")) {
        const auto day = Int(reward, "day");
        const auto currency = Lower(Str(reward, "currency"));
        if (day < 1 || day > 8) {
            Fail("DailyLoginRewards", reward, "day must be 1 to 8; day 9 gives a doctor");
        } else if (!days.insert(day).second) {
            Fail("DailyLoginRewards", reward, "the day is given twice");
        }
        // Anything unknown silently pays soft currency; a typo would go unnoticed.
        if (currency != "hardcurrency" && currency != "books" && currency != "softcurrency") {
            Fail("DailyLoginRewards", reward,
                 "currency must be HardCurrency, SoftCurrency or Books");
        }
        if (Int(reward, "value") <= 0) {
            Fail("DailyLoginRewards", reward, "value must be positive");
        }
    }
    // As the set holds nothing but days from 1 to 8, a size of 8 proves that each is present.
    // Eight records with day 7 twice and day 8 missing give 7, so both the repeat and the gap are
    // reported.
    if (!Table("DailyLoginRewards").empty() && days.size() != 8) {
        Fail("DailyLoginRewards: days 1 to 8 each need one reward");
    }
    for (const auto& attribute : Table("DoctorAttributes")) {
        if (Int(attribute, "maxUpgrades") < 1) {
            Fail("DoctorAttributes", attribute, "maxUpgrades must be at least 1");
        }
        // The display name is itself the translation key here, with no prefix.
        RequireKey(DisplayName("DoctorAttributes", attribute),
                   "DoctorAttributes(" + Id(attribute) + ")");
    }
    long long expected = 1;
    for (const auto& level : Table("DoctorLevels")) {
        if (Int(level, "level") != expected) {
            Fail("DoctorLevels", level, "doctor levels must run 1, 2, 3, ... in order");
        }
        // Counts on from the level just read, not from the one expected, so a gap is reported
        // once: 1, 2, 4, 5 gives a problem for 4 and none for 5.
        expected = Int(level, "level") + 1;
        // Level 1 may have no training time; the rule starts at level 2.
        if (Int(level, "level") > 1 && Num(level, "trainingDuration") <= 0) {
            Fail("DoctorLevels", level, "trainingDuration must be positive");
        }
    }
    for (const auto& process : Table("Processes")) {
        if (!IsEnumCurrency(Str(process, "currency"))) {
            Fail("Processes", process, "currency is no currency name");
        }
    }
}

}  // namespace QueloTools
