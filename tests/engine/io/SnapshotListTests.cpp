#include "engine/io/SnapshotList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using List = Engine::SnapshotList<std::string>;

std::vector<std::string> Items(const auto& listOrSnapshot) {
    std::vector<std::string> items;
    listOrSnapshot.ForEach([&](const std::string& item) { items.push_back(item); });
    return items;
}

// Whatever changes after a snapshot, in whichever chunk, the snapshot keeps the items it was
// taken with and the list shows the change.
TEST(SnapshotList, ASnapshotKeepsItsItemsThroughEveryLaterChange) {
    struct Change {
        const char* what;
        std::function<void(List&)> apply;
        std::vector<std::string> after;  // the list's items after the change
    };
    const auto item = [](const char* text) { return std::make_shared<const std::string>(text); };
    // 130 items: the first chunk full, the second full, the third begun.
    std::vector<std::string> start;
    for (int i = 0; i < 130; ++i) {
        start.push_back(std::to_string(i));
    }
    const auto with = [&](std::size_t at, std::string text) {
        auto items = start;
        items[at] = std::move(text);
        return items;
    };
    const auto without = [&](std::size_t at) {
        auto items = start;
        items.erase(items.begin() + static_cast<long>(at));
        return items;
    };
    auto appended = start;
    appended.push_back("new");
    const std::vector<Change> changes = {
        {"an item replaced in the first chunk", [&](List& l) { l.Replace(3, item("x")); },
         with(3, "x")},
        {"an item replaced in a full chunk's last place",
         [&](List& l) { l.Replace(127, item("y")); }, with(127, "y")},
        {"an item removed", [](List& l) { l.Replace(64, nullptr); }, without(64)},
        {"an item added to the last chunk", [&](List& l) { (void)l.Append(item("new")); },
         appended},
        {"everything cleared", [](List& l) { l.Clear(); }, {}},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        List list;
        for (const auto& text : start) {
            (void)list.Append(std::make_shared<const std::string>(text));
        }
        const auto before = list.Take();
        change.apply(list);
        EXPECT_EQ(Items(before), start);
        EXPECT_EQ(Items(list), change.after);
        // A second change after a second snapshot leaves both snapshots as they were.
        const auto second = list.Take();
        (void)list.Append(item("later"));
        EXPECT_EQ(Items(second), change.after);
        EXPECT_EQ(Items(before), start);
    }
}

}  // namespace
