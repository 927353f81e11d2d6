// The reader of scripted input (`--input FILE`): what each step means, and files refused with
// the line at fault; and taps on objects by name landing where the player sees them.
#include "app/ScriptedInput.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quelo::ScriptedInput;
using Kind = ScriptedInput::Step::Kind;

TEST(ScriptedInput, ReadsEachKindOfStepInFrameOrder) {
    const auto script = ScriptedInput::Read(R"([
        {"frame": 90, "tap": "btn_Play"},
        {"frame": 5, "tap": [0.25, 0.75]},
        {"frame": 120, "drag": [[0.5, 0.5], [0.5, 0.2]], "frames": 10},
        {"frame": 100, "key": "Shift+Space"},
        {"frame": 130, "wheel": -3}
    ])",
                                            "steps.json");
    const auto& steps = script.Steps();
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].frame, 5);
    EXPECT_EQ(steps[0].kind, Kind::TapAt);
    EXPECT_FLOAT_EQ(steps[0].from.x, 0.25f);
    EXPECT_FLOAT_EQ(steps[0].from.y, 0.75f);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].kind, Kind::TapObject);
    EXPECT_EQ(steps[1].object, "btn_Play");
    EXPECT_EQ(steps[2].kind, Kind::Key);
    EXPECT_EQ(steps[2].key, Engine::KeyCode::Space);
    EXPECT_TRUE(steps[2].shift);
    EXPECT_EQ(steps[3].kind, Kind::Drag);
    EXPECT_EQ(steps[3].frames, 10);
    EXPECT_FLOAT_EQ(steps[3].to.y, 0.2f);
    EXPECT_EQ(steps[4].kind, Kind::Wheel);
    EXPECT_EQ(steps[4].notches, -3);
    EXPECT_TRUE(ScriptedInput::Read("[]", "empty").Steps().empty());
}

TEST(ScriptedInput, RefusesBadFilesNamingTheLine_Table) {
    struct Case {
        const char* text;
        const char* message;  // what the error must say, after "bad.json: line "
    };
    const std::vector<Case> cases{
        {"{\"frame\": 1}", "1: expected a list of steps"},
        {"", "1: expected a list of steps"},
        {"[\n{\"frame\": 1, \"tap\": [0.5, 0.5]},\n{\"frame\": 0, \"tap\": [0.5, 0.5]}\n]",
         "3: \"frame\" is a whole number from 1"},
        {"[\n\n{\"frame\": 2, \"tap\": [1.5, 0.5]}]", "3: fractions of the screen lie within 0..1"},
        {"[{\"frame\": 2}]", "1: a step holds one of"},
        {"[{\"frame\": 2, \"tap\": \"a\", \"key\": \"Space\"}]", "1: a step holds one of"},
        {"[\n{\"frame\": 2, \"key\": \"Hyper\"}]", "2: no key is named \"Hyper\""},
        {"[\n{\"frame\": 2, \"tap\": [0, 0], \"speed\": 3}]", "2: unknown member \"speed\""},
        {"[\n{\"frame\": 2, \"tap\": [0, 0]},\n{\"frame\": 3, \"tap\": [0 0]}]",
         "3: this step is not JSON"},
        {"[\n{\"frame\": 2, \"tap\": [0, 0]}", "2: the list does not close"},
        {"[{\"frame\": 2, \"tap\": [0, 0]}]\n[]", "2: text after the list"},
        {"[\n7]", "2: a step is an object"},
        {"[{\"frame\": 2, \"drag\": [[0, 0]]}]", "1: expected \"drag\""},
        {"[{\"frame\": 2, \"drag\": [[0, 0], [1, 1]], \"frames\": 0}]", "1: \"frames\" is a whole"},
        {"[{\"frame\": 2, \"wheel\": 0}]", "1: \"wheel\" is a whole number"},
        {"[{\"frame\": 2, \"wheel\": 1.5}]", "1: \"wheel\" is a whole number"},
        {"[{\"frame\": 2, \"wheel\": 21}]", "1: \"wheel\" is a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)ScriptedInput::Read(c.text, "bad.json");
            ADD_FAILURE() << "read";
        } catch (const ScriptedInput::Error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("bad.json: line ") + c.message),
                      std::string::npos)
                << e.what();
        }
    }
}

