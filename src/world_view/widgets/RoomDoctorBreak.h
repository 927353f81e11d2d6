#pragma once

#include "core/price/Price.h"
#include "engine/events/Connection.h"
#include "ui/base/UIItem.h"
#include "world_view/RoomOverlays.h"
#include "world_view/widgets/WidgetParts.h"

#include <string>
#include <vector>

namespace Engine {
class Slider;
class Text;
}  // namespace Engine
namespace QueloHospitalMobile::UI {
class Dialog;
}
namespace QueloHospitalMobile::Hospital {
class SpecialTreatmentRoom;
}

namespace QueloHospitalMobile::Hospital::UI {
class CabinetMedicines;
}

namespace QueloHospitalMobile::Hospital::UI {

/// The chief doctor's rest timer over the special treatment room: shown while the room's rest
/// runs, with the time left and a bar; a tap offers to end the rest for premium currency.
class RoomDoctorBreak final : public QueloHospitalMobile::UI::UIItem, public IRoomBound {
public:
    /// The room's set-up binds the timer; any room but the special treatment room is refused.
    void Setup(HospitalRoom* room) override;
    void SetRoom(SpecialTreatmentRoom& parent);
    void SetTime(const std::string& formattedTime, float formattedValue);
    void Click();
    /// Taps reach the timer again / pass through it (swap mode).
    void Activate();
    void Deactivate();
    /// Any cabinet closed lets taps in again; only another room's opened cabinet holds them off.
    void Activate(CabinetMedicines& trigger);
    void Deactivate(CabinetMedicines& trigger);
    /// The bought skip: the rest ends now.
    void OnSkipped();

    [[nodiscard]] Engine::Text* Time() const { return time; }
    [[nodiscard]] Engine::Slider* Bar() const { return slider; }
    [[nodiscard]] bool IsFlipped() const { return isFlipped; }
    [[nodiscard]] bool IsListeningToDialog() const { return isListeningToDialog; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Prepare();
    void RefreshCatching();
    void ShowRemaining();
    void OnClosed(QueloHospitalMobile::UI::Dialog& trigger);

    bool prepared = false;
    SpecialTreatmentRoom* room = nullptr;
    Engine::Text* time = nullptr;
    Engine::Slider* slider = nullptr;
    Price currentPrice;
    bool isListeningToDialog = false;
    bool isFlipped = false;
    // Why taps pass through: swap mode, another room's open cabinet.
    WidgetParts::TapHolds holds;
    KeptComponent<Engine::CanvasGroup> group;
    // The whole seconds the text shows (the text is rewritten only when they change).
    int shownSeconds = -1;
    Engine::Connection closed;
    Engine::Connection bought;
    std::vector<Engine::Connection> connections;
};

}  // namespace QueloHospitalMobile::Hospital::UI
