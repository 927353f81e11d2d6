#pragma once

#include "characters/NPCRecords.h"
#include "characters/doctors/Attribute.h"
#include "characters/doctors/Specification.h"

#include <memory>
#include <string>
#include <vector>

namespace QueloHospitalMobile::Prototype {
class DoctorAttribute;
}

namespace NonPlayerCharacter {

class DoctorData;
using DoctorEvent = Engine::Event<DoctorData&>;

/// A doctor's record: level, stamina, the three attributes, the room specialisations and the
/// last treatment room, with the stamina cycle, training and level-up steps.
class DoctorData final : public NPCData {
public:
    static constexpr const char* DefaultMaleSkin = "MaleDoc_1";
    static constexpr const char* DefaultFemaleSkin = "FemaleDoc_12";
    static constexpr const char* FirstGoSkin = "OfficeLady_1";

    /// A training is to start (all records).
    static inline DoctorEvent TrainingInvoked;
    /// A training was completed (all records).
    static inline DoctorEvent TrainingEnded;
    /// The level-up choice of a doctor is to be shown (all records).
    static inline DoctorEvent ShallLevelUp;
    /// A doctor was sent to rest, once the store was asked to save (all records).
    static inline DoctorEvent SentToRest;

    DoctorEvent RecoveryInvoked;
    DoctorEvent Recovered;
    DoctorEvent Exhausted;
    /// The stamina changed.
    DoctorEvent Treated;

    /// A record to read a save into.
    DoctorData();
    /// A new doctor at level 1 with full stamina; an empty skin is drawn for the gender. The
    /// attributes need a Stamina one (the stamina is read from it).
    DoctorData(NPCGenders gender, std::vector<Doctors::AttributePtr> attributes,
               std::vector<Doctors::SpecificationPtr> specifications, std::string skin,
               bool wasHardCurrencyOffer);

    [[nodiscard]] const char* ClassName() const override { return "DoctorData"; }
    [[nodiscard]] const char* FullTypeName() const override {
        return "NonPlayerCharacter.DoctorData";
    }

    [[nodiscard]] int Level() const { return level; }
    void SetLevel(int value) {
        level = value;
        MarkChanged();
    }
    [[nodiscard]] int Books() const { return books; }
    [[nodiscard]] int CurrentStamina() const { return currentStamina; }
    /// Stores a different value and raises `Treated`.
    void SetCurrentStamina(int value);
    [[nodiscard]] int MaxStamina() const { return maxStamina; }
    [[nodiscard]] Doctors::AttributesData& Attributes() { return attributes; }
    [[nodiscard]] const Doctors::AttributesData& Attributes() const { return attributes; }
    [[nodiscard]] Doctors::SpecificationsData& Specifications() { return specifications; }
    [[nodiscard]] const Doctors::SpecificationsData& Specifications() const {
        return specifications;
    }
    [[nodiscard]] bool WasHardCurrencyOffer() const { return wasHardCurrencyOffer; }
    [[nodiscard]] int OldTreatmentRoom() const { return oldTreatmentHolderIdentifier; }

    [[nodiscard]] bool IsRecovered() const { return currentStamina > 0; }
    /// Stamina used up, outside a break room. The room a doctor stands in is the room of the
    /// occupancy it is attached to.
    [[nodiscard]] bool NeedsRecovery() const;
    [[nodiscard]] bool IsInRecovery() const;
    [[nodiscard]] bool IsInTraining() const;
    [[nodiscard]] bool IsTrained() const;
    [[nodiscard]] bool IsTreated() const;
    /// The doctor stands in a treatment room whose first patient has a current process.
    [[nodiscard]] bool IsInTreatment() const;
    [[nodiscard]] bool IsAssignable() const;
    [[nodiscard]] bool IsAtMaximumLevel() const;
    [[nodiscard]] bool IsFullyTrained() const;

