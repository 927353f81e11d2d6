#pragma once

#include "hospital/processes/ICollectable.h"
#include "hospital/processes/Process.h"

#include <string_view>

namespace QueloHospitalMobile::Processes {

/// A doctor's training for the next level on the roof. No activity pins; no room refresher
/// ticks it, only the refresh of all live processes and the tutorial's ticks.
class Training final : public Orvane::Modules::Processes::Process, public ICollectable {
public:
    using Process = Orvane::Modules::Processes::Process;
    using ProcessEvent = Orvane::Modules::Processes::ProcessEvent;
    static constexpr std::string_view FullTypeName = "QueloHospitalMobile.Processes.Training";

    /// The training was finished by a purchase.
    ProcessEvent RecievedSkiptime;

    /// As read from a save.
    Training() = default;
    /// Planned from `startTime` for `duration` seconds; not started.
    Training(int duration, Engine::UtcTime startTime);

    /// Keeps the planned start: a training whose end already passed is ended by its next tick.
    void Start() override { StartFromPlannedStart(); }
    /// Finishes at once (one second before now), then `RecievedSkiptime`.
    void RecieveSkiptime();

    [[nodiscard]] bool IsCollected() const override { return isCollected; }
    [[nodiscard]] bool CanBeCollected() const override { return hasEnded && !isCollected; }
    /// Once, after the end: leaves the live list and raises `Collected`.
    void Collect() override;

    virtual void OnBeforeSerialize() {}
    /// Registers with the mediator; no tick.
    virtual void OnAfterDeserialize();
    void AfterLoad() override;

    [[nodiscard]] std::string_view ClassName() const override { return FullTypeName; }
    void ToJson(nlohmann::ordered_json& json) const override;
    void WriteMembers(Engine::JsonTextWriter& out) const override;
    void PrefetchMembers() const override;
    void FromJson(const nlohmann::ordered_json& json) override;

private:
    bool isCollected = false;
};

}  // namespace QueloHospitalMobile::Processes
