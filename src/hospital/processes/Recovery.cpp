/*
 * Adds a saved collected flag to an activity process: Collect sets it once the process has ended,
 * and ResetCollection clears it so that Collect can succeed again.
 */
#include "hospital/processes/Recovery.h"

#include "hospital/processes/JsonMembers.h"
#include "hospital/processes/ProcessMediator.h"

namespace QueloHospitalMobile::Processes {

using Orvane::Modules::Processes::ReadMember;

Recovery::Recovery(int duration, bool autoStart) : ActivityProcess(duration, autoStart) {
    ProcessMediator::Relay(static_cast<ICollectable&>(*this), *this);
    isCollected = false;
}

void Recovery::Collect() {
    if (isCollected || !hasEnded) {
        return;
    }
    isCollected = true;
    MarkChanged();
    Collected.Raise(*this);
}

void Recovery::ToJson(nlohmann::ordered_json& json) const {
    ActivityProcess::ToJson(json);
    json["isCollected"] = isCollected;
}

// A hint to bring the flag into the cache ahead of a later read; it changes no state, so leaving
// it out could cost only time.
void Recovery::PrefetchMembers() const {
    ActivityProcess::PrefetchMembers();
    __builtin_prefetch(&isCollected);
}

void Recovery::WriteMembers(Engine::JsonTextWriter& out) const {
    ActivityProcess::WriteMembers(out);
    out.Key("isCollected");
    out.Value(isCollected);
}

void Recovery::FromJson(const nlohmann::ordered_json& json) {
    ActivityProcess::FromJson(json);
    ReadMember(json, "isCollected", isCollected);
}

}  // namespace QueloHospitalMobile::Processes
