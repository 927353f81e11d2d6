#pragma once

#include "hospital/processes/ActivityProcess.h"
#include "hospital/processes/ICollectable.h"

#include <string_view>
#include <vector>

namespace QueloHospitalMobile::Processes {

/// A patient's observation: finds out how severe the disease is (one quality step more).
class Observation final : public ActivityProcess, public ICollectable {
public:
    static constexpr std::string_view FullTypeName = "QueloHospitalMobile.Processes.Observation";

    /// As read from a save.
    Observation() = default;
    /// Starts at once, and again so that the first activity cooldown begins.
    Observation(int duration, int startQuality, bool autoStart);

    [[nodiscard]] int QualityIncrease() const { return endQuality - startQuality; }
    [[nodiscard]] int StartQuality() const { return startQuality; }
    [[nodiscard]] int EndQuality() const { return endQuality; }
    /// The observation's copy of the standard rates 50, 30, 15, 5.
    [[nodiscard]] const std::vector<int>& observationRate();

    [[nodiscard]] bool IsCollected() const override { return isCollected; }
    [[nodiscard]] bool CanBeCollected() const override { return !isCollected && hasEnded; }
    /// Once, after the end: leaves the live list and raises `Collected`.
    void Collect() override;

    [[nodiscard]] std::string_view ClassName() const override { return FullTypeName; }
    void ToJson(nlohmann::ordered_json& json) const override;
    void WriteMembers(Engine::JsonTextWriter& out) const override;
    void PrefetchMembers() const override;
    void FromJson(const nlohmann::ordered_json& json) override;

private:
    bool isObserved = false;
    int startQuality = 0;
    int endQuality = 0;
    bool isCollected = false;
    std::vector<int> rates;
};

}  // namespace QueloHospitalMobile::Processes
