#pragma once

#include "engine/events/Connection.h"
#include "engine/math/Color.h"
#include "ui/base/UIItem.h"
#include "world_view/RoomOverlays.h"

#include <memory>
#include <vector>

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Sprite;
}  // namespace Engine

namespace QueloHospitalMobile::Hospital::UI {

/// A room's button in swap mode, on a canvas of its own beside the room's overlay: invisible and
/// passing taps outside swap mode; in swap mode it shows the room's icon, and a tap chooses or
/// releases the room. Once two rooms are chosen every other button is greyed.
class RoomSwapUI final : public QueloHospitalMobile::UI::UIItem, public IRoomBound {
public:
    static constexpr Engine::Color selectedColor{0.24f, 0.5f, 0.48f, 1.0f};
    static constexpr Engine::Color standardColor{1.0f, 1.0f, 1.0f, 0.75f};
    static constexpr Engine::Color greyedColor{0.5f, 0.5f, 0.5f, 0.5f};
    /// Where a left room's icon sits, and a right room's once it was swapped there.
    static constexpr float kLeftIconX = 70.0f;
    static constexpr float kRightIconX = 6.0f;
    static constexpr float kIconY = -6.0f;

    void Setup(HospitalRoom* room) override;
    /// Swap mode started / ended.
    void Open();
    void Close();
    void EnableButton();
    void DisableButton();
    /// The tap on "btn_Select".
    void OnClickedSelect();

    [[nodiscard]] bool IsOpen() const { return isOpen; }
    [[nodiscard]] bool IsSelected() const { return isSelected; }
    [[nodiscard]] bool IsFlipped() const { return isFlipped; }
    [[nodiscard]] HospitalRoom* Parent() const { return parent; }
    /// The button tapped last.
    [[nodiscard]] static RoomSwapUI* Current() { return current; }
    static void ResetShared();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Prepare();
    void OnSwapped(HospitalRoom& trigger);
    void SetIconX(float x);
    /// The chosen or the standard look: background colour, and the face's picture, which is
    /// also the button's normal one.
    void ShowLook(bool chosen);

    static inline std::shared_ptr<Engine::Sprite> selectedSprite;
    static inline std::shared_ptr<Engine::Sprite> standardSprite;
    static inline RoomSwapUI* current = nullptr;
    /// The buttons greyed since the last `Selected`, and the one handler that makes them
    /// tappable again.
    static inline std::vector<RoomSwapUI*> greyed;
    static inline Engine::Connection ungreying;
    static void EnableGreyed();

    bool prepared = false;
    bool hasBeenSetup = false;
    Engine::Image* roomIcon = nullptr;
    Engine::Image* coloredBackground = nullptr;
    Engine::Button* select = nullptr;
    /// The image of "btn_Select", its face.
    Engine::Image* face = nullptr;
    Engine::CanvasGroup* group = nullptr;
    bool isSelected = false;
    bool isFlipped = false;
    bool isOpen = false;
    bool isGreyed = false;
    /// The look `ShowLook` gave the button last; none before the first.
    enum class Look { None, Standard, Chosen };
    Look look = Look::None;
    HospitalRoom* parent = nullptr;
    std::vector<Engine::Connection> connections;
    Engine::Connection swapped;
};

}  // namespace QueloHospitalMobile::Hospital::UI
