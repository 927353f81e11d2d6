#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <vector>

namespace Engine {

class Text;

/// A minimal drop-down: a list of option texts, the chosen index shown in its caption; each tap
/// moves to the next option.
class Dropdown final : public Selectable, public IPointerClickHandler {
public:
    UiEvent<int> onValueChanged;
    std::string captionTextPath;

    [[nodiscard]] const std::vector<std::string>& Options() const { return options; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& more);
    [[nodiscard]] int Value() const { return value; }
    /// Clamped to the options; notifies when it changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void SetCaptionText(Text* caption);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnCreate() override;

private:
    void Show();

    Ref<Text> captionText;
    std::vector<std::string> options;
    int value = 0;
};

}  // namespace Engine
