#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace QueloHospitalMobile::Prototype {

/// How deep the static data and the service answers about it may nest. A table record is an
/// object in an array with arrays of texts inside, a few levels; a document nested deeper is
/// refused while it is parsed, because printing or comparing it recurses once per level.
inline constexpr int kMaxJsonDepth = 64;

/// Parses a downloaded or shipped JSON text, refusing one nested deeper than kMaxJsonDepth.
/// Fails with the parser's error for malformed text.
[[nodiscard]] nlohmann::json ParseShallowJson(std::string_view text);

/// Reads the members of one table record by exact name. A missing member (or null) keeps the
/// field's default, members nobody asks for are ignored, and a member of the wrong JSON kind
/// fails with a message naming it.
class RecordReader {
public:
    explicit RecordReader(const nlohmann::json& object) : object(object) {}

    void Field(const char* name, int& out) const;
    void Field(const char* name, float& out) const;
    void Field(const char* name, bool& out) const;
    void Field(const char* name, std::string& out) const;
    void Field(const char* name, std::vector<std::string>& out) const;
    void Field(const char* name, std::vector<int>& out) const;

private:
    const nlohmann::json& object;
};

}  // namespace QueloHospitalMobile::Prototype
