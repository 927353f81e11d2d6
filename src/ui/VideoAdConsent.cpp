/*
 * Shows a one-time consent prompt and reports the player's answer through events. Ask hands out
 * the live prompt or instantiates the template, whose component registers itself in the static
 * `instance` on creation, loads its texts and wires its buttons. A click latches `chosen`, closes
 * the prompt and raises one of the two events; the end of the closing animation then removes the
 * object. Agreement is kept in the preferences, which both Ask and OnCreate read. A separate
 * component at the end adjusts the canvas scaler on tall screens.
 */
#include "ui/VideoAdConsent.h"

#include "core/resources/PrefabResources.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace Orvane {

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

}  // namespace

// The codes are lookup keys that Pick compares byte for byte with an entry's Langcode. Changing
// one here without changing the resource sends that language to the English texts.
std::string_view OrvaneVideoAdHandler::GetLanguageCode(Engine::SystemLanguage language) {
    using L = Engine::SystemLanguage;
    switch (language) {
        case L::Bulgarian:
            return "BG";
        case L::Czech:
            return "CS";
        case L::Danish:
            return "DK";
        case L::German:
            return "DE";
        case L::Greek:
            return "GR";
        case L::Spanish:
            return "ES";
        case L::French:
            return "FR";
        case L::SerboCroatian:
            return "HR";
        case L::Hungarian:
            return "HU";
        case L::Italian:
            return "IT";
        case L::Dutch:
            return "NL";
        case L::Polish:
            return "PL";
        case L::Romanian:
            return "RO";
        case L::Russian:
            return "RU";
        case L::Swedish:
            return "SE";
        case L::Arabic:
            return "IR";
        default:
            return "EN";
    }
}

