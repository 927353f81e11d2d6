#pragma once

#include "foundation/modules/ExceptionHandler/ExceptionMessage.h"

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

namespace Orvane::Modules::ExceptionHandler {

/// The messages waiting to be handled, shared between the threads that log and the main thread
/// that handles them. The lock is held only while a message is appended or taken.
class PendingExceptions {
public:
    /// Appends `message` unless a waiting message has the same `Type`; true when appended.
    bool Append(ExceptionMessage message);
    /// The first waiting message, removed from the list.
    std::optional<ExceptionMessage> TakeFirst();
    [[nodiscard]] std::size_t Count() const;

private:
    mutable std::mutex lock;
    std::deque<ExceptionMessage> pending;
};

}  // namespace Orvane::Modules::ExceptionHandler
