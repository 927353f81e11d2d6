#pragma once

#include <vector>

namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}

namespace NonPlayerCharacter {
class Doctor;
class NPCController;
class Patient;
}  // namespace NonPlayerCharacter

/// The tabs of the doctors dialog.
enum class DoctorTabTypes { Treatment = 0, Training = 1, Break = 2, Assign = 3, Buy = 4 };

namespace NonPlayerCharacter {

/// The registry's read-only questions of the dialogs, the tower's flag, the offers and the
/// tutorial. A doctor's room is the room record owning its record's occupancy.
class NPCControllerExtension {
public:
    NPCControllerExtension() = delete;

    /// Treatment: doctors of treatment rooms. Training: roof doctors, then lobby doctors, then
    /// doctors of treatment rooms holding no patient that treat nothing. Break: doctors standing
    /// in a break room. Assign: doctors standing in the lobby. Buy: std::invalid_argument
    /// "Invalid tab type! Buy"; another value is logged ("Unknown tab type! ") and answers none.
    [[nodiscard]] static std::vector<Doctor*> GetDoctorsForTab(const NPCController& instance,
                                                               DoctorTabTypes tab);
    [[nodiscard]] static int CountDoctorsOnRoof(const NPCController& instance);
    [[nodiscard]] static bool IsAnyDoctorInTraining(const NPCController& instance);
    [[nodiscard]] static bool ContainsDoctorWithFinishedTraining(const NPCController& instance);
    [[nodiscard]] static int CountDoctorsByCurrency(const NPCController& instance,
                                                    bool wasHardCurrencyOffer);
    /// Unregisters destroyed patients first, then whether a patient is named "PowerPinPatient".
    [[nodiscard]] static bool IsPowerPinPatientAvailable(NPCController& instance);
    /// The doctor best suited to the room: of those specialised in its kind, the one with the
    /// deepest specialisation, then the highest sum of attribute levels; without any so
    /// specialised, the highest sum of attribute levels. A tie goes to the doctor registered
    /// later. None without doctors.
    [[nodiscard]] static Doctor* GetFavorizedDoctor(
        const NPCController& controller, const QueloHospitalMobile::Hospital::HospitalRoom& room);
    /// Makes a scene doctor for every record the doctors' registry holds, in its order, through
    /// `CreateDoctor`. The game's start does not call it: the tower's load makes its doctors.
    static void CreateFromData(NPCController& instance);
};

}  // namespace NonPlayerCharacter
