/*
 * Looks up members of a shared JsonObject by identifier and converts them according to the type
 * they hold. Every lookup goes through JsonObject::At, which throws std::out_of_range for a
 * missing key. Unlike the getters of JsonObject, the numeric and boolean conversions throw instead
 * of falling back to a default. Subtables share the nested object with their parent, and JSON
 * output is left to Json::encode.
 */
#include "foundation/json/workaround/JsonTable.h"

#include "foundation/json/workaround/Json.h"

#include <cmath>
#include <stdexcept>

namespace JsonWorkaround {

namespace {

// Marked noreturn so that callers returning a value can end with this call and need no return
// after it.
[[noreturn]] void NotConvertible(const char* kind) {
    throw std::invalid_argument(std::string("The value does not convert to ") + kind);
}

}  // namespace

// A null pointer is replaced by an empty object, so the other methods can use the member without a
// null check. In the initializer, object in the parentheses is the parameter, not the member.
JsonTable::JsonTable(std::shared_ptr<JsonObject> object)
    : object(object ? std::move(object) : std::make_shared<JsonObject>()) {}

JsonTable JsonTable::GetSubtable(const std::string& identifier) const {
    const auto* table = std::get_if<std::shared_ptr<JsonObject>>(&object->At(identifier));
    // Two cases fail here: a member of another type, and an object member whose shared pointer is
    // null.
    if (table == nullptr || !*table) {
        NotConvertible("a table");
    }
    return JsonTable(*table);
}

std::shared_ptr<JsonArray> JsonTable::ToArray(const std::string& identifier) const {
    const auto* array = std::get_if<std::shared_ptr<JsonArray>>(&object->At(identifier));
    if (array == nullptr || !*array) {
        NotConvertible("an array");
    }
    return *array;
}

bool JsonTable::IsArray(const std::string& identifier) const {
    const auto* array = std::get_if<std::shared_ptr<JsonArray>>(&object->At(identifier));
    return array != nullptr && *array;
}

bool JsonTable::IsTable(const std::string& identifier) const {
    const auto* table = std::get_if<std::shared_ptr<JsonObject>>(&object->At(identifier));
    return table != nullptr && *table;
}

std::int32_t JsonTable::ToInt(const std::string& identifier) const {
    const JsonValue& value = object->At(identifier);
    double number = 0.0;
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        number = static_cast<double>(*i);
    } else if (const auto* d = std::get_if<double>(&value)) {
        number = std::nearbyint(*d);  // to the nearest, a tie to the even one
    } else if (const auto* b = std::get_if<bool>(&value)) {
        number = *b ? 1.0 : 0.0;
    } else if (const auto* s = std::get_if<std::string>(&value)) {
        // std::stoi throws its own exceptions: std::invalid_argument when the text has no leading
        // number and std::out_of_range when the number does not fit an int.
        number = static_cast<double>(std::stoi(*s));
    } else {
        NotConvertible("an integer");
    }
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // rejected too. The test follows the rounding: 2147483647.4 becomes 2147483647 and passes,
    // while 2147483647.5 becomes 2147483648 and throws.
    if (!(number >= -2147483648.0 && number <= 2147483647.0)) {
        throw std::overflow_error("The value is too large for an integer");
    }
    return static_cast<std::int32_t>(number);
}

double JsonTable::ToDouble(const std::string& identifier) const {
    const JsonValue& value = object->At(identifier);
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        return static_cast<double>(*i);
    }
    if (const auto* d = std::get_if<double>(&value)) {
        return *d;
    }
    if (const auto* b = std::get_if<bool>(&value)) {
        return *b ? 1.0 : 0.0;
    }
    if (const auto* s = std::get_if<std::string>(&value)) {
        return std::stod(*s);
    }
    NotConvertible("a number");
}

bool JsonTable::ToBoolean(const std::string& identifier) const {
    const JsonValue& value = object->At(identifier);
    if (const auto* b = std::get_if<bool>(&value)) {
        return *b;
    }
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        return *i != 0;
    }
    if (const auto* d = std::get_if<double>(&value)) {
        return *d != 0.0;
    }
    // Just these four spellings convert. Other texts, "1" and "TRUE" among them, fall through to
    // the failure below.
    if (const auto* s = std::get_if<std::string>(&value)) {
        if (*s == "True" || *s == "true") {
            return true;
        }
        if (*s == "False" || *s == "false") {
            return false;
        }
    }
    NotConvertible("a boolean");
}

std::string JsonTable::ToString(const std::string& identifier) const {
    return TextOf(object->At(identifier));
}

std::int32_t JsonTable::ToInt() const {
    NotConvertible("an integer");
}
double JsonTable::ToDouble() const {
    NotConvertible("a number");
}
bool JsonTable::ToBoolean() const {
    NotConvertible("a boolean");
}

std::string JsonTable::ToJson() const {
    return Json::encode(object);
}

std::string JsonTable::ToJson(const std::string& identifier) const {
    const JsonValue& value = object->At(identifier);
    if (std::holds_alternative<std::shared_ptr<JsonObject>>(value) ||
        std::holds_alternative<std::string>(value) || std::holds_alternative<bool>(value)) {
        return Json::encode(value);
    }
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        // Whole numbers are stored with 64 bits, but those outside the 32-bit range are not
        // written: 2147483647 is encoded, 2147483648 gives the empty text. Decimals, arrays and
        // none end there as well.
        if (*i >= INT32_MIN && *i <= INT32_MAX) {
            return Json::encode(value);
        }
    }
    return {};
}

}  // namespace JsonWorkaround
