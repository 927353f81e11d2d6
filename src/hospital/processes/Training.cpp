/*
 * Plans a training's end from its start and duration, then lets its result be collected once. A
 * loaded training is registered with the mediator through AfterLoad and OnAfterDeserialize;
 * Collect takes it off the live list.
 */
#include "hospital/processes/Training.h"

#include "hospital/processes/JsonMembers.h"
#include "hospital/processes/ProcessMediator.h"

namespace QueloHospitalMobile::Processes {

using Orvane::Modules::Processes::AddSeconds;
using Orvane::Modules::Processes::ReadMember;

Training::Training(int duration, Engine::UtcTime startTime) : Process(duration) {
    ProcessMediator::Relay(static_cast<ICollectable&>(*this), *this);
    SetStartTime(startTime);
    SetEndTime(AddSeconds(startTime, duration));
    isCollected = false;
}

void Training::RecieveSkiptime() {
    // With 40 seconds left it skips 41; the extra second puts the end in the past instead of
    // exactly at now.
    Skip(Remaining() + 1.0f);
    RecievedSkiptime.Raise(*this);
}

void Training::Collect() {
    if (isCollected || !hasEnded) {
        return;
    }
    isCollected = true;
    MarkChanged();
    // Leaving the live list may drop the last owner; this reference keeps the object alive while
    // Collected is raised.
    const std::shared_ptr<Process> keep = weak_from_this().lock();
    LeaveLiveList();
    Collected.Raise(*this);
}

void Training::OnAfterDeserialize() {
    // The lock gives null unless a shared_ptr owns the training, as one does for those that
    // Processor::Read loads.
    ProcessMediator::Add(weak_from_this().lock());
}

void Training::AfterLoad() {
    Process::AfterLoad();
    OnAfterDeserialize();
}

void Training::ToJson(nlohmann::ordered_json& json) const {
    Process::ToJson(json);
    json["isCollected"] = isCollected;
}

void Training::PrefetchMembers() const {
    Process::PrefetchMembers();
    __builtin_prefetch(&isCollected);
}

void Training::WriteMembers(Engine::JsonTextWriter& out) const {
    Process::WriteMembers(out);
    out.Key("isCollected");
    out.Value(isCollected);
}

void Training::FromJson(const nlohmann::ordered_json& json) {
    Process::FromJson(json);
    ReadMember(json, "isCollected", isCollected);
}

}  // namespace QueloHospitalMobile::Processes
