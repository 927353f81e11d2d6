/*
 * Drives a FileRequestModule through its loading states and checks flags, results, exception texts
 * and log lines. The fixture feeds the module from a map of texts and gives it a component as
 * runner. LoadRequests fetches the first text at once; while loading, a world.Frame() takes over
 * the text fetched before and fetches the next, so n requests that are found need n frames. The
 * last test uses real files below the resource root instead of the map.
 */
#include "support/TempDir.h"

#include "engine/core/SceneObject.h"
#include "engine/core/SceneWorld.h"
#include "engine/io/Resources.h"
#include "foundation/modules/FileRequest/FileRequestException.h"
#include "foundation/modules/FileRequest/FileRequestModule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace Orvane::Modules::FileRequest;

class Runner : public Engine::Component {};

class FileRequestModuleTest : public ::testing::Test {
protected:
    // The lambda looks a text up when the module asks, not when the module is built, so a test can
    // add a text later and have the next load find it. An unknown path gives nullopt, which ends
    // up as the "was not found!" failure.
    FileRequestModuleTest()
        : module([this](std::string_view path) -> std::optional<std::string> {
              const auto found = texts.find(std::string(path));
              if (found == texts.end()) {
                  return std::nullopt;
              }
              return found->second;
          }) {
        runner = &Engine::SceneObject::Create("GameController").AddComponent<Runner>();
        world.Frame();
        module.SetCoroutineRunner(runner);
    }

    std::vector<bool> LoadedFlags() const {
        std::vector<bool> flags;
        for (const auto& request : module.Requests().Items()) {
            flags.push_back(request.Loaded);
        }
        return flags;
    }

    // Turns a thrown FileRequestException into its text, so one comparison checks both that the
    // call failed and why. A call that succeeds gives "(no failure)", which equals none of the
    // expected messages; other exception types pass through to the test.
    template <class F>
    static std::string FailureOf(F&& f) {
        try {
            f();
        } catch (const FileRequestException& e) {
            return e.what();
        }
        return "(no failure)";
    }

    // Declared before module and therefore destroyed after it, since members go in reverse order.
    // The same holds for texts, which the module's lambda reads.
    QueloTest::SceneWorld world;
    std::map<std::string, std::string> texts{{"Config/Animations", "{\"paths\":[]}"},
                                             {"Config/Language", "key;en\n"},
                                             {"Config/Tutorial/Intro", "{\"steps\":[]}"}};
    FileRequestModule module;
    Runner* runner = nullptr;
};

TEST_F(FileRequestModuleTest, ThreeResourcesLoadOnePerFrame) {
    module.AddRequest("AnimationContainer", "http://design/Animations", "Config/Animations", false);
    module.AddRequest("LanguageLoader", "", "Config/Language", false);
    module.AddRequest("TutorialIntro", "", "Config/Tutorial/Intro", false);
    module.LoadRequests();
    // The first step ran at once: the first text is in, but not yet taken over.
    EXPECT_TRUE(module.IsLoading());
    EXPECT_EQ(module.Requests().Items()[0].Result, "{\"paths\":[]}");
    EXPECT_EQ(LoadedFlags(), (std::vector<bool>{false, false, false}));
    // Result is already filled for this request, but the getter goes by Loaded and still refuses.
    EXPECT_EQ(FailureOf([&] { (void)module.GetLoadingResult("AnimationContainer"); }),
              "Request 'AnimationContainer' isn't loaded!");
    EXPECT_EQ(FailureOf([&] { (void)module.GetLoadingResults(); }), "Loading process is not done!");

    // Row n holds the flags after frame n + 1. After the second frame they are true, true, false
    // and IsDone is compared with 2 == 3, so false; after the third it is 3 == 3.
    const std::vector<std::vector<bool>> expected{
        {true, false, false}, {true, true, false}, {true, true, true}};
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        world.Frame();
        EXPECT_EQ(LoadedFlags(), expected[frame]) << "frame " << frame + 1;
        EXPECT_EQ(module.IsDone(), frame + 1 == expected.size());
    }
    EXPECT_FALSE(module.IsLoading());
    EXPECT_EQ(module.GetLoadingResult("LanguageLoader"), "key;en\n");
    EXPECT_EQ(module.GetLoadingResults(),
              (std::vector<std::string>{"{\"paths\":[]}", "key;en\n", "{\"steps\":[]}"}));
    EXPECT_EQ(FailureOf([&] { module.LoadRequests(); }), "Module has already loaded everything!");
}

