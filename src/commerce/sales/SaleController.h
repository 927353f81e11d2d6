#pragma once

#include "commerce/ShopDialog.h"
#include "core/init/ILoadable.h"
#include "core/prototypes/Sale.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/time/Clock.h"

#include <memory>
#include <string>
#include <vector>

namespace QueloHospitalMobile::Offers {

/// Timed sales: the player's progress (level-ups, experience, rooms built, patients cured,
/// activity pins, game starts) starts the first sale of the static data with that trigger when
/// its counter is reached and the cooldown after the last sale has passed. While a sale runs the
/// shop shows its sale variants. Saved under "Sales" at every start of a sale.
class SaleController final : public Core::ILoadable {
public:
    using Sale = Prototype::Sale;
    using Triggers = Sale::Triggers;
    static constexpr const char* kKey = "Sales";
    static constexpr const char* kUnreadableKey = "Sales.unreadable";
    static constexpr const char* kEmpty = "{ \"data\" : [ ] }";

    static SaleController& Instance();
    SaleController();

    /// The running or last sale; none before the first.
    [[nodiscard]] const std::shared_ptr<const Sale>& Current() const { return current; }
    /// Every sale started so far, in order.
    [[nodiscard]] const std::vector<std::shared_ptr<const Sale>>& Data() const { return data; }
    /// The saved start and end; the earliest moment for a text that does not read.
    [[nodiscard]] Engine::UtcTime StartTime() const;
    [[nodiscard]] Engine::UtcTime EndTime() const;
    [[nodiscard]] const std::string& StartTimeText() const { return startTime; }
    [[nodiscard]] const std::string& EndTimeText() const { return endTime; }
    [[nodiscard]] int Duration() const { return duration; }
    /// -1 at or after the end, otherwise the whole seconds left.
    [[nodiscard]] int Remaining() const;
    /// A sale exists and has time left.
    [[nodiscard]] bool IsActive() const;
    /// The shop tab of the current sale's first base offer; the diamonds without one.
    [[nodiscard]] UI::ShopDialog::TabTypes ShopTabType() const;

    /// Starts listening to the game's progress until that has succeeded.
    void Tick(float deltaTime);
    /// Subscribes the triggers, each once; false (logged) when a part of the game is not there
    /// yet: the next call goes on from there.
    bool ListenTo();
    [[nodiscard]] bool IsListening() const { return isListening; }
    [[nodiscard]] bool IsAvailable(Triggers trigger) const;
    /// The first sale of the static data with that trigger; none without.
    [[nodiscard]] std::shared_ptr<const Sale> GetSaleByTrigger(Triggers trigger) const;
    void Trigger(Triggers trigger);
    /// Starts the sale now: current, start, end, appended to the list, `HasChanged`.
    void Add(std::shared_ptr<const Sale> sale);

    [[nodiscard]] bool IsLoaded() const override { return isLoaded; }
    /// Once: the saved state under "Sales" (none: no sales yet). A text that does not read is
    /// kept under "Sales.unreadable" and the sales start afresh. `Restored` at the end.
    void Load() override;
    /// While loaded: the state under "Sales", then a save of the game.
    void Save();

    /// The saved form {"current", "startTime", "endTime", "duration", "data"}.
    [[nodiscard]] std::string ToJsonText() const;
    /// Replaces the state with a saved text's; false (state untouched) for one that does not
    /// read.
    bool ReadText(const std::string& text);

    /// Raised at every sale's start (which saves).
    Engine::Event<> HasChanged;
    /// Raised when the saved state has been read (a sale may be running already).
    Engine::Event<> Restored;

private:
    std::shared_ptr<const Sale> current;
    std::string startTime;
    std::string endTime;
    int duration = 0;
    std::vector<std::shared_ptr<const Sale>> data;
    bool isListening = false;
    bool isLoaded = false;
    int listened = 0;  // the subscriptions made so far, in order
    std::vector<Engine::Connection> listening;
    Engine::Connection saving;
};

}  // namespace QueloHospitalMobile::Offers
