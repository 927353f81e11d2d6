/*
 * Keeps character records in order of arrival, maps each one's position to a point on the break
 * room's waiting path, and saves and restores the line. Records join at the back through `Add`,
 * and a doctor's recovery takes the front one out through `Remove`; both compare records by value,
 * not by address. Changes to the saved state mark `textMark` before an event is raised, so a
 * handler that writes the queue gets its new state. `ToJson` and `WriteText` produce the same form
 * and have to be changed together, along with `FromJson`.
 */
#include "hospital/data/WaitingQueueData.h"

#include "characters/AnimationContainer.h"
#include "characters/Doctor.h"
#include "characters/NPCRecords.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "foundation/json/Jsonable.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/TowerJson.h"

#include <algorithm>

namespace QueloHospitalMobile::Hospital::Data {

namespace {

// Clears the static hook shared by all queues; `WaitingPath` treats an unset hook as having no
// break room.
const Engine::JoinReset joined([] { WaitingQueueData::BreakRoom = nullptr; });

}  // namespace

WaitingQueueData::WaitingQueueData(const std::string& ignored) {
    (void)ignored;
    // The handler captures `this`, so the queue has to stay at its address while connected. Queues
    // built by `FromJson` subscribe here too: with two connected, one recovery releases the first
    // in line of both.
    recovered =
        NonPlayerCharacter::Doctor::Recovered.Add([this](std::type_index) { OnDoctorRecovered(); });
}

std::shared_ptr<NonPlayerCharacter::NPCData> WaitingQueueData::firstInList() const {
    return data.empty() ? nullptr : data.front();
}

void WaitingQueueData::Add(const std::shared_ptr<NonPlayerCharacter::NPCData>& record) {
    if (record && std::none_of(data.begin(), data.end(),
                               [&](const auto& queued) { return *queued == *record; })) {
        data.push_back(record);
        textMark.Changed();
        Added.Raise(*record);
    }
    // Reached for a null or already queued record as well.
    show = true;
    // Marked a second time because `show` is part of the saved text, and a handler of `Added` may
    // have written the queue before it was set.
    textMark.Changed();
}

void WaitingQueueData::Remove(NonPlayerCharacter::NPCData& record) {
    const auto found = std::find_if(data.begin(), data.end(),
                                    [&](const auto& queued) { return *queued == record; });
    if (found == data.end()) {
        return;
    }
    // `record` may be the very object the queue owns. Without this extra reference, erasing the
    // last owner would destroy it before `Removed` is raised with it.
    const std::shared_ptr<NonPlayerCharacter::NPCData> keep = *found;
    data.erase(found);
    textMark.Changed();
    Removed.Raise(record);
}

Animation::AnimationPath* WaitingQueueData::WaitingPath() {
    const HospitalDataRoom* room = BreakRoom ? BreakRoom() : nullptr;
    if (room == nullptr) {
        return nullptr;
    }
    return Animation::AnimationContainer::Instance().Get(
        "waitingqueue", room->IsLeft() ? HospitalDataRoom::leftKey : HospitalDataRoom::rightKey);
}

int WaitingQueueData::GetTransitionIndex(const NonPlayerCharacter::NPCData& record) const {
    const Animation::AnimationPath* path = WaitingPath();
    if (path == nullptr) {
        return -1;
    }
    const int n = static_cast<int>(path->Points().size());
    const auto found = std::find_if(data.begin(), data.end(),
                                    [&](const auto& queued) { return *queued == record; });
    if (found == data.end()) {
        return n;
    }
    // The front of the line stands at the end of the path. With 5 points the first record gets 4,
    // the second 3 and the fifth 0; a sixth would get −1 and is held at 0, sharing that point.
    return std::max(0, n - 1 - static_cast<int>(found - data.begin()));
}

std::shared_ptr<Animation::AnimationPoint> WaitingQueueData::GetDestinationPoint(
    const NonPlayerCharacter::NPCData& record) const {
    const Animation::AnimationPath* path = WaitingPath();
    // The empty path must be ruled out first: `last` would be −1, and `std::clamp` is undefined
    // when its upper bound is below the lower.
    if (path == nullptr || path->Points().empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(path->Points().size()) - 1;
    // A record not queued has index n, one past the end, and is sent to the last point, where the
    // first in line stands.
    const int index = std::clamp(GetTransitionIndex(record), 0, last);
    return path->Points()[static_cast<std::size_t>(index)];
}

void WaitingQueueData::OnDoctorRecovered() {
    // The copied pointer keeps the record alive during `Remove`. Which doctor recovered plays no
    // part, and an empty queue ignores the call.
    if (const auto first = firstInList()) {
        Remove(*first);
    }
}

nlohmann::ordered_json WaitingQueueData::ToJson() const {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const auto& record : data) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        // The tag comes from the record itself, so a queued character of another type is saved
        // under its own type.
        entry["type"] = record->FullTypeName();
        entry["content"] = TowerJson::Dump(record->ToJson());
        entries.push_back(std::move(entry));
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::object();
    list["jsonItems"] = std::move(entries);
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["json"] = std::move(list);
    json["show"] = show;
    return json;
}

void WaitingQueueData::WriteText(TowerJson::TextWriter& out) const {
    // Ties the text being written to `textMark`. A new saved field must mark it on change, or
    // `WriteSavedText` may repeat the old text.
    out.WritingFrom(textMark);
    out.OpenObject();
    out.Key("json");
    out.OpenObject();
    out.Key("jsonItems");
    out.OpenArray();
    for (const auto& record : data) {
        out.Entry(record->FullTypeName(), [&] { record->WriteText(out); });
    }
    // Closes the array and then the inner object, so that "show" lands in the outer one.
    out.Close();
    out.Close();
    out.Key("show");
    out.Value(show);
    out.Close();
}

std::shared_ptr<WaitingQueueData> WaitingQueueData::FromJson(const nlohmann::ordered_json& json,
                                                             const std::string& path) {
    TowerJson::Object(json, path);
    auto queue = std::make_shared<WaitingQueueData>();
    const std::string at = TowerJson::At(path, "json.jsonItems");
    if (const auto* entries = TowerJson::TaggedItems(json, "json", path)) {
        for (std::size_t i = 0; i < entries->size(); ++i) {
            // The queue holds doctors; any character record it was given reads back.
            const std::string entryPath = TowerJson::Item(at, i);
            Json::Jsonable wrapper;
            TowerJson::Within(entryPath,
                              [&] { wrapper = Json::Jsonable::FromJson((*entries)[i]); });
            auto record = wrapper.As<NonPlayerCharacter::NPCData>();
            if (!record) {
                throw TowerJson::PathError(
                    entryPath, "the queue holds no character record ('" + wrapper.Type() + "')");
            }
            // `Add` would refuse such a duplicate, but a saved one stays. `Remove` then takes out
            // only the first of the two, and `GetTransitionIndex` gives both the first one's
            // place.
            if (std::any_of(queue->data.begin(), queue->data.end(),
                            [&](const auto& queued) { return *queued == *record; })) {
                Engine::Log::Warning("[WaitingQueueData " + path + ": doctor " +
                                     std::to_string(record->Identifier()) +
                                     " is queued twice; kept]");
            }
            // Appended directly rather than through `Add`, which would raise `Added`, drop
            // duplicates and force `show` to true.
            queue->data.push_back(std::move(record));
        }
    }
    // A save without "show" leaves it false.
    TowerJson::Member(json, "show", queue->show, path);
    return queue;
}

}  // namespace QueloHospitalMobile::Hospital::Data
