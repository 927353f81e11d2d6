#pragma once

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/json/JsonTextWriter.h"
#include "engine/time/Clock.h"
#include "foundation/json/JsonRecord.h"
#include "hospital/processes/ProcessTime.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace QueloHospitalMobile::Processes {
class ProcessMediator;
}

namespace Orvane::Modules::Processes {

class Process;

/// An event that remembers whether a handler was ever added: a tick, which thousands of
/// processes may take in one frame, then skips an event nobody listens to without reading its
/// handler list.
template <class... Args>
class ProcessEventOf : public Engine::Event<Args...> {
public:
    using Handler = typename Engine::Event<Args...>::Handler;

    [[nodiscard]] Engine::Connection Add(Handler handler) {
        everAdded = true;
        return Engine::Event<Args...>::Add(std::move(handler));
    }
    [[nodiscard]] bool MayHaveHandlers() const { return everAdded && !this->Empty(); }

private:
    bool everAdded = false;
};

/// Handlers receive the process.
using ProcessEvent = ProcessEventOf<Process&>;
/// Handlers receive the process and a number of seconds.
using ProcessTimeEvent = ProcessEventOf<Process&, float>;

/// What every timed thing offers: its times, its state and the operations that move it.
class IProcessable {
public:
    virtual ~IProcessable() = default;

    [[nodiscard]] virtual int Id() const = 0;
    [[nodiscard]] virtual bool IsRunning() const = 0;
    [[nodiscard]] virtual bool IsPaused() const = 0;
    [[nodiscard]] virtual Engine::UtcTime StartTime() const = 0;
    [[nodiscard]] virtual Engine::UtcTime EndTime() const = 0;
    [[nodiscard]] virtual int Duration() const = 0;
    [[nodiscard]] virtual float Remaining() const = 0;
    [[nodiscard]] virtual float Normalized() const = 0;

