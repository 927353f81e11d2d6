/*
 * Takes every registered widget through one step each time assign mode is enabled, gathers the
 * objects they name in a shared Start and switches those together afterwards. The list holds plain
 * pointers, so a widget has to leave it before its memory goes; the Widget destructor sees to that
 * through Find, which makes no new registry.
 */
#include "world_view/overlays/AssignModeWidgets.h"

#include "engine/core/SceneObject.h"
#include "engine/reset/ResetList.h"
#include "hospital/scene/HospitalRoom.h"

#include <algorithm>

namespace QueloHospitalMobile::Hospital::UI {

namespace {

Engine::Single<AssignModeWidgets>& Registry() {
    static Engine::Single<AssignModeWidgets> instance;
    return instance;
}

}  // namespace

AssignModeWidgets::Widget::~Widget() {
    if (AssignModeWidgets* widgets = Find()) {
        widgets->Unregister(*this);
    }
}

AssignModeWidgets& AssignModeWidgets::Instance() {
    return Registry().Get();
}

AssignModeWidgets* AssignModeWidgets::Find() {
    return Registry().Find();
}

AssignModeWidgets::AssignModeWidgets()
    : connection(HospitalRoom::Assign::Enabled.Add([this] { OnAssignEnabled(); })) {}

void AssignModeWidgets::Register(Widget& widget) {
    // A second registration is ignored, so a widget takes one step per start.
    if (std::find(widgets.begin(), widgets.end(), &widget) == widgets.end()) {
        widgets.push_back(&widget);
    }
}

void AssignModeWidgets::Unregister(Widget& widget) {
    const auto at = std::find(widgets.begin(), widgets.end(), &widget);
    if (at != widgets.end()) {
        widgets.erase(at);
    }
}

void AssignModeWidgets::OnAssignEnabled() {
    // Raised before any widget is asked, so values they share can be matched to this start.
    ++starts;
    start.hiding.clear();
    start.showing.clear();
    // The list may change under a widget's own step; it is read by index. The widgets lie
    // apart on the heap: each is asked for a few ahead.
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (i + kAhead < widgets.size()) {
            __builtin_prefetch(widgets[i + kAhead]);
        }
        widgets[i]->OnAssignStart(start);
    }
    Engine::SceneObject::SetActive(start.hiding, false);
    // Showing comes last: an object named in both lists ends up active.
    Engine::SceneObject::SetActive(start.showing, true);
    start.hiding.clear();
    start.showing.clear();
}

}  // namespace QueloHospitalMobile::Hospital::UI
