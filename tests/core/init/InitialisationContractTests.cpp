/*
 * Exercises the way loaded text reaches the containers: a request is queued, the file module
 * finishes, the handler hands the text over, and the container then parses, decrypts or checks it.
 * Small test containers count their parses and can fail on demand, while a fake module lets the
 * test decide when loading ends. Modules live in a global registry and the checksum table in a
 * shared instance, so tests that register modules also empty the registry. Parsing waits for text,
 * and checking against checksums waits for a decrypted table.
 */
#include "core/exceptions/GameExceptions.h"
#include "core/init/ChecksumContainer.h"
#include "core/init/FileRequestHandler.h"
#include "core/init/LoadingController.h"
#include "core/init/MultiInitializable.h"
#include "core/init/ProtectedDataContainer.h"
#include "core/init/RawDataContainer.h"
#include "engine/log/LogCapture.h"
#include "foundation/modules/Checksum/ChecksumCheckerModule.h"
#include "foundation/modules/Core/ModuleManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace QueloHospitalMobile;
using Orvane::Modules::Core::ModuleManager;
using Orvane::Modules::FileRequest::IFileRequestModule;

/// A text container that records how often it parsed and can be told to fail.
class TextContainer : public Container::RawDataContainer {
public:
    explicit TextContainer(std::string name) : RawDataContainer(std::move(name)) {}
    int parses = 0;
    // How many of the coming parses throw. With 1, the first parse fails and the second succeeds.
    int failuresLeft = 0;

protected:
    void TryToInitialize() override {
        // Counted before the possible throw, so failed attempts are included in the total.
        ++parses;
        if (failuresLeft > 0) {
            --failuresLeft;
            throw std::invalid_argument("broken text");
        }
    }
};

// Makes the hook that follows decryption countable; parsing itself does nothing, so a test sees
// just the effects of the base class.
class ScriptContainer : public Container::ProtectedDataContainer {
public:
    using ProtectedDataContainer::ProtectedDataContainer;
    int afterDecrypt = 0;

protected:
    void TryToInitialize() override {}
    void InitializeAfterDecrypt() override { ++afterDecrypt; }
};

/// A file-request module whose loading finishes when the test says so.
class FakeFileRequests : public IFileRequestModule {
public:
    struct Request {
        std::string absolute, resource;
        bool shallLoad;
    };
    std::map<std::string, Request> requests;
    std::map<std::string, std::string> results;
    int loadCalls = 0;
    bool loading = false, done = false;

    void OnRegister() override {}
    void OnGameInitialized() override {}
    void Dispose() override {}
    bool IsLoading() const override { return loading; }
    bool IsDone() const override { return done; }
    void AddRequest(const std::string& name, const std::string& absolute,
                    const std::string& resource, bool shallLoad) override {
        // Requests are keyed by name, so a repeated name overwrites its entry. The size of this
        // map therefore cannot reveal a request that was queued twice; the tests look at the
        // handler's Containers() for that.
        requests[name] = {absolute, resource, shallLoad};
    }
    void RemoveRequest(const std::string& name) override { requests.erase(name); }
    void AbortLoad() override { loading = false; }
    void LoadRequests() override {
        ++loadCalls;
        // Loading stays in progress over any number of frames, because done is set nowhere but in
        // Finish().
        loading = true;
    }
    std::string GetLoadingResult(const std::string& name) override {
        auto it = results.find(name);
        if (it == results.end()) {
            // A name without a result throws instead of giving an empty text, which is how a test
            // provokes a failing handover.
            throw std::runtime_error("no result for " + name);
        }
        return it->second;
    }
    std::vector<std::string> GetLoadingResults() override { return {}; }
    void SetCoroutineRunner(Engine::Component*) override {}

    // Sets flags and no results, so a test fills results before the handler next checks.
    void Finish() {
        loading = false;
        done = true;
    }
};

class FileRequestHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        module =
            ModuleManager::RegisterModule<IFileRequestModule>(std::make_shared<FakeFileRequests>());
    }
    // The registry outlives the fixture, so it is emptied here to keep this test's fake away from
    // the next test.
    void TearDown() override { ModuleManager::UnregisterAllModules(); }
    // The cast is unchecked and relies on SetUp having registered a FakeFileRequests.
    FakeFileRequests& Fake() { return static_cast<FakeFileRequests&>(*module); }

    std::shared_ptr<IFileRequestModule> module;
};

