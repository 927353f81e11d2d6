/*
 * Adds to the activity process a quality gain and a result that is handed over once. The
 * constructor fixes both qualities and starts the process; after the end, Collect marks the result
 * as taken and tells the listeners. Both writers put the members here after those of the base
 * class.
 */
#include "hospital/processes/Observation.h"

#include "hospital/processes/JsonMembers.h"
#include "hospital/processes/ProcessMediator.h"

namespace QueloHospitalMobile::Processes {

namespace {

const std::vector<int> kStandardObservationRate = {50, 30, 15, 5};

}  // namespace

using Orvane::Modules::Processes::ReadMember;

Observation::Observation(int duration, int startQuality, bool autoStart)
    : ActivityProcess(duration, autoStart) {
    ProcessMediator::Relay(static_cast<ICollectable&>(*this), *this);
    this->startQuality = startQuality;
    // One step up: a start quality of 2 ends at 3, so QualityIncrease gives 1.
    endQuality = startQuality + 1;
    // Running now, so this start only raises `Started`, and the first cooldown begins.
    Start();
}

const std::vector<int>& Observation::observationRate() {
    if (rates.empty()) {
        rates = kStandardObservationRate;
    }
    return rates;
}

void Observation::Collect() {
    if (isCollected || !hasEnded) {
        return;
    }
    // Set before Collected is raised, so a handler that calls Collect again returns at once.
    isCollected = true;
    MarkChanged();
    // Leaving the live list may release the last other shared pointer; this one keeps the object
    // alive until the handlers have run.
    const std::shared_ptr<Process> keep = weak_from_this().lock();
    LeaveLiveList();
    Collected.Raise(*this);
}

void Observation::ToJson(nlohmann::ordered_json& json) const {
    ActivityProcess::ToJson(json);
    json["isObserved"] = isObserved;
    json["startQuality"] = startQuality;
    json["endQuality"] = endQuality;
    json["isCollected"] = isCollected;
}

void Observation::PrefetchMembers() const {
    ActivityProcess::PrefetchMembers();
    __builtin_prefetch(&isObserved);
}

void Observation::WriteMembers(Engine::JsonTextWriter& out) const {
    ActivityProcess::WriteMembers(out);
    out.Key("isObserved");
    out.Value(isObserved);
    out.Key("startQuality");
    out.Value(startQuality);
    out.Key("endQuality");
    out.Value(endQuality);
    out.Key("isCollected");
    out.Value(isCollected);
}

void Observation::FromJson(const nlohmann::ordered_json& json) {
    ActivityProcess::FromJson(json);
    ReadMember(json, "isObserved", isObserved);
    ReadMember(json, "startQuality", startQuality);
    ReadMember(json, "endQuality", endQuality);
    ReadMember(json, "isCollected", isCollected);
}

}  // namespace QueloHospitalMobile::Processes
