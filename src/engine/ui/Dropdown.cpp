/*
 * Holds the option list and the chosen index, and has Show copy the chosen text to the caption
 * after each change. Taps go through SetValue, the one path that notifies.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/Text.h"

#include <algorithm>

namespace Engine {

void Dropdown::OnCreate() {
    if (SceneObject* o =
            captionTextPath.empty() ? nullptr : GetSceneObject().FindChild(captionTextPath)) {
        SetCaptionText(o->GetComponent<Text>());
    }
}

void Dropdown::ClearOptions() {
    options.clear();
    value = 0;
    Show();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    Show();
}

void Dropdown::SetValueWithoutNotify(int index) {
    // An empty list forces index 0; with three options, 7 becomes 2 and -1 becomes 0.
    value = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    Show();
}

void Dropdown::SetValue(int index) {
    const int before = value;
    SetValueWithoutNotify(index);
    if (value != before) {
        onValueChanged.Invoke(value);
    }
}

void Dropdown::SetCaptionText(Text* caption) {
    captionText = caption;
    Show();
}

void Dropdown::Show() {
    if (Text* t = captionText.Get()) {
        // The index is in range here: clearing resets it, adding only lengthens the list, and
        // setting clamps it.
        t->SetText(options.empty() ? std::string() : options[static_cast<std::size_t>(value)]);
    }
}

void Dropdown::OnPointerClick(PointerEventData& data) {
    if (data.button != 0 || !IsInteractable() || options.empty()) {
        return;
    }
    // Wraps from the last option to the first: with three options, 2 leads to 0. A single option
    // stays at 0 and notifies nobody.
    SetValue((value + 1) % static_cast<int>(options.size()));
}

}  // namespace Engine
