/*
 * Keeps local values as the source and derives world values from them on demand. Setters store a
 * local value and mark the subtree dirty; world getters go through UpdateWorld, which recomputes
 * the dirty part of the chain above. World setters first convert to local values under the current
 * parent, so that parent has to be the final one when they are called.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace Engine {

namespace {

// A zero parent scale cannot be undone, so that axis gets 0 instead of infinity or NaN: 6 / 2
// gives 3, 6 / 0 gives 0.
float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

}  // namespace

void Transform::SetLocalPosition(Vector3 value) {
    localPosition = value;
    MarkDirty();
    // Comes after the value is stored and marked, so a watcher reads the new position. The
    // rotation and scale setters do not notify.
    Notify(TransformWatcher::Change::LocalPosition);
}

void Transform::SetLocalRotation(Quaternion value) {
    localRotation = value;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 value) {
    localScale = value;
    MarkDirty();
}

void Transform::MarkDirty() {
    // Descendants are dirty already, so repeated moves with no read between them walk the subtree
    // once.
    if (dirty) {
        return;
    }
    dirty = true;
    for (const auto& child : GetSceneObject().children) {
        child->transform->MarkDirty();
    }
}

void Transform::UpdateWorld() const {
    if (!dirty) {
        return;
    }
    const Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    if (const Transform* parent = Parent()) {
        // Climbs until a clean ancestor and recomputes on the way back down. Siblings off this
        // chain stay dirty until they are read.
        parent->UpdateWorld();
        world = parent->world * local;
        worldRotation = parent->worldRotation * localRotation;
        worldScale = Vector3::Scale(parent->worldScale, localScale);
    } else {
        world = local;
        worldRotation = localRotation;
        worldScale = localScale;
    }
    dirty = false;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return world;
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return {world.m[12], world.m[13], world.m[14]};
}

void Transform::SetPosition(Vector3 value) {
    const Transform* parent = Parent();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(value) : value);
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return worldRotation;
}

void Transform::SetRotation(Quaternion value) {
    const Transform* parent = Parent();
    // Undoes world = parent * local: under a parent turned 90 degrees, a world turn of 120 about
    // the same axis is stored as 30.
    SetLocalRotation(parent != nullptr ? Quaternion::Inverse(parent->Rotation()) * value : value);
}

Vector3 Transform::LossyScale() const {
    UpdateWorld();
    return worldScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(worldPoint);
}

Vector3 Transform::InverseTransformDirection(Vector3 worldDirection) const {
    return Quaternion::Inverse(Rotation()) * worldDirection;
}

Transform::Pose Transform::WorldPose() const {
    UpdateWorld();
    return Pose{Position(), worldRotation, worldScale};
}

// Writes the three fields directly, so the subtree is marked and the watcher told once for the
// whole pose.
void Transform::SetWorldPose(const Pose& pose) {
    if (const Transform* parent = Parent()) {
        const Vector3 parentScale = parent->LossyScale();
        localPosition = parent->InverseTransformPoint(pose.position);
        localRotation = Quaternion::Inverse(parent->Rotation()) * pose.rotation;
        localScale = {SafeDivide(pose.scale.x, parentScale.x),
                      SafeDivide(pose.scale.y, parentScale.y),
                      SafeDivide(pose.scale.z, parentScale.z)};
    } else {
        localPosition = pose.position;
        localRotation = pose.rotation;
        localScale = pose.scale;
    }
    MarkDirty();
    Notify(TransformWatcher::Change::LocalPosition);
}

Transform* Transform::Parent() const {
    const SceneObject* parent = GetSceneObject().Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

std::size_t Transform::ChildCount() const {
    return GetSceneObject().ChildCount();
}

Transform& Transform::GetChild(std::size_t index) const {
    return GetSceneObject().GetChild(index).GetTransform();
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    GetSceneObject().SetParent(parent != nullptr ? &parent->GetSceneObject() : nullptr,
                               keepWorldPose);
}

}  // namespace Engine
