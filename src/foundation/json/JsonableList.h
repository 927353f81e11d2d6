#pragma once

#include "foundation/json/Jsonable.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace Json {

/// A list of wrapped objects of any saved kinds, in order. Saved as {"jsonItems":[...]}.
class JsonableList {
public:
    JsonableList() = default;

    /// The wrapper at `index`; outside the list is an index failure.
    [[nodiscard]] Jsonable& Item(int index);
    [[nodiscard]] const Jsonable& Item(int index) const;
    [[nodiscard]] int Count() const { return static_cast<int>(jsonItems.size()); }

    /// Wraps `item` and appends it (no check for duplicates).
    void Add(JsonObject item);
    template <class T>
    requires std::is_base_of_v<JsonRecord, T>
    void Add(std::shared_ptr<T> record) {
        Add(JsonObject(std::static_pointer_cast<JsonRecord>(std::move(record))));
    }
    void Clear() { jsonItems.clear(); }

    [[nodiscard]] bool Contains(const JsonObject& item) const { return Find(item) >= 0; }
    /// The first wrapper whose object equals `item`, or none.
    [[nodiscard]] Jsonable* Get(const JsonObject& item);
    /// Removes the wrapper `Get` finds; false when there is none.
    bool Remove(const JsonObject& item);
    void RemoveAt(int index);

    /// The wrapped objects in order (not the wrappers).
    class ObjectRange {
    public:
        class Iterator {
        public:
            explicit Iterator(std::vector<Jsonable>::const_iterator at) : at(at) {}
            const JsonObject& operator*() const { return at->Object(); }
            Iterator& operator++() {
                ++at;
                return *this;
            }
            bool operator==(const Iterator& other) const { return at == other.at; }

        private:
            std::vector<Jsonable>::const_iterator at;
        };
        explicit ObjectRange(const std::vector<Jsonable>& items) : items(items) {}
        [[nodiscard]] Iterator begin() const { return Iterator(items.begin()); }
        [[nodiscard]] Iterator end() const { return Iterator(items.end()); }

    private:
        const std::vector<Jsonable>& items;
    };
    [[nodiscard]] ObjectRange Objects() const { return ObjectRange(jsonItems); }

    /// The first record that is a `T`, or none.
    template <class T>
    requires std::is_base_of_v<JsonRecord, T>
    [[nodiscard]] std::shared_ptr<T> GetItem() const {
        for (const Jsonable& wrapper : jsonItems) {
            if (auto typed = wrapper.As<T>()) {
                return typed;
            }
        }
        return nullptr;
    }

    /// Every record that is a `T`, in list order.
    template <class T>
    requires std::is_base_of_v<JsonRecord, T>
    [[nodiscard]] std::vector<std::shared_ptr<T>> GetItems() const {
        std::vector<std::shared_ptr<T>> items;
        for (const Jsonable& wrapper : jsonItems) {
            if (auto typed = wrapper.As<T>()) {
                items.push_back(std::move(typed));
            }
        }
        return items;
    }

    /// Appends to `list` each record of `GetItems<T>()` that the list does not already hold.
    template <class T>
    requires std::is_base_of_v<JsonRecord, T>
    void CopyTo(std::vector<std::shared_ptr<T>>& list) const {
        for (auto& item : GetItems<T>()) {
            bool present = false;
            for (const auto& held : list) {
                present = present || (held && held->Equals(*item));
            }
            if (!present) {
                list.push_back(std::move(item));
            }
        }
    }

    /// {"jsonItems":[...]}, each wrapper's content refreshed.
    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    /// Reads a list; every entry is rebuilt, any entry that fails fails the whole list.
    [[nodiscard]] static JsonableList FromJson(const nlohmann::ordered_json& json);
    /// Fails unless every entry is one of `Kinds`.
    template <class... Kinds>
    void RequireKinds() const {
        for (const Jsonable& wrapper : jsonItems) {
            wrapper.RequireKind<Kinds...>();
        }
    }

    /// As `FromJson`, with every entry required to be one of `Kinds`.
    template <class... Kinds>
    [[nodiscard]] static JsonableList FromJsonOf(const nlohmann::ordered_json& json) {
        JsonableList list = FromJson(json);
        list.RequireKinds<Kinds...>();
        return list;
    }

    std::vector<Jsonable> jsonItems;

private:
    [[nodiscard]] int Find(const JsonObject& item) const;
};

}  // namespace Json
