/*
 * Builds a small scene of two rooms, a character and a cabinet, taps on it and compares the calls
 * that arrive with an expected list. A tap starts as a world point, which the fixture's camera
 * projects to the screen; PlayerInputEvent passes it to the RaycastHandler, whose raycasters look
 * for things on their layers, and the component that was hit writes a line to a shared journal.
 * Tests pass time to the handler through Tick, so they decide whether a second tap still falls
 * into the double-tap window. The journal is shared, so its old lines have to be cleared before a
 * new case is compared.
 */
#include "core/input/PlayerInputEvent.h"
#include "core/input/RaycastHandler.h"
#include "engine/core/SceneWorld.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using QueloHospitalMobile::Core::CabinetRaycaster;
using QueloHospitalMobile::Core::NPCRaycaster;
using QueloHospitalMobile::Core::RoomRaycaster;
using QueloHospitalMobile::Events::IClick;
using QueloHospitalMobile::Events::IDoubleClick;
using QueloHospitalMobile::Events::PlayerInputEvent;
using QueloHospitalMobile::Events::RaycastHandler;

// The components and the HitNothing callback write here together, so the order of the lines is the
// order of the notifications across all raycasters.
std::vector<std::string> journal;

// The virtual base means that a derived class which reaches IClick by another virtual path still
// has one IClick, answered by these overrides.
class Tappable : public Engine::Component, public virtual IClick {
public:
    explicit Tappable(std::string name) : name(std::move(name)) {}
    bool Interactable() const override { return interactable; }
    void SetInteractable(bool v) override { interactable = v; }
    void OnClick(Vector3) override { journal.push_back(name + ".click"); }

protected:
    std::string name;
    bool interactable = true;
};

// Adds the calls for a second tap. A double tap reads as "roomA.click" then "roomA.double", a
// broken-off one as "roomA.click" then "roomA.interrupted".
class Room final : public Tappable, public virtual IDoubleClick {
public:
    using Tappable::Tappable;
    void OnDoubleClick(Vector3) override { journal.push_back(name + ".double"); }
    void OnDoubleClickInterrupted(Vector3) override { journal.push_back(name + ".interrupted"); }
};

class RaycastScene : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        // The size is static state that the projection depends on. A fixed value keeps the taps
        // repeatable, and TearDown restores the default for the tests that follow.
        Engine::Screen::SetSize(600, 800);
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.GetTransform().SetPosition(Vector3(0, 10, 40));
        // From z = 40 the camera looks back towards the objects around z = 0, so things with a
        // larger z are nearer to it.
        cam.GetTransform().SetEulerAngles(Vector3(0, 180, 0));
        camera = &cam.AddComponent<Engine::Camera>();
        camera->SetFieldOfView(62);
        camera->SetFarClipPlane(200);
        // Left room with a character standing in it and a cabinet on its wall; a second room.
        roomA = &Box("roomA", Vector3(5, 10, 0), 9, Vector3(8, 4, 3)).AddComponent<Room>("roomA");
        Box("roomB", Vector3(-5, 10, 0), 9, Vector3(8, 4, 3)).AddComponent<Room>("roomB");
        // With a depth of 1 around z = 3 the character's front lies at 3.5, ahead of the room's
        // face at 1.5. The ray through the character therefore goes on into roomA, and one tap can
        // reach both.
        nurse =
            &Box("nurse", Vector3(7, 10, 3), 8, Vector3(1, 2, 1)).AddComponent<Tappable>("nurse");
        cabinet = &Box("cabinet", Vector3(3, 10, 3), 10, Vector3(1, 2, 1))
                       .AddComponent<Tappable>("cabinet");
        // The callback is static and outlives the scene, which is why TearDown clears it.
        RoomRaycaster::HitNothing = [] { journal.emplace_back("nothing"); };
        handler = &SceneObject::Create("controller").AddComponent<RaycastHandler>();
        PlayerInputEvent::EnableAll(true);
    }
    void TearDown() override {
        PlayerInputEvent::EnableAll(false);
        RoomRaycaster::HitNothing = nullptr;
        Engine::Screen::SetSize(Engine::Screen::kDefaultWidth, Engine::Screen::kDefaultHeight);
    }

    SceneObject& Box(const std::string& name, Vector3 position, int layer, Vector3 size) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(position);
        o.SetLayer(layer);
        o.AddComponent<Engine::BoxCollider>().SetSize(size);
        return o;
    }
    // The depth of the projected point is dropped: a tap has just a place on the screen, and what
    // it hits is decided by the ray through that place.
    Vector3 Screen(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y, 0};
    }
    void Tap(Vector3 world) { PlayerInputEvent::Instance().PerformClick(0, Screen(world)); }

    // Constructed with the fixture and so ready before SetUp creates objects. The pointers below
    // merely observe components that sit on scene objects.
    QueloTest::SceneWorld world;
    Engine::Camera* camera = nullptr;
    RaycastHandler* handler = nullptr;
    Room* roomA = nullptr;
    Tappable* nurse = nullptr;
    Tappable* cabinet = nullptr;
};

