/*
 * Casts rays at box colliders in a small scene and checks which objects are hit, in what order and
 * at what distance. Each test builds its objects through the fixture, where Box makes an object
 * with a position, a layer and a collider, and Names turns the hits back into object names for
 * comparison. The last test goes one step further, from a hit object to the components that
 * implement an interface.
 */
#include "engine/core/SceneWorld.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::BoxCollider;
using Engine::Physics;
using Engine::Ray;
using Engine::SceneObject;
using Engine::Vector3;

// Something a tap can reach, as the game's clickable things are.
class ITappable {
public:
    virtual ~ITappable() = default;
    virtual std::string Tag() const = 0;
};

// Joins the component base with an interface that is not itself a component, so that the object
// can be searched by the interface alone.
class Tappable : public Engine::Component, public ITappable {
public:
    explicit Tappable(std::string t = "") : tag(std::move(t)) {}
    std::string Tag() const override { return tag; }
    std::string tag;
};

class PhysicsTest : public ::testing::Test {
protected:
    // The default size of one unit puts the faces half a unit from the position, which the
    // expected distances below rely on.
    SceneObject& Box(const std::string& name, Vector3 position, int layer,
                     Vector3 size = Vector3::One()) {
        SceneObject& o = SceneObject::Create(name);
        o.GetTransform().SetPosition(position);
        o.SetLayer(layer);
        o.AddComponent<BoxCollider>().SetSize(size);
        return o;
    }

    // Keeps the order of the hits, so comparing the lists checks the order as well as the members.
    static std::vector<std::string> Names(const std::vector<Engine::RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const auto& h : hits) {
            names.push_back(h.GetSceneObject().Name());
        }
        return names;
    }

    QueloTest::SceneWorld world;
};

