#pragma once

#include "engine/json/Json.h"
#include "engine/json/JsonException.h"

#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

template <typename T>
class JsonFields;

/// A record type describes its members with `static void Describe(Engine::JsonFields<T>& f)`.
/// Types that cannot have that member specialise JsonDescribe<T> with the same function instead.
template <typename T>
struct JsonDescribe {};

template <typename T>
concept JsonRecord = requires(JsonFields<T>& f) {
    T::Describe(f);
}
|| requires(JsonFields<T>& f) {
    JsonDescribe<T>::Describe(f);
};

/// How one field type is read and written. Specialise for further value types.
/// Read throws JsonException naming `path` when the JSON type does not fit.
template <typename T, typename Enable = void>
struct JsonValueTraits;

namespace Detail {
[[noreturn]] inline void JsonTypeError(const std::string& path, const char* expected,
                                       const JsonValue& found) {
    throw JsonException(path + ": expected " + expected + ", found " + Json::TypeName(found));
}
}  // namespace Detail

template <>
struct JsonValueTraits<bool> {
    static JsonValue Write(bool v) { return v; }
    static void Read(const JsonValue& j, bool& v, const std::string& path) {
        if (!j.is_boolean()) {
            Detail::JsonTypeError(path, "a boolean", j);
        }
        v = j.get<bool>();
    }
};

template <typename T>
struct JsonValueTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static JsonValue Write(T v) { return v; }
    static void Read(const JsonValue& j, T& v, const std::string& path) {
        if (j.is_number_integer()) {
            // Both signed and unsigned JSON integers must fit the field.
            if (j.is_number_unsigned()) {
                const auto u = j.get<std::uint64_t>();
                if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                    throw JsonException(path + ": number " + std::to_string(u) +
                                        " is out of range");
                }
                v = static_cast<T>(u);
                return;
            }
            const auto s = j.get<std::int64_t>();
            if (!std::in_range<T>(s)) {
                throw JsonException(path + ": number " + std::to_string(s) + " is out of range");
            }
            v = static_cast<T>(s);
            return;
        }
        if (j.is_number_float()) {
            // 3.0 is accepted for an integer field, 3.5 is not.
            // Bounds as exact doubles: min is 0 or a power of two, 2^digits is one past max.
            const double d = j.get<double>();
            const double lowest = static_cast<double>(std::numeric_limits<T>::min());
            const double pastMax = std::ldexp(1.0, std::numeric_limits<T>::digits);
            if (std::trunc(d) != d || !(d >= lowest && d < pastMax)) {
                throw JsonException(path + ": expected an integer, found " + Json::Dump(j));
            }
            v = static_cast<T>(d);
            return;
        }
        Detail::JsonTypeError(path, "an integer", j);
    }
};

template <>
struct JsonValueTraits<float> {
    static JsonValue Write(float v) { return Json::FromFloat(v); }
    static void Read(const JsonValue& j, float& v, const std::string& path) {
        if (!j.is_number()) {
            Detail::JsonTypeError(path, "a number", j);
        }
        const double d = j.get<double>();
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
            throw JsonException(path + ": number " + Json::Dump(j) + " is out of range");
        }
        v = static_cast<float>(d);
    }
};

template <>
struct JsonValueTraits<double> {
    static JsonValue Write(double v) { return v; }
    static void Read(const JsonValue& j, double& v, const std::string& path) {
        if (!j.is_number()) {
            Detail::JsonTypeError(path, "a number", j);
        }
        v = j.get<double>();
    }
};

template <>
struct JsonValueTraits<std::string> {
    static JsonValue Write(const std::string& v) { return v; }
    static void Read(const JsonValue& j, std::string& v, const std::string& path) {
        if (!j.is_string()) {
            Detail::JsonTypeError(path, "a string", j);
        }
        v = j.get<std::string>();
    }
};

/// Enums are stored as their number.
template <typename T>
struct JsonValueTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    using Underlying = std::underlying_type_t<T>;
    static JsonValue Write(T v) { return static_cast<Underlying>(v); }
    static void Read(const JsonValue& j, T& v, const std::string& path) {
        Underlying u{};
        JsonValueTraits<Underlying>::Read(j, u, path);
        v = static_cast<T>(u);
    }
};

