#pragma once

#include "characters/INonPlayerCharacterHolder.h"
#include "engine/events/Event.h"
#include "engine/json/JsonTextWriter.h"
#include "engine/time/Clock.h"
#include "foundation/json/JsonRecord.h"
#include "hospital/data/NPCHolderData.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QueloHospitalMobile::Prototype {
class Upgrade;
}
namespace QueloHospitalMobile::Hospital::Pharmacy {
class ProductionSlot;
}

namespace QueloHospitalMobile::Hospital::Data {

class WaitingQueueData;
class HospitalDataRoom;
using HospitalRoomEvent = Engine::Event<HospitalDataRoom&>;

/// One room of the tower (the lobby, the roof, a floor's left or right room, or an empty place):
/// its kind, position, occupancy, construction and rest timers and a pharmacy's production level.
class HospitalDataRoom final : public Json::JsonRecord, public NonPlayerCharacter::IRoomRecord {
public:
    static constexpr std::string_view FullTypeName =
        "QueloHospitalMobile.Hospital.Data.HospitalDataRoom";
    static constexpr const char* leftKey = "left";
    static constexpr const char* rightKey = "right";

    /// An empty place: fresh identifier, an occupancy without paths, not built, not resting,
    /// level and place number −1, production level 1.
    HospitalDataRoom();
    /// A record to read a save into (no identifier drawn, no holder made yet).
    [[nodiscard]] static std::shared_ptr<HospitalDataRoom> ForReading();
    HospitalDataRoom(const HospitalDataRoom&) = delete;
    HospitalDataRoom& operator=(const HospitalDataRoom&) = delete;

    HospitalRoomEvent Changed;
    HospitalRoomEvent BuildStarted;
    HospitalRoomEvent BuildChanged;
    HospitalRoomEvent BuildFinished;
    HospitalRoomEvent BuildReady;
    HospitalRoomEvent RestStarted;
    HospitalRoomEvent RestEnded;
    HospitalRoomEvent RestChanged;

    /// The room identifiers handed out or read in this run (never 0).
    static void ReserveIdentifier(int id);
    static void ResetIdentifiers();

    /// The program-wide waiting queue of the break rooms, or none.
    [[nodiscard]] static std::shared_ptr<WaitingQueueData> WaitingQueue();
    /// Forgets the program-wide queue (tests, teardown).
    static void ResetWaitingQueue();

    // Identity and position.
    [[nodiscard]] int Identifier() const { return identifier; }
    /// Stores the identifier, moved off one already handed out in this run.
    void SetIdentifier(int value);
    [[nodiscard]] const std::string& Side() const { return side; }
    void SetSideField(std::string value) {
        side = std::move(value);
        textMark.Changed();
    }
    [[nodiscard]] const std::string& RoomId() const override { return roomId; }
    void SetRoomId(std::string value) {
        roomId = std::move(value);
        kind = KindOf(roomId);
        textMark.Changed();
    }
    [[nodiscard]] int Level() const { return level; }
    void SetLevelField(int value) {
        level = value;
        textMark.Changed();
    }
    [[nodiscard]] int UniqueId() const { return uniqueId; }
    void SetUniqueId(int value) {
        uniqueId = value;
        textMark.Changed();
    }
    [[nodiscard]] NonPlayerCharacter::NPCHolderData& Holder() { return *holder; }
    [[nodiscard]] const NonPlayerCharacter::NPCHolderData& Holder() const { return *holder; }
    [[nodiscard]] bool Builded() const { return builded; }
    void SetBuilded(bool value) {
        builded = value;
        textMark.Changed();
    }
    [[nodiscard]] bool Unlocked() const { return unlocked; }
    void SetUnlocked(bool value) {
        unlocked = value;
        textMark.Changed();
    }

    // Kinds (exact room ids unless said otherwise).
    // The kind is told from the id once, whenever the id is given (every room's kind is asked
    // many times at each start of assign mode).
    [[nodiscard]] bool IsEmpty() const { return kind == Kind::empty; }
    [[nodiscard]] bool IsLobby() const override { return kind == Kind::lobby; }
    [[nodiscard]] bool IsRoof() const override { return kind == Kind::roof; }
    [[nodiscard]] bool IsWaiting() const { return kind == Kind::waiting; }
    [[nodiscard]] bool IsObservation() const { return kind == Kind::observation; }
    /// The chief doctor's room.
    [[nodiscard]] bool IsSpecialTreatment() const { return kind == Kind::investigation; }
    [[nodiscard]] bool IsIntensiveCareUnit() const { return kind == Kind::intensiveCare; }
    [[nodiscard]] bool IsDermatology() const { return kind == Kind::dermatology; }
    [[nodiscard]] bool IsPsychotherapy() const { return kind == Kind::psychotherapy; }
    [[nodiscard]] bool IsBreak() const override { return kind == Kind::breakRoom; }
    /// The room id contains "pharmacy" in any letter case.
    [[nodiscard]] bool IsPharmacy() const { return kind == Kind::pharmacy; }
    [[nodiscard]] bool IsTreatment() const override;
    [[nodiscard]] bool IsRestEnabled() const { return IsSpecialTreatment(); }
    /// The side is "left" / "right" in any letter case.
    [[nodiscard]] bool IsLeft() const;
    [[nodiscard]] bool IsRight() const;

