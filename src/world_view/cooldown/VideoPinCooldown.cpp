/*
 * Keeps the video pin's cooldown end as text in the save store and decides whether that moment has
 * passed. The check hands the stored text to the parser, which tries each accepted form on the
 * whole string through a small forward-only cursor; every form ends in one shared range check that
 * builds the UTC moment. Text that no form accepts counts as passed and is logged once, tracked by
 * a flag that the next write clears.
 */
#include "world_view/cooldown/VideoPinCooldown.h"

#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "foundation/modules/SaveLoad/ISaveLoadModule.h"

#include <string>

namespace QueloHospitalMobile::Hospital::UI::VideoPinCooldown {

namespace {

bool loggedUnreadable = false;
const Engine::JoinReset joined([] { loggedUnreadable = false; });

// Reads the text left to right; every step fails (and leaves `ok` false) on anything else.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text(text) {}

    // Between `min` and `max` decimal digits.
    bool Number(int min, int max, int& out) {
        int digits = 0;
        int value = 0;
        // Stopping at `max` bounds the value too: no caller asks for more than four digits, so
        // 9999 is the largest. Further digits are left for the next step to refuse; a two-digit
        // read of "123" gives 12 and leaves the 3.
        while (digits < max && at < text.size() && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + (text[at] - '0');
            ++at;
            ++digits;
        }
        out = value;
        return digits >= min;
    }
    bool Char(char c) {
        // A mismatch leaves the position alone, so an optional character can be tried and its
        // result ignored.
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    bool Word(std::string_view word) {
        if (text.substr(at, word.size()) == word) {
            at += word.size();
            return true;
        }
        return false;
    }
    [[nodiscard]] bool AtEnd() const { return at == text.size(); }
    void Fraction() {
        if (Char('.')) {
            while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                ++at;
            }
        }
    }

private:
    std::string_view text;
    std::size_t at = 0;
};

std::optional<Engine::UtcTime> Moment(int year, int month, int day, int hour, int minute,
                                      int second) {
    using namespace std::chrono;
    // The time parts need no lower bound, as the cursor reads no minus sign. A leap second (60) is
    // refused.
    if (year < 1 || year > 9999 || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year{year},
                              std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // Catches months outside 1 to 12 and days the month lacks: 30 February is refused, 29 February
    // passes only in a leap year.
    if (!date.ok()) {
        return std::nullopt;
    }
    return Engine::UtcTime{sys_days{date} + hours{hour} + minutes{minute} + seconds{second}};
}

std::optional<Engine::UtcTime> Iso(std::string_view text) {
    Cursor c(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!(c.Number(4, 4, year) && c.Char('-') && c.Number(2, 2, month) && c.Char('-') &&
          c.Number(2, 2, day) && c.Char('T') && c.Number(2, 2, hour) && c.Char(':') &&
          c.Number(2, 2, minute) && c.Char(':') && c.Number(2, 2, second))) {
        return std::nullopt;
    }
    c.Fraction();
    (void)c.Char('Z');
    // Text left over refuses the whole, so an offset such as "+02:00" is not silently read as UTC.
    return c.AtEnd() ? Moment(year, month, day, hour, minute, second) : std::nullopt;
}

// "M/d/yyyy h:mm:ss AM": the hour of a twelve-hour clock, 12 AM being midnight.
std::optional<Engine::UtcTime> TwelveHour(std::string_view text) {
    Cursor c(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!(c.Number(1, 2, month) && c.Char('/') && c.Number(1, 2, day) && c.Char('/') &&
          c.Number(4, 4, year) && c.Char(' ') && c.Number(1, 2, hour) && c.Char(':') &&
          c.Number(2, 2, minute) && c.Char(':') && c.Number(2, 2, second) && c.Char(' '))) {
        return std::nullopt;
    }
    // A failed word does not advance, so AM is tried at the same place.
    const bool pm = c.Word("PM");
    if (!pm && !c.Word("AM")) {
        return std::nullopt;
    }
    if (!c.AtEnd() || hour < 1 || hour > 12) {
        return std::nullopt;
    }
    // 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13. The range check has to come first, or an
    // hour of 13 would fold to 1.
    hour = hour % 12 + (pm ? 12 : 0);
    return Moment(year, month, day, hour, minute, second);
}

// "dd.MM.yyyy HH:mm:ss" with the separator given.
std::optional<Engine::UtcTime> DayFirst(std::string_view text, char separator) {
    Cursor c(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!(c.Number(2, 2, day) && c.Char(separator) && c.Number(2, 2, month) && c.Char(separator) &&
          c.Number(4, 4, year) && c.Char(' ') && c.Number(2, 2, hour) && c.Char(':') &&
          c.Number(2, 2, minute) && c.Char(':') && c.Number(2, 2, second) && c.AtEnd())) {
        return std::nullopt;
    }
    return Moment(year, month, day, hour, minute, second);
}

}  // namespace

std::optional<Engine::UtcTime> Parse(std::string_view text) {
    if (auto iso = Iso(text)) {
        return iso;
    }
    // "05/06/2026 10:15:00 AM" is 6 May, since only this form takes the suffix; without it the
    // same digits fall through to the day-first form and mean 5 June.
    if (auto twelve = TwelveHour(text)) {
        return twelve;
    }
    for (const char separator : {'.', '/', '-'}) {
        if (auto moment = DayFirst(text, separator)) {
            return moment;
        }
    }
    return std::nullopt;
}

bool HasPassed(Orvane::Modules::SaveLoad::ISaveLoadModule& store, Engine::UtcTime now) {
    const std::string text = store.Get<std::string>(kKey, Engine::UtcText(now));
    const auto end = Parse(text);
    if (!end) {
        if (!loggedUnreadable) {
            loggedUnreadable = true;
            // At most 40 characters of the saved text are quoted, which keeps the log line short
            // however long the text is.
            Engine::Log::Warning("[PinFactory: the saved \"" + std::string(kKey) + "\" \"" +
                                 text.substr(0, 40) +
                                 "\" is no moment; the video pin's cooldown counts as passed]");
        }
        return true;
    }
    return *end <= now;
}

void Write(Orvane::Modules::SaveLoad::ISaveLoadModule& store, Engine::UtcTime end) {
    store.Set<std::string>(kKey, Engine::UtcText(end));
    loggedUnreadable = false;
}

}  // namespace QueloHospitalMobile::Hospital::UI::VideoPinCooldown
