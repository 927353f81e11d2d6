#include "core/controller/GameController.h"

#include "characters/AnimationContainer.h"
#include "characters/DoctorController.h"
#include "characters/NPCController.h"
#include "characters/NamesContainer.h"
#include "commerce/BoosterController.h"
#include "commerce/PaymentManager.h"
#include "commerce/SaleController.h"
#include "commerce/TrackingHandler.h"
#include "core/connection/TimeRequest.h"
#include "core/controller/SceneInitialisationController.h"
#include "core/controller/StartUpModules.h"
#include "core/input/CameraControl.h"
#include "core/input/InputControl.h"
#include "core/input/PlayerInputEvent.h"
#include "core/input/RaycastHandler.h"
#include "core/language/LanguageLoader.h"
#include "core/player/Player.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Prototypes.h"
#include "core/sound/SoundManager.h"
#include "core/statistics/GameLogger.h"
#include "dialogs/TimeSkipDialog.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/RuntimePrefs.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/HospitalRoom.h"
#include "hospital/Medicines.h"
#include "hospital/processes/ProcessMediator.h"
#include "tutorial/Controller.h"
#include "tutorial/Quests.h"
#include "ui/Dialog.h"
#include "ui/DialogContainer.h"

#ifndef NDEBUG
#include "core/controller/Cheats.h"
#endif

