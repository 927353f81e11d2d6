#pragma once

#include "engine/log/Log.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Records log lines while it lives (tests use it to check what was logged).
/// By default it also silences stderr and restores the previous setting when destroyed.
class LogCapture {
public:
    struct Line {
        std::string text;
        std::string stackTrace;
        LogType kind;
    };

    explicit LogCapture(bool silenceStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// A copy of the lines seen so far, in order.
    [[nodiscard]] std::vector<Line> Lines() const;
    /// Lines of one kind.
    [[nodiscard]] std::vector<std::string> Texts(LogType kind) const;
    /// Whether any line contains `part`.
    [[nodiscard]] bool Contains(std::string_view part) const;
    [[nodiscard]] std::size_t Count(LogType kind) const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<Line> lines;
    bool previousStderr = true;
    bool silenced = false;
    LogSubscription subscription;
};

}  // namespace Engine
