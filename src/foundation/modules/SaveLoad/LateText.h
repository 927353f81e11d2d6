#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>

namespace Orvane::Modules::SaveLoad {

/// A text value made after it was set, from what `make` took when it was: whoever needs the text
/// first (the main thread reading the key, or the writer thread saving it) makes it, once, and
/// the other waits for it. `make` must use only what it holds, on any thread.
class LateText {
public:
    /// `encode`, when given, makes the same text as a JSON string (quotes included) from what
    /// it holds, by a faster way than escaping the text: the preferences' mirror is written so.
    explicit LateText(std::function<std::string()> make,
                      std::function<std::string()> encode = nullptr)
        : make(std::move(make)), encode(std::move(encode)) {}
    LateText(const LateText&) = delete;
    LateText& operator=(const LateText&) = delete;

    /// The text; made now unless it was already. A failure of `make` reaches the caller, and the
    /// next call tries again.
    [[nodiscard]] const std::string& Text() const {
        // A plain lock rather than a once flag: a making that fails must leave the next caller
        // free to try again, which a once flag does not promise everywhere (the thread checker's
        // one waits for ever after an exception).
        std::lock_guard lock(mutex);
        if (!made) {
            text = make();
            make = nullptr;  // what it held goes with it
            made = true;
        }
        return text;
    }

    /// The text as a JSON string when an encoder was given, made anew by each call; else empty.
    /// A failure of the encoder reaches the caller.
    [[nodiscard]] std::string Encoded() const { return encode ? encode() : std::string(); }

private:
    mutable std::mutex mutex;
    mutable std::function<std::string()> make;
    const std::function<std::string()> encode;
    mutable std::string text;
    mutable bool made = false;
};

}  // namespace Orvane::Modules::SaveLoad
