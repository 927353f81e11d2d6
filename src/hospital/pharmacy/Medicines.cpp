/*
 * Keeps the hospital's medicine stock in one list that mixes rewards, collected output and queued
 * or running productions, told apart by the stack predicates near the end. Stack pays for a
 * production and queues it, StartFirstProcessesInEmptyStack starts the earliest waiting one in an
 * idle pharmacy, and Tick moves open productions along. Their events return through AttachTo to
 * OnEnded and OnCollected, and Take uses up what was collected. HasChanged drives saving, which
 * does nothing until Load has finished. Room lookups share one scratch list, so their results must
 * not be held across another lookup.
 */
#include "hospital/pharmacy/Medicines.h"

#include "core/game/Game.h"
#include "core/price/Wallet.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Upgrade.h"
#include "engine/json/JsonException.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "foundation/NumberExtension.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/processes/GameTime.h"
#include "hospital/processes/Production.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace QueloHospitalMobile::Medicine {

using Orvane::Modules::Processes::Process;
using Processes::Production;

namespace {

constexpr const char* kInitialMedicine = "med_general_medical_practice";
// Upper limit of the whole stock. Sums are formed in 64 bits and compared with or clamped to this,
// so they fit the int results.
constexpr int kMaxCount = std::numeric_limits<int>::max();

// A missing member and one that is no 32-bit whole number from `min` up both give none; the caller
// words the reason.
std::optional<int> OldWhole(const Engine::JsonValue& entry, const char* name, std::int64_t min) {
    const auto it = entry.find(name);
    if (it == entry.end()) {
        return std::nullopt;
    }
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(kMaxCount) && static_cast<std::int64_t>(v) >= min) {
            return static_cast<int>(v);
        }
    } else if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        if (v >= min && v <= kMaxCount) {
            return static_cast<int>(v);
        }
    }
    return std::nullopt;
}

/// Why an old-form entry cannot be read, or empty when it can.
std::string OldEntryProblem(const Engine::JsonValue& entry) {
    const auto id = entry.find("id");
    if (id == entry.end() || !id->is_string()) {
        return "names no medicine";
    }
    // Negative qualities pass here; whether the static data knows the number is settled in
    // FromOldEntries. That function and Read dereference these values unchecked, relying on this
    // test.
    if (!OldWhole(entry, "quality", std::numeric_limits<int>::min())) {
        return "has no whole \"quality\"";
    }
    if (!OldWhole(entry, "amount", 0)) {
        return "has no whole \"amount\" of 0 or more";
    }
    return {};
}

[[nodiscard]] std::string EntryName(std::size_t index) {
    return "entry " + std::to_string(index + 1);
}

bool IsPharmacyRoom(const Hospital::Data::HospitalDataRoom& room) {
    return room.IsPharmacy();
}

}  // namespace

Medicines& Medicines::Instance() {
    static Engine::Single<Medicines> instance;
    return instance.Get();
}

// Ties saving to the event, so methods below that raise HasChanged need no Save call of their own.
Medicines::Medicines() {
    saveOnChange = HasChanged.Add([this] { Save(); });
}

// One list reused by the room lookups to spare allocations. Each user clears and refills it, so a
// loop over it must not call FindProducingRoom, FirstRoomOfKind or MedicineData::ProductionTime.
std::vector<Medicines::Room*>& Medicines::Scratch() {
    static std::vector<Room*> rooms;
    return rooms;
}

Medicines::Room* Medicines::FindProducingRoom(int identifier) {
    auto& rooms = Scratch();
    rooms.clear();
    // With no room source set the list stays empty and the answer is null, which callers have to
    // expect.
    if (TowerRooms) {
        TowerRooms(rooms);
    }
    for (Room* room : rooms) {
        if (room != nullptr && room->Identifier() == identifier) {
            return room;
        }
    }
    return nullptr;
}

Medicines::Room* Medicines::FirstRoomOfKind(std::string_view roomId) {
    auto& rooms = Scratch();
    rooms.clear();
    if (TowerRooms) {
        TowerRooms(rooms);
    }
    for (Room* room : rooms) {
        if (room != nullptr && room->RoomId() == roomId) {
            return room;
        }
    }
    return nullptr;
}

