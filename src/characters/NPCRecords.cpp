/*
 * Keeps the saved records of characters: hands out identifiers, tracks the room a record is
 * attached to, passes process events on as changes of the record, and converts it to and from
 * JSON. Saving runs OnBeforeSerialize first, then the base members, then the hooks a derived
 * record overrides; loading reads in the same order and ends with OnAfterDeserialize, which
 * connects the listeners again. Patients add a disease and a quality, held as saved ids whose
 * objects are looked up in the static data when needed. Setters of saved members mark the text as
 * changed, and a new setter must do the same.
 */
#include "characters/NPCRecords.h"

#include "characters/NamesContainer.h"
#include "characters/RecordJson.h"
#include "core/price/Price.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/DiseaseQuality.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Offer.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/reset/ResetList.h"
#include "hospital/processes/ActivityProcess.h"
#include "hospital/processes/ICollectable.h"
#include "hospital/processes/Observation.h"
#include "hospital/processes/Treatment.h"

#include <algorithm>
#include <cmath>

namespace NonPlayerCharacter {

namespace {

using Orvane::Modules::Processes::Process;
using QueloHospitalMobile::Prototype::Prototypes;
using QueloHospitalMobile::Prototype::PrototypesExtension;

// Both values are static and outlive the records: without the reset, old identifiers would still
// count as used and the cached probability would not be read again.
const Engine::JoinReset joined([] {
    NPCData::ResetIdentifiers();
    PatientData::ResetCachedConstants();
});

// Reads an enum through an int, with `last` as the highest value allowed. The range is tested
// before the cast, so a failure leaves `into` as it was. With last = 1, a saved 1 is accepted,
// while 2 or -1 throws with the member's path.
template <typename E>
void ReadEnum(const Engine::JsonValue& json, const char* name, E& into, int last,
              const std::string& path) {
    int value = static_cast<int>(into);
    RecordJson::Member(json, name, value, path);
    if (value < 0 || value > last) {
        throw Engine::JsonException(RecordJson::At(path, name) + ": " + std::to_string(value) +
                                    " is out of range");
    }
    into = static_cast<E>(value);
}

}  // namespace

// ---- NPCData ----

NPCData::NPCData(std::string typeText) : type(std::move(typeText)) {}

NPCData::NPCData(NPCGenders gender, NPCAge age, std::string typeText)
    : name(NamesContainer::Instance().Generate(gender)),
      type(std::move(typeText)),
      gender(gender),
      age(age) {
    identifier = NewIdentifier();
    InitializeListeners();
}

// Draws from the small positive range first and goes to nearly the whole int range only when that
// draw is taken, repeating until a free value turns up. The result is entered in the used list
// before it is returned, so the next call can't hand it out again.
int NPCData::NewIdentifier() {
    const auto used = [](int id) {
        return std::find(usedIdentifiers.begin(), usedIdentifiers.end(), id) !=
               usedIdentifiers.end();
    };
    // Never 0: a record never given an identifier holds 0.
    int candidate = Engine::Random::Range(1, 65536);
    while (used(candidate) || candidate == 0) {
        candidate = Engine::Random::Range(-2147483647, 2147483646);
    }
    usedIdentifiers.push_back(candidate);
    return candidate;
}

// An identifier already in the list is not entered twice, so reading the same save again doesn't
// make the list grow.
void NPCData::ReserveIdentifier(int id) {
    if (std::find(usedIdentifiers.begin(), usedIdentifiers.end(), id) == usedIdentifiers.end()) {
        usedIdentifiers.push_back(id);
    }
}

void NPCData::SetPosition(const Engine::Vector3& value) {
    const float dx = value.x - position.x;
    const float dy = value.y - position.y;
    const float dz = value.z - position.z;
    // The distance is measured from the stored position, which a dropped move leaves alone, so
    // slow movement still adds up. Two steps of 0.001 along one axis: the first is under 0.00125
    // and is dropped, the second is 0.002 away from the stored point and is kept.
    if (std::sqrt(dx * dx + dy * dy + dz * dz) < kPositionThreshold) {
        return;
    }
    position = value;
    textMark.Changed();
    PositionChanged.Raise(*this);
}

std::optional<Engine::UtcTime> NPCData::AssignedAt() const {
    return QueloHospitalMobile::Prototype::ParseInvariantDateTime(assignedAt);
}

// The holder, its identifier and the index are all set before the events are raised, so a listener
// sees the finished attachment.
void NPCData::AttachTo(INonPlayerCharacterHolder& into) {
    holder = &into;
    holderIdentifier = into.Identifier();
    slotIndex = into.Slots().TypeIndexOf(*this);
    textMark.Changed();
    AttachedToHolder.Raise(*this);
    HasChanged.Raise(*this);
}

void NPCData::RemoveFrom() {
    // A record read from a save is in its places before anything attached it.
    if (holder != nullptr) {
        // The index has to be asked for while the holder is still known, as the pointer is cleared
        // just below. Listeners of both events then find no holder and the identifier -1.
        slotIndex = holder->Slots().TypeIndexOf(*this);
    }
    holder = nullptr;
    holderIdentifier = -1;
    textMark.Changed();
    RemovedFromHolder.Raise(*this);
    HasChanged.Raise(*this);
}

void NPCData::SetArrivalTime(Engine::UtcTime time) {
    assignedAt = Engine::UtcText(time);
    textMark.Changed();
    HasChanged.Raise(*this);
}

// Any two character records compare by identifier, even when their classes differ. Against a
// record of another family only the very same object is equal.
bool NPCData::Equals(const Json::JsonRecord& other) const {
    if (const auto* record = dynamic_cast<const NPCData*>(&other)) {
        return record->identifier == identifier;
    }
    return this == &other;
}

// Connects one process to HasChanged and keeps the connections under the process's address, so
// they can be dropped together when it leaves the list. The callbacks capture this record, so they
// must not outlive it.
void NPCData::ListenTo(Process& process, bool added) {
    auto& connections = processConnections[&process];
    const auto changed = [this](Process&) { HasChanged.Raise(*this); };
    connections.push_back(process.Started.Add(changed));
    connections.push_back(process.Ended.Add(changed));
    if (added) {
        return;  // processes added later are watched for start and end only
    }
    if (auto* collectable = dynamic_cast<QueloHospitalMobile::Processes::ICollectable*>(&process)) {
        connections.push_back(collectable->Collected.Add(
            [this](QueloHospitalMobile::Processes::ICollectable&) { HasChanged.Raise(*this); }));
    }
    if (auto* activity = dynamic_cast<QueloHospitalMobile::Processes::ActivityProcess*>(&process)) {
        connections.push_back(activity->ActivityEnded.Add(changed));
        connections.push_back(activity->ActivityCollected.Add(changed));
    }
}

// Runs from the constructor of a new character and again after each load. The flag keeps the two
// list listeners from being added twice, which would raise HasChanged twice for one addition or
// removal.
void NPCData::InitializeListeners() {
    if (!initializedListening) {
        initializedListening = true;
        listConnections.push_back(processor.Added.Add([this](auto&, Process& process) {
            ListenTo(process, true);
            HasChanged.Raise(*this);
        }));
        listConnections.push_back(processor.Removed.Add([this](auto&, Process& process) {
            processConnections.erase(&process);
            HasChanged.Raise(*this);
        }));
    }
    // The list may have been read anew: watch what it holds now.
    processConnections.clear();
    for (const auto& process : processor) {
        ListenTo(*process, false);
    }
}

void NPCData::OnAfterDeserialize() {
    InitializeListeners();
}

Engine::JsonValue NPCData::ToJson() {
    // Must come before any member is written: a patient refreshes its saved ids here, and WriteOwn
    // reads them afterwards.
    OnBeforeSerialize();
    Engine::JsonValue json = Engine::JsonValue::object();
    json["identifier"] = identifier;
    json["name"] = name;
    json["type"] = type;
    json["holderIdentifier"] = holderIdentifier;
    json["slotIndex"] = slotIndex;
    json["gender"] = static_cast<int>(gender);
    json["age"] = static_cast<int>(age);
    json["position"] = Engine::JsonValueTraits<Engine::Vector3>::Write(position);
    json["followOffset"] = Engine::JsonValueTraits<Engine::Vector3>::Write(followOffset);
    json["skinName"] = skinName;
    json["processor"] = processor.ToJson();
    json["assignedAt"] = assignedAt;
    WriteOwn(json);
    return json;
}

namespace {

void WriteVector(Engine::JsonTextWriter& out, const Engine::Vector3& value) {
    out.OpenObject();
    out.Key("x");
    out.Value(value.x);
    out.Key("y");
    out.Value(value.y);
    out.Key("z");
    out.Value(value.z);
    out.Close();
}

}  // namespace

// The members as ToJson puts them, in its order.
void NPCData::WriteText(Engine::JsonTextWriter& out) {
    OnBeforeSerialize();
    // Ties the text being written to this record's mark, the one that the setters flag through
    // Changed.
    out.WritingFrom(textMark);
    out.OpenObject();
    out.Key("identifier");
    out.Value(identifier);
    out.Key("name");
    out.Value(std::string_view(name));
    out.Key("type");
    out.Value(std::string_view(type));
    out.Key("holderIdentifier");
    out.Value(holderIdentifier);
    out.Key("slotIndex");
    out.Value(slotIndex);
    out.Key("gender");
    out.Value(static_cast<int>(gender));
    out.Key("age");
    out.Value(static_cast<int>(age));
    out.Key("position");
    WriteVector(out, position);
    out.Key("followOffset");
    WriteVector(out, followOffset);
    out.Key("skinName");
    out.Value(std::string_view(skinName));
    out.Key("processor");
    processor.WriteText(out);
    out.Key("assignedAt");
    out.Value(std::string_view(assignedAt));
    WriteOwnText(out);
    out.Close();
}

// The stages must be run in rising order, since a later one reads pointers that an earlier one
// asked for. Stage 0 covers the record itself, stage 1 the text buffers and the first list entry,
// and from stage 2 on the processes are asked with their own count from 0, so stage 4 here is
// stage 2 for a process.
void NPCData::PrefetchSaved(int stage) const {
    if (stage == 0) {
        // The kind (its calls) and the saved members, behind the events.
        __builtin_prefetch(this);
        // The range runs from `identifier` up to `holder` in steps of 64 bytes, so it depends on
        // the declaration order in the class. A range of 200 bytes would be asked for at offsets
        // 0, 64, 128 and 192. `assignedAt` is declared after `holder` and therefore gets its own
        // request.
        const auto* members = reinterpret_cast<const char*>(&identifier);
        const auto size =
            static_cast<std::size_t>(reinterpret_cast<const char*>(&holder) - members);
        for (std::size_t line = 0; line < size; line += 64) {
            __builtin_prefetch(members + line);
        }
        __builtin_prefetch(&assignedAt);
    } else if (stage == 1) {
        __builtin_prefetch(name.data());
        __builtin_prefetch(skinName.data());
        __builtin_prefetch(assignedAt.data());
        // An empty list has no first element, and its begin iterator must not be dereferenced.
        if (processor.Count() > 0) {
            __builtin_prefetch(&*processor.begin());
        }
    } else {
        for (const auto& process : processor) {
            process->PrefetchSaved(stage - 2);
        }
    }
    PrefetchOwn(stage);
}

// The fallback for a record that overrides only WriteOwn: its members are collected in a temporary
// object and copied out by key. The outer object is already open in WriteText, so only keys and
// values are written here.
void NPCData::WriteOwnText(Engine::JsonTextWriter& out) const {
    Engine::JsonValue own = Engine::JsonValue::object();
    WriteOwn(own);
    for (const auto& [key, value] : own.items()) {
        out.Key(key);
        out.Document(value);
    }
}

// Members are read straight into the record, so a throw part way keeps those already read. The
// identifier is reserved and the listeners are connected only once everything, the derived members
// included, has been read.
void NPCData::FromJson(const Engine::JsonValue& json, const std::string& path) {
    using RecordJson::Member;
    RecordJson::Object(json, path);
    Member(json, "identifier", identifier, path);
    Member(json, "name", name, path);
    Member(json, "type", type, path);
    Member(json, "holderIdentifier", holderIdentifier, path);
    Member(json, "slotIndex", slotIndex, path);
    ReadEnum(json, "gender", gender, 1, path);
    ReadEnum(json, "age", age, 1, path);
    Member(json, "position", position, path);
    Member(json, "followOffset", followOffset, path);
    Member(json, "skinName", skinName, path);
    // A save with a missing or null list leaves the present processes in place.
    if (const auto it = json.find("processor"); it != json.end() && !it->is_null()) {
        processor.Read(*it, RecordJson::At(path, "processor"));
    }
    Member(json, "assignedAt", assignedAt, path);
    // Has to precede OnAfterDeserialize, where a patient looks up its disease and quality by the
    // ids read here.
    ReadOwn(json, path);
    ReserveIdentifier(identifier);
    textMark.Changed();
    OnAfterDeserialize();
}

std::string NPCData::ToText() {
    return Engine::Json::Dump(ToJson());
}

void NPCData::FromText(std::string_view text) {
    FromJson(Engine::Json::Parse(text, FullTypeName()));
}

// ---- PatientData ----

PatientData::PatientData(NPCGenders gender, NPCAge age,
                         std::shared_ptr<QueloHospitalMobile::Prototype::Disease> given)
    : NPCData(gender, age, "patient") {
    // An enum variable can hold a number that none of its names has, for instance after a cast, so
    // the value is tested before the record is filled.
    if (age != NPCAge::Adult && age != NPCAge::Child) {
        throw PatientDataException("Invalid NPCType for Patient! " +
                                   std::to_string(static_cast<int>(age)));
    }
    // With no disease given, the id of this new record stays empty and Disease() returns none
    // without a lookup.
    SetDisease(std::move(given));
    // The -1 asks for a random draw by spawn chance; SetObserved calls the same function with an
    // actual quality value instead.
    SetDiseaseQuality(PrototypesExtension::PickDiseaseQuality(Prototypes::Instance(), -1));
    // Zero stands for "not observed yet", which is what AlreadyObserved tests.
    diseaseQualityIncrement = 0;
    SetSkin(PickSkin(age, gender));
}

void PatientData::SetCured() {
    isCured = true;
    MarkChanged();
    HasChanged.Raise(*this);
}

// The pointer is a cache filled on first use, which is why it is mutable in a const method. While
// the lookup can't be made or finds nothing, the pointer stays null and the next call tries again.
std::shared_ptr<QueloHospitalMobile::Prototype::Disease> PatientData::Disease() const {
    if (!disease && !diseasePrototypeId.empty() && Prototypes::Instance().IsInitialized()) {
        disease =
            Prototypes::Instance().Get<QueloHospitalMobile::Prototype::Disease>(diseasePrototypeId);
    }
    return disease;
}

// The id follows the object, because the id is what gets saved.
void PatientData::SetDisease(std::shared_ptr<QueloHospitalMobile::Prototype::Disease> value) {
    disease = std::move(value);
    if (disease) {
        diseasePrototypeId = disease->Id();
    }
    MarkChanged();
}

// Found and cached in the same way as Disease(), from its own id.
std::shared_ptr<QueloHospitalMobile::Prototype::DiseaseQuality> PatientData::DiseaseQuality()
    const {
    if (!diseaseQuality && !diseaseQualityPrototypeId.empty() &&
        Prototypes::Instance().IsInitialized()) {
        diseaseQuality = Prototypes::Instance().Get<QueloHospitalMobile::Prototype::DiseaseQuality>(
            diseaseQualityPrototypeId);
    }
    return diseaseQuality;
}

void PatientData::SetDiseaseQuality(
    std::shared_ptr<QueloHospitalMobile::Prototype::DiseaseQuality> value) {
    diseaseQuality = std::move(value);
    if (diseaseQuality) {
        diseaseQualityPrototypeId = diseaseQuality->Id();
    }
    MarkChanged();
}

// Builds the text for the exceptions below. Identifier 812 with the disease id "flu" gives:
// [PatientData 812: unknown disease "flu"].
std::string PatientData::Unknown(const char* what, const std::string& id) const {
    return std::string("[PatientData ") + std::to_string(Identifier()) + ": unknown " + what +
           " \"" + id + "\"]";
}

int PatientData::DiseaseQualityValue() const {
    const auto quality = DiseaseQuality();
    if (!quality) {
        throw PatientDataException(Unknown("disease quality", diseaseQualityPrototypeId));
    }
    return quality->QualityValue();
}

// An unknown quality throws from DiseaseQualityValue instead of counting as below the maximum.
bool PatientData::IsMaximumDiseaseQuality() const {
    return DiseaseQualityValue() >= Prototypes::Instance().MaximumDiseaseQuality();
}

int PatientData::InitialTreatmentDuration() const {
    const auto known = Disease();
    if (!known) {
        throw PatientDataException(Unknown("disease", diseasePrototypeId));
    }
    return known->TreatmentTime();
}

int PatientData::InitialObservationDuration() {
    return static_cast<int>(PrototypesExtension::GetProcessDuration(::ProcessTypes::Observation));
}

int PatientData::InitialInvestigationDuration() {
    return static_cast<int>(PrototypesExtension::GetProcessDuration(::ProcessTypes::Investigation));
}

float PatientData::UnknownDiseaseProbability() {
    // A negative value means "not read yet". A probability is not negative, so even a constant of
    // 0 is kept after the first read.
    if (unknownProbability < 0.0f) {
        unknownProbability =
            QueloHospitalMobile::Prototype::Constants::Instance().Get("UnknownDiseaseProbability");
    }
    return unknownProbability;
}

void PatientData::SetObserved() {
    const auto observation =
        Processor().FirstOrDefault<QueloHospitalMobile::Processes::Observation>();
    if (!observation) {
        Engine::Log::Warning("[PatientData.SetObserved: " + std::to_string(Identifier()) +
                             " has no observation]");
        return;
    }
    // An observation that can't be collected at this point is left alone, but its increase is
    // still taken over below.
    if (observation->CanBeCollected()) {
        observation->Collect();
    }
    diseaseQualityIncrement = observation->QualityIncrease();
    MarkChanged();
    if (const auto old = DiseaseQuality()) {
        // The target is the old value plus the increase: a quality of 1 with an increase of 2
        // looks for a quality of 3. If there is none, the pointer is null and the old quality
        // stays, though the increment is already stored.
        if (auto raised = PrototypesExtension::PickDiseaseQuality(
                Prototypes::Instance(), old->QualityValue() + diseaseQualityIncrement)) {
            SetDiseaseQuality(std::move(raised));
        }
    }
    HasChanged.Raise(*this);
}

std::vector<Price> PatientData::TreatmentRewards() const {
    const auto known = Disease();
    if (!known) {
        throw PatientDataException(Unknown("disease", diseasePrototypeId));
    }
    const auto quality = DiseaseQuality();
    if (!quality) {
        throw PatientDataException(Unknown("disease quality", diseaseQualityPrototypeId));
    }
    // The fraction is cut off, not rounded: a base reward of 25 with a modifier of 1.5 gives 37.5,
    // and so 37.
    const float soft =
        std::trunc(static_cast<float>(known->BaseReward()) * quality->RewardModifier());
    return {Price(Currencies::Experience, static_cast<float>(known->XPReward()), true),
            Price(Currencies::SoftCurrency, soft, true)};
}

namespace {

/// The skins of a patient of that age and gender: the name's stem and how many are numbered.
struct SkinRange {
    const char* stem;
    int count;
};

// PickSkin and Skins both take their range from here, so the skin drawn is one of those listed.
// For a child the gender plays no part.
SkinRange SkinsOf(NPCAge age, NPCGenders gender) {
    if (age == NPCAge::Child) {
        return {"Female_", 7};
    }
    return gender == NPCGenders::Female ? SkinRange{"Female_", 13} : SkinRange{"Male_", 7};
}

}  // namespace

std::string PatientData::PickSkin(NPCAge age, NPCGenders gender) {
    const SkinRange range = SkinsOf(age, gender);
    // The upper bound of Range is exclusive, hence the + 1: a count of 7 draws from 1 to 7.
    return range.stem + std::to_string(Engine::Random::Range(1, range.count + 1));
}

std::vector<std::string> PatientData::Skins(NPCAge age, NPCGenders gender) {
    const SkinRange range = SkinsOf(age, gender);
    std::vector<std::string> skins;
    skins.reserve(static_cast<std::size_t>(range.count));
    for (int number = 1; number <= range.count; ++number) {
        skins.push_back(range.stem + std::to_string(number));
    }
    return skins;
}

// An id whose object was not found is left untouched, so saving again keeps it.
void PatientData::OnBeforeSerialize() {
    if (disease) {
        diseasePrototypeId = disease->Id();
    }
    if (diseaseQuality) {
        diseaseQualityPrototypeId = diseaseQuality->Id();
    }
}

void PatientData::OnAfterDeserialize() {
    NPCData::OnAfterDeserialize();
    // The cached objects belong to the ids held before the load. If they stayed, Disease() would
    // go on returning the old one, and the next save would write its id over the one just read.
    disease.reset();
    diseaseQuality.reset();
    // Resolved now when the static data is ready, otherwise on first use.
    (void)Disease();
    (void)DiseaseQuality();
}

void PatientData::WriteOwn(Engine::JsonValue& json) const {
    json["isCured"] = isCured;
    json["diseasePrototypeId"] = diseasePrototypeId;
    json["diseaseQualityIncrement"] = diseaseQualityIncrement;
    json["diseaseQualityPrototypeId"] = diseaseQualityPrototypeId;
}

void PatientData::PrefetchOwn(int stage) const {
    if (stage == 0) {
        // Covers the part of the object that lies behind the base class, which NPCData's own stage
        // 0 doesn't reach in full.
        const auto* bytes = reinterpret_cast<const char*>(this);
        for (std::size_t line = sizeof(NPCData); line < sizeof(PatientData); line += 64) {
            __builtin_prefetch(bytes + line);
        }
    } else if (stage == 1) {
        // The objects are asked for as well as the texts, because OnBeforeSerialize reads their
        // ids when the record is written.
        __builtin_prefetch(disease.get());
        __builtin_prefetch(diseaseQuality.get());
        __builtin_prefetch(diseasePrototypeId.data());
        __builtin_prefetch(diseaseQualityPrototypeId.data());
    }
}

// Keys and order must match WriteOwn, which serves ToJson; this version skips the temporary object
// of the base method.
void PatientData::WriteOwnText(Engine::JsonTextWriter& out) const {
    out.Key("isCured");
    out.Value(isCured);
    out.Key("diseasePrototypeId");
    out.Value(std::string_view(diseasePrototypeId));
    out.Key("diseaseQualityIncrement");
    out.Value(diseaseQualityIncrement);
    out.Key("diseaseQualityPrototypeId");
    out.Value(std::string_view(diseaseQualityPrototypeId));
}

void PatientData::ReadOwn(const Engine::JsonValue& json, const std::string& path) {
    using RecordJson::Member;
    Member(json, "isCured", isCured, path);
    Member(json, "diseasePrototypeId", diseasePrototypeId, path);
    Member(json, "diseaseQualityIncrement", diseaseQualityIncrement, path);
    Member(json, "diseaseQualityPrototypeId", diseaseQualityPrototypeId, path);
}

bool PatientData::ConsumeMedicine(const QueloHospitalMobile::Prototype::MedicineQuality& quality,
                                  const std::function<bool()>& take) {
    using QueloHospitalMobile::Processes::Treatment;
    // The cast gives null both when there is no current process and when it is of another kind,
    // such as an observation. The last process in the list is tried then, and the count test keeps
    // std::prev off an empty list.
    auto* treatment = dynamic_cast<Treatment*>(Processor().Current());
    if (treatment == nullptr && Processor().Count() > 0) {
        treatment = dynamic_cast<Treatment*>(std::prev(Processor().end())->get());
    }
    if (treatment == nullptr || !treatment->IsRunning()) {
        Engine::Log::Warning("[PatientData.ConsumeMedicine : " + ToString() +
                             " has no running treatment; the medicine is not given]");
        return false;
    }
    // Called only after a running treatment has been found, so no unit is used up without one.
    // When it returns false, the treatment is unchanged and no event is raised.
    if (!take()) {
        return false;
    }
    // The best quality skips the full initial duration, however much has already passed: for a
    // treatment time of 600 it passes 600, while another quality passes its own bonus.
    const float skip = quality.IsBest() ? static_cast<float>(InitialTreatmentDuration())
                                        : quality.BonusTimeFactor();
    treatment->RecieveMedicine(skip);
    ConsumedMedicine.Raise(*this);
    return true;
}

}  // namespace NonPlayerCharacter
