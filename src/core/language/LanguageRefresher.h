#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
class Text;
}  // namespace Engine

namespace QueloHospitalMobile::Language {

/// Shows the translation of a text id on its object's text component, optionally filled with
/// values ("{0}", "{1}", ...). The id is the text the object carries when it is made; it is
/// translated each time the component is enabled and whenever `SetLanguageId` gives a new one.
/// The translation runs as a routine of the game controller, so an inactive object is
/// translated too; without a game controller the text stays as it is.
class LanguageRefresher : public Engine::Component {
public:
    /// A value for `Linearize`: a text, or a list of further values.
    struct NestedValue {
        std::string text;
        std::vector<NestedValue> items;
        bool isArray = false;
    };

    [[nodiscard]] const std::string& LanguageId() const { return languageId; }
    [[nodiscard]] const std::vector<std::string>& Values() const { return values; }

    /// Shows the translation of `id` (lower-cased) filled with `newValues`. An empty id changes
    /// nothing else. An id given before the refresher's object was first shown stays its id.
    void SetLanguageId(std::string_view id, std::vector<std::string> newValues = {});
    /// Refreshes, then puts the translation of `replacementId` (or the id in double quotes when
    /// it has none) in place of every `tag` in the shown text.
    void Replace(std::string_view tag, std::string_view replacementId);
    void Refresh();
    void OnLanguageChanged();

    /// The text with every "<br/>" made a line break.
    [[nodiscard]] static std::string GetEscapedString(std::string_view text);
    /// Replaces each "{i}" by value i, for every index of `values`; nothing else is touched.
    [[nodiscard]] static std::string FormatForDummies(std::string_view text,
                                                      std::span<const std::string> values);
    /// The texts of nested value lists, flattened in order; no values give none.
    [[nodiscard]] static std::vector<std::string> Linearize(std::span<const NestedValue> objects);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    /// Runs on the game controller, so it may outlive this refresher: it reaches the refresher
    /// only through `self`, which reads as none once the refresher is destroyed, and never
    /// through `this`. (A member rather than a static function: clang 14 cannot build static
    /// coroutines under the fuzzing sanitizers.)
    [[nodiscard]] Engine::Routine RefreshRoutine(Engine::Ref<LanguageRefresher> self);
    /// Shows the translation; false while there is no text component to show it on.
    bool ShowTranslation();
    /// "name (LanguageRefresher)", for messages.
    [[nodiscard]] std::string Description() const;

    bool isListening = false;
    // An id given before the object was first shown (a dialog that is filled while hidden) is
    // kept: the text it then carries is that id's translation, not an id.
    bool idGiven = false;
    std::string languageId;
    Engine::Ref<Engine::Text> attachedText;
    std::vector<std::string> values;
};

/// Shows `text` as it is on the object's text component: a refresher on the object is switched
/// off, so that it puts no translation back over it.
void ShowPlainText(Engine::SceneObject& object, std::string text);

}  // namespace QueloHospitalMobile::Language
