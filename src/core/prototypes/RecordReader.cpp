/*
 * Turns JSON text into checked C++ values in two steps. ParseShallowJson parses a document under a
 * depth limit, and the Field overloads then copy single members of a record into typed variables.
 * Each overload finds its value through Member, checks the JSON kind and reports a mismatch
 * through Fail, which throws.
 */
#include "core/prototypes/RecordReader.h"

#include "core/exceptions/PrototypesException.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace QueloHospitalMobile::Prototype {

namespace {

// Treats null like a missing member. The pointer leads into the object itself, so nothing is
// copied and it must not outlive that object.
const nlohmann::json* Member(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) {
        return nullptr;
    }
    return &*it;
}

[[noreturn]] void Fail(const char* name, const char* expected) {
    throw Exception::PrototypesException(std::string("member \"") + name + "\" must be " +
                                         expected);
}

bool ToInt(const nlohmann::json& value, int& out) {
    // The unsigned case comes first because is_number_integer is true for unsigned values as well,
    // and a huge one would not fit the signed type below. 2147483647 passes and 2147483648 is
    // refused; 3.0 is stored as a float and is refused too.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

}  // namespace

nlohmann::json ParseShallowJson(std::string_view text) {
    return nlohmann::json::parse(
        text.begin(), text.end(), [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            // Depth 64 still passes and 65 throws, which stops the parse at once. Returning true
            // tells the parser to keep the element.
            if (depth > kMaxJsonDepth) {
                throw Exception::PrototypesException("the JSON nests deeper than " +
                                                     std::to_string(kMaxJsonDepth) + " levels");
            }
            return true;
        });
}

void RecordReader::Field(const char* name, int& out) const {
    if (const auto* value = Member(object, name)) {
        if (!ToInt(*value, out)) {
            Fail(name, "a 32-bit integer");
        }
    }
}

void RecordReader::Field(const char* name, float& out) const {
    if (const auto* value = Member(object, name)) {
        if (!value->is_number()) {
            Fail(name, "a number");
        }
        const double v = value->get<double>();
        // Checked as a double, before the cast: 1e39 is a valid double but too large for a float.
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
            Fail(name, "a number in single-precision range");
        }
        out = static_cast<float>(v);
    }
}

void RecordReader::Field(const char* name, bool& out) const {
    if (const auto* value = Member(object, name)) {
        // The numbers 0 and 1 are not accepted as booleans.
        if (!value->is_boolean()) {
            Fail(name, "true or false");
        }
        out = value->get<bool>();
    }
}

void RecordReader::Field(const char* name, std::string& out) const {
    if (const auto* value = Member(object, name)) {
        if (!value->is_string()) {
            Fail(name, "a string");
        }
        out = value->get_ref<const std::string&>();
    }
}

void RecordReader::Field(const char* name, std::vector<std::string>& out) const {
    if (const auto* value = Member(object, name)) {
        if (!value->is_array()) {
            Fail(name, "an array of strings");
        }
        // Cleared only once an array is present, so a missing member keeps the defaults and a
        // present one replaces them.
        out.clear();
        out.reserve(value->size());
        for (const auto& item : *value) {
            // A null inside the array fails, unlike a null member.
            if (!item.is_string()) {
                Fail(name, "an array of strings");
            }
            out.push_back(item.get_ref<const std::string&>());
        }
    }
}

void RecordReader::Field(const char* name, std::vector<int>& out) const {
    if (const auto* value = Member(object, name)) {
        if (!value->is_array()) {
            Fail(name, "an array of integers");
        }
        out.clear();
        out.reserve(value->size());
        for (const auto& item : *value) {
            int v = 0;
            if (!ToInt(item, v)) {
                Fail(name, "an array of 32-bit integers");
            }
            out.push_back(v);
        }
    }
}

}  // namespace QueloHospitalMobile::Prototype
