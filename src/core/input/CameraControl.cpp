/*
 * Moves the game camera by easing it towards one shared target, `destination`. Zoom, drag and
 * focus do not move the camera themselves: they write the destination, the zoom limits and some
 * flags, and Tick then moves the transform and derives the zoom factor and the field of view.
 * CalculateZoomPositions has to measure the distances first, then EnableCamera connects the input
 * and starts the opening flight; before both have run, Tick does nothing. The nested controls keep
 * their state in statics and reach the camera through `instance`, which may be null.
 */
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
#include "engine/reset/ResetList.h"
#include "foundation/Easings.h"

#include <algorithm>
#include <cmath>

namespace QueloHospitalMobile::Events {

using Engine::Mathf;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr const char* kUnableToPosition = "Unable to position camera!";

struct VerticalBounds {
    float bottom;
    float upper;
};

// The lower bound rises on narrow screens so the lobby's floor stays in view; the upper one
// lets the roof come down to the middle of the view.
VerticalBounds Vertical(float aspect, float zoom) {
    const float h = CameraControl::LevelHeight;
    const float additional = (1.0f - Mathf::Clamp01((aspect - CameraConstants::Ratio_16_9) /
                                                    CameraConstants::MaximumRatioDifference)) *
                             h;
    // With a LevelHeight of 10 and an aspect of exactly Ratio_16_9, `additional` is 10, so the
    // bottom is 20 at zoom 0 and 10 at zoom 1.
    const float bottom = h + additional * (1.0f - zoom);
    // With a TowerHeight of 50 and a LevelHeight of 10 this gives 62.5 at zoom 0 and 75 at zoom 1.
    // The max keeps the range from turning inside out for a low tower: with height 0 at zoom 0,
    // 12.5 would lie under a bottom of 20.
    const float upper =
        std::max(CameraControl::TowerHeight + h * (0.5f * zoom + 0.5f) * 2.5f, bottom);
    return {bottom, upper};
}

// `scale` is the number of steps per unit: 1.23456 with a scale of 1000 becomes 1.235.
float RoundTo(float value, float scale) {
    return std::round(value * scale) / scale;
}

}  // namespace

// The level sizes are cleared here and not in ResetClassWideState, because OnCreate calls that too
// and would wipe sizes set before the camera was created.
const Engine::JoinReset CameraControl::joinedResetList([] {
    LevelWidth = 0.0f;
    LevelHeight = 0.0f;
    TowerHeight = 0.0f;
    ResetClassWideState();
});

// --- Life ------------------------------------------------------------------------------------

CameraControl::CameraControl() = default;

CameraControl::~CameraControl() {
    if (instance == this) {
        instance = nullptr;
    }
}

void CameraControl::OnCreate() {
    if (instance == nullptr) {
        instance = this;
        ResetClassWideState();
    } else if (instance != this) {
        // The first control stays in charge and a later one removes itself. Its OnDestroy leaves
        // `instance` alone, since that points to the other object.
        Engine::SceneManager::Current().Destroy(*this);
    }
}

void CameraControl::OnStart() {
    CalculateSpeedMultipliers();
}

void CameraControl::OnDestroy() {
    // Several handlers added by EnableCamera capture `this`, so their connections are let go
    // before the object is gone.
    connections.clear();
    if (instance == this) {
        instance = nullptr;
    }
}

void CameraControl::ResetClassWideState() {
    ZoomControl::ZoomesTo = false;
    ZoomControl::Source = {};
    ZoomControl::zoomedIn = 0.0f;
    ZoomControl::zoomedOut = 0.0f;
    DragControl::IsDragged = false;
    DragControl::Speed = {1.0f, 1.0f};
    DragControl::oldMousePosition = {};
    DragControl::startMousePosition = {};
    FocusControl::IsFocused = false;
    FocusControl::isGainingFocus = false;
    FocusControl::isLosingFocus = false;
    FocusControl::focused = 0.0f;
    FocusControl::positionBeforeFocus = {};
    ClampControl::zoomedOutHorizontalEdge = 0.0f;
    ClampControl::zoomedInHorizontalEdge = 0.0f;
}