// The listening records go first because they hold plain pointers to productions the stacks own.
// Clearing `isLoaded` lets Load run again and stops Save from replacing the saved stock with the
// emptied list.
void Medicines::Reset() {
    processes.clear();
    data.clear();
    isLoaded = false;
}

// --- Reading and writing ----------------------------------------------------------------------

Medicines::ReadResult Medicines::Read(std::string_view text) {
    // Sorts the text into stacks, old-form entries and dropped lines. A bad entry costs that entry
    // alone; `error` is set when the text does not parse or has no "data" list, and then nothing
    // is returned as stock.
    ReadResult result;
    Engine::JsonValue record;
    try {
        record = Engine::Json::Parse(text, kSaveKey);
    } catch (const Engine::JsonException& e) {
        result.error = e.what();
        return result;
    }
    const auto list = record.is_object() ? record.find("data") : record.end();
    if (list == record.end() || !list->is_array()) {
        result.error = std::string(kSaveKey) + ": \"data\" is not a list";
        return result;
    }
    // Runs over both entry forms in saved order. With 2147483000 counted, an entry of 1000 would
    // pass 2147483647 and is dropped without being added, so a later one of 600 still fits.
    std::int64_t total = 0;
    for (std::size_t index = 0; index < list->size(); ++index) {
        const auto& entry = (*list)[index];
        const auto drop = [&](const std::string& why) {
            result.dropped.push_back(EntryName(index) + " " + why);
        };
        if (!entry.is_object()) {
            drop("is not an object");
            continue;
        }
        int amount = 0;
        // An "id" without a "prototype" marks the old form, which names its medicine instead of
        // carrying the records. An entry with neither goes to FromJson and is dropped with that
        // message.
        if (!entry.contains("prototype") && entry.contains("id")) {
            if (auto problem = OldEntryProblem(entry); !problem.empty()) {
                drop(problem);
                continue;
            }
            amount = *OldWhole(entry, "amount", 0);
        } else {
            try {
                auto stack = MedicineData::FromJson(entry);
                amount = stack->Amount();
                if (total + amount > kMaxCount) {
                    drop("takes the stock past " + std::to_string(kMaxCount));
                    continue;
                }
                total += amount;
                result.stacks.push_back(std::move(stack));
            } catch (const std::exception& e) {
                drop(e.what());
            }
            continue;
        }
        if (total + amount > kMaxCount) {
            drop("takes the stock past " + std::to_string(kMaxCount));
            continue;
        }
        total += amount;
        // Kept as JSON, since turning it into a stack needs the static data, which Load checks for
        // first.
        result.oldEntries.push_back(entry);
    }
    return result;
}

Medicines::Stacks Medicines::FromOldEntries(const std::vector<Engine::JsonValue>& entries,
                                            std::vector<std::string>& dropped) {
    Stacks stacks;
    const auto& prototypes = Prototype::Prototypes::Instance();
    for (const auto& entry : entries) {
        // Entries must have passed OldEntryProblem. Qualities are looked up by their decimal text,
        // so the number 2 finds the record with id "2".
        const std::string id = entry.at("id").get<std::string>();
        const int quality = *OldWhole(entry, "quality", std::numeric_limits<int>::min());
        const auto medicine = prototypes.Get<Prototype::Medicine>(id);
        const auto grade = prototypes.Get<Prototype::MedicineQuality>(std::to_string(quality));
        if (!medicine || !grade) {
            dropped.push_back("the old entry of \"" + id + "\" in quality " +
                              std::to_string(quality) + " names " +
                              (!medicine ? "a medicine" : "a quality") + " the static data lacks");
            continue;
        }
        // Old entries carry no production, so they become rewards with room 0; otherwise
        // IsCollectedStack would not count them as stock.
        auto stack =
            std::make_shared<MedicineData>(0, medicine, grade, *OldWhole(entry, "amount", 0));
        stack->SetIsReward(true);
        stacks.push_back(std::move(stack));
    }
    return stacks;
}

std::string Medicines::ToText() const {
    // Written without a document: each stack appends its own text.
    std::string text = "{\"data\":[";
    // A size guess to save regrowth; it does not limit the text. An empty stock gives {"data":[]},
    // the same text Load falls back to.
    text.reserve(data.size() * 600);
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        data[i]->AppendText(text);
    }
    text += "]}";
    return text;
}

