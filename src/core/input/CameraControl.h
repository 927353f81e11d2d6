#pragma once

#include "engine/core/Component.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace Engine {
class Camera;
class JoinReset;
}  // namespace Engine

namespace QueloHospitalMobile::Events {

/// The numbers the camera is tuned with.
class CameraConstants {
public:
    CameraConstants() = delete;

    /// Screen aspect (width / height) range over which the lower vertical bound moves.
    static constexpr float Ratio_16_9 = 0.5625f;
    static constexpr float MaximumRatioDifference = 0.1875f;
    /// Distance per unit of zoom factor.
    static constexpr float ZoomForce = 0.6f;
    /// Field of view in degrees at the far and at the near limit.
    static constexpr float FocalZoomedOut = 85.0f;
    static constexpr float FocalZoomedIn = 62.0f;
    /// Steps of the distance search over the view volume.
    static constexpr int CastStepMax = 256;
    /// The screen size in pixels the drag speed is tuned for.
    static constexpr float CreationWidth = 342.0f;
    static constexpr float CreationHeight = 456.0f;
};

/// Moves the main camera in front of the tower: pans on drags, zooms on pinches and the wheel,
/// flies to a room on a double tap (focus) and back, keeps the view inside the tower and sets
/// the field of view from the zoom level. Input never moves the camera itself: it moves the
/// destination, and the camera follows the destination once per frame (`Tick`).
///
/// The camera looks along -z at the tower's front (yaw 180°); x runs across the tower (0 is
/// its middle), y upwards, and z is the distance: a smaller z is closer to the tower.
class CameraControl final : public Engine::Component {
public:
    using CameraEvent = Engine::Event<>;

    /// Zoom steps and timed zooms; the nearest and farthest distance.
    class ZoomControl {
    public:
        ZoomControl() = delete;

        /// A player's zoom step; ignored while user input is off.
        static void Perform(float factor);
        /// Moves the destination's distance by `factor` × 0.6, stopping at the global limits.
        static void ForcePerform(float factor);
        /// Zooms to a level between the far (0) and the near (1) limit; with `enabled` the
        /// camera moves there as a timed zoom from the current destination.
        static void ZoomTo(float normalized, bool enabled);

        static inline bool ZoomesTo = false;
        static inline Engine::Vector3 Source;
        static inline float zoomedIn = 0.0f;
        static inline float zoomedOut = 0.0f;
    };

    /// The player's drag of the world. Positions are screen pixels.
    class DragControl {
    public:
        DragControl() = delete;

        static void Enable(Engine::Vector3 pos);
        static void Drag(Engine::Vector3 pos);
        static void Disable(Engine::Vector3 pos);

        static inline bool IsDragged = false;
        /// Drag factors for the screen size (`CalculateSpeedMultipliers`).
        static inline Engine::Vector2 Speed{1.0f, 1.0f};
        static inline Engine::Vector2 oldMousePosition;
        static inline Engine::Vector2 startMousePosition;
    };

    /// The flight to a room and back.
    class FocusControl {
    public:
        FocusControl() = delete;

        static void Enter(float x, float y);
        /// Leaves the focus; with `resetToOldPosition` the camera goes back to where it was.
        static void Leave(bool resetToOldPosition);
        /// The destination becomes the position to go back to.
        static void SetPosition();
        /// The position to go back to becomes the destination.
        static void ResetPosition();
        /// On the way to a focus or back from one; the bounds are not applied meanwhile.
        [[nodiscard]] static bool IsFocusing() { return isGainingFocus || isLosingFocus; }

        static inline bool IsFocused = false;
        static inline bool isGainingFocus = false;
        static inline bool isLosingFocus = false;
        /// Distance of the focus view.
        static inline float focused = 0.0f;
        static inline Engine::Vector3 positionBeforeFocus;
    };

    /// The bounds of the view for the current zoom level and screen shape.
    class ClampControl {
    public:
        ClampControl() = delete;

        /// x limited to ±(1 + tolerance) × the horizontal edge of the current zoom level.
        [[nodiscard]] static float ClampX(float x, float tolerance);
        [[nodiscard]] static float ClampY(float y);
        [[nodiscard]] static float CenterY();

        static inline float zoomedOutHorizontalEdge = 0.0f;
        static inline float zoomedInHorizontalEdge = 0.0f;
    };

    CameraControl();
    ~CameraControl() override;
    CameraControl(const CameraControl&) = delete;
    CameraControl& operator=(const CameraControl&) = delete;

    /// The single camera control, or none.
    [[nodiscard]] static CameraControl* Instance() { return instance; }

    // The tower's size in world units, as the tower reports it when it is built: one floor's
    // width and height and the height of the whole tower. 0 until then.
    static inline float LevelWidth = 0.0f;
    static inline float LevelHeight = 0.0f;
    static inline float TowerHeight = 0.0f;

    /// The zoom level the camera starts with.
    static constexpr float zoomDestination = 0.19f;
    /// Length of the opening flight in seconds.
    static constexpr float driveDuration = 1.0f;
    /// Length of a timed zoom in seconds.
    static constexpr float zoomToDuration = 0.25f;
    static inline const Engine::Vector3 initialPosition{0.0f, 28.0f, 54.0f};
    static inline const Engine::Vector3 initialRotation{10.0f, 180.0f, 0.0f};
    static inline const Engine::Vector3 requiredRotation{0.0f, 180.0f, 0.0f};

