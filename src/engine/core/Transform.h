#pragma once

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstddef>

namespace Engine {

/// Hears of the changes to a transform that a component keeping part of the pose as its own
/// state must follow (an interface rectangle keeps its anchored position as the same state as
/// the local x and y). At most one watcher per transform.
class TransformWatcher {
public:
    enum class Change {
        LocalPosition,  // the local position was set (directly or through the world pose)
        LeavingParent,  // about to move under another parent
        Parent,         // moved under another parent
        SiblingOrder,   // moved among its siblings
        Destroyed       // its object was destroyed (it stays listed until the end of the frame)
    };
    virtual void OnTransformChanged(Change change) = 0;

protected:
    ~TransformWatcher() = default;
};

/// The pose of a scene object: position, rotation and scale relative to its parent, and the
/// world pose they make together with the parent's. Every object has exactly one, always its
/// first component. World values are cached and recomputed only after something above (or
/// the transform itself) moved.
class Transform : public Component {
public:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::One();
    };

    [[nodiscard]] Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 value);
    [[nodiscard]] Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value);
    /// Local rotation as Euler angles in degrees.
    [[nodiscard]] Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    [[nodiscard]] Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value);

    /// World position.
    [[nodiscard]] Vector3 Position() const;
    void SetPosition(Vector3 value);
    [[nodiscard]] Quaternion Rotation() const;
    void SetRotation(Quaternion value);
    [[nodiscard]] Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    /// World scale as the product of the scales up the chain (ignores skew from rotated,
    /// non-uniformly scaled parents).
    [[nodiscard]] Vector3 LossyScale() const;

    [[nodiscard]] const Matrix4x4& LocalToWorldMatrix() const;
    [[nodiscard]] Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;
    [[nodiscard]] Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    [[nodiscard]] Vector3 InverseTransformDirection(Vector3 world) const;

    [[nodiscard]] Pose WorldPose() const;
    /// Sets the local values that give this world pose under the current parent.
    void SetWorldPose(const Pose& pose);

    /// The hierarchy seen from transforms (the same tree as the scene objects').
    [[nodiscard]] Transform* Parent() const;
    [[nodiscard]] std::size_t ChildCount() const;
    [[nodiscard]] Transform& GetChild(std::size_t index) const;
    void SetParent(Transform* parent, bool keepWorldPose = true);

    [[nodiscard]] TransformWatcher* Watcher() const { return watcher; }
    void SetWatcher(TransformWatcher* value) { watcher = value; }

private:
    friend class SceneObject;
    friend class SceneManager;

    Transform() = default;
    void MarkDirty();
    void Notify(TransformWatcher::Change change) {
        if (watcher != nullptr) {
            watcher->OnTransformChanged(change);
        }
    }
    void UpdateWorld() const;

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
    // Cached world values; valid while `dirty` is false. A dirty transform's descendants are
    // all dirty too, which lets MarkDirty stop early.
    mutable Matrix4x4 world = Matrix4x4::Identity();
    mutable Quaternion worldRotation;
    mutable Vector3 worldScale = Vector3::One();
    mutable bool dirty = true;
    TransformWatcher* watcher = nullptr;
};

}  // namespace Engine
