/*
 * Fills a start panel from stored preferences, and writes the choices back when the start button
 * is clicked. OnStart looks up the controls, loads their values and only then connects the
 * buttons. From there the button handlers do the work: one clears the save, the other stores the
 * choices, passes the mode to the running game and destroys the panel.
 */
#include "core/config/ConfigSelection.h"

#include "core/game/Game.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace QueloHospitalMobile {

namespace {

// The names of Game::Modes, in value order.
constexpr std::array<std::string_view, 2> kModeNames = {"Balancing", "Develop"};

}  // namespace

// Hides the content and sets up the controls once. Each lookup may come back empty, so each
// control is tested before use and a panel lacking one still works with the rest.
void ConfigSelection::OnStart() {
    Engine::SceneObject& panel = GetSceneObject();
    if (panel.ChildCount() > 0) {
        content = &panel.GetChild(0);
        content->SetActive(false);
    }
    resetButton =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(this, "btn_Reset");
    startButton =
        ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(this, "btn_Start");
    modes = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Dropdown>(this,
                                                                                  "dropdown_Modes");
    tutorial = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Toggle>(
        this, "checkbox_Tutorial");

    // The stored number is used directly as the list index, so kModeNames must stay in value
    // order. With no stored mode the index is 1, "Develop".
    if (Engine::Dropdown* list = modes.Get()) {
        list->ClearOptions();
        list->AddOptions(std::vector<std::string>(kModeNames.begin(), kModeNames.end()));
        list->SetValueWithoutNotify(Engine::Prefs::GetInt("PlayMode", 1));
    }
    if (Engine::Toggle* box = tutorial.Get()) {
        box->SetIsOnWithoutNotify(Engine::Prefs::GetInt("TutorialsEnabled", 0) != 0);
    }
    if (Engine::Button* button = resetButton.Get()) {
        button->onClick.AddListener(*this, [this] { OnReset(); });
    }
    if (Engine::Button* button = startButton.Get()) {
        button->onClick.AddListener(*this, [this] { OnStartGame(); });
    }
    isSetUp = true;
}

// Does nothing until OnStart has finished, so the content hidden there appears only when the
// component is enabled again after that.
void ConfigSelection::OnEnable() {
    if (isSetUp && content) {
        content->SetActive(true);
    }
}

void ConfigSelection::OnReset() {
    if (auto* store = SaveHandler::Module()) {
        store->Clear();
    }
}

// Preferences are written before the game is told, so the choice is stored even when there is no
// current Game. A missing tutorial box counts as off.
void ConfigSelection::OnStartGame() {
    const Engine::Toggle* box = tutorial.Get();
    Engine::Prefs::SetInt("TutorialsEnabled", box != nullptr && box->IsOn() ? 1 : 0);

    Game::Modes mode = Game::Modes::Balancing;
    if (const Engine::Dropdown* list = modes.Get()) {
        const auto& options = list->Options();
        const int selected = list->Value();
        // The mode is found by the option's text, not by its position. If entry 1 reads "Develop",
        // it matches kModeNames[1] and gives mode 1; an index out of range or an unknown text
        // leaves Balancing.
        if (selected >= 0 && static_cast<std::size_t>(selected) < options.size()) {
            for (std::size_t i = 0; i < kModeNames.size(); ++i) {
                if (options[static_cast<std::size_t>(selected)] == kModeNames[i]) {
                    mode = static_cast<Game::Modes>(i);
                }
            }
        }
    }
    Engine::Prefs::SetInt("PlayMode", static_cast<int>(mode));
    if (Game* controller = Game::Current()) {
        controller->SetMode(mode);  // also marks the mode as selected
    }
    // Comes last because it destroys the object this component belongs to.
    Engine::SceneManager::Current().Destroy(GetSceneObject());
}

}  // namespace QueloHospitalMobile
