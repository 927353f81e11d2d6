#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Engine {

namespace {

/// Byte length of the first `limit` characters of UTF-8 text.
std::size_t PrefixBytes(std::string_view s, int limit) {
    int characters = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (characters == limit) {
                return i;
            }
            ++characters;
        }
    }
    return s.size();
}

void DropLastCharacter(std::string& s) {
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) {
            return;
        }
    }
}

}  // namespace

void InputField::OnCreate() {
    SceneObject& self = GetSceneObject();
    if (SceneObject* o = textComponentPath.empty() ? nullptr : self.FindChild(textComponentPath)) {
        SetTextComponent(o->GetComponent<Text>());
    }
    if (SceneObject* o = placeholderPath.empty() ? nullptr : self.FindChild(placeholderPath)) {
        SetPlaceholder(o->GetComponent<Text>());
    }
}

void InputField::SetTextComponent(Text* value) {
    textComponent = value;
    Show();
}

void InputField::SetPlaceholder(Text* value) {
    placeholder = value;
    Show();
}

void InputField::SetCharacterLimit(int value) {
    characterLimit = std::max(0, value);
    Apply(text, true);
}

void InputField::Apply(std::string value, bool notify) {
    if (characterLimit > 0) {
        value.resize(PrefixBytes(value, characterLimit));
    }
    const bool changed = value != text;
    text = std::move(value);
    Show();
    if (changed && notify) {
        onValueChanged.Invoke(text);
    }
}

void InputField::SetText(std::string value) {
    Apply(std::move(value), true);
}

void InputField::SetTextWithoutNotify(std::string value) {
    Apply(std::move(value), false);
}

void InputField::Show() {
    if (Text* t = textComponent.Get()) {
        t->SetText(text);
    }
    if (Text* p = placeholder.Get()) {
        p->SetEnabled(text.empty());
    }
}

void InputField::ActivateInputField() {
    if (IsInteractable()) {
        focused = true;
    }
}

void InputField::DeactivateInputField() {
    if (!focused) {
        return;
    }
    focused = false;
    onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button == 0) {
        ActivateInputField();
    }
}

void InputField::ProcessTyping(std::string_view typed, bool submit) {
    if (!focused) {
        return;
    }
    std::string next = text;
    for (const char c : typed) {
        if (c == '\b') {
            DropLastCharacter(next);
        } else if (c == '\r' || c == '\n') {
            submit = true;
        } else if (static_cast<unsigned char>(c) >= 0x20 ||
                   (static_cast<unsigned char>(c) & 0x80)) {
            next.push_back(c);
        }
    }
    Apply(std::move(next), true);
    if (submit) {
        DeactivateInputField();
    }
}

void InputField::OnUpdate() {
    if (!focused) {
        return;
    }
    std::string_view typed = Input::InputString();
    const bool backspace = Input::GetKeyDown(KeyCode::Backspace);
    const bool submit = Input::GetKeyDown(KeyCode::Return);
    if (backspace) {
        std::string withBackspace(typed);
        withBackspace.push_back('\b');
        ProcessTyping(withBackspace, submit);
    } else if (!typed.empty() || submit) {
        ProcessTyping(typed, submit);
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

}  // namespace Engine
