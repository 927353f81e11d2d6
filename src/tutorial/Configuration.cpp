/*
 * Turns the JSON text of a tutorial script into a Configuration and holds the rules by which a
 * step counts interaction reports. ReadConfiguration walks the document from the top; small typed
 * readers fetch one member each and throw through Bad with the path to the faulty value, so a
 * half-read script never reaches the caller. At run time PerformAction advances a text page or
 * fills the matching requirements, and tells of progress or the end through Refresh and
 * Deactivate.
 */
#include "tutorial/Configuration.h"

#include "engine/json/Json.h"
#include "engine/json/JsonException.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace Tutorial {

namespace {

using Engine::JsonValue;

// Never returns, which lets the readers below use a value right after their check and lets Whole
// end without a return statement.
[[noreturn]] void Bad(const std::string& where, const std::string& what) {
    throw TutorialException("Invalid tutorial script: " + where + ": " + what);
}

std::string Found(const JsonValue& value) {
    return std::string("found ") + Engine::Json::TypeName(value);
}

// The reference points into the parsed document, so it is valid only while ReadConfiguration holds
// that document.
const JsonValue& Member(const JsonValue& object, const std::string& where, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) {
        Bad(where.empty() ? std::string(key) : where + "." + key, "missing");
    }
    return *it;
}

std::string Path(const std::string& where, const char* key) {
    return where.empty() ? std::string(key) : where + "." + key;
}

std::string Text(const JsonValue& object, const std::string& where, const char* key) {
    const JsonValue& value = Member(object, where, key);
    if (!value.is_string()) {
        Bad(Path(where, key), "expected a text, " + Found(value));
    }
    return value.get<std::string>();
}

bool Flag(const JsonValue& object, const std::string& where, const char* key) {
    const JsonValue& value = Member(object, where, key);
    if (!value.is_boolean()) {
        Bad(Path(where, key), "expected true or false, " + Found(value));
    }
    return value.get<bool>();
}

int Whole(const JsonValue& object, const std::string& where, const char* key) {
    const JsonValue& value = Member(object, where, key);
    if (value.is_number_integer()) {
        // Compared in 64 bits before the cast: 3000000000 is reported as out of range instead of
        // being cut to fit an int.
        const auto wide = value.get<std::int64_t>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
            Bad(Path(where, key), "number out of range");
        }
        return static_cast<int>(wide);
    }
    if (value.is_number_unsigned()) {
        Bad(Path(where, key), "number out of range");
    }
    Bad(Path(where, key), "expected a whole number, " + Found(value));
}

float Position(const JsonValue& object, const std::string& where, const char* key) {
    const JsonValue& value = Member(object, where, key);
    if (!value.is_number()) {
        Bad(Path(where, key), "expected a number, " + Found(value));
    }
    const double number = value.get<double>();
    // NaN cannot be ordered, so clamping would not bring it into range. Finite numbers are pulled
    // in: 1.5 becomes 1.0 and -0.2 becomes 0.
    if (!std::isfinite(number)) {
        Bad(Path(where, key), "not a finite number");
    }
    return static_cast<float>(std::clamp(number, 0.0, 1.0));
}

const JsonValue& List(const JsonValue& object, const std::string& where, const char* key) {
    const JsonValue& value = Member(object, where, key);
    if (!value.is_array()) {
        Bad(Path(where, key), "expected a list, " + Found(value));
    }
    return value;
}

void MustBeObject(const JsonValue& value, const std::string& where) {
    if (!value.is_object()) {
        Bad(where.empty() ? std::string("the script") : where,
            "expected an object, " + Found(value));
    }
}

Requirement ReadRequirement(const JsonValue& value, const std::string& where) {
    MustBeObject(value, where);
    Requirement r;
    r.name = Whole(value, where, "name");
    r.interaction = Whole(value, where, "interaction");
    r.trigger = Text(value, where, "trigger");
    r.amount = Whole(value, where, "amount");
    r.isNecessary = Flag(value, where, "isNecessary");
    return r;
}

