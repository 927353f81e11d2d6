#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/time/Clock.h"
#include "hospital/scene/HospitalRoom.h"

#include <optional>

namespace Engine {
class MeshRenderer;
}

namespace QueloHospitalMobile::Hospital {

class Hospital;

/// The lobby below the floors, where new patients wait. It also keeps the lobby reset timer:
/// every "LobbyResetTime" seconds of device time the waiting patients give up (`TimerExpired`).
class HospitalLobby final : public HospitalRoom {
public:
    using HospitalLobbyCallback = Engine::Event<>;
    static constexpr const char* kLastResetKey = "LastLobbyReset";

    static inline HospitalLobbyCallback TimerExpired;

    [[nodiscard]] Hospital* Tower() const { return tower; }
    void SetTower(Hospital* value) { tower = value; }
    /// The lobby's facade "building_front_lobby"; HospitalException when it has none.
    [[nodiscard]] Engine::MeshRenderer& Faccade();
    /// The constant "LobbyResetTime" in seconds.
    [[nodiscard]] static float ResetTime();
    void SetData(RecordPtr record) { data = std::move(record); }

    /// The once-a-second check of the reset time (on `PreTick`, so not during a tutorial).
    void OnPreTick(float deltaTime);

protected:
    void OnCreate() override;
    void Click(Engine::Vector3 position) override;

private:
    Hospital* tower = nullptr;
    Engine::Ref<Engine::MeshRenderer> faccade;
    /// The stored expiry as read or written last; the store is read again only when unset.
    std::optional<Engine::UtcTime> due;
    float timer = 0.0f;
};

}  // namespace QueloHospitalMobile::Hospital
