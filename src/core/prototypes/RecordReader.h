#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace QueloHospitalMobile::Prototype {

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
