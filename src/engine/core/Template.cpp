#include "engine/core/Template.h"

namespace Engine {

Template::Template(std::string resourcePath, std::shared_ptr<const nlohmann::ordered_json> parsed)
    : path(std::move(resourcePath)), tree(std::move(parsed)) {
    if (tree && tree->is_object()) {
        if (const auto it = tree->find("name"); it != tree->end() && it->is_string()) {
            name = it->get<std::string>();
        }
    }
    if (name.empty()) {
        const std::size_t slash = path.rfind('/');
        name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
}

}  // namespace Engine
