#include "engine/reset/ResetList.h"

#include <exception>
#include <utility>
#include <vector>

namespace Engine {

namespace {

std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

void ResetList::Join(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void ResetList::ResetAll() {
    auto& resets = Resets();
    std::exception_ptr first;
    // By index: a reset may make state that joins the list while it runs; that state is new and
    // stays as it was made.
    for (std::size_t i = resets.size(); i-- > 0;) {
        try {
            // A copy: a reset that joins another may move the list's storage.
            const std::function<void()> reset = resets[i];
            reset();
        } catch (...) {
            if (!first) {
                first = std::current_exception();
            }
        }
    }
    if (first) {
        std::rethrow_exception(first);
    }
}

std::size_t ResetList::Size() {
    return Resets().size();
}

}  // namespace Engine
