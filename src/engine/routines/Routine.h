#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

class RoutineScheduler;
struct WaitForNextFrame;
struct WaitForSeconds;
struct WaitForSecondsRealtime;
struct WaitForEndOfFrame;
struct WaitForFixedStep;
struct WaitUntil;
struct WaitWhile;
struct WaitFor;
class IRoutineWait;

/// Identifies a started routine; stays safe to use after the routine has ended.
struct RoutineHandle {
    std::uint64_t id = 0;

    [[nodiscard]] explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

/// The routines of one owner, kept by the owner (a component holds one) so that stopping them
/// all needs no search. The owner stops the group before it goes.
class RoutineGroup {
public:
    RoutineGroup() = default;
    RoutineGroup(const RoutineGroup&) = delete;
    RoutineGroup& operator=(const RoutineGroup&) = delete;

    [[nodiscard]] bool Empty() const { return first == kNone; }

private:
    friend class RoutineScheduler;
    static constexpr std::uint32_t kNone = 0xffffffffu;
    // Slots of the scheduler, linked in the order started.
    std::uint32_t first = kNone;
    std::uint32_t last = kNone;
};

/// What a suspended routine is waiting for; the scheduler reads it each phase.
enum class RoutineWaitKind : std::uint8_t {
    None,
    NextFrame,
    ScaledSeconds,
    RealSeconds,
    EndOfFrame,
    FixedStep,
    Until,
    While,
    Custom,
};

/// A routine: a coroutine that runs across frames, written as
/// `Routine Blink() { co_await WaitForSeconds{0.5f}; ... }` and started with
/// `Component::StartRoutine`. It does nothing until started; the first step then runs at once.
/// Only the waits in RoutineWaits.h can be awaited inside it.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        RoutineWaitKind wait = RoutineWaitKind::None;
        // Value of the scheduler's counter for the wait's phase when the wait began; the
        // routine becomes due only once that counter has moved on, so no wait ends in the
        // frame (or fixed step) it was entered.
        std::uint64_t waitStamp = 0;
        double deadline = 0.0;
        std::function<bool()> predicate;
        const IRoutineWait* custom = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        std::suspend_always await_transform(const WaitForNextFrame& w);
        std::suspend_always await_transform(const WaitForSeconds& w);
        std::suspend_always await_transform(const WaitForSecondsRealtime& w);
        std::suspend_always await_transform(const WaitForEndOfFrame& w);
        std::suspend_always await_transform(const WaitForFixedStep& w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(const WaitFor& w);
    };

    Routine() = default;
    ~Routine() {
        if (handle) {
            handle.destroy();
        }
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) {
                handle.destroy();
            }
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }

    [[nodiscard]] bool Valid() const { return static_cast<bool>(handle); }

private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle, {}); }

    std::coroutine_handle<promise_type> handle;
};

}  // namespace Engine