void Medicines::Load() {
    if (isLoaded) {
        return;
    }
    auto* store = SaveHandler::Module();
    const std::string text = store != nullptr
                                 ? store->Get<std::string>(kSaveKey, std::string(R"({"data":[]})"))
                                 : std::string(R"({"data":[]})");
    // An empty text counts as an empty stock, without an error. The return below leaves `data` and
    // `isLoaded` untouched, so saving stays off and the old entries are not lost before they can
    // be converted.
    ReadResult read = text.empty() ? ReadResult{} : Read(text);
    if (!read.oldEntries.empty() && !Prototype::Prototypes::Instance().IsInitialized()) {
        // Old entries are made from the static data; the scene initialisation loads again.
        return;
    }
    Engine::Log::Info(std::string("Load '") + kSaveKey + "': " + std::to_string(text.size()) +
                      " characters");
    Stacks loaded = std::move(read.stacks);
    for (auto& stack : FromOldEntries(read.oldEntries, read.dropped)) {
        stack->SetIsReward(true);
        loaded.push_back(std::move(stack));
    }
    if (!read.error.empty() || !read.dropped.empty()) {
        std::string why = read.error;
        for (const auto& line : read.dropped) {
            why += (why.empty() ? "" : "; ") + line;
        }
        Engine::Log::Error("[Medicines.Load : the saved stock did not read whole, kept under \"" +
                           std::string(kUnreadableKey) + "\"] " + why);
        // The full text is put aside before `isLoaded` is set, because the next Save overwrites
        // kSaveKey with just the stacks that did read.
        if (store != nullptr) {
            store->Set<std::string>(kUnreadableKey, text);
        }
    }
    // Rewards given before loading stay, after what was saved.
    for (auto& early : data) {
        loaded.push_back(std::move(early));
    }
    data = std::move(loaded);
    // Restored productions have no handlers yet; without this their end or collection would go
    // unnoticed here.
    for (const auto& stack : data) {
        if (stack->Current()) {
            AttachTo(*stack->Current());
        }
    }
    isLoaded = true;
}

void Medicines::Save() {
    auto* store = SaveHandler::Module();
    // Before loading, `data` holds at most early rewards, and writing them would wipe the saved
    // stock.
    if (!isLoaded || store == nullptr) {
        return;
    }
    store->Set<std::string>(kSaveKey, ToText());
}

// --- Rewards --------------------------------------------------------------------------------

void Medicines::SetInitialAmount() {
    const auto& prototypes = Prototype::Prototypes::Instance();
    std::shared_ptr<Prototype::Medicine> medicine;
    for (const auto& record : prototypes.Medicines()) {
        if (record->Id() == kInitialMedicine) {
            medicine = record;
            break;
        }
    }
    if (!medicine) {
        throw std::runtime_error(std::string("The static data has no medicine \"") +
                                 kInitialMedicine + "\"");
    }
    const auto& constants = Prototype::Constants::Instance();
    Stacks stacks;
    for (const auto& quality : prototypes.MedicineQualities()) {
        // The constant's name ends in the quality number, for example "InitialMedicines2" for
        // quality 2.
        const int amount = constants.GetInt("InitialMedicines" + std::to_string(quality->Value()));
        stacks.push_back(std::make_shared<MedicineData>(0, medicine, quality, amount));
    }
    // Stacks are added after the loop that builds them, so an exception while building leaves the
    // stock as it was.
    for (const auto& stack : stacks) {
        AddMedicineAsReward(stack);
    }
}

void Medicines::AddMedicineAsReward(const std::shared_ptr<MedicineData>& stack) {
    if (!stack) {
        return;
    }
    // The flag makes the stack count as collected without a production. Before loading, Save does
    // nothing and the stack waits in `data` until Load appends it to the saved ones. Listeners
    // hear Added here, not HasChanged.
    stack->SetIsReward(true);
    data.push_back(stack);
    Save();
    Added.Raise(stack);
}

// --- Listening ------------------------------------------------------------------------------

bool Medicines::IsAttachedTo(const Process& process) const {
    return std::any_of(processes.begin(), processes.end(),
                       [&](const Listening& l) { return l.process == &process; });
}

