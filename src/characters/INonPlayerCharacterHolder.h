#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace NonPlayerCharacter {
class NPCData;
}

namespace QueloHospitalMobile::Hospital::Slots {

/// How every part of the game asks a room's occupancy: who is in it and of which kind. The kinds
/// asked for are the exact record classes (`PatientData`, `DoctorData`).
class ISlotList {
public:
    virtual ~ISlotList() = default;

    /// The number of occupied places.
    [[nodiscard]] virtual int Count() const = 0;
    /// Puts a record into a place; see the slot list for the rules.
    virtual void Add(const std::shared_ptr<NonPlayerCharacter::NPCData>& record) = 0;
    /// Whether a record with the same identifier occupies a place.
    [[nodiscard]] virtual bool Contains(const NonPlayerCharacter::NPCData& record) const = 0;
    virtual void Remove(NonPlayerCharacter::NPCData& record) = 0;
    /// The record's ordinal among the records of its own class at the numbered places.
    [[nodiscard]] virtual int TypeIndexOf(const NonPlayerCharacter::NPCData& record) const = 0;
    /// The first numbered place holding an equal record, or −1.
    [[nodiscard]] virtual int RealIndexOf(const NonPlayerCharacter::NPCData& record) const = 0;

    /// The places in list order (numbered and appended ones alike) and their occupants.
    [[nodiscard]] virtual int PlaceCount() const = 0;
    /// The occupant of the place at that list position, or none.
    [[nodiscard]] virtual const std::shared_ptr<NonPlayerCharacter::NPCData>& OccupantAt(
        int listPosition) const = 0;

    template <class T>
    [[nodiscard]] bool Contains() const {
        return First<T>() != nullptr;
    }
    template <class T>
    [[nodiscard]] int CountOfType() const {
        int count = 0;
        for (int i = 0; i < PlaceCount(); ++i) {
            count += IsKind<T>(OccupantAt(i)) ? 1 : 0;
        }
        return count;
    }
    /// The first occupant of kind T in list order, or none.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> First() const {
        for (int i = 0; i < PlaceCount(); ++i) {
            if (IsKind<T>(OccupantAt(i))) {
                return std::static_pointer_cast<T>(OccupantAt(i));
            }
        }
        return nullptr;
    }
    /// The i-th occupant of kind T in list order; none when there are fewer.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> ElementAt(int index) const {
        for (int i = 0; i < PlaceCount(); ++i) {
            if (IsKind<T>(OccupantAt(i)) && index-- == 0) {
                return std::static_pointer_cast<T>(OccupantAt(i));
            }
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<std::shared_ptr<T>> OfType() const {
        std::vector<std::shared_ptr<T>> found;
        for (int i = 0; i < PlaceCount(); ++i) {
            if (IsKind<T>(OccupantAt(i))) {
                found.push_back(std::static_pointer_cast<T>(OccupantAt(i)));
            }
        }
        return found;
    }

private:
    template <class T, class R>
    [[nodiscard]] static bool IsKind(const std::shared_ptr<R>& record) {
        return record && typeid(*record) == typeid(T);
    }
};

}  // namespace QueloHospitalMobile::Hospital::Slots

namespace NonPlayerCharacter {

/// What a character record knows of the room its occupancy belongs to.
class IRoomRecord {
public:
    virtual ~IRoomRecord() = default;
    [[nodiscard]] virtual const std::string& RoomId() const = 0;
    [[nodiscard]] virtual bool IsTreatment() const = 0;
    [[nodiscard]] virtual bool IsBreak() const = 0;
    [[nodiscard]] virtual bool IsLobby() const = 0;
    [[nodiscard]] virtual bool IsRoof() const = 0;
};

/// A room's occupancy as the character records see it.
class INonPlayerCharacterHolder {
public:
    virtual ~INonPlayerCharacterHolder() = default;
    [[nodiscard]] virtual int Identifier() const = 0;
    [[nodiscard]] virtual QueloHospitalMobile::Hospital::Slots::ISlotList& Slots() = 0;
    [[nodiscard]] virtual const QueloHospitalMobile::Hospital::Slots::ISlotList& Slots() const = 0;
    virtual void Add(const std::shared_ptr<NPCData>& record) = 0;
    virtual void Remove(NPCData& record) = 0;
    [[nodiscard]] virtual bool Contains(const NPCData& record) const = 0;
    /// Whether one more character of the record's kind fits (no record: a patient).
    [[nodiscard]] virtual bool HasFreeSpot(const NPCData* record) const = 0;
    /// The room that owns the occupancy, or none.
    [[nodiscard]] virtual const IRoomRecord* Room() const = 0;
};

}  // namespace NonPlayerCharacter
