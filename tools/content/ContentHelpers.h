#pragma once

// Small helpers shared by the validator's source files: the game's own text conversions
// (currencies, ages, lower case) as the content must satisfy them.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace QueloTools::Content {

inline std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

inline const std::vector<std::string>& CurrencyNames() {
    static const std::vector<std::string> names = {"Experience", "HardCurrency", "SoftCurrency",
                                                   "Books", "Euro"};
    return names;
}

/// A currency enum name matched without regard to case (rooms, processes, upgrades, rewards).
inline bool IsEnumCurrency(const std::string& text) {
    for (const auto& name : CurrencyNames()) {
        if (Lower(name) == Lower(text)) {
            return true;
        }
    }
    return false;
}

/// A currency name matched exactly (quest and quest-goal rewards).
inline bool IsExactCurrency(const std::string& text) {
    const auto& names = CurrencyNames();
    return std::find(names.begin(), names.end(), text) != names.end();
}

/// The looser currency text of level and achievement rewards: an enum name, or sc, hc, xp, book.
inline bool IsCurrencyText(const std::string& text) {
    const auto lower = Lower(text);
    return IsEnumCurrency(text) || lower == "sc" || lower == "hc" || lower == "xp" ||
           lower == "book";
}

/// The offer's price currency: "HC", "SC", "books" and "Books" exactly, else an enum name.
inline bool IsOfferCurrency(const std::string& text) {
    return text == "HC" || text == "SC" || text == "books" || text == "Books" ||
           IsEnumCurrency(text);
}

inline std::string OfferCurrency(const std::string& text) {
    if (text == "HC") {
        return "HardCurrency";
    }
    if (text == "SC") {
        return "SoftCurrency";
    }
    for (const auto& name : CurrencyNames()) {
        if (Lower(name) == Lower(text)) {
            return name;
        }
    }
    return text;
}

/// A patient age text the game understands (a, c, adult, child in any case).
inline bool IsAge(const std::string& text) {
    const auto lower = Lower(text);
    return lower == "a" || lower == "c" || lower == "adult" || lower == "child";
}

inline std::optional<int> ParseInt(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (i == text.size()) {
        return std::nullopt;
    }
    for (std::size_t j = i; j < text.size(); ++j) {
        if (!std::isdigit(static_cast<unsigned char>(text[j]))) {
            return std::nullopt;
        }
    }
    try {
        return std::stoi(text);
    } catch (...) {
        return std::nullopt;
    }
}

inline std::string Str(const nlohmann::json& record, const char* field) {
    const auto it = record.find(field);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

inline double Num(const nlohmann::json& record, const char* field) {
    const auto it = record.find(field);
    return it != record.end() && it->is_number() ? it->get<double>() : 0.0;
}

inline long long Int(const nlohmann::json& record, const char* field) {
    const auto it = record.find(field);
    return it != record.end() && it->is_number_integer() ? it->get<long long>() : 0;
}

inline bool Bool(const nlohmann::json& record, const char* field) {
    const auto it = record.find(field);
    return it != record.end() && it->is_boolean() && it->get<bool>();
}

inline std::vector<std::string> Texts(const nlohmann::json& record, const char* field) {
    std::vector<std::string> texts;
    const auto it = record.find(field);
    if (it != record.end() && it->is_array()) {
        for (const auto& entry : *it) {
            if (entry.is_string()) {
                texts.push_back(entry.get<std::string>());
            }
        }
    }
    return texts;
}

/// The record's id as the game compares it.
inline std::string Id(const nlohmann::json& record) {
    return Lower(Str(record, "id"));
}

/// The name the game translates: the stored name, or the id with the table's prefix.
inline std::string DisplayName(const std::string& table, const nlohmann::json& record) {
    const auto stored = Str(record, "name");
    if (!stored.empty()) {
        return stored;
    }
    if (table == "Diseases") {
        return "dis_" + Id(record);
    }
    if (table == "Rooms") {
        return "room_" + Id(record);
    }
    if (table == "Medicines") {
        return "med_" + Id(record);
    }
    return Id(record);
}

}  // namespace QueloTools::Content
