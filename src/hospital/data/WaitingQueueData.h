#pragma once

#include "engine/events/Event.h"
#include "hospital/data/TowerText.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace NonPlayerCharacter {
class NPCData;
}
namespace QueloHospitalMobile::Animation {
class AnimationPath;
class AnimationPoint;
}  // namespace QueloHospitalMobile::Animation

namespace QueloHospitalMobile::Hospital::Data {

class HospitalDataRoom;

/// The first-in-first-out queue of exhausted doctors waiting for a place in a break room.
/// Every collected recovery of any doctor releases the first in line.
class WaitingQueueData {
public:
    using WaitingQueueCallback = Engine::Event<NonPlayerCharacter::NPCData&>;

    /// The break room of the active tower, or none; the tower in the scene sets it.
    static inline std::function<const HospitalDataRoom*()> BreakRoom;

    /// An empty queue listening to the doctors' recoveries (the text is ignored).
    explicit WaitingQueueData(const std::string& ignored = {});
    WaitingQueueData(const WaitingQueueData&) = delete;
    WaitingQueueData& operator=(const WaitingQueueData&) = delete;

    WaitingQueueCallback Added;
    WaitingQueueCallback Removed;

    [[nodiscard]] const std::vector<std::shared_ptr<NonPlayerCharacter::NPCData>>& All() const {
        return data;
    }
    [[nodiscard]] int Count() const { return static_cast<int>(data.size()); }
    [[nodiscard]] std::shared_ptr<NonPlayerCharacter::NPCData> firstInList() const;
    [[nodiscard]] bool Show() const { return show; }

    /// Appends a record not yet queued (`Added`); sets `Show` in every case.
    void Add(const std::shared_ptr<NonPlayerCharacter::NPCData>& record);
    /// Removes the first equal record (`Removed` with the given one); nothing when not queued.
    void Remove(NonPlayerCharacter::NPCData& record);
    /// The point index of the record's place on the break room's waiting path: n − 1 − position,
    /// at least 0; n for a record not queued; −1 without a break room or a waiting path.
    [[nodiscard]] int GetTransitionIndex(const NonPlayerCharacter::NPCData& record) const;
    /// The point at that index clamped into the path; none without a break room or path.
    [[nodiscard]] std::shared_ptr<Animation::AnimationPoint> GetDestinationPoint(
        const NonPlayerCharacter::NPCData& record) const;
    /// A doctor's recovery was collected: the first in line leaves the queue.
    void OnDoctorRecovered();

    /// {"json":{"jsonItems":[…]},"show":…}.
    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    /// The same saved form written as text.
    void WriteText(TowerJson::TextWriter& out) const;
    /// `WriteText` as a part of the queue's: a recording writer gives the calls it recorded last
    /// time again, without reading the queue, while nothing written into them changed.
    void WriteSavedText(TowerJson::TextWriter& out) const {
        out.Part(savedText, [this](TowerJson::TextWriter& into) { WriteText(into); });
    }
    /// Reads a saved queue into a new one; every entry must be a character record.
    [[nodiscard]] static std::shared_ptr<WaitingQueueData> FromJson(
        const nlohmann::ordered_json& json, const std::string& path);

private:
    [[nodiscard]] static Animation::AnimationPath* WaitingPath();

    std::vector<std::shared_ptr<NonPlayerCharacter::NPCData>> data;
    bool show = false;
    Engine::Connection recovered;
    /// The queue's saved text as last recorded, and what marks it changed.
    mutable Engine::JsonTextPart savedText;
    mutable Engine::JsonTextMark textMark;
};

}  // namespace QueloHospitalMobile::Hospital::Data
