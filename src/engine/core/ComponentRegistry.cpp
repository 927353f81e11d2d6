/*
 * Looks up component types by name or by C++ class. The types vector owns each entry through a
 * unique_ptr, so the raw pointers in both maps stay valid as it grows. Add fills all three
 * together and raises revision, and both Find overloads return null for an unknown key.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/reset/ResetList.h"

namespace Engine {

const ComponentRegistry::Member* ComponentRegistry::Type::FindMember(
    std::string_view memberName) const {
    for (const Member& m : members) {
        if (m.name == memberName) {
            return &m;
        }
    }
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static Engine::Single<ComponentRegistry> registry;
    return registry.Get();
}

ComponentRegistry::Type& ComponentRegistry::Add(std::string name, const std::type_info& type,
                                                std::function<Component&(SceneObject&)> create) {
    ++revision;
    // A name registered again keeps its Type object, so pointers to it stay valid but now describe
    // the new class. The old class key goes, and the members are cleared for the builder to add
    // afresh.
    if (auto it = byName.find(name); it != byName.end()) {
        Type& existing = *it->second;
        byType.erase(existing.type);
        existing.type = type;
        existing.create = std::move(create);
        existing.members.clear();
        byType[existing.type] = &existing;
        return existing;
    }
    auto made = std::make_unique<Type>();
    made->name = name;
    made->type = type;
    made->create = std::move(create);
    Type& added = *made;
    types.push_back(std::move(made));
    byName.emplace(std::move(name), &added);
    byType[added.type] = &added;
    return added;
}

const ComponentRegistry::Type* ComponentRegistry::Find(std::string_view name) const {
    const auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

const ComponentRegistry::Type* ComponentRegistry::Find(const std::type_info& type) const {
    const auto it = byType.find(std::type_index(type));
    return it == byType.end() ? nullptr : it->second;
}

}  // namespace Engine
