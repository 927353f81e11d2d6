/*
 * Keeps the settings in memory as one JSON object, filled from the file on first use and written
 * back whole on each change. Getters go through Lookup, which loads when needed, and all but Has
 * then pass a type check that turns a misfit into the fallback. Setters load too, change the
 * object, save it and undo the change if saving fails. The state is one static object without a
 * lock; switching files or resetting makes the next access load again.
 */
#include "engine/io/Settings.h"

#include "engine/io/FileException.h"
#include "engine/io/Files.h"
#include "engine/json/Json.h"
#include "engine/json/JsonException.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"

#include <sys/stat.h>

#include <cstdlib>
#include <set>

namespace Engine {

namespace fs = std::filesystem;

namespace {

struct SettingsState {
    std::optional<fs::path> file;  // none: the default file
    // Also true after finding no file, so one created later is not noticed until UseFile or Reset.
    bool loaded = false;
    JsonValue values = JsonValue::object();
    std::set<std::string, std::less<>> refused;  // keys already warned about
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

const JoinReset joined([] { Settings::Reset(); });

// The pointer leads into the loaded object, so it is good only until the next set, file switch or
// reset. Loading may throw SettingsException, and so may every getter.
const JsonValue* Lookup(std::string_view key) {
    Settings::Load();
    const JsonValue& values = State().values;
    const auto it = values.find(std::string(key));
    return it == values.end() ? nullptr : &*it;
}

// A value of the wrong type counts as unset; the player learns once which key and what it needs.
const JsonValue* Typed(std::string_view key, bool (*fits)(const JsonValue&), const char* type) {
    const JsonValue* v = Lookup(key);
    if (v == nullptr || fits(*v)) {
        return v;
    }
    SettingsState& s = State();
    if (s.refused.find(key) == s.refused.end()) {
        s.refused.emplace(key);
        Log::Warning("The setting \"" + std::string(key) + "\" in " + Settings::File().string() +
                     " must be " + type + "; it is left out and the default is used.");
    }
    return nullptr;
}

bool IsString(const JsonValue& v) {
    return v.is_string();
}
// A number held as floating point, such as 3.0, does not fit; IsNumber takes both kinds.
bool IsInteger(const JsonValue& v) {
    return v.is_number_integer();
}
bool IsNumber(const JsonValue& v) {
    return v.is_number();
}
bool IsBool(const JsonValue& v) {
    return v.is_boolean();
}

void Persist() {
    SettingsState& s = State();
    const fs::path file = Settings::File();
    const fs::path folder = file.parent_path();
    // A bare file name has no parent and needs no folder. The mode is set only on a folder made
    // here; an existing one keeps its own.
    if (!folder.empty() && !Files::FolderExists(folder)) {
        Files::CreateFolder(folder);
        ::chmod(folder.c_str(), 0700);
    }
    Files::WriteText(file, Json::Dump(s.values, true) + "\n", 0600);
}

template <typename V>
void Set(std::string_view key, V value) {
    // Loading first keeps the other settings, since the whole object is written back; when the
    // file is unusable, this throws before anything overwrites it.
    Settings::Load();
    JsonValue& values = State().values;
    const std::string name(key);
    // A value that did not reach the file is not kept: a secret used but never stored (the save
    // password) would lock the next run out of what this run saved.
    std::optional<JsonValue> previous;
    if (const auto it = values.find(name); it != values.end()) {
        previous = *it;
    }
    values[name] = value;
    try {
        Persist();
    } catch (...) {
        if (previous) {
            values[name] = std::move(*previous);
        } else {
            values.erase(name);
        }
        throw;
    }
}

}  // namespace

// Reads nothing yet. Clearing the refused keys lets the new file earn its own warnings.
void Settings::UseFile(fs::path file) {
    SettingsState& s = State();
    s.file = std::move(file);
    s.loaded = false;
    s.refused.clear();
    s.values = JsonValue::object();
}

fs::path Settings::File() {
    const SettingsState& s = State();
    return s.file ? *s.file : DefaultFile();
}

fs::path Settings::DefaultFile() {
    fs::path base;
    // A relative XDG_CONFIG_HOME is ignored. With HOME missing or empty as well, the result is
    // relative to the current folder.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        base = fs::path(home) / ".config";
    } else {
        base = ".config";
    }
    return base / "quelo-hospital" / "settings.json";
}

void Settings::Load() {
    SettingsState& s = State();
    if (s.loaded) {
        return;
    }
    const fs::path file = File();
    // Filled apart from the state and moved in only after all checks pass: a throw leaves `loaded`
    // false, and the next access reads the file again.
    JsonValue values = JsonValue::object();
    if (Files::Exists(file)) {
        std::string text;
        try {
            text = Files::ReadText(file);
        } catch (const FileException& e) {
            throw SettingsException(std::string("cannot read the settings: ") + e.what());
        }
        try {
            values = Json::Parse(text, file.string());
        } catch (const JsonException& e) {
            // The parser's message quotes at most the last token read; still keep it out: it may
            // be part of a secret. The position is enough to find the fault.
            throw SettingsException("the settings file " + file.string() +
                                    " is not valid JSON; fix or remove it");
        }
        if (!values.is_object()) {
            throw SettingsException("the settings file " + file.string() +
                                    " must hold one JSON object");
        }
        for (const auto& [key, value] : values.items()) {
            // A null passes here; Has then reports the key as present, while the typed getters
            // warn and give the fallback.
            if (value.is_object() || value.is_array()) {
                throw SettingsException("the setting \"" + key + "\" in " + file.string() +
                                        " must be a text, number or boolean");
            }
        }
    }
    s.values = std::move(values);
    s.loaded = true;
}

bool Settings::Has(std::string_view key) {
    return Lookup(key) != nullptr;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    const JsonValue* v = Typed(key, IsString, "a text");
    return v != nullptr ? v->get<std::string>() : std::string(fallback);
}

long long Settings::GetInt(std::string_view key, long long fallback) {
    const JsonValue* v = Typed(key, IsInteger, "a whole number");
    return v != nullptr ? v->get<long long>() : fallback;
}

double Settings::GetFloat(std::string_view key, double fallback) {
    const JsonValue* v = Typed(key, IsNumber, "a number");
    return v != nullptr ? v->get<double>() : fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) {
    const JsonValue* v = Typed(key, IsBool, "true or false");
    return v != nullptr ? v->get<bool>() : fallback;
}

std::optional<std::string> Settings::Find(std::string_view key) {
    const JsonValue* v = Typed(key, IsString, "a text");
    // An empty text counts as none here, whereas GetString returns it even when a fallback is
    // given.
    if (v != nullptr && !v->get_ref<const std::string&>().empty()) {
        return v->get<std::string>();
    }
    return std::nullopt;
}

void Settings::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}
void Settings::SetInt(std::string_view key, long long value) {
    Set(key, value);
}
void Settings::SetBool(std::string_view key, bool value) {
    Set(key, value);
}

// Leaves the file on disk alone; a file chosen with UseFile is forgotten too.
void Settings::Reset() {
    State() = SettingsState{};
}

}  // namespace Engine
