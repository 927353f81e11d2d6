#pragma once

namespace QueloHospitalMobile::Hospital::UI {

/// The kinds of pin over patients, doctors and rooms. The numbers are the stored values.
enum class PinTypes {
    Default = 0,
    Disease = 1,
    Activity = 2,
    Power = 3,
    Bonus = 4,
    Enclosed = 5,
    Angry = 6,
    Video = 7,
    BuildReady = 8,
    PharmaReady = 9,
    PharmaEmpty = 10,
    CabinetReady = 11,
    Break = 12,
};

}  // namespace QueloHospitalMobile::Hospital::UI
