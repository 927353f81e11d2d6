#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace Engine {

class Text;

/// A one-line text entry. A tap focuses it; while focused it takes the text typed each frame
/// (backspace deletes, return submits and lets go of the focus). The placeholder shows while it
/// is empty.
class InputField final : public Selectable, public IPointerClickHandler {
public:
    UiEvent<const std::string&> onValueChanged;
    /// Return was pressed, or the focus was lost: the text as it stands.
    UiEvent<const std::string&> onEndEdit;

    /// Paths from this object to its text and placeholder, for scene files.
    std::string textComponentPath;
    std::string placeholderPath;

    [[nodiscard]] const std::string& GetText() const { return text; }
    /// Cut to the character limit.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    /// Characters (not bytes) allowed; 0 for no limit.
    [[nodiscard]] int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int value);

    [[nodiscard]] bool IsFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void SetTextComponent(Text* value);
    void SetPlaceholder(Text* value);

    void OnPointerClick(PointerEventData& data) override;
    /// Takes this frame's typing; the frame's update calls it.
    void ProcessTyping(std::string_view typed, bool submit);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Apply(std::string value, bool notify);
    void Show();

    Ref<Text> textComponent;
    Ref<Text> placeholder;
    std::string text;
    int characterLimit = 0;
    bool focused = false;
};

}  // namespace Engine
