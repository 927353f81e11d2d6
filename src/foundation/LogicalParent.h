#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

/// Where an anchor object currently stands in the local rectangle coordinates of an interface
/// container, plus an offset. Pointer hands and flying reward icons follow anchors through it.
/// The conversions never fail: when the anchor or its canvas or camera is gone, the position
/// computed at construction is used instead.
class LogicalParent {
public:
    LogicalParent(Engine::RectTransform& container, Engine::SceneObject& anchor);
    LogicalParent(Engine::RectTransform& container, Engine::SceneObject& anchor,
                  Engine::Vector3 offset);

    [[nodiscard]] Engine::RectTransform* Container() const { return container.Get(); }
    void SetContainer(Engine::RectTransform* value) { container = value; }
    [[nodiscard]] Engine::SceneObject* Transform() const { return transform.Get(); }
    void SetTransform(Engine::SceneObject* value) { transform = value; }
    [[nodiscard]] Engine::Vector3 Offset() const { return offset; }
    void SetOffset(Engine::Vector3 value) { offset = value; }

    /// The anchor's position in the container plus the offset, or the fallback.
    [[nodiscard]] Engine::Vector3 Position() const;
    [[nodiscard]] Engine::Vector2 Position2D() const { return Position().XY(); }
    explicit operator Engine::Vector3() const { return Position(); }
    explicit operator Engine::Vector2() const { return Position2D(); }
    explicit operator Engine::SceneObject*() const { return Transform(); }

    /// The anchor's position in the container's local rectangle coordinates (third coordinate
    /// 0). Throws when the anchor has no canvas above it or a world anchor has no camera.
    [[nodiscard]] static Engine::Vector3 CalculatePosition(const Engine::RectTransform& container,
                                                           const Engine::SceneObject& anchor);

private:
    Engine::Ref<Engine::RectTransform> container;
    Engine::Ref<Engine::SceneObject> transform;
    Engine::Vector3 offset;
    Engine::Vector3 currentPosition;
};
