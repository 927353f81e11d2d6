#pragma once

#include "engine/json/JsonFields.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

/// Plain records to and from JSON text by their described fields (see JsonFields).
class JsonSerializer {
public:
    /// The record as text, compact or indented by four spaces. The before-write hook runs on
    /// the record itself when it is passed mutable, on a copy when it is passed const.
    template <typename R>
    requires JsonRecord<std::remove_cvref_t<R>>
    [[nodiscard]] static std::string ToJson(R&& record, bool indented = false) {
        return Json::Dump(JsonFields<std::remove_cvref_t<R>>::Get().Write(record), indented);
    }
    template <JsonRecord T>
    [[nodiscard]] static JsonValue ToValue(const T& record) {
        return JsonFields<T>::Get().Write(record);
    }

    /// A new record from text: fields not in the text keep their defaults.
    /// Throws JsonException on malformed text or a member of the wrong type.
    template <JsonRecord T>
    [[nodiscard]] static T FromJson(std::string_view text, std::string_view source = "JSON") {
        T record{};
        FromJsonOverwrite(text, record, source);
        return record;
    }
    /// Reads the text into an existing record: only members present in the text change.
    /// On an error a copyable record is left as it was.
    template <JsonRecord T>
    static void FromJsonOverwrite(std::string_view text, T& record,
                                  std::string_view source = "JSON") {
        const JsonValue value = Json::Parse(text, source);
        if constexpr (std::is_copy_assignable_v<T>) {
            T copy = record;
            FromValue(value, copy, source);
            record = std::move(copy);
        } else {
            FromValue(value, record, source);
        }
    }
    template <JsonRecord T>
    static void FromValue(const JsonValue& value, T& record, std::string_view source = "JSON") {
        JsonFields<T>::Get().Read(value, record, std::string(source));
    }
};

}  // namespace Engine