    // Fitness.
    [[nodiscard]] bool IsDoctorAttachable() const;
    [[nodiscard]] bool IsPatientAttachable() const;
    [[nodiscard]] bool IsDoctorAssignable() const;
    [[nodiscard]] bool IsPatientAssignable() const;

    /// Places a room kind: side and id (`Changed`), place number, the room's walking paths.
    void SetId(std::string roomId, std::string side, int uniqueId);
    /// Stores the floor number; `Changed`.
    void SetLevel(int value);
    /// Stores the side; `Changed`.
    void SetSide(std::string value);
    /// Hands the walking paths to the occupancy; the first call also relays its changes.
    void SetHolderPaths(const std::vector<NonPlayerCharacter::NPCHolderData::Path*>& paths);
    void FireChanged() { Changed.Raise(*this); }
    /// Whether the static data names this room for that disease.
    [[nodiscard]] bool CuresDisease(std::string_view diseaseId) const;
    /// A break room makes the queue the program-wide one.
    void SetBreakRoom(const std::shared_ptr<WaitingQueueData>& queue);

    // Construction.
    [[nodiscard]] bool HasStarted() const { return hasStarted; }
    [[nodiscard]] int BuildDuration() const { return buildDuration; }
    [[nodiscard]] const std::string& StartTimeText() const { return startTime; }
    [[nodiscard]] const std::string& EndTimeText() const { return endTime; }
    [[nodiscard]] Engine::UtcTime StartTime() const;
    [[nodiscard]] Engine::UtcTime EndTime() const;
    /// Whole seconds left (halves to even), 0 once built; before the timer restarted in this
    /// run, the seconds to `EndTime()`; clamped to 0 … int max.
    [[nodiscard]] int RemainingTime() const;
    [[nodiscard]] bool IsBuilding() const { return isBuilding; }
    void InitializeBuild(int duration);
    void Build(int seconds);
    void BuildTick();
    void BuildEnd();
    void SetBuildFinished();
    void SetBuildReadyAfterLoad() { BuildReady.Raise(*this); }

    // Rest periods of the chief doctor's room.
    [[nodiscard]] int RestDuration() const { return restDuration; }
    [[nodiscard]] const std::string& RestStartTimeText() const { return restStartTime; }
    [[nodiscard]] const std::string& RestEndTimeText() const { return restEndTime; }
    [[nodiscard]] Engine::UtcTime RestStartTime() const;
    [[nodiscard]] Engine::UtcTime RestEndTime() const;
    [[nodiscard]] bool IsResting() const;
    [[nodiscard]] int RestRemainingTime() const;
    /// Starts a rest; `RestStarted`, then `Changed` (so it survives a restart).
    void InitializeRestPeriod(int duration);
    /// Ends the rest now; `RestEnded`, then `Changed`.
    void EndRestPeriod();
    void CheckForRestPeriod();
    void FireRestStarted() { RestStarted.Raise(*this); }
    void FireRestEnded() { RestEnded.Raise(*this); }
    void FireRestChanged() { RestChanged.Raise(*this); }

    /// Answers whether the pharmacy with that identifier has a production running (the
    /// medicine stock, which the hospital sets; without it, none runs).
    static inline std::function<bool(int identifier)> ProducingTest;
    /// A production of this pharmacy is running.
    [[nodiscard]] bool IsProducing() const { return ProducingTest && ProducingTest(identifier); }

    // Pharmacy production level.
    [[nodiscard]] const std::string& Producer() const { return producer; }
    void SetProducer(std::string value) {
        producer = std::move(value);
        textMark.Changed();
    }
    /// The level for a pharmacy, −1 for any other room.
    [[nodiscard]] int ProductionLevel() const;
    /// Ignored for other rooms; for a pharmacy stores the level and looks the upgrade up again.
    void SetProductionLevel(int value);
    [[nodiscard]] std::shared_ptr<Prototype::Upgrade> ProductionUpgrade();
    /// −1 for other rooms; the capacity of the level's upgrade, else of the highest tier below
    /// it, else 1.
    [[nodiscard]] int ProductionAmount();
    [[nodiscard]] bool IsProductionUpgradeAvailable() const;
    void FindCurrentUpgrade();