TEST(SingleInitializable, WaitsForItsTextAndRetriesAFailedParse) {
    TextContainer names("NamesContainer");
    // Without a text this call neither parses nor throws; it simply leaves the container
    // uninitialised.
    names.Initialize();
    EXPECT_FALSE(names.IsInitialized());
    EXPECT_EQ(names.parses, 0);

    names.failuresLeft = 1;
    names.SetRawData("Anna\nBen");
    EXPECT_TRUE(names.CanBeInitialized());
    try {
        names.Initialize();
        FAIL() << "the failed parse must reach the caller";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "broken text");
        // The parse throws std::invalid_argument, which derives from std::logic_error and would
        // not match this catch if it were passed on unchanged. Comparing typeid also rules out a
        // class derived from std::runtime_error.
        EXPECT_EQ(typeid(e), typeid(std::runtime_error)) << "the kind of the failure is not kept";
    }
    EXPECT_FALSE(names.IsInitialized());

    names.Initialize();
    EXPECT_TRUE(names.IsInitialized());
    names.Initialize();
    // One failed parse plus one good one make 2; the third Initialize() adds nothing.
    EXPECT_EQ(names.parses, 2) << "an initialised container never parses again";
}

TEST(RawDataContainer, WritingTheTextRaisesChangedThenAllowsInitialisation) {
    TextContainer c("LanguageLoader");
    std::vector<std::string> seen;
    auto first = c.OnChanged.Add([&](Container::RawDataContainer& changed) {
        // The suffix captures readiness at the moment of the event: "-" shows that handlers run
        // while the container cannot be initialised yet, although the new text is already
        // readable.
        seen.push_back(changed.RawData() + (changed.CanBeInitialized() ? "+" : "-"));
    });
    c.SetLoaded("key;en");
    EXPECT_EQ(seen, std::vector<std::string>{"key;en-"});
    EXPECT_EQ(c.Loaded(), "key;en");
    EXPECT_TRUE(c.CanBeInitialized());
}

TEST(RawDataContainer, AFailingOrRemovedChangeHandlerDoesNotStopTheTextArriving) {
    TextContainer c("AnimationContainer");
    std::vector<std::string> seen;
    auto failing = c.OnChanged.Add(
        [](Container::RawDataContainer&) { throw std::runtime_error("listener broke"); });
    auto removed = c.OnChanged.Add(
        [&](Container::RawDataContainer&) { seen.emplace_back("removed listener"); });
    auto later = c.OnChanged.Add(
        [&](Container::RawDataContainer& changed) { seen.push_back(changed.RawData()); });
    // Disconnected before the text is set, so its entry must be missing from seen. The throwing
    // handler stays connected and was added before the last one, which must still receive the
    // text.
    removed.Disconnect();
    Engine::LogCapture log;
    EXPECT_NO_THROW(c.SetRawData("{\"paths\":[]}"));
    EXPECT_EQ(seen, std::vector<std::string>{"{\"paths\":[]}"});
    EXPECT_TRUE(log.Contains("listener broke"));
    EXPECT_TRUE(c.CanBeInitialized()) << "the text still makes the container initialisable";

    ScriptContainer script("MainTutorial");
    auto scriptChanged =
        script.OnChanged.Add([&](Container::RawDataContainer&) { seen.emplace_back("script"); });
    script.SetRawData("{}");
    // The one entry is left over from the first container; a handler call for the script would
    // have made it two.
    EXPECT_EQ(seen.size(), 1u) << "a protected container's decrypted text raises no change";
    EXPECT_TRUE(script.CanBeInitialized());
}

/// A composite of three children: the second fails once.
class Composite : public Core::MultiInitializable {
public:
    explicit Composite(std::vector<IInitializable*> children) {
        // The children are held as raw pointers, so they have to outlive the composite; the test
        // declares them before it.
        toInitialize = std::move(children);
        EnableInitialisation();
    }
};

