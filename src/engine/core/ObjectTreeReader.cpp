#include "engine/core/ObjectTreeReader.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDataError.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <memory>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Fail(std::string_view resource, const std::string& where,
                       const std::string& what) {
    std::string message(resource);
    message += ": ";
    if (!where.empty()) {
        message += where;
        message += ": ";
    }
    message += what;
    throw SceneDataError(message);
}

std::string Quoted(std::string_view open, std::string_view text, std::string_view close) {
    std::string out;
    out.reserve(open.size() + text.size() + close.size());
    out.append(open).append(text).append(close);
    return out;
}

Vector3 ReadVector(const Json& value, std::string_view resource, const std::string& where,
                   const char* key) {
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number()) {
        Fail(resource, where, Quoted("\"", key, "\" must be an array of three numbers"));
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// Appends ".components[3]" (or "components[3]" at the start) to a place text.
void AppendPlace(std::string& where, std::string_view list, std::size_t index) {
    if (!where.empty()) {
        where.push_back('.');
    }
    where.append(list);
    where.push_back('[');
    where.append(std::to_string(index));
    where.push_back(']');
}

// Frees a half-built tree; none of its hooks ran, so none run now.
void Discard(SceneObject& object) {
    SceneManager::Current().DestroyImmediate(object);
}

}  // namespace

SceneObject& ObjectTreeReader::BuildObject(Scene& scene, SceneObject* parent, const Json& tree,
                                           std::string_view resource) {
    std::string where;
    SceneObject* made = nullptr;
    try {
        Build(scene, parent, tree, where, resource, 0, &made);
    } catch (...) {
        if (made != nullptr) {
            Discard(*made);
        }
        throw;
    }
    return *made;
}

void ObjectTreeReader::BuildScene(Scene& scene, const Json& file, std::string_view resource) {
    if (!file.is_object()) {
        Fail(resource, "", "a scene file must be a JSON object");
    }
    for (const auto& [key, value] : file.items()) {
        if (key != "objects" && key != "name") {
            Fail(resource, "", Quoted("unknown member \"", key, "\""));
        }
    }
    if (!file.contains("objects")) {
        return;
    }
    const Json& objects = file["objects"];
    if (!objects.is_array()) {
        Fail(resource, "", "\"objects\" must be an array");
    }
    std::vector<SceneObject*> built;
    try {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            std::string where = "objects[" + std::to_string(i) + "]";
            SceneObject* made = nullptr;
            try {
                Build(scene, nullptr, objects[i], where, resource, 0, &made);
            } catch (...) {
                if (made != nullptr) {
                    built.push_back(made);
                }
                throw;
            }
            built.push_back(made);
        }
    } catch (...) {
        for (SceneObject* object : built) {
            Discard(*object);
        }
        throw;
    }
}

