/*
 * Models a doctor's working life: stamina spent on treatments, recovery, training, and the
 * upgrades offered at a level-up. Most conditions are not stored but worked out from the current
 * process, the room of the holder and the stamina left. Methods such as Recover and Train only
 * raise events, and SetRecovered and SetTrained later close the matching process and refill the
 * stamina. A level-up picks an offer, keeps it until ResetUpgrades, and applies the chosen one
 * through ApplyUpgrade. After a read, OnAfterDeserialize has to run to connect the lists' changes
 * to the doctor's own change event.
 */
#include "characters/doctors/DoctorData.h"

#include "characters/RecordJson.h"
#include "core/game/Game.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/DoctorAttribute.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/reset/ResetList.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "hospital/processes/Recovery.h"
#include "hospital/processes/Training.h"
#include "hospital/processes/Treatment.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace NonPlayerCharacter {

namespace {

using namespace Doctors;
using QueloHospitalMobile::Game;
using QueloHospitalMobile::Processes::Recovery;
using QueloHospitalMobile::Processes::Training;
using QueloHospitalMobile::Processes::Treatment;
using QueloHospitalMobile::Prototype::DoctorAttribute;
using QueloHospitalMobile::Prototype::Prototypes;

// Registers at static initialisation, so a reset also clears the class-wide events and cached
// records, which belong to no single doctor.
const Engine::JoinReset joined([] { DoctorData::ResetClassState(); });

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string NameOf(Doctors::Attributes type) {
    for (const auto& [value, name] : EnumTraits<Doctors::Attributes>::Values) {
        if (value == type) {
            return std::string(name);
        }
    }
    // A value outside the enum table still gives readable text, its number, for the error message.
    return std::to_string(static_cast<int>(type));
}

}  // namespace

DoctorData::DoctorData() : NPCData("doctor") {}

// The given attributes must include Stamina, because StaminaValue throws AttributeException
// without it. The subscriptions are made last, once level, stamina and skin are set.
DoctorData::DoctorData(NPCGenders gender, std::vector<AttributePtr> givenAttributes,
                       std::vector<SpecificationPtr> givenSpecifications, std::string skin,
                       bool wasHardCurrencyOffer)
    : NPCData(gender, NPCAge::Adult, "doctor"),
      attributes(std::move(givenAttributes)),
      specifications(std::move(givenSpecifications)),
      wasHardCurrencyOffer(wasHardCurrencyOffer) {
    level = 1;
    SetCurrentStamina(StaminaValue());
    SetSkin(skin.empty() ? PickSkin(gender) : std::move(skin));
    OnAfterDeserialize();
}

void DoctorData::ResetClassState() {
    TrainingInvoked.Clear();
    TrainingEnded.Clear();
    ShallLevelUp.Clear();
    SentToRest.Clear();
    skillAttribute.reset();
    speedAttribute.reset();
}

// The record is cached for all doctors until ResetClassState. An empty result does not count as
// cached, so the next call looks it up again.
const std::shared_ptr<DoctorAttribute>& DoctorData::SkillPrototype() {
    if (!skillAttribute) {
        skillAttribute = Prototypes::Instance().Get<DoctorAttribute>("skill");
    }
    return skillAttribute;
}

const std::shared_ptr<DoctorAttribute>& DoctorData::SpeedPrototype() {
    if (!speedAttribute) {
        speedAttribute = Prototypes::Instance().Get<DoctorAttribute>("speed");
    }
    return speedAttribute;
}

// Raises Treated for any change of the value, a refill included, but does not call FireChanged;
// callers that need the general change event raise it themselves. The value is not limited here.
void DoctorData::SetCurrentStamina(int value) {
    if (value == currentStamina) {
        return;
    }
    currentStamina = value;
    MarkChanged();
    Treated.Raise(*this);
}

