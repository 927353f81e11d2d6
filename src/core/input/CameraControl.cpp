#include "core/input/CameraControl.h"

#include "core/input/PlayerInputEvent.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "foundation/Easings.h"

#include <cmath>

namespace QueloHospitalMobile::Events {

using Engine::Mathf;
using Engine::Vector3;

CameraControl::CameraControl() = default;
CameraControl::~CameraControl() {
    for (auto& c : connections) {
        c.Disconnect();
    }
    if (Instance == this) {
        Instance = nullptr;
    }
}

void CameraControl::OnCreate() {
    if (Instance == nullptr) {
        Instance = this;
    } else if (Instance != this) {
        Engine::SceneManager::Current().Destroy(*this);
    }
}

void CameraControl::OnStart() {
    CalculateSpeedMultipliers();
}

void CameraControl::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}

Engine::Camera* CameraControl::MainCamera() const {
    return GetSceneObject().GetComponent<Engine::Camera>();
}

void CameraControl::CalculateSpeedMultipliers() {
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    AspectRatio = w / h;
    DragSpeed = {AspectRatio * CameraConstants::CreationWidth / w,
                 CameraConstants::CreationHeight / h};
}

// --- Limits ----------------------------------------------------------------------------------

std::array<Vector3, 24> CameraControlExtension::GenerateFrustumMesh(const Engine::Camera& camera) {
    const Engine::Transform& t = camera.GetSceneObject().GetTransform();
    const float depths[2] = {camera.NearClipPlane(), camera.FarClipPlane()};
    const float viewport[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::array<Vector3, 8> corners{};
    for (int i = 0; i < 8; ++i) {
        const auto& v = viewport[i % 4];
        const Vector3 world = camera.ViewportToWorldPoint(Vector3(v[0], v[1], depths[i / 4]));
        corners[static_cast<std::size_t>(i)] = t.InverseTransformPoint(world);
    }
    std::array<Vector3, 24> vertices{};
    for (std::size_t i = 0; i < 24; ++i) {
        vertices[i] = corners[static_cast<std::size_t>(frustumVertexOrder[i])];
    }
    return vertices;
}

float CameraControlExtension::CalculateDistanceToDisplayWorldWidth(const std::array<Vector3, 24>& v,
                                                                   int castStepMax,
                                                                   float checkDistance) {
    const Vector3 a = v[1], b = v[5], c = v[3], d = v[4];
    auto point = [](Vector3 from, Vector3 to, float t) {
        return Vector3(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                       from.z + (to.z - from.z) * t);
    };
    auto width = [&](float t) {
        const Vector3 p = point(a, b, t), q = point(c, d, t);
        return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.z - q.z) * (p.z - q.z));
    };
    const float n = static_cast<float>(castStepMax);
    float depth = 0.0f;
    bool reached = false;
    int i = 0;
    for (; i < castStepMax; ++i) {
        const float t = static_cast<float>(i) / n;
        depth = point(a, b, t).z;
        reached = width(t) >= checkDistance;
        if (reached) {
            break;
        }
    }
    if (reached && i < castStepMax - 1) {
        const float step = (2.0f / n) / 24.0f;
        for (int k = 0; k < 24; ++k) {
            const float t = static_cast<float>(i - 1) / n + step * static_cast<float>(k);
            depth = point(a, b, t).z;
            if (width(t) >= checkDistance) {
                break;
            }
        }
    }
    if (!reached) {
        throw CameraException("Unable to position camera!");
    }
    return depth;
}

void CameraControl::CalculateZoomPositions() {
    CameraControl* self = Instance;
    if (self == nullptr || self->isPositioned) {
        return;
    }
    Engine::Camera* camera = self->MainCamera();
    if (camera == nullptr) {
        return;
    }
    const float w = LevelWidth;
    camera->SetFieldOfView(CameraConstants::FocalZoomedIn);
    auto mesh = CameraControlExtension::GenerateFrustumMesh(*camera);
    const float in = CameraControlExtension::CalculateDistanceToDisplayWorldWidth(
        mesh, CameraConstants::CastStepMax, w * 0.4f);
    const float focus = CameraControlExtension::CalculateDistanceToDisplayWorldWidth(
        mesh, CameraConstants::CastStepMax, w * 0.468f);
    camera->SetFieldOfView(CameraConstants::FocalZoomedOut);
    mesh = CameraControlExtension::GenerateFrustumMesh(*camera);
    const float out = CameraControlExtension::CalculateDistanceToDisplayWorldWidth(
        mesh, CameraConstants::CastStepMax, w * 1.25f);
    zoomedIn = in;
    focused = focus;
    zoomedOut = out;
    zoomedInHorizontalEdge = w * 0.468f;
    zoomedOutHorizontalEdge = 0.0f;
    self->CurrentInnerMaximum = zoomedIn;
    self->CurrentOuterMaximum = zoomedOut;
    auto& t = self->GetSceneObject().GetTransform();
    t.SetPosition(initialPosition);
    t.SetEulerAngles(initialRotation);
    self->isPositioned = true;
}

