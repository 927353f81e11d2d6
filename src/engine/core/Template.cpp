/*
 * Reads a shared, parsed JSON tree without changing it: once for the template's name, and on
 * demand for texts in its components. A missing tree or a part of the wrong type is passed over,
 * not reported.
 */
#include "engine/core/Template.h"

#include <vector>

namespace Engine {

Template::Template(std::string resourcePath, std::shared_ptr<const nlohmann::ordered_json> parsed)
    : path(std::move(resourcePath)), tree(std::move(parsed)) {
    if (tree && tree->is_object()) {
        if (const auto it = tree->find("name"); it != tree->end() && it->is_string()) {
            name = it->get<std::string>();
        }
    }
    // A name that is missing, empty or not text falls back to the last part of the path:
    // "Prefabs/Pin" gives "Pin".
    if (name.empty()) {
        const std::size_t slash = path.rfind('/');
        name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
}

void Template::ForEachComponentText(std::string_view member,
                                    const std::function<void(const std::string&)>& visit) const {
    if (!tree) {
        return;
    }
    // A stack in place of recursion, so deep nesting costs no call depth. Objects are taken from
    // the back, so the last child is visited first.
    std::vector<const nlohmann::ordered_json*> objects{tree.get()};
    while (!objects.empty()) {
        // `find` answers end() on anything but an object.
        const nlohmann::ordered_json& object = *objects.back();
        objects.pop_back();
        if (const auto components = object.find("components");
            components != object.end() && components->is_array()) {
            for (const auto& component : *components) {
                const auto text = component.find(member);
                if (text != component.end() && text->is_string()) {
                    visit(text->get_ref<const std::string&>());
                }
            }
        }
        if (const auto children = object.find("children");
            children != object.end() && children->is_array()) {
            for (const auto& child : *children) {
                objects.push_back(&child);
            }
        }
    }
}

}  // namespace Engine
