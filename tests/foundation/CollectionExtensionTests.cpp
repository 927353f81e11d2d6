#include "engine/math/Random.h"
#include "foundation/ArrayExtension.h"
#include "foundation/IEnumerableExtension.h"
#include "foundation/ListExtension.h"
#include "foundation/extensions/ArrayExtensions.h"
#include "foundation/extensions/ColorExtensions.h"
#include "foundation/extensions/DictionaryExtensions.h"
#include "foundation/extensions/ListExtensions.h"
#include "foundation/extensions/Vector3Extension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <array>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Orvane::Extensions;

TEST(CollectionExtensions, RandomPickOfOneElementIsThatElement) {
    const std::vector<std::string> one{"only"};
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(IEnumerableExtension::Random(one), "only");
    }
    const std::vector<int> empty;
    EXPECT_THROW((void)IEnumerableExtension::Random(empty), std::out_of_range);
}

TEST(CollectionExtensions, PicksAndShufflesFollowTheSharedSeed) {
    const std::list<int> sequence{10, 20, 30, 40, 50};  // not random-access on purpose
    const auto draw = [&] {
        std::vector<int> picks;
        for (int i = 0; i < 30; ++i) {
            picks.push_back(IEnumerableExtension::Random(sequence));
        }
        std::vector<int> shuffled{1, 2, 3, 4, 5, 6, 7, 8};
        ListExtension::Shuffle(shuffled);
        picks.insert(picks.end(), shuffled.begin(), shuffled.end());
        return picks;
    };
    Engine::Random::Seed(1234);
    const auto first = draw();
    Engine::Random::Seed(1234);
    EXPECT_EQ(draw(), first);
    // Every element of the sequence can come out.
    for (int value : sequence) {
        EXPECT_NE(std::find(first.begin(), first.begin() + 30, value), first.begin() + 30) << value;
    }
}

TEST(CollectionExtensions, ShufflesKeepTheElements) {
    Engine::Random::Seed(7);
    std::vector<int> empty;
    ListExtension::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{4};
    ListExtension::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{4});
    for (int round = 0; round < 20; ++round) {
        std::vector<int> values{1, 2, 3, 4, 5, 6};
        ListExtension::Shuffle(values);
        ListExtensions::Shuffle(values);
        ArrayExtension::Shuffle(values);
        std::sort(values.begin(), values.end());
        EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    }
}

TEST(CollectionExtensions, ArrayShuffleOfTwoAlwaysSwaps) {
    Engine::Random::Seed(99);
    for (int i = 0; i < 20; ++i) {
        std::vector<std::string> pair{"a", "b"};
        ArrayExtension::Shuffle(pair);
        EXPECT_EQ(pair, (std::vector<std::string>{"b", "a"}));
    }
}

TEST(CollectionExtensions, ArrayRandomStaysInRange) {
    Engine::Random::Seed(3);
    for (int i = 0; i < 200; ++i) {
        const int value = ArrayExtension::Random(-2, 3);
        EXPECT_GE(value, -2);
        EXPECT_LT(value, 3);
    }
}

TEST(CollectionExtensions, CopyKeepsOnlyElementsOfTheType) {
    const std::vector<std::any> mixed{std::string("a"), 5, std::string("b")};
    EXPECT_EQ(ArrayExtension::Copy<std::string>(mixed), (std::vector<std::string>{"a", "b"}));

    struct Base {
        virtual ~Base() = default;
    };
    struct Point : Base {};
    struct Corner : Base {};
    Point p1, p2;
    Corner c;
    const std::array<Base*, 4> nodes{&p1, &c, nullptr, &p2};
    EXPECT_EQ((ArrayExtension::Copy<Point, Base>(nodes)), (std::vector<Point*>{&p1, &p2}));
}

TEST(CollectionExtensions, MakersListAndArrayHelpers) {
    std::vector<int> list{5, 6, 7};
    std::vector<int> seen;
    ListExtensions::ForEach(list, [&](int v, int i) { seen.push_back(v * 10 + i); });
    EXPECT_EQ(seen, (std::vector<int>{50, 61, 72}));
    ListExtensions::Initialize(list);
    EXPECT_EQ(list, (std::vector<int>{0, 0, 0}));
    int next = 0;
    ListExtensions::Initialize(list, [&] { return ++next; });
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));

    std::vector<std::vector<int>> grid(3, std::vector<int>(2, -1));
    int calls = 0;
    ArrayExtensions::InitializeValue(grid, [&] { return calls++; });
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(grid, (std::vector<std::vector<int>>{{0, 1}, {2, 3}, {4, 5}}));
    ArrayExtensions::InitializeDefault(grid);
    EXPECT_EQ(grid[2][1], 0);

    std::vector<int> sum;
    ArrayExtensions::ForEach(list, [&](int v) { sum.push_back(v); });
    ArrayExtensions::ForEach(list, [&](int v, int i) { sum.push_back(v * i); });
    EXPECT_EQ(sum, (std::vector<int>{1, 2, 3, 0, 2, 6}));

    std::map<std::string, int> map{{"a", 1}, {"b", 2}};
    int total = 0;
    DictionaryExtensions::ForEachValue(map, [&](int v) { total += v; });
    EXPECT_EQ(total, 3);
    EXPECT_TRUE(ListExtension::IsEmpty(std::vector<int>{}));
    EXPECT_FALSE(ArrayExtension::IsEmpty(list));
}

TEST(CollectionExtensions, ChangeSaturation) {
    const Engine::Color c{0.8f, 0.4f, 0.2f, 0.3f};
    const Engine::Color same = ColorExtensions::ChangeSaturation(c, 1.0f);
    EXPECT_FLOAT_EQ(same.r, 0.8f);
    EXPECT_FLOAT_EQ(same.g, 0.4f);
    EXPECT_FLOAT_EQ(same.b, 0.2f);
    EXPECT_FLOAT_EQ(same.a, 1.0f);
    const Engine::Color grey = ColorExtensions::ChangeSaturation(c, 0.0f);
    const float p = std::sqrt(0.299f * 0.64f + 0.587f * 0.16f + 0.114f * 0.04f);
    EXPECT_FLOAT_EQ(grey.r, p);
    EXPECT_FLOAT_EQ(grey.g, p);
    EXPECT_FLOAT_EQ(grey.b, p);
    EXPECT_FLOAT_EQ(grey.a, 1.0f);
    EXPECT_FLOAT_EQ(ColorExtensions::SetA(c, 0.9f).a, 0.9f);
    EXPECT_FLOAT_EQ(ColorExtensions::SetA(c, 0.9f).r, 0.8f);
}

TEST(CollectionExtensions, VectorHelpers) {
    const Engine::Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_FLOAT_EQ(Vector3Extension::SetY(v, 9.0f).y, 9.0f);
    EXPECT_FLOAT_EQ(Vector3Extension::SetY(v, 9.0f).z, 3.0f);
    EXPECT_FLOAT_EQ(Vector3Extension::xz(v).x, 1.0f);
    EXPECT_FLOAT_EQ(Vector3Extension::xz(v).y, 3.0f);
    EXPECT_FLOAT_EQ(Vector3Extension::yz(v).x, 2.0f);
}

}  // namespace