void Medicines::AttachTo(Process& process) {
    // A second subscription would handle each event twice, for instance paying the experience for
    // one collection two times.
    if (IsAttachedTo(process)) {
        return;
    }
    // Holds a plain pointer, and the collected handler captures the process by reference, so the
    // record must be dropped through DetachFrom before the process is destroyed.
    Listening listening{&process, {}, {}, {}};
    listening.started = process.Started.Add([this](Process&) { HasChanged.Raise(); });
    listening.ended = process.Ended.Add([this](Process& p) { OnEnded(p); });
    // Collected belongs to ICollectable, not to Process, hence the cast; a process without it gets
    // the other two handlers.
    if (auto* collectable = dynamic_cast<Processes::ICollectable*>(&process)) {
        listening.collected = collectable->Collected.Add(
            [this, &process](Processes::ICollectable&) { OnCollected(process); });
    }
    processes.push_back(std::move(listening));
}

void Medicines::DetachFrom(Process& process) {
    std::erase_if(processes, [&](const Listening& l) { return l.process == &process; });
}

// Compares with the current production, so one that is merely listed in a stack is not found.
std::shared_ptr<MedicineData> Medicines::StackOf(const Process& process) const {
    for (const auto& stack : data) {
        if (stack->Current().get() == &process) {
            return stack;
        }
    }
    return nullptr;
}

// Listeners learn of the finished stack before the room's next production starts. The last raise
// saves the result even when nothing was waiting to start.
void Medicines::OnEnded(Process& process) {
    if (auto stack = StackOf(process)) {
        Produced.Raise(stack);
    }
    StartFirstProcessesInEmptyStack();
    HasChanged.Raise();
}

void Medicines::OnCollected(Process& process) {
    HasChanged.Raise();
    auto stack = StackOf(process);
    if (!stack) {
        return;
    }
    if (Room* room = FindProducingRoom(stack->ProducingRoomIdentifier())) {
        // The amount is set at collection, from the slot capacity at the room's present production
        // level. If the room is gone or has no such upgrade, the stack keeps its amount. This
        // comes before Collect so that listeners see the final number.
        if (const auto upgrade = Prototype::PrototypesExtension::GetSlotCapacityUpgrade(
                Prototype::Prototypes::Instance(), room->RoomId(), room->ProductionLevel())) {
            stack->SetAmount(upgrade->Capacity());
        }
    }
    Collect.Raise(stack);
    if (auto* game = Game::Current()) {
        game->Balances().Add(Currencies::Experience,
                             Prototype::Constants::Instance().GetInt("CollectedMedicine"));
    }
    // Raised again because the amount changed after the first raise and has to reach the save.
    HasChanged.Raise();
}

// --- Queueing -------------------------------------------------------------------------------

bool Medicines::Stack(const std::shared_ptr<MedicineData>& medicine) {
    if (!medicine) {
        return false;
    }
    // A medicine that cannot be paid for is refused here, before anything has changed; the price
    // is charged further down, once the start time is known.
    auto& price = medicine->Price();
    if (!price.CanBeBought()) {
        return false;
    }
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    const int duration =
        static_cast<int>(NumberExtension::RoundHalfToEven(medicine->ProductionTime()));
    const int room = medicine->ProducingRoomIdentifier();
    const auto now = Orvane::Modules::Processes::GameTime::Now();
    // Behind the room's latest production still to end, else its open one, else now.
    std::shared_ptr<Production> latest;
    for (const auto& stack : data) {
        const auto& p = stack->Current();
        if (stack->IsReward() || stack->ProducingRoomIdentifier() != room || !p ||
            p->IsCollected() || p->HasEnded() || p->EndTime() <= now) {
            continue;
        }
        // Picks by creation time, not end time; on equal times the later list entry wins. If that
        // production ends at 190, the new one is given 190 as its start, whatever the time now.
        if (!latest || p->CreationTime() >= latest->CreationTime()) {
            latest = p;
        }
    }
    Engine::UtcTime start = now;
    if (latest) {
        start = latest->EndTime();
    } else if (const auto open = GetCurrentlyProducedByRoom(room)) {
        start = open->Current()->EndTime();
    }
    price.Buy("Undefined");
    auto production = Process::Make<Production>(duration, start);
    // The order matters: the production must be current before its stack can be found by it,
    // attached before it can start, and its stack in `data` before the search for waiting stacks
    // runs.
    medicine->AddProcess(production);
    AttachTo(*production);
    data.push_back(medicine);
    StartFirstProcessesInEmptyStack();
    HasChanged.Raise();
    return true;
}

