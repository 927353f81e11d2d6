/*
 * Plays scripted finger and mouse gestures against a small scene and checks two logs: the kinds of
 * event the hub raised, and the calls the scene's objects received. A Road holds the setup for one
 * trace, and a gesture merely queues input on it. Nothing moves until Play runs the frame loop,
 * where each frame start polls the control and then ticks the raycast handler. The hub and the
 * miss callback outlive a Road, so its constructor sets them up and its destructor switches them
 * off again.
 */
#include "core/input/InputControl.h"
#include "core/input/PlayerInputEvent.h"
#include "core/input/RaycastHandler.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/HeadlessPresentation.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/UiWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The whole road a player's hand takes: simulated fingers or mouse → input state → pointer poll →
// hub → raycast handler → characters, rooms and cabinets on layers 8, 9 and 10, with an interface
// bar lying over the upper part of one room. Frames run headless through the frame loop.

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using QueloHospitalMobile::Core::RoomRaycaster;
using QueloHospitalMobile::Events::IClick;
using QueloHospitalMobile::Events::IDoubleClick;
using QueloHospitalMobile::Events::InputControl;
using QueloHospitalMobile::Events::MouseControl;
using QueloHospitalMobile::Events::PlayerInputEvent;
using QueloHospitalMobile::Events::RaycastHandler;
using QueloHospitalMobile::Events::TouchControl;

// An empty log gives an empty string, which is how a trace states that nothing happened.
std::string Words(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) {
        out += (out.empty() ? "" : " ") + s;
    }
    return out;
}

// What reached the world, in order.
std::vector<std::string> world;

// Stands for anything that takes a click. It reports itself interactable whatever SetInteractable
// was told, so a click missing from a trace was lost on the way here and not refused by the
// object's state.
class Tappable : public Engine::Component, public virtual IClick {
public:
    explicit Tappable(std::string name) : name(std::move(name)) {}
    bool Interactable() const override { return true; }
    void SetInteractable(bool) override {}
    void OnClick(Vector3) override { world.push_back(name + ".click"); }

protected:
    std::string name;
};

// The first tap logs .click through the base class. A second tap inside the window logs .double,
// or .interrupted when it fell on another room, in place of a further click.
class Room final : public Tappable, public virtual IDoubleClick {
public:
    using Tappable::Tappable;
    void OnDoubleClick(Vector3) override { world.push_back(name + ".double"); }
    void OnDoubleClickInterrupted(Vector3) override { world.push_back(name + ".interrupted"); }
};

// Picks both the control that Road builds and the device that Tap and Drag simulate, so the two
// match.
enum class Hand { Touch, Mouse };

// The world points the cases aim at.
const Vector3 kNurse(7, 10, 3);
// Centre of the cabinet's box as well as an aim point. The ray from the camera at (0, 10, 40) goes
// on to meet room A's front face, z 1.5, at x of about 3.1, so one tap hits the cabinet and the
// room behind it.
const Vector3 kCabinet(3, 10, 3);
const Vector3 kRoomAUnderBar(5, 11.5f, 1.5f);
// Three units below kRoomAUnderBar on the same front face. Both points lie within room A's height
// of 8 to 12, so the bar alone makes the two taps differ.
const Vector3 kRoomABesideBar(5, 8.5f, 1.5f);
const Vector3 kRoomB(-5, 10, 1.5f);
// The tallest boxes end at y 12, and a ray rising from y 10 towards y 30 passes well above them.
const Vector3 kSky(0, 30, 0);