// The expected order is character, room, cabinet, whichever is nearer to the camera: the cabinet
// stands in front of roomA and is still notified after it.
TEST_F(RaycastScene, TapsReachTheRaycastersOfTheirLayers) {
    struct Case {
        const char* name;
        Vector3 at;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"character in a room: character then room",
         Vector3(7, 10, 3),
         {"nurse.click", "roomA.click"}},
        {"cabinet on the room's wall", Vector3(3, 10, 3), {"roomA.click", "cabinet.click"}},
        {"bare room", Vector3(-5, 10, 1.5f), {"roomB.click"}},
        {"empty sky", Vector3(0, 30, 0), {"nothing"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        Tap(c.at);
        handler->Tick(1.0f);  // let any pending double tap run out
        EXPECT_EQ(journal, c.expected) << c.name;
    }
}

// The cases place the limit of the window between 0.4 s and 0.6 s. Inside it, a second tap
// somewhere else just breaks off the first one: neither "roomB.click" nor "nothing" is written for
// it.
TEST_F(RaycastScene, DoubleTapsVersusTwoTaps) {
    struct Case {
        const char* name;
        Vector3 second;
        float gap;
        std::vector<std::string> expected;
    };
    // A spot on roomA's front face that misses its neighbours: the boxes of the character and the
    // cabinet reach from y 9 to 11, the room from 8 to 12.
    const Vector3 a(5, 8.5f, 1.5f);
    const std::vector<Case> cases = {
        {"same room 0.4 s apart", a, 0.4f, {"roomA.click", "roomA.double"}},
        {"same room 0.6 s apart", a, 0.6f, {"roomA.click", "roomA.click"}},
        {"other room within the window",
         Vector3(-5, 10, 1.5f),
         0.2f,
         {"roomA.click", "roomA.interrupted"}},
        {"empty spot within the window",
         Vector3(0, 30, 0),
         0.2f,
         {"roomA.click", "roomA.interrupted"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        Tap(a);
        // The small addition absorbs float rounding, so that a gap of 0.4 gives exactly four ticks
        // and one of 0.6 gives six.
        for (float t = 0; t + 0.1f <= c.gap + 1e-4f; t += 0.1f) {
            handler->Tick(0.1f);
        }
        Tap(c.second);
        // Lets the last tap expire. In the 0.6 s case the second click is itself pending, and
        // without this it would pair up with the first tap of the next case.
        handler->Tick(1.0f);
        EXPECT_EQ(journal, c.expected) << c.name;
    }
}

// Reporting a tap on nothing is the room raycaster's job, so switching it off silences empty spots
// as well as rooms, while the character still hears its tap.
TEST_F(RaycastScene, SwitchedOffRoomRaycaster_IgnoresRoomsAndEmptySpots) {
    handler->SetEnabled<RoomRaycaster>(false);
    Tap(Vector3(7, 10, 3));
    Tap(Vector3(0, 30, 0));
    EXPECT_EQ(journal, std::vector<std::string>{"nurse.click"});
    handler->SetEnabled<RoomRaycaster>(true);
    EXPECT_TRUE(handler->Get<RoomRaycaster>()->Interactable());
    EXPECT_NE(handler->Get<NPCRaycaster>(), nullptr);
    EXPECT_NE(handler->Get<CabinetRaycaster>(), nullptr);
}

TEST_F(RaycastScene, DragsNotifyNoRaycaster) {
    auto& hub = PlayerInputEvent::Instance();
    hub.StartDrag(Screen(Vector3(5, 10, 1.5f)));
    hub.PerformDrag(Screen(Vector3(-5, 10, 1.5f)));
    hub.EndDrag(Screen(Vector3(-5, 10, 1.5f)));
    EXPECT_TRUE(journal.empty());
}

// A switched-off room counts as absent. The room raycaster then reports "nothing", even when the
// character in front has already taken the same tap.
TEST_F(RaycastScene, SwitchedOffThings_AreSkippedByTheirRaycasters) {
    struct Case {
        const char* name;
        std::function<void()> switchOff;
        Vector3 at;
        std::vector<std::string> expected;
    };
    const Vector3 bareRoomA(5, 8.5f, 1.5f);
    const std::vector<Case> cases = {
        {"character", [&] { nurse->SetInteractable(false); }, Vector3(7, 10, 3), {"roomA.click"}},
        {"character raycaster",
         [&] { handler->SetEnabled<NPCRaycaster>(false); },
         Vector3(7, 10, 3),
         {"roomA.click"}},
        {"room: a tap on it is a tap on nothing",
         [&] { roomA->SetInteractable(false); },
         bareRoomA,
         {"nothing"}},
        {"room, with a character in front",
         [&] { roomA->SetInteractable(false); },
         Vector3(7, 10, 3),
         {"nurse.click", "nothing"}},
        {"cabinet", [&] { cabinet->SetInteractable(false); }, Vector3(3, 10, 3), {"roomA.click"}},
        {"cabinet raycaster",
         [&] { handler->SetEnabled<CabinetRaycaster>(false); },
         Vector3(3, 10, 3),
         {"roomA.click"}},
    };
    for (const Case& c : cases) {
        c.switchOff();
        journal.clear();
        Tap(c.at);
        handler->Tick(1.0f);
        EXPECT_EQ(journal, c.expected) << c.name;
        // The cases share one scene, so everything that a case may have switched off is switched
        // on again, whichever it was. The cast gives the list a single element type, as roomA is a
        // Room pointer.
        for (Tappable* t : {static_cast<Tappable*>(roomA), nurse, cabinet}) {
            t->SetInteractable(true);
        }
        handler->SetEnabled<NPCRaycaster>(true);
        handler->SetEnabled<CabinetRaycaster>(true);
    }
}

// A room may be torn down (rebuilt, sold) between the two taps of a double tap.
TEST_F(RaycastScene, RoomDestroyedWhileItsTapIsPending_IsNeverTouched) {
    // The first round looks right after Destroy, the second after a frame has run as well. The
    // pending tap has to be forgotten in both.
    for (const bool freed : {false, true}) {
        journal.clear();
        SceneObject& doomed = Box("doomed", Vector3(5, 20, 0), 9, Vector3(8, 4, 3));
        doomed.AddComponent<Room>("doomed");
        Tap(Vector3(5, 20, 1.5f));
        ASSERT_TRUE(handler->Get<RoomRaycaster>()->Pending());
        Engine::Destroy(&doomed);
        if (freed) {
            world.Frame();
        }
        EXPECT_FALSE(handler->Get<RoomRaycaster>()->Pending()) << "freed: " << freed;
        // This tap comes inside the window of the first. It must count as a plain click on roomB,
        // with no "doomed.interrupted" before it.
        Tap(Vector3(-5, 10, 1.5f));
        handler->Tick(1.0f);
        EXPECT_EQ(journal, (std::vector<std::string>{"doomed.click", "roomB.click"}))
            << "freed: " << freed;
    }
}

// The first tap checks that the handler is deaf from the moment of Destroy, the second that it
// stays so after the frame.
TEST_F(RaycastScene, DestroyedHandler_HearsNoMoreTaps) {
    Engine::Destroy(&handler->GetSceneObject());
    Tap(Vector3(7, 10, 3));
    world.Frame();
    Tap(Vector3(7, 10, 3));
    EXPECT_TRUE(journal.empty());
}

}  // namespace
