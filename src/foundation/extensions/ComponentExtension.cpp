/*
 * Duplicates a component onto another scene object through the registry's description of its type,
 * creating a new one and then copying it member by member.
 */
#include "foundation/extensions/ComponentExtension.h"

#include "engine/core/ComponentRegistry.h"

#include <typeinfo>

namespace Orvane::Extensions {

Engine::Component* ComponentExtension::CopyExact(const Engine::Component& component,
                                                 Engine::SceneObject& destination) {
    // typeid on a reference yields the runtime type, so a derived component is copied as itself.
    const auto* type = Engine::ComponentRegistry::Instance().Find(typeid(component));
    if (type == nullptr) {
        return nullptr;
    }
    Engine::Component& copy = type->create(destination);
    for (const auto& member : type->members) {
        // Members lacking a getter or setter keep the value they got on creation.
        if (member.get && member.set) {
            member.set(copy, member.get(component));
        }
    }
    return &copy;
}

}  // namespace Orvane::Extensions
