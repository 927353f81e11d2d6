/*
 * Exercises the static module registry through its whole cycle of registering, looking up,
 * finishing the loading and unregistering, and then the module logger. Recording modules write the
 * calls they receive into a shared journal, so tests can compare the exact order and number of
 * calls, while captured log lines show the warnings. Modules arrive as shared pointers, as plain
 * pointers with a check that they still live, or as objects and scene components that the registry
 * makes or finds itself. Registry, journal and log level outlast a test, so the fixture resets
 * them before each one.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/SceneWorld.h"
#include "engine/log/LogCapture.h"
#include "foundation/modules/Core/ModuleLogger.h"
#include "foundation/modules/Core/ModuleManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Orvane::Modules::Core::IModule;
using Orvane::Modules::Core::ModuleLogger;
using Orvane::Modules::Core::ModuleManager;

// A local static is built on first use, so the journal exists whenever a module writes to it; the
// returned reference lets tests clear it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// The virtual base gives a class with several of these interfaces a single IModule part, so one
// set of overrides serves them all and converting to IModule is not ambiguous.
class IStoreModule : public virtual IModule {};
class ICipherModule : public virtual IModule {};
class IOtherModule : public virtual IModule {};

class RecordingModule : public IStoreModule, public ICipherModule, public IOtherModule {
public:
    explicit RecordingModule(std::string name = "plain") : name(std::move(name)) {}
    void OnRegister() override {
        // Written before the throw, so a registration that fails still leaves its line in the
        // journal.
        Journal().push_back("register " + name);
        if (failRegister) {
            throw std::runtime_error("register failed for " + name);
        }
    }
    void OnGameInitialized() override { Journal().push_back("initialized " + name); }
    void Dispose() override { Journal().push_back("dispose " + name); }

    std::string name;
    bool failRegister = false;
};

class ModuleManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ModuleManager::UnregisterAllModules();
        // Cleared after the registry, since unregistering leftover modules may write dispose
        // lines.
        Journal().clear();
        ModuleLogger::LogLevel = 3;
    }
    void TearDown() override {
        ModuleManager::UnregisterAllModules();
        // One test lowers the level; it is put back so that later code in the process still gets
        // its warnings.
        ModuleLogger::LogLevel = 3;
    }
};

TEST_F(ModuleManagerTest, OneObjectUnderTwoInterfacesGivesTwoEntriesOnly) {
    auto module = std::make_shared<RecordingModule>("store");
    ModuleManager::RegisterModule<IStoreModule>(module);
    ModuleManager::RegisterModule<ICipherModule>(module);
    EXPECT_EQ(ModuleManager::GetModule<IStoreModule>(), module.get());
    EXPECT_EQ(ModuleManager::GetModule<ICipherModule>(), module.get());
    // The object implements this third interface as well, but it was not registered under it, so
    // the lookup finds nothing.
    EXPECT_EQ(ModuleManager::GetModule<IOtherModule>(), nullptr);
    EXPECT_EQ(ModuleManager::GetModule<RecordingModule>(), nullptr);
    // OnRegister runs once for each key, so a module placed under several interfaces must bear
    // being told more than once.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"register store", "register store"}));
}

TEST_F(ModuleManagerTest, SecondRegistrationKeepsTheFirstAndWarns) {
    Engine::LogCapture log;
    auto first = std::make_shared<RecordingModule>("first");
    auto second = std::make_shared<RecordingModule>("second");
    ModuleManager::RegisterModule<IStoreModule>(first);
    const auto returned = ModuleManager::RegisterModule<IStoreModule>(second);
    // The caller gets back what it passed in, not the module in force; GetModule gives that one.
    EXPECT_EQ(returned, second);
    EXPECT_EQ(ModuleManager::GetModule<IStoreModule>(), first.get());
    EXPECT_TRUE(log.Contains("Module cannot be registered! "));
    // The refused module was never told it was registered.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"register first"}));
}

TEST_F(ModuleManagerTest, FailingOnRegisterIsWarnedAndLeavesTheEntry) {
    Engine::LogCapture log;
    auto module = std::make_shared<RecordingModule>("fragile");
    module->failRegister = true;
    ModuleManager::RegisterModule<IStoreModule>(module);
    EXPECT_TRUE(log.Contains("Module cannot be registered! register failed for fragile"));
    // The exception does not reach the caller and the entry stays, so a lookup can return a module
    // whose OnRegister did not finish.
    EXPECT_EQ(ModuleManager::GetModule<IStoreModule>(), module.get());
}

TEST_F(ModuleManagerTest, MissingModuleIsWarned) {
    Engine::LogCapture log;
    // An empty shared pointer is refused with a warning and takes no key.
    ModuleManager::RegisterModule<IStoreModule>(std::shared_ptr<IStoreModule>{});
    EXPECT_TRUE(log.Contains("Module cannot be registered! "));
    EXPECT_EQ(ModuleManager::GetModule<IStoreModule>(), nullptr);
}

TEST_F(ModuleManagerTest, UnregisterUnknownKeyDoesNothing) {
    auto module = std::make_shared<RecordingModule>("kept");
    ModuleManager::RegisterModule<IStoreModule>(module);
    ModuleManager::UnregisterModule<ICipherModule>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"register kept"}));
    ModuleManager::UnregisterModule<IStoreModule>();
    EXPECT_EQ(Journal().back(), "dispose kept");
    EXPECT_EQ(ModuleManager::GetModule<IStoreModule>(), nullptr);
}

TEST_F(ModuleManagerTest, UnregisterAllDisposesEachOnceLastFirst) {
    ModuleManager::RegisterModule<IStoreModule>(std::make_shared<RecordingModule>("a"));
    ModuleManager::RegisterModule<ICipherModule>(std::make_shared<RecordingModule>("b"));
    ModuleManager::RegisterModule<IOtherModule>(std::make_shared<RecordingModule>("c"));
    // Drops the register lines, so that the comparison below sees the unregistering alone.
    Journal().clear();
    ModuleManager::UnregisterAllModules();
    // Registered a, b, c and disposed c, b, a: a module goes before the ones that were registered
    // ahead of it.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"dispose c", "dispose b", "dispose a"}));
    EXPECT_EQ(ModuleManager::GetModule<IStoreModule>(), nullptr);
    EXPECT_EQ(ModuleManager::GetModule<ICipherModule>(), nullptr);
    EXPECT_EQ(ModuleManager::GetModule<IOtherModule>(), nullptr);
}

TEST_F(ModuleManagerTest, FinishLoadingTellsEveryModuleInOrder) {
    ModuleManager::RegisterModule<IStoreModule>(std::make_shared<RecordingModule>("a"));
    ModuleManager::RegisterModule<ICipherModule>(std::make_shared<RecordingModule>("b"));
    Journal().clear();
    ModuleManager::OnFinishLoading();
    // Here the order is that of registration, the opposite of disposal.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"initialized a", "initialized b"}));
}

TEST_F(ModuleManagerTest, CreatingFormMakesOneAndWarnsOnTheSecondCall) {
    Engine::LogCapture log;
    RecordingModule* made = ModuleManager::RegisterModule<RecordingModule>();
    ASSERT_NE(made, nullptr);
    // The first creation must be silent, or the warning expected below could have come from it.
    EXPECT_EQ(log.Lines().size(), 0u);
    RecordingModule* again = ModuleManager::RegisterModule<RecordingModule>();
    EXPECT_EQ(again, made);
    EXPECT_TRUE(log.Contains("[Modules] - Module RecordingModule already registered!"));
    // A single line shows that the second call did not run OnRegister again.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"register plain"}));
}

TEST_F(ModuleManagerTest, WeakEntryOfADestroyedModuleReadsAsNone) {
    auto component = std::make_unique<RecordingModule>("component");
    // The object stays allocated throughout and this flag alone plays its death: the lambda
    // captures it by reference, so each lookup sees the current value.
    bool alive = true;
    ModuleManager::RegisterModule<IStoreModule>(component.get(), [&] { return alive; });
    EXPECT_EQ(ModuleManager::GetModule<IStoreModule>(), component.get());
    alive = false;
    EXPECT_EQ(ModuleManager::GetModule<IStoreModule>(), nullptr);
    Journal().clear();
    ModuleManager::UnregisterAllModules();
    EXPECT_TRUE(Journal().empty());  // a destroyed module is not disposed
    // The key is free again.
    auto replacement = std::make_shared<RecordingModule>("replacement");
    ModuleManager::RegisterModule<IStoreModule>(replacement);
    EXPECT_EQ(ModuleManager::GetModule<IStoreModule>(), replacement.get());
}

// A module that is also a scene component, so its life ends with the scene object that holds it
// and not with its registry entry.
class ComponentModule : public Engine::Component, public IStoreModule {
public:
    void OnRegister() override { ++registered; }
    void OnGameInitialized() override {}
    void Dispose() override {}
    int registered = 0;
};

TEST_F(ModuleManagerTest, CreatingFormAddsOneComponentToTheModulesObject) {
    // Declared before the first registration, because the creating form needs a scene in which to
    // place the component.
    QueloTest::SceneWorld world;
    ComponentModule* made = ModuleManager::RegisterModule<ComponentModule>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSceneObject().Name(), "MODULES");
    EXPECT_EQ(made->registered, 1);
    EXPECT_EQ(ModuleManager::RegisterModule<ComponentModule>(), made);
    // The second call on the line above accounts for the one warning; the first creation gives
    // none.
    EXPECT_EQ(world.log.Count(Engine::LogType::Warning), 1u);
    std::vector<ComponentModule*> all;
    // Looks at the object directly, since getting the same pointer back would not reveal a stray
    // second component.
    made->GetSceneObject().GetComponents(all);
    EXPECT_EQ(all.size(), 1u);
    // Destroying the object removes the module from the registry.
    Engine::SceneManager::Current().Destroy(made->GetSceneObject());
    EXPECT_EQ(ModuleManager::GetModule<ComponentModule>(), nullptr);
}

TEST_F(ModuleManagerTest, CreatingFormTakesAnExistingComponent) {
    QueloTest::SceneWorld world;
    Engine::SceneObject& holder = Engine::SceneObject::Create("PaymentManager");
    ComponentModule& existing =
        Engine::SceneObject::Create("Shop", &holder).AddComponent<ComponentModule>();
    // The component sits on a child object, so the search must reach below the top level. Finding
    // it there means that no MODULES object is made.
    EXPECT_EQ(ModuleManager::RegisterModule<ComponentModule>(), &existing);
    EXPECT_EQ(Engine::SceneObject::Find("MODULES"), nullptr);
    // A component registered under an interface reads as none once destroyed.
    ModuleManager::RegisterComponentModule<IStoreModule>(existing);
    EXPECT_EQ(ModuleManager::GetModule<IStoreModule>(), &existing);
    // Destroying the holder takes its child and the component with it, so the lookup must go blank
    // without an unregister call.
    Engine::SceneManager::Current().Destroy(holder);
    EXPECT_EQ(ModuleManager::GetModule<IStoreModule>(), nullptr);
}

TEST_F(ModuleManagerTest, LoggerLevelsAndLineFormat) {
    const RecordingModule speaker;
    const struct {
        // The level equals the number of kinds let through: at 2 two of the three calls below are
        // logged, at 0 none.
        int level;
        std::size_t lines;
    } cases[] = {{3, 3}, {2, 2}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        // A fresh capture for each level, so that counts do not add up from round to round.
        Engine::LogCapture log;
        ModuleLogger::LogLevel = c.level;
        ModuleLogger::Log(speaker, "info");
        ModuleLogger::LogWarning(speaker, "warn");
        ModuleLogger::LogError(speaker, "err");
        EXPECT_EQ(log.Lines().size(), c.lines) << "level " << c.level;
    }
    Engine::LogCapture log;
    ModuleLogger::LogLevel = 3;
    // The braces must come out as they stand, because the message is not treated as a format
    // string.
    ModuleLogger::LogError(speaker, "no {0} expansion");
    EXPECT_TRUE(log.Contains(
        "<color=#f23452><b> [RecordingModule] </b></color> - <i>\"no {0} expansion\"</i>"));
    ModuleLogger::Log(speaker, "x");
    EXPECT_TRUE(log.Contains("<color=#ffee11><b> [RecordingModule] </b></color> - <i>\"x\"</i>"));
    ModuleLogger::LogWarning(speaker, "y");
    EXPECT_TRUE(log.Contains("<color=#ffa500><b> [RecordingModule] </b></color> - <i>\"y\"</i>"));
}

}  // namespace
