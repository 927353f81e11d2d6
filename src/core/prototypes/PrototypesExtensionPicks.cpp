/*
 * Chooses what a new patient has and is: the disease, its quality, the gender and the age class. A
 * disease pick works in two steps, first drawing a treatment room by weight and then drawing
 * evenly among the unlocked diseases of that room. The current pick weighs the tower's rooms by
 * whether they hold patients and skips rooms already in demand, while the two older picks build a
 * weight per room id and share PickRandom and PickDiseaseOfRoom. Results can be null when the
 * tables or the tower offer nothing to draw from.
 */
#include "core/prototypes/Constants.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/TextCase.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "foundation/IEnumerableExtension.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace QueloHospitalMobile::Prototype {

namespace {

// Room ids treated apart from ordinary treatment rooms. PickDisease leaves out both; the older
// picks leave out the first always and the second unless unknownDisease is set.
constexpr std::string_view kIntensiveCareUnit = "investive_care_unit";
constexpr std::string_view kSpecialTreatment = "investigation";

// How often each entry of a list counts in the room draw: the constant truncated toward zero
// (below 1 gives none). Read only when the list has entries.
std::int64_t Weight(const std::vector<std::string>& entries, const char* constant) {
    if (entries.empty()) {
        return 0;
    }
    const double times = std::trunc(static_cast<double>(Constants::Instance().Get(constant)));
    // The cap keeps the cast and the later products with list sizes well inside 64 bits. A NaN
    // constant fails the comparison and counts as 0.
    return times >= 1.0 ? static_cast<std::int64_t>(std::min(times, 1.0e6)) : 0;
}

}  // namespace

std::shared_ptr<Disease> PrototypesExtension::PickDisease(const Prototypes& prototypes,
                                                          int unlockLevel,
                                                          const IDiseasePickTower& tower) {
    // treatmentIds holds each record id once, built or not, and serves only as the fallback. free
    // and occupied hold one entry per opened room, so two free rooms of one id double its chance.
    std::vector<std::string> treatmentIds;
    std::vector<std::string> occupied;
    std::vector<std::string> free;
    for (const auto& room : tower.Rooms()) {
        if (!room.isTreatment || room.isIntensiveCareUnit || room.isSpecialTreatment ||
            room.roomId == kIntensiveCareUnit || room.roomId == kSpecialTreatment) {
            continue;
        }
        if (std::find(treatmentIds.begin(), treatmentIds.end(), room.entryId) ==
            treatmentIds.end()) {
            treatmentIds.push_back(room.entryId);
        }
        if (room.builded && room.unlocked) {
            (room.patients.empty() ? free : occupied).push_back(room.roomId);
        }
    }

    // Patients still on their way to treatment: those in the lobby and in waiting or observation
    // rooms. Patients already in treatment rooms are not counted here.
    std::vector<const Disease*> present(tower.LobbyPatients().begin(), tower.LobbyPatients().end());
    for (const auto& room : tower.Rooms()) {
        if (room.isWaiting || room.isObservation) {
            present.insert(present.end(), room.patients.begin(), room.patients.end());
        }
    }
    const Disease* lastTransfered = tower.LastTransferedDisease();
    // A room is left out once two waiting patients need it, or one if the last transferred patient
    // needed it too. With one waiting patient and a last transfer for another room, it stays in
    // the draw.
    auto excluded = [&](const std::string& roomId) {
        const auto sharing = std::count_if(present.begin(), present.end(), [&](const Disease* d) {
            return d && d->Room() == roomId;
        });
        return sharing >= 2 || (sharing >= 1 && lastTransfered && lastTransfered->Room() == roomId);
    };
    // Has to come before the weights, which depend on whether the lists are empty and are
    // multiplied by their remaining sizes.
    std::erase_if(free, excluded);
    std::erase_if(occupied, excluded);

    // A draw over the list in which every free entry stands n times and every occupied one m
    // times, without building that list.
    const std::int64_t n = Weight(free, "FreeRoom");
    const std::int64_t m = Weight(occupied, "ClosedRoom");
    const std::int64_t total =
        n * static_cast<std::int64_t>(free.size()) + m * static_cast<std::int64_t>(occupied.size());
    std::string chosen;
    if (total > 0) {
        const std::int64_t draw =
            Engine::Random::Range(0, static_cast<int>(std::min<std::int64_t>(total, INT_MAX)));
        // With n = 3, m = 1, two free rooms and one occupied, the total is 7: draws 0 to 2 give
        // the first free room, 3 to 5 the second, and 6 the occupied one. If n is 0 the free span
        // is empty, so the division by n is never reached.
        const std::int64_t freeSpan = n * static_cast<std::int64_t>(free.size());
        chosen = draw < freeSpan ? free[static_cast<std::size_t>(draw / n)]
                                 : occupied[static_cast<std::size_t>((draw - freeSpan) / m)];
    } else if (!treatmentIds.empty()) {
        // Nothing could be weighed, so any treatment room of the tower will do; the exclusions
        // above do not apply here.
        chosen = IEnumerableExtension::Random(treatmentIds);
    } else {
        return nullptr;
    }

    std::vector<std::shared_ptr<Disease>> candidates;
    for (const auto& disease : GetUnlockedDiseases(prototypes, unlockLevel)) {
        if (disease->Room() == chosen) {
            candidates.push_back(disease);
        }
    }
    // Unlike PickDiseaseOfRoom, this gives null rather than a disease of another room.
    if (candidates.empty()) {
        return nullptr;
    }
    return IEnumerableExtension::Random(candidates);
}

