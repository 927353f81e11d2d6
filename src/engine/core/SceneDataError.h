#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

/// A scene file or object template that cannot be built; the message names the resource and the
/// place in it ("Scenes/Boot: objects[0].components[1]: unknown component type 'Spinner'").
class SceneDataError : public std::runtime_error {
public:
    explicit SceneDataError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
