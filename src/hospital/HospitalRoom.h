#pragma once

namespace QueloHospitalMobile::Hospital {

/// One room of the tower and the tower-wide room modes.
class HospitalRoom {
public:
    /// The assign mode: a selected character waits for the player to pick its room.
    class Assign {
    public:
        /// Ends assign mode when it is expected (none is, until rooms can be assigned).
        static void Disable(bool valid) { (void)valid; }
    };
};

}  // namespace QueloHospitalMobile::Hospital
