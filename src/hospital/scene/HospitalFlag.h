#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"

#include <functional>

namespace QueloHospitalMobile::Hospital {

/// The flag on the roof: shown once the doctor features are unlocked, raised over half a second
/// while a doctor's finished training waits to be collected and lowered again when none does.
class HospitalFlag final : public Engine::Component {
public:
    static constexpr float duration = 0.5f;
    static inline const Engine::Vector3 activePosition{0.0f, 3.40117f, 0.0f};
    static inline const Engine::Vector3 inactivePosition{0.0f, 1.536f, 0.0f};

    /// What the flag asks of the characters; they set it when they join the game. Unset, no
    /// training waits.
    struct Characters {
        /// Some doctor's training has ended and waits to be collected.
        static inline std::function<bool()> FinishedTrainingWaits;
        /// A doctor's record changed (raised by the characters); every flag checks its state.
        static inline Engine::Event<> DoctorChanged;
    };

    [[nodiscard]] bool IsUnlocked() const { return isUnlocked; }
    [[nodiscard]] bool IsListeningToPlayer() const { return isListeningToPlayer; }
    [[nodiscard]] bool IsActive() const { return isActive; }
    [[nodiscard]] bool IsMoving() const { return run; }
    /// Reads the saved flag "UnlockedDoctorFeatures": unlocked shows the flag, otherwise it
    /// waits for the player to unlock the features.
    void CheckUnlockedDoctorFeatures();
    void ListenToPlayer();
    void OnPlayerUnlockedDoctorFeatures();
    /// Starts a move the other way; a move turned round keeps its elapsed time.
    void Switch();
    /// Shows the flag when unlocked and raises or lowers it to match the finished trainings.
    void CheckState();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::Ref<Engine::Transform> flag;
    Engine::Connection playerConnection;
    Engine::Connection doctorsConnection;
    float timer = 0.0f;
    bool isActive = false;
    bool run = false;
    bool isUnlocked = false;
    bool isListeningToPlayer = false;
};

}  // namespace QueloHospitalMobile::Hospital