// PickRandom, a template in the header, draws through this and DrawIndex, so the header needs no
// include of the engine's random source.
float PrototypesExtension::DrawShare() {
    return Engine::Random::Value();
}

int PrototypesExtension::DrawIndex(int count) {
    return Engine::Random::Range(0, count);
}

std::shared_ptr<Disease> PrototypesExtension::PickDiseaseOfRoom(const Prototypes& prototypes,
                                                                int unlockLevel,
                                                                const std::string& roomId) {
    std::vector<std::shared_ptr<Disease>> candidates;
    for (const auto& disease : GetUnlockedDiseases(prototypes, unlockLevel)) {
        if (disease->Room() == roomId) {
            candidates.push_back(disease);
        }
    }
    if (!candidates.empty()) {
        return IEnumerableExtension::Random(candidates);
    }
    // The fallback draws from the whole table, so the disease may belong to another room or still
    // be locked. Null comes back only for an empty table or a null record.
    Engine::Log::Error("No possible diseases found! Picking a random one...");
    const auto& all = prototypes.Diseases();
    return all.empty() ? nullptr : IEnumerableExtension::Random(all);
}

namespace {

// The treatment rooms the older picks weight, by id in group order.
std::vector<std::string> OlderPickRooms(const Prototypes& prototypes, bool unknownDisease) {
    std::vector<std::string> ids;
    for (const auto& id : PrototypesExtension::GetRoomGroupIdentifiers(prototypes, "treatment")) {
        if (id == kIntensiveCareUnit || (id == kSpecialTreatment && !unknownDisease)) {
            continue;
        }
        ids.push_back(id);
    }
    return ids;
}

}  // namespace

std::shared_ptr<Disease> PrototypesExtension::PickDiseaseDEPRECATED(const Prototypes& prototypes,
                                                                    int unlockLevel,
                                                                    bool unknownDisease) {
    std::vector<std::pair<std::string, float>> distribution;
    for (const auto& id : OlderPickRooms(prototypes, unknownDisease)) {
        const int possible = GetPossibleRoomCount(prototypes, id, unlockLevel);
        if (possible > 0) {
            distribution.emplace_back(id, static_cast<float>(possible));
        }
    }
    // With no room to weigh, PickRandom gives nothing and the lookup goes by an empty id, which
    // ends in the any-disease fallback unless a disease has an empty room.
    const auto room = PickRandom(distribution);
    return PickDiseaseOfRoom(prototypes, unlockLevel, room.value_or(std::string()));
}