void Medicines::StartFirstProcessesInEmptyStack() {
    static std::vector<int> pharmacies;
    pharmacies.clear();
    auto& rooms = Scratch();
    rooms.clear();
    if (TowerRooms) {
        TowerRooms(rooms);
    }
    // Identifiers are copied out because handlers that run on a start may look up rooms and refill
    // the shared list.
    for (const Room* room : rooms) {
        if (room != nullptr && IsPharmacyRoom(*room)) {
            pharmacies.push_back(room->Identifier());
        }
    }
    const auto now = Orvane::Modules::Processes::GameTime::Now();
    bool started = false;
    for (std::size_t r = 0; r < pharmacies.size(); ++r) {
        const int id = pharmacies[r];
        if (IsInProduction(id)) {
            continue;
        }
        // The room's waiting stacks by creation time, without building a list.
        const MedicineData* previous = nullptr;
        // Repeats until one production starts or none waits. At time 200, waiting ones that end at
        // 150 and 180 are set to their end and the one that ends at 240 is started. `previous`
        // keeps the one just closed from being picked again.
        while (true) {
            std::shared_ptr<MedicineData> next;
            for (const auto& stack : data) {
                if (stack->ProducingRoomIdentifier() != id || !IsWaitingStack(*stack) ||
                    stack.get() == previous) {
                    continue;
                }
                // The strict comparison leaves the earlier list entry in front when creation times
                // are equal.
                if (!next || stack->Current()->CreationTime() < next->Current()->CreationTime()) {
                    next = stack;
                }
            }
            if (!next) {
                break;
            }
            const auto& production = next->Current();
            if (production->EndTime() <= now) {
                production->SetToEnd();  // ended while nobody looked: no event
                previous = next.get();
                continue;
            }
            production->Start();
            started = true;
            break;
        }
    }
    if (started) {
        HasChanged.Raise();
    }
}

void Medicines::SkipTime(const std::shared_ptr<MedicineData>& stack) {
    if (!stack || !stack->Current() || stack->Current()->HasEnded()) {
        return;
    }
    const int room = stack->ProducingRoomIdentifier();
    const auto now = Orvane::Modules::Processes::GameTime::Now();
    // The waiting ones follow one of the room's productions that keeps running, else now.
    Engine::UtcTime t = now;
    for (const auto& other : data) {
        const auto& p = other->Current();
        if (other != stack && other->ProducingRoomIdentifier() == room && p && !p->IsCollected() &&
            p->IsOpenEnd() && p->EndTime() > t) {
            t = p->EndTime();
        }
    }
    // Chains the waiting productions in creation order, each timed from the end of the one before.
    // This precedes the skip, because a production that ends runs OnEnded, which judges the
    // waiting ones by their end times.
    for (const auto& waiting : GetStackedInRoom(room)) {
        if (waiting == stack) {
            continue;
        }
        waiting->Current()->RefreshTimer(t);
        t = waiting->Current()->EndTime();
    }
    const auto& production = stack->Current();
    // A waiting one starts now when skipped, so all of its time is skipped.
    production->Skip(production->HasStarted() ? production->Remaining(now)
                                              : static_cast<float>(production->Duration()));
    HasChanged.Raise();
}

// --- Taking out -----------------------------------------------------------------------------

