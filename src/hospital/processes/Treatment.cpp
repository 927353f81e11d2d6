/*
 * Couples a treatment to the cooldown of a medicine cabinet. ListenOwn connects the two: Started
 * closes the cabinet, Ended stops the countdown, and the countdown's end raises
 * MedicineCooldownOver. New treatments are wired in the constructor and loaded ones in
 * OnAfterDeserialize, because the default constructor creates no cooldown.
 */
#include "hospital/processes/Treatment.h"

#include "core/prototypes/Constants.h"
#include "hospital/processes/JsonMembers.h"
#include "hospital/processes/ProcessMediator.h"

namespace QueloHospitalMobile::Processes {

using Orvane::Modules::Processes::ReadMember;

Treatment::Treatment(int duration, bool autoStart) : ActivityProcess(duration, autoStart) {
    ProcessMediator::Relay(*this);
    ProcessMediator::Relay(static_cast<ICollectable&>(*this), *this);
    isCollected = false;
    cooldown = std::make_unique<CabinetCooldown>();
    ListenOwn();
}

void Treatment::ListenOwn() {
    // Wiring twice would restart the countdown twice per start and raise MedicineCooldownOver
    // twice.
    if (isListening) {
        return;
    }
    isListening = true;
    ownListeners.push_back(Started.Add([this](Process& p) { StartCooldown(p); }));
    ownListeners.push_back(cooldown->Over.Add([this] { MedicineCooldownOver.Raise(*this); }));
    ownListeners.push_back(Ended.Add([this](Process&) { cooldown->Stop(); }));
}

void Treatment::StartCooldown(Process& process) {
    (void)process;
    if (cooldown && IsRunning()) {
        cooldown->Start(Prototype::Constants::Instance().Get("MedicinePinCooldown"));
    }
}

void Treatment::RecieveMedicine(float time) {
    skipTime = time;
    Skip(time);
    // Must follow Skip: a medicine worth 60 seconds ends a treatment with 30 left, and the running
    // check in StartCooldown then leaves the cabinet open.
    StartCooldown(*this);
    RecievedMedicine.Raise(*this);
}

void Treatment::Collect() {
    if (isCollected || !hasEnded) {
        return;
    }
    isCollected = true;
    MarkChanged();
    Collected.Raise(*this);
}

void Treatment::OnAfterDeserialize() {
    ActivityProcess::OnAfterDeserialize();
    if (!cooldown) {
        cooldown = std::make_unique<CabinetCooldown>();
    }
    ListenOwn();
    // The cooldown's remaining seconds are not saved, so a treatment loaded while running closes
    // the cabinet for a full cooldown.
    StartCooldown(*this);
}

void Treatment::ToJson(nlohmann::ordered_json& json) const {
    ActivityProcess::ToJson(json);
    json["isCollected"] = isCollected;
}

void Treatment::PrefetchMembers() const {
    ActivityProcess::PrefetchMembers();
    __builtin_prefetch(&isCollected);
}

void Treatment::WriteMembers(Engine::JsonTextWriter& out) const {
    ActivityProcess::WriteMembers(out);
    out.Key("isCollected");
    out.Value(isCollected);
}

void Treatment::FromJson(const nlohmann::ordered_json& json) {
    ActivityProcess::FromJson(json);
    ReadMember(json, "isCollected", isCollected);
}

}  // namespace QueloHospitalMobile::Processes