// Turns an attribute's level into the number the game works with. Skill grows from 1 and Speed
// shrinks from 1, both by the record's bonus for each level, and the specialisation level for the
// current room counts as extra levels. With level 2, specialisation 1 and a bonus of 0.1, Skill
// gives 1.3 and Speed 0.7. Without a record the bonus is 0 and both give 1. The attribute must
// exist even where its level is not used.
float DoctorData::GetAttributeValue(Doctors::Attributes type) const {
    const Attribute* attribute = attributes.Get(type);
    if (attribute == nullptr) {
        throw AttributeException("unable to find attribute for type! " + NameOf(type));
    }
    const auto levelOf = static_cast<float>(attribute->Level());
    const auto special = static_cast<float>(GetCurrentSpecificationLevel());
    switch (type) {
        case Doctors::Attributes::Stamina: {
            const Game* game = Game::Current();
            // In a running game outside Balancing mode stamina is 1 whatever the level; the
            // constant plus the level counts only in Balancing mode or with no current game.
            if (game != nullptr && game->Mode() != Game::Modes::Balancing) {
                return 1.0f;
            }
            return QueloHospitalMobile::Prototype::Constants::Instance().Get("DoctorBaseStamina") +
                   levelOf;
        }
        case Doctors::Attributes::Skill: {
            const auto& record = SkillPrototype();
            return (levelOf + special) * (record ? record->BonusValue() : 0.0f) + 1.0f;
        }
        case Doctors::Attributes::Speed: {
            const auto& record = SpeedPrototype();
            // Enough levels would push the result below zero, so it stops there: 12 levels at 0.1
            // give 0, not -0.2.
            return std::max(0.0f,
                            1.0f - (levelOf + special) * (record ? record->BonusValue() : 0.0f));
        }
    }
    return levelOf;
}

int DoctorData::StaminaValue() const {
    return static_cast<int>(std::trunc(GetAttributeValue(Doctors::Attributes::Stamina)));
}

void DoctorData::RefillStamina() {
    SetCurrentStamina(StaminaValue());
}

// The cast gives null both for no process and for a process of another kind, so either one means
// not recovering. The three checks below work the same way.
bool DoctorData::IsInRecovery() const {
    const auto* current = dynamic_cast<const Recovery*>(Processor().Current());
    return current != nullptr && current->HasStarted();
}

bool DoctorData::IsInTraining() const {
    const auto* current = dynamic_cast<const Training*>(Processor().Current());
    return current != nullptr && current->IsRunning();
}

bool DoctorData::IsTrained() const {
    const auto* current = dynamic_cast<const Training*>(Processor().Current());
    return current != nullptr && current->HasEnded();
}

bool DoctorData::IsTreated() const {
    const auto* current = dynamic_cast<const Treatment*>(Processor().Current());
    return current != nullptr && current->HasEnded();
}

// A doctor with no stamina who stands in a break room passes the NeedsRecovery test, and is held
// back there only once the recovery has started.
bool DoctorData::IsAssignable() const {
    return !IsInTreatment() && !IsInRecovery() && !NeedsRecovery() && !IsInTraining();
}

bool DoctorData::IsAtMaximumLevel() const {
    return QueloHospitalMobile::Prototype::PrototypesExtension::IsMaximumDoctorLevel(
        Prototypes::Instance(), level);
}

bool DoctorData::IsFullyTrained() const {
    // A free specialisation place means there is still something to learn, whatever the levels of
    // the ones already held.
    if (specifications.Count() < SpecificationsData::specificationsCount) {
        return false;
    }
    for (const auto& attribute : attributes) {
        if (attribute->CanBeUpgraded()) {
            return false;
        }
    }
    for (const auto& specification : specifications) {
        if (specification->CanBeUpgraded()) {
            return false;
        }
    }
    return true;
}

// Takes one point per treatment. With 1 left the value reaches 0, Treated and the change event go
// out first, and Exhausted follows. The stamina is read again after those events, so a listener
// that refills it prevents the exhaustion.
void DoctorData::SetTreated() {
    currentStamina -= 1;
    MarkChanged();
    Treated.Raise(*this);
    FireChanged();
    if (currentStamina <= 0) {
        SetExhausted();
    }
}

void DoctorData::SetExhausted() {
    // Lifts a value that fell below zero back to 0; when it is 0 already this does nothing and
    // only Exhausted is raised.
    SetCurrentStamina(0);
    Exhausted.Raise(*this);
}

// Null both without a holder and for a holder without a room, so callers need a single check. A
// room that is not null also proves that Holder() can be used.
const IRoomRecord* DoctorData::CurrentRoom() const {
    return Holder() != nullptr ? Holder()->Room() : nullptr;
}

bool DoctorData::NeedsRecovery() const {
    const IRoomRecord* room = CurrentRoom();
    // In a break room the answer is no even at zero stamina, because the doctor is already where
    // recovery takes place.
    return currentStamina <= 0 && (room == nullptr || !room->IsBreak());
}

bool DoctorData::IsInTreatment() const {
    const IRoomRecord* room = CurrentRoom();
    if (room == nullptr || !room->IsTreatment()) {
        return false;
    }
    const auto patient = Holder()->Slots().First<PatientData>();
    // A patient in the slot is not enough; one without a current process is not being treated yet.
    return patient && patient->Processor().Current() != nullptr;
}

