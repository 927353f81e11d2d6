/*
 * Reads an animation clip from JSON and checks it strictly on the way. FromJson goes through the
 * header values, the curves and then the events, and nearly every malformed part ends in Fail,
 * which throws with the source's name, so the caller gets a whole clip or an exception. Curves and
 * events can both lengthen the clip, so its final length is known only at the end.
 */
#include "engine/anim/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

[[noreturn]] void Fail(std::string_view source, const std::string& what) {
    throw std::runtime_error("animation " + std::string(source) + ": " + what);
}

float Number(const nlohmann::ordered_json& j, std::string_view source, const char* what) {
    if (!j.is_number()) {
        Fail(source, std::string(what) + " is not a number");
    }
    const double v = j.get<double>();
    // Checked as a double, before narrowing to float. The limit applies in both directions, so
    // -20000000 is refused as well.
    if (!std::isfinite(v) || std::fabs(v) > 1e7) {
        Fail(source, std::string(what) + " is out of range");
    }
    return static_cast<float>(v);
}

}  // namespace

AnimatedProperty AnimationClip::ParseProperty(std::string_view text, std::string_view source) {
    struct Name {
        std::string_view text;
        AnimatedProperty property;
    };
    static constexpr Name kNames[] = {
        {"position.x", AnimatedProperty::PositionX}, {"position.y", AnimatedProperty::PositionY},
        {"scale.x", AnimatedProperty::ScaleX},       {"scale.y", AnimatedProperty::ScaleY},
        {"scale.z", AnimatedProperty::ScaleZ},       {"rotation.z", AnimatedProperty::RotationZ},
        {"alpha", AnimatedProperty::Alpha},
    };
    // The match is exact, including case: "scale.x" is found, "Scale.X" is an error. Fail does not
    // return, so no value is needed after the loop.
    for (const Name& n : kNames) {
        if (n.text == text) {
            return n.property;
        }
    }
    Fail(source, "unknown property \"" + std::string(text) + "\"");
}

AnimationClip AnimationClip::FromJson(const nlohmann::ordered_json& json, std::string_view source) {
    if (!json.is_object()) {
        Fail(source, "a clip is not an object");
    }
    AnimationClip clip;
    // The name is the lenient case: one that is not a string is ignored instead of refused.
    if (json.contains("name") && json["name"].is_string()) {
        clip.name = json["name"].get<std::string>();
    }
    if (json.contains("length")) {
        clip.length = Number(json["length"], source, "\"length\"");
    }
    if (json.contains("loop")) {
        if (!json["loop"].is_boolean()) {
            Fail(source, "\"loop\" is not true or false");
        }
        clip.loop = json["loop"].get<bool>();
    }
    if (json.contains("curves")) {
        if (!json["curves"].is_array()) {
            Fail(source, "\"curves\" is not a list");
        }
        for (const auto& c : json["curves"]) {
            // The order of the tests matters: on a const JSON object, [] may only be used with a
            // key that exists, so contains comes first each time.
            if (!c.is_object() || !c.contains("property") || !c["property"].is_string() ||
                !c.contains("keys") || !c["keys"].is_array() || c["keys"].empty()) {
                Fail(source, "a curve needs a \"property\" and a non-empty list of \"keys\"");
            }
            ClipCurve curve;
            if (c.contains("path")) {
                if (!c["path"].is_string()) {
                    Fail(source, "a curve's \"path\" is not a text");
                }
                curve.path = c["path"].get<std::string>();
            }
            curve.property = ParseProperty(c["property"].get<std::string>(), source);
            std::vector<Keyframe> keys;
            // One key in the short form is enough to turn this off, and SmoothTangents then runs
            // on the whole curve, not just on that key.
            bool slopesGiven = true;
            for (const auto& k : c["keys"]) {
                if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
                    Fail(source, "a key is [time, value] or [time, value, in, out]");
                }
                // The slopes start at 0 and are filled in only from the four-value form.
                Keyframe key{Number(k[0], source, "a key's time"),
                             Number(k[1], source, "a key's value"), 0.0f, 0.0f};
                if (k.size() == 4) {
                    key.inTangent = Number(k[2], source, "a key's slope");
                    key.outTangent = Number(k[3], source, "a key's slope");
                } else {
                    slopesGiven = false;
                }
                if (key.time < 0.0f) {
                    Fail(source, "a key lies before 0");
                }
                keys.push_back(key);
            }
            curve.curve = AnimationCurve(std::move(keys));
            if (!slopesGiven) {
                curve.curve.SmoothTangents();
            }
            // A given length is only ever raised: 1.0 with a last key at 1.5 becomes 1.5, while
            // 2.0 stays. Events below do the same, so nothing lies beyond the end.
            clip.length = std::max(clip.length, curve.curve.EndTime());
            clip.curves.push_back(std::move(curve));
        }
    }
    if (json.contains("events")) {
        if (!json["events"].is_array()) {
            Fail(source, "\"events\" is not a list");
        }
        for (const auto& e : json["events"]) {
            if (!e.is_object() || !e.contains("function") || !e["function"].is_string()) {
                Fail(source, "an event needs a \"function\"");
            }
            ClipEvent ev;
            ev.function = e["function"].get<std::string>();
            // An event without a time happens at the start of the clip.
            ev.time = e.contains("time") ? Number(e["time"], source, "an event's time") : 0.0f;
            if (e.contains("argument")) {
                if (!e["argument"].is_string()) {
                    Fail(source, "an event's \"argument\" is not a text");
                }
                ev.argument = e["argument"].get<std::string>();
            }
            if (ev.time < 0.0f) {
                Fail(source, "an event lies before 0");
            }
            clip.length = std::max(clip.length, ev.time);
            clip.events.push_back(std::move(ev));
        }
        // Events may be listed in any order in the JSON. The stable sort keeps those with equal
        // times in their listed order, so two events at 0.5 stay as written.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    return clip;
}

}  // namespace Engine
