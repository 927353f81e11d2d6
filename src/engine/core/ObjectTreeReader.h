#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Scene;
class SceneObject;

/// Builds scene objects from the JSON of scene files and templates:
///
///     {"name": "Pin", "active": true, "layer": 5,
///      "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
///      "components": [{"type": "Spinner", "enabled": true, "speed": 2.5}],
///      "children": [ ...objects... ]}
///
/// Only "name" is required. An object may instead be a template's copy,
/// {"template": "Prefabs/UI/Dialogs/dialog_Information", "name": "…", "active": false}, named as
/// the template's root unless "name" says otherwise (no "(Clone)"). "rotation" is Euler angles in
/// degrees. Component members other than "type" and "enabled" go to the component registry's
/// setters. A scene file is
/// {"objects": [ ...objects... ]}. Any fault is a SceneDataError naming the resource and the
/// place, and nothing that was built is left behind. Built objects are held inactive
/// (`building`) until the caller activates them.
///
/// Reading is done in two steps: `Prepare` checks a tree (and the templates it copies) and
/// resolves its component types and members once; `Build` makes objects from that plan as
/// often as needed without reading the JSON again. Only a member's setter can still fail while
/// building.
class ObjectTreeReader {
public:
    using Json = nlohmann::ordered_json;

    /// Trees deeper than this are refused rather than risking the stack.
    static constexpr int kMaxDepth = 64;

    /// A checked object tree with its component types and members looked up. It stays valid
    /// while the component registry keeps the registrations it was prepared with (see
    /// `ComponentRegistry::Revision`).
    struct Plan;

    /// Checks a tree; SceneDataError naming the resource and the place of the first fault.
    [[nodiscard]] static std::shared_ptr<const Plan> Prepare(const Json& tree,
                                                             std::string_view resource);
    /// Makes the objects of a plan, the top one the last child of `parent` (or a root of
    /// `scene`), held inactive; on a failing member nothing is left behind.
    static SceneObject& Build(Scene& scene, SceneObject* parent, const Plan& plan);

    static SceneObject& BuildObject(Scene& scene, SceneObject* parent, const Json& tree,
                                    std::string_view resource);
    static void BuildScene(Scene& scene, const Json& file, std::string_view resource);

private:
    // `top`: the object is the top of what is built (or a root), so it holds the tree inactive.
    static void Make(Scene& scene, SceneObject* parent, const Plan& plan, bool top,
                     SceneObject** made);
};

}  // namespace Engine
