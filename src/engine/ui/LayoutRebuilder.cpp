#include "engine/ui/LayoutRebuilder.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

template <class T>
T* Live(SceneObject& o) {
    T* c = o.GetComponent<T>();
    return c != nullptr && c->IsActiveAndEnabled() ? c : nullptr;
}

void FitContent(SceneObject& o) {
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        SceneObject& child = o.GetChild(i);
        if (child.IsAlive() && child.ActiveInHierarchy()) {
            FitContent(child);
        }
    }
    if (ContentSizeFitter* f = Live<ContentSizeFitter>(o)) {
        f->SetLayout();
    }
}

void PlaceChildren(SceneObject& o) {
    if (AspectRatioFitter* a = Live<AspectRatioFitter>(o)) {
        a->SetLayout();
    }
    if (LayoutGroup* g = Live<LayoutGroup>(o)) {
        g->SetLayout();
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        SceneObject& child = o.GetChild(i);
        if (child.IsAlive() && child.ActiveInHierarchy()) {
            PlaceChildren(child);
        }
    }
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform& root) {
    SceneObject& o = root.GetSceneObject();
    FitContent(o);
    PlaceChildren(o);
    // A group's own fitter may depend on children the group has just sized.
    FitContent(o);
}

}  // namespace Engine