// --- Bounds ----------------------------------------------------------------------------------

float CameraControl::ClampX(float x, float tolerance) const {
    if (tolerance < 0.0f || tolerance > 1.0f) {
        Engine::Log::Warning("Tolerance' expected value is between 0 and 1!");
    }
    const float horizontal =
        zoomedOutHorizontalEdge + (zoomedInHorizontalEdge - zoomedOutHorizontalEdge) * ZoomFactor;
    const float edge = (1.0f + tolerance) * horizontal;
    return Mathf::Clamp(x, -edge, edge);
}

namespace {
struct VerticalBounds {
    float bottom;
    float upper;
};
VerticalBounds Vertical(float aspect, float zoom, float h, float tower) {
    const float additional = (1.0f - Mathf::Clamp01((aspect - CameraConstants::Ratio_16_9) /
                                                    CameraConstants::MaximumRatioDifference)) *
                             h;
    const float bottom = h + additional * (1.0f - zoom);
    const float upper = std::max(tower + h * (0.5f * zoom + 0.5f) * 2.5f, bottom);
    return {bottom, upper};
}
}  // namespace

float CameraControl::ClampY(float y) const {
    const auto b = Vertical(AspectRatio, ZoomFactor, LevelHeight, TowerHeight);
    return Mathf::Clamp(y, b.bottom, b.upper);
}

float CameraControl::CenterY() const {
    const auto b = Vertical(AspectRatio, ZoomFactor, LevelHeight, TowerHeight);
    return b.bottom + (b.upper - b.bottom) * 0.5f;
}

// --- Enabling and the follow step --------------------------------------------------------------

void CameraControl::EnableCamera() {
    if (enabledCamera) {
        return;
    }
    auto& hub = PlayerInputEvent::Instance();
    connections.push_back(hub.OnZoom.Add([this](float f) { Perform(f); }));
    connections.push_back(hub.OnDrag.Add([this](Vector3 p) { Drag(p); }));
    connections.push_back(hub.OnDragStart.Add([this](Vector3 p) { DragEnable(p); }));
    connections.push_back(hub.OnDragEnd.Add([this](Vector3 p) { DragDisable(p); }));
    for (CameraEvent* e : {&OnZoom, &OnGainedFocus, &OnLostFocus, &OnZoomedIn, &OnZoomedOut}) {
        connections.push_back(e->Add([this] { Interaction(); }));
    }
    connections.push_back(OnZoom.Add([this] { LeaveFocusMode(false); }));
    connections.push_back(OnDrag.Add([this] { LeaveFocusMode(false); }));
    destination = Vector3(0.0f, CenterY(), CurrentOuterMaximum);
    enabledCamera = true;
    driveTimer = 0.0f;
    ZoomToLevel(zoomDestination, false);
    zoomToTimer = 0.0f;
    ZoomFactor = 0.0f;
}

void CameraControl::Tick(float deltaTime) {
    if (!isPositioned || !enabledCamera) {
        return;
    }
    if (!IsFocusing()) {
        destination.x = ClampX(destination.x, ZoomFactor * 0.4f);
        destination.y = ClampY(destination.y);
    }
    auto& t = GetSceneObject().GetTransform();
    Vector3 position = t.Position();
    if (!interpolatedRotation) {
        driveTimer += deltaTime;
        const float e = Mathf::Clamp01(Easings::EaseInOut(driveTimer, EasingTypes::Back));
        t.SetRotation(Engine::Quaternion::Lerp(Engine::Quaternion::Euler(initialRotation),
                                               Engine::Quaternion::Euler(requiredRotation), e));
        position = Vector3::Lerp(initialPosition, destination, e);
        ZoomFactor = zoomDestination * e;
        if (driveTimer >= driveDuration) {
            interpolatedRotation = true;
            t.SetEulerAngles(requiredRotation);
            position = destination;
            ZoomFactor = zoomDestination;
        }
    } else {
        if (zoomesTo) {
            zoomToTimer += deltaTime;
            const float k = std::min(zoomToTimer * 4.0f, 1.0f);
            position = zoomSource + (destination - zoomSource) * k;
            if (zoomToTimer >= zoomToDuration) {
                zoomesTo = false;
            }
        } else {
            const float k = isDragged ? 0.4f : 0.05f;
            position = position + (destination - position) * k;
        }
        const float span = std::fabs(CurrentOuterMaximum - CurrentInnerMaximum);
        const float z =
            span > 0.0f ? Mathf::Clamp01(std::fabs(CurrentOuterMaximum - position.z) / span) : 0.0f;
        ZoomFactor = std::nearbyint(z * 100.0f) / 100.0f;
    }
    if ((destination - position).SqrMagnitude() <= 0.0025f) {
        position = destination;
        // Arrived at the focus (or back from it): the bounds apply again.
        isGainingFocus = false;
        isLosingFocus = false;
    }
    t.SetPosition(position);
    if (Engine::Camera* camera = MainCamera()) {
        camera->SetFieldOfView(CameraConstants::FocalZoomedOut - 23.0f * ZoomFactor);
    }
}