std::shared_ptr<Disease> PrototypesExtension::PickDiseaseOutOfOrder(
    const Prototypes& prototypes, int unlockLevel, bool unknownDisease,
    const IDiseasePickTower& tower) {
    std::vector<std::pair<std::string, float>> distribution;
    for (const auto& id : OlderPickRooms(prototypes, unknownDisease)) {
        // One share per record unlocked at the level, one more when the tower holds the whole
        // group, and one per opened room of the id that has no patient.
        float weight = 0.0f;
        for (const auto& room : GetUnlockedRooms(prototypes, unlockLevel)) {
            weight += room->Id() == id ? 1.0f : 0.0f;
        }
        // A room with no record unlocked stays out, however many bonus shares it could earn below.
        if (weight <= 0.0f) {
            continue;
        }
        std::size_t built = 0;
        for (const auto& room : tower.Rooms()) {
            if (room.entryId != id) {
                continue;
            }
            ++built;
            if (room.builded && room.unlocked && room.patients.empty()) {
                weight += 1.0f;
            }
        }
        // For a group of three with two records unlocked, and three such rooms in the tower of
        // which one is open and empty, the weight is 2 + 1 + 1 = 4.
        if (built >= Group(prototypes, id).size()) {
            weight += 1.0f;
        }
        distribution.emplace_back(id, weight);
    }
    const auto room = PickRandom(distribution);
    return PickDiseaseOfRoom(prototypes, unlockLevel, room.value_or(std::string()));
}

std::shared_ptr<DiseaseQuality> PrototypesExtension::PickDiseaseQuality(
    const Prototypes& prototypes, int value) {
    const auto& qualities = prototypes.DiseaseQualities();
    if (value != -1) {
        for (const auto& quality : qualities) {
            if (quality->QualityValue() == value) {
                return quality;
            }
        }
        return nullptr;
    }
    // Sorts a copy, as the table itself is const. Descending order puts zero weights last, and the
    // stable sort keeps table order among equals.
    std::vector<std::shared_ptr<DiseaseQuality>> ordered = qualities;
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a->BaseObservationProbability() > b->BaseObservationProbability();
    });
    float r = Engine::Random::Value();
    std::shared_ptr<DiseaseQuality> lastPositive;
    for (const auto& quality : ordered) {
        const float weight = quality->BaseObservationProbability();
        // Weights of 0.6, 0.3 and 0.1 with a draw of 0.75 leave 0.15, then -0.15, so the second
        // quality is returned.
        r -= weight;
        if (weight > 0.0f) {
            lastPositive = quality;
            if (r <= 0.0f) {
                return quality;
            }
        }
    }
    // Weights summing below 1 leave part of the draw unmatched; the patient then gets the last
    // quality that can be drawn at all rather than no patient being made.
    if (lastPositive) {
        return lastPositive;
    }
    throw std::runtime_error("Disease Quality not found!");
}

NPCGenders DiseaseExtension::PickGender(const Disease& disease) {
    // IsFemale is compared with the draw as a share: 0.7 gives a female patient for draws up to
    // 0.7.
    return Engine::Random::Value() <= disease.IsFemale() ? NPCGenders::Female : NPCGenders::Male;
}

NPCAge DiseaseExtension::PickAge(const Prototypes& prototypes, const Disease& disease) {
    std::vector<NPCAge> ages;
    for (const auto& room : prototypes.Rooms()) {
        if (room->Id() != disease.Room()) {
            continue;
        }
        for (const auto& text : room->PatientAge()) {
            try {
                // An age name that FindAge cannot read is skipped, so one bad entry does not stop
                // the pick. A name listed twice counts twice in the draw.
                ages.push_back(FindAge(text, false));
            } catch (const std::invalid_argument&) {
            }
        }
        // Only the first record with this id is consulted, even if it names no readable age.
        break;
    }
    if (ages.empty()) {
        return NPCAge::Adult;  // a room that names no age receives adults
    }
    return IEnumerableExtension::Random(ages);
}

NPCAge DiseaseExtension::FindAge(std::string_view name, bool caseSensetive) {
    // The one-letter forms are accepted in either case, even when caseSensetive is set.
    if (name == "a" || name == "A") {
        return NPCAge::Adult;
    }
    if (name == "c" || name == "C") {
        return NPCAge::Child;
    }
    const std::string prepared = caseSensetive ? std::string(name) : ToLowerAscii(name);
    for (const auto& [age, ageName] : EnumTraits<NPCAge>::Values) {
        if (ageName == prepared || (!caseSensetive && ToLowerAscii(ageName) == prepared)) {
            return age;
        }
    }
    // PickAge catches exactly this exception type, so another type would escape from it.
    throw std::invalid_argument("Unable to find an age for '" + prepared + "'!");
}

}  // namespace QueloHospitalMobile::Prototype
