/*
 * Animates the transparency of a scroll bar and of two edge shadows, one step per frame. Find
 * gathers the parts and makes them transparent; OnUpdate then reads the pointer for the bar and
 * the scroll position for the shadows. Each part has a mode and a flag that tell which way it
 * moves and whether it does, and Step does the arithmetic. Turning a shadow around relies on
 * alphas being exactly 0 or 1, which is why Step snaps.
 */
#include "ui/ScrollbarFade.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace QueloHospitalMobile::UI {

namespace {

constexpr float kSnap = 1e-4f;

// Adds `step` and lands on 0 or 1 when within a hair of it, so repeated steps of 0.02 reach 0.
float Step(float alpha, float step) {
    float next = std::clamp(alpha + step, 0.0f, 1.0f);
    if (std::fabs(next) < kSnap) {
        next = 0.0f;
    } else if (std::fabs(next - 1.0f) < kSnap) {
        next = 1.0f;
    }
    return next;
}

bool AnyPointer(bool (*query)(int)) {
    return query(0) || query(1) || query(2);
}

}  // namespace

void ScrollbarFade::OnCreate() {
    UIItem::OnCreate();
    try {
        Find();
    } catch (const std::exception&) {
        // It works with what it found.
    }
}

void ScrollbarFade::Find() {
    if (auto* view = GetSceneObject().GetComponent<Engine::ScrollRect>()) {
        Engine::Scrollbar* bar = view->VerticalScrollbar();
        if (bar == nullptr) {
            bar = view->HorizontalScrollbar();
        }
        // Kept even if the bar has no canvas group, because the shadows need its value.
        scrollbar = bar;
        if (bar != nullptr) {
            if (auto* group = bar->GetSceneObject().GetComponent<Engine::CanvasGroup>()) {
                fadeScrollbar = group;
                group->SetAlpha(0.0f);
            }
        }
    }
    std::vector<Engine::CanvasGroup*> groups;
    GetSceneObject().GetComponentsInChildren<Engine::CanvasGroup>(groups);
    for (Engine::CanvasGroup* group : groups) {
        const std::string& name = group->GetSceneObject().Name();
        if (name == "img_BlendTop" || name == "img_BlendRight") {
            blendTop = group;
            group->SetAlpha(0.0f);
        } else if (name == "img_BlendBottom" || name == "img_BlendLeft") {
            blendBottom = group;
            group->SetAlpha(0.0f);
        }
    }
}

void ScrollbarFade::Fade() {
    auto* group = fadeScrollbar.Get();
    if (group == nullptr) {
        return;
    }
    if (fadeMode == "in") {
        // Fading in from 0 takes four frames at 0.25, fading out from 1 takes fifty at 0.02. The
        // flag drops at the end, and OnUpdate stops calling until the next press or release.
        group->SetAlpha(Step(group->Alpha(), 0.25f));
        fading = group->Alpha() != 1.0f;
    } else if (fadeMode == "out") {
        group->SetAlpha(Step(group->Alpha(), -0.02f));
        fading = group->Alpha() != 0.0f;
    }
}

void ScrollbarFade::Move(Engine::CanvasGroup* shadow, std::string_view mode) {
    if (shadow == nullptr) {
        return;
    }
    if (mode == "in") {
        shadow->SetAlpha(Step(shadow->Alpha(), 0.1f));
    } else if (mode == "out") {
        shadow->SetAlpha(Step(shadow->Alpha(), -0.1f));
    }
}

void ScrollbarFade::OnUpdate() {
    // Release is tested first, so a frame with both a release and a press fades out. The modes are
    // string views, so only text that outlives them, such as these literals, may be assigned.
    if (AnyPointer(&Engine::EventSystem::GetPointerUp)) {
        fading = true;
        fadeMode = "out";
        Fade();
    } else if (AnyPointer(&Engine::EventSystem::GetPointerDown)) {
        fading = true;
        fadeMode = "in";
        Fade();
    } else if (fading) {
        Fade();
    }

    // This flag stays set once raised; at the end of a fade the clamp in Step holds the alpha, so
    // further calls change nothing.
    if (blendFadingBottom) {
        Move(blendBottom.Get(), blendModeBottom);
    }
    if (blendFadingTop) {
        Move(blendTop.Get(), blendModeTop);
    }

    const Engine::Scrollbar* bar = scrollbar.Get();
    if (bar == nullptr) {
        return;
    }
    const float value = bar->Value();
    if (const auto* top = blendTop.Get()) {
        // A shadow turns around only from a finished state: at 0.4 neither test matches and it
        // first runs on to its end. A mode chosen here takes effect in the next frame, as the
        // moves ran above.
        if (value != 1.0f && top->Alpha() == 0.0f) {
            blendModeTop = "in";
            blendFadingTop = true;
        } else if (value == 1.0f && top->Alpha() == 1.0f) {
            blendModeTop = "out";
            blendFadingTop = true;
        }
    }
    if (const auto* bottom = blendBottom.Get()) {
        if (value != 0.0f && bottom->Alpha() == 0.0f) {
            blendModeBottom = "in";
            blendFadingBottom = true;
        } else if (value == 0.0f && bottom->Alpha() == 1.0f) {
            blendModeBottom = "out";
            blendFadingBottom = true;
        }
    }
}

}  // namespace QueloHospitalMobile::UI
