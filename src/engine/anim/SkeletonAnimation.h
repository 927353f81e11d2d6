#pragma once

#include "engine/anim/SkeletonAnimationState.h"
#include "engine/core/OrderedRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Camera;
class Texture;
class WorldDrawList;
struct Projection;

/// The stand-in for a 2D skeletal character: skins and timed animations on tracks, stepped by
/// the frame time (not by the game's ticks). It has no bones; it shows as a billboard tinted by
/// its skin and labelled with the skin and the animation on track 0 — in the world at its
/// position, or inside a canvas in its rectangle.
class SkeletonAnimation final : public Graphic {
public:
    /// Resource path of the skeleton file ("Skeletons/Patient"), read when first needed.
    std::string skeletonDataPath;
    /// The skin used by the next initialisation.
    std::string initialSkinName;
    /// Size of the world billboard, in world units.
    Vector2 billboardSize{0.8f, 1.6f};

    SkeletonAnimation();
    ~SkeletonAnimation() override;

    /// Every skeleton on an object, live or not, in the order they were added to their objects.
    [[nodiscard]] static const std::vector<SkeletonAnimation*>& Made();

    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    [[nodiscard]] const SkeletonData* Data() const;

    /// Builds the animation state and puts on the initial skin. Without `overwrite` nothing
    /// happens once initialised; with it everything playing is dropped and built again.
    void Initialize(bool overwrite);
    [[nodiscard]] bool IsValid() const { return state != nullptr; }
    /// The tracks (initialising first when needed); throws std::logic_error without data.
    [[nodiscard]] SkeletonAnimationState& AnimationState();

    [[nodiscard]] const std::string& SkinName() const { return skin; }
    /// Unknown skins are refused with std::invalid_argument.
    void SetSkin(std::string_view name);
    [[nodiscard]] bool HasAnimation(std::string_view name) const;
    /// Every animation with its duration.
    [[nodiscard]] const std::vector<SkeletonAnimationInfo>& Animations() const;
    /// Name of what plays on the track; empty when nothing does.
    [[nodiscard]] std::string_view CurrentAnimationName(int track = 0) const;

    /// Shorthands for track work on the state.
    const SkeletonTrackEntry& SetAnimation(int track, std::string_view name, bool loop);
    const SkeletonTrackEntry& AddAnimation(int track, std::string_view name, bool loop,
                                           float delay);
    void ClearTrack(int track);

    /// Mirrored horizontally (faces +x).
    [[nodiscard]] bool FlipX() const { return flipX; }
    void SetFlipX(bool value) { flipX = value; }
    /// Back to the pose the skeleton has without any animation applied.
    void SetToSetupPose();
    [[nodiscard]] bool InSetupPose() const { return setupPose; }

    [[nodiscard]] float TimeScale() const;
    void SetTimeScale(float value);

    /// Steps the tracks; the frame's update calls it with the frame time.
    void Step(float deltaTime);

    void Draw(Draw2D& target, const UiDrawContext& context) const override;
    /// Every live skeleton that is not inside a canvas, as an upright billboard turned to the
    /// camera, added to the world's triangles so walls and facades in front of it cover it.
    static void CollectWorld(const Projection& camera, WorldDrawList& list);
    /// The labels of those without a sheet, written over the world.
    static void DrawWorldLabels(Draw2D& target, const Camera& camera);

    /// The colour its billboard gets for the current skin.
    [[nodiscard]] Color Tint() const;
    /// The current skin's sheet, loaded once per skin; none without one.
    [[nodiscard]] const Texture* Sheet() const;
    /// The sheet column shown now: the animation's frames in turn over its length.
    [[nodiscard]] int FrameColumn() const;

protected:
    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    /// The live skeletons, in the order they were enabled.
    static OrderedRegistry<SkeletonAnimation>& Live();
    static OrderedRegistry<SkeletonAnimation>& MadeList();

    void EnsureData();
    [[nodiscard]] std::string Label() const;

    std::shared_ptr<const SkeletonData> data;
    std::unique_ptr<SkeletonAnimationState> state;
    std::string skin;
    mutable std::shared_ptr<Texture> sheet;
    mutable std::string sheetSkin;
    mutable bool sheetTried = false;
    Connection startConnection;
    bool flipX = false;
    bool setupPose = true;
    bool loadTried = false;
    float timeScale = 1.0f;
    std::size_t liveSlot = OrderedRegistry<SkeletonAnimation>::kOut;
    std::size_t madeSlot = OrderedRegistry<SkeletonAnimation>::kOut;
};

}  // namespace Engine
