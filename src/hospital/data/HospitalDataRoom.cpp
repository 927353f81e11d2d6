/*
 * Keeps the state of one tower room, carries it through construction and rests, runs a pharmacy's
 * production slots, and turns the room into its saved form and back. Placing a room derives its
 * kind from the id, and the kind then decides which staff, patients and production it takes.
 * Construction goes from InitializeBuild through Build and repeated BuildTick calls to BuildEnd,
 * after which SetBuildFinished unlocks the room. Timers are kept as date-time texts and compared
 * with GameTime, so they go on counting across a restart. Rooms share a set of used identifiers
 * and one waiting queue. Changes to saved members mark textMark, which tells a recording writer
 * that its earlier text is stale.
 */
#include "hospital/data/HospitalDataRoom.h"

#include "characters/AnimationContainer.h"
#include "characters/Pharmacist.h"
#include "characters/doctors/DoctorData.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Upgrade.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/reset/ResetList.h"
#include "hospital/data/TowerJson.h"
#include "hospital/data/WaitingQueueData.h"
#include "hospital/pharmacy/slots/ProductionSlot.h"
#include "hospital/processes/GameTime.h"
#include "hospital/processes/ProcessTime.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <unordered_set>
#include <utility>

namespace QueloHospitalMobile::Hospital::Data {

namespace {

using Orvane::Modules::Processes::AddSeconds;
using Orvane::Modules::Processes::DateTimeText;
using Orvane::Modules::Processes::GameTime;
using Orvane::Modules::Processes::kZeroDateTime;
using Orvane::Modules::Processes::ReadDateTime;
using Prototype::Prototypes;
using Prototype::PrototypesExtension;

// A function-local static is built at its first use, so code that runs during static
// initialisation can reach the set whatever the order of source files.
std::unordered_set<int>& UsedIndices() {
    static std::unordered_set<int> used;
    return used;
}

// The weak pointer does not keep the queue alive: once its last owner lets go, WaitingQueue()
// yields null without a call to ResetWaitingQueue().
std::weak_ptr<WaitingQueueData>& ProgramQueue() {
    static std::weak_ptr<WaitingQueueData> queue;
    return queue;
}

// Constructed at program start, this hands the reset list a callback that clears both shared
// stores above, so that one run's identifiers and queue do not carry over into the next.
const Engine::JoinReset joined([] {
    HospitalDataRoom::ResetIdentifiers();
    HospitalDataRoom::ResetWaitingQueue();
});

const std::string& ZeroText() {
    static const std::string text = DateTimeText(kZeroDateTime);
    return text;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

/// Whether `text` holds `word` (written in lower case) whatever the case of its letters, as
/// Lower(text) would, without the copy.
bool HoldsIgnoringCase(std::string_view text, std::string_view word) {
    // Adding to `at` instead of subtracting the sizes keeps the unsigned arithmetic from wrapping
    // when the text is shorter than the word: with 3 letters against 8, 0 + 8 <= 3 fails at once
    // and the answer is false.
    for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
        std::size_t k = 0;
        while (k < word.size() && std::tolower(static_cast<unsigned char>(text[at + k])) ==
                                      static_cast<unsigned char>(word[k])) {
            ++k;
        }
        if (k == word.size()) {
            return true;
        }
    }
    return false;
}

/// Whole seconds from now to `end`, to the nearest (halves to the even neighbour), within
/// 0 … int max.
int SecondsUntil(Engine::UtcTime end) {
    // The division is done in floating point so the fraction survives for the rounding: 2500 ms is
    // 2.5 and gives 2, 3500 ms is 3.5 and gives 4 in the default rounding mode.
    const double seconds =
        static_cast<double>((end - GameTime::Now()).count()) / 1000.0;  // milliseconds
    const double rounded = std::nearbyint(seconds);
    if (!(rounded > 0.0)) {
        return 0;
    }
    // The bound is tested before the cast, because converting a double beyond the int range is
    // undefined behaviour.
    return rounded >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(rounded);
}

}  // namespace

HospitalDataRoom::HospitalDataRoom()
    : holder(std::make_unique<NonPlayerCharacter::NPCHolderData>(
          false, std::vector<NonPlayerCharacter::NPCHolderData::Path*>{})),
      restStartTime(ZeroText()),
      restEndTime(ZeroText()) {
    buildFinished = kZeroDateTime;
    identifier = NewIdentifier();
}

// Leaves identifier at 0 and draws none, so reading a save does not use up a number that a saved
// room may hold; FromJson stores and reserves the saved one.
HospitalDataRoom::HospitalDataRoom(ForReadingTag)
    : holder(NonPlayerCharacter::NPCHolderData::ForReading()),
      restStartTime(ZeroText()),
      restEndTime(ZeroText()) {
    buildFinished = kZeroDateTime;
}

std::shared_ptr<HospitalDataRoom> HospitalDataRoom::ForReading() {
    // The constructor is private, so std::make_shared could not call it; the shared pointer takes
    // over the plain new directly.
    return std::shared_ptr<HospitalDataRoom>(new HospitalDataRoom(ForReadingTag{}));
}

int HospitalDataRoom::NewIdentifier() {
    auto& used = UsedIndices();
    // The first draw comes from a small positive range; the much wider one, with negative numbers,
    // is used after a clash or a 0.
    int candidate = Engine::Random::Range(1, 65536);
    // Never 0, never one handed out or read already; the draw is over the whole range, so the
    // loop ends even on a clock that stands still.
    while (candidate == 0 || used.contains(candidate)) {
        candidate = Engine::Random::Range(-2147483647, 2147483646);
    }
    used.insert(candidate);
    return candidate;
}

// The test covers the room's own present number too, so passing that again also draws a new one.
// Read Identifier() afterwards instead of assuming that the value was taken.
void HospitalDataRoom::SetIdentifier(int value) {
    textMark.Changed();
    auto& used = UsedIndices();
    if (value == 0 || used.contains(value)) {
        identifier = NewIdentifier();
        return;
    }
    used.insert(value);
    identifier = value;
}

// Inserting a number that is already in the set changes nothing, so reserving twice is harmless
// and a clash is not reported.
void HospitalDataRoom::ReserveIdentifier(int id) {
    UsedIndices().insert(id);
}

// Numbers of rooms still alive are forgotten as well, so a room that outlives the reset may see
// its number drawn for another.
void HospitalDataRoom::ResetIdentifiers() {
    UsedIndices().clear();
}

std::shared_ptr<WaitingQueueData> HospitalDataRoom::WaitingQueue() {
    return ProgramQueue().lock();
}

void HospitalDataRoom::ResetWaitingQueue() {
    ProgramQueue().reset();
}

// The listed ids must match letter for letter, while "pharmacy" may stand anywhere in the id in
// any case. So "Pharmacy_2" is a pharmacy, but "Lobby" matches nothing and becomes `other`, which
// counts as a treatment room.
HospitalDataRoom::Kind HospitalDataRoom::KindOf(std::string_view id) {
    static constexpr std::pair<std::string_view, Kind> exact[] = {
        {"", Kind::empty},
        {"lobby", Kind::lobby},
        {"roof", Kind::roof},
        {"waiting", Kind::waiting},
        {"observation", Kind::observation},
        {"investigation", Kind::investigation},
        {"investive_care_unit", Kind::intensiveCare},
        {"dermatology", Kind::dermatology},
        {"psychotherapy", Kind::psychotherapy},
        {"break", Kind::breakRoom},
    };
    for (const auto& [name, named] : exact) {
        if (id == name) {
            return named;
        }
    }
    return HoldsIgnoringCase(id, "pharmacy") ? Kind::pharmacy : Kind::other;
}

// The switch names the kinds without a default label, so a compiler that warns about unhandled
// enumerators points here when a Kind is added.
bool HospitalDataRoom::IsTreatment() const {
    switch (kind) {
        case Kind::investigation:
        case Kind::intensiveCare:
        case Kind::dermatology:
        case Kind::psychotherapy:
        case Kind::other:
            return true;
        case Kind::empty:
        case Kind::lobby:
        case Kind::roof:
        case Kind::waiting:
        case Kind::observation:
        case Kind::breakRoom:
        case Kind::pharmacy:
            break;
    }
    return false;
}

bool HospitalDataRoom::IsLeft() const {
    return Lower(side) == leftKey;
}

bool HospitalDataRoom::IsRight() const {
    return Lower(side) == rightKey;
}

bool HospitalDataRoom::IsDoctorAttachable() const {
    return IsTreatment() && !IsSpecialTreatment();
}

bool HospitalDataRoom::IsPatientAttachable() const {
    return IsTreatment() || IsWaiting() || IsObservation();
}

// The lobby is answered before the other conditions, so it accepts doctors whether or not it is
// built, unlocked or already holds one. Other rooms take a doctor only while no DoctorData is
// among the holder's slots.
bool HospitalDataRoom::IsDoctorAssignable() const {
    if (IsLobby()) {
        return true;
    }
    return builded && unlocked && IsDoctorAttachable() &&
           !holder->Slots().Contains<NonPlayerCharacter::DoctorData>();
}

// Unlike the doctor's test there is no exception for the lobby, and the holder itself decides
// whether it has room for another patient.
bool HospitalDataRoom::IsPatientAssignable() const {
    return builded && unlocked && IsPatientAttachable() &&
           holder->CanRecieve<NonPlayerCharacter::PatientData>();
}

void HospitalDataRoom::SetId(std::string newRoomId, std::string newSide, int newUniqueId) {
    textMark.Changed();
    side = std::move(newSide);
    roomId = std::move(newRoomId);
    // The kind must follow the new id before Changed is raised, since handlers may ask
    // IsPharmacy() and the like.
    kind = KindOf(roomId);
    // Handlers called here see the new side, id and kind, but still the previous place number and
    // walking paths.
    Changed.Raise(*this);
    uniqueId = newUniqueId;
    SetHolderPaths(Animation::AnimationContainer::Instance().GetAllPathsForRoom(roomId, side));
    if (IsPharmacy()) {
        InitializeProductionSlots();
        // A producer that was read from a save or set earlier is kept; a skin name is picked only
        // for a pharmacy without one.
        if (producer.empty()) {
            producer = NonPlayerCharacter::Pharmacist::PickSkinName();
        }
    }
    // Its handlers may have saved the room between the changes.
    textMark.Changed();
}

void HospitalDataRoom::SetLevel(int value) {
    textMark.Changed();
    level = value;
    Changed.Raise(*this);
}

void HospitalDataRoom::SetSide(std::string value) {
    textMark.Changed();
    side = std::move(value);
    Changed.Raise(*this);
}

void HospitalDataRoom::SetHolderPaths(
    const std::vector<NonPlayerCharacter::NPCHolderData::Path*>& paths) {
    holder->SetPaths(*this, paths);
    ListenToHolder();
}

// The flag makes this a one-time step for each holder, so repeated SetHolderPaths calls do not
// raise Changed several times for one change. Code that replaces the holder must clear the flag,
// as FromJson does.
void HospitalDataRoom::ListenToHolder() {
    if (listensToHolder) {
        return;
    }
    listensToHolder = true;
    holder->SetParent(this);
    holderRelay = holder->HasChanged.Add([this] { Changed.Raise(*this); });
}

bool HospitalDataRoom::CuresDisease(std::string_view diseaseId) const {
    // Straight through the table: asked for every room each time a patient is being placed.
    for (const auto& disease : Prototypes::Instance().Diseases()) {
        if (disease->Id() == diseaseId && disease->Room() == roomId) {
            return true;
        }
    }
    return false;
}

void HospitalDataRoom::SetBreakRoom(const std::shared_ptr<WaitingQueueData>& queue) {
    // Another kind of room or a null queue leaves the present program-wide queue in place.
    if (IsBreak() && queue) {
        ProgramQueue() = queue;
    }
}

// ---- Construction ----

Engine::UtcTime HospitalDataRoom::StartTime() const {
    return ReadDateTime(startTime).value_or(GameTime::Now());
}

// A readable saved end wins over the duration. If neither text can be read, the start is taken as
// now, so the end moves along with the clock and the full duration appears to remain.
Engine::UtcTime HospitalDataRoom::EndTime() const {
    if (const auto end = ReadDateTime(endTime)) {
        return *end;
    }
    return AddSeconds(StartTime(), buildDuration);
}

int HospitalDataRoom::RemainingTime() const {
    if (builded) {
        return 0;
    }
    // Before the timer restarted in this run there is no end in memory: count to the saved one.
    return SecondsUntil(isBuilding ? buildFinished : EndTime());
}

// Raises Changed twice: first with the new times while hasStarted still has its old value, then
// after Build with hasStarted set. BuildStarted comes between the two.
void HospitalDataRoom::InitializeBuild(int duration) {
    textMark.Changed();
    buildDuration = duration;
    startTime = DateTimeText(GameTime::Now());
    // StartTime() reads back the text just written, so both texts rest on the same moment: a
    // duration of 90 puts the end 90 seconds after the stored start.
    endTime = DateTimeText(AddSeconds(StartTime(), buildDuration));
    Changed.Raise(*this);
    Build(buildDuration);
    hasStarted = true;
    // A handler of the earlier events may have saved the room already, so the text is marked stale
    // again now that hasStarted is set.
    textMark.Changed();
    Changed.Raise(*this);
}

// The end is counted from now, not from startTime, so a build resumed after a load needs the
// seconds left and not the full duration. Once isBuilding is set, another call neither moves the
// end nor raises BuildStarted.
void HospitalDataRoom::Build(int seconds) {
    if (isBuilding) {
        return;
    }
    buildFinished = AddSeconds(GameTime::Now(), seconds);
    builded = false;
    textMark.Changed();
    isBuilding = true;
    BuildStarted.Raise(*this);
}

// Needs Build to have run first: until then buildFinished is the zero date-time and the tick goes
// straight to BuildEnd. The lobby skips the wait and takes that branch at its first tick.
void HospitalDataRoom::BuildTick() {
    if (!IsLobby() && GameTime::Now() < buildFinished) {
        const int remaining = RemainingTime();
        // BuildChanged is raised when the whole-second count differs from the last tick's: ticks
        // with 4.3 s and 4.1 s left both show 4 and raise it at most once, and 3.4 s left shows 3
        // and raises it again.
        if (remaining != oldReminingTime) {
            BuildChanged.Raise(*this);
        }
    } else {
        BuildEnd();
    }
    oldReminingTime = RemainingTime();
}

void HospitalDataRoom::BuildEnd() {
    // Makes ticks after the end harmless, so BuildReady is not raised again for a room that is
    // already built. A built lobby still passes until it is unlocked.
    if (unlocked || (builded && !IsLobby())) {
        return;
    }
    buildFinished = GameTime::Now();
    builded = true;
    textMark.Changed();
    // The lobby reports the finish directly, while another room reports that it is ready and stays
    // locked until SetBuildFinished is called.
    if (IsLobby()) {
        BuildFinished.Raise(*this);
    } else {
        BuildReady.Raise(*this);
    }
}

// Second half of the completion: BuildEnd sets builded and this sets unlocked. Patients, and
// doctors outside the lobby, need both flags before they can be assigned.
void HospitalDataRoom::SetBuildFinished() {
    unlocked = true;
    textMark.Changed();
    BuildFinished.Raise(*this);
    Changed.Raise(*this);
}

// ---- Rests ----

Engine::UtcTime HospitalDataRoom::RestStartTime() const {
    return ReadDateTime(restStartTime).value_or(kZeroDateTime);
}

Engine::UtcTime HospitalDataRoom::RestEndTime() const {
    return ReadDateTime(restEndTime).value_or(kZeroDateTime);
}

// The end itself no longer counts as resting. An unreadable end falls back to the zero date-time,
// which lies in the past, so such a room is not resting.
bool HospitalDataRoom::IsResting() const {
    return GameTime::Now() < RestEndTime();
}

int HospitalDataRoom::RestRemainingTime() const {
    return IsResting() ? SecondsUntil(RestEndTime()) : 0;
}

void HospitalDataRoom::InitializeRestPeriod(int duration) {
    textMark.Changed();
    restDuration = duration;
    restStartTime = DateTimeText(GameTime::Now());
    // The end is derived from the start text just stored, so restStartTime must be written first.
    restEndTime = DateTimeText(AddSeconds(RestStartTime(), duration));
    RestStarted.Raise(*this);
    Changed.Raise(*this);
}

// Moves the end to now and leaves the start and duration as they were, since IsResting() looks at
// the end alone.
void HospitalDataRoom::EndRestPeriod() {
    textMark.Changed();
    restEndTime = DateTimeText(GameTime::Now());
    RestEnded.Raise(*this);
    Changed.Raise(*this);
}

// Repeats RestStarted for a rest that is still running without touching its times, so listeners
// added after it began, for instance after a load, can catch up.
void HospitalDataRoom::CheckForRestPeriod() {
    if (IsResting()) {
        RestStarted.Raise(*this);
    }
}

// ---- Production level ----

int HospitalDataRoom::ProductionLevel() const {
    return IsPharmacy() ? productionLevel : -1;
}

void HospitalDataRoom::SetProductionLevel(int value) {
    if (!IsPharmacy()) {
        return;
    }
    productionLevel = value;
    textMark.Changed();
    // Must follow the assignment, because the lookup goes by productionLevel; it replaces the
    // upgrade cached for the previous level.
    FindCurrentUpgrade();
}

void HospitalDataRoom::FindCurrentUpgrade() {
    if (IsPharmacy()) {
        productionUpgrade = PrototypesExtension::GetSlotCapacityUpgrade(Prototypes::Instance(),
                                                                        roomId, productionLevel);
    }
}

std::shared_ptr<Prototype::Upgrade> HospitalDataRoom::ProductionUpgrade() {
    // A failed lookup is not remembered, so a level without a record is looked up again on each
    // call.
    if (!productionUpgrade) {
        FindCurrentUpgrade();
    }
    return productionUpgrade;
}

int HospitalDataRoom::ProductionAmount() {
    if (!IsPharmacy()) {
        return -1;
    }
    if (const auto upgrade = ProductionUpgrade()) {
        return upgrade->Capacity();
    }
    // A level the static data has no record for yields what the highest tier below it yields.
    for (int tier = productionLevel - 1; tier >= 0; --tier) {
        if (const auto lower =
                PrototypesExtension::GetSlotCapacityUpgrade(Prototypes::Instance(), roomId, tier)) {
            return lower->Capacity();
        }
    }
    return 1;
}

// ---- Production slots ----

void HospitalDataRoom::ReadProductionSlots(const nlohmann::ordered_json& json,
                                           const std::string& path) {
    textMark.Changed();
    // The first slot read for each number is kept, in the order read; a slot that does not
    // read or repeats a number is dropped, and a number missing gets a fresh slot.
    Slots read;
    // One flag for each slot number from 0 to 5; Index() serves as the subscript, so it must lie
    // within that range.
    bool seen[6] = {false, false, false, false, false, false};
    if (!json.is_array()) {
        Engine::Log::Warning("[HospitalDataRoom " + std::to_string(identifier) + " at " + path +
                             ": the production slots are no list; made anew]");
    } else {
        for (std::size_t i = 0; i < json.size(); ++i) {
            // The try block sits inside the loop so that one bad slot costs only itself; the
            // repeat thrown below ends in the same handler.
            try {
                auto slot = Pharmacy::ProductionSlot::FromJson(json[i], TowerJson::Item(path, i));
                if (seen[slot->Index()]) {
                    throw std::invalid_argument(TowerJson::Item(path, i) + ": repeats slot " +
                                                std::to_string(slot->Index()));
                }
                seen[slot->Index()] = true;
                read.push_back(std::move(slot));
            } catch (const std::exception& e) {
                Engine::Log::Warning("[HospitalDataRoom " + std::to_string(identifier) +
                                     ": production slot dropped: " + e.what() + "]");
            }
        }
    }
    // Saved slots 4, 1, 1 become 4, 1, 0, 2, 3, 5: the second 1 is dropped and the missing numbers
    // follow in order. An empty list, or a value that is no list, leaves the room without slots,
    // and InitializeProductionSlots creates them once a pharmacy is placed.
    if (!read.empty() || (json.is_array() && !json.empty())) {
        for (int index = 0; index < 6; ++index) {
            if (!seen[index]) {
                read.push_back(
                    std::make_shared<Pharmacy::ProductionSlot>(index, index == 2 || index == 5));
            }
        }
    }
    productionSlots = std::move(read);
    ListenToSlots();
}

// Must run after productionSlots has been replaced by new slot objects, or their Expired events
// would not reach the room. Reordering the same slots needs no new connections.
void HospitalDataRoom::ListenToSlots() {
    slotConnections.clear();
    for (const auto& slot : productionSlots) {
        slotConnections.push_back(slot->Expired.Add(
            [this](Pharmacy::ProductionSlot& expired) { OnProductionSlotHasExpired(expired); }));
    }
}

void HospitalDataRoom::InitializeProductionSlots() {
    // Six slots are taken as complete, so a loaded pharmacy keeps its rents and slot order when
    // SetId runs.
    if (IsPharmacy() && productionSlots.size() != 6) {
        CreateProductionSlots();
    }
}

bool HospitalDataRoom::HasLockedMedicine() const {
    const auto& prototypes = Prototypes::Instance();
    const auto* game = Game::Current();
    // Without a running game the player counts as level 1.
    const int playerLevel = game != nullptr ? game->Player().Level() : 1;
    for (const auto& medicine :
         PrototypesExtension::GetMedicinesByProductionRoom(prototypes, roomId)) {
        const auto room =
            PrototypesExtension::GetCurrentlyBuildableRoom(prototypes, medicine->Room(), 0);
        // A room that unlocks at level 8 locks the medicine for a player at 7 but not at 8. A
        // medicine for which no buildable room is found does not count as locked.
        if (room && room->UnlockLevel() > playerLevel) {
            return true;
        }
    }
    return false;
}

// Discards the present slots together with their rents, which is why InitializeProductionSlots
// checks the count before calling this.
void HospitalDataRoom::CreateProductionSlots() {
    if (!IsPharmacy()) {
        return;
    }
    const bool locked = HasLockedMedicine();
    Slots slots;
    for (int i = 0; i < 6; ++i) {
        auto slot = std::make_shared<Pharmacy::ProductionSlot>(i, i == 2 || i == 5);
        if ((i == 3 || i == 4) && locked) {
            slot->SetLocked(true);
        }
        slots.push_back(std::move(slot));
    }
    productionSlots = std::move(slots);
    textMark.Changed();
    ListenToSlots();
}

void HospitalDataRoom::CheckProductionSlots() {
    if (!IsPharmacy()) {
        return;
    }
    const bool locked = HasLockedMedicine();
    // A check may reorder the list (a rent ran out): walk a copy.
    const Slots slots = productionSlots;
    for (const auto& slot : slots) {
        // A slot that needs rent has just its rent checked; the medicine lock is looked at for the
        // other slots alone.
        if (slot->IsRentRequired()) {
            slot->CheckRent();
        } else if (slot->IsLocked()) {
            slot->CheckLock(locked);
        }
    }
}

bool HospitalDataRoom::RentProductionSlot() {
    if (!IsPharmacy()) {
        return false;
    }
    Pharmacy::ProductionSlot* chosen = nullptr;
    // Walks the whole list because an expired rent may have changed its order: with 0, 1, 3, 4, 5,
    // 2 and both rent slots free, slot 2 is still chosen before 5.
    for (const auto& slot : productionSlots) {
        if (slot->IsRentRequired() && !slot->IsAvailable() &&
            (chosen == nullptr || slot->Index() < chosen->Index())) {
            chosen = slot.get();
        }
    }
    if (chosen == nullptr || !chosen->Price().CanBeBought()) {
        return false;
    }
    // The purchase can still fail after the price check, so the slot is rented only once Buy has
    // reported success.
    if (!chosen->Price().Buy("BoughtRentProductionSlot")) {
        return false;
    }
    chosen->PerformRent();
    Changed.Raise(*this);
    return true;
}

// Works in three passes over the old list, so each slot lands in exactly one group and none is
// lost. If 2 expires while 5 is still rented, 0 to 5 in order becomes 0, 1, 3, 4, 5, 2. The
// expired slot must have dropped its Rent() before it raises the event, or it would be sorted
// among the rented ones.
void HospitalDataRoom::OnProductionSlotHasExpired(Pharmacy::ProductionSlot& /*slot*/) {
    textMark.Changed();
    Slots ordered;
    for (const auto& slot : productionSlots) {
        if (!slot->IsRentRequired()) {
            ordered.push_back(slot);
        }
    }
    Slots rented;
    for (const auto& slot : productionSlots) {
        // Testing Rent() here is what allows the comparison below to dereference it unchecked.
        if (slot->IsRentRequired() && slot->Rent()) {
            rented.push_back(slot);
        }
    }
    std::stable_sort(rented.begin(), rented.end(), [](const auto& a, const auto& b) {
        return a->Rent()->Ultimatum() > b->Rent()->Ultimatum();
    });
    ordered.insert(ordered.end(), rented.begin(), rented.end());
    for (const auto& slot : productionSlots) {
        if (slot->IsRentRequired() && !slot->Rent()) {
            ordered.push_back(slot);
        }
    }
    productionSlots = std::move(ordered);
    Changed.Raise(*this);
}

// Goes by display order, not by slot number, so a reordering after an expired rent can change the
// answer. The pointer is not owning and is good only while the slot object lives.
Pharmacy::ProductionSlot* HospitalDataRoom::FirstProductionSlot() const {
    for (const auto& slot : productionSlots) {
        if (!slot->IsAvailable()) {
            return slot.get();
        }
    }
    return nullptr;
}

int HospitalDataRoom::ProductionSlotsAvailable() const {
    return static_cast<int>(std::count_if(productionSlots.begin(), productionSlots.end(),
                                          [](const auto& slot) { return slot->IsAvailable(); }));
}

bool HospitalDataRoom::IsProductionUpgradeAvailable() const {
    // Other rooms have production level −1, and one above that is 0.
    const int next = IsPharmacy() ? productionLevel + 1 : 0;
    const auto upgrade =
        PrototypesExtension::GetSlotCapacityUpgrade(Prototypes::Instance(), roomId, next);
    const Game* game = Game::Current();
    // False at the top level, where no next upgrade exists, and also without a running game.
    // Reaching the unlock level exactly is enough.
    return upgrade && game != nullptr && game->Player().Level() >= upgrade->UnlockLevel();
}

// ---- Saved form ----

void HospitalDataRoom::ToJson(nlohmann::ordered_json& json) const {
    json["identifier"] = identifier;
    json["side"] = side;
    json["roomId"] = roomId;
    json["builded"] = builded;
    json["unlocked"] = unlocked;
    json["hasStarted"] = hasStarted;
    json["startTime"] = startTime;
    json["endTime"] = endTime;
    json["buildDuration"] = buildDuration;
    json["level"] = level;
    json["uniqueId"] = uniqueId;
    json["holder"] = holder->ToJson();
    json["restStartTime"] = restStartTime;
    json["restEndTime"] = restEndTime;
    json["restDuration"] = restDuration;
    json["producer"] = producer;
    json["productionLevel"] = productionLevel;
    // Taken after the other keys are in place, because ordered_json keeps its members in a vector
    // and adding a key could leave the reference dangling.
    auto& slots = json["productionSlots"];
    // Set explicitly so that a room without slots is saved as an empty list and not as null.
    slots = nlohmann::ordered_json::array();
    for (const auto& slot : productionSlots) {
        slots.push_back(slot->ToJson());
    }
}

// Stages 0 to 3 belong to the room and the rest to its characters, so PrefetchSaved hands stage 6
// on as their stage 2.
int HospitalDataRoom::PrefetchStages() {
    return 4 + NonPlayerCharacter::NPCData::kPrefetchStages;
}

// Each stage follows pointers that the stage before asked for, so call them in rising order with
// other work in between; out of order the result is the same, but the reads wait for memory.
void HospitalDataRoom::PrefetchSaved(int stage) const {
    const auto whole = [](const void* from, const void* to) {
        const auto* begin = static_cast<const char*>(from);
        const auto size = static_cast<std::size_t>(static_cast<const char*>(to) - begin);
        // One request for every 64 bytes: a range of 130 bytes is asked for at offsets 0, 64 and
        // 128.
        for (std::size_t line = 0; line < size; line += 64) {
            __builtin_prefetch(begin + line);
        }
    };
    switch (stage) {
        case 0:
            // The saved members, behind the events.
            whole(&identifier, this + 1);
            return;
        case 1:
            for (const auto* text :
                 {&side, &roomId, &startTime, &endTime, &restStartTime, &restEndTime, &producer}) {
                __builtin_prefetch(text->data());
            }
            __builtin_prefetch(holder.get());
            if (!productionSlots.empty()) {
                __builtin_prefetch(productionSlots.data());
            }
            return;
        case 2:
            __builtin_prefetch(&holder->Slots());
            for (const auto& slot : productionSlots) {
                whole(slot.get(), slot.get() + 1);
            }
            return;
        case 3: {
            const auto& places = holder->Slots().Items();
            whole(places.data(), places.data() + places.size());
            return;
        }
        default:
            for (const auto& place : holder->Slots().Items()) {
                // An unoccupied place has no character and is passed over.
                if (const auto* npc = place.NPC().get()) {
                    npc->PrefetchSaved(stage - 4);
                }
            }
            return;
    }
}

void HospitalDataRoom::WriteText(TowerJson::TextWriter& out) const {
    // Ties the recorded text to textMark. A new setter for a saved member must therefore call
    // textMark.Changed(), or a recording writer would repeat the old value.
    out.WritingFrom(textMark);
    out.OpenObject();
    out.Key("identifier");
    out.Value(identifier);
    out.Key("side");
    out.Value(side);
    out.Key("roomId");
    out.Value(roomId);
    out.Key("builded");
    out.Value(builded);
    out.Key("unlocked");
    out.Value(unlocked);
    out.Key("hasStarted");
    out.Value(hasStarted);
    out.Key("startTime");
    out.Value(startTime);
    out.Key("endTime");
    out.Value(endTime);
    out.Key("buildDuration");
    out.Value(buildDuration);
    out.Key("level");
    out.Value(level);
    out.Key("uniqueId");
    out.Value(uniqueId);
    out.Key("holder");
    holder->WriteText(out);
    out.Key("restStartTime");
    out.Value(restStartTime);
    out.Key("restEndTime");
    out.Value(restEndTime);
    out.Key("restDuration");
    out.Value(restDuration);
    out.Key("producer");
    out.Value(producer);
    out.Key("productionLevel");
    out.Value(productionLevel);
    out.Key("productionSlots");
    out.OpenArray();
    for (const auto& slot : productionSlots) {
        slot->WriteText(out);
    }
    out.Close();
    out.Close();
}

// Members are read one after another straight into the room, so a failure partway leaves the
// earlier ones already replaced.
void HospitalDataRoom::FromJson(const nlohmann::ordered_json& json, const std::string& path) {
    textMark.Changed();
    using TowerJson::Member;
    TowerJson::Object(json, path);
    Member(json, "identifier", identifier, path);
    Member(json, "side", side, path);
    Member(json, "roomId", roomId, path);
    // The kind is not saved, so it is told anew from the id; otherwise the room would go on
    // answering for its former kind.
    kind = KindOf(roomId);
    Member(json, "builded", builded, path);
    Member(json, "unlocked", unlocked, path);
    Member(json, "hasStarted", hasStarted, path);
    Member(json, "startTime", startTime, path);
    Member(json, "endTime", endTime, path);
    Member(json, "buildDuration", buildDuration, path);
    Member(json, "level", level, path);
    Member(json, "uniqueId", uniqueId, path);
    if (const auto* saved = TowerJson::Find(json, "holder")) {
        // The occupancy is read into a separate holder first, so a failure inside it leaves the
        // present holder untouched.
        auto read = NonPlayerCharacter::NPCHolderData::ForReading();
        read->FromJson(*saved, TowerJson::At(path, "holder"));
        holder = std::move(read);
        holderRelay.Disconnect();
        // Lets the ListenToHolder call below attach to the new holder; with the flag still set it
        // would return early, and the new holder would have no parent and no relay.
        listensToHolder = false;
    }
    Member(json, "restStartTime", restStartTime, path);
    Member(json, "restEndTime", restEndTime, path);
    Member(json, "restDuration", restDuration, path);
    Member(json, "producer", producer, path);
    Member(json, "productionLevel", productionLevel, path);
    if (const auto* slots = TowerJson::Find(json, "productionSlots")) {
        ReadProductionSlots(*slots, TowerJson::At(path, "productionSlots"));
    }
    // The cached upgrade may belong to the former room or level; ProductionUpgrade() looks it up
    // again when asked.
    productionUpgrade.reset();
    // Reserves instead of calling SetIdentifier, so the room keeps its saved number even if that
    // is already in the set.
    ReserveIdentifier(identifier);
    // A room read from the save answers for its occupants at once, before its view sets it up.
    ListenToHolder();

    // Takes the text by reference, so it has to be called before the unreadable value is replaced,
    // or it would log the replacement.
    const auto warn = [&](const char* member, const std::string& text, const char* instead) {
        Engine::Log::Warning("[HospitalDataRoom " + std::to_string(identifier) + " at " +
                             TowerJson::At(path, member) + ": '" + text +
                             "' is no date-time; read as " + instead + "]");
    };
    // Times matter once a construction started; an unread text there is mended, not fatal.
    if (hasStarted || !startTime.empty()) {
        if (!ReadDateTime(startTime)) {
            warn("startTime", startTime, "now");
            startTime = DateTimeText(GameTime::Now());
        }
        if (!ReadDateTime(endTime)) {
            warn("endTime", endTime, "start + duration");
            // The start is mended first because this fallback builds on it: a start of 10:00:00
            // and a duration of 90 give an end of 10:01:30.
            endTime = DateTimeText(AddSeconds(StartTime(), buildDuration));
        }
    }
    // Checked for each room, since the constructors fill the rest times with the zero text and an
    // empty one is not expected. Falling back to zero means that the room is not resting.
    if (!ReadDateTime(restStartTime)) {
        warn("restStartTime", restStartTime, "the zero date-time");
        restStartTime = ZeroText();
    }
    if (!ReadDateTime(restEndTime)) {
        warn("restEndTime", restEndTime, "the zero date-time");
        restEndTime = ZeroText();
    }
    textMark.Changed();
}

}  // namespace QueloHospitalMobile::Hospital::Data