class Road {
public:
    // The camera must be placed before the first call of At, which the bar's height needs. The
    // world log is cleared last, so nothing logged during the setup counts towards a trace.
    explicit Road(Hand hand) : hand(hand) {
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.GetTransform().SetPosition(Vector3(0, 10, 40));
        // The half turn makes the camera look from z 40 towards the boxes around z 0, so the faces
        // it sees are those with the greater z.
        cam.GetTransform().SetEulerAngles(Vector3(0, 180, 0));
        camera = &cam.AddComponent<Engine::Camera>();
        camera->SetFieldOfView(62);
        camera->SetFarClipPlane(200);
        // Room A spans x 1 to 9 and room B x -9 to -1, so they never overlap and a tap belongs to
        // one room at most.
        Box("roomA", Vector3(5, 10, 0), 9, Vector3(8, 4, 3)).AddComponent<Room>("roomA");
        Box("roomB", Vector3(-5, 10, 0), 9, Vector3(8, 4, 3)).AddComponent<Room>("roomB");
        // The nurse spans z 2.5 to 3.5, in front of the room's face at 1.5. The ray meets both
        // boxes, which sit on different layers.
        Box("nurse", kNurse, 8, Vector3(1, 2, 1)).AddComponent<Tappable>("nurse");
        Box("cabinet", kCabinet, 10, Vector3(1, 2, 1)).AddComponent<Tappable>("cabinet");
        // A bar 20 pixels high across the screen, over the upper part of room A.
        const float barY = At(kRoomAUnderBar).y;
        // At counts pixels from the screen's edge, while the panel's position counts from its
        // centre, hence the half height taken off.
        ui.Panel("bar", nullptr, {0, barY - QueloTest::UiWorld::kHeight * 0.5f},
                 {QueloTest::UiWorld::kWidth, 20});
        // Logging the miss tells a tap on the sky, "nothing", from a tap held back by the bar,
        // which leaves the log empty.
        RoomRaycaster::HitNothing = [] { world.emplace_back("nothing"); };
        handler = &SceneObject::Create("controller").AddComponent<RaycastHandler>();

        // The controls as the game controller makes them on a desktop and on a phone.
        if (hand == Hand::Mouse) {
            control = std::make_unique<MouseControl>();
            // The two hands get different thresholds, yet the double tap traces expect the same
            // half second from both.
            control->SetThreshold(0.25f);
            control->SetZoomSensitivity(0.65f);
        } else {
            control = std::make_unique<TouchControl>();
            control->SetThreshold(0.4f);
            control->SetZoomSensitivity(0.3f);
        }
        // A control starts disabled and polls nothing until this call.
        control->SetEnabled(true);
        // The control polls before the handler ticks, so a click raised in this frame has gone
        // through the hub by the time the handler's clock moves on.
        frameStart = loop.FrameStarted().Add([this] {
            Engine::Input::State().NewFrame();
            control->Check(Engine::Time::DeltaTime());
            handler->Tick(Engine::Time::DeltaTime());
        });
        Listen();
        PlayerInputEvent::EnableAll(true);
        world.clear();
    }
    ~Road() {
        PlayerInputEvent::EnableAll(false);
        RoomRaycaster::HitNothing = nullptr;
    }
    // The listeners and the frame callback hold this object's address, so it must stay where it
    // was built.
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;

    // Drops the depth and keeps the pixel position. Scripts aim through it, so they follow the
    // camera's placing instead of fixed pixels.
    [[nodiscard]] Vector2 At(Vector3 w) const {
        const Vector3 s = camera->WorldToScreenPoint(w);
        return {s.x, s.y};
    }

    /// A tap (finger) or a click (mouse) on a world point.
    void Tap(Vector3 w) {
        if (hand == Hand::Mouse) {
            ui.input.Click(At(w));
        } else {
            ui.input.Tap(At(w));
        }
    }
    /// Two taps whose lifts lie `seconds` apart.
    void TwoTaps(Vector3 first, Vector3 second, float seconds) {
        // For 0.4 seconds the lifts lie 12 frames apart: 10 of waiting, then the second tap's down
        // and up. Rounding keeps a product such as 17.99 from losing a frame.
        Tap(first);
        // A tap takes two frames, down and up: the second lift comes two frames after the wait.
        ui.input.Wait(static_cast<int>(std::lround(seconds * 30.0f)) - 2);
        Tap(second);
    }
    // With 5 frames the traces expect one dragstart, four drags and, on the lift, one dragend.
    void Drag(Vector3 from, Vector3 to, int frames) {
        if (hand == Hand::Mouse) {
            ui.input.MouseDrag(At(from), At(to), frames);
        } else {
            ui.input.Drag(At(from), At(to), frames);
        }
    }

    /// Plays every scripted gesture, then runs a second of quiet frames so that a pending double
    /// tap runs out.
    void Play() {
        while (ui.input.PendingFrames() > 0) {
            loop.RunFrame();
        }
        // The double tap window of half a second is 15 frames, so 30 outlast it.
        for (int i = 0; i < 30; ++i) {
            loop.RunFrame();
        }
    }

    // The loop is built from this object's scenes and the presentation, so both must stay declared
    // above it: members are built in this order and destroyed in reverse.
    QueloTest::UiWorld ui;
    Engine::HeadlessPresentation presentation;
    Engine::FrameLoop loop{ui.world.scenes, presentation};
    std::vector<std::string> hub;

private:
    // The layer decides which raycaster finds the box. The object is returned so that the caller
    // can put the Tappable beside the collider.
    SceneObject& Box(const std::string& name, Vector3 position, int layer, Vector3 size) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(position);
        o.SetLayer(layer);
        o.AddComponent<Engine::BoxCollider>().SetSize(size);
        return o;
    }
    void Listen() {
        auto& h = PlayerInputEvent::Instance();
        // Keeps the kind and drops the position. The stored pointers are to string literals, which
        // last as long as the program.
        auto note = [this](const char* kind) {
            return [this, kind](Vector3) { hub.emplace_back(kind); };
        };
        connections.push_back(h.AddPressListener(0, note("press")));
        connections.push_back(h.AddReleaseListener(0, note("release")));
        connections.push_back(h.AddClickListener(0, note("click")));
        connections.push_back(h.OnDragStart.Add(note("dragstart")));
        connections.push_back(h.OnDrag.Add(note("drag")));
        connections.push_back(h.OnDragEnd.Add(note("dragend")));
        connections.push_back(h.OnZoom.Add([this](float f) {
            char b[32];
            std::snprintf(b, sizeof b, "zoom(%.2f)", static_cast<double>(f));
            hub.emplace_back(b);
        }));
    }

    Hand hand;
    Engine::Camera* camera = nullptr;
    RaycastHandler* handler = nullptr;
    std::unique_ptr<InputControl> control;
    Engine::Connection frameStart;
    std::vector<Engine::Connection> connections;
};

