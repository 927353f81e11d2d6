#include "engine/ui/LayoutUtility.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"

#include <algorithm>

namespace Engine {

namespace {

template <class Get>
float Resolve(const SceneObject& object, Get get) {
    float value = 0.0f;
    int priority = -1000000;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& c = object.GetComponentAt(i);
        if (!c.IsAlive() || !c.Enabled()) {
            continue;
        }
        const auto* e = dynamic_cast<const ILayoutElement*>(&c);
        if (e == nullptr) {
            continue;
        }
        const float v = get(*e);
        if (v < 0.0f) {
            continue;
        }
        const int p = e->LayoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority) {
            value = std::max(value, v);
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const SceneObject& object, int axis) {
    return axis == 0 ? Resolve(object, [](const ILayoutElement& e) { return e.MinWidth(); })
                     : Resolve(object, [](const ILayoutElement& e) { return e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const SceneObject& object, int axis) {
    const float pref =
        axis == 0 ? Resolve(object, [](const ILayoutElement& e) { return e.PreferredWidth(); })
                  : Resolve(object, [](const ILayoutElement& e) { return e.PreferredHeight(); });
    return std::max(pref, GetMinSize(object, axis));
}

float LayoutUtility::GetFlexibleSize(const SceneObject& object, int axis) {
    return axis == 0 ? Resolve(object, [](const ILayoutElement& e) { return e.FlexibleWidth(); })
                     : Resolve(object, [](const ILayoutElement& e) { return e.FlexibleHeight(); });
}

bool LayoutUtility::IgnoresLayout(const SceneObject& object) {
    const LayoutElement* e = object.GetComponent<LayoutElement>();
    return e != nullptr && e->Enabled() && e->ignoreLayout;
}

}  // namespace Engine
