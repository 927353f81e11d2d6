#pragma once

#include "core/init/RawDataContainer.h"
#include "core/language/CSVSheet.h"
#include "engine/events/Event.h"
#include "engine/io/SystemLanguage.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {
template <class T>
class Single;
}

namespace QueloHospitalMobile::Language {

using SystemLanguage = Engine::SystemLanguage;

/// Every text the player reads, by id, from the translation sheet: the player's language, then
/// English, then the id itself in angle brackets. "<Constant:Name>" placeholders show the
/// constant's value.
class LanguageLoader : public Container::RawDataContainer {
public:
    using LanguageEvent = Engine::Event<>;
    /// Where the device's language comes from: the application's unless a test sets another.
    using SystemLanguageSource = std::function<SystemLanguage()>;

    static LanguageLoader& Instance();

    [[nodiscard]] SystemLanguage CurrentLanguage() const { return currentLanguage; }
    void SetCurrentLanguage(SystemLanguage language) { currentLanguage = language; }

    [[nodiscard]] std::string GetTranslation(std::string_view id) const;
    /// The English text of a lower-cased id, or "<id>" when there is none.
    [[nodiscard]] std::string GetDefault(std::string_view key) const;
    [[nodiscard]] bool HasKey(std::string_view key) const;
    /// The constants shown as a duration rather than a number.
    [[nodiscard]] static bool IsGameTime(std::string_view constantName);

    void CheckLanguageInInterval(float deltaTime);
    void CheckLanguage();

    static void SetSystemLanguageSource(SystemLanguageSource source);
    /// The language code of the sheet column for a language ("de"); English for others.
    [[nodiscard]] static std::string_view LanguageCode(SystemLanguage language);

    /// Back to the state of a fresh start; for tests and tools.
    void Reset();

    LanguageEvent OnLanguageChanged;

    static constexpr std::string_view constantsSeperator = ":";
    static constexpr std::array<std::string_view, 3> constants = {
        "ActivityPinCooldown", "ActivityPinDeduction", "ReceptionDowntime"};

protected:
    void TryToInitialize() override;

private:
    friend class Engine::Single<LanguageLoader>;
    LanguageLoader();

    void LoadDefaults();
    void LoadTranslations();
    void LoadColumn(std::string_view code, std::map<std::string, std::string, std::less<>>& into);
    [[nodiscard]] std::string ReplacePlaceholders(std::string text) const;

    std::map<std::string, std::string, std::less<>> defaults;
    std::map<std::string, std::string, std::less<>> translations;
    std::unique_ptr<Core::CSVSheet> translationSheet;
    float timer = 0.0f;
    static constexpr float timeIntervall = 5.0f;
    bool loaded = false;
    SystemLanguage currentLanguage = SystemLanguage::English;
    mutable int replacing = 0;  // placeholder replacement in progress (translations of units)
};

}  // namespace QueloHospitalMobile::Language
