/*
 * Turns skeleton JSON into immutable, shared SkeletonData objects and caches them by resource
 * path. Load fetches the text and calls Parse only when the cached entry came from a different
 * one. Parse checks every field it reads through small helpers, then hands the finished lists to
 * the constructor, which puts the events in order. A malformed field leaves through Fail as an
 * exception, so a half-built skeleton never reaches a caller.
 */
#include "engine/anim/SkeletonData.h"

#include "engine/io/Resources.h"
#include "engine/reset/ResetList.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>

namespace Engine {

// Raises a sheet size below 1 to 1, so skeletons built in code, which skip Parse's range checks,
// still have at least one column and one row.
SkeletonData::SkeletonData(std::string nameIn, std::vector<SkeletonSkin> skinsIn,
                           std::vector<SkeletonAnimationInfo> animationsIn, int columns, int rows)
    : name(std::move(nameIn)),
      skins(std::move(skinsIn)),
      animations(std::move(animationsIn)),
      sheetColumns(std::max(columns, 1)),
      sheetRows(std::max(rows, 1)) {
    // The sort is stable, so events at equal times keep their given order: a at 0.5, b at 0.2 and
    // c at 0.5 come out as b, a, c.
    for (auto& a : animations) {
        std::stable_sort(
            a.events.begin(), a.events.end(),
            [](const SkeletonEvent& x, const SkeletonEvent& y) { return x.time < y.time; });
    }
}

// Matches the exact, case-sensitive name; of duplicates the first wins. The pointer aims into this
// object's own vector, so it must not outlive the SkeletonData.
const SkeletonAnimationInfo* SkeletonData::FindAnimation(std::string_view animation) const {
    for (const auto& a : animations) {
        if (a.name == animation) {
            return &a;
        }
    }
    return nullptr;
}

const SkeletonSkin* SkeletonData::FindSkin(std::string_view skin) const {
    for (const auto& s : skins) {
        if (s.name == skin) {
            return &s;
        }
    }
    return nullptr;
}

namespace {

[[noreturn]] void Fail(std::string_view source, const std::string& what) {
    throw std::runtime_error("skeleton " + std::string(source) + ": " + what);
}

// An absent key gives the fallback, but a key that is present with another type fails, an explicit
// null included.
float FiniteNumber(const nlohmann::json& j, const char* key, std::string_view source,
                   float fallback) {
    if (!j.contains(key)) {
        return fallback;
    }
    if (!j[key].is_number()) {
        Fail(source, std::string("\"") + key + "\" is not a number");
    }
    const auto v = j[key].get<double>();
    // The bound is tested on the double, before narrowing. It keeps Parse's later casts to int in
    // range, and whole numbers up to 1e7 pass through float exactly.
    if (!std::isfinite(v) || std::fabs(v) > 1e7) {
        Fail(source, std::string("\"") + key + "\" is out of range");
    }
    return static_cast<float>(v);
}

// An absent optional key and an explicit empty string give the same result. `required` demands
// that the key is there, not that its text is non-empty.
std::string Text(const nlohmann::json& j, const char* key, std::string_view source, bool required) {
    if (!j.contains(key)) {
        if (required) {
            Fail(source, std::string("missing \"") + key + "\"");
        }
        return {};
    }
    if (!j[key].is_string()) {
        Fail(source, std::string("\"") + key + "\" is not a text");
    }
    return j[key].get<std::string>();
}

Color ParseTint(const nlohmann::json& j, std::string_view source) {
    if (!j.contains("tint")) {
        return Color::White();
    }
    const auto& t = j["tint"];
    if (!t.is_array() || (t.size() != 3 && t.size() != 4)) {
        Fail(source, "a skin's \"tint\" must be [r, g, b] or [r, g, b, a]");
    }
    // Alpha stays 1 when only three values are given. Numbers outside 0..1 are clamped rather than
    // refused: [2, 0.5, -1] becomes (1, 0.5, 0, 1).
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!t[i].is_number()) {
            Fail(source, "a skin's \"tint\" holds a non-number");
        }
        c[i] = std::clamp(static_cast<float>(t[i].get<double>()), 0.0f, 1.0f);
    }
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text,
                                                        std::string_view source) {
    // With exceptions switched off, bad syntax yields a discarded value, so it is reported through
    // Fail with the source name like the other errors.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Fail(source, "not a JSON object");
    }
    std::string skeletonName = Text(root, "name", source, false);
    std::vector<SkeletonSkin> skins;
    if (root.contains("skins")) {
        if (!root["skins"].is_array()) {
            Fail(source, "\"skins\" is not a list");
        }
        for (const auto& s : root["skins"]) {
            if (!s.is_object()) {
                Fail(source, "a skin is not an object");
            }
            skins.push_back({Text(s, "name", source, true), ParseTint(s, source),
                             Text(s, "sheet", source, false)});
        }
    }
    const float columns = FiniteNumber(root, "sheetColumns", source, 1.0f);
    const float rows = FiniteNumber(root, "sheetRows", source, 1.0f);
    // Settled before the animations are read, because their frame numbers are tested against the
    // column count.
    if (columns < 1.0f || columns > 64.0f || rows < 1.0f || rows > 2.0f) {
        Fail(source, "\"sheetColumns\" must lie in 1..64 and \"sheetRows\" in 1..2");
    }
    std::vector<SkeletonAnimationInfo> animations;
    // Unlike the skins, this list is mandatory, though it may be empty.
    if (!root.contains("animations") || !root["animations"].is_array()) {
        Fail(source, "\"animations\" must be a list");
    }
    for (const auto& a : root["animations"]) {
        if (!a.is_object()) {
            Fail(source, "an animation is not an object");
        }
        SkeletonAnimationInfo info;
        info.name = Text(a, "name", source, true);
        info.duration = FiniteNumber(a, "duration", source, 0.0f);
        if (info.duration < 0.0f) {
            Fail(source, "animation \"" + info.name + "\" has a negative duration");
        }
        if (a.contains("events")) {
            if (!a["events"].is_array()) {
                Fail(source, "events of \"" + info.name + "\" are not a list");
            }
            for (const auto& e : a["events"]) {
                if (!e.is_object()) {
                    Fail(source, "an event of \"" + info.name + "\" is not an object");
                }
                SkeletonEvent ev;
                ev.name = Text(e, "name", source, true);
                ev.time = FiniteNumber(e, "time", source, 0.0f);
                // Needs the duration read above. Both ends count as inside: with a duration of
                // 1.5, times 0 and 1.5 pass and 1.6 fails. A duration of 0 allows events at 0
                // only.
                if (ev.time < 0.0f || ev.time > info.duration) {
                    Fail(source, "event \"" + ev.name + "\" lies outside \"" + info.name + "\"");
                }
                // The cast drops any fraction, so 2.7 becomes 2.
                ev.intValue = static_cast<int>(FiniteNumber(e, "int", source, 0.0f));
                ev.floatValue = FiniteNumber(e, "float", source, 0.0f);
                ev.stringValue = Text(e, "string", source, false);
                info.events.push_back(std::move(ev));
            }
        }
        if (a.contains("frames")) {
            if (!a["frames"].is_array()) {
                Fail(source, "frames of \"" + info.name + "\" are not a list");
            }
            for (const auto& f : a["frames"]) {
                // Columns count from zero: with 4 columns, 0 to 3 pass and 4 fails. The column
                // count is truncated here exactly as in the constructor call below, so both use
                // the same limit.
                if (!f.is_number_integer() || f.get<long long>() < 0 ||
                    f.get<long long>() >= static_cast<long long>(columns)) {
                    Fail(source, "a frame of \"" + info.name + "\" is no column of the sheet");
                }
                info.frames.push_back(static_cast<int>(f.get<long long>()));
            }
        }
        animations.push_back(std::move(info));
    }
    return std::make_shared<const SkeletonData>(std::move(skeletonName), std::move(skins),
                                                std::move(animations), static_cast<int>(columns),
                                                static_cast<int>(rows));
}

