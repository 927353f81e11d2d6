#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

/// An object template: a JSON object tree (the file format of scenes' objects) kept parsed, so
/// instantiating one never reads or parses a file (the scene manager checks the tree once and
/// builds every later copy from that plan).
class Template {
public:
    Template() = default;
    Template(std::string path, std::shared_ptr<const nlohmann::ordered_json> tree);

    [[nodiscard]] bool Valid() const { return tree != nullptr; }
    /// The root object's name; copies are named "<name>(Clone)".
    [[nodiscard]] const std::string& Name() const { return name; }
    /// The resource path it came from ("Prefabs/Pin"), used in error messages.
    [[nodiscard]] const std::string& Path() const { return path; }
    [[nodiscard]] const nlohmann::ordered_json& Tree() const { return *tree; }
    [[nodiscard]] const std::shared_ptr<const nlohmann::ordered_json>& SharedTree() const {
        return tree;
    }
    /// Calls `visit` with the text of `member` in each component of each object of the tree
    /// that has it as text, e.g. "sprite": the resources its copies read. None when invalid.
    void ForEachComponentText(std::string_view member,
                              const std::function<void(const std::string&)>& visit) const;

private:
    std::string path;
    std::string name;
    std::shared_ptr<const nlohmann::ordered_json> tree;
};

}  // namespace Engine
