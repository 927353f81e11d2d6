#include "foundation/helpers/LanguageHelper.h"
#include "foundation/helpers/OsAndStoreHelper.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using Engine::SystemLanguage;
using Orvane::Helper::OsAndStoreHelper;
using Orvane::Languages::LanguageHelper;
using Orvane::Languages::OrvaneLanguageHelper;

TEST(LanguageHelper, Codes_Table) {
    struct Case {
        SystemLanguage language;
        const char* code;
        const char* makersCode;
    };
    const std::vector<Case> cases{
        {SystemLanguage::German, "DE", "DE"},
        {SystemLanguage::Hebrew, "IW", "IW"},
        {SystemLanguage::Unknown, "EN", "EN"},
        {SystemLanguage::Portuguese, "PT", "BR"},
        {SystemLanguage::Czech, "CS", "CZ"},
        {SystemLanguage::Danish, "DA", "DK"},
        {SystemLanguage::Greek, "EL", "GR"},
        {SystemLanguage::Swedish, "SV", "SE"},
        {SystemLanguage::Vietnamese, "VI", "VN"},
        {SystemLanguage::Belarusian, "BY", "BY"},
        {SystemLanguage::Indonesian, "IN", "IN"},
        {SystemLanguage::SerboCroatian, "HR", "HR"},
        {SystemLanguage::ChineseTraditional, "ZH", "ZH"},
        {SystemLanguage::Ukrainian, "UK", "UK"},
        {SystemLanguage::Norwegian, "NO", "NO"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageHelper::GetLanguageCode(c.language), c.code);
        EXPECT_EQ(OrvaneLanguageHelper::GetLanguageCode(c.language), c.makersCode);
    }
}

TEST(LanguageHelper, EveryLanguageOnceWithItsCode) {
    const auto languages = LanguageHelper::GetAvailableLanguages();
    const auto codes = LanguageHelper::GetAvailableLanguageCodes();
    ASSERT_EQ(languages.size(), 43u);
    ASSERT_EQ(codes.size(), 43u);
    EXPECT_EQ(std::set<SystemLanguage>(languages.begin(), languages.end()).size(), 43u);
    for (std::size_t i = 0; i < languages.size(); ++i) {
        EXPECT_EQ(codes[i], LanguageHelper::GetLanguageCode(languages[i]));
        EXPECT_EQ(codes[i].size(), 2u);
    }
}

TEST(LanguageHelper, DefaultCultureIsTheFirstSpecificOneAndIsKept) {
    struct Case {
        SystemLanguage language;
        const char* culture;  // none when null
    };
    const std::vector<Case> cases{
        {SystemLanguage::German, "de-DE"},  // the neutral "German" is passed over
        {SystemLanguage::Chinese, "zh-CN"},       {SystemLanguage::Norwegian, "nb-NO"},
        {SystemLanguage::Hebrew, "he-IL"},        {SystemLanguage::ChineseSimplified, nullptr},
        {SystemLanguage::SerboCroatian, nullptr}, {SystemLanguage::Unknown, nullptr},
    };
    for (const auto& c : cases) {
        LanguageHelper::ForgetDefaultCultureInfo();
        const Orvane::Languages::CultureInfo* found =
            LanguageHelper::GetDefaultCultureInfo(c.language);
        if (c.culture == nullptr) {
            EXPECT_EQ(found, nullptr) << Engine::SystemLanguageName(c.language);
        } else {
            ASSERT_NE(found, nullptr) << Engine::SystemLanguageName(c.language);
            EXPECT_EQ(found->Name, c.culture);
            EXPECT_FALSE(found->IsNeutralCulture);
        }
    }

    // Once found, the first culture answers every later question; a miss keeps nothing.
    LanguageHelper::ForgetDefaultCultureInfo();
    EXPECT_EQ(LanguageHelper::GetDefaultCultureInfo(SystemLanguage::Unknown), nullptr);
    const auto* german = LanguageHelper::GetDefaultCultureInfo(SystemLanguage::German);
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(german->Name, "de-DE");
    EXPECT_EQ(LanguageHelper::GetDefaultCultureInfo(SystemLanguage::French), german);
    EXPECT_EQ(LanguageHelper::GetDefaultCultureInfo(SystemLanguage::Unknown), german);
    LanguageHelper::ForgetDefaultCultureInfo();
}

TEST(OsAndStoreHelper, OperatingSystemAndStore) {
    EXPECT_EQ(OsAndStoreHelper::OS(Engine::RuntimePlatform::IPhonePlayer), "ios");
    EXPECT_EQ(OsAndStoreHelper::OS(Engine::RuntimePlatform::WindowsPlayer), "windows");
    EXPECT_EQ(OsAndStoreHelper::OS(Engine::RuntimePlatform::LinuxPlayer), "android");
    EXPECT_EQ(OsAndStoreHelper::OS(Engine::RuntimePlatform::Android), "android");
    EXPECT_EQ(OsAndStoreHelper::AppStore("Amazon KFTRWI").Name, "amazon");
    EXPECT_EQ(OsAndStoreHelper::AppStore("Fire by Amazon").Scheme, "amzn://");
    EXPECT_EQ(OsAndStoreHelper::AppStore("amazon kindle").Name, "google");
    EXPECT_EQ(OsAndStoreHelper::AppStore("Pixel 7").Scheme, "market://");
    EXPECT_EQ(OsAndStoreHelper::AppleStore().Scheme, "itms-apps://");
}

}  // namespace
