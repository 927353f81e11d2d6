#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Dropdown;
class Toggle;
}  // namespace Engine

namespace QueloHospitalMobile {

/// A start panel for development builds: choose the play mode and whether the tutorials run,
/// reset the save, then start. Its first child is the panel's content; below it are
/// "btn_Reset", "btn_Start", "dropdown_Modes" and "checkbox_Tutorial".
class ConfigSelection : public Engine::Component {
protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void OnReset();
    void OnStartGame();

    bool isSetUp = false;
    Engine::Ref<Engine::SceneObject> content;
    Engine::Ref<Engine::Button> resetButton;
    Engine::Ref<Engine::Button> startButton;
    Engine::Ref<Engine::Dropdown> modes;
    Engine::Ref<Engine::Toggle> tutorial;
};

}  // namespace QueloHospitalMobile
