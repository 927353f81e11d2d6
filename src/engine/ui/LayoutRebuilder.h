#pragma once

namespace Engine {

class RectTransform;

/// Brings the layout of a tree up to date: content-size fitters first, deepest first (they
/// depend on their content), then groups and aspect fitters from the top down (children depend
/// on the sizes their parents give them).
class LayoutRebuilder {
public:
    static void Rebuild(RectTransform& root);
};

}  // namespace Engine
