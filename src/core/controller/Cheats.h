#pragma once

namespace QueloHospitalMobile::Core {

/// Keyboard commands for developers (debug builds only): each runs when a shift key is held
/// and its key went down in this frame.
class Cheats {
public:
    Cheats() = delete;

    /// Runs the commands in order: Space levels the player up, P pauses, R toggles the camera's
    /// focus on the roof, T opens the rate-us dialog, W runs the advert handler, S opens the
    /// sales dialog, D reloads the doctors.
    static void Check();
    /// B: shows the received-items dialog with a gift doctor and the first pack's diamonds.
    static void RecievedDialog();
};

}  // namespace QueloHospitalMobile::Core
