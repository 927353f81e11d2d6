#pragma once

#include "engine/core/ObjectList.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;

/// A named set of root objects. The active scene is replaced by each scene load; objects that
/// survive loads sit in a scene of their own.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& Name() const { return name; }
    /// True once every object of the scene file exists and has been activated.
    [[nodiscard]] bool IsLoaded() const { return loaded; }

    /// Root objects in order; destroyed ones stay listed until the end of the frame.
    [[nodiscard]] std::size_t RootCount() const { return roots.size(); }
    [[nodiscard]] SceneObject& GetRoot(std::size_t index) const;
    void GetRootObjects(std::vector<SceneObject*>& out) const;

private:
    friend class SceneObject;
    friend class SceneManager;

    std::string name;
    bool loaded = false;
    ObjectList roots;
};

}  // namespace Engine