TEST_F(PhysicsTest, RaycastAll_ByLayerMaskAndDistance) {
    // A row of boxes along +z on the layers the game's ray casts use.
    Box("near room", Vector3(0, 0, 5), 9);
    Box("character", Vector3(0, 0, 10), 8);
    Box("far room", Vector3(0, 0, 15), 9);
    Box("cabinet", Vector3(0, 0, 20), 10);
    // Spans x 2.5 to 3.5 while the ray runs along x = 0, so it must be absent from each case, even
    // on layer 9.
    Box("beside", Vector3(3, 0, 10), 9);
    const Ray ray(Vector3(0, 0, 0), Vector3(0, 0, 1));
    struct Case {
        std::string name;
        float distance;
        // One bit per layer: 256 is 1 << 8 for layer 8, and 1024 is 1 << 10 for layer 10.
        std::uint32_t mask;
        std::vector<std::string> hits;
    };
    const std::vector<Case> cases = {
        {"rooms", 100, Physics::LayerMask({9}), {"near room", "far room"}},
        {"characters", 100, 256, {"character"}},
        {"cabinets", 100, 1024, {"cabinet"}},
        {"everything, in the order the colliders came",
         100,
         Physics::kAllLayers,
         {"near room", "character", "far room", "cabinet"}},
        {"only as far as the distance",
         14.5f,
         Physics::kAllLayers,
         {"near room", "character", "far room"}},
        {"a layer nobody is on", 100, Physics::LayerMask({3}), {}},
    };
    // The distance of 14.5 is exactly where the far room's near face lies (15 - 0.5), so a hit at
    // the limit still counts; the cabinet begins at 19.5.
    for (const auto& c : cases) {
        EXPECT_EQ(Names(Physics::RaycastAll(ray, c.distance, c.mask)), c.hits) << c.name;
    }
    const auto hits = Physics::RaycastAll(ray, 100, Physics::LayerMask({9}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hits[1].point.z, 14.5f, 1e-4f);
}

TEST_F(PhysicsTest, RaycastAll_SkipsWhatIsOffOrGone) {
    SceneObject& off = Box("switched off", Vector3(0, 0, 5), 0);
    SceneObject& disabled = Box("collider disabled", Vector3(0, 0, 6), 0);
    SceneObject& destroyed = Box("destroyed", Vector3(0, 0, 7), 0);
    // Reaches from -2 to 2 on each axis, so the ray starts inside it. A collider around the ray's
    // origin is not reported.
    SceneObject& around = Box("around the origin", Vector3(0, 0, 0), 0, Vector3(4, 4, 4));
    Box("kept", Vector3(0, 0, 8), 0);
    const Ray ray(Vector3(0, 0, 0), Vector3(0, 0, 1));
    off.SetActive(false);
    disabled.GetComponent<BoxCollider>()->SetEnabled(false);
    world.scenes.Destroy(destroyed);  // marked dead now, freed at the end of the frame
    (void)around;
    EXPECT_EQ(Names(Physics::RaycastAll(ray)), std::vector<std::string>{"kept"});
    off.SetActive(true);
    world.Frame();
    // Switching an object on again puts its collider at the end of the order, so it comes after
    // "kept" although it is nearer. The disabled and destroyed ones stay out.
    EXPECT_EQ(Names(Physics::RaycastAll(ray)), (std::vector<std::string>{"kept", "switched off"}));
}

TEST_F(PhysicsTest, TurnedAndScaledBoxes_AreHitWhereTheyStand) {
    SceneObject& parent = SceneObject::Create("floor");
    parent.GetTransform().SetPosition(Vector3(10, 0, 0));
    parent.GetTransform().SetLocalScale(Vector3(2, 2, 2));
    SceneObject& room = Box("room", Vector3::Zero(), 9, Vector3(1, 1, 1));
    // With false the local values are kept and not the world ones, so the room moves to the
    // floor's place and takes on its scale.
    room.SetParent(&parent, false);
    room.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 45, 0));
    room.GetComponent<BoxCollider>()->SetCenter(Vector3(0, 1, 0));
    // The box is 2 units big after scaling, its middle 2 units above the floor's origin, turned
    // by 45 degrees: its corner points at the ray.
    const Ray down(Vector3(10, 10, 0), Vector3(0, -1, 0));
    const auto hits = Physics::RaycastAll(down);
    ASSERT_EQ(hits.size(), 1u);
    // The middle is at y = 2 and half the height is 1, so the top is at y = 3, 7 below the ray's
    // start.
    EXPECT_NEAR(hits[0].distance, 7.0f, 1e-3f);
    const Ray atCorner(Vector3(10, 2, -5), Vector3(0, 0, 1));
    ASSERT_EQ(Physics::RaycastAll(atCorner).size(), 1u);
    // Half the diagonal of a 2 by 2 square is 1.414, so the corner stands at z = -1.414, about
    // 3.586 from the start at z = -5.
    EXPECT_NEAR(Physics::RaycastAll(atCorner)[0].distance, 5.0f - std::sqrt(2.0f), 1e-3f);
    const auto b = room.GetComponent<BoxCollider>()->Bounds();
    EXPECT_NEAR(b.Size().x, 2 * std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(b.center.y, 2, 1e-4f);
}

TEST_F(PhysicsTest, HitObjects_AnswerForTheirInterfaces) {
    SceneObject& room = Box("room", Vector3(0, 0, 5), 9);
    room.AddComponent<Tappable>("first");
    room.AddComponent<Tappable>("second");
    Box("plain", Vector3(0, 0, 8), 9);
    std::vector<std::string> tags;
    for (const auto& hit : Physics::RaycastAll(Ray(Vector3::Zero(), Vector3(0, 0, 1)))) {
        std::vector<ITappable*> found;
        // Finds both components on the one object, in the order they were added. The plain box is
        // hit too but has none, so it adds no tag.
        hit.GetSceneObject().GetComponents<ITappable>(found);
        for (const ITappable* t : found) {
            tags.push_back(t->Tag());
        }
    }
    EXPECT_EQ(tags, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