template <typename E>
struct JsonValueTraits<std::vector<E>> {
    static JsonValue Write(const std::vector<E>& v) {
        JsonValue array = JsonValue::array();
        for (const E& e : v) {
            array.push_back(JsonValueTraits<E>::Write(e));
        }
        return array;
    }
    /// Replaces the whole list; elements start from their type's defaults.
    static void Read(const JsonValue& j, std::vector<E>& v, const std::string& path) {
        if (!j.is_array()) {
            Detail::JsonTypeError(path, "an array", j);
        }
        std::vector<E> out;
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            E e{};
            const JsonValue& item = j[i];
            if (!item.is_null()) {
                JsonValueTraits<E>::Read(item, e, path + "[" + std::to_string(i) + "]");
            }
            out.push_back(std::move(e));
        }
        v = std::move(out);
    }
};

/// The member list of one record type, built once from its Describe.
template <typename T>
class JsonFields {
public:
    /// A member stored under exactly `name`; members are written in the order described.
    /// The member may belong to a base class of the record.
    template <typename M, typename C>
    requires std::is_base_of_v<C, T> JsonFields& Field(std::string name, M C::*member) {
        entries.push_back(
            Entry{std::move(name),
                  [member](const T& record) { return JsonValueTraits<M>::Write(record.*member); },
                  [member](T& record, const JsonValue& j, const std::string& path) {
                      JsonValueTraits<M>::Read(j, record.*member, path);
                  }});
        return *this;
    }
    /// Runs on the record before its members are written (e.g. to fill lists from a map).
    JsonFields& BeforeWrite(void (T::*hook)()) {
        beforeWrite = hook;
        return *this;
    }
    /// Runs on the record after its members were read.
    JsonFields& AfterRead(void (T::*hook)()) {
        afterRead = hook;
        return *this;
    }

    /// The fields of T, described on first use.
    [[nodiscard]] static const JsonFields& Get() {
        static const JsonFields fields = [] {
            JsonFields f;
            if constexpr (requires { JsonDescribe<T>::Describe(f); }) {
                JsonDescribe<T>::Describe(f);
            } else {
                T::Describe(f);
            }
            return f;
        }();
        return fields;
    }

// GCC follows a member-function pointer's virtual path even for classes without virtual
// functions, and on records smaller than a pointer it warns that the hook reads past them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
    [[nodiscard]] JsonValue Write(T& record) const {
        if (beforeWrite != nullptr) {
            (record.*beforeWrite)();
        }
        return WriteMembers(record);
    }

    [[nodiscard]] JsonValue Write(const T& record) const {
        if (beforeWrite != nullptr) {
            if constexpr (std::is_copy_constructible_v<T>) {
                T copy = record;  // the hook may change the record; a const one is left alone
                (copy.*beforeWrite)();
                return WriteMembers(copy);
            } else {
                throw JsonException("a record with a before-write hook must be written mutable");
            }
        }
        return WriteMembers(record);
    }

    /// Members by exact name; missing ones and nulls keep their value, unknown ones are ignored.
    void Read(const JsonValue& j, T& record, const std::string& path) const {
        if (!j.is_object()) {
            Detail::JsonTypeError(path, "an object", j);
        }
        for (const Entry& e : entries) {
            const auto it = j.find(e.name);
            if (it != j.end() && !it->is_null()) {
                e.read(record, *it, path.empty() ? e.name : path + "." + e.name);
            }
        }
        if (afterRead != nullptr) {
            (record.*afterRead)();
        }
    }
#pragma GCC diagnostic pop

private:
    struct Entry {
        std::string name;
        std::function<JsonValue(const T&)> write;
        std::function<void(T&, const JsonValue&, const std::string&)> read;
    };

    [[nodiscard]] JsonValue WriteMembers(const T& record) const {
        JsonValue object = JsonValue::object();
        for (const Entry& e : entries) {
            object[e.name] = e.write(record);
        }
        return object;
    }

    std::vector<Entry> entries;
    void (T::*beforeWrite)() = nullptr;
    void (T::*afterRead)() = nullptr;
};

/// Nested records are JSON objects.
template <JsonRecord T>
struct JsonValueTraits<T> {
    static JsonValue Write(const T& v) { return JsonFields<T>::Get().Write(v); }
    static void Read(const JsonValue& j, T& v, const std::string& path) {
        JsonFields<T>::Get().Read(j, v, path);
    }
};

}  // namespace Engine
