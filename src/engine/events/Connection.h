#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace Engine {

namespace Detail {
/// What a connection needs from the event it belongs to.
class EventStateBase {
public:
    virtual ~EventStateBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace Detail

/// A handler's subscription to an `Event`. Removes the handler when destroyed or disconnected;
/// safe to outlive its event. Movable, not copyable: it is the handle `Event::Remove` takes.
class Connection {
public:
    Connection() = default;
    ~Connection() { Disconnect(); }
    Connection(Connection&& other) noexcept
        : state(std::move(other.state)), id(std::exchange(other.id, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            state = std::move(other.state);
            id = std::exchange(other.id, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Removes the handler; from then on it is never called, even by a raise in progress.
    void Disconnect() {
        if (auto s = state.lock()) {
            s->Remove(id);
        }
        state.reset();
        id = 0;
    }
    /// True while the handler is subscribed to a living event.
    [[nodiscard]] bool Connected() const { return id != 0 && !state.expired(); }

private:
    template <typename... Args>
    friend class Event;
    Connection(std::weak_ptr<Detail::EventStateBase> state, std::uint64_t id)
        : state(std::move(state)), id(id) {}

    std::weak_ptr<Detail::EventStateBase> state;
    std::uint64_t id = 0;
};

}  // namespace Engine
