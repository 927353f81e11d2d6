#pragma once

#include "engine/core/Component.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace Engine {
class Camera;
}

namespace QueloHospitalMobile::Events {

struct CameraConstants {
    static constexpr float Ratio_16_9 = 0.5625f;
    static constexpr float MaximumRatioDifference = 0.1875f;
    static constexpr float ZoomForce = 0.6f;
    static constexpr float FocalZoomedOut = 85.0f;
    static constexpr float FocalZoomedIn = 62.0f;
    static constexpr int CastStepMax = 256;
    static constexpr float CreationWidth = 342.0f;
    static constexpr float CreationHeight = 456.0f;
};

/// Moves the main camera in front of the tower: pans on drags, zooms on pinches and the wheel,
/// flies to a room on a double tap, and keeps the view inside the tower. Input only ever moves
/// the destination; the camera follows it once per frame.
class CameraControl final : public Engine::Component {
public:
    using CameraEvent = Engine::Event<>;

    CameraControl();
    ~CameraControl() override;

    static inline CameraControl* Instance = nullptr;

    // The tower's size: one floor's width and height and the whole tower's height.
    static inline float LevelWidth = 16.0f;
    static inline float LevelHeight = 4.0f;
    static inline float TowerHeight = 8.0f;

    static constexpr float zoomDestination = 0.19f;
    static constexpr float driveDuration = 1.0f;
    static constexpr float zoomToDuration = 0.25f;
    static inline const Engine::Vector3 initialPosition{0.0f, 28.0f, 54.0f};
    static inline const Engine::Vector3 initialRotation{10.0f, 180.0f, 0.0f};
    static inline const Engine::Vector3 requiredRotation{0.0f, 180.0f, 0.0f};

    // Limits (computed once from the tower by CalculateZoomPositions).
    static inline float zoomedIn = 0.0f;
    static inline float focused = 0.0f;
    static inline float zoomedOut = 0.0f;
    static inline float zoomedInHorizontalEdge = 0.0f;
    static inline float zoomedOutHorizontalEdge = 0.0f;

    /// Computes the zoom limits from the floor width once; later calls do nothing.
    static void CalculateZoomPositions();
    [[nodiscard]] static bool ZoomPositionsCalculated() {
        return Instance != nullptr && Instance->isPositioned;
    }

    void EnableCamera();
    void Tick(float deltaTime);
    bool EnterFocusMode(float x, float y);
    void LeaveFocusMode(bool resetToPosition);
    void SaveCurrentPosition() { savedPosition = destination; }
    void ResetPosition() { destination = savedPosition; }
    void CenterHorizontal() { destination.x = 0.0f; }
    void ZoomTo(float normalized);
    void SetUserInputEnabled(bool enabled) { isUserInputEnbled = enabled; }
    void Interaction() { OnInteraction.Raise(); }
    void CalculateSpeedMultipliers();

    // Input steps (the hub's zoom and drag actions end here).
    void Perform(float factor);
    void ForcePerform(float factor);
    void ZoomToLevel(float normalized, bool timed);
    void DragEnable(Engine::Vector3 pos);
    void Drag(Engine::Vector3 pos);
    void DragDisable(Engine::Vector3 pos);

    // Bounds for the current zoom.
    [[nodiscard]] float ClampX(float x, float tolerance) const;
    [[nodiscard]] float ClampY(float y) const;
    [[nodiscard]] float CenterY() const;

    [[nodiscard]] Engine::Vector3 Destination() const { return destination; }
    [[nodiscard]] bool IsDragged() const { return isDragged; }
    [[nodiscard]] bool IsFocused() const { return isFocused; }
    [[nodiscard]] bool IsFocusing() const { return isGainingFocus || isLosingFocus; }
    [[nodiscard]] bool FlightDone() const { return interpolatedRotation; }

    float AspectRatio = 1.0f;
    float ZoomFactor = 0.0f;
    float CurrentOuterMaximum = 0.0f;
    float CurrentInnerMaximum = 0.0f;
    Engine::Vector2 DragSpeed{1.0f, 1.0f};

    CameraEvent OnInteraction, OnZoomedIn, OnZoomedOut, OnGainedFocus, OnLostFocus, OnDrag, OnZoom;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Engine::Camera* MainCamera() const;

    Engine::Vector3 destination;
    Engine::Vector3 savedPosition;
    Engine::Vector3 positionBeforeFocus;
    Engine::Vector3 zoomSource;
    Engine::Vector2 oldMousePosition;
    Engine::Vector2 startMousePosition;
    float driveTimer = 0.0f;
    float zoomToTimer = 0.0f;
    bool isUserInputEnbled = true;
    bool enabledCamera = false;
    bool interpolatedRotation = false;
    bool isPositioned = false;
    bool zoomesTo = false;
    bool isDragged = false;
    bool isFocused = false;
    bool isGainingFocus = false;
    bool isLosingFocus = false;
    std::vector<Engine::Connection> connections;
};

/// The distance search over the camera's view volume.
class CameraControlExtension {
public:
    class CameraException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr std::array<int, 24> frustumVertexOrder = {0, 1, 2, 3, 6, 5, 4, 7, 0, 4, 5, 1,
                                                               3, 2, 6, 7, 1, 5, 6, 2, 0, 3, 7, 4};

    /// The 24 face vertices of the camera's view volume, in the camera's own coordinates.
    [[nodiscard]] static std::array<Engine::Vector3, 24> GenerateFrustumMesh(
        const Engine::Camera& camera);
    /// The depth at which the view is `checkDistance` wide; throws when none inside the volume is.
    [[nodiscard]] static float CalculateDistanceToDisplayWorldWidth(
        const std::array<Engine::Vector3, 24>& frustumVertices, int castStepMax,
        float checkDistance);
};

}  // namespace QueloHospitalMobile::Events