TEST(MultiInitializable, AFailingChildStopsThePassAndIsLoggedNotRaised) {
    TextContainer first("a"), second("b"), third("c");
    for (auto* c : {&first, &second, &third}) {
        c->SetRawData("x");
    }
    second.failuresLeft = 1;
    Composite composite({&first, &second, &third});
    Engine::LogCapture log;

    EXPECT_NO_THROW(composite.Initialize());
    EXPECT_FALSE(composite.IsInitialized());
    // In the first pass the first child parses, the second throws and the third stays at 0. The
    // second pass skips the first child, parses the second again and then reaches the third, so
    // both outer children end at 1.
    EXPECT_EQ(third.parses, 0) << "the third child is not called in the failing pass";
    EXPECT_TRUE(log.Contains("broken text"));

    composite.Initialize();
    EXPECT_TRUE(composite.IsInitialized());
    EXPECT_EQ(first.parses, 1) << "an initialised child returns at once";
    EXPECT_EQ(third.parses, 1);
}

TEST(ProtectedDataContainer, SameTextTwiceKeepsItDecryptedAndDecryptTakesTheTextOver) {
    ScriptContainer script("MainTutorial");
    script.SetLoaded("{\"steps\":[]}");
    EXPECT_TRUE(script.CanBeDecrypted());
    script.Decrypt();
    EXPECT_TRUE(script.IsDecrypted());
    EXPECT_EQ(script.Decrypted(), "{\"steps\":[]}");
    EXPECT_EQ(script.afterDecrypt, 1);

    // Setting an identical text keeps the decrypted state, whereas a different one discards it and
    // calls for a new Decrypt().
    script.SetLoaded("{\"steps\":[]}");
    EXPECT_TRUE(script.IsDecrypted()) << "the same text changes nothing";
    script.SetLoaded("{\"steps\":[1]}");
    EXPECT_FALSE(script.IsDecrypted());
}

TEST(ProtectedDataContainer, CheckWithoutAChecksumTableCountsAsNotValid) {
    ScriptContainer script("BuildRoomsTutorial");
    script.SetLoaded("{}");
    script.Check();
    // Having been checked and being valid are separate answers: the check counts as done even
    // though there was nothing to compare with.
    EXPECT_TRUE(script.HasBeenChecked());
    EXPECT_FALSE(script.IsValid());
}

TEST_F(FileRequestHandlerTest, QueuesOnceStartsLoadingOnceAndHandsEachTextOverOnce) {
    FileRequestHandler handler;
    TextContainer language("LanguageLoader"), paths("AnimationContainer");
    handler.AddRequest(&language, "", "Config/Language", false);
    // This form files the request under the container's own name and ignores a container it
    // already holds, so three calls leave two entries.
    handler.AddRequest(&language, "", "Config/Language", false);
    handler.AddRequest(&paths, "", "Config/Animations", false);
    EXPECT_EQ(handler.Containers().size(), 2u);
    ASSERT_EQ(Fake().requests.size(), 2u);
    EXPECT_EQ(Fake().requests["LanguageLoader"].resource, "Config/Language");
    EXPECT_FALSE(Fake().requests["LanguageLoader"].shallLoad);

    Core::LoadingController loader;
    loader.Add(&handler);
    loader.Add(&handler);
    // Three rounds of LoadAll(), with the handler added twice, must still start the module a
    // single time.
    for (int frame = 0; frame < 3; ++frame) {
        loader.LoadAll();
        loader.CheckAll();
    }
    EXPECT_EQ(Fake().loadCalls, 1);
    EXPECT_FALSE(loader.Done());
    EXPECT_FALSE(loader.Checked()) << "nothing is handed over before the module is done";
    EXPECT_EQ(language.RawData(), "");

    Fake().results = {{"LanguageLoader", "languageId;en"}, {"AnimationContainer", "{}"}};
    Fake().Finish();
    // Done() follows the module's state at once, but Checked() needs another CheckAll() pass to
    // hand the texts over.
    EXPECT_TRUE(loader.Done());
    loader.CheckAll();
    EXPECT_TRUE(loader.Checked());
    EXPECT_EQ(language.RawData(), "languageId;en");
    EXPECT_EQ(paths.RawData(), "{}");

    Fake().results["LanguageLoader"] = "changed";
    loader.CheckAll();
    EXPECT_EQ(language.RawData(), "languageId;en") << "texts are handed over once";
}

