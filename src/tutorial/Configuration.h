#pragma once

#include "engine/events/Event.h"
#include "tutorial/Tutorials.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tutorial {

/// One interaction a step waits for.
class Requirement {
public:
    int name = 0;  // the script's own identifier; the game never reads it
    int interaction = 0;
    std::string trigger;
    int amount = 0;
    bool isNecessary = false;

    [[nodiscard]] int Name() const { return name; }
    [[nodiscard]] Interactions Interaction() const {
        return static_cast<Interactions>(interaction);
    }
    /// The interaction's value name; empty for a number that names no value (such a requirement
    /// never matches a report).
    [[nodiscard]] std::string_view InteractionName() const;
    [[nodiscard]] const std::string& Trigger() const { return trigger; }
    [[nodiscard]] int Amount() const { return amount; }
    [[nodiscard]] bool IsNecessary() const { return isNecessary; }

    /// The reports counted so far, kept between 0 and `amount`.
    [[nodiscard]] float CurrentAmount() const { return currentAmount; }
    void Set(float value);
    [[nodiscard]] bool IsReady() const { return currentAmount >= static_cast<float>(amount); }

private:
    float currentAmount = 0;
};

/// One step of a tutorial script: the guide's presentation and what the step waits for. A step
/// announces its activation, progress and end through the class-wide events.
class Step {
public:
    using TutorialStepEvent = Engine::Event<Step&>;
    static inline TutorialStepEvent Enabled, Disabled, Refreshed;
    static constexpr std::string_view tabToContinueAction = "click";

    std::string name;
    bool tabToContinue = false;
    bool hasGuide = false;
    std::string animation;
    int textItemCount = 0;
    std::vector<Requirement> requirements;
    float horizontalPosition = 0.5f;
    float verticalPosition = 0.5f;

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] bool TabToContinue() const { return tabToContinue; }
    [[nodiscard]] bool HasGuide() const { return hasGuide; }
    [[nodiscard]] const std::string& Animation() const { return animation; }
    [[nodiscard]] int TextItems() const { return textItemCount; }
    [[nodiscard]] const std::vector<Requirement>& Requirements() const { return requirements; }
    [[nodiscard]] float HorizontalPosition() const { return horizontalPosition; }
    [[nodiscard]] float VerticalPosition() const { return verticalPosition; }
    /// The text page shown.
    [[nodiscard]] int TabIndex() const { return tabIndex; }

    void Activate() { Enabled.Raise(*this); }
    void Deactivate() { Disabled.Raise(*this); }
    void Refresh() { Refreshed.Raise(*this); }

    /// One of the requirements waits for the interaction; a click always turns a page of a
    /// tap-to-continue step.
    [[nodiscard]] bool ExpectsInteraction(Interactions interaction) const;
    /// One interaction report: `action` is the name of the reported interaction, the
    /// requirement identifier the report's path.
    void PerformAction(std::string_view action, std::string_view requirementIdentifier, int amount,
                       bool useAdd);
    /// Every necessary requirement is ready; with none necessary, any requirement is ready.
    [[nodiscard]] bool IsFinished() const;
    void RefreshRequirements(std::vector<Requirement> list) { requirements = std::move(list); }

    /// "Step(Id = <name>)", as a step shows in messages.
    [[nodiscard]] std::string ToString() const { return "Step(Id = " + name + ")"; }

private:
    int tabIndex = 0;
};

/// One tutorial script.
class Configuration {
public:
    std::string name;
    std::vector<Step> steps;

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] std::vector<Step>& Steps() { return steps; }
    [[nodiscard]] const std::vector<Step>& Steps() const { return steps; }
};

/// Reads a tutorial script. Every member must be present with its JSON type (a step's
/// "requirements" may be an empty list); positions outside 0 to 1 are clamped. A text that is
/// no script raises TutorialException "Invalid tutorial script: " followed by what is wrong and
/// where (for example "steps[2].requirements[0].amount: expected a number, found string").
[[nodiscard]] Configuration ReadConfiguration(std::string_view text);

}  // namespace Tutorial
