#include "engine/core/OrderedRegistry.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace {

struct Item {
    char name = '?';
    std::size_t slot = Engine::OrderedRegistry<Item>::kOut;
};

std::size_t& SlotOf(Item& item) {
    return item.slot;
}

// A script of joins ("+a") and leaves ("-a"), with reads ("r") between them where a case wants
// the gaps closed early; the list read at the end keeps the order of joining, and exactly the
// items read are in it.
TEST(OrderedRegistry, KeepsTheOrderOfJoiningThroughLeavesReadsAndRejoins_Table) {
    struct Case {
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"+a +b +c", "abc"},
        {"+a +b +c -b", "ac"},
        {"+a +b +c -a", "bc"},
        {"+a +b +c -c +d", "abd"},
        {"+a +b +c -c -b -a", ""},
        {"+a +b -a +a", "ba"},
        {"+a +a +b", "ab"},
        {"+a -b +b -b", "a"},
        {"+a +b +c +d -b r +e -c", "ade"},
        {"+a +b +c +d -a -b -c +e +f", "def"},
        {"+a +b +c +d -b -c +b +e -a r -d +c", "bec"},
        {"+a +b +c +d +e +f -b -d -f -a -c +g +b", "egb"},
    };
    for (const Case& c : cases) {
        std::array<Item, 7> items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i].name = static_cast<char>('a' + i);
        }
        Engine::OrderedRegistry<Item> registry(&SlotOf);
        const std::string script = c.script;
        for (std::size_t at = 0; at < script.size(); ++at) {
            if (script[at] == 'r') {
                (void)registry.Items();
            } else if (script[at] == '+' || script[at] == '-') {
                Item& item = items[static_cast<std::size_t>(script[at + 1] - 'a')];
                if (script[at] == '+') {
                    registry.Add(item);
                } else {
                    registry.Remove(item);
                }
                ++at;
            }
        }
        std::string read;
        for (const Item* item : registry.Items()) {
            ASSERT_NE(item, nullptr) << c.script;
            read += item->name;
        }
        EXPECT_EQ(read, c.expected) << c.script;
        for (Item& item : items) {
            EXPECT_EQ(registry.Contains(item), read.find(item.name) != std::string::npos)
                << c.script << ": " << item.name;
        }
    }
}

// Joining and leaving over and over, never read, does not let the list grow with the leaves.
TEST(OrderedRegistry, UnreadGapsAreClosedOnceTheyAreHalfTheList) {
    std::vector<Item> items(64);
    Engine::OrderedRegistry<Item> registry(&SlotOf);
    for (Item& item : items) {
        registry.Add(item);
    }
    Item extra;
    for (int round = 0; round < 10000; ++round) {
        Item& item = items[static_cast<std::size_t>(round) % items.size()];
        registry.Remove(item);
        registry.Add(item);
        registry.Add(extra);
        registry.Remove(extra);
    }
    EXPECT_LE(registry.Items().capacity(), 4 * items.size());
    EXPECT_EQ(registry.Items().size(), items.size());
}

}  // namespace
