#pragma once

#include "core/init/SingleInitializable.h"

namespace NonPlayerCharacter {

/// The registry, spawner and query service of the characters.
///
/// For now it checks at start-up that the character parents and templates exist; characters
/// are not spawned yet.
class NPCController final : public QueloHospitalMobile::Core::SingleInitializable {
public:
    static NPCController& Instance();

    [[nodiscard]] bool CanBeInitialized() const override { return true; }

    void CheckPossibleSpawn(float deltaTime) { (void)deltaTime; }
    void RefreshCurrentProcesses(float deltaTime) { (void)deltaTime; }
    /// Logs the number of doctors and reloads each one.
    void ReloadDoctors();

protected:
    /// Finds "PatientController" and "StaffController" and the templates "Patients/Patient",
    /// "Staff/Doctor" and "Staff/Nurse"; fails naming the first one missing.
    void TryToInitialize() override;
};

}  // namespace NonPlayerCharacter
