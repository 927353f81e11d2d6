/*
 * Plays named animations for a character and draws it as a flat picture, either inside a canvas or
 * upright in the world. Initialize loads the data and builds the SkeletonAnimationState. Track
 * changes go through AnimationState(), which initialises on demand, while the const queries answer
 * from whatever is loaded already. Each frame OnUpdate steps the state, and drawing then reads
 * track 0 through FrameColumn and the skin through Sheet and Tint. Live() holds the enabled
 * skeletons that the two static world passes walk; MadeList() holds the attached ones until they
 * are destroyed.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Font.h"
#include "engine/render/Projection.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldDrawList.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <stdexcept>

namespace Engine {

// The callback hands the registry the slot stored in the skeleton itself. Live() and MadeList()
// use separate slots, so one skeleton can sit in both at different positions.
OrderedRegistry<SkeletonAnimation>& SkeletonAnimation::Live() {
    static OrderedRegistry<SkeletonAnimation> live(
        [](SkeletonAnimation& s) -> std::size_t& { return s.liveSlot; });
    return live;
}

OrderedRegistry<SkeletonAnimation>& SkeletonAnimation::MadeList() {
    // Never freed: a skeleton freed at exit after the static objects still leaves it.
    static auto* made = new OrderedRegistry<SkeletonAnimation>(
        [](SkeletonAnimation& s) -> std::size_t& { return s.madeSlot; });
    return *made;
}

SkeletonAnimation::SkeletonAnimation() {
    SetRaycastTarget(false);
}

// Also runs for a skeleton that was never attached, whose madeSlot is still kOut. Leaving Live()
// is done in OnDisable, not here.
SkeletonAnimation::~SkeletonAnimation() {
    MadeList().Remove(*this);
}

const std::vector<SkeletonAnimation*>& SkeletonAnimation::Made() {
    return MadeList().Items();
}

void SkeletonAnimation::OnAttached() {
    Graphic::OnAttached();
    MadeList().Add(*this);
}

void SkeletonAnimation::OnEnable() {
    Live().Add(*this);
    // One placed with its skeleton in a scene or template shows its skin's first frame even
    // when nothing starts it; a character that picks its own skin starts it again.
    if (!skeletonDataPath.empty()) {
        // Without overwrite, enabling again keeps the tracks and the skin from before the disable.
        Initialize(false);
    }
}

void SkeletonAnimation::OnDisable() {
    Live().Remove(*this);
}

void SkeletonAnimation::OnUpdate() {
    Step(Time::DeltaTime());
}

// Drops the state along with everything playing and builds no new one; the next call that
// initialises does that. Marking the load as tried keeps EnsureData from reading skeletonDataPath
// afterwards, even when the value given is null.
void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> value) {
    data = std::move(value);
    loadTried = true;
    state.reset();
}

void SkeletonAnimation::EnsureData() {
    if (data || loadTried || skeletonDataPath.empty()) {
        return;
    }
    // Set before loading, so a missing or broken file is logged once rather than on each later
    // call that tries to initialise. Load can fail by returning null or by throwing, and both
    // leave data null.
    loadTried = true;
    try {
        data = SkeletonData::Load(skeletonDataPath);
        if (!data) {
            Log::Error("No skeleton \"" + skeletonDataPath + "\" in the resources.");
        }
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

const SkeletonData* SkeletonAnimation::Data() const {
    return data.get();
}

// Leaves the component without a state when there is no data. Callers that need one must check
// afterwards, as AnimationState() does.
void SkeletonAnimation::Initialize(bool overwrite) {
    if (state && !overwrite) {
        return;
    }
    EnsureData();
    if (!data) {
        return;
    }
    state = std::make_unique<SkeletonAnimationState>(data);
    // The component keeps its own time scale, so a value set before initialising, or before a
    // rebuild, still reaches the new state.
    state->SetTimeScale(timeScale);
    // Any animation starting leaves the setup pose.
    startConnection = state->Started.Add([this](const SkeletonTrackEntry&) { setupPose = false; });
    skin.clear();
    if (!initialSkinName.empty() && data->FindSkin(initialSkinName) != nullptr) {
        skin = initialSkinName;
    } else if (!initialSkinName.empty()) {
        Log::Warning("Skeleton \"" + data->Name() + "\" has no skin \"" + initialSkinName + "\".");
    }
    // An unknown or unset initial name falls back to the first skin in the data. With no skins at
    // all the name stays empty, and Label then shows the object's name.
    if (skin.empty() && !data->Skins().empty()) {
        skin = data->Skins().front().name;
    }
    setupPose = true;
}

SkeletonAnimationState& SkeletonAnimation::AnimationState() {
    Initialize(false);
    if (!state) {
        throw std::logic_error("skeleton on \"" + GetSceneObject().Name() + "\" has no data");
    }
    return *state;
}

// Initialising must come first, because Initialize resets the skin to the initial one and would
// overwrite the choice if it ran later. Missing data ends in the same exception as an unknown
// name, and on a throw the requested skin is not applied.
void SkeletonAnimation::SetSkin(std::string_view name) {
    Initialize(false);
    if (!data || data->FindSkin(name) == nullptr) {
        throw std::invalid_argument("skeleton has no skin \"" + std::string(name) + "\"");
    }
    skin = std::string(name);
}

// Does not load anything: with only skeletonDataPath set and no initialisation yet, this is false
// for any name, and Animations() is empty for the same reason.
bool SkeletonAnimation::HasAnimation(std::string_view name) const {
    return data && data->FindAnimation(name) != nullptr;
}

const std::vector<SkeletonAnimationInfo>& SkeletonAnimation::Animations() const {
    static const std::vector<SkeletonAnimationInfo> none;
    return data ? data->Animations() : none;
}

// The view points at the name inside the shared skeleton data, not at the track entry. An entry
// still waiting out its delay on an empty track already counts as current.
std::string_view SkeletonAnimation::CurrentAnimationName(int track) const {
    const SkeletonTrackEntry* e = state ? state->GetCurrent(track) : nullptr;
    return e != nullptr ? std::string_view(e->Name()) : std::string_view();
}

const SkeletonTrackEntry& SkeletonAnimation::SetAnimation(int track, std::string_view name,
                                                          bool loop) {
    return AnimationState().SetAnimation(track, name, loop);
}

const SkeletonTrackEntry& SkeletonAnimation::AddAnimation(int track, std::string_view name,
                                                          bool loop, float delay) {
    return AnimationState().AddAnimation(track, name, loop, delay);
}

// Does not initialise, since a skeleton without a state has no tracks to clear.
void SkeletonAnimation::ClearTrack(int track) {
    if (state) {
        state->ClearTrack(track);
    }
}

// Changes the flag only. Tracks go on as they were, and the flag holds until the next Started
// clears it.
void SkeletonAnimation::SetToSetupPose() {
    setupPose = true;
}

float SkeletonAnimation::TimeScale() const {
    return timeScale;
}

void SkeletonAnimation::SetTimeScale(float value) {
    timeScale = value;
    if (state) {
        state->SetTimeScale(value);
    }
}

void SkeletonAnimation::Step(float deltaTime) {
    if (state) {
        state->Update(deltaTime);
    }
}

// The skin's tint multiplied by the graphic's own colour; white stands in when there is no data or
// the skin is not found.
Color SkeletonAnimation::Tint() const {
    const SkeletonSkin* s = data ? data->FindSkin(skin) : nullptr;
    Color c = s != nullptr ? s->tint : Color::White();
    return c * GetColor();
}

// Caches one sheet, keyed by skin name, so switching from one skin to another and back loads
// again. A failed load is remembered as well and is not retried until the skin changes. The
// pointer is owned here and holds until a call after a skin change resets the sheet, so do not
// store it.
const Texture* SkeletonAnimation::Sheet() const {
    if (!data) {
        return nullptr;
    }
    // sheetTried is needed beside the name comparison: before the first call sheetSkin is empty
    // and could equal an empty skin.
    if (!sheetTried || sheetSkin != skin) {
        sheetTried = true;
        sheetSkin = skin;
        sheet.reset();
        const SkeletonSkin* s = data->FindSkin(skin);
        if (s != nullptr && !s->sheet.empty()) {
            try {
                sheet = Texture::Load(s->sheet);
            } catch (const std::exception& e) {
                Log::Error(e.what());
            }
            if (!sheet) {
                Log::Error("Skeleton \"" + data->Name() + "\": no picture \"" + s->sheet + "\".");
            }
        }
    }
    return sheet.get();
}

int SkeletonAnimation::FrameColumn() const {
    const SkeletonTrackEntry* e = state ? state->GetCurrent(0) : nullptr;
    if (e == nullptr || e->animation->frames.empty()) {
        return 0;
    }
    const auto& frames = e->animation->frames;
    const auto count = static_cast<int>(frames.size());
    const float duration = e->Duration();
    // Covers a single frame, a zero length that would otherwise be divided by, and an entry still
    // in its delay, which shows its first frame while it waits.
    if (count == 1 || duration <= 0.0f || e->trackTime < 0.0f) {
        return frames.front();
    }
    // The time within the current pass, scaled to the frame count. With 4 frames over 1 second,
    // trackTime 2.75 leaves 0.75, times 4 gives index 3. The clamp below keeps rounding from
    // reaching past the last frame.
    const int index =
        static_cast<int>(std::fmod(e->trackTime, duration) / duration * static_cast<float>(count));
    return frames[static_cast<std::size_t>(std::clamp(index, 0, count - 1))];
}

// Skin "red" playing "walk" on track 0 gives "red · walk"; with nothing playing it is just "red".
std::string SkeletonAnimation::Label() const {
    std::string label = skin.empty() ? GetSceneObject().Name() : skin;
    const std::string_view animation = CurrentAnimationName(0);
    if (!animation.empty()) {
        label += " · ";
        label += animation;
    }
    return label;
}

namespace {

// The quad runs bottom-left, top-left, top-right, bottom-right, and the uvs follow the same order
// with v growing downwards.
void DrawBillboard(Draw2D& target, const std::array<Vector2, 4>& quad, Color tint,
                   const std::string& label, bool flipX) {
    const std::array<Vector2, 4> uvs = {Vector2{0, 1}, Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}};
    target.DrawQuad(quad, nullptr, uvs, tint);
    // A darker band on the side it faces, so mirroring can be seen.
    const float t = 0.2f;
    // Walks the corners from the facing side inwards. On a quad from x 0 to 100 the band covers 0
    // to 20, and mirrored it covers 80 to 100.
    const std::size_t a = flipX ? 3 : 0;
    const std::size_t b = flipX ? 2 : 1;
    const std::size_t c = flipX ? 1 : 2;
    const std::size_t d = flipX ? 0 : 3;
    const Vector2 innerTop = quad[b] + (quad[c] - quad[b]) * t;
    const Vector2 innerBottom = quad[a] + (quad[d] - quad[a]) * t;
    target.DrawQuad({quad[a], quad[b], innerTop, innerBottom}, nullptr, uvs,
                    Color{tint.r * 0.6f, tint.g * 0.6f, tint.b * 0.6f, tint.a});
    const float height = std::fabs(quad[1].y - quad[0].y);
    // Text takes 12% of the height within 9 to 18: a height of 50 gives 6, raised to 9, and 200
    // gives 24, cut to 18. DrawWorldLabels uses the same rule.
    const int size = std::clamp(static_cast<int>(height * 0.12f), 9, 18);
    target.DrawText(*Font::Default(), size, label,
                    Vector2{std::min(quad[0].x, quad[3].x),
                            std::max(quad[1].y, quad[2].y) + static_cast<float>(size) + 4.0f},
                    Color{0.1f, 0.1f, 0.1f, tint.a});
}

/// One frame of a sheet over the quad: the column, and the row of the facing.
void DrawSheet(Draw2D& target, const std::array<Vector2, 4>& quad, const Texture& sheet,
               const SkeletonData& data, int column, bool facesScreenRight, float alpha) {
    // Both counts are divisors, so neither may be zero. In a sheet of 4 columns and 2 rows, column
    // 2 facing right covers u 0.5 to 0.75 and v 0.5 to 1. A sheet with one row ignores the facing.
    const float w = 1.0f / static_cast<float>(data.SheetColumns());
    const float h = 1.0f / static_cast<float>(data.SheetRows());
    const float u0 = static_cast<float>(column) * w;
    const float v0 = data.SheetRows() > 1 && facesScreenRight ? h : 0.0f;
    const std::array<Vector2, 4> uvs = {Vector2{u0, v0 + h}, Vector2{u0, v0}, Vector2{u0 + w, v0},
                                        Vector2{u0 + w, v0 + h}};
    target.DrawQuad(quad, &sheet, uvs, Color{1.0f, 1.0f, 1.0f, alpha});
}

}  // namespace

void SkeletonAnimation::Draw(Draw2D& target, const UiDrawContext& context) const {
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr) {
        return;
    }
    Color tint = Tint();
    tint.a *= context.alpha;
    if (tint.a <= 0.0f) {
        return;
    }
    const auto w = rect->GetWorldCorners();
    // Sheet() returns a picture only when data is set, which is why data can be dereferenced
    // below.
    if (const Texture* picture = Sheet()) {
        // In the interface the upper row shows; mirrored, the lower one.
        DrawSheet(target,
                  {context.ToScreen(w[0]), context.ToScreen(w[1]), context.ToScreen(w[2]),
                   context.ToScreen(w[3])},
                  *picture, *data, FrameColumn(), flipX, tint.a);
        return;
    }
    DrawBillboard(target,
                  {context.ToScreen(w[0]), context.ToScreen(w[1]), context.ToScreen(w[2]),
                   context.ToScreen(w[3])},
                  tint, Label(), flipX);
}

namespace {

// Shared by CollectWorld and DrawWorldLabels, so a label is considered only for a skeleton that
// the world pass also considers.
bool DrawnInTheWorld(const SkeletonAnimation& s) {
    // Inside a canvas it is drawn with the interface.
    return s.IsAlive() && s.IsActiveAndEnabled() &&
           s.GetSceneObject().GetComponentInParent<Canvas>() == nullptr;
}

}  // namespace

void SkeletonAnimation::CollectWorld(const Projection& camera, WorldDrawList& list) {
    const Vector3 right = camera.rotation * Vector3::Right();
    for (const SkeletonAnimation* s : Live().Items()) {
        if (!DrawnInTheWorld(*s)) {
            continue;
        }
        // The object's position is the bottom centre of the billboard. A size of 0.8 by 1.6 at the
        // origin, with the camera's right along +x, spans x from -0.4 to 0.4 and y from 0 to 1.6.
        // Up stays the world's vertical however the camera is pitched.
        const Vector3 foot = s->GetTransform().Position();
        const Vector3 up{0.0f, s->billboardSize.y, 0.0f};
        const Vector3 half = right * (s->billboardSize.x * 0.5f);
        // Bottom-left, top-left, top-right, bottom-right as the camera sees them.
        const std::array<Vector3, 4> quad = {foot - half, foot - half + up, foot + half + up,
                                             foot + half};
        // Starts as a point on the first corner; starting from the world origin would stretch the
        // box to include it.
        Bounds bounds(quad[0], Vector3::Zero());
        for (const Vector3& corner : quad) {
            bounds.Encapsulate(corner);
        }
        if (!camera.IsVisible(bounds)) {
            continue;
        }
        const Texture* picture = s->Sheet();
        const Color tint = s->Tint();
        // A sheet is drawn in white rather than in the skin's tint, so just the graphic's own
        // alpha counts for it.
        const float alpha = picture != nullptr ? s->GetColor().a : tint.a;
        if (alpha <= 0.0f) {
            continue;
        }
        // Opened after the visibility and alpha checks, so a skipped skeleton leaves no empty
        // group behind.
        list.BeginGroup(bounds);
        if (picture != nullptr) {
            // Mirrored it faces +x in the world; the sheet's second row shows it facing right on
            // screen.
            const Vector3 ahead{s->flipX ? 1.0f : -1.0f, 0.0f, 0.0f};
            // The row depends on where the camera stands. Mirrored, ahead is +x: a camera whose
            // right is +x sees it face right, and one on the opposite side, whose right is -x,
            // sees it face left.
            const bool facesScreenRight = Vector3::Dot(ahead, right) > 0.0f;
            const SkeletonData& data = *s->data;
            const float w = 1.0f / static_cast<float>(data.SheetColumns());
            const float h = 1.0f / static_cast<float>(data.SheetRows());
            const float u0 = static_cast<float>(s->FrameColumn()) * w;
            const float v0 = data.SheetRows() > 1 && facesScreenRight ? h : 0.0f;
            const std::array<Vector2, 4> uv = {Vector2{u0, v0 + h}, Vector2{u0, v0},
                                               Vector2{u0 + w, v0}, Vector2{u0 + w, v0 + h}};
            const Color white{1.0f, 1.0f, 1.0f, alpha};
            list.AddTriangle({quad[0], quad[1], quad[2]}, {uv[0], uv[1], uv[2]}, white, picture);
            list.AddTriangle({quad[0], quad[2], quad[3]}, {uv[0], uv[2], uv[3]}, white, picture);
            continue;
        }
        // Without a sheet: its tint, with a darker band on the side it faces.
        const std::array<Vector2, 3> noUv = {Vector2{0, 0}, Vector2{0, 0}, Vector2{0, 0}};
        list.AddTriangle({quad[0], quad[1], quad[2]}, noUv, tint, nullptr);
        list.AddTriangle({quad[0], quad[2], quad[3]}, noUv, tint, nullptr);
        // A fifth of the width, so 0.16 for a billboard 0.8 wide. The band lies in the same plane
        // as the base quad and is added after it.
        const Vector3 band = right * (s->billboardSize.x * 0.2f);
        const Vector3 edge = s->flipX ? foot + half : foot - half;
        const Vector3 inner = s->flipX ? edge - band : edge + band;
        const Color dark{tint.r * 0.6f, tint.g * 0.6f, tint.b * 0.6f, tint.a};
        list.AddTriangle({edge, edge + up, inner + up}, noUv, dark, nullptr);
        list.AddTriangle({edge, inner + up, inner}, noUv, dark, nullptr);
    }
}

void SkeletonAnimation::DrawWorldLabels(Draw2D& target, const Camera& camera) {
    for (const SkeletonAnimation* s : Live().Items()) {
        if (!DrawnInTheWorld(*s) || s->Sheet() != nullptr) {
            continue;
        }
        const Vector3 foot = s->GetTransform().Position();
        const Vector3 a = camera.WorldToScreenPoint(foot);
        const Vector3 b = camera.WorldToScreenPoint(foot + Vector3{0.0f, s->billboardSize.y, 0.0f});
        if (a.z <= 0.0f || b.z <= 0.0f) {
            continue;  // behind the camera
        }
        const Color tint = s->Tint();
        const float height = std::fabs(b.y - a.y);
        // Width follows from the projected height and the billboard's proportions: 200 high at 0.8
        // by 1.6 gives a half width of 50, which places the text at the left edge. billboardSize.y
        // is a divisor here.
        const float halfWidth = height * s->billboardSize.x / s->billboardSize.y * 0.5f;
        const int size = std::clamp(static_cast<int>(height * 0.12f), 9, 18);
        target.DrawText(
            *Font::Default(), size, s->Label(),
            Vector2{a.x - halfWidth, std::max(a.y, b.y) + static_cast<float>(size) + 4.0f},
            Color{0.1f, 0.1f, 0.1f, tint.a});
    }
}

}  // namespace Engine