int Medicines::Take(const std::shared_ptr<MedicineData>& medicineData, int amount,
                    std::shared_ptr<MedicineData>& first) {
    // The stack passed in is a pattern: units come from collected stacks with its room kind and
    // quality, in list order, not necessarily from itself. Returns what was really taken, which is
    // less than `amount` when the stock runs short. `first` receives the first stack used and
    // stays empty if none matched.
    if (!medicineData) {
        throw std::runtime_error("No collected Medicine found!");
    }
    if (const auto& current = medicineData->Current()) {
        medicineData->RemoveProcess(*current);
    }
    // Used-up stacks are cleared first, so `first` cannot become one of them. Detaching comes
    // before the erase, which may destroy the production.
    std::erase_if(data, [this](const auto& s) {
        const bool spent = IsCollectedStack(*s) && s->Amount() <= 0;
        if (spent && s->Current()) {
            DetachFrom(*s->Current());
        }
        return spent;
    });
    const std::string room = medicineData->RoomKind();
    const int quality = medicineData->QualityNumber();
    int taken = 0;
    bool matched = false;
    for (std::size_t i = 0; i < data.size() && taken < amount;) {
        // A copy of the pointer, which keeps the stack alive through the erase below.
        const auto stack = data[i];
        if (!IsCollectedStack(*stack) || stack->RoomKind() != room ||
            stack->QualityNumber() != quality) {
            ++i;
            continue;
        }
        if (!first) {
            first = stack;
        }
        matched = true;
        const int wanted = amount - taken;
        // Taking 5 from stacks of 3 and 4 removes the first and leaves 2 in the second. `i` stays
        // put after an erase, since the next stack moves into its place.
        if (stack->Amount() <= wanted) {
            taken += std::max(stack->Amount(), 0);
            if (stack->Current()) {
                DetachFrom(*stack->Current());
            }
            data.erase(data.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            stack->SetAmount(stack->Amount() - wanted);
            taken += wanted;
            ++i;
        }
    }
    if (matched) {
        HasChanged.Raise();
    }
    return taken;
}

int Medicines::Remove(const std::shared_ptr<MedicineData>& medicineData, int amount) {
    std::shared_ptr<MedicineData> first;
    const int taken = Take(medicineData, amount, first);
    // Raised even when nothing matched, and then with an empty pointer that listeners must allow
    // for.
    Used.Raise(first);
    return taken;
}

int Medicines::RemoveWithoutUsage(const std::shared_ptr<MedicineData>& medicineData, int amount) {
    std::shared_ptr<MedicineData> first;
    // Skips Used, but Take still raises HasChanged, so the smaller stock is saved.
    return Take(medicineData, amount, first);
}

// --- Ticks ----------------------------------------------------------------------------------

void Medicines::Tick(float /*deltaTime*/) {
    if (data.empty()) {
        return;
    }
    auto& rooms = Scratch();
    rooms.clear();
    if (TowerRooms) {
        TowerRooms(rooms);
    }
    // Without a pharmacy in the tower, productions are not ticked.
    if (std::none_of(rooms.begin(), rooms.end(),
                     [](const Room* r) { return r != nullptr && IsPharmacyRoom(*r); })) {
        return;
    }
    const auto now = Orvane::Modules::Processes::GameTime::Now();
    // Walks by index and holds its own pointer, because a production that ends in Tick runs
    // handlers that may change `data` and would invalidate iterators.
    for (std::size_t i = 0; i < data.size(); ++i) {
        const auto production = data[i]->Current();
        if (production && production->IsOpenEnd()) {
            production->Tick(now);
        }
    }
}

// --- Queries --------------------------------------------------------------------------------

bool Medicines::IsCollectedStack(const MedicineData& stack) {
    // Rewards count as collected whether or not they carry a production. A stack that is no reward
    // and has no production is neither collected nor in production.
    return stack.IsReward() || (stack.Current() && stack.Current()->IsCollected());
}

bool Medicines::IsInProductionStack(const MedicineData& stack) {
    // Covers waiting, running and finished productions until they are collected; IsWaitingStack
    // narrows this to those not yet started.
    return !stack.IsReward() && stack.Current() && !stack.Current()->IsCollected();
}

bool Medicines::IsWaitingStack(const MedicineData& stack) {
    const auto& p = stack.Current();
    return !stack.IsReward() && p && !p->IsCollected() && !p->HasEnded() && !p->HasStarted();
}

Medicines::Stacks Medicines::Collected() const {
    Stacks found;
    for (const auto& stack : data) {
        if (IsCollectedStack(*stack)) {
            found.push_back(stack);
        }
    }
    return found;
}

int Medicines::CollectedCount() const {
    std::int64_t count = 0;
    for (const auto& stack : data) {
        if (IsCollectedStack(*stack)) {
            count += stack->Amount();
        }
    }
    // Two stacks of 2000000000 add up to 4000000000 and are reported as 2147483647; a negative sum
    // becomes 0.
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, kMaxCount));
}

Medicines::Stacks Medicines::InProduction() const {
    Stacks found;
    for (const auto& stack : data) {
        if (IsInProductionStack(*stack)) {
            found.push_back(stack);
        }
    }
    return found;
}

int Medicines::CountStored(std::string_view roomIdentifier) const {
    std::int64_t count = 0;
    for (const auto& stack : data) {
        // The text is the treatment room kind from the medicine's record, not the numeric
        // identifier of the producing room.
        if (IsCollectedStack(*stack) && stack->RoomKind() == roomIdentifier) {
            count += stack->Amount();
        }
    }
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, kMaxCount));
}

