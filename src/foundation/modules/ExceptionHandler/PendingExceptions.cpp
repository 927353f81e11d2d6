/*
 * Keeps waiting messages in arrival order behind one mutex, with at most one per Type.
 */
#include "foundation/modules/ExceptionHandler/PendingExceptions.h"

#include <algorithm>

namespace Orvane::Modules::ExceptionHandler {

bool PendingExceptions::Append(ExceptionMessage message) {
    const std::lock_guard guard(lock);
    // The search and the insertion share one lock; otherwise two threads could both find no match
    // and both append the same Type.
    const bool waiting = std::any_of(pending.begin(), pending.end(),
                                     [&](const auto& other) { return other.Type == message.Type; });
    if (waiting) {
        return false;
    }
    pending.push_back(std::move(message));
    return true;
}

std::optional<ExceptionMessage> PendingExceptions::TakeFirst() {
    const std::lock_guard guard(lock);
    if (pending.empty()) {
        return std::nullopt;
    }
    ExceptionMessage first = std::move(pending.front());
    // From here on the Type no longer blocks Append, so its next message can queue again.
    pending.pop_front();
    return first;
}

std::size_t PendingExceptions::Count() const {
    const std::lock_guard guard(lock);
    return pending.size();
}

}  // namespace Orvane::Modules::ExceptionHandler
