#pragma once

#include "foundation/modules/Checksum/ChecksumEntry.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Modules::ChecksumChecker {

/// The ordered registry of expected checksums.
class Checksums {
public:
    class ChecksumsException : public std::runtime_error {
    public:
        explicit ChecksumsException(const std::string& message) : std::runtime_error(message) {}
    };

    Checksums() = default;
    /// Reads the registry's JSON form; a text that is not that form throws ChecksumsException.
    explicit Checksums(std::string_view json);

    void Add(ChecksumEntry entry) { entries.push_back(std::move(entry)); }
    void Remove(const ChecksumEntry& entry);
    [[nodiscard]] bool Contains(const ChecksumEntry& entry) const;
    [[nodiscard]] bool Contains(const std::string& identifier) const;
    void Clear() { entries.clear(); }
    [[nodiscard]] const ChecksumEntry* GetById(std::string_view id) const;
    [[nodiscard]] const ChecksumEntry* GetByUrl(std::string_view url) const;

    /// {"entries": [{"Identifier", "Checksum", "FileUrl", "Algorithm"}, ...]}, indented.
    [[nodiscard]] std::string ToJson() const;
    [[nodiscard]] const std::vector<ChecksumEntry>& Entries() const { return entries; }

private:
    std::vector<ChecksumEntry> entries;
};

}  // namespace Orvane::Modules::ChecksumChecker
