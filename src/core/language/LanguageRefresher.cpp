/*
 * Puts a translated text on a text component and keeps it current. Enabling the component, a
 * language change, a new id and Replace all end in Refresh, which starts a routine on the current
 * Game. The routine calls ShowTranslation once per frame until a text component is found, and
 * ShowTranslation joins the loader's text for languageId with the stored values. Both are read at
 * that moment, so they must be set before Refresh is called.
 */
#include "core/language/LanguageRefresher.h"

#include "core/game/Game.h"
#include "core/language/LanguageException.h"
#include "core/language/LanguageLoader.h"
#include "core/language/TextFormat.h"
#include "core/prototypes/TextCase.h"
#include "engine/log/Log.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/ui/Text.h"

#include <utility>

namespace QueloHospitalMobile::Language {

namespace {

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.push_back('"');
    quoted.append(text);
    quoted.push_back('"');
    return quoted;
}

// Walks the lists depth first, so "a", ["b", ["c"]], "d" gives a, b, c, d. An empty list adds
// nothing, and the text of an entry marked as an array is ignored.
void Flatten(std::span<const LanguageRefresher::NestedValue> objects,
             std::vector<std::string>& out) {
    for (const auto& object : objects) {
        if (object.isArray) {
            Flatten(object.items, out);
        } else {
            out.push_back(object.text);
        }
    }
}

}  // namespace

std::string LanguageRefresher::Description() const {
    return Name() + " (LanguageRefresher)";
}

void LanguageRefresher::OnCreate() {
    if (!attachedText) {
        attachedText = GetComponent<Engine::Text>();
    }
    Engine::Text* text = attachedText.Get();
    if (text == nullptr) {
        throw LanguageException("No Text component for " + Description());
    }
    // The text set on the object when it was made is the id to translate, unless one was given.
    if (!idGiven) {
        // Has to be read before the first refresh, which overwrites the shown text with a
        // translation.
        languageId = text->GetText();
    }
}

void LanguageRefresher::OnEnable() {
    // Enabling can happen many times, but the listener is added only once; a second one would
    // refresh twice per language change.
    if (!isListening) {
        Listen(LanguageLoader::Instance().OnLanguageChanged, [this] { OnLanguageChanged(); });
        isListening = true;
    }
    Refresh();
}

void LanguageRefresher::OnLanguageChanged() {
    Refresh();
}

void LanguageRefresher::Refresh() {
    Game* controller = Game::Current();
    if (controller == nullptr) {
        return;
    }
    controller->Runner().StartRoutine(RefreshRoutine(Engine::Ref<LanguageRefresher>(this)));
}

Engine::Routine LanguageRefresher::RefreshRoutine(Engine::Ref<LanguageRefresher> self) {
    // The reference is tested again after each wait, before it is used, because the refresher may
    // be destroyed between two frames.
    while (self && !self->ShowTranslation()) {
        co_await Engine::WaitForNextFrame{};
    }
}

bool LanguageRefresher::ShowTranslation() {
    // Looked up again here because an id can be set, and a refresh started, before OnCreate has
    // filled the reference.
    if (!attachedText) {
        attachedText = GetComponent<Engine::Text>();
        if (!attachedText) {
            return false;
        }
    }
    Engine::Text& shown = *attachedText;
    std::string text = GetEscapedString(LanguageLoader::Instance().GetTranslation(languageId));
    if (values.empty()) {
        shown.SetText(std::move(text));
        return true;
    }
    std::string error;
    if (auto formatted = FormatText(text, values, &error)) {
        shown.SetText(std::move(*formatted));
        return true;
    }
    // Only a failed format gets here. The text component keeps what it showed, and the log gets
    // the raw text, the values and the reason.
    std::string parameters;
    for (std::size_t i = 0; i < values.size(); ++i) {
        parameters += (i ? ", " : "") + values[i];
    }
    Engine::Log::Error("Exception for: " + GetSceneObject().Name() + "\n- Loaded = " + text +
                       "\n- Parameters = " + parameters + "\n" + error);
    // True although nothing was shown: the same text and values would fail again, and false would
    // make the routine retry and log on each frame.
    return true;
}

void LanguageRefresher::SetLanguageId(std::string_view id, std::vector<std::string> newValues) {
    languageId = Prototype::ToLowerAscii(id);
    // By now languageId is already empty, while the values, idGiven and the shown text stay as
    // they were.
    if (languageId.empty()) {
        return;
    }
    idGiven = true;
    values = std::move(newValues);
    Refresh();
}

void LanguageRefresher::Replace(std::string_view tag, std::string_view replacementId) {
    Refresh();
    const auto& loader = LanguageLoader::Instance();
    // The key is checked first because GetTranslation would give a missing id in angle brackets,
    // not in quotes.
    const std::string replacement = loader.HasKey(replacementId)
                                        ? GetEscapedString(loader.GetTranslation(replacementId))
                                        : Quoted(replacementId);
    // The replacement lives only in the shown text. A later refresh writes the translation again,
    // with its tags back in place.
    if (Engine::Text* text = attachedText.Get()) {
        std::string shown = text->GetText();
        ReplaceAll(shown, tag, replacement);
        text->SetText(std::move(shown));
    }
}

std::string LanguageRefresher::GetEscapedString(std::string_view text) {
    return Language::GetEscapedString(text);
}

std::string LanguageRefresher::FormatForDummies(std::string_view text,
                                                std::span<const std::string> values) {
    return Language::FormatForDummies(text, values);
}

std::vector<std::string> LanguageRefresher::Linearize(std::span<const NestedValue> objects) {
    std::vector<std::string> out;
    Flatten(objects, out);
    return out;
}

void ShowPlainText(Engine::SceneObject& object, std::string text) {
    if (auto* refresher = object.GetComponent<LanguageRefresher>()) {
        refresher->SetEnabled(false);
    }
    if (auto* label = object.GetComponent<Engine::Text>()) {
        label->SetText(std::move(text));
    }
}

}  // namespace QueloHospitalMobile::Language
