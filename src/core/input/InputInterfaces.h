/*
 * Abstract interfaces through which world objects receive clicks, presses, releases and drags.
 * Click and raycaster types carry the Interactable flag of IInputEvent, while press, release and
 * drag types stand apart from it. The flag blocks nothing by itself; whoever delivers the event
 * has to ask for it.
 */
#pragma once

#include "engine/math/Vector3.h"

// What can be tapped in the world. Positions are screen pixels (x, y, 0).
namespace QueloHospitalMobile::Events {

class IInputEvent {
public:
    virtual ~IInputEvent() = default;
    [[nodiscard]] virtual bool Interactable() const = 0;
    virtual void SetInteractable(bool value) = 0;
};

// Virtual inheritance leaves a single IInputEvent in a class that is both IClick and IRaycaster,
// so one Interactable override serves both.
class IClick : public virtual IInputEvent {
public:
    virtual void OnClick(Engine::Vector3 pos) = 0;
};

class IDoubleClick : public virtual IClick {
public:
    virtual void OnDoubleClick(Engine::Vector3 pos) = 0;
    virtual void OnDoubleClickInterrupted(Engine::Vector3 pos) = 0;
};

class IPress {
public:
    virtual ~IPress() = default;
    virtual void OnPress(Engine::Vector3 pos) = 0;
};

class IRelease {
public:
    virtual ~IRelease() = default;
    virtual void OnRelease(Engine::Vector3 position) = 0;
};

class IDragStart {
public:
    virtual ~IDragStart() = default;
    virtual void OnDragStart(Engine::Vector3 position) = 0;
};

class IDragEnd {
public:
    virtual ~IDragEnd() = default;
    virtual void OnDragEnd(Engine::Vector3 position) = 0;
};

class IDrag : public virtual IDragStart, public virtual IDragEnd {
public:
    [[nodiscard]] virtual bool IsDragged() const = 0;
    virtual void OnDrag(Engine::Vector3 position) = 0;
};

}  // namespace QueloHospitalMobile::Events

namespace QueloHospitalMobile {

class IRaycaster : public virtual Events::IInputEvent {
public:
    /// How far the ray reaches.
    [[nodiscard]] virtual float Depth() const = 0;
};

}  // namespace QueloHospitalMobile
