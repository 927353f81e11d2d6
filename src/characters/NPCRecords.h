#pragma once

#include "characters/INonPlayerCharacterHolder.h"
#include "characters/data/NPCAppearance.h"
#include "characters/data/NPCEnums.h"
#include "core/exceptions/GameExceptions.h"
#include "engine/events/Event.h"
#include "engine/json/Json.h"
#include "engine/json/JsonTextWriter.h"
#include "engine/math/Vector3.h"
#include "engine/time/Clock.h"
#include "foundation/json/JsonRecord.h"
#include "hospital/processes/Processor.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QueloHospitalMobile::Prototype {
class Disease;
class DiseaseQuality;
class MedicineQuality;
}  // namespace QueloHospitalMobile::Prototype

class Price;

namespace NonPlayerCharacter {

/// The failure kind of the character records, their rooms' occupancy and the registries.
using NPCException = QueloHospitalMobile::Exception::NPCException;

class NPCData;
using NPCDataEvent = Engine::Event<NPCData&>;

/// The saved record of one character that lives in the tower: who it is, where it stands, which
/// room it was last attached to and its processes. Records are equal when their identifiers are.
class NPCData : public Json::JsonRecord, public NPCAppearance {
public:
    ~NPCData() override = default;
    NPCData(const NPCData&) = delete;
    NPCData& operator=(const NPCData&) = delete;

    NPCDataEvent HasChanged;
    NPCDataEvent AttachedToHolder;
    NPCDataEvent RemovedFromHolder;
    NPCDataEvent OtherEnteredRoom;
    NPCDataEvent PositionChanged;

    /// The smallest date-time, held until the first arrival.
    static constexpr const char* kNeverAssigned = "0001-01-01T00:00:00Z";
    /// A move shorter than this is not stored.
    static constexpr float kPositionThreshold = 0.00125f;

    /// The identifiers handed out or read in this run.
    [[nodiscard]] static const std::vector<int>& UsedIdentifiers() { return usedIdentifiers; }
    /// Enters an identifier read from a save, so no new record gets it.
    static void ReserveIdentifier(int id);
    /// Forgets the identifiers (tests).
    static void ResetIdentifiers() { usedIdentifiers.clear(); }

    [[nodiscard]] int Identifier() const { return identifier; }
    [[nodiscard]] const std::string& Name() const { return name; }
    /// "patient", "doctor" or "nurse".
    [[nodiscard]] const std::string& Type() const { return type; }
    [[nodiscard]] int HolderIdentifier() const { return holderIdentifier; }
    [[nodiscard]] int Slot() const { return slotIndex; }
    /// The occupancy the record is attached to, or none (not saved).
    [[nodiscard]] INonPlayerCharacterHolder* Holder() const { return holder; }
    /// Attaches the record to an occupancy that already holds it: holder, its identifier and
    /// the record's index among its class there; `AttachedToHolder`, `HasChanged`.
    void AttachTo(INonPlayerCharacterHolder& into);
    /// Takes the index among its class, clears the holder (identifier −1);
    /// `RemovedFromHolder`, `HasChanged` (a record never attached keeps its index).
    void RemoveFrom();
    /// An occupancy going away: a record that names it forgets it, without events.
    void ForgetHolder(const INonPlayerCharacterHolder& gone) {
        if (holder == &gone) {
            holder = nullptr;
        }
    }
    [[nodiscard]] NPCGenders Gender() const override { return gender; }
    [[nodiscard]] NPCAge Age() const override { return age; }
    [[nodiscard]] const std::string& Skin() const override { return skinName; }
    void SetSkin(std::string value) {
        skinName = std::move(value);
        textMark.Changed();
    }
    [[nodiscard]] const Engine::Vector3& Position() const { return position; }
    /// Stores a move of at least `kPositionThreshold` and raises `PositionChanged`.
    void SetPosition(const Engine::Vector3& value);
    [[nodiscard]] const Engine::Vector3& FollowOffset() const { return followOffset; }
    void SetFollowOffset(const Engine::Vector3& value) {
        followOffset = value;
        textMark.Changed();
    }
    [[nodiscard]] Orvane::Modules::Processes::Processor& Processor() { return processor; }
    [[nodiscard]] const Orvane::Modules::Processes::Processor& Processor() const {
        return processor;
    }
    /// The saved arrival text.
    [[nodiscard]] const std::string& AssignedAtText() const { return assignedAt; }
    /// The arrival time, or none when the saved text is no date.
    [[nodiscard]] std::optional<Engine::UtcTime> AssignedAt() const;
    /// Writes the arrival time and raises `HasChanged`.
    void SetArrivalTime(Engine::UtcTime time);
    void FireChanged() { HasChanged.Raise(*this); }

