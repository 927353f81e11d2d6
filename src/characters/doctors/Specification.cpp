/*
 * Holds a doctor's levels per room type, the list that owns them, and the selection of types
 * offered at a level-up. The list keeps shared pointers in order gained, plus a map of raw
 * pointers for exact lookups that has to be kept in step with it. Saved changes first mark the
 * written text as changed and then raise the event, while loading replaces the list and rebuilds
 * the map and the subscriptions. The maximum level is shared by all specialisations.
 */
#include "characters/doctors/Specification.h"

#include "characters/RecordJson.h"
#include "core/prototypes/Constants.h"
#include "engine/json/JsonTextWriter.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace NonPlayerCharacter::Doctors {

namespace {

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, which a plain char may hold,
    // hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// ---- Specification ----

int Specification::MaxLevel() const {
    // A negative value means not read yet. The fallback is stored too, so a failed read is logged
    // once and not repeated on later calls. The constant is cut, not rounded: 6.9 would give 6.
    if (maxLevel < 0) {
        try {
            maxLevel = static_cast<int>(std::trunc(
                QueloHospitalMobile::Prototype::Constants::Instance().Get("MaxRoomSpecification")));
        } catch (const std::exception& e) {
            Engine::Log::Error(e.what());
            maxLevel = 6;
        }
    }
    return maxLevel;
}

// Level 3 of 6 gives 0.5; a maximum of 0 gives 0 instead of a division by zero.
float Specification::NormalizedLevel() const {
    const int max = MaxLevel();
    return max > 0 ? static_cast<float>(level) / static_cast<float>(max) : 0.0f;
}

bool Specification::CanBeUpgraded() const {
    return level >= 0 && level < MaxLevel();
}

void Specification::SetLevel(int value) {
    if (value < 0 || value > MaxLevel() || value == level) {
        return;
    }
    // Handlers run last, so one that reads or writes out the specialisation already sees the new
    // level.
    level = value;
    textMark.Changed();
    HasChanged.Raise(*this);
}

void Specification::Upgrade() {
    if (CanBeUpgraded()) {
        SetLevel(level + 1);
    }
}

Engine::JsonValue Specification::ToJson() const {
    Engine::JsonValue json = Engine::JsonValue::object();
    json["level"] = level;
    json["type"] = type;
    return json;
}

// Keys here, in ToJson and in FromJson belong together: a new saved member has to be added to all
// three, and its setter has to mark the text as changed.
void Specification::WriteText(Engine::JsonTextWriter& out) const {
    out.WritingFrom(textMark);
    out.OpenObject();
    out.Key("level");
    out.Value(level);
    out.Key("type");
    out.Value(std::string_view(type));
    out.Close();
}

void Specification::FromJson(const Engine::JsonValue& json, const std::string& path) {
    RecordJson::Object(json, path);
    RecordJson::Member(json, "level", level, path);
    RecordJson::Member(json, "type", type, path);
    textMark.Changed();
}

// ---- SpecificationsData ----

SpecificationsData::SpecificationsData(std::vector<SpecificationPtr> given) {
    if (given.size() > specificationsCount) {
        throw SpecificationException("Invalid specification count! " +
                                     std::to_string(given.size()));
    }
    for (const auto& specification : given) {
        if (!specification) {
            throw SpecificationException("Null attribute is not valid!");
        }
        if (mappedSpecifications.count(specification->Type()) != 0) {
            throw SpecificationException("Adding two times the same attribute type! " +
                                         specification->Type());
        }
        // The raw pointer stays valid because the shared pointers are moved into the member list
        // below, which does not move the specialisations themselves.
        mappedSpecifications.emplace(specification->Type(), specification.get());
        Engine::Log::Info("[SpecificationData.Add(" + specification->Type() + ", " +
                          std::to_string(specification->Level()) + ")]");
        Subscribe(*specification);
    }
    specifications = std::move(given);
}

// The handler captures this list's address, which stays right because the class can be neither
// copied nor moved.
void SpecificationsData::Subscribe(Specification& specification) {
    connections.push_back(
        specification.HasChanged.Add([this](Specification& s) { FireChanged(s); }));
}

bool SpecificationsData::Contains(const std::string& type) const {
    const std::string wanted = Lower(type);
    return std::any_of(specifications.begin(), specifications.end(),
                       [&](const SpecificationPtr& s) { return Lower(s->Type()) == wanted; });
}

// The lookup is case-sensitive, unlike Contains, so a type that differs only in case is found
// there but not here. Misses are cached as null entries as well, so whatever adds to the list must
// also update the map.
Specification* SpecificationsData::Get(const std::string& type) const {
    if (const auto it = mappedSpecifications.find(type); it != mappedSpecifications.end()) {
        return it->second;
    }
    Specification* found = nullptr;
    for (const auto& specification : specifications) {
        if (specification->Type() == type) {
            found = specification.get();
            break;
        }
    }
    mappedSpecifications.emplace(type, found);
    return found;
}

void SpecificationsData::Add(SpecificationPtr specification) {
    if (!specification || Contains(specification->Type())) {
        return;
    }
    // Assignment rather than emplace: an earlier Get for this type may have cached a null entry,
    // which emplace would leave in place.
    mappedSpecifications[specification->Type()] = specification.get();
    specifications.push_back(specification);
    textMark.Changed();
    Changed.Raise(*specification);
}

// The map is cleared because its raw pointers may refer to replaced specialisations. Connections
// are dropped because Normalize also comes here with specialisations that are already subscribed,
// which would otherwise be forwarded twice.
void SpecificationsData::OnAfterDeserialize() {
    mappedSpecifications.clear();
    connections.clear();
    for (const auto& specification : specifications) {
        Subscribe(*specification);
        mappedSpecifications.emplace(specification->Type(), specification.get());
    }
}

Engine::JsonValue SpecificationsData::ToJson() const {
    Engine::JsonValue list = Engine::JsonValue::array();
    for (const auto& specification : specifications) {
        list.push_back(specification->ToJson());
    }
    Engine::JsonValue json = Engine::JsonValue::object();
    json["specifications"] = std::move(list);
    return json;
}

void SpecificationsData::WriteText(Engine::JsonTextWriter& out) const {
    out.WritingFrom(textMark);
    out.OpenObject();
    out.Key("specifications");
    out.OpenArray();
    for (const auto& specification : specifications) {
        specification->WriteText(out);
    }
    out.Close();
    out.Close();
}

void SpecificationsData::FromJson(const Engine::JsonValue& json, const std::string& path) {
    RecordJson::Object(json, path);
    const std::string at = RecordJson::At(path, "specifications");
    if (const auto* list = RecordJson::ArrayMember(json, "specifications", path)) {
        // Entries are read into a local list, so an exception from one of them leaves the current
        // list as it was. Null entries are skipped, yet the path keeps the index in the saved
        // array.
        std::vector<SpecificationPtr> read;
        for (std::size_t i = 0; i < list->size(); ++i) {
            if ((*list)[i].is_null()) {
                continue;
            }
            auto specification = std::make_shared<Specification>();
            specification->FromJson((*list)[i], at + "[" + std::to_string(i) + "]");
            read.push_back(std::move(specification));
        }
        specifications = std::move(read);
    }
    textMark.Changed();
    OnAfterDeserialize();
}

// Loading does not limit the count, so this step does. Types a, A, b, c, d keep a, b and c: A
// repeats a when case is ignored, and d finds three already kept. Without warnings nothing is
// touched or marked.
std::vector<std::string> SpecificationsData::Normalize() {
    std::vector<std::string> warnings;
    std::vector<SpecificationPtr> kept;
    for (const auto& specification : specifications) {
        const bool repeated = std::any_of(kept.begin(), kept.end(), [&](const SpecificationPtr& k) {
            return Lower(k->Type()) == Lower(specification->Type());
        });
        if (repeated) {
            warnings.push_back("dropped a second specialisation \"" + specification->Type() + "\"");
        } else if (static_cast<int>(kept.size()) >= specificationsCount) {
            warnings.push_back("dropped the specialisation \"" + specification->Type() +
                               "\" past the third");
        } else {
            kept.push_back(specification);
        }
    }
    if (!warnings.empty()) {
        specifications = std::move(kept);
        textMark.Changed();
        OnAfterDeserialize();
    }
    return warnings;
}

// ---- SpecificationSelection ----

const std::map<int, std::vector<float>>& SpecificationSelection::Heuristics() {
    static const std::map<int, std::vector<float>> table{
        {1, {1.0f}}, {2, {0.7f, 0.3f}}, {3, {0.5f, 0.3f, 0.2f}}};
    return table;
}

std::shared_ptr<SpecificationSelection> SpecificationSelection::Select(
    const SpecificationsData& specifications, int amount) {
    return Select(specifications, amount, TowerRooms ? TowerRooms() : std::vector<std::string>{});
}

// Rooms are split into types the doctor can deepen and types that are new to it. With b at level 2
// and c, d unknown, the result is b plus c or d; with amount 0 it is b alone. If nothing can be
// deepened and amount is 0, the selection is empty.
std::shared_ptr<SpecificationSelection> SpecificationSelection::Select(
    const SpecificationsData& specifications, int amount, const std::vector<std::string>& roomIds) {
    std::vector<std::string> known;
    std::vector<std::string> fresh;
    for (const auto& room : roomIds) {
        if (specifications.Contains(room)) {
            const Specification* own = specifications.Get(room);
            // A type at the maximum goes into neither list, so it is not offered as new either.
            if (own != nullptr && own->Level() == own->MaxLevel()) {
                continue;
            }
            if (std::find(known.begin(), known.end(), room) == known.end()) {
                known.push_back(room);
            }
        } else if (std::find(fresh.begin(), fresh.end(), room) == fresh.end()) {
            fresh.push_back(room);
        }
    }
    std::vector<std::string> chosen;
    int n = 2;
    if (!known.empty()) {
        chosen.push_back(known[static_cast<std::size_t>(
            Engine::Random::Range(0, static_cast<int>(known.size())))]);
        n = 1;
    }
    if (amount >= 1) {
        for (int i = 0; i < n && !fresh.empty(); ++i) {
            const auto at =
                static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(fresh.size())));
            chosen.push_back(fresh[at]);
            // Removing the drawn room keeps the two new types distinct.
            fresh.erase(fresh.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    auto selection = std::make_shared<SpecificationSelection>();
    for (const auto& type : chosen) {
        // Level 0 also applies to the type being deepened: the candidate names the type and does
        // not carry the doctor's current level.
        selection->Add(std::make_shared<Specification>(type, 0));
    }
    return selection;
}

}  // namespace NonPlayerCharacter::Doctors