// The gesture takes the Road because its pixel positions exist only once the camera does.
struct Trace {
    const char* name;
    Hand hand;
    std::function<void(Road&)> gesture;
    const char* hub;
    const char* world;
};

// The hub's events and the world's calls are expected separately, which shows where a gesture
// stopped: a tap on the bar still raises release but no press or click. The pinch grows 25 pixels
// a step, times the sensitivity of 0.3, which gives 7.50.
TEST(InputRoad, RecordedHands_ReachTheRightThingsInTheWorld) {
    const Hand touch = Hand::Touch;
    const Hand mouse = Hand::Mouse;
    const std::vector<Trace> traces = {
        // Layers 8, 9 and 10: every raycaster acts on its own hits, characters first.
        {"tap on a character standing in a room", touch, [](Road& r) { r.Tap(kNurse); },
         "press click release", "nurse.click roomA.click"},
        {"tap on a cabinet on a room's wall", touch, [](Road& r) { r.Tap(kCabinet); },
         "press click release", "roomA.click cabinet.click"},
        {"tap on a bare room", touch, [](Road& r) { r.Tap(kRoomB); }, "press click release",
         "roomB.click"},
        {"tap on the sky", touch, [](Road& r) { r.Tap(kSky); }, "press click release", "nothing"},
        {"click on a character standing in a room", mouse, [](Road& r) { r.Tap(kNurse); },
         "press click release", "nurse.click roomA.click"},

        // Double taps on rooms: half a second, whatever the hand.
        {"two taps on a room 0.4 s apart", touch, [](Road& r) { r.TwoTaps(kRoomB, kRoomB, 0.4f); },
         "press click release press click release", "roomB.click roomB.double"},
        {"two taps on a room 0.6 s apart", touch, [](Road& r) { r.TwoTaps(kRoomB, kRoomB, 0.6f); },
         "press click release press click release", "roomB.click roomB.click"},
        {"two clicks on a room 0.4 s apart", mouse,
         [](Road& r) { r.TwoTaps(kRoomB, kRoomB, 0.4f); },
         "press click release press click release", "roomB.click roomB.double"},
        {"two clicks on a room 0.6 s apart", mouse,
         [](Road& r) { r.TwoTaps(kRoomB, kRoomB, 0.6f); },
         "press click release press click release", "roomB.click roomB.click"},
        {"tap on one room, then another within the window", touch,
         [](Road& r) { r.TwoTaps(kRoomB, kRoomABesideBar, 0.2f); },
         "press click release press click release", "roomB.click roomB.interrupted"},

        // The interface bar: nothing behind it hears the tap; beside it the room does.
        {"tap on the bar over a room", touch, [](Road& r) { r.Tap(kRoomAUnderBar); }, "release",
         ""},
        {"tap beside the bar on the same room", touch, [](Road& r) { r.Tap(kRoomABesideBar); },
         "press click release", "roomA.click"},
        {"click on the bar over a room", mouse, [](Road& r) { r.Tap(kRoomAUnderBar); }, "release",
         ""},
        {"click beside the bar on the same room", mouse, [](Road& r) { r.Tap(kRoomABesideBar); },
         "press click release", "roomA.click"},

        // Drags and zooms move the camera only.
        {"finger drag from one room to the other", touch,
         [](Road& r) { r.Drag(kRoomABesideBar, kRoomB, 5); },
         "press dragstart drag drag drag drag dragend", ""},
        {"mouse drag from one room to the other", mouse,
         [](Road& r) { r.Drag(kRoomABesideBar, kRoomB, 5); },
         "press dragstart drag drag drag drag dragend", ""},
        {"two fingers spread from 100 to 200 pixels in four steps", touch,
         [](Road& r) { r.ui.input.Pinch(r.At(kRoomB), 100, 200, 4); },
         "zoom(7.50) zoom(7.50) zoom(7.50) zoom(7.50)", ""},
        {"wheel away, then towards the player", mouse,
         [](Road& r) {
             // Amounts of 3 and -1 give zooms of equal size: the sign counts, times the
             // sensitivity of 0.65.
             r.ui.input.Scroll(3);
             r.ui.input.Scroll(-1);
         },
         "zoom(0.65) zoom(-0.65)", ""},
    };
    for (const Trace& t : traces) {
        world.clear();
        // A fresh Road for each trace keeps a pending double tap or a held finger record from
        // reaching the next one.
        Road road(t.hand);
        t.gesture(road);
        road.Play();
        EXPECT_EQ(Words(road.hub), t.hub) << t.name;
        EXPECT_EQ(Words(world), t.world) << t.name;
    }
}

}  // namespace