TEST_F(FileRequestHandlerTest, AMissingResultLeavesTheHandlerUnchecked) {
    FileRequestHandler handler;
    TextContainer language("LanguageLoader");
    handler.AddRequest(&language, "", "Config/Language", false);
    // The module reports done with no results, so the lookup throws through Check() and the
    // handler must not count as checked.
    Fake().Finish();
    EXPECT_THROW(handler.Check(), std::runtime_error);
    EXPECT_FALSE(handler.Checked());
}

TEST_F(FileRequestHandlerTest, ANamedRequestLoadsItsLocationAndIsQueuedEachTime) {
    FileRequestHandler handler;
    TextContainer script("MainTutorial");
    handler.AddRequest(&script, "MainTutorial", "/share/tutorials/MainTutorial.json");
    ASSERT_EQ(Fake().requests.count("MainTutorial"), 1u);
    const auto& request = Fake().requests["MainTutorial"];
    EXPECT_EQ(request.absolute, "/share/tutorials/MainTutorial.json");
    // The single location serves as both the absolute and the resource path, and loading is
    // switched on by default.
    EXPECT_EQ(request.resource, "/share/tutorials/MainTutorial.json");
    EXPECT_TRUE(request.shallLoad);
    handler.AddRequest(&script, "MainTutorial", "/share/tutorials/MainTutorial.json");
    // The handler holds two entries although the fake, keyed by name, holds one request.
    EXPECT_EQ(handler.Containers().size(), 2u) << "this form does not look for the container";
}

TEST(ChecksumContainer, ItsDecryptedTableChecksEveryProtectedText) {
    using Orvane::Modules::ChecksumChecker::ChecksumCheckerModule;
    using Orvane::Modules::ChecksumChecker::IChecksumCheckerModule;
    const std::string mainScript = "{\"steps\":[]}";
    // This checker just produces the table text. The one registered below is a separate, empty
    // instance, so its entries have to come from decrypting that table.
    ChecksumCheckerModule maker;
    maker.AddHashForString("MainTutorial", mainScript, "SHA256");
    // Hashed from a different text than the "{}" that other loads below, so that script has an
    // entry but fails to match it.
    maker.AddHashForString("BuildRoomsTutorial", "{\"steps\":[2]}", "SHA256");
    const std::string table = maker.JsonRepresentation();
    ModuleManager::RegisterModule<IChecksumCheckerModule>(
        std::make_shared<ChecksumCheckerModule>());

    auto& checksums = Container::ChecksumContainer::Instance();
    EXPECT_EQ(checksums.Name(), "Checksums_encrypted");
    ScriptContainer script("MainTutorial"), other("BuildRoomsTutorial");
    script.SetLoaded(mainScript);
    other.SetLoaded("{}");
    EXPECT_EQ(Container::ChecksumContainer::Checker(), nullptr) << "no table before decrypting";
    checksums.Add(&script);
    EXPECT_FALSE(checksums.AreAllValid());

    // The order matters: the table's text is set first, and Checker() stays null until Decrypt()
    // has run.
    checksums.SetLoaded(table);
    Engine::LogCapture log;
    checksums.Decrypt();
    EXPECT_TRUE(log.Contains("Decrypted: Checksums_encrypted"));
    ASSERT_NE(Container::ChecksumContainer::Checker(), nullptr);
    EXPECT_TRUE(checksums.CanBeInitialized());

    script.Check();
    EXPECT_TRUE(script.HasBeenChecked());
    EXPECT_TRUE(script.IsValid());
    script.SetLoaded("{\"steps\":[1]}");
    script.Check();
    EXPECT_FALSE(script.IsValid()) << "a changed text no longer matches";

    script.SetLoaded(mainScript);
    checksums.Add(&script);
    // Restoring the text and adding the script again is enough for a valid result; the test makes
    // no Check() call of its own in between.
    EXPECT_TRUE(checksums.AreAllValid());
    checksums.Add(&other);
    EXPECT_FALSE(checksums.AreAllValid()) << "a text that does not match its entry";
    ModuleManager::UnregisterAllModules();
}

TEST(FileRequestHandler, RefusesToExistWithoutAFileRequestModule) {
    // Emptied first so that the outcome does not depend on what earlier tests left registered.
    ModuleManager::UnregisterAllModules();
    try {
        FileRequestHandler handler;
        FAIL();
    } catch (const Exception::InitialisationException& e) {
        EXPECT_STREQ(e.what(), "Unable to find IFileRequestModule!");
    }
}

}  // namespace
