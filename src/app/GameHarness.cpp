#include "app/GameHarness.h"

#include "app/CameraDemo.h"
#include "core/controller/CoreComponents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/app/IPresentation.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/presentation/SdlPresentation.h"
#include "engine/render/RenderComponents.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/UiComponents.h"
#include "engine/web/WebRequest.h"
#include "platform/IGamesService.h"

#include <utility>

namespace Quelo {

void RegisterComponents() {
    Engine::RegisterPhysicsComponents();
    Engine::RegisterRenderComponents();
    Engine::RegisterAudioComponents();
    Engine::RegisterUiComponents();
    Engine::InstallUiDrawing();
    Engine::RegisterAnimComponents();
    Engine::InstallSkeletonDrawing();
    QueloHospitalMobile::RegisterCoreComponents();
    CameraDemo::Register();
}

GameHarness::GameHarness(const Folders& folders, Engine::SceneManager::JsonSource sceneFiles) {
    if (!folders.settings.empty()) {
        Engine::Settings::UseFile(folders.settings);
    }
    Engine::Settings::Load();
    if (!folders.data.empty()) {
        Engine::Application::SetPersistentDataPath(folders.data);
    }
    Engine::Files::CreateFolder(Engine::Application::PersistentDataPath());
    if (!folders.resources.empty()) {
        Engine::Resources::SetRoot(folders.resources);
    }
    RegisterComponents();
    if (!sceneFiles) {
        sceneFiles = [](std::string_view path) { return Engine::Resources::LoadJson(path); };
    }
    scenes = std::make_unique<Engine::SceneManager>(std::move(sceneFiles));
}

GameHarness::~GameHarness() {
    frameStart.Disconnect();
    loop.reset();
    scenes.reset();
    ownedPresentation.reset();
    Engine::ResetList::ResetAll();
}

void GameHarness::Start(Engine::IPresentation& presentation, Engine::FrameLoop::Options options) {
    loop = std::make_unique<Engine::FrameLoop>(*scenes, presentation, options);
    frameStart = loop->FrameStarted().Add([this] {
        // Web requests and the games service advance once per frame, before the frame's
        // updates look at them: what a frame asks for is answered on a later one.
        Engine::WebRequest::PollAll();
        Platform::IGamesService::Current().Poll();
        if (Engine::Application::QuitRequested()) {
            loop->RequestQuit();
        }
    });
}

void GameHarness::StartHeadless(Engine::FrameLoop::Options options) {
    ownedPresentation =
        std::make_unique<Engine::SdlPresentation>(Engine::SdlPresentation::Mode::Headless);
    Start(*ownedPresentation, options);
}

void GameHarness::LoadScene(std::string_view name) {
    scenes->LoadScene(name);
}

void GameHarness::Quit() {
    // The game's quit notification: whatever ended the run, the game saves now.
    Engine::Application::Quitting().Raise();
    // The save at quit goes to the cloud in two steps (open, then commit); let the games
    // service answer both before the program ends.
    for (int step = 0; step < 2; ++step) {
        Platform::IGamesService::Current().Poll();
    }
    Engine::Prefs::Save();
}

}  // namespace Quelo
