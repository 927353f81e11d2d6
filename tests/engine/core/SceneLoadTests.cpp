/*
 * Checks how scenes written as JSON resources are loaded: what a load replaces, when it takes
 * effect, and how bad data is reported. Tests put resources into a SceneWorld, call LoadScene,
 * then inspect the active scene, the captured log and the hooks that Recorder wrote to its
 * journal. A component type has to be registered before a scene that names it is loaded. The
 * registry and the journal are shared by the whole process, so set-up registers types again and
 * clears the journal, while each test works on a new world.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneDataError.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneWorld.h"
#include "engine/core/Transform.h"
#include "engine/log/LogType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Engine::Ref;
using Engine::SceneDataError;
using Engine::SceneObject;
using QueloTest::Recorder;
using QueloTest::SceneWorld;

// Keeps the scene's own root order, so comparing the result checks order as well as membership.
// Children are not visited, and a scene without roots gives an empty vector.
std::vector<std::string> RootNames(const Engine::Scene& scene) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        names.push_back(scene.GetRoot(i).Name());
    }
    return names;
}

// Looks for another object of its scene in its creation hook.
class Finder : public Engine::Component {
public:
    std::string target;
    bool found = false;

protected:
    // The result is stored because the hook runs inside LoadScene, before the test can look. The
    // search happens once, so an object that appears later does not change it.
    void OnCreate() override { found = SceneObject::Find(target) != nullptr; }
};

class SceneLoad : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::Register();
        // Ties the JSON member "target" to the field. Without this, loading Scenes/Second would be
        // refused for an unknown component type.
        Engine::ComponentRegistry::Instance().Register<Finder>("Finder").Field("target",
                                                                               &Finder::target);
        world.AddResource("Scenes/First", R"({"objects": [
            {"name": "Controller", "components": [{"type": "Recorder", "tag": "First"}]},
            {"name": "Camera"}]})");
        // "Looker" stands before "Late" on purpose: if hooks ran while the objects were still
        // being built one by one, its search would find nothing.
        world.AddResource("Scenes/Second", R"({"objects": [
            {"name": "Looker", "components": [{"type": "Finder", "target": "Late"}]},
            {"name": "Late", "position": [1, 2, 3], "layer": 5}]})");
        // A valid root comes first and the unknown type sits one level down in the second, so the
        // error has to name the exact place and the valid part must not stay behind.
        world.AddResource("Scenes/Broken", R"({"objects": [
            {"name": "Fine"},
            {"name": "Bad", "children": [{"name": "Worse", "components": [{"type": "Nope"}]}]}]})");
        // The journal is static, so entries from an earlier test in the same process would
        // otherwise be compared here.
        Recorder::Journal().clear();
    }

    SceneWorld world;
};

TEST_F(SceneLoad, LoadReplacesTheActiveSceneAndLogsItsName) {
    // Kept only to compare addresses. It is not dereferenced after the load, which may have ended
    // the life of that scene.
    Engine::Scene* before = &world.scenes.ActiveScene();
    world.scenes.LoadScene("First");
    EXPECT_NE(&world.scenes.ActiveScene(), before);
    EXPECT_EQ(world.scenes.ActiveScene().Name(), "First");
    EXPECT_TRUE(world.scenes.ActiveScene().IsLoaded());
    EXPECT_EQ(RootNames(world.scenes.ActiveScene()),
              (std::vector<std::string>{"Controller", "Camera"}));
    EXPECT_TRUE(world.log.Contains("Loaded scene 'First'"));

    world.scenes.LoadScene("Second");
    EXPECT_EQ(RootNames(world.scenes.ActiveScene()), (std::vector<std::string>{"Looker", "Late"}));
    // There is no Start or Update entry because no frame runs between the two loads: the component
    // goes from enabled straight to disabled and destroyed.
    EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"First.Create", "First.Enable",
                                                             "First.Disable", "First.Destroy"}));
    EXPECT_TRUE(world.log.Contains("Loaded scene 'Second'"));
    // Root 1 is "Late", the object that carries a position and a layer in the JSON.
    SceneObject& late = world.scenes.ActiveScene().GetRoot(1);
    EXPECT_EQ(late.Layer(), 5);
    EXPECT_FLOAT_EQ(late.GetTransform().Position().z, 3.0f);
}

TEST_F(SceneLoad, CreationHooksSeeTheWholeSceneActive) {
    world.scenes.LoadScene("Second");
    // Root 0 is "Looker", whose target "Late" is the root after it.
    EXPECT_TRUE(world.scenes.ActiveScene().GetRoot(0).GetComponent<Finder>()->found);
}

TEST_F(SceneLoad, KeptObjectsSurviveLoads) {
    world.scenes.LoadScene("First");
    SceneObject& music = SceneObject::Create("Music");
    SceneObject& track = SceneObject::Create("Track", &music);
    track.AddComponent<Recorder>("Music");
    world.scenes.KeepAcrossLoads(track);  // keeps its root
    const Ref<SceneObject> kept(music);
    world.scenes.LoadScene("Second");
    // Has to stop the test on failure, since the next line goes through the reference.
    ASSERT_TRUE(kept);
    // Kept objects live in a scene of their own. That is why the active scene lists only its two
    // loaded roots, although a search by name still reaches "Track".
    EXPECT_EQ(&kept->GetScene(), &world.scenes.SurvivingScene());
    EXPECT_EQ(SceneObject::Find("Track"), &track);
    EXPECT_EQ(RootNames(world.scenes.ActiveScene()), (std::vector<std::string>{"Looker", "Late"}));
    // Counts this one entry instead of comparing the whole journal, because the component of
    // "First" writes its own Disable and Destroy there during the same load.
    EXPECT_EQ(std::count(Recorder::Journal().begin(), Recorder::Journal().end(), "Music.Destroy"),
              0);
}

TEST_F(SceneLoad, LoadDuringAFrameHappensAtItsEnd) {
    world.scenes.LoadScene("First");
    // The phases are called by hand instead of through Frame(), so that the load request falls
    // between the updates and the end of the frame.
    world.scenes.BeginFrame(0.1, 0.1);
    world.scenes.RunUpdates();
    world.scenes.LoadScene("Second");
    // The request is only remembered at this point. Objects still being updated keep their scene
    // until EndFrame makes the switch.
    EXPECT_EQ(world.scenes.ActiveScene().Name(), "First");
    world.scenes.EndFrame();
    EXPECT_EQ(world.scenes.ActiveScene().Name(), "Second");
}

// Moves on to the next scene from its creation hook, the way a start-up scene hands over.
class HandOver : public Engine::Component {
public:
    std::string next;

protected:
    // Runs while the LoadScene call that created this component is still under way, so the request
    // is nested inside another load.
    void OnCreate() override { Engine::SceneManager::Current().LoadScene(next); }
};

TEST_F(SceneLoad, LoadFromACreationHookWaitsForTheFrameEnd) {
    Engine::ComponentRegistry::Instance()
        .Register<HandOver>("HandOver")
        .Field("next", &HandOver::next);
    world.AddResource("Scenes/Start", R"({"objects": [
        {"name": "Gate", "components": [{"type": "HandOver", "next": "First"}]},
        {"name": "Other", "components": [{"type": "Recorder", "tag": "Other"}]}]})");
    world.scenes.LoadScene("Start");
    // The hook of "Gate" has already asked for "First" by now, but switching at once would have
    // destroyed the scene in the middle of its own creation.
    EXPECT_EQ(world.scenes.ActiveScene().Name(), "Start");
    world.Frame();
    EXPECT_EQ(world.scenes.ActiveScene().Name(), "First");
    // "Other" gets one full frame before it is destroyed, although the next scene was requested
    // before that frame began. "First" arrives at the frame's end, so it is created and enabled
    // but not yet started.
    EXPECT_EQ(Recorder::Journal(),
              (std::vector<std::string>{"Other.Create", "Other.Enable", "Other.Start",
                                        "Other.Update", "Other.LateUpdate", "Other.Disable",
                                        "Other.Destroy", "First.Create", "First.Enable"}));
}

TEST_F(SceneLoad, MissingOrBrokenSceneFailsClearlyAndKeepsTheCurrentOne) {
    world.scenes.LoadScene("First");
    struct Case {
        const char* scene;
        const char* message;
    };
    // The second row shows that a name with ".." is reported as not found, with its path spelled
    // as given and not shortened.
    const Case cases[] = {
        {"Nowhere", "Scene 'Nowhere' not found (resources/Scenes/Nowhere.json)"},
        {"../First", "Scene '../First' not found (resources/Scenes/../First.json)"},
        {"Broken",
         "Scenes/Broken: objects[1].children[0].components[0]: unknown component type 'Nope'"},
    };
    // All rows share one world, so each failed load must leave "First" intact for the next row as
    // well as for its own checks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        try {
            world.scenes.LoadScene(c.scene);
            // Reached only when nothing was thrown; otherwise the message check would be skipped
            // without a word.
            ADD_FAILURE() << "no error";
        } catch (const SceneDataError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(world.scenes.ActiveScene().Name(), "First");
        EXPECT_EQ(RootNames(world.scenes.ActiveScene()),
                  (std::vector<std::string>{"Controller", "Camera"}));
    }
    EXPECT_FALSE(world.scenes.HasScene("Nowhere"));
    EXPECT_TRUE(world.scenes.HasScene("Second"));
}

TEST(SceneFile, MalformedContentIsRefusedWithItsPlace_Table) {
    Recorder::Register();
    struct Case {
        const char* json;
        const char* message;
    };
    // Each row breaks one rule. A message names the resource, then the place inside it, as in
    // objects[0].children[0] for the first child of the first root. When the fault lies in a
    // template's own tree, the place is counted from the template instead, as in the
    // "Prefabs/Broken" row.
    const Case cases[] = {
        {R"([])", "Scenes/Bad: a scene file must be a JSON object"},
        {R"({"objects": {}})", "Scenes/Bad: \"objects\" must be an array"},
        {R"({"objekts": []})", "Scenes/Bad: unknown member \"objekts\""},
        {R"({"objects": [{"active": true}]})", "Scenes/Bad: objects[0]: \"name\" must be a text"},
        {R"({"objects": [{"name": "a", "layer": 40}]})",
         "Scenes/Bad: objects[0]: \"layer\" must be a whole number 0..31"},
        {R"({"objects": [{"name": "a", "position": [1, 2]}]})",
         "Scenes/Bad: objects[0]: \"position\" must be an array of three numbers"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Recorder", "tag": 5}]}]})",
         "Scenes/Bad: objects[0].components[0]: member \"tag\": "},
        {R"({"objects": [{"name": "a", "components": [{"type": "Recorder", "speed": 5}]}]})",
         "Scenes/Bad: objects[0].components[0]: 'Recorder' has no member \"speed\""},
        {R"({"objects": [{"name": "a", "children": [{"name": "b", "colour": 1}]}]})",
         "Scenes/Bad: objects[0].children[0]: unknown member \"colour\""},
        {R"({"objects": [{"template": "Prefabs/Missing"}]})",
         "Scenes/Bad: objects[0]: Template 'Prefabs/Missing' not found"},
        {R"({"objects": [{"template": "Prefabs/Box", "scale": [1, 1, 1]}]})",
         "Scenes/Bad: objects[0]: unknown member \"scale\" beside \"template\""},
        {R"({"objects": [{"template": 3}]})",
         "Scenes/Bad: objects[0]: \"template\" must be a text"},
        {R"({"objects": [{"template": "Prefabs/Box", "active": 1}]})",
         "Scenes/Bad: objects[0]: \"active\" must be true or false"},
        {R"({"objects": [{"template": "Prefabs/Broken"}]})",
         "Prefabs/Broken: children[0]: \"name\" must be a text"},
        {R"({"objects": [{"template": "Prefabs/Itself"}]})",
         "Prefabs/Itself: objects nested deeper than 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new world for each row starts with an empty active scene, which the root count below
        // relies on.
        SceneWorld world;
        world.AddResource("Scenes/Bad", c.json);
        world.AddResource("Prefabs/Box", R"({"name": "box"})");
        world.AddResource("Prefabs/Broken", R"({"name": "b", "children": [{"active": true}]})");
        // This template names itself, so following it would never end; the depth limit of 64 is
        // what stops it.
        world.AddResource("Prefabs/Itself", R"({"template": "Prefabs/Itself"})");
        try {
            world.scenes.LoadScene("Bad");
            ADD_FAILURE() << "no error";
        } catch (const SceneDataError& e) {
            // Compares only as many characters as the row gives. The row for a wrong "tag" value
            // ends after the colon, leaving the wording of the conversion error open.
            EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.message).size()), c.message);
        }
        // Nothing built before the error was found may stay in the scene.
        EXPECT_EQ(world.scenes.ActiveScene().RootCount(), 0u);
    }
}

TEST(SceneFile, DeepNestingIsRefused) {
    std::string json = R"({"objects": [)";
    // Each pass opens one object and its child array. With the leaf this makes 101 levels, well
    // past the limit of 64.
    for (int i = 0; i < 100; ++i) {
        json += R"({"name": "n", "children": [)";
    }
    json += R"({"name": "leaf"})";
    // Must close as many levels as were opened, or parsing in AddResource would throw before the
    // load is even tried.
    for (int i = 0; i < 100; ++i) {
        json += "]}";
    }
    json += "]}";
    SceneWorld world;
    world.AddResource("Scenes/Deep", json);
    EXPECT_THROW(world.scenes.LoadScene("Deep"), SceneDataError);
    EXPECT_EQ(world.scenes.ActiveScene().RootCount(), 0u);
}

TEST(SceneFile, TemplateObjectsAreCopiesNamedAndShownAsTheSceneSays) {
    Recorder::Register();
    SceneWorld world;
    world.AddResource("Prefabs/Dialog", R"({"name": "dialog_Info", "children": [
        {"name": "panel_Window", "components": [{"type": "Recorder", "tag": "window"}]}]})");
    // The second entry overrides the template's name and active state; the first takes both as the
    // template has them.
    world.AddResource("Scenes/Ui", R"({"objects": [{"name": "UI", "children": [
        {"template": "Prefabs/Dialog"},
        {"template": "Prefabs/Dialog", "name": "dialog_Other", "active": false}]}]})");
    // These tests have no fixture to clear the shared journal for them.
    Recorder::Journal().clear();
    world.scenes.LoadScene("Ui");
    const std::vector<std::string> journal = Recorder::Journal();
    const SceneObject* ui = SceneObject::Find("UI");
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->ChildCount(), 2u);
    EXPECT_EQ(ui->GetChild(0).Name(), "dialog_Info") << "no clone suffix in a scene";
    EXPECT_TRUE(ui->GetChild(0).ActiveSelf());
    EXPECT_EQ(ui->GetChild(1).Name(), "dialog_Other");
    EXPECT_FALSE(ui->GetChild(1).ActiveSelf());
    // The hidden copy still has its whole tree built; only the creation hooks are held back.
    EXPECT_NE(ui->GetChild(1).FindChild("panel_Window"), nullptr);
    // Only the shown copy's component was created.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "window.Create"), 1);
}

}  // namespace