// A tap by name on an overlay's button and on a pin of a canvas standing in the world (as a
// room's overlay or a character's pins do) reaches each, as the player's tap on what he sees
// would: the world canvas's rectangles are in world units, seen through the camera. An object
// off the screen is refused by name rather than tapped where nothing is.
TEST(ScriptedInput, TapsByNameReachWhatThePlayerSees) {
    QueloTest::UiWorld ui;
    Engine::SceneObject& eye = Engine::SceneObject::Create("Main Camera");
    eye.GetTransform().SetPosition(Engine::Vector3(0, 10, 40));
    eye.GetTransform().SetEulerAngles(Engine::Vector3(0, 180, 0));
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.SetFieldOfView(62);
    camera.SetFarClipPlane(200);

    Engine::SceneObject& overlay = Engine::SceneObject::Create("canvas_RoomUI");
    auto& rect = overlay.AddComponent<Engine::RectTransform>();
    overlay.AddComponent<Engine::Canvas>().SetMode(Engine::Canvas::RenderMode::WorldSpace);
    rect.SetSizeDelta({8, 4});
    overlay.GetTransform().SetPosition(Engine::Vector3(5, 10, 0));
    Engine::SceneObject& pin = ui.Panel("img_Pin", &overlay, {2, 1}, {1.5f, 1.5f});
    auto& pinTaps = pin.AddComponent<QueloTest::ClickProbe>();
    Engine::SceneObject& menu = ui.Panel("btn_Menu", nullptr, {-200, -300}, {80, 80});
    auto& menuTaps = menu.AddComponent<QueloTest::ClickProbe>();
    ui.Step();

    const auto script = ScriptedInput::Read(R"([
        {"frame": 1, "tap": "btn_Menu"},
        {"frame": 2, "tap": "img_Pin"},
        {"frame": 3, "tap": "img_Pin"}
    ])",
                                            "taps.json");
    const Engine::Scene& scene = ui.world.scenes.ActiveScene();
    script.Play(1, ui.input, scene);
    ui.Play();
    EXPECT_EQ(menuTaps.hits, std::vector<std::string>{"btn_Menu"});
    script.Play(2, ui.input, scene);
    ui.Play();
    EXPECT_EQ(pinTaps.hits, std::vector<std::string>{"img_Pin"});

    overlay.GetTransform().SetPosition(Engine::Vector3(500, 10, 0));
    try {
        script.Play(3, ui.input, scene);
        ADD_FAILURE() << "tapped a pin off the screen";
    } catch (const ScriptedInput::Error& e) {
        EXPECT_NE(std::string(e.what()).find("taps.json: line 4: frame 3: \"img_Pin\" is off "
                                             "the screen"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(pinTaps.hits.size(), 1u);

    // A room (an object the taps reach by its box collider): the ray from the tapped point
    // enters that room and not its neighbour.
    for (const auto& [name, x] : {std::pair{"room_left", -6.0f}, std::pair{"room_right", 6.0f}}) {
        Engine::SceneObject& room = Engine::SceneObject::Create(name);
        room.GetTransform().SetPosition(Engine::Vector3(x, 4, 0));
        room.AddComponent<Engine::BoxCollider>().SetSize(Engine::Vector3(8, 4, 3));
    }
    const auto rooms = ScriptedInput::Read(R"([{"frame": 1, "tap": "room_right"}])", "rooms.json");
    rooms.Play(1, ui.input, scene);
    ui.Play();
    std::vector<std::string> entered;
    for (const auto& hit :
         Engine::Physics::RaycastAll(camera.ScreenPointToRay(Engine::Input::MousePosition()))) {
        entered.push_back(hit.collider->GetSceneObject().Name());
    }
    EXPECT_EQ(entered, std::vector<std::string>{"room_right"});
}

// A tap by scene path reaches the object of that path where several share its name, and a path
// that leads nowhere is refused by name.
TEST(ScriptedInput, TapsByPathReachTheObjectOfThatPath) {
    QueloTest::UiWorld ui;
    Engine::SceneObject& left = ui.Panel("panel_Left", nullptr, {-200, 0}, {300, 300});
    Engine::SceneObject& right = ui.Panel("panel_Right", nullptr, {200, 0}, {300, 300});
    auto& leftTaps =
        ui.Panel("btn_Same", &left, {0, 0}, {80, 80}).AddComponent<QueloTest::ClickProbe>();
    auto& rightTaps =
        ui.Panel("btn_Same", &right, {0, 0}, {80, 80}).AddComponent<QueloTest::ClickProbe>();
    ui.Step();
    const auto script = ScriptedInput::Read(R"([
        {"frame": 1, "tap": "Canvas > panel_Right > btn_Same"},
        {"frame": 2, "tap": "Canvas > panel_Right > btn_Other"}
    ])",
                                            "paths.json");
    const Engine::Scene& scene = ui.world.scenes.ActiveScene();
    script.Play(1, ui.input, scene);
    ui.Play();
    EXPECT_TRUE(leftTaps.hits.empty());
    EXPECT_EQ(rightTaps.hits, std::vector<std::string>{"btn_Same"});
    try {
        script.Play(2, ui.input, scene);
        ADD_FAILURE() << "tapped a path that leads nowhere";
    } catch (const ScriptedInput::Error& e) {
        EXPECT_NE(
            std::string(e.what()).find("no active object \"Canvas > panel_Right > btn_Other\""),
            std::string::npos)
            << e.what();
    }
}

}  // namespace
