#pragma once

#include "core/init/ILoadable.h"
#include "core/init/ISaveable.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/processes/IProcessListener.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QueloHospitalMobile::Hospital::Data {
class HospitalDataRoom;
}

namespace QueloHospitalMobile::Medicine {

using MedicineCallback = Engine::Event<>;
/// Handlers receive the stack concerned (none for a use that found no stock).
using MedicineDataCallback = Engine::Event<const std::shared_ptr<MedicineData>&>;

/// The player's medicine stock and the pharmacies' production queues in one list of stacks,
/// saved under "Medicines" on every change. Rewards add finished stacks; queued productions run
/// back to back per pharmacy room, are collected into the stock and used up by treatments.
///
/// Terms over the list: a *collected* stack is a reward or one whose production has been
/// collected; a stack *in production* is not a reward and its production is not collected; a
/// *waiting* stack's production has neither started, ended nor been collected.
class Medicines final : public Core::ILoadable,
                        public Core::ISaveable,
                        public Processes::IProcessListener {
public:
    using Stacks = std::vector<std::shared_ptr<MedicineData>>;
    using Room = Hospital::Data::HospitalDataRoom;

    static constexpr const char* kSaveKey = "Medicines";
    /// Where a saved stock that did not read whole is kept before it is first replaced.
    static constexpr const char* kUnreadableKey = "Medicines.unreadable";

    /// The room records of the active tower, in the order of its room views (the scene sets
    /// it; without it the tower has no rooms). Fills the list it is given, cleared first.
    static inline std::function<void(std::vector<Room*>&)> TowerRooms;

    static Medicines& Instance();
    Medicines();
    Medicines(const Medicines&) = delete;
    Medicines& operator=(const Medicines&) = delete;

    MedicineCallback HasChanged;
    MedicineDataCallback Produced;
    MedicineDataCallback Used;
    MedicineDataCallback Collect;
    MedicineDataCallback Added;

    /// What a saved text read into: the stacks in order, the old-form entries left for the
    /// static data, and one line per entry that was left out.
    struct ReadResult {
        Stacks stacks;
        std::vector<Engine::JsonValue> oldEntries;
        std::vector<std::string> dropped;
        /// The text was no stock at all (not JSON, no "data" list).
        std::string error;
    };
    /// Reads a saved stock: entries of this form ("prototype", "quality", …) and of the older
    /// one ({"id", "quality", "amount"}), entry by entry; an entry that does not read is left
    /// out and named. Amounts are kept within what the stock can count together.
    [[nodiscard]] static ReadResult Read(std::string_view text);
    /// Turns old-form entries into reward stacks from the static data (producing room 0); one
    /// naming a medicine or quality the data lacks is left out and named in `dropped`.
    [[nodiscard]] static Stacks FromOldEntries(const std::vector<Engine::JsonValue>& entries,
                                               std::vector<std::string>& dropped);
    /// The saved text of the stock.
    [[nodiscard]] std::string ToText() const;

    // Loading and saving.
    [[nodiscard]] bool IsLoaded() const override { return isLoaded; }
    /// Once per run: reads "Medicines" over the stock, keeping stacks added before it after
    /// the loaded ones. A text with old-form entries waits for the static data (the stock stays
    /// unloaded). A text that does not read whole is kept under "Medicines.unreadable" with a
    /// logged error; the stock keeps what did read.
    void Load() override;
    [[nodiscard]] bool IsSaved() const override { return false; }
    /// Writes "Medicines"; nothing before loading.
    void Save() override;

    /// The starting stock: a reward stack of "med_general_medical_practice" per quality with
    /// the constant "InitialMedicines" + its number. A missing constant adds nothing.
    void SetInitialAmount();
    /// Appends a finished stack as a reward (`Added`); nothing for none.
    void AddMedicineAsReward(const std::shared_ptr<MedicineData>& data);

    /// Charges the stack's production price ("Undefined") and queues its production behind the
    /// room's queue. Queues nothing and returns false when the price cannot be paid.
    bool Stack(const std::shared_ptr<MedicineData>& medicine);
    /// Finishes the stack's production now; the room's waiting productions move up to follow
    /// the one still running, or to run from now.
    void SkipTime(const std::shared_ptr<MedicineData>& data);
    /// Takes up to `amount` units of the stack's room kind and quality out of the collected
    /// stock, in list order, and returns how many were taken (`Used` with the first stack taken
    /// from). Fails with "No collected Medicine found!" for no stack.
    int Remove(const std::shared_ptr<MedicineData>& medicineData, int amount);
    /// As `Remove`, without `Used`.
    int RemoveWithoutUsage(const std::shared_ptr<MedicineData>& medicineData, int amount);
    /// Ticks every open production (the tutorial's ticks drive them).
    void Tick(float deltaTime);

    // Queries.
    [[nodiscard]] const Stacks& Data() const { return data; }
    [[nodiscard]] Stacks Collected() const;
    [[nodiscard]] int CollectedCount() const;
    [[nodiscard]] Stacks InProduction() const;
    [[nodiscard]] int CountStored(std::string_view roomIdentifier) const;
    [[nodiscard]] int CountStored(std::string_view roomIdentifier, int quality) const;
    [[nodiscard]] std::shared_ptr<MedicineData> GetStored(std::string_view roomIdentifier,
                                                          int quality) const;
    [[nodiscard]] std::shared_ptr<MedicineData> GetCollectedMedicine(std::string_view medicineId,
                                                                     int quality) const;
    /// The room's stacks in production, by their productions' creation time.
    [[nodiscard]] Stacks GetInProductionByRoom(int id) const;
    /// As above into `out` (cleared first), for callers that must not allocate.
    void GetInProductionByRoom(int id, Stacks& out) const;
    /// One of the room's productions has started, is not collected and has time left.
    [[nodiscard]] bool IsInProduction(int id) const;
    /// One of the room's stacks in production has a running production (the room record's
    /// producing test).
    [[nodiscard]] bool IsProducing(int id) const;
    /// The room's waiting stacks by creation time.
    [[nodiscard]] Stacks GetStackedInRoom(int id) const;
    [[nodiscard]] bool HasNext(int id, std::shared_ptr<MedicineData>& next) const;
    /// The first stack of the room whose production is open (started, not ended).
    [[nodiscard]] std::shared_ptr<MedicineData> GetCurrentlyProducedByRoom(int id) const;

    [[nodiscard]] static bool IsCollectedStack(const MedicineData& stack);
    [[nodiscard]] static bool IsInProductionStack(const MedicineData& stack);
    [[nodiscard]] static bool IsWaitingStack(const MedicineData& stack);

    // Listening to productions.
    [[nodiscard]] bool IsAttachedTo(
        const Orvane::Modules::Processes::Process& process) const override;
    void AttachTo(Orvane::Modules::Processes::Process& process) override;
    void DetachFrom(Orvane::Modules::Processes::Process& process) override;

    /// The tower's room with that identifier, or none.
    [[nodiscard]] static Room* FindProducingRoom(int identifier);
    /// The first room of the tower with that room id, or none.
    [[nodiscard]] static Room* FirstRoomOfKind(std::string_view roomId);

    /// Back to an empty, unloaded stock (tests and a new game).
    void Reset();

private:
    struct Listening {
        Orvane::Modules::Processes::Process* process;
        Engine::Connection started;
        Engine::Connection ended;
        Engine::Connection collected;
    };

    void StartFirstProcessesInEmptyStack();
    void OnEnded(Orvane::Modules::Processes::Process& process);
    void OnCollected(Orvane::Modules::Processes::Process& process);
    int Take(const std::shared_ptr<MedicineData>& medicineData, int amount,
             std::shared_ptr<MedicineData>& first);
    [[nodiscard]] std::shared_ptr<MedicineData> StackOf(
        const Orvane::Modules::Processes::Process& process) const;
    static std::vector<Room*>& Scratch();

    Stacks data;
    std::vector<Listening> processes;
    Engine::Connection saveOnChange;
    bool isLoaded = false;
};

}  // namespace QueloHospitalMobile::Medicine
