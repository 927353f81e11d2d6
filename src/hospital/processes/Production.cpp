/*
 * Plans a timed job from a start and a duration, and records when it was ordered and whether its
 * result was taken. The order time is held twice: `creationTime` is the saved text,
 * `creationStamp` a parsed copy filled when first asked for. Collect takes effect once, after
 * hasEnded is set.
 */
#include "hospital/processes/Production.h"

#include "engine/log/Log.h"
#include "hospital/processes/GameTime.h"
#include "hospital/processes/JsonMembers.h"
#include "hospital/processes/ProcessMediator.h"

namespace QueloHospitalMobile::Processes {

using Orvane::Modules::Processes::AddSeconds;
using Orvane::Modules::Processes::DateTimeText;
using Orvane::Modules::Processes::kZeroDateTime;
using Orvane::Modules::Processes::ReadDateTime;
using Orvane::Modules::Processes::ReadMember;

Production::Production() : creationTime(DateTimeText(kZeroDateTime)) {}

// With a start of 12:00:00 and a duration of 90, the planned end is 12:01:30; the creation time is
// the game's present time, whatever the planned start.
Production::Production(int duration, Engine::UtcTime startTime)
    : Process(duration), creationTime(DateTimeText(kZeroDateTime)) {
    ProcessMediator::Relay(static_cast<ICollectable&>(*this), *this);
    SetCreationTime(Orvane::Modules::Processes::GameTime::Now());
    SetStartTime(startTime);
    SetEndTime(AddSeconds(startTime, duration));
}

Engine::UtcTime Production::CreationTime() const {
    if (creationTime.empty()) {
        return kZeroDateTime;
    }
    // A zero stamp means not parsed yet, so a text that gives the zero date-time is read again at
    // each call.
    if (creationStamp != kZeroDateTime) {
        return creationStamp;
    }
    // An unreadable text was reported when the production was read; it counts as never set.
    creationStamp = ReadDateTime(creationTime).value_or(kZeroDateTime);
    return creationStamp;
}

void Production::SetCreationTime(Engine::UtcTime value) {
    if (value == creationStamp) {
        return;
    }
    creationStamp = value;
    creationTime = DateTimeText(value);
    MarkChanged();
}

void Production::RefreshTimer(Engine::UtcTime startTime) {
    SetStartTime(startTime);
    SetEndTime(AddSeconds(startTime, duration));
}

void Production::Collect() {
    if (isCollected || !hasEnded) {
        return;
    }
    // Set before the event, so a listener that calls Collect again causes no second Collected.
    isCollected = true;
    MarkChanged();
    Collected.Raise(*this);
}

void Production::ToJson(nlohmann::ordered_json& json) const {
    Process::ToJson(json);
    json["creationTime"] = creationTime;
    json["isCollected"] = isCollected;
}

void Production::WriteMembers(Engine::JsonTextWriter& out) const {
    Process::WriteMembers(out);
    out.Key("creationTime");
    out.Value(std::string_view(creationTime));
    out.Key("isCollected");
    out.Value(isCollected);
}

void Production::FromJson(const nlohmann::ordered_json& json) {
    Process::FromJson(json);
    ReadMember(json, "creationTime", creationTime);
    ReadMember(json, "isCollected", isCollected);
    // Drops the stamp of the earlier text, or CreationTime would go on returning the old value.
    creationStamp = kZeroDateTime;
}

void Production::AfterLoad() {
    Process::AfterLoad();
    if (!creationTime.empty() && !ReadDateTime(creationTime)) {
        Engine::Log::Warning("The saved production (Id = " + std::to_string(id) +
                             ") has an unreadable creation time; it counts as never set.");
    }
}

}  // namespace QueloHospitalMobile::Processes
