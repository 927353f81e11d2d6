#pragma once

#include "core/init/ILoadable.h"
#include "core/init/ISaveable.h"
#include "engine/events/Event.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
template <class T>
class Single;
}

namespace NonPlayerCharacter {

class DoctorData;

/// The registry of the game's doctors, saved under "Doctors" apart from the tower: read when the
/// save store has loaded, filled with the tower's doctors once while it is empty, and written
/// once at the end of a frame in which a doctor was added.
class DoctorController final : public QueloHospitalMobile::Core::ILoadable,
                               public QueloHospitalMobile::Core::ISaveable {
public:
    using DoctorCallback = Engine::Event<>;

    static constexpr const char* kKey = "Doctors";
    static constexpr const char* kUnreadableKey = "Doctors.unreadable";
    static constexpr const char* kEmpty = "{ \"data\" : [ ] }";

    static DoctorController& Instance();

    DoctorCallback HasChanged;
    DoctorCallback Added;

    [[nodiscard]] const std::vector<std::shared_ptr<DoctorData>>& Data() const { return data; }
    [[nodiscard]] bool IsUnused() const { return data.empty(); }
    /// Registers a doctor; NPCException when one with its identifier is registered already.
    void Add(std::shared_ptr<DoctorData> item);
    void FireChanged() { HasChanged.Raise(); }

    [[nodiscard]] bool IsLoaded() const override { return isLoaded; }
    /// Reads "Doctors" once. A text that cannot be read is logged and kept under
    /// "Doctors.unreadable"; the registry then starts empty.
    void Load() override;
    /// Reads a saved list in place of the registered doctors; false, with the error logged and
    /// the registry empty, when it cannot be read.
    bool LoadText(const std::string& text);
    /// Forgets the doctors and the loaded state (tests).
    void Clear();
    [[nodiscard]] bool IsSaved() const override { return false; }
    /// Marks the list for writing at the end of the frame (at once without a frame loop);
    /// nothing before `Load`.
    void Save() override;
    /// Writes a marked list now: the text under "Doctors", then the store's save
    /// ("DoctorController.Save").
    void Flush();
    [[nodiscard]] bool IsPending() const { return pending; }

    /// The saved form of the list.
    [[nodiscard]] std::string ToText() const;

private:
    friend class Engine::Single<DoctorController>;
    DoctorController();

    std::vector<std::shared_ptr<DoctorData>> data;
    bool isLoaded = false;
    bool pending = false;
    std::size_t flushId = 0;
    const void* flushLoop = nullptr;
    std::shared_ptr<int> flushToken;
    Engine::Connection saveOnChange;
};

}  // namespace NonPlayerCharacter
