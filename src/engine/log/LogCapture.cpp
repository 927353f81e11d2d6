/*
 * Records log lines through a subscription whose handler copies each line into a vector under the
 * capture's own mutex, which the query methods take too. The handler runs with the log's lock
 * held, so a query must not log while it holds the capture's mutex, or the two locks could
 * deadlock.
 */
#include "engine/log/LogCapture.h"

#include <algorithm>

namespace Engine {

LogCapture::LogCapture(bool silenceStderr)
    : previousStderr(Log::StderrEnabled()), silenced(silenceStderr) {
    if (silenced) {
        Log::SetStderrEnabled(false);
    }
    subscription =
        Log::Subscribe([this](std::string_view text, std::string_view stack, LogType kind) {
            std::lock_guard lock(mutex);
            // The views may point at a temporary that ends with the Write call, as in
            // Log::Exception, so the text is copied.
            lines.push_back(Line{std::string(text), std::string(stack), kind});
        });
}

LogCapture::~LogCapture() {
    subscription.Unsubscribe();
    if (silenced) {
        // Nested captures must end in reverse order: the inner one saved false and puts false
        // back, then the outer one restores the first setting.
        Log::SetStderrEnabled(previousStderr);
    }
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex);
    return lines;
}

std::vector<std::string> LogCapture::Texts(LogType kind) const {
    std::lock_guard lock(mutex);
    std::vector<std::string> out;
    for (const Line& line : lines) {
        if (line.kind == kind) {
            out.push_back(line.text);
        }
    }
    return out;
}

bool LogCapture::Contains(std::string_view part) const {
    std::lock_guard lock(mutex);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& l) { return l.text.find(part) != std::string::npos; });
}

std::size_t LogCapture::Count(LogType kind) const {
    std::lock_guard lock(mutex);
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.kind == kind; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    lines.clear();
}

}  // namespace Engine
