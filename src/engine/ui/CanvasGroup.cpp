/*
 * Answers what the canvas groups on an object and its ancestors add up to: an alpha, or leave to
 * interact or be hit. The three queries share one upward walk and differ in what they do per
 * group.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace Engine {

void CanvasGroup::SetAlpha(float value) {
    alpha = std::clamp(value, 0.0f, 1.0f);
}

namespace {

template <class F>
void ForEachGroup(const SceneObject& object, F&& f) {
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        // A disabled group counts as absent, its ignore-parents flag included.
        if (group == nullptr || !group->Enabled()) {
            continue;
        }
        // The group that ignores its parents is itself still counted before the walk ends.
        if (!f(*group) || group->IgnoreParentGroups()) {
            return;
        }
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Alpha 0.5 on the object and 0.5 on its parent give 0.25.
        a *= g.Alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = allowed && g.Interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = allowed && g.BlocksRaycasts();
        return allowed;
    });
    return allowed;
}

}  // namespace Engine
