/*
 * Holds one registry record and compares records by identifier alone, so two with different
 * checksums can still be equal. That equality is what Checksums uses to find and remove entries.
 */
#pragma once

#include <string>

namespace Orvane::Modules::ChecksumChecker {

/// One expected checksum; entries are equal when their identifiers are.
class ChecksumEntry {
public:
    ChecksumEntry() = default;
    // The URL comes before the checksum here, although the members are declared the other way
    // round; all four are strings, so a swap would compile.
    ChecksumEntry(std::string identifier, std::string fileUrl, std::string checksum,
                  std::string algorithm)
        : Identifier(std::move(identifier)),
          Checksum(std::move(checksum)),
          FileUrl(std::move(fileUrl)),
          Algorithm(std::move(algorithm)) {}
    // For content without a file: FileUrl stays empty.
    ChecksumEntry(std::string identifier, std::string checksum, std::string algorithm)
        : ChecksumEntry(std::move(identifier), std::string(), std::move(checksum),
                        std::move(algorithm)) {}

    [[nodiscard]] bool operator==(const ChecksumEntry& other) const {
        return Identifier == other.Identifier;
    }
    [[nodiscard]] bool operator==(const std::string& identifier) const {
        return Identifier == identifier;
    }

    std::string Identifier;
    std::string Checksum;
    std::string FileUrl;
    std::string Algorithm;
};

}  // namespace Orvane::Modules::ChecksumChecker