    /// The effective value of an attribute: stamina (the constant "DoctorBaseStamina" + level,
    /// 1 outside the balancing mode), the skill's reward factor or the speed's duration factor.
    /// Fails with "unable to find attribute for type! " + type when the doctor lacks it.
    [[nodiscard]] float GetAttributeValue(Doctors::Attributes type) const;
    /// The level of the specialisation for the room the doctor is attached to; 0 without one.
    [[nodiscard]] int GetCurrentSpecificationLevel() const;

    void SetTreated();
    void SetExhausted();
    void Recover();
    void SetRecovered();
    void Train();
    void SetTrained();
    void PreSetLevel(int value);
    /// Stamina to 0 without `Treated`, a change notification, a save ("SetToRest") and then
    /// `SentToRest`.
    void SetToRest();
    void Treat() { FireChanged(); }
    void ResetTreatment() { FireChanged(); }
    void ResetTraining() { FireChanged(); }
    void FireTrainingStarted() { TrainingInvoked.Raise(*this); }
    void FireTrainingEnded() { TrainingEnded.Raise(*this); }
    void FireLevelUp();
    [[nodiscard]] std::shared_ptr<Doctors::SpecificationSelection> PickSpecifications();
    [[nodiscard]] Doctors::AttributePtr PickAttribute();
    /// A weighted index: r from [0, 1], less each weight until it is at most 0; float rounding
    /// past the last weight takes the last index, an empty list gives −1.
    [[nodiscard]] static int PickStrength(const std::vector<float>& weights);
    /// Raises the chosen specialisation (the doctor's own of that type, or the new one added at
    /// level 1) or attribute; a stamina upgrade raises a stamina ceiling already set with it. An
    /// error is logged, not thrown; returns whether it applied.
    bool ApplyUpgrade(const std::shared_ptr<Doctors::IDoctorProperty>& property);
    void ResetUpgrades();
    /// −1 when this doctor is the more specialised in that room type, 1 when the other is, 0
    /// when they are equal or neither has it.
    [[nodiscard]] int CompareTo(const DoctorData& other,
                                const std::string& specificationType) const;
    /// "FemaleDoc_1" … "FemaleDoc_27" or "MaleDoc_1" … "MaleDoc_7".
    [[nodiscard]] static std::string PickSkin(NPCGenders gender);

    void OnAfterDeserialize() override;

    /// Forgets the class-wide events' handlers and the cached attribute records (tests).
    static void ResetClassState();

    /// The static data's "skill" and "speed" attribute records, looked up once a game.
    [[nodiscard]] static const std::shared_ptr<QueloHospitalMobile::Prototype::DoctorAttribute>&
    SkillPrototype();
    [[nodiscard]] static const std::shared_ptr<QueloHospitalMobile::Prototype::DoctorAttribute>&
    SpeedPrototype();

protected:
    void WriteOwn(Engine::JsonValue& json) const override;
    void WriteOwnText(Engine::JsonTextWriter& out) const override;
    void PrefetchOwn(int stage) const override;
    void ReadOwn(const Engine::JsonValue& json, const std::string& path) override;

private:
    [[nodiscard]] int StaminaValue() const;
    /// The ceiling and the specialisation bonus of a move into a treatment room.
    void OnAttached();
    [[nodiscard]] const IRoomRecord* CurrentRoom() const;
    void RefillStamina();

    int oldTreatmentHolderIdentifier = 0;
    int level = 1;
    int books = 0;
    int currentStamina = 0;
    int maxStamina = 0;
    Doctors::AttributesData attributes;
    Doctors::SpecificationsData specifications;
    bool wasHardCurrencyOffer = false;

    Doctors::AttributePtr selectedAttribute;
    std::shared_ptr<Doctors::SpecificationSelection> selectedSpecifications;
    std::vector<Engine::Connection> ownConnections;
    static inline std::shared_ptr<QueloHospitalMobile::Prototype::DoctorAttribute> skillAttribute;
    static inline std::shared_ptr<QueloHospitalMobile::Prototype::DoctorAttribute> speedAttribute;
};

}  // namespace NonPlayerCharacter