    // Pharmacy production slots, in display order.
    using Slots = std::vector<std::shared_ptr<Pharmacy::ProductionSlot>>;
    [[nodiscard]] const Slots& ProductionSlots() const { return productionSlots; }
    /// A pharmacy gets its six slots when it has not exactly six.
    void InitializeProductionSlots();
    /// Six new slots, 2 and 5 to be rented, 3 and 4 locked while a medicine of the pharmacy
    /// belongs to a room the player cannot build yet.
    void CreateProductionSlots();
    /// Drops run-out rents and unlocks slots 3 and 4 once no medicine is locked.
    void CheckProductionSlots();
    /// Rents the lowest rent slot not available: checks its price, charges it
    /// ("BoughtRentProductionSlot"), then rents (`Changed`). False, with nothing charged or
    /// rented, when no slot is free or the price cannot be paid.
    bool RentProductionSlot();
    /// Reorders the slots after a rent ran out: slots without rent, then rented ones by their
    /// end (latest first), then the unrented ones; `Changed`.
    void OnProductionSlotHasExpired(Pharmacy::ProductionSlot& slot);
    /// The first slot not available, or none.
    [[nodiscard]] Pharmacy::ProductionSlot* FirstProductionSlot() const;
    [[nodiscard]] int ProductionSlotsAvailable() const;
    /// A medicine this pharmacy makes belongs to a room kind whose first room unlocks above the
    /// player's level.
    [[nodiscard]] bool HasLockedMedicine() const;

    /// The record's saved members in order.
    void ToJson(nlohmann::ordered_json& json) const;
    /// The same saved form written as text.
    void WriteText(TowerJson::TextWriter& out) const;
    /// `WriteText` as a part of the room's: a recording writer gives the calls it recorded last
    /// time again, without reading the room, while nothing written into them changed.
    void WriteSavedText(TowerJson::TextWriter& out) const {
        out.Part(savedText, [this](TowerJson::TextWriter& into) { WriteText(into); });
    }
    /// Whether a recording writer would give the room's recorded text again.
    [[nodiscard]] bool SavedTextCurrent() const { return savedText.Current(); }
    /// Asks the memory for what `SavedTextCurrent` and giving the recorded text read: 0 the
    /// room's part, 1 what it points to. Changes nothing.
    void PrefetchSavedText(int stage) const {
        if (stage == 0) {
            __builtin_prefetch(&savedText);
        } else {
            savedText.Prefetch();
        }
    }
    /// Asks the memory for what `WriteText` reads, one pointer further at each stage from 0 to
    /// `PrefetchStages()` − 1 (the record; its texts, occupancy and production slots; the places;
    /// the characters' records and so on), so that a writer that asks for the stages of the
    /// rooms ahead of it finds them in the cache. Changes nothing.
    void PrefetchSaved(int stage) const;
    [[nodiscard]] static int PrefetchStages();
    /// Reads a saved room in place. A member of the wrong type fails naming its path below
    /// `path`; an unreadable time is replaced (start: now, end: start + duration, rest: the zero
    /// date-time) with a warning.
    void FromJson(const nlohmann::ordered_json& json, const std::string& path);
    /// `FromJson` at the record's root (the form the type-tagged lists call).
    void FromJson(const nlohmann::ordered_json& json) { FromJson(json, {}); }

private:
    /// What the room id names: one of the exact ids asked for by name, a pharmacy (the id holds
    /// "pharmacy" in any letter case) or another room, all of them treatment rooms.
    enum class Kind : std::uint8_t {
        empty,
        lobby,
        roof,
        waiting,
        observation,
        investigation,
        intensiveCare,
        dermatology,
        psychotherapy,
        breakRoom,
        pharmacy,
        other,
    };
    [[nodiscard]] static Kind KindOf(std::string_view id);

    struct ForReadingTag {};
    explicit HospitalDataRoom(ForReadingTag);
    [[nodiscard]] static int NewIdentifier();
    void ListenToHolder();

    int identifier = 0;
    std::string side;
    std::string roomId;
    Kind kind = Kind::empty;
    bool builded = false;
    bool unlocked = false;
    Engine::UtcTime buildFinished{};
    bool restartedThisRun = false;
    bool hasStarted = false;
    std::string startTime;
    std::string endTime;
    int buildDuration = 0;
    int level = -1;
    int uniqueId = -1;
    std::unique_ptr<NonPlayerCharacter::NPCHolderData> holder;
    std::string restStartTime;
    std::string restEndTime;
    int restDuration = 0;
    int oldReminingTime = 0;
    bool isBuilding = false;
    bool listensToHolder = false;
    Engine::Connection holderRelay;
    std::string producer;
    int productionLevel = 1;
    void ListenToSlots();
    void ReadProductionSlots(const nlohmann::ordered_json& json, const std::string& path);
    Slots productionSlots;
    std::vector<Engine::Connection> slotConnections;
    std::shared_ptr<Prototype::Upgrade> productionUpgrade;
    /// The room's saved text as last recorded, and what marks it changed when a saved member
    /// does.
    mutable Engine::JsonTextPart savedText;
    mutable Engine::JsonTextMark textMark;
};

}  // namespace QueloHospitalMobile::Hospital::Data
