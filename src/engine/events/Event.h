#pragma once

#include "engine/events/Connection.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

/// A multicast event. Handlers run in the order they were added, on the caller's thread
/// (events are main-thread objects; nothing here is locked).
///
/// Raising works on the handler list as it stands when the raise starts: a handler added during
/// a raise first runs on the next raise, while a handler removed (or whose owner is destroyed)
/// during a raise is not called by it any more. A handler that throws is logged at exception level
/// and the next handler still runs. Raises may nest; the event may even be destroyed by one of its
/// handlers, in which case the rest of that raise is skipped.
///
/// Steady state raises do not allocate: removed handlers are only marked and are compacted away
/// once no raise is running.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // The handler list is made by the first `Add`: most events of a many-instance object (a
    // process has a handful) never get a handler, and making or freeing them then costs nothing.
    Event() = default;
    ~Event() {
        if (state) {
            state->closed = true;
        }
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Subscribes a handler; keep the returned connection for as long as it should run.
    [[nodiscard]] Connection Add(Handler handler) {
        if (!state) {
            state = std::make_shared<State>();
        }
        const std::uint64_t id = state->nextId++;
        state->slots.push_back(std::make_unique<Slot>(Slot{id, true, std::move(handler)}));
        return Connection(std::weak_ptr<Detail::EventStateBase>(state), id);
    }

    /// Removes the handler behind a connection (the same as `connection.Disconnect()`).
    void Remove(Connection& connection) { connection.Disconnect(); }

    /// Removes every handler.
    void Clear() {
        if (!state) {
            return;
        }
        for (auto& slot : state->slots) {
            state->Kill(*slot);
        }
        state->Compact();
    }

    /// Calls every handler with the arguments, passed as lvalues to each in turn.
    template <typename... A>
    void Raise(A&&... args) {
        if (!state) {
            return;
        }
        std::shared_ptr<State> keep = state;  // the event may be destroyed by a handler
        State& s = *keep;
        const std::size_t count = s.slots.size();
        ++s.depth;
        for (std::size_t i = 0; i < count && !s.closed; ++i) {
            Slot* slot = s.slots[i].get();
            if (!slot->alive) {
                continue;
            }
            try {
                slot->handler(args...);
            } catch (const std::exception& e) {
                Log::Exception(e);
            } catch (...) {
                Log::UnknownException();
            }
        }
        --s.depth;
        s.Compact();
    }

    /// Number of subscribed handlers.
    [[nodiscard]] std::size_t Count() const {
        return state ? state->slots.size() - state->removed : 0;
    }
    [[nodiscard]] bool Empty() const { return Count() == 0; }

private:
    struct Slot {
        std::uint64_t id;  // ascending along the list, so removal can binary-search
        bool alive;
        Handler handler;
    };

    struct State final : Detail::EventStateBase {
        // Slots are heap objects so a handler keeps living while the list grows under it.
        std::vector<std::unique_ptr<Slot>> slots;
        std::uint64_t nextId = 1;
        int depth = 0;  // raises in progress
        std::size_t removed = 0;
        bool closed = false;

        void Remove(std::uint64_t id) override {
            auto it = std::lower_bound(
                slots.begin(), slots.end(), id,
                [](const std::unique_ptr<Slot>& s, std::uint64_t value) { return s->id < value; });
            if (it != slots.end() && (*it)->id == id) {
                Kill(**it);
            }
            // Compacting on every removal would make dropping many handlers quadratic.
            if (removed * 2 > slots.size()) {
                Compact();
            }
        }

        void Kill(Slot& slot) {
            if (!slot.alive) {
                return;
            }
            slot.alive = false;
            ++removed;
            if (depth == 0) {
                slot.handler = nullptr;  // release its captures now; a running one must stay
            }
        }

        void Compact() {
            if (depth > 0 || removed == 0) {
                return;
            }
            std::erase_if(slots, [](const std::unique_ptr<Slot>& s) { return !s->alive; });
            removed = 0;
        }
    };

    std::shared_ptr<State> state;
};

}  // namespace Engine
