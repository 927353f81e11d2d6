#pragma once

#include "core/init/ILoadable.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/time/Clock.h"
#include "foundation/Boosts.h"
#include "ui/base/UIItem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace QueloHospitalMobile::Boosters {

/// The kind named so ("Time", "AutoPin", "PowerPin", "Money"); none for another name.
[[nodiscard]] std::optional<Boosts> BoostFromName(std::string_view name, bool ignoreCase = false);
[[nodiscard]] std::string_view BoostName(Boosts type);

/// One booster in force. A booster of time (Time, PowerPin) runs until its end time; one of
/// uses (AutoPin, Money) until its uses are spent. Boosters of one kind merge into one.
class BoosterData {
public:
    enum class BoostType { byTime = 0, byValue = 1 };

    /// A new booster of that kind: the kind's length or uses from the constants, a time
    /// booster ending that long from now. A missing constant throws.
    explicit BoosterData(Boosts type);

    /// Time boosters: the game time is before the end; use boosters: uses are left.
    [[nodiscard]] bool IsActive() const;
    /// Another booster of the kind merged in: its length or uses added (a time booster's end
    /// moved on from its own end, not from now), one more in the stack.
    void Expand(Boosts type);
    /// Takes `amount` off the length or uses (a time booster's end stays).
    void ReduceDuration(int amount);

    /// The constant kind + "BoostDuration" when the table has it, otherwise kind +
    /// "BoostNumber", truncated.
    [[nodiscard]] static int GetDurationFromConstants(Boosts type);
    [[nodiscard]] static BoostType GetBoostTypeFromBoosts(Boosts type);

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] BoostType Type() const { return type; }
    /// Seconds (time boosters, as configured and grown by merging) or uses left.
    [[nodiscard]] int Duration() const { return duration; }
    [[nodiscard]] int Stack() const { return stack; }
    /// The end as saved (ISO 8601 UTC); empty for a use booster.
    [[nodiscard]] const std::string& EndTimeText() const { return endTime; }
    /// The parsed end; the earliest moment for none or an unreadable text.
    [[nodiscard]] Engine::UtcTime EndTime() const;
    /// The kind's amount constant.
    [[nodiscard]] float ConstDuration() const;

    /// The saved form {"name", "type", "duration", "endTime", "stack"}.
    [[nodiscard]] std::string ToJsonText() const;

private:
    friend class BoosterController;
    BoosterData() = default;

    std::string name;
    BoostType type = BoostType::byTime;
    int duration = 0;
    std::string endTime;
    int stack = 1;
};

/// The boosters in force, saved under "Boosters". The places a booster changes ask
/// `HasActive` and spend uses with `Reduce`; spent boosters go at the next tick; every change
/// refreshes the HUD's icons and saves.
class BoosterController final : public Core::ILoadable {
public:
    static constexpr const char* kKey = "Boosters";
    static constexpr const char* kIconFolder = "Prefabs/UI/HUD/Boosters/item_";

    static BoosterController& Instance();
    BoosterController();

    [[nodiscard]] bool IsLoaded() const override { return isLoaded; }
    /// Once: reads the saved boosters (none saved, none held) and shows their icons.
    void Load() override;
    /// While loaded: the boosters' text under "Boosters", then a save of the game.
    void Save();
    /// Drops the boosters no longer active (each a `HasChanged`).
    void Tick(float deltaTime);
    /// Merges the booster into the held one of its name, or adds it; `Added`, `HasChanged`.
    void Add(const BoosterData& booster);
    [[nodiscard]] bool HasActive(Boosts type) const;
    /// Spends `amount` of the first active booster of the kind (`HasChanged`); false, and
    /// nothing raised, without one.
    bool Reduce(Boosts type, int amount);
    void Remove(const BoosterData& booster);
    /// The HUD's booster panel in step with the active boosters: an icon each, in list order.
    void RefreshUI();

    [[nodiscard]] const std::vector<BoosterData>& Data() const { return data; }
    /// The saved form {"data": [...]}.
    [[nodiscard]] std::string ToJsonText() const;
    /// Replaces the held boosters with those of a saved text; false (nothing held) for a text
    /// that does not read.
    bool ReadText(const std::string& text);

    Engine::Event<> Added;
    Engine::Event<> HasChanged;

private:
    std::vector<BoosterData> data;
    std::vector<Engine::Connection> own;
    bool isLoaded = false;
};

/// One booster's icon in the HUD's booster panel ("item_" + kind): the time or uses left and a
/// fill falling from 1 to 0; a tap explains the booster.
class BoosterItem : public UI::UIItem {
public:
    void Setup(const BoosterData& value, int number);
    void Setup(const BoosterData& value, Engine::UtcTime end);
    [[nodiscard]] const BoosterData* Data() const { return data ? &*data : nullptr; }
    /// The lifetime text and the fill now (the icon shows them every frame).
    [[nodiscard]] std::string LifetimeText() const;
    [[nodiscard]] float Usage() const;
    void OnClick();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::optional<BoosterData> data;
    BoosterData::BoostType type = BoosterData::BoostType::byTime;
    int number = 0;
    int duration = 0;
    Engine::UtcTime endTime{};
    std::int64_t shownValue = -1;
    Engine::Ref<Engine::Text> textpanel;
    Engine::Ref<Engine::Image> overlay;
    Engine::Ref<Engine::Image> icon;
};

/// The booster information's message key of a kind ("timeboost01", ...), which is also the id
/// of the kind's shop offer.
[[nodiscard]] std::string_view InformationKey(Boosts type);
/// The arguments of that message (the kind's effect and length or uses from the constants);
/// none for a key that is no booster's.
[[nodiscard]] std::optional<std::vector<std::string>> InformationValues(std::string_view key);

}  // namespace QueloHospitalMobile::Boosters