    [[nodiscard]] bool IsPatient() const { return type == "patient"; }
    [[nodiscard]] bool IsDoctor() const override { return type == "doctor"; }
    [[nodiscard]] bool IsNurse() const { return type == "nurse"; }

    [[nodiscard]] bool Equals(const Json::JsonRecord& other) const override;
    [[nodiscard]] bool operator==(const NPCData& other) const {
        return identifier == other.identifier;
    }
    [[nodiscard]] std::size_t Hash() const { return static_cast<std::size_t>(identifier); }

    /// The record's full type name as saved games tag it ("NonPlayerCharacter.PatientData").
    [[nodiscard]] virtual const char* FullTypeName() const = 0;
    [[nodiscard]] virtual std::string ToString() const { return FullTypeName(); }

    virtual void OnBeforeSerialize() {}
    /// Installs the process listeners.
    virtual void OnAfterDeserialize();
    /// Watches the process list: additions and removals, and the start, end, collection and
    /// activities of the processes already in it, each raising `HasChanged`.
    void InitializeListeners();

    /// The saved form: the base fields, then the record's own, each in declaration order.
    [[nodiscard]] Engine::JsonValue ToJson();
    /// The same saved form written straight into `out`, byte for byte what dumping `ToJson`
    /// gives, without building the record's document.
    void WriteText(Engine::JsonTextWriter& out);
    /// Asks the memory for what `WriteText` reads, one pointer further at each stage from 0 to
    /// `kPrefetchStages` − 1 (the record, its texts and lists, the processes and entries in
    /// them, and so on), so that the records of a room arrive together while its text is
    /// written instead of one after the other. Changes nothing.
    void PrefetchSaved(int stage) const;
    static constexpr int kPrefetchStages = 5;
    /// Reads a saved form; a member of the wrong type, an enum value out of range or a process
    /// of an unknown kind fails naming its path, and the record is left as it was read so far.
    void FromJson(const Engine::JsonValue& json, const std::string& path = {});
    [[nodiscard]] std::string ToText();
    void FromText(std::string_view text);

protected:
    /// A record to read a save into.
    explicit NPCData(std::string typeText);
    /// A new character: a fresh identifier and a name for the gender.
    NPCData(NPCGenders gender, NPCAge age, std::string typeText);

    virtual void WriteOwn(Engine::JsonValue& json) const { (void)json; }
    /// `PrefetchSaved`'s stage for the record's own members.
    virtual void PrefetchOwn(int stage) const { (void)stage; }
    /// `WriteOwn`'s members written straight into `out` (by default through its document).
    virtual void WriteOwnText(Engine::JsonTextWriter& out) const;
    virtual void ReadOwn(const Engine::JsonValue& json, const std::string& path) {
        (void)json;
        (void)path;
    }
    /// A saved member of the record changed: the texts it was written into are marked changed.
    void MarkChanged() { textMark.Changed(); }

private:
    static int NewIdentifier();
    void ListenTo(Orvane::Modules::Processes::Process& process, bool added);

    static inline std::vector<int> usedIdentifiers;

    int identifier = 0;
    std::string name;
    std::string type;
    int holderIdentifier = 0;
    int slotIndex = 0;
    NPCGenders gender = NPCGenders::Male;
    NPCAge age = NPCAge::Adult;
    Engine::Vector3 position;
    Engine::Vector3 followOffset;
    std::string skinName;
    Orvane::Modules::Processes::Processor processor;
    INonPlayerCharacterHolder* holder = nullptr;
    std::string assignedAt = kNeverAssigned;

    bool initializedListening = false;
    std::vector<Engine::Connection> listConnections;
    std::map<const Orvane::Modules::Processes::Process*, std::vector<Engine::Connection>>
        processConnections;
    mutable Engine::JsonTextMark textMark;
};

/// A patient's record: its disease, the disease's quality and whether it was observed and cured.
class PatientData final : public NPCData {
public:
    /// A patient record fails with this.
    class PatientDataException : public std::runtime_error {
    public:
        explicit PatientDataException(const std::string& message) : std::runtime_error(message) {}
    };

    /// A record to read a save into.
    PatientData() : NPCData("patient") {}
    /// A new patient with that disease, a quality drawn by the qualities' spawn chances and a
    /// skin for its age and gender.
    PatientData(NPCGenders gender, NPCAge age,
                std::shared_ptr<QueloHospitalMobile::Prototype::Disease> disease);

    NPCDataEvent ConsumedMedicine;

