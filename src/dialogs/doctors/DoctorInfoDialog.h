#pragma once

#include "engine/core/Ref.h"
#include "ui/Dialog.h"

#include <memory>
#include <vector>

namespace Engine {
class Button;
class Image;
class SceneObject;
class Slider;
class Text;
}  // namespace Engine

namespace NonPlayerCharacter {
class Doctor;
class DoctorData;
}  // namespace NonPlayerCharacter

namespace QueloHospitalMobile::Hospital {
class HospitalRoom;
}

namespace QueloHospitalMobile::Prototype {
class DoctorLevel;
}

namespace QueloHospitalMobile::UI {

class DoctorDetailPanel;

/// The dialog about the doctor working in a room ("dialog_DoctorInfo"), opened by the room's
/// doctor widget: name, level, stamina ring, attributes and specialisations, the room's icon,
/// the books towards the next training, and the buttons to train the doctor on the roof, send
/// him to the lobby (or, exhausted, to a break room), put doctor and patient right again and
/// open the skills help.
class DoctorInfoDialog : public Dialog {
public:
    /// Fills the dialog for the first doctor in the room; the caller opens it afterwards.
    /// Nothing is shown for a room without a doctor.
    void Setup(Hospital::HospitalRoom* room);
    [[nodiscard]] Hospital::HospitalRoom* Room() const;
    [[nodiscard]] const std::shared_ptr<NonPlayerCharacter::DoctorData>& Data() const {
        return data;
    }

    /// The train button: with the next level's books at hand they are charged, and the doctor
    /// goes to the roof and trains; otherwise the not-enough prompt opens and nothing changes.
    void OnTrain();
    void OnAttachToLobby();
    void OnReload();
    static void OnOpenInfo();

    /// Whether the train button may be pressed: the training tutorial played, the next level's
    /// retraining books at hand, no patient in the room, and a doctor neither fully trained nor
    /// in training.
    [[nodiscard]] bool CanTrain() const;

    /// The marks of the stamina ring made so far, in the order of their angles.
    [[nodiscard]] std::vector<Engine::SceneObject*> StaminaMarks() const;
    /// The angle between two marks for a maximum: 360 ÷ maximum in whole degrees, at least 1;
    /// 0 (no marks) for a maximum of 0 or less.
    [[nodiscard]] static int MarkStep(int maximum);

protected:
    void InitializeCustom() override;

private:
    void SetStamina(const NonPlayerCharacter::DoctorData& doctor);
    void SetName(const NonPlayerCharacter::DoctorData& doctor);
    void SetLevel(const NonPlayerCharacter::DoctorData& doctor);
    void SetPrice();
    void SetProgress();
    void SetCanBeAttached(const NonPlayerCharacter::DoctorData& doctor);
    void SetCanBeReloaded();
    void SetTrainable();
    static void SetBlackWhite(Engine::Button* button, bool blackAndWhite);
    void RebuildMarks(int maximum);
    [[nodiscard]] NonPlayerCharacter::Doctor* Character() const;
    [[nodiscard]] bool RoomHoldsPatient() const;

    Engine::Ref<Engine::Button> trainButton;
    Engine::Ref<Engine::Button> attachToLobby;
    Engine::Ref<Engine::Button> reload;
    Engine::Ref<Engine::Slider> statusBar;
    Engine::Ref<Engine::Text> booksAmount;
    Engine::Ref<Engine::Image> roomIcon;
    Engine::Ref<Engine::Image> staminaFull;
    Engine::Ref<Engine::SceneObject> separator;
    Engine::Ref<DoctorDetailPanel> details;
    Engine::Ref<Hospital::HospitalRoom> room;
    std::shared_ptr<NonPlayerCharacter::DoctorData> data;
    std::shared_ptr<Prototype::DoctorLevel> level;
    /// The ring's marks, kept by reference and made again only when the maximum changes.
    std::vector<Engine::Ref<Engine::SceneObject>> marks;
    int marksMaximum = -1;
};

}  // namespace QueloHospitalMobile::UI
