/*
 * Registers BoxCollider by name with setters that convert JSON values to vectors; the strings are
 * lookup keys, so renaming one affects the data that uses it.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/JsonValues.h"
#include "engine/physics/BoxCollider.h"

namespace Engine {

void RegisterPhysicsComponents() {
    using Json = ComponentRegistry::Json;
    ComponentRegistry::Instance()
        .Register<BoxCollider>("BoxCollider")
        .Setter("center", [](BoxCollider& c, const Json& v) { c.SetCenter(JsonValues::Vec3(v)); })
        .Setter("size", [](BoxCollider& c, const Json& v) { c.SetSize(JsonValues::Vec3(v)); });
}

}  // namespace Engine
