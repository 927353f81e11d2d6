/*
 * Keeps a list of timed notifications in memory, mirrors it to a JSON file and shows the entries
 * whose time has come. Adding, cancelling and polling first go through Load, which reads the file
 * once, and changes are written back as a whole. Delays are turned into absolute UTC times when an
 * entry is made, so a due time keeps its meaning across restarts. Nothing fires by itself: Poll
 * has to be called regularly, and it decides whether a shown entry is removed or moved to its next
 * time.
 */
#include "platform/DesktopLocalNotifications.h"

#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/io/Programs.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Platform {

namespace {

using Millis = std::chrono::milliseconds;
using Time = std::chrono::sys_time<Millis>;

// Bounds both the list in memory and what Read accepts from a file.
constexpr std::size_t kMaxPending = 64;
constexpr std::size_t kMaxText = 4000;

Time Now() {
    return Engine::Clock::UtcNow();
}

// Milliseconds since the 1970 epoch. Read turns the number back into a Time, so both sides must
// keep the same unit.
std::int64_t Stamp(Time time) {
    return time.time_since_epoch().count();
}

}  // namespace

DesktopLocalNotifications::DesktopLocalNotifications()
    : DesktopLocalNotifications(Engine::Application::PersistentDataPath() / kFileName,
                                Engine::Programs::FindInPath("notify-send")) {}

DesktopLocalNotifications::DesktopLocalNotifications(std::filesystem::path file,
                                                     std::optional<std::filesystem::path> notifier)
    : file(std::move(file)), notifier(std::move(notifier)) {}

std::string DesktopLocalNotifications::Write(const std::vector<Pending>& list) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& entry : list) {
        array.push_back({{"id", entry.id},
                         {"due", Stamp(entry.due)},
                         {"title", entry.title},
                         {"message", entry.message},
                         {"interval", entry.interval.count()},
                         {"until", Stamp(entry.until)}});
    }
    return array.dump();
}

std::vector<DesktopLocalNotifications::Pending> DesktopLocalNotifications::Read(
    std::string_view text) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value and
    // is reported with the same std::invalid_argument as a text that is not an array.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_array()) {
        throw std::invalid_argument("not a JSON array");
    }
    std::vector<Pending> list;
    for (const auto& element : document) {
        // Entries past the 64th are ignored unchecked, so a malformed one there does not reject
        // the list.
        if (list.size() == kMaxPending) {
            break;
        }
        // An element that is not an object takes the same path as a missing field. The id is read
        // first, so such an element is rejected before the text fields are looked up.
        const auto number = [&](const char* name) {
            const auto found = element.is_object() ? element.find(name) : element.end();
            if (found == element.end() || !found->is_number_integer()) {
                throw std::invalid_argument(std::string("an entry lacks the number \"") + name +
                                            "\"");
            }
            return found->get<std::int64_t>();
        };
        const auto words = [&](const char* name) {
            const auto found = element.find(name);
            if (found == element.end() || !found->is_string()) {
                throw std::invalid_argument(std::string("an entry lacks the text \"") + name +
                                            "\"");
            }
            return found->get<std::string>().substr(0, kMaxText);
        };
        Pending entry;
        const std::int64_t id = number("id");
        // Checked in 64 bits before narrowing: 4294967296 would otherwise turn into id 0 and
        // collide with a real one.
        if (id < 0 || id > std::numeric_limits<std::uint32_t>::max()) {
            throw std::invalid_argument("an id is out of range");
        }
        entry.id = static_cast<std::uint32_t>(id);
        entry.due = Time{Millis{number("due")}};
        entry.title = words("title");
        entry.message = words("message");
        // A negative interval becomes 0, which Poll takes as "show once".
        entry.interval = Millis{std::max<std::int64_t>(0, number("interval"))};
        entry.until = Time{Millis{number("until")}};
        list.push_back(std::move(entry));
    }
    return list;
}