TEST_F(FileRequestModuleTest, MissingResourceEndsTheLoadWithTheErrorKept) {
    module.AddRequest("AnimationContainer", "", "Config/Animations", false);
    module.AddRequest("Missing", "", "Config/NoSuchText", false);
    module.AddRequest("LanguageLoader", "", "Config/Language", false);
    module.LoadRequests();
    // One frame does both: it takes over the animations text fetched by LoadRequests, then asks
    // for the missing one, which ends the load. LanguageLoader is never reached, hence the flags
    // true, false, false.
    world.Frame();
    EXPECT_FALSE(module.IsLoading());
    EXPECT_FALSE(module.IsDone());
    EXPECT_TRUE(module.HasFailed());
    EXPECT_EQ(module.LoadError(), "The text resource 'Config/NoSuchText' was not found!");
    // The failure arises inside a frame and not in a call of the test, so it is logged and kept in
    // LoadError instead of being thrown to the test.
    EXPECT_TRUE(world.log.Contains(
        "FileRequestException: The text resource 'Config/NoSuchText' was not found!"));
    EXPECT_EQ(LoadedFlags(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(module.GetLoadingResult("AnimationContainer"), "{\"paths\":[]}");
    // Asking again reports the same failure instead of waiting for ever.
    EXPECT_EQ(FailureOf([&] { module.LoadRequests(); }),
              "The text resource 'Config/NoSuchText' was not found!");
    // Once the list changes the load starts over.
    module.RemoveRequest("Missing");
    module.AddRequest("TutorialIntro", "", "Config/Tutorial/Intro", false);
    EXPECT_FALSE(module.HasFailed());
    module.LoadRequests();
    for (int i = 0; i < 3; ++i) {
        world.Frame();
    }
    EXPECT_TRUE(module.IsDone());
}

TEST_F(FileRequestModuleTest, MissingFirstResourceFailsInTheFirstStep) {
    // The first step runs inside LoadRequests, so the failure is there before any frame. This
    // first call keeps it and does not throw.
    module.AddRequest("Missing", "", "Config/NoSuchText", false);
    module.LoadRequests();
    EXPECT_FALSE(module.IsLoading());
    EXPECT_TRUE(module.HasFailed());
    texts["Config/NoSuchText"] = "now here";
    // Removing and adding the same name changes the list and so drops the kept failure. Without
    // that, LoadRequests would throw it again although the text now exists.
    module.RemoveRequest("Missing");
    module.AddRequest("Missing", "", "Config/NoSuchText", false);
    module.LoadRequests();
    world.Frame();
    EXPECT_TRUE(module.IsDone());
    EXPECT_EQ(module.GetLoadingResult("Missing"), "now here");
}

TEST_F(FileRequestModuleTest, DuplicateNamesKeepTheFirst) {
    module.AddRequest("LanguageLoader", "", "Config/Language", false);
    // The second request names another resource, so ResourceUrl shows which of the two stayed. The
    // clash is logged and not thrown.
    module.AddRequest("LanguageLoader", "", "Config/Animations", true);
    ASSERT_EQ(module.Requests().Items().size(), 1u);
    EXPECT_EQ(module.Requests().Items()[0].ResourceUrl, "Config/Language");
    EXPECT_TRUE(world.log.Contains("Request 'LanguageLoader' already exists!"));
}

TEST_F(FileRequestModuleTest, EmptyListIsDoneAtOnce) {
    // With nothing to fetch, the load finishes inside the call and needs no frame.
    module.LoadRequests();
    EXPECT_TRUE(module.IsDone());
    EXPECT_FALSE(module.IsLoading());
    EXPECT_EQ(FailureOf([&] { module.LoadRequests(); }), "Module has already loaded everything!");
    // Adding a request makes it load again, the whole list.
    module.AddRequest("LanguageLoader", "", "Config/Language", false);
    EXPECT_FALSE(module.IsDone());
    module.LoadRequests();
    world.Frame();
    EXPECT_TRUE(module.IsDone());
}

TEST_F(FileRequestModuleTest, ListIsFrozenWhileLoading) {
    // Adding is refused during a load, but RemoveRequest is not, as
    // RemovingDuringLoadingLeavesTheOthersWhole shows. The refused call must leave the list at
    // two.
    module.AddRequest("AnimationContainer", "", "Config/Animations", false);
    module.AddRequest("LanguageLoader", "", "Config/Language", false);
    module.LoadRequests();
    EXPECT_EQ(FailureOf([&] { module.AddRequest("Other", "", "Config/Language", false); }),
              "InvalidOperation - Module is loading!");
    EXPECT_EQ(module.Requests().Items().size(), 2u);
    EXPECT_EQ(FailureOf([&] { module.LoadRequests(); }), "Module is already loading!");
}

TEST_F(FileRequestModuleTest, RemoveAfterLoadingKeepsDone) {
    module.AddRequest("AnimationContainer", "", "Config/Animations", false);
    module.LoadRequests();
    world.Frame();
    ASSERT_TRUE(module.IsDone());
    // Removing leaves IsDone true, whereas adding a request resets it. The removed request's text
    // goes with it.
    module.RemoveRequest("AnimationContainer");
    EXPECT_TRUE(module.IsDone());
    EXPECT_EQ(FailureOf([&] { (void)module.GetLoadingResult("AnimationContainer"); }),
              "There is no request with name = AnimationContainer");
}

TEST_F(FileRequestModuleTest, RemovingDuringLoadingLeavesTheOthersWhole) {
    // A request removed by name while the list loads takes no other request's place: each one
    // left is taken over with its own text, and the removed one is simply gone.
    struct Case {
        int framesBefore;
        const char* removed;
    };
    // After n frames, n requests are taken over and the next is fetched but waiting. So {0,
    // AnimationContainer}, {1, LanguageLoader} and {2, TutorialIntro} remove the waiting one, {1,
    // AnimationContainer} and {2, LanguageLoader} one already taken over, and {0, TutorialIntro}
    // one not yet asked for.
    const std::vector<Case> cases{{0, "AnimationContainer"}, {1, "AnimationContainer"},
                                  {1, "LanguageLoader"},     {2, "LanguageLoader"},
                                  {0, "TutorialIntro"},      {2, "TutorialIntro"}};
    const std::map<std::string, std::string> expected{{"AnimationContainer", "{\"paths\":[]}"},
                                                      {"LanguageLoader", "key;en\n"},
                                                      {"TutorialIntro", "{\"steps\":[]}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.removed) + " after " + std::to_string(c.framesBefore));
        // The cases share one module. Dispose empties the list left by the case before, which it
        // may do because that case ended with IsDone and not in mid-load.
        module.Dispose();
        module.AddRequest("AnimationContainer", "", "Config/Animations", false);
        module.AddRequest("LanguageLoader", "", "Config/Language", false);
        module.AddRequest("TutorialIntro", "", "Config/Tutorial/Intro", false);
        module.LoadRequests();
        for (int i = 0; i < c.framesBefore; ++i) {
            world.Frame();
        }
        module.RemoveRequest(c.removed);
        // The bound makes a load that hangs fail at the ASSERT below instead of looping for ever.
        for (int i = 0; i < 4 && !module.IsDone(); ++i) {
            world.Frame();
        }
        ASSERT_TRUE(module.IsDone());
        ASSERT_EQ(module.Requests().Items().size(), 2u);
        for (const auto& request : module.Requests().Items()) {
            EXPECT_TRUE(request.Loaded) << request.Name;
            EXPECT_EQ(request.Result, expected.at(request.Name)) << request.Name;
        }
        EXPECT_EQ(FailureOf([&] { (void)module.GetLoadingResult(c.removed); }),
                  std::string("There is no request with name = ") + c.removed);
    }
}

TEST_F(FileRequestModuleTest, AbortClearsTheLoadingState) {
    module.AddRequest("AnimationContainer", "", "Config/Animations", false);
    module.AddRequest("LanguageLoader", "", "Config/Language", false);
    module.LoadRequests();
    // One text is fetched by now and none is taken over. The abort keeps the list, so the same two
    // requests can be loaded again and need two frames from the start.
    module.AbortLoad();
    EXPECT_FALSE(module.IsLoading());
    EXPECT_FALSE(module.IsDone());
    world.Frame();
    EXPECT_EQ(LoadedFlags(), (std::vector<bool>{false, false}));  // the routine is gone
    module.LoadRequests();
    world.Frame();
    world.Frame();
    EXPECT_TRUE(module.IsDone());
}

TEST_F(FileRequestModuleTest, NeedsARunner) {
    // Its list is empty, yet LoadRequests throws: the runner check comes before an empty list is
    // declared done.
    FileRequestModule alone([](std::string_view) { return std::optional<std::string>{}; });
    EXPECT_EQ(FailureOf([&] { alone.LoadRequests(); }),
              "Unset runner! Use IFileRequestModule.SetCoroutineRunner before.");
    alone.SetCoroutineRunner(runner);
    // A runner whose scene object has been destroyed counts as unset, although the pointer handed
    // over was not null.
    Engine::SceneManager::Current().Destroy(runner->GetSceneObject());
    EXPECT_EQ(FailureOf([&] { alone.LoadRequests(); }),
              "Unset runner! Use IFileRequestModule.SetCoroutineRunner before.");
}

TEST_F(FileRequestModuleTest, DisposeClearsTheList) {
    module.AddRequest("AnimationContainer", "", "Config/Animations", false);
    module.Dispose();
    EXPECT_TRUE(module.Requests().Items().empty());

    // While loading, the change is forbidden and the caller hears of it.
    module.AddRequest("LanguageLoader", "", "Config/Language", false);
    module.AddRequest("TutorialIntro", "", "Config/Tutorial/Intro", false);
    module.LoadRequests();
    EXPECT_EQ(FailureOf([&] { module.Dispose(); }),
              "Modifing the requests during loading is forbidden!");
    EXPECT_EQ(world.log.Count(Engine::LogType::Exception), 0u);
}

}  // namespace

namespace {

// Built without a reader, the module takes its texts from Engine::Resources. The path is relative
// to the root and leaves out the ending, so "Config/Greeting" finds Config/Greeting.txt.
TEST(FileRequestModuleResources, ServesTheGamesTextResources) {
    QueloTest::SceneWorld world;
    QueloTest::TempDir folder;
    std::filesystem::create_directories(folder / "Config");
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before the module reads it.
    std::ofstream(folder / "Config" / "Greeting.txt", std::ios::binary) << "hello";
    Engine::Resources::SetRoot(folder.Path());
    Runner& runner = Engine::SceneObject::Create("GameController").AddComponent<Runner>();
    world.Frame();
    FileRequestModule module;
    module.SetCoroutineRunner(&runner);
    module.AddRequest("Greeting", "", "Config/Greeting", false);
    module.LoadRequests();
    world.Frame();
    // The root is shared static state, so it is changed back before ASSERT_TRUE can leave the test
    // and before the folder goes. The module already holds the text by then.
    Engine::Resources::SetRoot({});
    ASSERT_TRUE(module.IsDone());
    EXPECT_EQ(module.GetLoadingResult("Greeting"), "hello");
}

}  // namespace