// --- Zoom ------------------------------------------------------------------------------------

void CameraControl::Perform(float factor) {
    if (isUserInputEnbled) {
        ForcePerform(factor);
    }
}

void CameraControl::ForcePerform(float factor) {
    const float z = destination.z - CameraConstants::ZoomForce * factor;
    if (z >= zoomedOut) {
        destination.z = zoomedOut;
        OnZoomedOut.Raise();
    } else if (z <= zoomedIn) {
        destination.z = zoomedIn;
        OnZoomedIn.Raise();
    } else {
        destination.z = z;
        OnZoom.Raise();
    }
}

void CameraControl::ZoomTo(float normalized) {
    ZoomToLevel(normalized, true);
    zoomToTimer = 0.0f;
}

void CameraControl::ZoomToLevel(float normalized, bool timed) {
    const float t = Mathf::Clamp01(normalized);
    if (timed) {
        zoomesTo = true;
        zoomSource = destination;
    }
    if (t == 0.0f) {
        destination.z = zoomedOut;
        OnZoomedOut.Raise();
    } else if (t == 1.0f) {
        destination.z = zoomedIn;
        OnZoomedIn.Raise();
    } else {
        destination.z = zoomedOut + (zoomedIn - zoomedOut) * t;
        OnZoom.Raise();
    }
}

// --- Drag ------------------------------------------------------------------------------------

void CameraControl::DragEnable(Vector3 pos) {
    if (!isUserInputEnbled || isDragged) {
        return;
    }
    oldMousePosition = startMousePosition = {pos.x, pos.y};
    isDragged = true;
}

void CameraControl::Drag(Vector3 pos) {
    if (!isDragged) {
        return;
    }
    const Engine::Vector2 d{oldMousePosition.x - pos.x, oldMousePosition.y - pos.y};
    destination.x =
        ClampX(destination.x - d.x * DragSpeed.x * 0.125f * AspectRatio, ZoomFactor * 0.75f);
    destination.y = ClampY(destination.y + d.y * DragSpeed.y * 0.075f);
    OnDrag.Raise();
    oldMousePosition = {pos.x, pos.y};
}

void CameraControl::DragDisable(Vector3 pos) {
    if (!isDragged) {
        return;
    }
    destination.x = ClampX(destination.x, 0.0f);
    destination.y = ClampY(destination.y);
    oldMousePosition = startMousePosition = {pos.x, pos.y};
    isDragged = false;
}

// --- Focus -----------------------------------------------------------------------------------

bool CameraControl::EnterFocusMode(float x, float y) {
    if (isFocused) {
        OnLostFocus.Raise();
    } else {
        positionBeforeFocus = destination;
    }
    destination.x = std::round(x * 1000.0f) / 1000.0f;
    destination.y = std::round(ClampY(y) * 1000.0f) / 1000.0f;
    destination.z = focused;
    CurrentOuterMaximum = zoomedOut;
    CurrentInnerMaximum = focused;
    if (!isGainingFocus) {
        isGainingFocus = true;
        isLosingFocus = false;
    }
    OnGainedFocus.Raise();
    isFocused = true;
    return true;
}

void CameraControl::LeaveFocusMode(bool resetToPosition) {
    if (!isFocused) {
        return;
    }
    CurrentOuterMaximum = zoomedOut;
    CurrentInnerMaximum = zoomedIn;
    OnLostFocus.Raise();
    isFocused = false;
    isGainingFocus = false;
    isLosingFocus = true;
    if (resetToPosition) {
        destination = positionBeforeFocus;
    }
}

}  // namespace QueloHospitalMobile::Events