void DesktopLocalNotifications::Load() {
    if (loaded) {
        return;
    }
    // Set before the file is touched, so a missing or unreadable file is not tried again at each
    // later call.
    loaded = true;
    if (!Engine::Files::Exists(file)) {
        return;
    }
    try {
        pending = Read(Engine::Files::ReadText(file));
    } catch (const std::exception& e) {
        Engine::Log::Warning("The pending notifications in " + file.string() +
                             " cannot be read and are dropped: " + e.what());
        pending.clear();
        // Replaces the unreadable text with an empty array, so the next start does not meet it
        // again.
        Save();
    }
}

// A failed write is logged and goes no further. The list in memory stays valid, and the next
// change writes all of it again.
void DesktopLocalNotifications::Save() const {
    try {
        Engine::Files::WriteText(file, Write(pending));
    } catch (const std::exception& e) {
        Engine::Log::Warning("The pending notifications cannot be written: " +
                             std::string(e.what()));
    }
}

void DesktopLocalNotifications::Add(Pending entry) {
    Load();
    // A new entry replaces the one with the same id. Removing the old one first frees its place,
    // so a full list of 64 still takes a new version of an id it holds, while an unknown id is
    // dropped.
    std::erase_if(pending, [&](const Pending& p) { return p.id == entry.id; });
    if (pending.size() < kMaxPending) {
        pending.push_back(std::move(entry));
    }
    Save();
}

void DesktopLocalNotifications::SendOnce(const LocalNotification& notification) {
    const Time due = Now() + std::max(Millis{0}, notification.delay);
    Add({notification.id, due, notification.title.substr(0, kMaxText),
         notification.message.substr(0, kMaxText), Millis{0}, due});
}

void DesktopLocalNotifications::SendRepeating(const LocalNotification& notification,
                                              Millis interval, Millis timeout) {
    const Time due = Now() + std::max(Millis{0}, notification.delay);
    // A timeout of zero or less means no end. Otherwise it counts from this call, not from the
    // first showing: with a delay of 10 s, an interval of 10 s and a timeout of 25 s, the entry is
    // due at 10 s and 20 s, and 30 s is past the end.
    const Time until = timeout > Millis{0} ? Now() + timeout : Time::max();
    Add({notification.id, due, notification.title.substr(0, kMaxText),
         notification.message.substr(0, kMaxText), std::max(Millis{0}, interval), until});
}

void DesktopLocalNotifications::Cancel(std::uint32_t id) {
    Load();
    const auto before = pending.size();
    std::erase_if(pending, [&](const Pending& p) { return p.id == id; });
    // Saving is skipped only when nothing was removed, the list is empty and there is no file, so
    // a cancel on a fresh data folder does not create one.
    if (pending.size() != before || !pending.empty() || Engine::Files::Exists(file)) {
        Save();
    }
}

void DesktopLocalNotifications::Poll() {
    Load();
    if (pending.empty()) {
        return;
    }
    const Time now = Now();
    bool changed = false;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->due > now) {
            ++it;
            continue;
        }
        Show(*it);
        changed = true;
        // The next time is counted from the old due time, not from now, so the rhythm does not
        // drift. An entry is shown at most once per Poll: due at 10 s with an interval of 10 s and
        // polled at 35 s, it is shown, becomes due at 20 s and is shown again at the next Poll.
        if (it->interval > Millis{0} && it->due + it->interval <= it->until) {
            it->due += it->interval;
            ++it;
        } else {
            it = pending.erase(it);
        }
    }
    if (changed) {
        Save();
    }
}

void DesktopLocalNotifications::Show(const Pending& entry) const {
    // The "--" ends the options, so a title beginning with a dash is still taken as text. The log
    // is used both when there is no program and when starting it fails.
    if (!notifier ||
        !Engine::Programs::StartDetached(*notifier, {"--", entry.title, entry.message})) {
        Engine::Log::Info("Notification: " + entry.title + " - " + entry.message);
    }
}

}  // namespace Platform
