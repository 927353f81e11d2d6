#include "app/GameHarness.h"

#include "app/CameraDemo.h"
#include "app/InterfaceDemo.h"
#include "core/controller/CoreComponents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/app/IPresentation.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/presentation/SdlPresentation.h"
#include "engine/render/RenderComponents.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/UiComponents.h"
#include "engine/web/WebRequest.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "foundation/modules/SaveLoad/SaveSecrets.h"
#include "platform/DesktopGamesService.h"
#include "platform/DesktopLocalNotifications.h"
#include "platform/IGamesService.h"
#include "tutorial/Controller.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace Quelo {

namespace {

// The files of the save in the data folder: the save, its backup and the cloud hand-over.
constexpr std::array<std::string_view, 3> kSaveFiles = {"saveGame.txt", "saveGame_backup.txt",
                                                        "gpspclouddata.txt"};
// The cloud's saved game in its folder.
constexpr std::array<std::string_view, 2> kCloudFiles = {"savegame.data", "savegame.json"};

std::filesystem::path CloudFolder() {
    const auto setting =
        Engine::Settings::GetString(Platform::DesktopGamesService::kFolderSetting, "");
    return setting.empty() ? Engine::Application::PersistentDataPath() / "cloud"
                           : std::filesystem::path(setting);
}

// Every copy of the save there is, a set-aside one included.
std::vector<std::filesystem::path> SaveCopies() {
    const auto data = Engine::Application::PersistentDataPath();
    std::vector<std::filesystem::path> copies;
    for (const auto name : kSaveFiles) {
        copies.push_back(data / name);
    }
    copies.push_back(CloudFolder() / kCloudFiles[0]);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(data, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.find(".unreadable-") != std::string::npos) {
            copies.push_back(it->path());
        }
    }
    return copies;
}

// What writes interrupted by a crash or a kill left behind, of the files the game writes.
void RemoveStaleTemporaries() {
    const auto data = Engine::Application::PersistentDataPath();
    std::vector<std::string_view> names(kSaveFiles.begin(), kSaveFiles.end());
    names.push_back("prefs.json");
    names.push_back(Platform::DesktopLocalNotifications::kFileName);
    int removed = Engine::Files::RemoveStaleTemporaries(data, names);
    removed += Engine::Files::RemoveStaleTemporaries(CloudFolder(), kCloudFiles);
    const auto settingsFile = Engine::Settings::File();
    const std::string settingsName = settingsFile.filename().string();
    const std::array<std::string_view, 1> settingsNames = {settingsName};
    removed += Engine::Files::RemoveStaleTemporaries(settingsFile.parent_path(), settingsNames);
    if (removed > 0) {
        Engine::Log::Info("Removed " + std::to_string(removed) +
                          " temporary file(s) of interrupted writes.");
    }
}

}  // namespace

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
    InterfaceDemo::Register();
}

GameHarness::GameHarness(const Folders& folders, Engine::SceneManager::JsonSource sceneFiles) {
    if (!folders.settings.empty()) {
        Engine::Settings::UseFile(folders.settings);
    }
    Engine::Settings::Load();
    if (!folders.data.empty()) {
        Engine::Application::SetPersistentDataPath(folders.data);
    }
    // Before any file is touched: a save that the settings' key cannot read stops the start.
    Orvane::Modules::SaveLoad::SaveSecrets::CheckBeforeStart(SaveCopies());
    Engine::Files::CreateFolder(Engine::Application::PersistentDataPath());
    RemoveStaleTemporaries();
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
    // The last save is written to the game's own folder: the reset below forgets the folder and
    // the preferences the writer's thread may still be writing to.
    if (auto* store = SaveHandler::Module()) {
        store->FinishWrites();
    }
    Engine::ResetList::ResetAll();
}

void GameHarness::Start(Engine::IPresentation& presentation, Engine::FrameLoop::Options options) {
    // The sound device opens before the first frame: opening it can take a tenth of a second,
    // which the game's first music would otherwise add to one of its loading frames.
    (void)Engine::Audio::Backend();
    loop = std::make_unique<Engine::FrameLoop>(*scenes, presentation, options);
    frameStart = loop->FrameStarted().Add([this] {
        // Web requests and the games service advance once per frame, before the frame's
        // updates look at them: what a frame asks for is answered on a later one.
        Engine::WebRequest::PollAll();
        Platform::IGamesService::Current().Poll();
        // The saves the writer finished: the save indicator and a failed write's error.
        if (auto* store = SaveHandler::Module()) {
            store->Poll();
        }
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

void GameHarness::LeaveOutTutorialScripts() {
    Tutorial::TutorialRequests::Instance().SetLoadsScripts(false);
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