Engine::Camera* CameraControl::MainCamera() const {
    return GetSceneObject().GetComponent<Engine::Camera>();
}

void CameraControl::CalculateSpeedMultipliers() {
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    aspectRatio = w / h;
    // The width cancels out of the x speed: at 1600 by 800 it is 2 * CreationWidth / 1600, which
    // is CreationWidth / 800.
    DragControl::Speed = {aspectRatio * CameraConstants::CreationWidth / w,
                          CameraConstants::CreationHeight / h};
}

// --- Distance limits -------------------------------------------------------------------------

Engine::Mesh CameraControlExtension::GenerateFrustumMesh(const Engine::Camera& camera) {
    const Engine::Transform& t = camera.GetSceneObject().GetTransform();
    const float depths[2] = {camera.NearClipPlane(), camera.FarClipPlane()};
    const float viewport[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    std::array<Vector3, 8> corners{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // The index holds two choices: i % 4 picks the viewport corner and i / 4 the plane.
        // Corners 0 to 3 are near and 4 to 7 far, so 6 is the far top-right one.
        const auto& v = viewport[i % 4];
        const Vector3 world = camera.ViewportToWorldPoint(Vector3(v[0], v[1], depths[i / 4]));
        // In the camera's own space the frustum no longer depends on where the camera stands or
        // looks, so the distances can be measured from any pose.
        corners[i] = t.InverseTransformPoint(world);
    }
    std::vector<Vector3> vertices(frustumVertexOrder.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // Corners are repeated for each face that uses them, which lets every face carry its own
        // normal. The loop below needs 24 entries, four for each of six faces.
        vertices[i] = corners[static_cast<std::size_t>(frustumVertexOrder[i])];
    }
    std::vector<Vector3> normals(vertices.size());
    for (std::size_t face = 0; face < 6; ++face) {
        const Vector3* q = &vertices[face * 4];
        const Vector3 normal = Vector3::Cross(q[2] - q[1], q[0] - q[1]);
        std::fill_n(normals.begin() + static_cast<std::ptrdiff_t>(face * 4), 4, normal);
    }
    Engine::Mesh mesh;
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    mesh.SetTriangles({frustumVertexIndices.begin(), frustumVertexIndices.end()});
    return mesh;
}

// Walks from the near plane towards the far plane and returns the local depth of the first sample
// where the view is at least `checkDistance` wide. The vertices must be in the order
// GenerateFrustumMesh produces.
float CameraControlExtension::CalculateDistanceToDisplayWorldWidth(const std::vector<Vector3>& v,
                                                                   int castStepMax,
                                                                   float checkDistance) {
    // A width of 0 (a floor not measured yet) or less is no width to show.
    if (v.size() < frustumVertexOrder.size() || castStepMax < 1 || !(checkDistance > 0.0f)) {
        throw CameraException(kUnableToPosition);
    }
    // The top-left edge and the edge from the near bottom-right to the far top-right corner: at
    // the same fraction both lie at the same depth, so their distance across is the view's
    // width there.
    const Vector3 a = v[1], b = v[5], c = v[3], d = v[4];
    auto width = [&](float t) {
        const Vector3 p = a + (b - a) * t;
        const Vector3 q = c + (d - c) * t;
        return std::hypot(p.x - q.x, p.z - q.z);
    };
    auto depth = [&](float t) { return a.z + (b.z - a.z) * t; };

    const float n = static_cast<float>(castStepMax);
    float found = 0.0f;
    bool reached = false;
    int i = 0;
    for (; i < castStepMax; ++i) {
        // The fraction ends at (n - 1) / n, so the far plane itself is not sampled; a width
        // reached only there counts as not found and throws.
        const float t = static_cast<float>(i) / n;
        found = depth(t);
        reached = width(t) >= checkDistance;
        if (reached) {
            break;
        }
    }
    if (!reached) {
        throw CameraException(kUnableToPosition);
    }
    // A hit on the last coarse step is returned without refinement.
    if (i < castStepMax - 1) {
        // Finer steps from one coarse step before the hit.
        const float start = static_cast<float>(i - 1) / n;
        // The 24 fine steps span two coarse ones. With 100 steps and a hit at i = 30 they start at
        // 0.29 and go up by about 0.00083, so the known hit at 0.30 lies near k = 12 and the loop
        // normally stops there or sooner.
        const float step = (2.0f / n) / 24.0f;
        for (int k = 0; k < 24; ++k) {
            const float t = start + step * static_cast<float>(k);
            found = depth(t);
            if (width(t) >= checkDistance) {
                break;
            }
        }
    }
    return found;
}

void CameraControl::CalculateZoomPositions() {
    // The flag is set at the very end, so a call that throws can be repeated, for example once
    // LevelWidth has been set.
    if (isPositioned) {
        return;
    }
    Engine::Camera* camera = MainCamera();
    if (camera == nullptr) {
        throw CameraControlExtension::CameraException(kUnableToPosition);
    }
    const float w = LevelWidth;
    const int steps = CameraConstants::CastStepMax;
    // The frustum depends on the field of view, so it must be set before each mesh is generated.
    // For a LevelWidth of 20 the searched widths are 8 zoomed in, 9.36 in focus and 25 zoomed out.
    camera->SetFieldOfView(CameraConstants::FocalZoomedIn);
    Engine::Mesh mesh = CameraControlExtension::GenerateFrustumMesh(*camera);
    const float in = CameraControlExtension::CalculateDistanceToDisplayWorldWidth(mesh.Vertices(),
                                                                                  steps, w * 0.4f);
    const float focus = CameraControlExtension::CalculateDistanceToDisplayWorldWidth(
        mesh.Vertices(), steps, w * 0.468f);
    camera->SetFieldOfView(CameraConstants::FocalZoomedOut);
    mesh = CameraControlExtension::GenerateFrustumMesh(*camera);
    const float out = CameraControlExtension::CalculateDistanceToDisplayWorldWidth(
        mesh.Vertices(), steps, w * 1.25f);

    // Nothing shared is written until all three searches have succeeded, so a throw cannot leave a
    // mix of old and new limits.
    ZoomControl::zoomedIn = in;
    ClampControl::zoomedInHorizontalEdge = w * 0.468f;
    ClampControl::zoomedOutHorizontalEdge = 0.0f;
    FocusControl::focused = focus;
    ZoomControl::zoomedOut = out;
    currentInnerMaximum = in;
    currentOuterMaximum = out;
    auto& t = GetSceneObject().GetTransform();
    t.SetPosition(initialPosition);
    t.SetEulerAngles(initialRotation);
    isPositioned = true;
}

// --- Bounds ----------------------------------------------------------------------------------

float CameraControl::ClampControl::ClampX(float x, float tolerance) {
    // A tolerance out of range is only reported; the value is still used below.
    if (tolerance < 0.0f || tolerance > 1.0f) {
        Engine::Log::Warning("Tolerance' expected value is between 0 and 1!");
    }
    const float zoom = instance != nullptr ? instance->zoomFactor : 0.0f;
    const float horizontal =
        zoomedOutHorizontalEdge + (zoomedInHorizontalEdge - zoomedOutHorizontalEdge) * zoom;
    // With a zoomed-in edge of 9.36 and a zoomed-out edge of 0, zoom 0.5 gives 4.68, and a
    // tolerance of 0.2 widens it to 5.616. At zoom 0 the edge is 0, which pins the camera to the
    // centre.
    const float edge = std::max((1.0f + tolerance) * horizontal, 0.0f);
    return Mathf::Clamp(x, -edge, edge);
}

float CameraControl::ClampControl::ClampY(float y) {
    if (instance == nullptr) {
        return y;
    }
    const auto b = Vertical(instance->aspectRatio, instance->zoomFactor);
    return Mathf::Clamp(y, b.bottom, b.upper);
}

float CameraControl::ClampControl::CenterY() {
    if (instance == nullptr) {
        return 0.0f;
    }
    const auto b = Vertical(instance->aspectRatio, instance->zoomFactor);
    return b.bottom + (b.upper - b.bottom) * 0.5f;
}

// --- Enabling and the follow step --------------------------------------------------------------

void CameraControl::EnableCamera() {
    // A second call would connect every handler twice.
    if (enabledCamera) {
        return;
    }
    auto& hub = PlayerInputEvent::Instance();
    connections.push_back(hub.OnZoom.Add([](float f) { ZoomControl::Perform(f); }));
    connections.push_back(hub.OnDrag.Add([](Vector3 p) { DragControl::Drag(p); }));
    connections.push_back(hub.OnDragStart.Add([](Vector3 p) { DragControl::Enable(p); }));
    connections.push_back(hub.OnDragEnd.Add([](Vector3 p) { DragControl::Disable(p); }));
    for (CameraEvent* e : {&OnZoom, &OnGainedFocus, &OnLostFocus, &OnZoomedIn, &OnZoomedOut}) {
        connections.push_back(e->Add([this] { Interaction(); }));
    }
    // False keeps the destination that the zoom or drag has just written. A zoom step that ends at
    // a limit raises OnZoomedIn or OnZoomedOut instead, so it does not come through these two
    // handlers.
    connections.push_back(OnZoom.Add([this] { LeaveFocusMode(false); }));
    connections.push_back(OnDrag.Add([this] { LeaveFocusMode(false); }));
    // Uses the limits measured by CalculateZoomPositions, as does ZoomTo below, so that method has
    // to run first.
    destination = Vector3(0.0f, ClampControl::CenterY(), currentOuterMaximum);
    enabledCamera = true;
    driveTimer = 0.0f;
    // False sets the target depth without starting a timed zoom, because the opening flight in
    // Tick does the moving.
    ZoomControl::ZoomTo(zoomDestination, false);
    zoomToTimer = 0.0f;
    zoomFactor = 0.0f;
}

void CameraControl::Tick(float deltaTime) {
    if (!isPositioned || !enabledCamera) {
        return;
    }
    if (!FocusControl::IsFocusing()) {
        // Repeated each frame because the bounds depend on zoomFactor, which changes while the
        // camera travels.
        destination.x = ClampControl::ClampX(destination.x, zoomFactor * 0.4f);
        destination.y = ClampControl::ClampY(destination.y);
    }
    auto& t = GetSceneObject().GetTransform();
    Vector3 position = t.Position();
    if (!interpolatedRotation) {
        // The opening flight: from the start pose down to the destination, eased, never past it.
        driveTimer += deltaTime;
        const float e = Mathf::Clamp01(Easings::EaseInOut(driveTimer, EasingTypes::Back));
        t.SetRotation(Engine::Quaternion::Slerp(Engine::Quaternion::Euler(initialRotation),
                                                Engine::Quaternion::Euler(requiredRotation), e));
        position = Vector3::Lerp(initialPosition, destination, e);
        zoomFactor = zoomDestination * e;
        if (driveTimer >= driveDuration) {
            interpolatedRotation = true;
            t.SetEulerAngles(requiredRotation);
            position = destination;
            zoomFactor = zoomDestination;
        }
    } else {
        if (ZoomControl::ZoomesTo) {
            zoomToTimer += deltaTime;
            // The move is linear and covers the whole way in a quarter of a second: after 0.1 s, k
            // is 0.4. The destination is read anew each frame, so changes to it during the move
            // are followed.
            const float k = std::min(zoomToTimer * 4.0f, 1.0f);
            position = ZoomControl::Source + (destination - ZoomControl::Source) * k;
            if (zoomToTimer >= zoomToDuration) {
                ZoomControl::ZoomesTo = false;
            }
        } else {
            // A fixed share of the way per frame; a held drag follows closely.
            const float k = DragControl::IsDragged ? 0.4f : 0.05f;
            position = position + (destination - position) * k;
        }
        const float span = std::fabs(currentOuterMaximum - currentInnerMaximum);
        // With limits of 30 and 10, a camera at z = 25 has zoom 5 / 20 = 0.25. Equal limits would
        // divide by zero, so they give 0.
        const float zoom =
            span > 0.0f ? Mathf::Clamp01(std::fabs(currentOuterMaximum - position.z) / span) : 0.0f;
        // Kept in steps of a hundredth, so tiny movements do not alter the bounds and the field of
        // view.
        zoomFactor = std::nearbyint(zoom * 100.0f) / 100.0f;
    }
    // The limit is a squared distance: 0.0025 means within 0.05 units. Easing by a share of the
    // gap would otherwise only creep closer, so the last bit is snapped.
    if ((destination - position).SqrMagnitude() <= 0.0025f) {
        position = destination;
        // Arrived at the focus, or back from it: the bounds apply again from the next frame.
        FocusControl::isGainingFocus = false;
        FocusControl::isLosingFocus = false;
    }
    t.SetPosition(position);
    if (Engine::Camera* camera = MainCamera()) {
        // Zoom 0 and 1 give exactly the two fields of view at which CalculateZoomPositions
        // measured the distances, so the measured widths hold at both ends.
        camera->SetFieldOfView(CameraConstants::FocalZoomedOut -
                               (CameraConstants::FocalZoomedOut - CameraConstants::FocalZoomedIn) *
                                   zoomFactor);
    }
}

// --- Zoom ------------------------------------------------------------------------------------

void CameraControl::ZoomControl::Perform(float factor) {
    // Only this entry respects the user input switch; ForcePerform works regardless of it.
    if (instance != nullptr && instance->isUserInputEnbled) {
        ForcePerform(factor);
    }
}

void CameraControl::ZoomControl::ForcePerform(float factor) {
    if (instance == nullptr) {
        return;
    }
    Vector3& destination = instance->destination;
    const float z = destination.z - CameraConstants::ZoomForce * factor;
    // zoomedOut is the larger z. A step past a limit stops on it and raises that limit's event,
    // again on each further call, while OnZoom is raised only strictly between the limits.
    if (z >= zoomedOut) {
        destination.z = zoomedOut;
        instance->OnZoomedOut.Raise();
    } else if (z <= zoomedIn) {
        destination.z = zoomedIn;
        instance->OnZoomedIn.Raise();
    } else {
        destination.z = z;
        instance->OnZoom.Raise();
    }
}

void CameraControl::ZoomTo(float normalized) {
    ZoomControl::ZoomTo(normalized, true);
    // The static ZoomTo does not touch the timer. Left at an old value of 0.25 s or more, it would
    // make Tick jump straight to the destination.
    zoomToTimer = 0.0f;
}

void CameraControl::ZoomControl::ZoomTo(float normalized, bool enabled) {
    if (instance == nullptr) {
        return;
    }
    Vector3& destination = instance->destination;
    const float t = Mathf::Clamp01(normalized);
    if (enabled) {
        ZoomesTo = true;
        // Must be stored before destination.z changes below, since Tick interpolates from this
        // point to the new one.
        Source = destination;
    }
    if (t == 0.0f) {
        destination.z = zoomedOut;
        instance->OnZoomedOut.Raise();
    } else if (t == 1.0f) {
        destination.z = zoomedIn;
        instance->OnZoomedIn.Raise();
    } else {
        // With zoomedOut at 30 and zoomedIn at 10, a value of 0.25 gives a depth of 25.
        destination.z = zoomedOut + (zoomedIn - zoomedOut) * t;
        instance->OnZoom.Raise();
    }
}

// --- Drag ------------------------------------------------------------------------------------

void CameraControl::DragControl::Enable(Vector3 pos) {
    if (instance == nullptr || !instance->isUserInputEnbled || IsDragged) {
        return;
    }
    oldMousePosition = startMousePosition = Vector2(pos.x, pos.y);
    IsDragged = true;
}

void CameraControl::DragControl::Drag(Vector3 pos) {
    // Input permission is tested only when a drag begins, so one already under way continues until
    // Disable even if input is switched off.
    if (instance == nullptr || !IsDragged) {
        return;
    }
    CameraControl& c = *instance;
    // Old minus new, and the two axes use it with opposite signs: a pointer going from 100 to 110
    // gives -10, which raises destination.x on the x axis but lowers destination.y on the y axis.
    const Vector2 d(oldMousePosition.x - pos.x, oldMousePosition.y - pos.y);
    c.destination.x = ClampControl::ClampX(c.destination.x - d.x * Speed.x * 0.125f * c.aspectRatio,
                                           c.zoomFactor * 0.75f);
    c.destination.y = ClampControl::ClampY(c.destination.y + d.y * Speed.y * 0.075f);
    c.OnDrag.Raise();
    oldMousePosition = Vector2(pos.x, pos.y);
}

void CameraControl::DragControl::Disable(Vector3 pos) {
    if (instance == nullptr || !IsDragged) {
        return;
    }
    Vector3& destination = instance->destination;
    // Release allows no tolerance, so an overstretched drag slides back. With a horizontal edge of
    // 4 at zoom 1, Drag lets x reach 7, Tick cuts it to 5.6 and this brings it to 4.
    destination.x = ClampControl::ClampX(destination.x, 0.0f);
    destination.y = ClampControl::ClampY(destination.y);
    oldMousePosition = startMousePosition = Vector2(pos.x, pos.y);
    IsDragged = false;
}

// --- Focus -----------------------------------------------------------------------------------

bool CameraControl::EnterFocusMode(float x, float y) {
    FocusControl::Enter(x, y);
    return true;
}

void CameraControl::LeaveFocusMode(bool resetToPosition) {
    FocusControl::Leave(resetToPosition);
}

void CameraControl::FocusControl::Enter(float x, float y) {
    if (instance == nullptr) {
        return;
    }
    CameraControl& c = *instance;
    // Going from one focus to another reports the old one as lost but keeps the saved position, so
    // leaving later returns to the view before the first focus.
    if (IsFocused) {
        c.OnLostFocus.Raise();
    } else {
        positionBeforeFocus = c.destination;
    }
    c.destination.x = RoundTo(x, 1000.0f);
    // Only y is held within the bounds; x is used as given apart from the rounding.
    c.destination.y = RoundTo(ClampControl::ClampY(y), 1000.0f);
    c.destination.z = focused;
    c.currentOuterMaximum = ZoomControl::zoomedOut;
    // The focus distance becomes the inner limit, so zoomFactor reaches 1 when the camera arrives
    // there.
    c.currentInnerMaximum = focused;
    if (!isGainingFocus) {
        isGainingFocus = true;
        isLosingFocus = false;
    }
    // Raised before IsFocused is set, so on a first focus the listeners still read false.
    c.OnGainedFocus.Raise();
    IsFocused = true;
}

void CameraControl::FocusControl::Leave(bool resetToOldPosition) {
    if (instance == nullptr || !IsFocused) {
        return;
    }
    CameraControl& c = *instance;
    // Puts back the normal limits; otherwise Tick would go on computing zoomFactor against the
    // focus distance.
    c.currentOuterMaximum = ZoomControl::zoomedOut;
    c.currentInnerMaximum = ZoomControl::zoomedIn;
    c.OnLostFocus.Raise();
    IsFocused = false;
    isGainingFocus = false;
    isLosingFocus = true;
    // Without the reset the destination stays as it is, which lets a zoom or drag take over from
    // the focused view.
    if (resetToOldPosition) {
        c.destination = positionBeforeFocus;
    }
}

void CameraControl::FocusControl::SetPosition() {
    if (instance != nullptr) {
        // Replaces the saved position, so a later Leave with reset goes to the present destination
        // instead.
        positionBeforeFocus = instance->destination;
    }
}

void CameraControl::FocusControl::ResetPosition() {
    if (instance != nullptr) {
        // Changes only the target; the focus flags and zoom limits stay as they are, unlike in
        // Leave.
        instance->destination = positionBeforeFocus;
    }
}

}  // namespace QueloHospitalMobile::Events