void ObjectTreeReader::Build(Scene& scene, SceneObject* parent, const Json& tree,
                             std::string& where, std::string_view resource, int depth,
                             SceneObject** made) {
    if (depth > kMaxDepth) {
        Fail(resource, where, "objects nested deeper than " + std::to_string(kMaxDepth));
    }
    if (!tree.is_object()) {
        Fail(resource, where, "an object must be a JSON object");
    }
    if (tree.contains("template")) {
        BuildFromTemplate(scene, parent, tree, where, resource, depth, made);
        return;
    }
    const auto name = tree.find("name");
    if (name == tree.end() || !name->is_string()) {
        Fail(resource, where, "\"name\" must be a text");
    }
    for (const auto& [key, value] : tree.items()) {
        if (key != "name" && key != "active" && key != "layer" && key != "position" &&
            key != "rotation" && key != "scale" && key != "components" && key != "children") {
            Fail(resource, where, Quoted("unknown member \"", key, "\""));
        }
    }

    // Only the top of each built tree is flagged; everything below is inactive through it.
    SceneObject& object = SceneObject::CreateIn(scene, parent, name->get<std::string>(),
                                                parent == nullptr || depth == 0);
    *made = &object;

    if (const auto it = tree.find("active"); it != tree.end()) {
        if (!it->is_boolean()) {
            Fail(resource, where, "\"active\" must be true or false");
        }
        object.activeSelf = it->get<bool>();
    }
    if (const auto it = tree.find("layer"); it != tree.end()) {
        if (!it->is_number_integer() || it->get<long long>() < 0 ||
            it->get<long long>() >= SceneObject::kLayerCount) {
            Fail(resource, where, "\"layer\" must be a whole number 0..31");
        }
        object.layer = it->get<int>();
    }
    Transform& transform = object.GetTransform();
    if (const auto it = tree.find("position"); it != tree.end()) {
        transform.SetLocalPosition(ReadVector(*it, resource, where, "position"));
    }
    if (const auto it = tree.find("rotation"); it != tree.end()) {
        transform.SetLocalEulerAngles(ReadVector(*it, resource, where, "rotation"));
    }
    if (const auto it = tree.find("scale"); it != tree.end()) {
        transform.SetLocalScale(ReadVector(*it, resource, where, "scale"));
    }

    const ComponentRegistry& registry = ComponentRegistry::Instance();
    if (const auto it = tree.find("components"); it != tree.end()) {
        if (!it->is_array()) {
            Fail(resource, where, "\"components\" must be an array");
        }
        const std::size_t length = where.size();
        for (std::size_t i = 0; i < it->size(); ++i) {
            AppendPlace(where, "components", i);
            const Json& entry = (*it)[i];
            if (!entry.is_object()) {
                Fail(resource, where, "a component must be a JSON object");
            }
            const auto type = entry.find("type");
            if (type == entry.end() || !type->is_string()) {
                Fail(resource, where, "\"type\" must be a text");
            }
            const ComponentRegistry::Type* registered =
                registry.Find(type->get_ref<const std::string&>());
            if (registered == nullptr) {
                Fail(resource, where,
                     Quoted("unknown component type '", type->get_ref<const std::string&>(), "'"));
            }
            Component& component = registered->create(object);
            for (const auto& [key, value] : entry.items()) {
                if (key == "type") {
                    continue;
                }
                if (key == "enabled") {
                    if (!value.is_boolean()) {
                        Fail(resource, where, "\"enabled\" must be true or false");
                    }
                    component.enabled = value.get<bool>();
                    continue;
                }
                const ComponentRegistry::Member* member = registered->FindMember(key);
                if (member == nullptr) {
                    Fail(resource, where,
                         Quoted("'", registered->name, Quoted("' has no member \"", key, "\"")));
                }
                try {
                    member->set(component, value);
                } catch (const SceneDataError&) {
                    throw;
                } catch (const std::exception& e) {
                    Fail(resource, where, Quoted("member \"", key, Quoted("\": ", e.what(), "")));
                }
            }
            where.resize(length);
        }
    }

    if (const auto it = tree.find("children"); it != tree.end()) {
        if (!it->is_array()) {
            Fail(resource, where, "\"children\" must be an array");
        }
        const std::size_t length = where.size();
        for (std::size_t i = 0; i < it->size(); ++i) {
            AppendPlace(where, "children", i);
            SceneObject* child = nullptr;
            Build(scene, &object, (*it)[i], where, resource, depth + 1, &child);
            where.resize(length);
        }
    }
}

void ObjectTreeReader::BuildFromTemplate(Scene& scene, SceneObject* parent, const Json& tree,
                                         std::string& where, std::string_view resource, int depth,
                                         SceneObject** made) {
    for (const auto& [key, value] : tree.items()) {
        if (key != "template" && key != "name" && key != "active") {
            Fail(resource, where, Quoted("unknown member \"", key, "\" beside \"template\""));
        }
    }
    const Json& path = tree["template"];
    if (!path.is_string()) {
        Fail(resource, where, "\"template\" must be a text");
    }
    const auto name = tree.find("name");
    if (name != tree.end() && !name->is_string()) {
        Fail(resource, where, "\"name\" must be a text");
    }
    const auto active = tree.find("active");
    if (active != tree.end() && !active->is_boolean()) {
        Fail(resource, where, "\"active\" must be true or false");
    }
    Template source;
    try {
        source = SceneManager::Current().LoadTemplate(path.get_ref<const std::string&>());
    } catch (const SceneDataError& e) {
        Fail(resource, where, e.what());
    }
    // The template's own places are named from its root; a template that (through others)
    // holds itself ends at the depth limit.
    std::string inner;
    Build(scene, parent, source.Tree(), inner, source.Path(), depth + 1, made);
    if (name != tree.end()) {
        (*made)->SetName(name->get<std::string>());
    }
    if (active != tree.end()) {
        (*made)->activeSelf = active->get<bool>();
    }
    // Only the top of each built tree is flagged as building; below it, the flag goes.
    (*made)->building = parent == nullptr || depth == 0;
}

}  // namespace Engine
