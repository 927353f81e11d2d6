#include "foundation/Easings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Form = float (*)(float, EasingTypes, float, float);

struct NamedForm {
    const char* name;
    Form form;
};

const std::vector<NamedForm> kForms{{"EaseIn", &Easings::EaseIn},
                                    {"EaseOut", &Easings::EaseOut},
                                    {"EaseInOut", &Easings::EaseInOut}};

std::vector<EasingTypes> AllTypes() {
    std::vector<EasingTypes> types;
    for (int i = 0; i <= 10; ++i) {
        types.push_back(static_cast<EasingTypes>(i));
    }
    return types;
}

TEST(Easings, EveryFormAndTypeIsExactAtTheEnds) {
    for (const auto& f : kForms) {
        for (const EasingTypes type : AllTypes()) {
            const std::string label =
                std::string(f.name) + " type " + std::to_string(static_cast<int>(type));
            EXPECT_EQ(f.form(0.0f, type, 1.70158f, 0.3f), 0.0f) << label;
            EXPECT_EQ(f.form(1.0f, type, 1.70158f, 0.3f), 1.0f) << label;
            EXPECT_EQ(f.form(-0.5f, type, 1.70158f, 0.3f), 0.0f) << label;
            EXPECT_EQ(f.form(1.5f, type, 1.70158f, 0.3f), 1.0f) << label;
        }
    }
}

TEST(Easings, InOutOfEveryTypeIsHalfAtHalfTime) {
    for (const EasingTypes type : AllTypes()) {
        EXPECT_NEAR(Easings::EaseInOut(0.5f, type, 1.70158f, 0.3f), 0.5f, 1e-6f)
            << static_cast<int>(type);
    }
}

TEST(Easings, ValuesAtHalfTime_Table) {
    struct Case {
        Form form;
        EasingTypes type;
        float expected;
    };
    const float pi = 3.1415927f;
    const std::vector<Case> cases{
        {&Easings::EaseIn, EasingTypes::Linear, 0.5f},
        {&Easings::EaseIn, EasingTypes::Sine, 1.0f - std::cos(pi / 4.0f)},
        {&Easings::EaseIn, EasingTypes::Quadratic, 0.25f},
        {&Easings::EaseIn, EasingTypes::Cubic, 0.125f},
        {&Easings::EaseIn, EasingTypes::Quart, 0.0625f},
        {&Easings::EaseIn, EasingTypes::Quint, 0.03125f},
        {&Easings::EaseIn, EasingTypes::Exponential, 0.03125f},
        {&Easings::EaseIn, EasingTypes::Circular, 1.0f - std::sqrt(0.75f)},
        {&Easings::EaseIn, EasingTypes::Back, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {&Easings::EaseIn, EasingTypes::Elastic,
         -0.03125f * std::sin((-0.575f) * 2.0f * pi / 0.3f)},
        {&Easings::EaseIn, EasingTypes::Bounce,
         1.0f - (7.5625f * std::pow(0.5f - 0.54545456f, 2.0f) + 0.75f)},
        {&Easings::EaseOut, EasingTypes::Linear, 0.5f},
        {&Easings::EaseOut, EasingTypes::Sine, std::sin(pi / 4.0f)},
        {&Easings::EaseOut, EasingTypes::Quadratic, 0.75f},
        {&Easings::EaseOut, EasingTypes::Cubic, 0.875f},
        {&Easings::EaseOut, EasingTypes::Quart, 0.9375f},
        {&Easings::EaseOut, EasingTypes::Quint, 0.96875f},
        {&Easings::EaseOut, EasingTypes::Exponential, 0.96875f},
        {&Easings::EaseOut, EasingTypes::Circular, std::sqrt(0.75f)},
        {&Easings::EaseOut, EasingTypes::Back, 0.25f * (2.70158f * -0.5f + 1.70158f) + 1.0f},
        {&Easings::EaseOut, EasingTypes::Elastic,
         0.03125f * std::sin((0.425f) * 2.0f * pi / 0.3f) + 1.0f},
        {&Easings::EaseOut, EasingTypes::Bounce,
         7.5625f * std::pow(0.5f - 0.54545456f, 2.0f) + 0.75f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.form(0.5f, c.type, 1.70158f, 0.3f), c.expected, 1e-5f)
            << static_cast<int>(c.type);
    }
}

TEST(Easings, UnknownTypeGivesZeroInside) {
    for (const auto& f : kForms) {
        for (const int raw : {11, -1}) {
            for (const float t : {0.1f, 0.5f, 0.9f}) {
                EXPECT_EQ(f.form(t, static_cast<EasingTypes>(raw), 1.70158f, 0.3f), 0.0f) << f.name;
            }
        }
    }
}

TEST(Easings, BackOvershootsAndUndershoots) {
    EXPECT_GT(Easings::EaseOut(0.7f, EasingTypes::Back, 1.70158f, 0.3f), 1.0f);
    EXPECT_NEAR(Easings::EaseIn(0.2f, EasingTypes::Back, 1.70158f, 0.3f), -0.0465f, 5e-4f);
    // A stronger swing passed by the caller is used as given.
    EXPECT_LT(Easings::EaseIn(0.2f, EasingTypes::Back, 8.0f, 0.3f),
              Easings::EaseIn(0.2f, EasingTypes::Back, 1.70158f, 0.3f));
}

TEST(Easings, BounceIsContinuousAndEndsAtOne) {
    for (const float limit : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f}) {
        const float below = Easings::GetBounceAmount(std::nextafter(limit, 0.0f));
        const float at = Easings::GetBounceAmount(limit);
        EXPECT_NEAR(below, at, 1e-5f) << limit;
    }
    EXPECT_NEAR(Easings::GetBounceAmount(1.0f), 1.0f, 1e-6f);
    EXPECT_EQ(Easings::GetBounceAmount(0.0f), 0.0f);
}

}  // namespace
