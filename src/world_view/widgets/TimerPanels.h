#pragma once

#include "engine/events/Connection.h"
#include "engine/routines/Routine.h"
#include "world_view/TimerPanel.h"

#include <vector>

namespace Engine {
class Image;
class Slider;
class Text;
}  // namespace Engine
namespace QueloHospitalMobile::Processes {
class ICollectable;
class Observation;
}  // namespace QueloHospitalMobile::Processes
namespace QueloHospitalMobile::UI {
class Dialog;
}

namespace QueloHospitalMobile::Hospital::UI {

/// The timer over a treatment room while a patient is treated there: the disease, the time left
/// and, for two seconds after the treatment was shortened, by how much.
class TreatmentPanel final : public TreatmentTimer {
public:
    /// How long a shortening stays shown, in seconds of game time.
    static constexpr float bonusDisplayDuration = 2.0f;

    void Setup(const NonPlayerCharacter::PatientData& patient, HospitalRoom& room) override;
    void RefreshPanel() override;
    void ShowBonusDuration(float bonusTime);

    [[nodiscard]] bool IsFlipped() const { return flipped; }
    [[nodiscard]] HospitalRoom* Room() const { return room; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void ListenTo(Process& process, bool listen) override;

private:
    void Prepare();
    void Mirror();
    void ShowRemaining(const Process& process);
    Engine::Routine HideBonusDuration();

    bool prepared = false;
    Engine::Image* bgSprite = nullptr;
    Engine::Image* iconSprite = nullptr;
    Engine::Text* treatmentTimer = nullptr;
    Engine::Text* bonusTimer = nullptr;
    HospitalRoom* room = nullptr;
    bool flipped = false;
    bool showBonusDuration = false;
    std::vector<Engine::Connection> roomConnections;
};

/// The timer in the place of one observed patient, with a button that offers to finish the
/// observation for premium currency.
class ObservationPanel final : public ObservationTimer {
public:
    void Setup(const NonPlayerCharacter::PatientData& patient, HospitalRoom& room) override;
    void RefreshPanel() override;
    /// Shows the disease's quality background and icon.
    void SetDisease(const std::string& identifier, int quality);
    /// Shows the observed look (nothing in the game offers it).
    void SetObserved();
    /// The panel's button: offers the skip in the time-skip dialog.
    void Skip();
    /// The dialog this panel opened reports a bought skip: the observation ends now.
    void OnSkipped();

    [[nodiscard]] bool IsFlipped() const { return flipped; }
    [[nodiscard]] bool IsParented() const { return parented; }
    [[nodiscard]] bool IsListeningToDialog() const { return isListeningToDialog; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void ListenTo(Process& process, bool listen) override;

private:
    void Prepare();
    void Mirror();
    void ShowProgress();
    void OnClosed(QueloHospitalMobile::UI::Dialog& trigger);

    bool prepared = false;
    Engine::Image* diseaseBackground = nullptr;
    Engine::Image* diseaseIcon = nullptr;
    Engine::Text* timeText = nullptr;
    Engine::Slider* bar = nullptr;
    QueloHospitalMobile::Processes::Observation* process = nullptr;
    bool flipped = false;
    bool parented = false;
    bool isListeningToDialog = false;
    bool isListeningToFocus = false;
    HospitalRoom* room = nullptr;
    Engine::Connection closed;
    Engine::Connection bought;
    std::vector<Engine::Connection> roomConnections;
};

/// The timer over a doctor resting in the break room; a tap opens the doctors dialog on its
/// break tab with the doctor.
class RecoveryPanel final : public RecoveryTimer {
public:
    void Setup(HospitalRoom& room) override;
    void RefreshPanel() override;
    void OnClicked();

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void ListenTo(Process& process, bool listen) override;

private:
    void Prepare();
    void Focused(HospitalRoom& trigger);
    void ShowRemaining(const Process& process);

    bool prepared = false;
    Engine::Text* processTimer = nullptr;
    Engine::Slider* slider = nullptr;
    HospitalRoom* room = nullptr;
    bool isListening = false;
    std::vector<Engine::Connection> roomConnections;
};

}  // namespace QueloHospitalMobile::Hospital::UI