// Specialisations are looked up by the room's id, so the same doctor can have level 2 in one room
// and 0 in the next.
int DoctorData::GetCurrentSpecificationLevel() const {
    const IRoomRecord* room = CurrentRoom();
    if (room == nullptr) {
        return 0;
    }
    const Specification* specification = specifications.Get(room->RoomId());
    return specification != nullptr ? specification->Level() : 0;
}

// Runs whenever the doctor is attached to a holder, and matters only in treatment rooms. With base
// stamina 1 and specialisation 2 the ceiling becomes 3, and a doctor who arrives with 1 gets 3.
// Moving on to another room with specialisation 2 keeps 3, since 3 + 2 is cut to the ceiling.
// Moving to a room without specialisation lowers the ceiling to 1 but leaves the 3 points.
void DoctorData::OnAttached() {
    const IRoomRecord* room = CurrentRoom();
    if (room == nullptr || !room->IsTreatment()) {
        return;
    }
    const int bonus = GetCurrentSpecificationLevel();
    maxStamina = static_cast<int>(
        std::trunc(GetAttributeValue(Doctors::Attributes::Stamina) + static_cast<float>(bonus)));
    MarkChanged();
    const int holderId = Holder()->Identifier();
    // The bonus is paid only when the treatment holder differs from the last one. That id is saved
    // with the doctor, so attaching to the same holder again after a load adds nothing.
    if (oldTreatmentHolderIdentifier != holderId) {
        // The bonus stops at the ceiling (moving between two rooms the doctor is specialised in
        // would raise it for ever), and a move never takes stamina away.
        SetCurrentStamina(std::max(currentStamina, std::min(currentStamina + bonus, maxStamina)));
    }
    oldTreatmentHolderIdentifier = holderId;
    MarkChanged();
}

// Asks for a recovery without starting one: listeners of RecoveryInvoked do the rest. Without a
// room, a recovery that has started stops a second request.
void DoctorData::Recover() {
    if (const IRoomRecord* room = CurrentRoom()) {
        if (room->IsBreak()) {
            return;
        }
    } else if (IsInRecovery()) {
        return;
    }
    if (!NeedsRecovery()) {
        return;
    }
    RecoveryInvoked.Raise(*this);
}

void DoctorData::SetRecovered() {
    // The process goes first, so listeners of the refill and of Recovered no longer find it on the
    // doctor.
    if (auto recovery = Processor().FirstOrDefault<Recovery>()) {
        Processor().RemoveProcess(*recovery);
    }
    // Refills to the attribute's value, which leaves out the room bonus; OnAttached adds that on
    // entering a different treatment room.
    RefillStamina();
    Recovered.Raise(*this);
}

void DoctorData::Train() {
    TrainingInvoked.Raise(*this);
    FireChanged();
}

// Raises the doctor's level and closes the training. The gain in attributes or specialisations is
// separate and comes from ApplyUpgrade. By the time TrainingEnded goes out, level, stamina and
// process list are up to date.
void DoctorData::SetTrained() {
    level += 1;
    MarkChanged();
    RefillStamina();
    if (auto training = Processor().FirstOrDefault<Training>()) {
        Processor().RemoveProcess(*training);
    }
    TrainingEnded.Raise(*this);
    FireChanged();
}

// Sets the level as given, with no range check, and leaves stamina and upgrades alone.
void DoctorData::PreSetLevel(int value) {
    level = value;
    MarkChanged();
    FireChanged();
}

void DoctorData::SetToRest() {
    // Written directly rather than through SetCurrentStamina, so neither Treated nor Exhausted is
    // raised for a doctor who is sent away.
    currentStamina = 0;
    MarkChanged();
    FireChanged();
    if (auto* store = SaveHandler::Module()) {
        // The store is saved before SentToRest is raised, so whatever its listeners change is not
        // part of this save.
        store->Save("SetToRest");
    }
    SentToRest.Raise(*this);
}

void DoctorData::FireLevelUp() {
    (void)PickSpecifications();
    ShallLevelUp.Raise(*this);
}

// Asks for as many specialisations as the doctor has free places. The result is kept, so asking
// again does not draw a new offer; only an empty selection is drawn anew.
std::shared_ptr<SpecificationSelection> DoctorData::PickSpecifications() {
    if (!selectedSpecifications || selectedSpecifications->Count() == 0) {
        selectedSpecifications = SpecificationSelection::Select(
            specifications, SpecificationsData::specificationsCount - specifications.Count());
    }
    return selectedSpecifications;
}