    [[nodiscard]] const char* ClassName() const override { return "PatientData"; }
    [[nodiscard]] const char* FullTypeName() const override {
        return "NonPlayerCharacter.PatientData";
    }

    [[nodiscard]] bool IsCured() const { return isCured; }
    void SetCured();
    /// The disease; a saved id is looked up once the static data is ready. None while it is not,
    /// or when the data has no such disease (the saved id stays as it is).
    [[nodiscard]] std::shared_ptr<QueloHospitalMobile::Prototype::Disease> Disease() const;
    void SetDisease(std::shared_ptr<QueloHospitalMobile::Prototype::Disease> value);
    [[nodiscard]] std::shared_ptr<QueloHospitalMobile::Prototype::DiseaseQuality> DiseaseQuality()
        const;
    void SetDiseaseQuality(std::shared_ptr<QueloHospitalMobile::Prototype::DiseaseQuality> value);
    [[nodiscard]] const std::string& DiseasePrototypeId() const { return diseasePrototypeId; }
    [[nodiscard]] const std::string& DiseaseQualityPrototypeId() const {
        return diseaseQualityPrototypeId;
    }
    [[nodiscard]] int DiseaseQualityIncrement() const { return diseaseQualityIncrement; }
    /// The quality's value; PatientDataException when the quality is unknown.
    [[nodiscard]] int DiseaseQualityValue() const;
    [[nodiscard]] bool AlreadyObserved() const { return diseaseQualityIncrement != 0; }
    [[nodiscard]] bool IsMaximumDiseaseQuality() const;
    /// The disease's treatment time; PatientDataException naming an unknown disease.
    [[nodiscard]] int InitialTreatmentDuration() const;
    [[nodiscard]] static int InitialObservationDuration();
    [[nodiscard]] static int InitialInvestigationDuration();
    /// The constant "UnknownDiseaseProbability", read once.
    [[nodiscard]] static float UnknownDiseaseProbability();
    static void ResetCachedConstants() { unknownProbability = -1.0f; }

    /// Collects the first observation and raises the quality by what it found; without an
    /// observation nothing happens (logged), and without a quality of the raised value the old
    /// one stays.
    void SetObserved();
    /// Experience, then soft currency (base reward × the quality's modifier, truncated), both
    /// credits. PatientDataException naming an unknown disease or quality.
    [[nodiscard]] std::vector<Price> TreatmentRewards() const;
    /// "Female_1" … "Female_7" for a child, "Female_1" … "Female_13" for a woman, "Male_1" …
    /// "Male_7" for a man.
    [[nodiscard]] static std::string PickSkin(NPCAge age, NPCGenders gender);
    /// Every skin `PickSkin` may give a patient of that age and gender, in number order.
    [[nodiscard]] static std::vector<std::string> Skins(NPCAge age, NPCGenders gender);
    /// Gives the patient a medicine of `quality` for its running treatment (the current
    /// process, else the last one, when it is a treatment): `take` takes the unit and says
    /// whether there was one; only then the treatment is shortened by the quality's bonus time
    /// (the disease's whole treatment time for the best quality) and `ConsumedMedicine` is
    /// raised. Without a running treatment nothing is taken or changed (logged). Returns whether
    /// the medicine was given.
    bool ConsumeMedicine(const QueloHospitalMobile::Prototype::MedicineQuality& quality,
                         const std::function<bool()>& take);

    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override;

protected:
    void WriteOwn(Engine::JsonValue& json) const override;
    void WriteOwnText(Engine::JsonTextWriter& out) const override;
    void PrefetchOwn(int stage) const override;
    void ReadOwn(const Engine::JsonValue& json, const std::string& path) override;

private:
    [[nodiscard]] std::string Unknown(const char* what, const std::string& id) const;

    bool isCured = false;
    static inline float unknownProbability = -1.0f;
    mutable std::shared_ptr<QueloHospitalMobile::Prototype::Disease> disease;
    std::string diseasePrototypeId;
    int diseaseQualityIncrement = 0;
    mutable std::shared_ptr<QueloHospitalMobile::Prototype::DiseaseQuality> diseaseQuality;
    std::string diseaseQualityPrototypeId;
};

/// A nurse's record: an adult of type "nurse".
class NurseData final : public NPCData {
public:
    NurseData() : NPCData("nurse") {}
    explicit NurseData(NPCGenders gender) : NPCData(gender, NPCAge::Adult, "nurse") {}
    [[nodiscard]] const char* ClassName() const override { return "NurseData"; }
    [[nodiscard]] const char* FullTypeName() const override {
        return "NonPlayerCharacter.NurseData";
    }
};

}  // namespace NonPlayerCharacter