    /// Computes the three distances from the floor width once and puts the camera at its start
    /// pose; later calls do nothing. Throws CameraException when the view volume cannot show
    /// the widths (the camera then stays where it is and a later call tries again).
    void CalculateZoomPositions();
    /// The screen's aspect and the drag factors for the screen's size.
    void CalculateSpeedMultipliers();

    /// Once: hooks the camera to the player's drags and zooms and starts the opening flight.
    void EnableCamera();
    /// The per-frame follow step.
    void Tick(float deltaTime);

    bool EnterFocusMode(float x, float y);
    void LeaveFocusMode(bool resetToPosition);
    /// Around build, assign and swap modes: keep the destination, go back to it later.
    void SaveCurrentPosition() { FocusControl::SetPosition(); }
    void ResetPosition() { FocusControl::ResetPosition(); }
    void CenterHorizontal() { destination.x = 0.0f; }
    /// A timed zoom to a level between the far (0) and the near (1) limit.
    void ZoomTo(float normalized);
    /// Accepts or ignores new player drags and zooms; a drag already held goes on.
    void SetUserInputEnabled(bool enabled) { isUserInputEnbled = enabled; }
    void Interaction() { OnInteraction.Raise(); }

    [[nodiscard]] Engine::Vector3 Destination() const { return destination; }
    [[nodiscard]] float AspectRatio() const { return aspectRatio; }
    void SetAspectRatio(float value) { aspectRatio = value; }
    /// 0 at the far limit in force, 1 at the near one, two decimals. The pins follow it.
    [[nodiscard]] float ZoomFactor() const { return zoomFactor; }
    void SetZoomFactor(float value) { zoomFactor = value; }
    [[nodiscard]] float CurrentOuterMaximum() const { return currentOuterMaximum; }
    [[nodiscard]] float CurrentInnerMaximum() const { return currentInnerMaximum; }
    [[nodiscard]] bool IsUserInputEnabled() const { return isUserInputEnbled; }
    [[nodiscard]] bool IsPositioned() const { return isPositioned; }
    [[nodiscard]] bool IsCameraEnabled() const { return enabledCamera; }
    /// The opening flight has ended.
    [[nodiscard]] bool InterpolatedRotation() const { return interpolatedRotation; }

    CameraEvent OnInteraction, OnZoomedIn, OnZoomedOut, OnGainedFocus, OnLostFocus, OnDrag, OnZoom;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    /// The class-wide state of the nested controls, as a new camera control starts with it.
    static void ResetClassWideState();
    [[nodiscard]] Engine::Camera* MainCamera() const;

    static inline CameraControl* instance = nullptr;
    /// Puts the tower's size and the class-wide state back when the game is torn down.
    static const Engine::JoinReset joinedResetList;

    Engine::Vector3 destination;
    float driveTimer = 0.0f;
    float zoomToTimer = 0.0f;
    float aspectRatio = 1.0f;
    float zoomFactor = 0.0f;
    float currentOuterMaximum = 0.0f;
    float currentInnerMaximum = 0.0f;
    bool isUserInputEnbled = true;
    bool enabledCamera = false;
    bool interpolatedRotation = false;
    bool isPositioned = false;
    std::vector<Engine::Connection> connections;
};

/// The distance search over the camera's view volume.
class CameraControlExtension {
public:
    CameraControlExtension() = delete;

    class CameraException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// The corners of the view volume (0-3 near, 4-7 far; viewport (0,0), (0,1), (1,1), (1,0))
    /// listed face by face: near, far, left, right, top, bottom.
    static constexpr std::array<int, 24> frustumVertexOrder = {0, 1, 2, 3, 6, 5, 4, 7, 0, 4, 5, 1,
                                                               3, 2, 6, 7, 1, 5, 6, 2, 0, 3, 7, 4};
    /// Two triangles per face of four vertices.
    static constexpr std::array<int, 36> frustumVertexIndices = {
        0,  1,  2,  3,  0,  2,  4,  5,  6,  7,  4,  6,  8,  9,  10, 11, 8,  10,
        12, 13, 14, 15, 12, 14, 16, 17, 18, 19, 16, 18, 20, 21, 22, 23, 20, 22};

    /// The camera's current view volume as a mesh in the camera's own coordinates.
    [[nodiscard]] static Engine::Mesh GenerateFrustumMesh(const Engine::Camera& camera);
    /// The depth along the view axis at which the view is `checkDistance` wide, searched in
    /// `castStepMax` steps from the near to the far plane and refined around the first hit.
    /// Throws CameraException "Unable to position camera!" when no depth inside the view volume
    /// reaches that width (or the width is not a positive number).
    [[nodiscard]] static float CalculateDistanceToDisplayWorldWidth(
        const std::vector<Engine::Vector3>& frustumVertices, int castStepMax, float checkDistance);
};

}  // namespace QueloHospitalMobile::Events
