#pragma once

namespace QueloHospitalMobile::Core {

/// Keyboard commands for developers (debug builds only): each runs when a shift key is held
/// and its key went down in this frame.
class Cheats {
public:
    Cheats() = delete;

    /// Runs the commands in order: Space levels the player up, P pauses, T opens the rate-us
    /// dialog, W runs the advert handler, D reloads the doctors.
    static void Check();
};

}  // namespace QueloHospitalMobile::Core
