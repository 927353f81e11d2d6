#pragma once

#include "hospital/processes/ICollectable.h"
#include "hospital/processes/Process.h"

#include <string>
#include <string_view>

namespace QueloHospitalMobile::Processes {

/// The pharmacy's production of one medicine stack. Queued productions already know their
/// planned start and end. Saved inside its medicine stack; one read from a save is not
/// registered with the mediator.
class Production final : public Orvane::Modules::Processes::Process, public ICollectable {
public:
    static constexpr std::string_view FullTypeName = "QueloHospitalMobile.Processes.Production";

    /// As read from a save.
    Production();
    /// Ordered now, planned from `startTime` for `duration` seconds; not started.
    Production(int duration, Engine::UtcTime startTime);

    /// When the production was ordered; the zero date-time for an empty text.
    [[nodiscard]] Engine::UtcTime CreationTime() const;
    /// Writing the value it already holds changes nothing.
    void SetCreationTime(Engine::UtcTime value);
    /// Moves the planned start (and the end after it).
    void RefreshTimer(Engine::UtcTime startTime);
    /// Keeps the planned start.
    void Start() override { StartFromPlannedStart(); }

    [[nodiscard]] bool IsCollected() const override { return isCollected; }
    [[nodiscard]] bool CanBeCollected() const override { return !isCollected && hasEnded; }
    void Collect() override;

    [[nodiscard]] std::string_view ClassName() const override { return FullTypeName; }
    void ToJson(nlohmann::ordered_json& json) const override;
    void WriteMembers(Engine::JsonTextWriter& out) const override;
    void FromJson(const nlohmann::ordered_json& json) override;
    void AfterLoad() override;

    [[nodiscard]] const std::string& CreationTimeText() const { return creationTime; }

protected:
    [[nodiscard]] bool HasPlannedEnd() const override { return true; }

private:
    std::string creationTime;
    mutable Engine::UtcTime creationStamp = Orvane::Modules::Processes::kZeroDateTime;
    bool isCollected = false;
};

}  // namespace QueloHospitalMobile::Processes
