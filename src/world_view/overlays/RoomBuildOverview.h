#pragma once

#include "core/price/Price.h"
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "ui/base/UIItem.h"

#include <string>

namespace Engine {
class Image;
class Slider;
class Text;
}  // namespace Engine
namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}
namespace QueloHospitalMobile::UI {
class Dialog;
}

namespace QueloHospitalMobile::Hospital::UI {

/// The build timer over a room under construction: its name, the time left with a bar ("txt_Name",
/// "panel_Time" holding "txt_Time" and "Slider") and a button that finishes the build at once for
/// premium currency through the time-skip dialog; once the timer has run out the panel glows and
/// its button collects the room as the room's pin does.
class RoomBuildOverview final : public QueloHospitalMobile::UI::UIItem {
public:
    static constexpr const char* kReadyEffect = "particle_BuildReady";

    void AddSkipTime(HospitalRoom* room);
    void SetTime(const std::string& formattedTime, float formattedValue);
    /// The ready look: no time, a yellow glow, the sparkles, the ready sound.
    void Clear();
    void Click();
    void OnSkipped();
    void OnClosed(QueloHospitalMobile::UI::Dialog& trigger);

    [[nodiscard]] bool IsListeningToDialog() const { return isListeningToDialog; }
    [[nodiscard]] const Price& CurrentPrice() const { return currentPrice; }
    [[nodiscard]] Engine::Slider* Bar() const;
    [[nodiscard]] Engine::Text* TimeText() const;

protected:
    void OnCreate() override;

private:
    Engine::Ref<HospitalRoom> room;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Text> timeText;
    Engine::Ref<Engine::Slider> slider;
    Price currentPrice;
    bool isListeningToDialog = false;
    bool buttonBound = false;
    Engine::Connection bought;
};

}  // namespace QueloHospitalMobile::Hospital::UI