namespace QueloHospitalMobile {

using Engine::Log;

GameController::GameController() = default;

GameController::~GameController() {
    if (instance == this) {
        instance = nullptr;
    }
}

void GameController::Fire(GameDelegate& ge) {
    if (ge.Empty()) {
        return;
    }
    if (&ge == &Save && (instance == nullptr || !instance->IsSaveEnabled)) {
        return;
    }
    ge.Raise();
}

void GameController::FireFrom(LoadDelegate& ge) {
    if (!ge.Empty()) {
        ge.Raise(std::string("States.Loading"));
    }
}

void GameController::FireTick(GameTickDelegate& gte, float time) {
    if (!gte.Empty()) {
        gte.Raise(time);
    }
}

void GameController::Initialize() {
    if (isInitialized || !canBeInitialized) {
        return;
    }
    isInitialized = true;
    for (Core::IInitializable* entry : toInitialize) {
        try {
            entry->Initialize();
            isInitialized = isInitialized && entry->IsInitialized();
        } catch (const std::exception& e) {
            isInitialized = false;
            Log::Exception(e);
            throw;
        }
    }
    Fire(Initialized);
}

void GameController::Subscribe(GameDelegate& event, std::function<void()> handler) {
    connections.push_back(event.Add(std::move(handler)));
}

void GameController::SubscribeTick(GameTickDelegate& event, std::function<void(float)> handler) {
    connections.push_back(event.Add(std::move(handler)));
}

void GameController::OnCreate() {
    if (instance != nullptr && instance != this) {
        Engine::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    Wire();
}

void GameController::Wire() {
    wired = true;
    // Its own initialisation runs while the list is empty, so it counts as initialised from now
    // on and tells whoever subscribed before it existed.
    EnableInitialisation();
    Initialize();

    if (auto* loop = Engine::FrameLoop::Current()) {
        loop->SetVSync(false);
        loop->SetTargetFrameRate(30);
    }
    IsSaveEnabled = true;
    player = std::make_unique<Core::Player>(true);
    Events::PlayerInputEvent::EnableAll(false);
    RuntimePrefs::Set<bool>("HospitalInitialized", false, true);
    HasSelectedMode = true;
    mode = Modes::Balancing;
    Engine::Prefs::SetInt("TutorialsEnabled", 1);

    auto* store = StartUpModules::RegisterSaveStore();
    Subscribe(Save, [] { Quests::QuestController::Instance().Save(); });
    Subscribe(Save, [this] { player->Save(); });
    Subscribe(Save, [] {
        if (auto* s = StartUpModules::Store()) {
            s->Save();
        }
    });
    connections.push_back(LoadedFrom.Add([](const std::string& from) {
        if (auto* s = StartUpModules::Store()) {
            s->Load(from);
        }
    }));
    (void)store;
    Subscribe(Loaded, [this] { player->Load(); });
    Subscribe(Loaded, [] { NonPlayerCharacter::DoctorController::Instance().Load(); });
    Subscribe(Loaded, [] { Medicine::Medicines::Instance().Load(); });
    Subscribe(Loaded, [] { Boosters::BoosterController::Instance().Load(); });
    Subscribe(Loaded, [] { Offers::SaleController::Instance().Load(); });

    StartUpModules::RegisterCipherAndChecksum();
    StartUpModules::UseGameResourcesForStaticData();
    StartUpModules::RegisterFileRequestsAndProcesses(*this);

    timeRequest =
        Engine::Ref<Core::TimeRequest>(&GetSceneObject().AddComponent<Core::TimeRequest>());

    requests = std::make_unique<FileRequestHandler>();
    requests->AddRequest(&Animation::AnimationContainer::Instance(), StartUpModules::OpenPath(),
                         "Config/Animations", false);
    requests->AddRequest(&Language::LanguageLoader::Instance(), StartUpModules::OpenPath(),
                         "Config/Language", false);
    loader.Add(requests.get());

    // Mouse control on desktops, touch control elsewhere.
    const auto platform = Engine::Application::Platform();
    if (platform != Engine::RuntimePlatform::Android &&
        platform != Engine::RuntimePlatform::IPhonePlayer) {
        control = std::make_unique<Events::MouseControl>();
        control->SetThreshold(0.25f);
        control->SetZoomSensitivity(0.65f);
    } else {
        control = std::make_unique<Events::TouchControl>();
        control->SetThreshold(0.4f);
        control->SetZoomSensitivity(0.3f);
    }
    control->SetEnabled(true);

    SubscribeTick(PreTick, [this](float dt) { control->Check(dt); });
    SubscribeTick(PreTick, [](float dt) { Quests::QuestMediator::Tick(dt); });
    SubscribeTick(TutorialPreTick, [this](float dt) { control->Check(dt); });
    SubscribeTick(TutorialPreTick, [](float dt) { Quests::QuestMediator::Tick(dt); });
    SubscribeTick(Tick, [](float dt) {
        NonPlayerCharacter::NPCController::Instance().CheckPossibleSpawn(dt);
    });
    SubscribeTick(Tick, [](float dt) { Boosters::BoosterController::Instance().Tick(dt); });
    SubscribeTick(Tick, [](float dt) { Offers::SaleController::Instance().Tick(dt); });
    SubscribeTick(Tick, [](float dt) {
        Animation::AnimationController::Instance().PerformAnimationStep(dt);
    });
    SubscribeTick(Tick, [this](float dt) { OnCheckGameProcesses(dt); });
    SubscribeTick(TutorialTick, [](float dt) {
        NonPlayerCharacter::NPCController::Instance().RefreshCurrentProcesses(dt);
    });
    SubscribeTick(TutorialTick, [](float dt) { Medicine::Medicines::Instance().Tick(dt); });
    SubscribeTick(TutorialTick, [](float dt) { Boosters::BoosterController::Instance().Tick(dt); });
    SubscribeTick(TutorialTick, [](float dt) {
        Animation::AnimationController::Instance().PerformAnimationStep(dt);
    });
    auto* handler = GetSceneObject().GetComponent<Events::RaycastHandler>();
    if (handler == nullptr) {
        handler = &GetSceneObject().AddComponent<Events::RaycastHandler>();
    }
    raycastHandler = Engine::Ref<Events::RaycastHandler>(handler);
    SubscribeTick(Tick, [this](float dt) {
        if (auto* h = raycastHandler.Get()) {
            h->Tick(dt);
        }
    });
    SubscribeTick(TutorialTick, [this](float dt) {
        if (auto* h = raycastHandler.Get()) {
            h->Tick(dt);
        }
    });
    // The camera follows its destination in every frame, with or without a tutorial.
    for (GameTickDelegate* tick : {&Tick, &TutorialTick}) {
        SubscribeTick(*tick, [](float dt) {
            if (auto* camera = Events::CameraControl::Instance()) {
                camera->Tick(dt);
            }
        });
    }

    Subscribe(Initialized, [] { Quests::QuestController::Instance().Load(); });
    Subscribe(Initialized, [] { Quests::QuestMediator::InitializeEventListening(); });
    Subscribe(Initialized, [] { SoundManager::Instance().Initialize(); });
    Subscribe(Initialized, [] { Core::TrackingHandler::Instance().Initialize(); });

    toInitialize = {&NonPlayerCharacter::NamesContainer::Instance(),
                    &Animation::AnimationContainer::Instance(),
                    &NonPlayerCharacter::NPCController::Instance(),
                    &Language::LanguageLoader::Instance(),
                    &Prototype::Prototypes::Instance(),
                    &Prototype::Constants::Instance()};
    toBuild = {&SceneInitialisationController::Instance()};

    Subscribe(Built, [] { Core::GameLogger::Initialize(); });
    Subscribe(Built, [] { Processes::ProcessMediator::InitializeListeningToRooms(); });

    nextState = States::Requesting;
    currentState = States::Starting;

    // Opening any dialog ends assign mode.
    connections.push_back(UI::Dialog::Opened.Add(
        [](UI::Dialog&) { Hospital::HospitalRoom::Assign::Disable(false); }));
    GameStarted = false;

    connections.push_back(Engine::Application::PauseChanged().Add(
        [this](bool paused) { OnApplicationPause(paused); }));
    connections.push_back(Engine::Application::FocusChanged().Add(
        [this](bool focused) { OnApplicationFocus(focused); }));
    connections.push_back(Engine::Application::Quitting().Add([this] { OnApplicationQuit(); }));
}

void GameController::OnStart() {
    if (!wired || Engine::Prefs::GetInt("TutorialsEnabled", 0) == 0) {
        return;
    }
    WireTutorial();
}

void GameController::WireTutorial() {
    auto& tutorial = Tutorial::Controller::Instance();
    connections.push_back(tutorial.Started.Add([this] {
        IsSaveEnabled = false;
        Tutorial::Listener::Instance().InitializeEventListening(true);
        Tutorial::Controller::Instance().InitializeEventListening();
    }));
    connections.push_back(tutorial.Ended.Add([this] {
        IsSaveEnabled = true;
        PerformSave();
    }));
    Subscribe(Loaded, [] { Tutorial::TutorialRequests::Instance().OnLoaded(); });
    for (const auto& request : Tutorial::TutorialRequests::Instance().Requests()) {
        requests->AddRequest(request.get(), StartUpModules::OpenPath(), request->ResourcePath(),
                             false);
    }
    Tutorial::TutorialChecker::InitializeEventListening();
}

void GameController::OnUpdate() {
    if (!wired) {
        return;
    }
    Step();
}

void GameController::OnDestroy() {
    connections.clear();
    if (instance == this) {
        instance = nullptr;
    }
}

void GameController::Step() {
    switch (currentState) {
        case States::Starting:
            if (!HasSelectedMode) {
                return;
            }
            Fire(Started);
            currentState = nextState;
            nextState = States::Loading;
            return;
        case States::Requesting:
            Fire(Requested);
            currentState = nextState;
            nextState = States::Decrypting;
            return;
        case States::Loading:
            try {
                loader.LoadAll();
                if (!loader.Done()) {
                    return;
                }
                loader.CheckAll();
            } catch (const std::exception& e) {
                // A resource that failed keeps the game loading; say so once, not every frame.
                LogFailureOnce(e);
                return;
            }
            if (!loader.Checked()) {
                return;
            }
            canBeInitialized = true;
            FireFrom(LoadedFrom);
            Fire(Loaded);
            currentState = nextState;
            nextState = States::Checking;
            return;
        case States::Decrypting:
            for (IDecryptable* entry : toDecrypt) {
                entry->Decrypt();
                if (!entry->IsDecrypted()) {
                    return;
                }
            }
            Fire(Decrypted);
            currentState = nextState;
            nextState = States::Intializing;
            return;
        case States::Checking:
            Fire(Checked);
            currentState = nextState;
            nextState = States::Building;
            return;
        case States::Intializing: {
            for (Core::IInitializable* entry : toInitialize) {
                if (entry->IsInitialized()) {
                    continue;  // kept as it is while a later entry or the grant is retried
                }
                try {
                    entry->Initialize();
                } catch (const std::exception& e) {
                    // Tried again next frame; the same failure is logged once, not every frame.
                    LogFailureOnce(e);
                    return;
                }
                if (!entry->IsInitialized()) {
                    return;
                }
            }
            try {
                Payment::PaymentManager::Instance().Initialize(player->Id());
                InitializeFirstStart();
            } catch (const std::exception& e) {
                // A grant that cannot be paid keeps the game initialising, as a failing entry.
                LogFailureOnce(e);
                return;
            }
            lastStepFailure.clear();
            Fire(Initialized);
            currentState = nextState;
            nextState = States::Running;
            return;
        }
        case States::Building:
            if (!startedBuilding) {
                startedBuilding = true;
                StartRoutine(Building());
            }
            return;
        case States::Running:
            // Kept before the ticks: a handler that pauses, resumes or ends the game sets the
            // state it wants, and an end asked for here must still pass on to `Ending`.
            nextState = currentState;
            Ticks();
            return;
        case States::Paused:
            nextState = currentState;
            return;
        case States::Saving:
            Fire(Save);
            currentState = nextState;
            return;
        case States::Ending:
            // The program's loop still runs the frame in which it notices the quit: the game
            // ends once.
            if (!endFired) {
                endFired = true;
                Fire(End);
                Engine::Application::Quit();
            }
            return;
    }
}

void GameController::LogFailureOnce(const std::exception& e) {
    if (lastStepFailure != e.what()) {
        lastStepFailure = e.what();
        Log::Exception(e);
    }
}

void GameController::Ticks() {
    const float dt = Engine::Time::DeltaTime();
    if (Tutorial::Controller::Instance().IsActive()) {
        FireTick(TutorialPreTick, dt);
        FireTick(TutorialTick, dt);
        FireTick(TutorialAfterTick, dt);
        return;
    }
    if (Engine::Input::BackKeyDown()) {
        auto& dialogs = UI::DialogContainer::Instance();
        if (!dialogs.IsDialogOpen()) {
            if (auto* quit = dialogs.Get<UI::QuitGameDialog>()) {
                quit->Open();
            }
        }
    }
#ifndef NDEBUG
    Core::Cheats::Check();
    Core::Cheats::RecievedDialog();
#endif
    FireTick(PreTick, dt);
    FireTick(Tick, dt);
    FireTick(AfterTick, dt);
}

Events::RaycastHandler* GameController::RaycastHandler() const {
    return raycastHandler.Get();
}

Core::TimeRequest* GameController::TimeRequest() const {
    return timeRequest.Get();
}

Engine::Button* GameController::timeSkip() const {
    auto* dialog = UI::DialogContainer::Instance().Get<UI::TimeSkipDialog>();
    if (dialog == nullptr) {
        return nullptr;
    }
    return ComponentExtensions::GetComponentInAnchestorsByName<Engine::Button>(dialog, "btn_Skip");
}

}  // namespace QueloHospitalMobile