namespace {

struct ParsedFile {
    // The text it was parsed from: a new text under the same path is parsed again.
    std::shared_ptr<const std::string> text;
    std::shared_ptr<const SkeletonData> data;
};

// The transparent std::less<> lets Load search byPath with a string_view without building a string
// first.
struct Loaded {
    std::map<std::string, ParsedFile, std::less<>> byPath;
    std::size_t parses = 0;
};

// The callback given to JoinReset replaces the whole struct, so cache and count are cleared
// together. Skeletons already handed out live on through their shared pointers.
Loaded& LoadedSkeletons() {
    static Loaded loaded;
    static const JoinReset forget([] { loaded = {}; });
    return loaded;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view resourcePath) {
    const auto text = Resources::LoadText(resourcePath);
    if (!text) {
        return nullptr;
    }
    Loaded& loaded = LoadedSkeletons();
    const auto it = loaded.byPath.find(resourcePath);
    // Compares the pointers, not the characters. The entry keeps its text alive, so a newer string
    // can't take over the old address and pass for it.
    if (it != loaded.byPath.end() && it->second.text == text) {
        return it->second.data;
    }
    // Counted before parsing, so failed parses count too. When Parse throws, the map stays as it
    // was and the next call parses again.
    ++loaded.parses;
    auto data = Parse(*text, resourcePath);
    loaded.byPath.insert_or_assign(std::string(resourcePath), ParsedFile{text, data});
    return data;
}

std::size_t SkeletonData::Parsed() {
    return LoadedSkeletons().parses;
}

}  // namespace Engine