// Draws one attribute that can still rise and keeps it until ResetUpgrades; null when all are at
// their maximum. The candidates come lowest level first, so the weight at position 0 belongs to
// the weakest attribute. The row of weights is chosen by the number of candidates, and without
// such a row the weakest one is taken.
AttributePtr DoctorData::PickAttribute() {
    if (selectedAttribute) {
        return selectedAttribute;
    }
    const auto upgradable = attributes.GetUpgradable();
    if (upgradable.empty()) {
        return nullptr;
    }
    const auto& table = SpecificationSelection::Heuristics();
    const auto weights = table.find(static_cast<int>(upgradable.size()));
    const int index = weights != table.end() ? PickStrength(weights->second) : 0;
    // PickStrength returns -1 for an empty row, which becomes position 0 here.
    const Attribute* chosen = upgradable[static_cast<std::size_t>(std::max(index, 0))];
    // GetUpgradable gives plain pointers, so the list is searched for the shared pointer that owns
    // the chosen one.
    for (const auto& attribute : attributes) {
        if (attribute.get() == chosen) {
            selectedAttribute = attribute;
        }
    }
    return selectedAttribute;
}

int DoctorData::PickStrength(const std::vector<float>& weights) {
    float r = Engine::Random::Value();
    for (std::size_t i = 0; i < weights.size(); ++i) {
        r -= weights[i];
        if (r <= 0.0f) {
            return static_cast<int>(i);
        }
    }
    // Reached when the weights add up to less than the draw, for instance through rounding; the
    // last position then takes the rest.
    return weights.empty() ? -1 : static_cast<int>(weights.size()) - 1;
}

