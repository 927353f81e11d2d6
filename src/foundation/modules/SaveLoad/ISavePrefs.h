#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Orvane::Modules::SaveLoad {

/// The key-value preferences as the save store uses them: texts under keys, kept in memory until
/// flushed to storage as a whole.
class ISavePrefs {
public:
    virtual ~ISavePrefs() = default;

    [[nodiscard]] virtual bool HasKey(const std::string& key) const = 0;
    [[nodiscard]] virtual std::optional<std::string> GetString(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, std::string value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    [[nodiscard]] virtual std::vector<std::string> Keys() const = 0;
    /// Writes every preference to storage (temporary file, flush, rename). Throws on failure.
    virtual void Flush() = 0;

    /// The preferences as they are at one moment, to be written later.
    class Snapshot {
    public:
        virtual ~Snapshot() = default;
    };
    /// Takes the snapshot (main thread; cheap, nothing is written).
    [[nodiscard]] virtual std::shared_ptr<const Snapshot> TakeSnapshot() = 0;
    /// Writes `snapshot` to storage with `key` holding `value`, which was not known when it was
    /// taken. Called on the save's writer thread, one call at a time; storage never goes back
    /// to an older snapshot than one it already holds, and `key` keeps `value` until the main
    /// thread sets or deletes it. Throws on failure.
    virtual void WriteSnapshot(const Snapshot& snapshot, const std::string& key,
                               const std::string& value) {
        const LateValue late[] = {{key, value}};
        WriteSnapshot(snapshot, late);
    }
    /// A text made into the form storage keeps (any thread): a write hands it to storage and
    /// the main thread then takes the same one into memory (Adopt), so a long text is written
    /// and kept without a copy.
    class Made {
    public:
        virtual ~Made() = default;
        [[nodiscard]] virtual const std::string& Text() const = 0;
    };
    /// Makes `text`, the value of `key`, into what storage keeps; `encoded`, when not empty,
    /// is the text as a JSON string (quotes included), which storage may keep as the text's
    /// written form instead of escaping it. Any thread.
    [[nodiscard]] virtual std::shared_ptr<const Made> Make(const std::string& key, std::string text,
                                                           std::string encoded) const;
    /// A key's text known only after the snapshot was taken; `source`, when given, is an
    /// object whose text never changes that the text was made from (storage may keep what it
    /// made of the same source before instead of encoding the text again); `made`, when given,
    /// is the text as Make made it (`value` is its text).
    struct LateValue {
        const std::string& key;
        const std::string& value;
        std::shared_ptr<const void> source = nullptr;
        std::shared_ptr<const Made> made = nullptr;
    };
    /// As above, with every one of `values` (one call, one write to storage).
    virtual void WriteSnapshot(const Snapshot& snapshot, std::span<const LateValue> values) = 0;
    /// Sets `key` in memory to a value storage already holds (main thread): nothing new to write.
    virtual void Adopt(const std::string& key, std::string value) = 0;
    /// As above, with a value Make made.
    virtual void Adopt(const std::string& key, const std::shared_ptr<const Made>& made) {
        Adopt(key, made->Text());
    }
};

/// What Make gives when storage keeps texts as they are.
class PlainMadeText final : public ISavePrefs::Made {
public:
    explicit PlainMadeText(std::string text) : text(std::move(text)) {}
    [[nodiscard]] const std::string& Text() const override { return text; }

private:
    std::string text;
};

inline std::shared_ptr<const ISavePrefs::Made> ISavePrefs::Make(const std::string& /*key*/,
                                                                std::string text,
                                                                std::string /*encoded*/) const {
    return std::make_shared<const PlainMadeText>(std::move(text));
}

}  // namespace Orvane::Modules::SaveLoad
