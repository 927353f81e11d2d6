#pragma once

#include "foundation/TypeName.h"
#include "foundation/json/JsonException.h"
#include "foundation/json/JsonRecord.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Json {

/// What a wrapper holds: a record (by reference, so later changes are saved) or a plain value.
using JsonObject =
    std::variant<std::monostate, std::shared_ptr<JsonRecord>, std::string, bool, char, std::int8_t,
                 std::uint8_t, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t,
                 std::int64_t, std::uint64_t, float, double>;

/// A wrapper's view of itself: the type it names and the object it holds.
class IJSon {
public:
    virtual ~IJSon() = default;
    /// The full name of the wrapped type, checked against the known types.
    [[nodiscard]] virtual std::string_view ReferencedType() const = 0;
    [[nodiscard]] virtual const JsonObject& Object() const = 0;
    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;
};

/// Any saved object together with the full name of its type, so a list of records of several
/// kinds reads back into objects of their own kinds. Saved as {"type":...,"content":...}, where a
/// record's content is its own JSON text and a plain value's content is its text form.
class Jsonable final : public IJSon {
public:
    /// Saved records nest (a room holds places that hold characters); deeper than this is refused.
    static constexpr int kMaxDepth = 8;

    /// An empty wrapper, as the reader makes it before filling it.
    Jsonable() = default;
    /// Wraps `item`; an empty object or record is refused with "Null is not valid!".
    explicit Jsonable(JsonObject item);
    template <class T>
    requires std::is_base_of_v<JsonRecord, T>
    explicit Jsonable(std::shared_ptr<T> record)
        : Jsonable(JsonObject(std::static_pointer_cast<JsonRecord>(std::move(record)))) {}
    explicit Jsonable(const char* text) : Jsonable(JsonObject(std::string(text))) {}

    [[nodiscard]] std::string_view ReferencedType() const override;
    /// Names another known type; the object is not changed.
    void SetReferencedType(std::string_view fullName);
    [[nodiscard]] const JsonObject& Object() const override { return myObject; }
    /// Replaces the object; the type name stays as it was.
    void SetObject(JsonObject item) { myObject = std::move(item); }

    [[nodiscard]] const std::string& Type() const { return type; }
    /// The text saved by the last serialisation (stale in between).
    [[nodiscard]] const std::string& Content() const { return content; }

    void OnBeforeSerialize() override { content = GetJsonString(); }
    /// Rebuilds the object from `type` and `content`; a name that is not known, or a content
    /// that does not read as its type, fails with `JsonException`.
    void OnAfterDeserialize() override;
    /// The content text of the wrapped object.
    [[nodiscard]] std::string GetJsonString() const;

    /// {"type":...,"content":...}, content refreshed first.
    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    /// Reads a wrapper and rebuilds its object.
    [[nodiscard]] static Jsonable FromJson(const nlohmann::ordered_json& json);

    /// The record as a `T`, or none when the wrapper holds something else.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> As() const {
        if (const auto* record = std::get_if<std::shared_ptr<JsonRecord>>(&myObject)) {
            return std::dynamic_pointer_cast<T>(*record);
        }
        return nullptr;
    }

    /// Whether the object is a `T` (a record type, possibly a base of the object's, or a plain
    /// value type).
    template <class T>
    [[nodiscard]] bool Is() const {
        if constexpr (std::is_base_of_v<JsonRecord, T>) {
            return As<T>() != nullptr;
        } else {
            return std::holds_alternative<T>(myObject);
        }
    }

    /// Whether the object is one of `Kinds`.
    template <class... Kinds>
    [[nodiscard]] bool IsOneOf() const {
        return (Is<Kinds>() || ...);
    }

    /// Fails unless the object is one of `Kinds`: a holder that expects a kind (a place holds
    /// character records) checks it after reading.
    template <class... Kinds>
    void RequireKind() const {
        if (!IsOneOf<Kinds...>()) {
            throw JsonException("The type '" + type + "' is not allowed here!");
        }
    }

    /// Reads a wrapper whose object must be one of `Kinds`; anything else is a load error.
    template <class... Kinds>
    [[nodiscard]] static Jsonable FromJsonOf(const nlohmann::ordered_json& json) {
        Jsonable wrapper = FromJson(json);
        wrapper.RequireKind<Kinds...>();
        return wrapper;
    }

    /// Equality of two wrapped objects: a record's own `Equals`, a plain value by value.
    [[nodiscard]] static bool ObjectsEqual(const JsonObject& a, const JsonObject& b);

    /// The saved name of an object's type; an unregistered record type is refused.
    [[nodiscard]] static std::string TypeNameOf(const JsonObject& item);

private:
    std::string type;
    // The text of the last serialisation; writing a record refreshes it, even through const.
    mutable std::string content;
    JsonObject myObject;
};

}  // namespace Json
