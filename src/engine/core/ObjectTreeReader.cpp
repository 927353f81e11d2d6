/*
 * Turns the JSON of scene files and templates into scene objects in two passes. The Prepare
 * functions walk the JSON recursively, check it and fill a tree of `Plan` nodes with registry
 * pointers and copied values. `Make` then walks that tree and creates objects parent first, each
 * with its components and then its children. The checking functions share one place text, which
 * grows on the way down and is cut back on the way up, so a fault can name where it lies. `Build`
 * and `BuildScene` open the placing scope around `Make` and discard what was made if it throws.
 */
#include "engine/core/ObjectTreeReader.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectMemory.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDataError.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// Throws with "resource: place: what". An empty place, as at the root of a tree, drops the middle
// part along with its colon.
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

// Joins three pieces with a single allocation. Calls can be nested as the last argument, since the
// inner string lives until the outer call has copied it.
std::string Quoted(std::string_view open, std::string_view text, std::string_view close) {
    std::string out;
    out.reserve(open.size() + text.size() + close.size());
    out.append(open).append(text).append(close);
    return out;
}

Vector3 ReadVector(const Json& value, std::string_view resource, const std::string& where,
                   const char* key) {
    // The size is tested before the elements are indexed, so a short array ends in the error below
    // and not in an out-of-range read.
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number()) {
        Fail(resource, where, Quoted("\"", key, "\" must be an array of three numbers"));
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// Appends ".components[3]" (or "components[3]" at the start) to a place text.
void AppendPlace(std::string& where, std::string_view list, std::size_t index) {
    // The dot only separates: "objects[2]" becomes "objects[2].components[3]", while an empty text
    // becomes "components[3]". Callers note the length beforehand and resize back to it
    // afterwards.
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

// One node is either a template's copy or an object of its own. With `copyOf` set, `Make` reads
// just `rename` and `active` beside it; otherwise it reads the fields from `name` down. An empty
// optional means the file said nothing, so `Make` leaves that property as it is.
struct ObjectTreeReader::Plan {
    // One entry of a component in the file's order: a member's value, or "enabled" (no member).
    struct Step {
        const ComponentRegistry::Member* member = nullptr;
        Json value;
    };
    struct Part {
        const ComponentRegistry::Type* type = nullptr;
        // Steps keep the file's order, because ordered_json iterates members as they were written,
        // and `Make` applies them in that order.
        std::vector<Step> steps;
        // "resource" and "resource: place" of the component, for a member that fails to set.
        std::string resource;
        // A full copy, because the text used while preparing is cut back and gone by the time a
        // setter fails in `Make`.
        std::string where;
    };

    // A template's copy: the template's own plan, renamed and shown as the copy says.
    std::shared_ptr<const Plan> copyOf;
    std::optional<std::string> rename;

    std::string name;
    std::optional<bool> active;
    std::optional<int> layer;
    std::optional<Vector3> position;
    std::optional<Vector3> rotation;
    std::optional<Vector3> scale;
    std::vector<Part> parts;
    std::vector<Plan> children;
};

namespace {

using Plan = ObjectTreeReader::Plan;

// Declared ahead because it and PrepareCopy call each other: a template may hold copies of further
// templates.
void PrepareInto(Plan& plan, const Json& tree, std::string& where, std::string_view resource,
                 int depth);

// Accepts just "name" and "active" as changes to the copy; a "position" or "components" beside
// "template" is refused, not ignored. The copy's own members are checked before the template is
// loaded.
void PrepareCopy(Plan& plan, const Json& tree, const std::string& where, std::string_view resource,
                 int depth) {
    for (const auto& [key, value] : tree.items()) {
        if (key != "template" && key != "name" && key != "active") {
            Fail(resource, where, Quoted("unknown member \"", key, "\" beside \"template\""));
        }
    }
    // Indexing a const JSON object requires the key to exist; PrepareInto has tested for
    // "template" before calling here.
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
        // A template that fails to load is reported at the place that asked for it. Faults inside
        // its tree are raised by PrepareInto outside this try, so they keep the template's own
        // path and place.
        source = SceneManager::Current().LoadTemplate(path.get_ref<const std::string&>());
    } catch (const SceneDataError& e) {
        Fail(resource, where, e.what());
    }
    // The template's own places are named from its root; a template that (through others)
    // holds itself ends at the depth limit.
    auto inner = std::make_shared<Plan>();
    std::string innerWhere;
    // A template counts as one more level, as a child does: a copy at depth 3 has its template's
    // root checked at depth 4.
    PrepareInto(*inner, source.Tree(), innerWhere, source.Path(), depth + 1);
    plan.copyOf = std::move(inner);
    if (name != tree.end()) {
        plan.rename = name->get<std::string>();
    }
    if (active != tree.end()) {
        plan.active = active->get<bool>();
    }
}

// Resolves each entry's type and members to registry pointers, so that `Make` does no lookups by
// name. `where` comes back as it was passed in unless a fault is thrown, and by then the message
// has its own copy of the text.
void PrepareParts(Plan& plan, const Json& list, std::string& where, std::string_view resource) {
    if (!list.is_array()) {
        Fail(resource, where, "\"components\" must be an array");
    }
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    const std::size_t length = where.size();
    plan.parts.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        AppendPlace(where, "components", i);
        const Json& entry = list[i];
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
        Plan::Part& part = plan.parts.emplace_back();
        part.type = registered;
        part.resource = resource;
        part.where = where;
        for (const auto& [key, value] : entry.items()) {
            if (key == "type") {
                continue;
            }
            if (key == "enabled") {
                if (!value.is_boolean()) {
                    Fail(resource, where, "\"enabled\" must be true or false");
                }
                // A null member marks "enabled". Its value is known to be a boolean from here on,
                // so `Make` reads it without checking again.
                part.steps.push_back({nullptr, value});
                continue;
            }
            const ComponentRegistry::Member* member = registered->FindMember(key);
            if (member == nullptr) {
                // The inner call builds the tail, giving for example: 'Spinner' has no member
                // "sped".
                Fail(resource, where,
                     Quoted("'", registered->name, Quoted("' has no member \"", key, "\"")));
            }
            part.steps.push_back({member, value});
        }
        where.resize(length);
    }
}

void PrepareInto(Plan& plan, const Json& tree, std::string& where, std::string_view resource,
                 int depth) {
    // The root is depth 0, so depth 64 is still accepted and 65 is refused. `Make` recurses once
    // per level of the plan, so this bounds its stack use as well.
    if (depth > ObjectTreeReader::kMaxDepth) {
        Fail(resource, where,
             "objects nested deeper than " + std::to_string(ObjectTreeReader::kMaxDepth));
    }
    if (!tree.is_object()) {
        Fail(resource, where, "an object must be a JSON object");
    }
    // Tested before "name" is required, since a copy may leave its name to the template.
    if (tree.contains("template")) {
        PrepareCopy(plan, tree, where, resource, depth);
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
    plan.name = name->get<std::string>();
    if (const auto it = tree.find("active"); it != tree.end()) {
        if (!it->is_boolean()) {
            Fail(resource, where, "\"active\" must be true or false");
        }
        plan.active = it->get<bool>();
    }
    if (const auto it = tree.find("layer"); it != tree.end()) {
        // The type test comes first, so the conversions see integers only. The range is tested as
        // long long because narrowing first could let a large value through: 4294967301 cut to 32
        // bits would be 5.
        if (!it->is_number_integer() || it->get<long long>() < 0 ||
            it->get<long long>() >= SceneObject::kLayerCount) {
            Fail(resource, where, "\"layer\" must be a whole number 0..31");
        }
        plan.layer = it->get<int>();
    }
    if (const auto it = tree.find("position"); it != tree.end()) {
        plan.position = ReadVector(*it, resource, where, "position");
    }
    if (const auto it = tree.find("rotation"); it != tree.end()) {
        plan.rotation = ReadVector(*it, resource, where, "rotation");
    }
    if (const auto it = tree.find("scale"); it != tree.end()) {
        plan.scale = ReadVector(*it, resource, where, "scale");
    }
    if (const auto it = tree.find("components"); it != tree.end()) {
        PrepareParts(plan, *it, where, resource);
    }
    if (const auto it = tree.find("children"); it != tree.end()) {
        if (!it->is_array()) {
            Fail(resource, where, "\"children\" must be an array");
        }
        const std::size_t length = where.size();
        // Sized once up front, so the reference to each child plan stays valid while the recursion
        // fills it.
        plan.children.resize(it->size());
        for (std::size_t i = 0; i < it->size(); ++i) {
            AppendPlace(where, "children", i);
            PrepareInto(plan.children[i], (*it)[i], where, resource, depth + 1);
            where.resize(length);
        }
    }
}

}  // namespace

// Writes `*made` as soon as the object exists, before its components and children are made. If a
// later step throws, the caller therefore still holds the object it must discard.
void ObjectTreeReader::Make(Scene& scene, SceneObject* parent, const Plan& plan, bool top,
                            SceneObject** made) {
    if (plan.copyOf != nullptr) {
        // The template's plan is made first and the copy's name and active state are laid over it.
        // With a copy of a copy, the outermost values are applied last and win.
        Make(scene, parent, *plan.copyOf, false, made);
        if (plan.rename.has_value()) {
            (*made)->SetName(*plan.rename);
        }
        if (plan.active.has_value()) {
            (*made)->activeSelf = *plan.active;
        }
        // Only the top of each built tree is flagged as building; below it, the flag goes.
        (*made)->building = parent == nullptr || top;
        return;
    }
    // Only the top of each built tree is flagged; everything below is inactive through it.
    SceneObject& object = SceneObject::CreateIn(scene, parent, plan.name, parent == nullptr || top,
                                                1 + plan.parts.size());
    *made = &object;
    if (plan.active.has_value()) {
        object.activeSelf = *plan.active;
    }
    if (plan.layer.has_value()) {
        object.layer = *plan.layer;
    }
    Transform& transform = object.GetTransform();
    if (plan.position.has_value()) {
        transform.SetLocalPosition(*plan.position);
    }
    if (plan.rotation.has_value()) {
        transform.SetLocalEulerAngles(*plan.rotation);
    }
    if (plan.scale.has_value()) {
        transform.SetLocalScale(*plan.scale);
    }
    for (const Plan::Part& part : plan.parts) {
        Component& component = part.type->create(object);
        for (const Plan::Step& step : part.steps) {
            if (step.member == nullptr) {
                // Written in its turn among the steps, so members listed before "enabled" in the
                // file have been set already and later ones have not.
                component.enabled = step.value.get<bool>();
                continue;
            }
            try {
                step.member->set(component, step.value);
            } catch (const SceneDataError&) {
                // Passed on unchanged. Other standard exceptions carry no place, so the next
                // handler adds the component's resource and place and the member's name.
                throw;
            } catch (const std::exception& e) {
                Fail(part.resource, part.where,
                     Quoted("member \"", step.member->name, Quoted("\": ", e.what(), "")));
            }
        }
    }
    // Room for all the children is asked for before the first is made, so the list need not grow
    // step by step between them.
    if (!plan.children.empty()) {
        object.children.Reserve(plan.children.size());
    }
    for (const Plan& childPlan : plan.children) {
        // A local pointer is enough: a child is created under `object`, so one left half-built
        // goes when the top of the tree is discarded.
        SceneObject* child = nullptr;
        Make(scene, &object, childPlan, false, &child);
    }
}

std::shared_ptr<const ObjectTreeReader::Plan> ObjectTreeReader::Prepare(const Json& tree,
                                                                        std::string_view resource) {
    auto plan = std::make_shared<Plan>();
    std::string where;
    PrepareInto(*plan, tree, where, resource, 0);
    return plan;
}

SceneObject& ObjectTreeReader::Build(Scene& scene, SceneObject* parent, const Plan& plan) {
    // The copy's objects and components lie together, in the order its walks read them.
    ObjectMemory::Placing placing;
    // Still null if creating the top object itself throws; then there is nothing to discard.
    SceneObject* made = nullptr;
    try {
        Make(scene, parent, plan, true, &made);
    } catch (...) {
        if (made != nullptr) {
            Discard(*made);
        }
        throw;
    }
    return *made;
}

SceneObject& ObjectTreeReader::BuildObject(Scene& scene, SceneObject* parent, const Json& tree,
                                           std::string_view resource) {
    // The temporary plan lives until the end of this full expression, so it outlasts the build.
    // The tree is checked anew on each call; to make many copies, call `Prepare` once and `Build`
    // repeatedly.
    return Build(scene, parent, *Prepare(tree, resource));
}

// Makes each entry of "objects" a root of the scene, all or none. A file without "objects" is
// valid and makes nothing; "name" is accepted but not read.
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
    // The whole file is checked before the first object is made.
    std::vector<Plan> plans(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Starts the place text at the root's index, so a nested fault reads like
        // "objects[2].children[0]".
        std::string where = "objects[" + std::to_string(i) + "]";
        PrepareInto(plans[i], objects[i], where, resource, 0);
    }
    ObjectMemory::Placing placing;
    std::vector<SceneObject*> built;
    // Each plan adds at most one entry, so with this room the push_back calls below cannot
    // allocate and throw, which would lose track of an object just made.
    built.reserve(plans.size());
    try {
        for (const Plan& plan : plans) {
            SceneObject* made = nullptr;
            try {
                Make(scene, nullptr, plan, true, &made);
            } catch (...) {
                // The root that failed is not in `built` yet. It is added here so that the outer
                // handler discards it together with the finished ones.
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

}  // namespace Engine
