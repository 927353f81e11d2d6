/*
 * Fans pointer input out to listeners through one shared hub. The Add methods file a listener
 * under its button in a table, and the Perform and drag methods raise the matching event while
 * that kind's switch is on; input that arrives while it is off is dropped, not queued. SetBlocked
 * keeps the list of reasons and sets all five switches from whether that list is empty. A drag the
 * listeners have seen is remembered, so that switching off can close it.
 */
#include "core/input/PlayerInputEvent.h"

#include "engine/reset/ResetList.h"

#include <algorithm>

namespace QueloHospitalMobile::Events {

namespace {
constexpr const char* kPress = "No press event defined for button = ";
constexpr const char* kRelease = "No release event defined for button = ";
constexpr const char* kClick = "No click event defined for button = ";
}  // namespace

PlayerInputEvent& PlayerInputEvent::Instance() {
    static Engine::Single<PlayerInputEvent> unique;
    return unique.Get();
}

PlayerInputEvent::PlayerInputEvent() {
    // Both buttons get their events here because Entry looks up and never creates; a button
    // without an entry makes the Add and Remove methods throw.
    for (Table* table : {&onPress, &onRelease, &onClicks}) {
        table->try_emplace(0);
        table->try_emplace(1);
    }
}

Engine::Event<Engine::Vector3>& PlayerInputEvent::Entry(Table& table, int button,
                                                        const char* message) {
    auto it = table.find(button);
    if (it == table.end()) {
        throw PlayerInputEventException(message + std::to_string(button));
    }
    return it->second;
}

Engine::Connection PlayerInputEvent::AddPressListener(int button, ClickAction action) {
    return Entry(onPress, button, kPress).Add(std::move(action));
}
Engine::Connection PlayerInputEvent::AddReleaseListener(int button, ClickAction action) {
    return Entry(onRelease, button, kRelease).Add(std::move(action));
}
Engine::Connection PlayerInputEvent::AddClickListener(int button, ClickAction action) {
    return Entry(onClicks, button, kClick).Add(std::move(action));
}
void PlayerInputEvent::RemovePressListener(int button, Engine::Connection& connection) {
    Entry(onPress, button, kPress).Remove(connection);
}
void PlayerInputEvent::RemoveReleaseListener(int button, Engine::Connection& connection) {
    Entry(onRelease, button, kRelease).Remove(connection);
}
void PlayerInputEvent::RemoveClickListener(int button, Engine::Connection& connection) {
    Entry(onClicks, button, kClick).Remove(connection);
}

void PlayerInputEvent::PerformPress(int button, Engine::Vector3 pos) {
    // The switch is tested before the lookup, so an undefined button throws only while presses are
    // on.
    if (isPressEnabled) {
        Entry(onPress, button, kPress).Raise(pos);
    }
}
void PlayerInputEvent::PerformRelease(int button, Engine::Vector3 pos) {
    if (isReleaseEnabled) {
        Entry(onRelease, button, kRelease).Raise(pos);
    }
}
void PlayerInputEvent::PerformClick(int button, Engine::Vector3 pos) {
    if (isClickEnabled) {
        Entry(onClicks, button, kClick).Raise(pos);
    }
}
void PlayerInputEvent::StartDrag(Engine::Vector3 pos) {
    if (isDragEnabled) {
        // Recorded before the event is raised, so a listener that blocks input from inside
        // OnDragStart still gets its drag end.
        dragDelivered = true;
        lastDragPosition = pos;
        OnDragStart.Raise(pos);
    }
}
void PlayerInputEvent::PerformDrag(Engine::Vector3 pos) {
    if (isDragEnabled) {
        dragDelivered = true;
        lastDragPosition = pos;
        OnDrag.Raise(pos);
    }
}
void PlayerInputEvent::EndDrag(Engine::Vector3 pos) {
    if (isDragEnabled) {
        // Cleared before raising, so a listener that switches drags off in response does not set
        // off a second end.
        dragDelivered = false;
        OnDragEnd.Raise(pos);
    }
}
void PlayerInputEvent::PerformZoom(float factor) {
    if (isZoomEnabled) {
        OnZoom.Raise(factor);
    }
}

void PlayerInputEvent::SetIsDragEnabled(bool value) {
    // This has to run while isDragEnabled is still true, as EndDrag raises nothing once it is
    // false.
    if (!value && isDragEnabled && dragDelivered) {
        // The end of this drag would be swallowed; end it where it was last seen.
        EndDrag(lastDragPosition);
    }
    isDragEnabled = value;
}

void PlayerInputEvent::Apply(bool value) {
    SetIsZoomEnabled(value);
    SetIsReleaseEnabled(value);
    SetIsPressEnabled(value);
    SetIsClickEnabled(value);
    // Drag comes last, so listeners of a forced drag end already find the other four switches off.
    SetIsDragEnabled(value);
}

void PlayerInputEvent::SetBlocked(std::string_view reason, bool blocked) {
    auto& hub = Instance();
    auto& reasons = hub.blockedBy;
    const auto it = std::find(reasons.begin(), reasons.end(), reason);
    if (blocked && it == reasons.end()) {
        reasons.emplace_back(reason);
    } else if (!blocked && it != reasons.end()) {
        reasons.erase(it);
    }
    // With "EnableAll" and "Dialog" both held, releasing "EnableAll" leaves one reason and input
    // stays off; releasing "Dialog" empties the list and turns it on. Apply runs on every call, so
    // it overwrites switches set one by one.
    hub.Apply(reasons.empty());
}

bool PlayerInputEvent::IsBlocked(std::string_view reason) {
    const auto& reasons = Instance().blockedBy;
    return std::find(reasons.begin(), reasons.end(), reason) != reasons.end();
}

void PlayerInputEvent::EnableAll(bool value) {
    SetBlocked("EnableAll", !value);
}

// These two switches are static and belong to no instance, so a new hub would not bring them back
// to false.
const Engine::JoinReset PlayerInputEvent::joinedResetList([] {
    isPressEnabled = false;
    isReleaseEnabled = false;
});

}  // namespace QueloHospitalMobile::Events
