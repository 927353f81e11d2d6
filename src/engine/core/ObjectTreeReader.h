#pragma once

#include <nlohmann/json.hpp>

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
class ObjectTreeReader {
public:
    using Json = nlohmann::ordered_json;

    /// Trees deeper than this are refused rather than risking the stack.
    static constexpr int kMaxDepth = 64;

    static SceneObject& BuildObject(Scene& scene, SceneObject* parent, const Json& tree,
                                    std::string_view resource);
    static void BuildScene(Scene& scene, const Json& file, std::string_view resource);

private:
    static void Build(Scene& scene, SceneObject* parent, const Json& tree, std::string& where,
                      std::string_view resource, int depth, SceneObject** made);
    static void BuildFromTemplate(Scene& scene, SceneObject* parent, const Json& tree,
                                  std::string& where, std::string_view resource, int depth,
                                  SceneObject** made);
};

}  // namespace Engine
