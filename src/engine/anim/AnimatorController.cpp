/*
 * Builds an animator controller from JSON text, with transitions that refer to states and
 * parameters by index. Parse reads the parameters and states before the default state and the
 * transitions, because those look names up in the finished lists. The first error throws, so a
 * half-built controller is never returned; Load catches the exception, logs it and returns
 * nullptr. Both Find functions return -1 for an unknown name, and callers must test for that
 * before they index.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/io/Resources.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>
#include <stdexcept>

namespace Engine {

namespace {

[[noreturn]] void Fail(std::string_view source, const std::string& what) {
    throw std::runtime_error("animation " + std::string(source) + ": " + what);
}

std::string NameOf(const nlohmann::ordered_json& j, const char* key, std::string_view source) {
    // The order matters: indexing a const JSON object with a key it lacks is undefined, so
    // `contains` has to pass first.
    if (!j.is_object() || !j.contains(key) || !j[key].is_string()) {
        Fail(source, std::string("missing text \"") + key + "\"");
    }
    return j[key].get<std::string>();
}

}  // namespace

int AnimatorController::FindState(std::string_view name) const {
    // Parse rejects repeated names, so in a parsed controller the first match is the only one.
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text,
                                                                    std::string_view source) {
    // The last argument turns parser exceptions off. Broken text yields a discarded value instead,
    // which is reported below with the source's name.
    const auto root = nlohmann::ordered_json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Fail(source, "not a JSON object");
    }
    auto c = std::make_shared<AnimatorController>();
    if (root.contains("parameters")) {
        if (!root["parameters"].is_array()) {
            Fail(source, "\"parameters\" is not a list");
        }
        for (const auto& p : root["parameters"]) {
            Parameter parameter{NameOf(p, "name", source), ParameterType::Trigger};
            const std::string type = NameOf(p, "type", source);
            if (type == "bool") {
                parameter.type = ParameterType::Bool;
            } else if (type != "trigger") {
                Fail(source, "parameter type \"" + type + "\" is neither trigger nor bool");
            }
            // Checked against the parameters read so far, so the second of two equal names is the
            // one that fails.
            if (c->FindParameter(parameter.name) >= 0) {
                Fail(source, "parameter \"" + parameter.name + "\" is given twice");
            }
            c->parameters.push_back(std::move(parameter));
        }
    }
    if (!root.contains("states") || !root["states"].is_array() || root["states"].empty()) {
        Fail(source, "\"states\" must be a non-empty list");
    }
    for (const auto& s : root["states"]) {
        State state;
        state.name = NameOf(s, "name", source);
        if (c->FindState(state.name) >= 0) {
            Fail(source, "state \"" + state.name + "\" is given twice");
        }
        // NameOf has already thrown if the entry is not an object, so the optional keys can be
        // looked up directly.
        if (s.contains("speed")) {
            if (!s["speed"].is_number() || !std::isfinite(s["speed"].get<double>())) {
                Fail(source, "the speed of \"" + state.name + "\" is not a number");
            }
            state.speed = static_cast<float>(s["speed"].get<double>());
        }
        // A state without a clip keeps an empty one of length 0. Unless its time runs backwards it
        // ends on its first step, which opens its exit transitions at once.
        if (s.contains("clip")) {
            state.clip = AnimationClip::FromJson(s["clip"], source);
        }
        // The state's name stands in, so the animator's warning about a missing target can still
        // say which animation it means.
        if (state.clip.name.empty()) {
            state.clip.name = state.name;
        }
        c->states.push_back(std::move(state));
    }
    // Without this key the index stays 0, the first state, which exists because an empty list was
    // refused above.
    if (root.contains("defaultState")) {
        const std::string name = NameOf(root, "defaultState", source);
        c->defaultState = c->FindState(name);
        if (c->defaultState < 0) {
            Fail(source, "the default state \"" + name + "\" does not exist");
        }
    }
    if (root.contains("transitions")) {
        if (!root["transitions"].is_array()) {
            Fail(source, "\"transitions\" is not a list");
        }
        for (const auto& t : root["transitions"]) {
            Transition transition;
            const std::string from = NameOf(t, "from", source);
            const std::string to = NameOf(t, "to", source);
            // Here -1 stands both for any state and for a name that was not found, so the check
            // below also looks at the text to tell them apart.
            transition.from = from == "*" ? -1 : c->FindState(from);
            transition.to = c->FindState(to);
            if ((from != "*" && transition.from < 0) || transition.to < 0) {
                Fail(source, "a transition names a missing state (" + from + " to " + to + ")");
            }
            // A transition holds a single parameter: when "trigger" is present, "bool" and its
            // "value" are not read.
            if (t.contains("trigger")) {
                transition.parameter = c->FindParameter(NameOf(t, "trigger", source));
                if (transition.parameter < 0 ||
                    c->parameters[static_cast<std::size_t>(transition.parameter)].type !=
                        ParameterType::Trigger) {
                    Fail(source, "a transition's trigger is not a trigger parameter");
                }
            } else if (t.contains("bool")) {
                transition.parameter = c->FindParameter(NameOf(t, "bool", source));
                if (transition.parameter < 0 ||
                    c->parameters[static_cast<std::size_t>(transition.parameter)].type !=
                        ParameterType::Bool) {
                    Fail(source, "a transition's bool is not a bool parameter");
                }
                // Left out, the wanted value is true; false makes the transition wait for the bool
                // to be cleared.
                if (t.contains("value")) {
                    if (!t["value"].is_boolean()) {
                        Fail(source, "a transition's \"value\" is not true or false");
                    }
                    transition.value = t["value"].get<bool>();
                }
            }
            if (t.contains("exitTime")) {
                if (!t["exitTime"].is_boolean()) {
                    Fail(source, "\"exitTime\" is not true or false");
                }
                transition.exitTime = t["exitTime"].get<bool>();
            }
            // With neither condition, Animator::TryTransitions would find nothing to hold the
            // transition back and take it at the first chance.
            if (transition.parameter < 0 && !transition.exitTime) {
                Fail(source, "a transition needs a trigger, a bool or an exit time");
            }
            c->transitions.push_back(transition);
        }
    }
    // Callers get a pointer to const, so the lists no longer change and the addresses of curves
    // that an Animator keeps stay valid.
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    try {
        const auto text = Resources::LoadText(path);
        if (!text) {
            Log::Error("No animator \"" + std::string(path) + "\" in the resources.");
            return nullptr;
        }
        // The path serves as the source name, so a parse error logged below says which resource it
        // came from.
        return Parse(*text, path);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

}  // namespace Engine