std::vector<OrvaneVideoAdHandler::LanguageEntry> OrvaneVideoAdHandler::ReadLanguages(
    std::string_view text) {
    // With exceptions switched off, malformed text yields a discarded value, so bad syntax and a
    // wrong top-level type end in the same error below.
    const auto document = Engine::JsonValue::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_array()) {
        throw std::invalid_argument("not a JSON array");
    }
    std::vector<LanguageEntry> entries;
    for (const auto& element : document) {
        // One bad element rejects the whole resource; a partly read list is never returned.
        if (!element.is_object()) {
            throw std::invalid_argument("an element is not an object");
        }
        // Reads one required text of the current element. A missing member and one of another type
        // both throw, while an empty text is accepted.
        const auto member = [&](const char* name) {
            const auto found = element.find(name);
            if (found == element.end() || !found->is_string()) {
                throw std::invalid_argument(std::string("an entry lacks the text \"") + name +
                                            "\"");
            }
            return found->get<std::string>();
        };
        LanguageEntry entry;
        entry.Activate = member("Activate");
        entry.Langcode = member("Langcode");
        entry.Hint = member("Hint");
        entry.Notification = member("Notification");
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<OrvaneVideoAdHandler::LanguageEntry> OrvaneVideoAdHandler::Pick(
    const std::vector<LanguageEntry>& entries, std::string_view code) {
    // Two passes, so an exact match anywhere in the list beats an earlier "EN" entry. With entries
    // EN, DE and the code "DE", the first pass returns DE; with "FR" it finds nothing and the
    // second returns EN. Among duplicates the first entry wins.
    for (const std::string_view wanted : {code, std::string_view("EN")}) {
        for (const auto& entry : entries) {
            if (entry.Langcode == wanted) {
                return entry;
            }
        }
    }
    return std::nullopt;
}

OrvaneVideoAdHandler* OrvaneVideoAdHandler::Ask() {
    if (instance != nullptr) {
        return instance;
    }
    // Only the exact text "true" counts as agreement. A player who never answered reads as "false"
    // and is asked.
    if (Engine::Prefs::GetString(playerPrefsKey, "false") == "true") {
        return nullptr;
    }
    auto prefab = PrefabResources::Instance().Get(kTemplate);
    if (!prefab.Valid()) {
        Engine::Log::Error("There is no video-ads prompt \"" + std::string(kTemplate) + "\"");
        return nullptr;
    }
    auto& object = Engine::Instantiate(prefab);
    std::string name = object.Name();
    // Drops the seven characters added to an instance's name, so "Prompt(Clone)" becomes "Prompt".
    // A name without the suffix stays as it is.
    if (name.ends_with(kCloneSuffix)) {
        name.resize(name.size() - kCloneSuffix.size());
        object.SetName(name);
    }
    // Returns what OnCreate registered during Instantiate, not the object made here. A prompt
    // whose texts failed to load is still registered, so the caller can subscribe to Closed before
    // its first frame.
    return instance;
}

void OrvaneVideoAdHandler::OnCreate() {
    // A second copy removes only its own object and leaves `instance` pointing at the first.
    if (instance != nullptr && instance != this) {
        Engine::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    if (Engine::Prefs::GetString(playerPrefsKey, "false") == "true") {
        Destroy();  // the player already agreed
        return;
    }
    // On failure the buttons and the animator stay unwired; OnUpdate does the closing instead.
    if (!Setup()) {
        failed = true;  // told on the first frame, once the asker listens
        return;
    }
    SetInteractables();
    if (auto* animator = GetSceneObject().GetComponent<Engine::Animator>()) {
        // Other clips may end while the prompt is open, so only the end of "Out" removes it.
        Listen(animator->ClipEnded, [this](std::string_view state) {
            if (state == "Out") {
                Destroy();
            }
        });
    }
}

bool OrvaneVideoAdHandler::Setup() {
    const auto text = Engine::Resources::LoadText(kLanguageResource);
    std::vector<LanguageEntry> entries;
    try {
        // Thrown inside the try so that a missing resource and an unreadable one are logged by the
        // same handler.
        if (text == nullptr) {
            throw std::invalid_argument("it is missing");
        }
        entries = ReadLanguages(*text);
    } catch (const std::exception& e) {
        Engine::Log::Error("The video-ads prompt cannot read \"" + std::string(kLanguageResource) +
                           "\": " + e.what());
        return false;
    }
    const auto picked = Pick(entries, GetLanguageCode(Engine::Application::GetSystemLanguage()));
    if (!picked) {
        Engine::Log::Error("The video-ads prompt has no English texts in \"" +
                           std::string(kLanguageResource) + "\"");
        return false;
    }
    // Set only once reading and picking have succeeded, and before the table below, which points
    // into its strings.
    current = *picked;
    const std::pair<std::string_view, const std::string*> texts[] = {
        {"txt_Notification", &current.Notification},
        {"txt_Activate", &current.Activate},
        {"txt_Hint", &current.Hint}};
    for (const auto& [name, value] : texts) {
        // A label the template lacks is skipped and Setup still succeeds; only missing texts count
        // as failure.
        if (auto* label =
                ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(this, name)) {
            label->SetText(*value);
        }
    }
    return true;
}

void OrvaneVideoAdHandler::SetInteractables() {
    // Buttons are found by object name. Renaming one in the template leaves it without a listener,
    // and nothing is logged.
    if (auto* close = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(
            this, "btn_Close")) {
        close->onClick.AddListener(*this, [this] { OnClickedClose(); });
    }
    if (auto* activate = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(
            this, "btn_Activate")) {
        activate->onClick.AddListener(*this, [this] { OnClickedActivate(); });
    }
}

void OrvaneVideoAdHandler::OnUpdate() {
    if (failed) {
        // Cleared before the event, so Closed is raised once even if another update arrives before
        // the object is gone.
        failed = false;
        Closed.Raise();
        Destroy();
    }
}

void OrvaneVideoAdHandler::OnClickedActivate() {
    // Both buttons share this latch: while "Out" plays, a second click on either one neither
    // raises another event nor changes the answer.
    if (chosen) {
        return;
    }
    chosen = true;
    // Stored before the event is raised, so a handler of Activated that reads the preference
    // already finds "true".
    Engine::Prefs::SetString(playerPrefsKey, "true");
    (void)Engine::Prefs::Save();
    Close();
    Activated.Raise();
}

void OrvaneVideoAdHandler::OnClickedClose() {
    if (chosen) {
        return;
    }
    // A refusal is not written to the preferences, so a later Ask can show the prompt again.
    chosen = true;
    Close();
    Closed.Raise();
}

void OrvaneVideoAdHandler::Close() {
    auto* animator = GetSceneObject().GetComponent<Engine::Animator>();
    // The prompt waits for "Out" only if the animator can play it. Otherwise the ClipEnded
    // listener would never fire and the prompt would stay on screen.
    if (animator != nullptr && animator->IsActiveAndEnabled() && animator->HasState("Out")) {
        animator->Play("Out");
    } else {
        Destroy();
    }
}

void OrvaneVideoAdHandler::Destroy() {
    // Unregisters at once instead of waiting for OnDestroy, so the next Ask does not hand out a
    // prompt that is being removed.
    if (instance == this) {
        instance = nullptr;
    }
    Engine::Destroy(&GetSceneObject());
}

void OrvaneVideoAdHandler::OnDestroy() {
    // Covers an object removed by other means than Destroy(). The comparison keeps a rejected
    // second copy from unregistering the first.
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace Orvane

void UIHandler::OnStart() {
    const float width = static_cast<float>(Engine::Screen::Width());
    const float height = static_cast<float>(Engine::Screen::Height());
    // The height is tested first to avoid dividing by zero. 1080 x 2400 gives 0.45 and is
    // adjusted; 1080 x 1920 gives about 0.56 and is left alone.
    if (height <= 0.0f || width / height > 0.51f) {
        return;
    }
    if (auto* scaler = GetSceneObject().GetComponent<Engine::CanvasScaler>()) {
        scaler->SetMatchWidthOrHeight(
            GetSceneObject().GetComponent<Orvane::OrvaneVideoAdHandler>() != nullptr ? 0.75f
                                                                                     : 0.0f);
    }
}