Step ReadStep(const JsonValue& value, const std::string& where) {
    MustBeObject(value, where);
    Step s;
    s.name = Text(value, where, "name");
    s.tabToContinue = Flag(value, where, "tabToContinue");
    s.hasGuide = Flag(value, where, "hasGuide");
    s.animation = Text(value, where, "animation");
    s.textItemCount = Whole(value, where, "textItemCount");
    const JsonValue& list = List(value, where, "requirements");
    for (std::size_t i = 0; i < list.size(); ++i) {
        s.requirements.push_back(
            ReadRequirement(list[i], where + ".requirements[" + std::to_string(i) + "]"));
    }
    s.horizontalPosition = Position(value, where, "horizontalPosition");
    s.verticalPosition = Position(value, where, "verticalPosition");
    return s;
}

}  // namespace

std::string_view Requirement::InteractionName() const {
    return EnumName(static_cast<Interactions>(interaction));
}

void Requirement::Set(float value) {
    // The upper bound is at least 0 because std::clamp needs low <= high. With an amount of 3 a
    // value of 5 is kept as 3; with a negative amount it is kept as 0.
    currentAmount = std::clamp(value, 0.0f, static_cast<float>(std::max(amount, 0)));
}

bool Step::ExpectsInteraction(Interactions interaction) const {
    if (interaction == Interactions::Click && tabToContinue) {
        return true;
    }
    return std::any_of(requirements.begin(), requirements.end(),
                       [&](const Requirement& r) { return r.Interaction() == interaction; });
}

void Step::PerformAction(std::string_view action, std::string_view requirementIdentifier,
                         int amount, bool useAdd) {
    // Only the action is trimmed; the requirement identifier must equal the trigger exactly.
    while (!action.empty() && std::isspace(static_cast<unsigned char>(action.front()))) {
        action.remove_prefix(1);
    }
    while (!action.empty() && std::isspace(static_cast<unsigned char>(action.back()))) {
        action.remove_suffix(1);
    }
    if (tabToContinue) {
        // With 3 text items the first two calls move tabIndex to 1 and 2 and refresh; the third
        // reaches 3 and ends the step. The action and the requirements play no part here.
        ++tabIndex;
        if (tabIndex < textItemCount) {
            Refresh();
        } else {
            // Nothing of the step may be used after this: the handlers can finish the tutorial,
            // which destroys the configuration that owns the step.
            Deactivate();
        }
        return;
    }
    bool anySet = false;
    for (Requirement& r : requirements) {
        const std::string_view kind = r.InteractionName();
        if (kind.empty() || kind != action || r.trigger != requirementIdentifier || r.IsReady()) {
            continue;
        }
        if (useAdd) {
            r.Set(r.CurrentAmount() + static_cast<float>(amount));
            anySet = true;
        } else if (r.CurrentAmount() != static_cast<float>(amount)) {
            // Setting the amount already counted is no change and so causes no refresh.
            r.Set(static_cast<float>(amount));
            anySet = true;
        }
    }
    // Checked even when nothing matched: an amount of 0 is ready from the start, so such a step
    // can end on a call that changed nothing.
    if (IsFinished()) {
        Deactivate();
    } else if (anySet) {
        Refresh();
    }
}

bool Step::IsFinished() const {
    const bool anyNecessary = std::any_of(requirements.begin(), requirements.end(),
                                          [](const Requirement& r) { return r.IsNecessary(); });
    // Optional requirements stop counting as soon as one is necessary: a full optional one does
    // not end a step whose necessary one is at 0 of 1. An empty list never finishes, as any_of
    // finds nothing.
    if (anyNecessary) {
        return std::all_of(requirements.begin(), requirements.end(),
                           [](const Requirement& r) { return !r.IsNecessary() || r.IsReady(); });
    }
    return std::any_of(requirements.begin(), requirements.end(),
                       [](const Requirement& r) { return r.IsReady(); });
}

Configuration ReadConfiguration(std::string_view text) {
    JsonValue document;
    // Only the parse needs translating; the readers below already throw TutorialException with
    // this prefix.
    try {
        document = Engine::Json::Parse(text, "tutorial script");
    } catch (const std::exception& e) {
        throw TutorialException(std::string("Invalid tutorial script: ") + e.what());
    }
    MustBeObject(document, "");
    Configuration config;
    config.name = Text(document, "", "name");
    const JsonValue& steps = List(document, "", "steps");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        config.steps.push_back(ReadStep(steps[i], "steps[" + std::to_string(i) + "]"));
    }
    return config;
}

}  // namespace Tutorial