    virtual void Start() = 0;
    virtual void Tick() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Abort() = 0;
    virtual void ReduceTime(float seconds) = 0;
};

/// A timed process: a start and an end on the device clock in UTC. It never counts down by
/// itself; its remaining time is computed when asked, and it notices its end only when ticked.
///
/// Made with `Make`, a process gets a fresh id, saves the game on each start and end and is
/// listed by the process mediator until it ends. Read back from a save it keeps its saved id
/// and gets none of that until its list runs `AfterLoad`.
class Process : public IProcessable,
                public Json::JsonRecord,
                public std::enable_shared_from_this<Process> {
protected:
    // What every tick reads, together at the front of the object: a frame may tick thousands.
    mutable Engine::UtcTime endStamp = kZeroDateTime;  // cache of `endTime`; zero: not read yet
    bool hasStarted = false;
    bool hasEnded = false;
    bool isPaused = false;

public:
    /// Raised by every tick that leaves time (among others); next to what the tick reads.
    ProcessEvent Refreshed;

    ~Process() override;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    /// Makes a process of kind `T` and enters it in the mediator's list of live processes,
    /// which keeps it alive until it ends.
    template <class T, class... Args>
    [[nodiscard]] static std::shared_ptr<T> Make(Args&&... args) {
        auto process = std::make_shared<T>(std::forward<Args>(args)...);
        Enlist(process);
        return process;
    }

    // Events; handlers run in the order added.
    ProcessEvent Started;
    ProcessEvent Paused;   // no operation raises it
    ProcessEvent Resumed;  // no operation raises it
    ProcessEvent Aborted;
    ProcessEvent Ended;
    ProcessTimeEvent TimeReduced;

    // Reads.
    [[nodiscard]] int Id() const override { return id; }
    void SetId(int value) {
        id = value;
        textMark.Changed();
    }
    [[nodiscard]] int Duration() const override { return duration; }
    void SetDuration(int value) {
        duration = value;
        textMark.Changed();
    }
    [[nodiscard]] bool HasStarted() const { return hasStarted; }
    [[nodiscard]] bool HasEnded() const { return hasEnded; }

    /// The start; a text that does not read gives the current time, kept from then on.
    [[nodiscard]] Engine::UtcTime StartTime() const override;
    void SetStartTime(Engine::UtcTime value);
    /// The end; the zero date-time until started (a production has its planned end). A text
    /// that does not read gives the start plus the duration.
    [[nodiscard]] Engine::UtcTime EndTime() const override;
    /// Also raises `Refreshed` while the process is started and not ended.
    void SetEndTime(Engine::UtcTime value);

    /// Seconds left until the end; negative once it has passed.
    [[nodiscard]] float Remaining() const override;
    [[nodiscard]] float Remaining(Engine::UtcTime now) const;
    /// A game controller exists, started, time left and not ended.
    [[nodiscard]] bool IsRunning() const override;
    [[nodiscard]] bool IsRunning(Engine::UtcTime now) const;
    [[nodiscard]] bool IsPaused() const override;
    /// Started and not ended, whatever the clock says.
    [[nodiscard]] bool IsOpenEnd() const { return hasStarted && !hasEnded; }
    /// Started, not ended and no time left: due for its ending tick.
    [[nodiscard]] bool isTimeOver() const;
    [[nodiscard]] bool IsEndtimeOver() const;
    /// The share of the duration that has passed, 0 to 1; 0 when not running or without a
    /// duration.
    [[nodiscard]] float Normalized() const override;
    [[nodiscard]] float Normalized(Engine::UtcTime now) const;
    /// Seconds from the start to the end.
    [[nodiscard]] float AbsoluteTime() const;

    // Operations.
    void Start() override;
    /// Ends a process whose time is up (`Ended`), otherwise raises `Refreshed`; nothing for a
    /// process that has not started, has ended, or runs paused.
    void Tick() final;
    /// As `Tick`, with the time read once by a caller that ticks many processes.
    virtual void Tick(Engine::UtcTime now);
    /// Tick, then `Refreshed` (also when the tick ended it).
    void Refresh();
    void Refresh(Engine::UtcTime now);
    void ReduceTime(float seconds) override;
    /// Moves the end earlier by `seconds` without a lower bound (a process not yet started
    /// starts now, shortened), then ticks. Raises no `TimeReduced`.
    void Skip(float seconds);
    void Pause() override { isPaused = true; }
    void Resume() override;
    /// Lets a running process run out now (`Aborted`); its next tick ends it.
    void Abort() override;
    /// Marks the process ended at the current time, without `Ended`.
    void SetToEnd();
    /// Marks the process started and not ended, nothing more.
    void SetToStart();
    /// Replays `Started` and then `Ended` or `Refreshed`, so listeners catch up after loading.
    virtual void InvokeBaseEvents();

    /// The full class name (the type saved games name).
    [[nodiscard]] virtual std::string_view ClassName() const = 0;
    /// The class name without its namespace.
    [[nodiscard]] std::string_view ShortName() const;
    /// For diagnostic lines only.
    [[nodiscard]] std::string ToString() const;

    // Saving. Members in the order saved games hold them; the kinds add theirs after.
    virtual void ToJson(nlohmann::ordered_json& json) const;
    /// The saved state written straight into `out`, byte for byte what dumping `ToJson`'s
    /// document gives.
    void WriteText(Engine::JsonTextWriter& out) const {
        out.WritingFrom(textMark);
        out.OpenObject();
        WriteMembers(out);
        out.Close();
    }
    /// `ToJson`'s members written into `out`, in its order; each kind adds its own after.
    virtual void WriteMembers(Engine::JsonTextWriter& out) const;
    /// Asks the memory for what writing the saved state reads, one pointer further at each
    /// stage (0: the object, 1: its saved members, 2: their texts), so that the processes of a
    /// room arrive together while its text is written instead of one after the other. Changes
    /// nothing.
    void PrefetchSaved(int stage) const;
    /// Reads the saved members; missing ones keep their values. Runs no after-load step.
    virtual void FromJson(const nlohmann::ordered_json& json);
    /// The after-load steps, run by the list that read the process once the whole list has
    /// read: the id is kept from new processes, damaged times are reported, and the kinds
    /// register with the mediator and catch up with the clock.
    virtual void AfterLoad();

    /// In the mediator's list of live processes.
    [[nodiscard]] bool IsLive() const { return liveSlot != kNotLive; }

    /// Every id handed out or read in this run.
    [[nodiscard]] static const std::unordered_set<int>& Ids() { return IdSet(); }

protected:
    /// A process as the reader makes it: no id, no save triggers, not registered.
    Process();
    /// A new process of `duration` seconds with a fresh id, save triggers and mediator relays.
    explicit Process(int duration);

    /// The second stage of `PrefetchSaved`: the lines of the saved members; kinds add theirs.
    virtual void PrefetchMembers() const;
    /// A process whose end is known before it starts (a queued production).
    [[nodiscard]] virtual bool HasPlannedEnd() const { return false; }
    /// Ends an ended process again: leaves the live list and raises `Ended`.
    void EndAgain();
    void RaiseRefreshed() {
        if (Refreshed.MayHaveHandlers()) {
            Refreshed.Raise(*this);
        }
    }
    /// The shared form of `Start` of trainings and productions: the start set at creation
    /// stays.
    void StartFromPlannedStart();
    /// Leaves the mediator's live list, keeping the process alive for the rest of the call.
    void LeaveLiveList();
    /// A saved member changed (here or in a kind): the texts the process was written into are
    /// marked changed. Called after the change, before any event.
    void MarkChanged() { textMark.Changed(); }

    int id = 0;
    int duration = 0;
    std::string startTime;
    std::string endTime;
    // Cache of `startTime`; the zero date-time means not read yet.
    mutable Engine::UtcTime startStamp = kZeroDateTime;

private:
    friend class QueloHospitalMobile::Processes::ProcessMediator;
    static constexpr std::size_t kNotLive = std::numeric_limits<std::size_t>::max();

    static void Enlist(const std::shared_ptr<Process>& process);
    static std::unordered_set<int>& IdSet();
    static int NewId();

    std::vector<Engine::Connection> saveTriggers;
    // The mediator's relays belong to the process, so they last as long as it does.
    std::vector<Engine::Connection> relays;
    bool relayed = false;
    std::size_t liveSlot = kNotLive;
    mutable Engine::JsonTextMark textMark;
};

}  // namespace Orvane::Modules::Processes
