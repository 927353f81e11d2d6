/*
 * Turns scene objects into path texts and path texts back into objects. Create climbs the parents
 * and joins their names, while Find splits a path, looks up the first piece among the scene's
 * objects and hands the remaining names to ResolveHierarchy, which descends one level per name.
 * Both directions take the separator from Seperators, so written paths split again at the same
 * places. For "UI > HUD > btn_Shop", UI is looked up and HUD and btn_Shop are matched among
 * children.
 */
#include "foundation/extensions/Hierarchy.h"

#include <algorithm>

namespace Orvane::Extensions {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::vector<std::string> Split(std::string_view path) {
    std::vector<std::string> pieces;
    const std::string& separator = Hierarchy::Seperators().front();
    std::size_t start = 0;
    // The bound includes the size itself: a path ending in the separator leaves start there, where
    // substr still gives an empty piece instead of throwing.
    while (start <= path.size()) {
        const std::size_t at = path.find(separator, start);
        const std::string_view piece =
            path.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (!piece.empty()) {
            // Trimming forgives extra blanks around the separator, so "UI  >  HUD" still gives
            // "UI" and "HUD".
            pieces.emplace_back(TrimBlanks(piece));
        }
        if (at == std::string_view::npos) {
            break;
        }
        start = at + separator.size();
    }
    return pieces;
}

}  // namespace

const std::vector<std::string>& Hierarchy::Seperators() {
    static const std::vector<std::string> seperators{" > "};
    return seperators;
}

std::string Hierarchy::Create(const Engine::SceneObject& node) {
    // The climb collects the node first and its topmost parent last, so the names are joined in
    // reverse.
    std::vector<const Engine::SceneObject*> chain;
    for (const Engine::SceneObject* current = &node; current != nullptr;
         current = current->Parent()) {
        chain.push_back(current);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) {
            path += Seperators().front();
        }
        path += (*it)->Name();
    }
    return path;
}

Engine::SceneObject* Hierarchy::Find(std::string_view path) {
    if (path.empty()) {
        return nullptr;
    }
    std::vector<std::string> pieces = Split(path);
    if (pieces.empty()) {
        return nullptr;
    }
    Engine::SceneObject* top = Engine::SceneObject::Find(pieces.front());
    if (top == nullptr) {
        throw HierarchyException("Unable to find root object named '" + pieces.front() + "'!");
    }
    // The top object is already matched, and ResolveHierarchy compares names with children only,
    // so the first piece must go.
    pieces.erase(pieces.begin());
    const std::vector<Engine::SceneObject*> results = ResolveHierarchy(*top, pieces);
    if (results.empty()) {
        return nullptr;
    }
    if (results.size() == 1) {
        return results.front();
    }
    throw HierarchyException("Found an invalid amount of results! " +
                             std::to_string(results.size()) +
                             "\n-> Hierarchy = " + std::string(path));
}

bool Hierarchy::IsPartOf(const Engine::SceneObject* node, std::string_view path) {
    if (node == nullptr) {
        throw std::invalid_argument("node");
    }
    if (path.empty()) {
        return false;
    }
    return path.starts_with(Create(*node));
}

std::vector<Engine::SceneObject*> Hierarchy::ResolveHierarchy(
    const Engine::SceneObject& root, const std::vector<std::string>& names) {
    std::vector<Engine::SceneObject*> results;
    if (root.ChildCount() == 0 || names.empty()) {
        return results;
    }
    const std::string& first = names.front();
    // Each level passes on one name fewer, which bounds the recursion by the length of the path.
    const std::vector<std::string> rest(names.begin() + 1, names.end());
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        Engine::SceneObject& child = root.GetChild(i);
        if (child.Name() != first) {
            continue;
        }
        if (!rest.empty()) {
            for (Engine::SceneObject* found : ResolveHierarchy(child, rest)) {
                results.push_back(found);
            }
        } else {
            results.push_back(&child);
        }
    }
    std::vector<Engine::SceneObject*> unique;
    for (Engine::SceneObject* found : results) {
        // Duplicates are judged by pointer, not by name: two siblings with the same name both
        // stay, and Find then reports them as ambiguous.
        if (found != nullptr && std::find(unique.begin(), unique.end(), found) == unique.end()) {
            unique.push_back(found);
        }
    }
    return unique;
}

}  // namespace Orvane::Extensions
