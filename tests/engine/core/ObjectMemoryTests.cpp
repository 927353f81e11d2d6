/*
 * Checks where scene objects live in memory: the parts of an instantiated template are placed in
 * shared blocks in the order a walk reads them, while objects and components made singly are not.
 * The fixture registers the component types, loads the Row template and then takes a usage
 * snapshot, so the tests judge live places and blocks by their difference from it. Tests that free
 * things run a frame before counting, because Engine::Destroy is deferred. The last test asks
 * AddressSanitizer itself whether freed places are poisoned, and is built only when that tool is
 * on.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectMemory.h"
#include "engine/core/SceneDataError.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneWorld.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro, Clang through __has_feature. That query has its
// own nested #if because a preprocessor that lacks it could not parse the call in a combined
// condition.
#define QH_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QH_TEST_ASAN 1
#endif
#endif
#ifdef QH_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

using Engine::ObjectMemory;
using Engine::SceneObject;
using QueloTest::Recorder;
using QueloTest::SceneWorld;

// Its registered setter refuses negative values, which gives the tests a way to make a build fail.
class Badge : public Engine::Component {
public:
    // Stays 0 unless a template sets it, which tells a Badge added later from the one on Row,
    // whose value is 1.
    int value = 0;
};

// Addresses are compared as integers because ordering or subtracting pointers into unrelated
// objects has no dependable meaning in C++. The integer also allows the remainder test for
// alignment.
std::uintptr_t Address(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

// Every object of a tree and its components, in the order a walk of it reads them.
void WalkOrder(const SceneObject& object, std::vector<const void*>& out) {
    // Depth first: the object, its components with the Transform at index 0, then the whole
    // subtree of one child before the next child.
    out.push_back(&object);
    for (std::size_t k = 0; k < object.ComponentCount(); ++k) {
        out.push_back(&object.GetComponentAt(k));
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        WalkOrder(object.GetChild(i), out);
    }
}

class ObjectMemoryPlacing : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::Register();
        Engine::ComponentRegistry::Instance().Register<Badge>("Badge").Setter(
            "value", [](Badge& b, const nlohmann::ordered_json& v) {
                if (v.get<int>() < 0) {
                    throw std::invalid_argument("below zero");
                }
                b.value = v.get<int>();
            });
        world.AddResource("Prefabs/Row", R"({
            "name": "Row",
            "components": [{"type": "Recorder", "tag": "row"}, {"type": "Badge", "value": 1}],
            "children": [
                {"name": "img_Icon", "components": [{"type": "Badge"}]},
                {"name": "panel_Price", "components": [{"type": "Recorder", "tag": "price"}],
                 "children": [{"name": "txt_Amount", "components": [{"type": "Badge"}]}]}]})");
        // The refused value sits in the child, so a valid root and Badge come before it in the
        // tree.
        world.AddResource("Prefabs/Broken", R"({
            "name": "Broken", "components": [{"type": "Badge"}],
            "children": [{"name": "bad", "components": [{"type": "Badge", "value": -1}]}]})");
        row = world.scenes.LoadTemplate("Prefabs/Row");
        Recorder::Journal().clear();
        // Taken after the template is loaded, so whatever the template itself occupies belongs to
        // the baseline.
        before = ObjectMemory::Current();
    }
    void TearDown() override { Recorder::Journal().clear(); }

    // Declared before row, so it is destroyed after it: members go in reverse order.
    SceneWorld world;
    Engine::Template row;
    ObjectMemory::Usage before;
};

TEST_F(ObjectMemoryPlacing, ACopyLiesTogetherInTheOrderItsWalksReadIt) {
    SceneObject& copy = world.scenes.Instantiate(row);
    std::vector<const void*> order;
    WalkOrder(copy, order);
    // Row has three components (Transform, Recorder, Badge) and the other three objects have two
    // each, which makes 9. An ASSERT, because front() and back() below need a filled list.
    ASSERT_EQ(order.size(), 4u + 9u) << "four objects, nine components with the Transforms";

    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_TRUE(ObjectMemory::IsPlaced(order[i])) << "part " << i;
        EXPECT_EQ(Address(order[i]) % ObjectMemory::kMaxAlignment, 0u)
            << "part " << i << " starts a cache line";
        if (i > 0) {
            EXPECT_GT(Address(order[i]), Address(order[i - 1])) << "part " << i;
        }
    }
    // Measured from the start of the first part to the start of the last. The rising order checked
    // above keeps this unsigned difference from wrapping.
    EXPECT_LT(Address(order.back()) - Address(order.front()), 8u * 1024u)
        << "one copy spans a few kilobytes, not the heap";
    // 13 is the 4 objects plus 9 components; the 2 lists belong to Row and panel_Price, the two
    // objects that have children.
    EXPECT_EQ(ObjectMemory::Current().placedLive - before.placedLive, 13u + 2u)
        << "its parts and two lists of children (each object lists its few components in "
           "itself); not the list of the scene's roots it joined";
}

// More components than an object keeps in itself: the list moves out, in order, whether the
// object was made one by one or built, and keeps its order through destroys and later adds.
TEST_F(ObjectMemoryPlacing, ComponentsPastWhatAnObjectHoldsInItselfKeepTheirOrder) {
    constexpr int kMany = static_cast<int>(SceneObject::kInlineComponents) + 2;
    std::string components;
    for (int i = 0; i < kMany; ++i) {
        // Entries after the first begin with a comma, so i = 1 appends ,{"type": "Recorder",
        // "tag": "r1"} and the array stays valid JSON.
        components += std::string(i == 0 ? "" : ",") + R"({"type": "Recorder", "tag": "r)" +
                      std::to_string(i) + "\"}";
    }
    world.AddResource("Prefabs/Crowded",
                      R"({"name": "Crowded", "components": [)" + components + "]}");
    const Engine::Template crowded = world.scenes.LoadTemplate("Prefabs/Crowded");
    const auto tags = [](const SceneObject& o) {
        std::vector<std::string> out;
        // Starts at 1 to skip the Transform. The static_cast is unchecked, so this works only for
        // objects whose other components are all Recorders.
        for (std::size_t k = 1; k < o.ComponentCount(); ++k) {
            out.push_back(static_cast<const Recorder&>(o.GetComponentAt(k)).tag);
        }
        return out;
    };
    for (const bool built : {false, true}) {
        SCOPED_TRACE(built ? "built" : "made one by one");
        // The previous pass ends by destroying its object, whose hooks would otherwise stand
        // before this pass's entries.
        Recorder::Journal().clear();
        SceneObject* made = nullptr;
        if (built) {
            made = &world.scenes.Instantiate(crowded);
        } else {
            made = &SceneObject::Create("Crowded");
            for (int i = 0; i < kMany; ++i) {
                made->AddComponent<Recorder>("r" + std::to_string(i));
            }
        }
        std::vector<std::string> expected;
        std::vector<std::string> hooks;
        for (int i = 0; i < kMany; ++i) {
            expected.push_back("r" + std::to_string(i));
            hooks.push_back(expected.back() + ".Create");
            hooks.push_back(expected.back() + ".Enable");
        }
        EXPECT_EQ(Recorder::Journal(), hooks);
        ASSERT_EQ(made->ComponentCount(), 1u + kMany);
        EXPECT_EQ(&made->GetComponentAt(0), &made->GetTransform());
        EXPECT_EQ(tags(*made), expected);

        // One on each side of the object's own room goes; one more comes.
        Engine::DestroyImmediate(&made->GetComponentAt(kMany - 1));
        // The higher index was destroyed first, so index 2 still names the same component as
        // before.
        Engine::DestroyImmediate(&made->GetComponentAt(2));
        made->AddComponent<Recorder>("late");
        // Component indices are one ahead of this list because of the Transform. With kMany = 6,
        // indices 5 and 2 are "r4" and "r1", leaving r0, r2, r3, r5 and then "late". Erasing the
        // later element first keeps the earlier position valid.
        expected.erase(expected.begin() + kMany - 2);
        expected.erase(expected.begin() + 1);
        expected.push_back("late");
        EXPECT_EQ(tags(*made), expected);
        EXPECT_EQ(made->GetComponent<Recorder>()->tag, "r0");

        Recorder::Journal().clear();
        made->SetActive(false);
        hooks.clear();
        for (const std::string& tag : expected) {
            hooks.push_back(tag + ".Disable");
        }
        // Hooks must follow the same order as the list, including the component that was added
        // last.
        EXPECT_EQ(Recorder::Journal(), hooks);
        Engine::DestroyImmediate(made);
    }
    world.Frame();
    EXPECT_EQ(ObjectMemory::Current().placedLive, before.placedLive);
}

TEST_F(ObjectMemoryPlacing, ObjectsMadeOneByOneAndLaterComponentsAreAlone) {
    SceneObject& made = SceneObject::Create("Made");
    Badge& badge = made.AddComponent<Badge>();
    SceneObject& copy = world.scenes.Instantiate(row);
    Badge& later = copy.AddComponent<Badge>();

    EXPECT_FALSE(ObjectMemory::IsPlaced(&made));
    EXPECT_FALSE(ObjectMemory::IsPlaced(&badge));
    EXPECT_FALSE(ObjectMemory::IsPlaced(&made.GetTransform()));
    EXPECT_FALSE(ObjectMemory::IsPlaced(&later)) << "added after the build";
    EXPECT_TRUE(ObjectMemory::IsPlaced(&copy));
    // The copy now holds two Badges, 1 from the template and 0 from the later add; the lookup
    // returns the earlier one.
    EXPECT_EQ(copy.GetComponent<Badge>()->value, 1);
}

TEST_F(ObjectMemoryPlacing, CopiesFreedInAnyOrderGiveTheirBlocksBack) {
    struct Case {
        const char* name;
        // Destroys the copies (made in order) and parts of them.
        std::function<void(std::vector<SceneObject*>&)> destroy;
    };
    const std::vector<Case> cases = {
        {"first made first",
         [](std::vector<SceneObject*>& copies) {
             for (SceneObject* c : copies) {
                 Engine::Destroy(c);
             }
         }},
        {"last made first",
         [](std::vector<SceneObject*>& copies) {
             for (auto it = copies.rbegin(); it != copies.rend(); ++it) {
                 Engine::Destroy(*it);
             }
         }},
        {"children and components before their copies, at once",
         [](std::vector<SceneObject*>& copies) {
             // Opens holes inside the copies first, then frees copies 0, 2, 4 and so on before the
             // odd ones, so neighbours in a block go at different times.
             for (SceneObject* c : copies) {
                 Engine::DestroyImmediate(c->GetComponent<Badge>());
                 Engine::DestroyImmediate(c->FindChild("panel_Price/txt_Amount"));
             }
             for (std::size_t i = 0; i < copies.size(); i += 2) {
                 Engine::DestroyImmediate(copies[i]);
             }
             for (std::size_t i = 1; i < copies.size(); i += 2) {
                 Engine::DestroyImmediate(copies[i]);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Enough copies to fill several blocks.
        std::vector<SceneObject*> copies;
        SceneObject& list = SceneObject::Create("List");
        for (int i = 0; i < 200; ++i) {
            copies.push_back(&world.scenes.Instantiate(row, &list));
        }
        EXPECT_GT(ObjectMemory::Current().blocks, before.blocks + 2);
        c.destroy(copies);
        // The first two cases only queue their copies; this frame carries the destruction out
        // before anything is counted.
        world.Frame();

        EXPECT_EQ(list.ChildCount(), 0u);
        EXPECT_EQ(ObjectMemory::Current().placedLive, before.placedLive);
        // An upper bound rather than equality, since a block still being filled may remain with
        // nothing alive in it. The count of live places has no such slack.
        EXPECT_LE(ObjectMemory::Current().blocks, before.blocks + 1)
            << "every full block went back; the one being filled stays";
        Engine::DestroyImmediate(&list);
    }
}

TEST_F(ObjectMemoryPlacing, AFailedBuildLeavesNothingPlaced) {
    EXPECT_THROW(world.scenes.Instantiate(world.scenes.LoadTemplate("Prefabs/Broken")),
                 Engine::SceneDataError);
    // Lets any deferred destruction finish before the live places are counted.
    world.Frame();
    EXPECT_EQ(ObjectMemory::Current().placedLive, before.placedLive);
}

#ifdef QH_TEST_ASAN
TEST_F(ObjectMemoryPlacing, AFreedPlaceReadsAsPoisonedWhileItsBlockLives) {
    // Three copies made while no new block started share one block.
    std::vector<SceneObject*> copies;
    for (int attempt = 0; attempt < 3 && copies.empty(); ++attempt) {
        // Makes sure a block is already open before the count is read. If the count then changes
        // while the three copies are made, they may straddle two blocks, so the group is dropped
        // and tried again.
        world.scenes.Instantiate(row);  // a block being filled
        const std::size_t blocks = ObjectMemory::Current().blocks;
        for (int i = 0; i < 3; ++i) {
            copies.push_back(&world.scenes.Instantiate(row));
        }
        if (ObjectMemory::Current().blocks != blocks) {
            copies.clear();
        }
    }
    ASSERT_EQ(copies.size(), 3u);
    Badge* badge = copies[1]->FindChild("img_Icon")->GetComponent<Badge>();
    ASSERT_FALSE(__asan_address_is_poisoned(badge));
    EXPECT_TRUE(__asan_address_is_poisoned(reinterpret_cast<const char*>(copies[2]) - 1))
        << "the space just before a place in use";

    // The middle copy goes while both neighbours live, which keeps the block in existence; the
    // poison could not be checked in a block that had been given back.
    Engine::Destroy(copies[1]);
    world.Frame();
    // Both pointers now dangle. The calls pass on just their addresses and read nothing through
    // them.
    EXPECT_TRUE(__asan_address_is_poisoned(badge));
    EXPECT_TRUE(__asan_address_is_poisoned(copies[1]));
    // The poison must end with the freed copy and leave the neighbour's parts readable.
    EXPECT_FALSE(__asan_address_is_poisoned(copies[2]->GetComponent<Badge>()));
}
#endif

}  // namespace
