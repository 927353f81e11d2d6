#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

/// The listener list of an interface control (a button's click, a toggle's change). Unlike
/// `Event`, listeners stay until removed: the scene's controls are wired once and never hold
/// connections. A listener added with an owner is skipped once that owner is destroyed, so a
/// destroyed component is never called. Listeners run in the order added; one that throws is
/// logged and the next still runs.
template <typename... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Handler handler) {
        return Add(Ref<Object>(), false, std::move(handler));
    }
    ListenerId AddListener(Object& owner, Handler handler) {
        return Add(Ref<Object>(&owner), true, std::move(handler));
    }
    void RemoveListener(ListenerId id) {
        for (auto& l : listeners) {
            if (l.id == id) {
                l.removed = true;
            }
        }
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : listeners) {
            l.removed = true;
        }
        Compact();
    }
    [[nodiscard]] std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const auto& l : listeners) {
            n += l.removed ? 0 : 1;
        }
        return n;
    }

    /// Calls the listeners present when the call starts; those removed meanwhile are skipped.
    template <typename... A>
    void Invoke(A&&... args) {
        const std::size_t count = listeners.size();
        ++depth;
        for (std::size_t i = 0; i < count; ++i) {
            if (listeners[i].removed || (listeners[i].owned && !listeners[i].owner)) {
                continue;
            }
            Handler handler = listeners[i].handler;  // the list may grow under the call
            try {
                handler(args...);
            } catch (const std::exception& e) {
                Log::Exception(e);
            } catch (...) {
                Log::UnknownException();
            }
        }
        --depth;
        Compact();
    }

private:
    struct Listener {
        ListenerId id;
        Ref<Object> owner;
        bool owned;
        bool removed;
        Handler handler;
    };

    ListenerId Add(Ref<Object> owner, bool owned, Handler handler) {
        listeners.push_back({nextId, owner, owned, false, std::move(handler)});
        return nextId++;
    }
    void Compact() {
        if (depth == 0) {
            std::erase_if(listeners, [](const Listener& l) { return l.removed; });
        }
    }

    std::vector<Listener> listeners;
    ListenerId nextId = 1;
    int depth = 0;
};

}  // namespace Engine
