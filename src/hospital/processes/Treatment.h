#pragma once

#include "hospital/processes/ActivityProcess.h"
#include "hospital/processes/FrameCountdown.h"
#include "hospital/processes/ICollectable.h"

#include <memory>
#include <string_view>
#include <vector>

namespace QueloHospitalMobile::Processes {

/// A patient's treatment. It also carries the room's medicine cabinet: after every start and
/// every medicine the cabinet stays closed for "MedicinePinCooldown" seconds.
class Treatment final : public ActivityProcess, public ICollectable {
public:
    static constexpr std::string_view FullTypeName = "QueloHospitalMobile.Processes.Treatment";

    /// The cabinet's countdown, in game-frame time.
    class CabinetCooldown final : public FrameCountdown {};

    /// The cabinet may be used again.
    ProcessEvent MedicineCooldownOver;
    /// A medicine was given.
    ProcessEvent RecievedMedicine;

    /// As read from a save.
    Treatment() = default;
    /// Starts at once; `autoStart` is not consulted.
    Treatment(int duration, bool autoStart);

    [[nodiscard]] bool IsMedicineAvailable() const { return Cooldown() <= 0.0f; }
    /// The cabinet's remaining seconds.
    [[nodiscard]] float Cooldown() const { return cooldown ? cooldown->RemainingTime() : 0.0f; }
    /// Closes the cabinet for a full cooldown when this treatment is running; the argument is
    /// not used.
    void StartCooldown(Process& process);
    /// Gives a medicine worth `time` seconds: the treatment skips that time (a large one ends
    /// it) and the cabinet closes again while it runs.
    void RecieveMedicine(float time);
    [[nodiscard]] float SkipTime() const { return skipTime; }
    void SetSkipTime(float value) { skipTime = value; }

    [[nodiscard]] bool IsCollected() const override { return isCollected; }
    [[nodiscard]] bool CanBeCollected() const override { return !isCollected && hasEnded; }
    void Collect() override;
    void SetUncollected() {
        isCollected = false;
        MarkChanged();
    }

    void OnBeforeSerialize() override {}
    void OnAfterDeserialize() override;

    [[nodiscard]] std::string_view ClassName() const override { return FullTypeName; }
    void ToJson(nlohmann::ordered_json& json) const override;
    void WriteMembers(Engine::JsonTextWriter& out) const override;
    void PrefetchMembers() const override;
    void FromJson(const nlohmann::ordered_json& json) override;

private:
    void ListenOwn();

    bool isCollected = false;
    std::unique_ptr<CabinetCooldown> cooldown;
    bool isListening = false;
    float skipTime = 0.0f;
    std::vector<Engine::Connection> ownListeners;
};

}  // namespace QueloHospitalMobile::Processes
