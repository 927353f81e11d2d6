#pragma once

namespace QueloHospitalMobile::Events {

/// The hub between the pointer polls and everything in the world that reacts to the pointer.
/// For now it holds the switches only; the actions come with the input controls.
class PlayerInputEvent {
public:
    PlayerInputEvent() = delete;

    /// Switches every kind of world input on or off.
    static void EnableAll(bool enable) { enabled = enable; }
    [[nodiscard]] static bool AllEnabled() { return enabled; }

private:
    static inline bool enabled = true;
};

}  // namespace QueloHospitalMobile::Events