int Medicines::CountStored(std::string_view roomIdentifier, int quality) const {
    std::int64_t count = 0;
    for (const auto& stack : data) {
        if (IsCollectedStack(*stack) && stack->RoomKind() == roomIdentifier &&
            stack->QualityNumber() == quality) {
            count += stack->Amount();
        }
    }
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, kMaxCount));
}

std::shared_ptr<MedicineData> Medicines::GetStored(std::string_view roomIdentifier,
                                                   int quality) const {
    // Gives the first match in list order, whose amount may be 0, so finding a stack does not
    // prove there are units.
    for (const auto& stack : data) {
        if (IsCollectedStack(*stack) && stack->RoomKind() == roomIdentifier &&
            stack->QualityNumber() == quality) {
            return stack;
        }
    }
    return nullptr;
}

std::shared_ptr<MedicineData> Medicines::GetCollectedMedicine(std::string_view medicineId,
                                                              int quality) const {
    for (const auto& stack : data) {
        if (IsCollectedStack(*stack) && stack->MedicineId() == medicineId &&
            stack->QualityNumber() == quality) {
            return stack;
        }
    }
    return nullptr;
}

void Medicines::GetInProductionByRoom(int id, Stacks& out) const {
    out.clear();
    for (const auto& stack : data) {
        if (stack->ProducingRoomIdentifier() == id && IsInProductionStack(*stack)) {
            out.push_back(stack);
        }
    }
    // By creation time, equal times in list order; sorted in place, since the refresher asks
    // without allocating.
    for (std::size_t i = 1; i < out.size(); ++i) {
        // Moves a stack forward while it is strictly older than its neighbour: creation times 30,
        // 10, 20 become 10, 20, 30, and equal ones stay in list order.
        for (std::size_t j = i;
             j > 0 && out[j]->Current()->CreationTime() < out[j - 1]->Current()->CreationTime();
             --j) {
            std::swap(out[j], out[j - 1]);
        }
    }
}

Medicines::Stacks Medicines::GetInProductionByRoom(int id) const {
    Stacks found;
    GetInProductionByRoom(id, found);
    return found;
}

bool Medicines::IsProducing(int id) const {
    return std::any_of(data.begin(), data.end(), [&](const auto& stack) {
        return stack->ProducingRoomIdentifier() == id && IsInProductionStack(*stack) &&
               stack->Current()->IsRunning();
    });
}

bool Medicines::IsInProduction(int id) const {
    const auto now = Orvane::Modules::Processes::GameTime::Now();
    return std::any_of(data.begin(), data.end(), [&](const auto& stack) {
        const auto& p = stack->Current();
        // Judged by the clock as well as by state: a started production whose time has run out no
        // longer occupies the room, even if no tick has ended it yet.
        return stack->ProducingRoomIdentifier() == id && IsInProductionStack(*stack) &&
               p->HasStarted() && !p->HasEnded() && p->Remaining(now) > 0.0f;
    });
}

Medicines::Stacks Medicines::GetStackedInRoom(int id) const {
    Stacks found;
    for (const auto& stack : data) {
        if (stack->ProducingRoomIdentifier() == id && IsWaitingStack(*stack)) {
            found.push_back(stack);
        }
    }
    // Stable, so equal creation times keep list order, matching the choice made when the next
    // production is started.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a->Current()->CreationTime() < b->Current()->CreationTime();
    });
    return found;
}

bool Medicines::HasNext(int id, std::shared_ptr<MedicineData>& next) const {
    const auto stacked = GetStackedInRoom(id);
    // `next` is overwritten in either case and is null when nothing waits.
    next = stacked.empty() ? nullptr : stacked.front();
    return next != nullptr;
}

std::shared_ptr<MedicineData> Medicines::GetCurrentlyProducedByRoom(int id) const {
    // Returns the first open production in list order, without comparing creation times or looking
    // at the clock.
    for (const auto& stack : data) {
        if (stack->ProducingRoomIdentifier() == id && stack->Current() &&
            stack->Current()->IsOpenEnd()) {
            return stack;
        }
    }
    return nullptr;
}

}  // namespace QueloHospitalMobile::Medicine
