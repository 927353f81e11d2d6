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
