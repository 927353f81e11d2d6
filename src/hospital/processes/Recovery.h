#pragma once

#include "hospital/processes/ActivityProcess.h"
#include "hospital/processes/ICollectable.h"

#include <string_view>

namespace QueloHospitalMobile::Processes {

/// A doctor's rest in a break room; activity pins shorten it.
class Recovery final : public ActivityProcess, public ICollectable {
public:
    static constexpr std::string_view FullTypeName = "QueloHospitalMobile.Processes.Recovery";

    /// As read from a save.
    Recovery() = default;
    /// Starts at once; `autoStart` is not consulted.
    Recovery(int duration, bool autoStart);

    [[nodiscard]] bool IsCollected() const override { return isCollected; }
    [[nodiscard]] bool CanBeCollected() const override { return !isCollected && hasEnded; }
    void Collect() override;
    void ResetCollection() {
        isCollected = false;
        MarkChanged();
    }

    [[nodiscard]] std::string_view ClassName() const override { return FullTypeName; }
    void ToJson(nlohmann::ordered_json& json) const override;
    void WriteMembers(Engine::JsonTextWriter& out) const override;
    void PrefetchMembers() const override;
    void FromJson(const nlohmann::ordered_json& json) override;

private:
    bool isCollected = false;
};

}  // namespace QueloHospitalMobile::Processes
