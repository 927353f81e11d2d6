#pragma once

namespace QueloHospitalMobile::Processes {

/// Relays the processes of the tower's rooms as named commands.
class ProcessMediator {
public:
    ProcessMediator() = delete;

    /// Starts listening to the active tower's rooms (no room runs processes yet).
    static void InitializeListeningToRooms() {}
};

}  // namespace QueloHospitalMobile::Processes
