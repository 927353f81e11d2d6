#pragma once

#include "characters/INonPlayerCharacterHolder.h"
#include "engine/events/Event.h"
#include "hospital/data/Slot.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace QueloHospitalMobile::Hospital::Slots {

/// The numbered places of one room, the lobby or the roof. Places made with the list are
/// numbered by their list position; places appended later carry the number of occupied places
/// plus one and lie beyond the positional operations.
class SlotList final : public ISlotList {
public:
    class SlotListException : public std::runtime_error {
    public:
        explicit SlotListException(const std::string& message) : std::runtime_error(message) {}
    };

    /// (record, number): the record and a place number or a type index.
    using SlotEvent = Engine::Event<NonPlayerCharacter::NPCData&, int>;

    /// Raised by `Add` and `ReaddDoctor` with the number of the place taken.
    SlotEvent Added;
    /// Raised by `Add` for a record already present, with its type index.
    SlotEvent Readded;
    /// Raised by `Remove` with the type index the record had.
    SlotEvent Removed;

    /// `size` empty places numbered 0 … size − 1; a size of −1 always grows.
    SlotList(int size, bool isExtendable);

    [[nodiscard]] int Count() const override { return occupied; }
    [[nodiscard]] int Size() const { return size; }
    [[nodiscard]] int OriginalSize() const { return originalSize; }
    [[nodiscard]] bool IsExtendable() const { return isExtendable; }
    [[nodiscard]] bool IsLobby() const { return isLobby; }
    void SetIsLobby(bool value) { isLobby = value; }

    /// The occupant at a position below `Size()`; "Index out of range! " + position otherwise.
    [[nodiscard]] const std::shared_ptr<NonPlayerCharacter::NPCData>& operator[](
        int position) const;
    /// Fills or (with none) empties the place at a position; "Index out of range! " + position,
    /// "Slot is already used! " + position. No event.
    void Set(int position, std::shared_ptr<NonPlayerCharacter::NPCData> record);

    using ISlotList::Contains;
    [[nodiscard]] bool Contains(const NonPlayerCharacter::NPCData& record) const override;
    /// The number of the first place holding this very record, or −1.
    [[nodiscard]] int GetSlotForNPC(const NonPlayerCharacter::NPCData& record) const;
    /// The lowest number of an empty place below `OriginalSize()`, or −1 when there is none.
    [[nodiscard]] int GetNextEmptySlot() const;
    /// The first place with that number holds this very record (when one is given) or is empty;
    /// false for a number no place carries.
    [[nodiscard]] bool IsSlotEmpty(int number, const NonPlayerCharacter::NPCData* record) const;
    [[nodiscard]] int TypeIndexOf(const NonPlayerCharacter::NPCData& record) const override;
    [[nodiscard]] int RealIndexOf(const NonPlayerCharacter::NPCData& record) const override;

    void Add(const std::shared_ptr<NonPlayerCharacter::NPCData>& record) override;
    void Remove(NonPlayerCharacter::NPCData& record) override;
    /// As `Add`, but a record that finds no place gets an appended one even when the list may
    /// not grow (a rebuilt list keeps every occupant). Whether it had to append.
    bool Keep(const std::shared_ptr<NonPlayerCharacter::NPCData>& record);
    /// Moves a doctor into the places numbered from `OriginalSize()` up. With no such place and
    /// no room to grow the doctor stays where it was and nothing is raised.
    void ReaddDoctor(const std::shared_ptr<NonPlayerCharacter::NPCData>& record);

    [[nodiscard]] int PlaceCount() const override { return static_cast<int>(items.size()); }
    [[nodiscard]] const std::shared_ptr<NonPlayerCharacter::NPCData>& OccupantAt(
        int listPosition) const override;
    [[nodiscard]] const std::vector<Slot>& Items() const { return items; }
    /// The occupants in list order, copied (handlers may change the list meanwhile).
    [[nodiscard]] std::vector<std::shared_ptr<NonPlayerCharacter::NPCData>> Occupants() const;

    /// {"size":…,"originalSize":…,"isExtendable":…,"json":{"jsonItems":[…]}}.
    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    /// The same saved form written as text.
    void WriteText(Data::TowerJson::TextWriter& out) const;
    /// Reads a saved list. A damaged entry fails naming its path below `path`; sizes outside
    /// −1 … places (and `originalSize` outside −1 … size) are clamped and duplicate places kept,
    /// each with a warning.
    [[nodiscard]] static std::unique_ptr<SlotList> FromJson(const nlohmann::ordered_json& json,
                                                            const std::string& path);

private:
    SlotList() = default;
    /// The place chosen for a new record, or none (`Add` step 3).
    [[nodiscard]] Slot* Choose(const NonPlayerCharacter::NPCData& record);
    /// Appends a place numbered `Count() + 1` when the list may grow.
    [[nodiscard]] Slot* Grow(bool force = false);
    void Put(Slot& slot, const std::shared_ptr<NonPlayerCharacter::NPCData>& record);
    [[nodiscard]] int Positional() const;

    int size = 0;
    int originalSize = 0;
    bool isExtendable = false;
    std::vector<Slot> items;
    int occupied = 0;
    bool isLobby = false;
    /// Marks the texts the list was written into changed when it changes.
    mutable Engine::JsonTextMark textMark;
};

}  // namespace QueloHospitalMobile::Hospital::Slots