// Applies one offered upgrade and reports success. Any standard exception, also one for a null
// property, is logged and becomes false, so callers need no handler of their own.
bool DoctorData::ApplyUpgrade(const std::shared_ptr<IDoctorProperty>& property) {
    try {
        if (!property) {
            throw std::invalid_argument("no upgrade chosen");
        }
        // Measured before the upgrade, because the ceiling below moves by the difference.
        const int staminaBefore = StaminaValue();
        if (auto specification = std::dynamic_pointer_cast<Specification>(property)) {
            if (specifications.Contains(specification->Type())) {
                const std::string wanted = Lower(specification->Type());
                for (const auto& own : specifications) {
                    if (Lower(own->Type()) == wanted) {
                        // The doctor's own entry is raised, not the offered object, which is a
                        // separate instance of the same type.
                        own->Upgrade();
                        break;
                    }
                }
            } else {
                // A new specialisation is raised before it joins the list, so it never appears
                // there without its first upgrade.
                specification->Upgrade();
                specifications.Add(specification);
            }
        } else {
            // An attribute from PickAttribute is the very object in the doctor's list, so raising
            // it is enough.
            property->Upgrade();
        }
        // The ceiling is 0 until the first treatment room sets it, and then there is nothing to
        // move. Otherwise a stamina value going from 11 to 12 takes a ceiling of 13 to 14.
        if (maxStamina > 0) {
            // The ceiling shown goes up with the stamina at once, not at the next treatment
            // room: the stamina refilled after the training would otherwise stand above it.
            maxStamina += StaminaValue() - staminaBefore;
            MarkChanged();
        }
        FireChanged();
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[DoctorData.ApplyUpgrade : Failed with Message(") +
                           e.what() + ")]");
        return false;
    }
}

// ApplyUpgrade leaves the kept offers in place, so without this call the next level-up would show
// the same ones again.
void DoctorData::ResetUpgrades() {
    selectedAttribute.reset();
    selectedSpecifications.reset();
}

// Orders the better doctor first: level 3 against level 1 gives -1, and having the specialisation
// at all beats not having it. Two doctors without it are equal.
int DoctorData::CompareTo(const DoctorData& other, const std::string& specificationType) const {
    const Specification* mine = specifications.Get(specificationType);
    const Specification* theirs = other.specifications.Get(specificationType);
    if (mine != nullptr && theirs != nullptr) {
        if (mine->Level() == theirs->Level()) {
            return 0;
        }
        return mine->Level() > theirs->Level() ? -1 : 1;
    }
    if (mine != nullptr) {
        return -1;
    }
    return theirs != nullptr ? 1 : 0;
}

// Any gender other than Female takes the male names.
std::string DoctorData::PickSkin(NPCGenders gender) {
    if (gender == NPCGenders::Female) {
        return "FemaleDoc_" + std::to_string(Engine::Random::Range(1, 28));
    }
    return "MaleDoc_" + std::to_string(Engine::Random::Range(1, 8));
}

void DoctorData::OnAfterDeserialize() {
    NPCData::OnAfterDeserialize();
    // This may run more than once for a doctor; dropping the old connections first keeps each
    // change from being reported twice.
    ownConnections.clear();
    ownConnections.push_back(attributes.Changed.Add([this](Attribute&) { FireChanged(); }));
    ownConnections.push_back(specifications.Changed.Add([this](Specification&) { FireChanged(); }));
    ownConnections.push_back(AttachedToHolder.Add([this](NPCData&) { OnAttached(); }));
}

// Must keep the same keys in the same order as WriteOwnText, and each key needs its counterpart in
// ReadOwn. The kept upgrade offers are not written here.
void DoctorData::WriteOwn(Engine::JsonValue& json) const {
    json["oldTreatmentHolderIdentifier"] = oldTreatmentHolderIdentifier;
    json["level"] = level;
    json["books"] = books;
    json["currentStamina"] = currentStamina;
    json["maxStamina"] = maxStamina;
    json["attributes"] = attributes.ToJson();
    json["specifications"] = specifications.ToJson();
    json["wasHardCurrencyOffer"] = wasHardCurrencyOffer;
}

// Loads the doctor's memory into the cache ahead of writing, one level of pointers per stage: the
// object, the starts of its lists, the entries, then their texts. Each stage reads what the one
// before fetched, so the order matters for speed. The data itself does not change.
void DoctorData::PrefetchOwn(int stage) const {
    switch (stage) {
        case 0: {
            const auto* bytes = reinterpret_cast<const char*>(this);
            // Starts behind the base class part and moves in steps of 64 bytes, a common cache
            // line size.
            for (std::size_t line = sizeof(NPCData); line < sizeof(DoctorData); line += 64) {
                __builtin_prefetch(bytes + line);
            }
            break;
        }
        case 1:
            // The first element of an empty list must not be dereferenced, even just to take its
            // address.
            if (attributes.Count() > 0) {
                __builtin_prefetch(&*attributes.begin());
            }
            if (specifications.Count() > 0) {
                __builtin_prefetch(&*specifications.begin());
            }
            break;
        case 2:
            for (const auto& attribute : attributes) {
                __builtin_prefetch(attribute.get());
            }
            for (const auto& specification : specifications) {
                __builtin_prefetch(specification.get());
            }
            break;
        case 3:
            for (const auto& attribute : attributes) {
                if (attribute) {
                    __builtin_prefetch(attribute->PrototypeId().data());
                    __builtin_prefetch(attribute->Type().data());
                }
            }
            for (const auto& specification : specifications) {
                __builtin_prefetch(specification->Type().data());
            }
            break;
        default:
            break;
    }
}

void DoctorData::WriteOwnText(Engine::JsonTextWriter& out) const {
    out.Key("oldTreatmentHolderIdentifier");
    out.Value(oldTreatmentHolderIdentifier);
    out.Key("level");
    out.Value(level);
    out.Key("books");
    out.Value(books);
    out.Key("currentStamina");
    out.Value(currentStamina);
    out.Key("maxStamina");
    out.Value(maxStamina);
    out.Key("attributes");
    attributes.WriteText(out);
    out.Key("specifications");
    specifications.WriteText(out);
    out.Key("wasHardCurrencyOffer");
    out.Value(wasHardCurrencyOffer);
}

void DoctorData::ReadOwn(const Engine::JsonValue& json, const std::string& path) {
    using RecordJson::Member;
    Member(json, "oldTreatmentHolderIdentifier", oldTreatmentHolderIdentifier, path);
    Member(json, "level", level, path);
    Member(json, "books", books, path);
    Member(json, "currentStamina", currentStamina, path);
    Member(json, "maxStamina", maxStamina, path);
    // A missing or null list is skipped, so an older or partial record still loads.
    if (const auto it = json.find("attributes"); it != json.end() && !it->is_null()) {
        attributes.FromJson(*it, RecordJson::At(path, "attributes"));
    }
    if (const auto it = json.find("specifications"); it != json.end() && !it->is_null()) {
        specifications.FromJson(*it, RecordJson::At(path, "specifications"));
    }
    Member(json, "wasHardCurrencyOffer", wasHardCurrencyOffer, path);
    // A damaged list is mended rather than failing the whole tower.
    auto warnings = attributes.Normalize();
    const auto more = specifications.Normalize();
    warnings.insert(warnings.end(), more.begin(), more.end());
    for (const auto& warning : warnings) {
        Engine::Log::Warning("[DoctorData " + std::to_string(Identifier()) + ": " + warning + "]");
    }
}

}  // namespace NonPlayerCharacter
