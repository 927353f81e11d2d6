#pragma once

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class JoinReset;
}

namespace Engine {
template <class T>
class Single;
}

namespace QueloHospitalMobile::Events {

/// The hub between the pointer polls and everything in the world that reacts to the pointer.
/// Each kind of action has its own switch, so the world input can be switched off while a dialog
/// is open. Positions are screen pixels (x, y, 0).
class PlayerInputEvent {
public:
    using ClickAction = std::function<void(Engine::Vector3)>;
    using ZoomAction = std::function<void(float)>;

    class PlayerInputEventException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    [[nodiscard]] static PlayerInputEvent& Instance();

    /// Listeners of buttons 0 and 1; any other button throws. Keep the connection to remove the
    /// listener again.
    [[nodiscard]] Engine::Connection AddPressListener(int button, ClickAction action);
    [[nodiscard]] Engine::Connection AddReleaseListener(int button, ClickAction action);
    [[nodiscard]] Engine::Connection AddClickListener(int button, ClickAction action);
    void RemovePressListener(int button, Engine::Connection& connection);
    void RemoveReleaseListener(int button, Engine::Connection& connection);
    void RemoveClickListener(int button, Engine::Connection& connection);

    void PerformPress(int button, Engine::Vector3 pos);
    void PerformRelease(int button, Engine::Vector3 pos);
    void PerformClick(int button, Engine::Vector3 pos);
    void StartDrag(Engine::Vector3 pos);
    void PerformDrag(Engine::Vector3 pos);
    void EndDrag(Engine::Vector3 pos);
    void PerformZoom(float factor);

    /// World input is on exactly when no reason holds it off: an open dialog ("Dialog"), the
    /// start-up until Play ("EnableAll"), a pending purchase, a tutorial step. Holding a reason
    /// that already holds, or releasing one that does not, changes nothing. Switching off during
    /// a drag ends that drag for the listeners, so nobody is left waiting for a drag end that
    /// would be swallowed.
    static void SetBlocked(std::string_view reason, bool blocked);
    [[nodiscard]] static bool IsBlocked(std::string_view reason);
    /// The reason "EnableAll": held from the start of the game until Play releases it.
    static void EnableAll(bool value);

    [[nodiscard]] bool IsZoomEnabled() const { return isZoomEnabled; }
    void SetIsZoomEnabled(bool value) { isZoomEnabled = value; }
    [[nodiscard]] bool IsDragEnabled() const { return isDragEnabled; }
    void SetIsDragEnabled(bool value);
    [[nodiscard]] bool IsClickEnabled() const { return isClickEnabled; }
    void SetIsClickEnabled(bool value) { isClickEnabled = value; }
    [[nodiscard]] static bool IsPressEnabled() { return isPressEnabled; }
    static void SetIsPressEnabled(bool value) { isPressEnabled = value; }
    [[nodiscard]] static bool IsReleaseEnabled() { return isReleaseEnabled; }
    static void SetIsReleaseEnabled(bool value) { isReleaseEnabled = value; }

    Engine::Event<Engine::Vector3> OnDragStart;
    Engine::Event<Engine::Vector3> OnDrag;
    Engine::Event<Engine::Vector3> OnDragEnd;
    Engine::Event<float> OnZoom;

private:
    friend class Engine::Single<PlayerInputEvent>;
    using Table = std::map<int, Engine::Event<Engine::Vector3>>;
    PlayerInputEvent();
    static Engine::Event<Engine::Vector3>& Entry(Table& table, int button, const char* message);

    bool isZoomEnabled = false;
    bool isDragEnabled = false;
    bool isClickEnabled = false;
    static inline bool isPressEnabled = false;
    static inline bool isReleaseEnabled = false;
    /// Puts the class-wide state back when the game is torn down.
    static const Engine::JoinReset joinedResetList;
    // A drag the listeners have seen and not yet seen end, and where they saw it last.
    void Apply(bool value);
    // The reasons that hold world input off; the game starts held by "EnableAll".
    std::vector<std::string> blockedBy{"EnableAll"};
    bool dragDelivered = false;
    Engine::Vector3 lastDragPosition;
    Table onPress;
    Table onRelease;
    Table onClicks;
};

}  // namespace QueloHospitalMobile::Events
