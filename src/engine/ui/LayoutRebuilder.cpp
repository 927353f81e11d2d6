#include "engine/ui/LayoutRebuilder.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

void FitContent(SceneObject& o) {
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        SceneObject& child = o.GetChild(i);
        if (child.IsAlive() && child.ActiveInHierarchy()) {
            FitContent(child);
        }
    }
    if (const RectTransform* rect = RectTransform::Of(o)) {
        if (ContentSizeFitter* f = rect->LiveFitter()) {
            f->SetLayout();
        }
    }
}

void PlaceChildren(SceneObject& o) {
    if (const RectTransform* rect = RectTransform::Of(o)) {
        if (AspectRatioFitter* a = rect->LiveAspectFitter()) {
            a->SetLayout();
        }
        if (LayoutGroup* g = rect->LiveGroup()) {
            g->SetLayout();
        }
    }
    for (std::size_t i = 0; i < o.ChildCount(); ++i) {
        SceneObject& child = o.GetChild(i);
        if (child.IsAlive() && child.ActiveInHierarchy()) {
            PlaceChildren(child);
        }
    }
}

// The layout runs on the main thread only.
struct Queue {
    std::vector<RectTransform*> roots;
    std::vector<RectTransform*> running;  // the roots being laid out now
    RectTransform* rebuilding = nullptr;
};

Queue& Pending() {
    static Queue q;
    return q;
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform& root) {
    SceneObject& o = root.GetSceneObject();
    FitContent(o);
    PlaceChildren(o);
    // A group's own fitter may depend on children the group has just sized.
    FitContent(o);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    // A rectangle never shown yet marks its layout when it first is (its OnEnable).
    if (!rect.created) {
        return;
    }
    RectTransform* root = rect.ControlsLayout() ? &rect : nullptr;
    // A group sizes and places its children from what they ask for, so a change inside a
    // chain of groups is laid out from the top of the chain.
    for (RectTransform* p = rect.ParentGroupRect(); p != nullptr; p = p->ParentGroupRect()) {
        root = p;
    }
    if (root == nullptr || root->layoutQueued) {
        return;
    }
    Queue& q = Pending();
    // The layout under way already covers its own tree.
    if (q.rebuilding != nullptr &&
        root->GetSceneObject().IsChildOf(q.rebuilding->GetSceneObject())) {
        return;
    }
    root->layoutQueued = true;
    q.roots.push_back(root);
}

void LayoutRebuilder::RebuildPending() {
    Queue& q = Pending();
    if (q.roots.empty() || q.rebuilding != nullptr) {
        return;
    }
    // Laying out one root can change what another (outside it) depends on; a few rounds settle
    // any real tree.
    for (int round = 0; round < 4 && !q.roots.empty(); ++round) {
        q.running.swap(q.roots);
        for (std::size_t i = 0; i < q.running.size(); ++i) {
            RectTransform* root = q.running[i];
            if (root == nullptr) {
                continue;
            }
            root->layoutQueued = false;
            if (root->IsAlive() && root->GetSceneObject().ActiveInHierarchy()) {
                q.rebuilding = root;
                Rebuild(*root);
                q.rebuilding = nullptr;
            }
        }
        q.running.clear();
    }
}

std::size_t LayoutRebuilder::PendingCount() {
    const Queue& q = Pending();
    return static_cast<std::size_t>(
        std::count_if(q.roots.begin(), q.roots.end(), [](const RectTransform* r) { return r; }));
}

void LayoutRebuilder::Forget(RectTransform& rect) {
    Queue& q = Pending();
    std::replace(q.roots.begin(), q.roots.end(), &rect, static_cast<RectTransform*>(nullptr));
    std::replace(q.running.begin(), q.running.end(), &rect, static_cast<RectTransform*>(nullptr));
    rect.layoutQueued = false;
}

}  // namespace Engine
