#include "core/resources/ResourcePreload.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Two declarations of three and two reads; the reads that ran after each step, by the reads a
// step may run.
TEST(ResourcePreload, EachStepRunsItsShareOfTheReadsInOrderAndEachOnce) {
    struct Case {
        std::size_t perStep;
        std::vector<std::size_t> doneAfterEachStep;
    };
    const Case cases[] = {
        {1, {1, 2, 3, 4, 5}},
        {2, {2, 4, 5}},
        {5, {5}},
        {8, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perStep);
        ResourcePreload preload;
        std::vector<std::string> read;
        int firstAsked = 0;
        int secondAsked = 0;
        // What is declared is looked up at the first step, not when it is declared.
        std::string kind = "not yet known";
        preload.Declare([&](std::vector<ResourcePreload::Read>& reads) {
            ++firstAsked;
            for (const char* name : {"a", "b", "c"}) {
                reads.emplace_back([&read, &kind, name] { read.push_back(kind + ":" + name); });
            }
        });
        preload.Declare([&](std::vector<ResourcePreload::Read>& reads) {
            ++secondAsked;
            for (const char* name : {"d", "e"}) {
                reads.emplace_back([&read, name] { read.emplace_back(name); });
            }
        });
        EXPECT_FALSE(preload.Done());
        kind = "room";
        std::vector<std::size_t> done;
        for (int step = 0; step < 10 && !preload.Done(); ++step) {
            preload.Step(c.perStep);
            done.push_back(read.size());
        }
        EXPECT_TRUE(preload.Done());
        EXPECT_EQ(preload.Pending(), 0u);
        EXPECT_EQ(done, c.doneAfterEachStep);
        EXPECT_EQ(read, (std::vector<std::string>{"room:a", "room:b", "room:c", "d", "e"}));
        preload.Step(c.perStep);
        EXPECT_EQ(read.size(), 5u) << "nothing is read again";
        EXPECT_EQ(firstAsked, 1);
        EXPECT_EQ(secondAsked, 1);
    }
}

// A read that fails is logged and not tried again; the ones after it still run, and the preload
// ends (the catalogues answer what could not be read as none).
TEST(ResourcePreload, AFailingReadIsLoggedOnceAndThePreloadGoesOn) {
    Engine::LogCapture log;
    ResourcePreload preload;
    int failed = 0;
    int after = 0;
    preload.Declare([&](std::vector<ResourcePreload::Read>& reads) {
        reads.emplace_back([&] {
            ++failed;
            throw std::runtime_error("Picture 'Art/Lost' is not a PNG file");
        });
        reads.emplace_back([&] { ++after; });
    });
    preload.Step(1);
    EXPECT_FALSE(preload.Done());
    EXPECT_EQ(preload.Pending(), 1u);
    preload.Step(1);
    EXPECT_TRUE(preload.Done());
    preload.Step(1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(log.Texts(Engine::LogType::Warning),
              (std::vector<std::string>{"A resource to show later cannot be read: Picture "
                                        "'Art/Lost' is not a PNG file"}));
}

// Nothing declared holds nothing up; a declaration that adds no read ends at the first step.
TEST(ResourcePreload, WithNothingToReadItIsDoneAtOnce) {
    ResourcePreload none;
    EXPECT_TRUE(none.Done());
    ResourcePreload empty;
    empty.Declare([](std::vector<ResourcePreload::Read>&) {});
    EXPECT_FALSE(empty.Done()) << "not asked yet";
    empty.Step();
    EXPECT_TRUE(empty.Done());
}

}  // namespace
