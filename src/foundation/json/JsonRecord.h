#pragma once

namespace Json {

/// Base of every saved record that a `Jsonable` can wrap, so one list can hold records of several
/// kinds and give each back as its own type.
class JsonRecord {
public:
    virtual ~JsonRecord() = default;

    /// The record's own equality for list searches: the same object unless a record says
    /// otherwise (character records compare by identifier).
    [[nodiscard]] virtual bool Equals(const JsonRecord& other) const { return this == &other; }
};

}  // namespace Json
