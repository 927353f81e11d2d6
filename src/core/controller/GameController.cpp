/*
 * Creates the game's central object and moves it from state to state. `OnCreate` claims the single
 * instance and calls `Wire`, which builds the player, the requests and the controls and then lets
 * each start-up entry subscribe its handlers. From then on `OnUpdate` calls `Step`, which handles
 * one state per frame, fires that state's event and moves on, until `Running` hands its frames to
 * `Ticks`. `currentState` and `nextState` are shared with the pause, resume and end services,
 * which may change them from inside a handler.
 */
#include "core/controller/GameController.h"

#include "core/connection/TimeRequest.h"
#include "core/controller/SceneInitialisationController.h"
#include "core/controller/StartUpList.h"
#include "core/controller/StartUpModules.h"
#include "core/input/CameraControl.h"
#include "core/input/InputControl.h"
#include "core/input/PlayerInputEvent.h"
#include "core/input/RaycastHandler.h"
#include "core/player/Player.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "foundation/RuntimePrefs.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"

#ifndef NDEBUG
#include "core/controller/Cheats.h"
#endif

namespace QueloHospitalMobile {

using Engine::Log;

// Defaulted here and not in the header, where `Player` and `InputControl` are only declared: the
// `unique_ptr` members need the complete types.
GameController::GameController() = default;

GameController::~GameController() {
    // A rejected second controller is destroyed too, and must not clear the pointer to the one in
    // use.
    if (instance == this) {
        instance = nullptr;
        SetCurrent(nullptr);
    }
}

void GameController::Initialize() {
    if (isInitialized || !canBeInitialized) {
        return;
    }
    // Set before the loop, so that a call from inside an entry returns at once. Each answer is
    // then combined with the ones before it: true, false, true ends as false, though the third
    // entry still ran.
    isInitialized = true;
    for (Core::IInitializable* entry : InitialisationList()) {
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

Core::Wallet& GameController::Balances() const {
    return *player;
}

const std::vector<Core::IInitializable*>& GameController::InitialisationList() const {
    // The list is returned by reference, so an empty one that outlives the call stands in until
    // `Wire` has made the wiring.
    static const std::vector<Core::IInitializable*> none;
    return wiring ? wiring->InitialisationList() : none;
}

void GameController::OnCreate() {
    if (instance != nullptr && instance != this) {
        // The duplicate never reaches `Wire`; its `wired` stays false, which keeps `OnStart` and
        // `OnUpdate` from touching members that were not made.
        Engine::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    SetCurrent(this);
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

    StartUpModules::RegisterSaveStore();
    StartUpModules::RegisterCipherAndChecksum();
    StartUpModules::UseGameResourcesForStaticData();
    StartUpModules::RegisterFileRequestsAndProcesses(*this);

    timeRequest =
        Engine::Ref<Core::TimeRequest>(&GetSceneObject().AddComponent<Core::TimeRequest>());
    requests = std::make_unique<FileRequestHandler>();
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
    // A handler already placed on the scene object is kept; adding another would give the object
    // two.
    auto* handler = GetSceneObject().GetComponent<Events::RaycastHandler>();
    if (handler == nullptr) {
        handler = &GetSceneObject().AddComponent<Events::RaycastHandler>();
    }
    raycastHandler = Engine::Ref<Events::RaycastHandler>(handler);

    // Every subsystem hands the game its handlers and list entries, in the start-up list's order.
    wiring = std::make_unique<GameWiring>(*requests, [] { return StartUpModules::OpenPath(); });
    for (GameRegistration entry : StartUpList()) {
        entry(*wiring);
    }
    wiring->Build(SceneInitialisationController::Instance());

    nextState = States::Requesting;
    currentState = States::Starting;
    // `GameStarted` is static and would otherwise keep its value from an earlier controller.
    GameStarted = false;

    connections.push_back(Engine::Application::PauseChanged().Add(
        [this](bool paused) { OnApplicationPause(paused); }));
    connections.push_back(Engine::Application::FocusChanged().Add(
        [this](bool focused) { OnApplicationFocus(focused); }));
    connections.push_back(Engine::Application::Quitting().Add([this] { OnApplicationQuit(); }));
}

void GameController::WireInputControl(GameWiring& wiring) {
    for (GameTickDelegate* tick : {&PreTick, &TutorialPreTick}) {
        // The handler looks the controller up at each tick instead of holding a pointer, because
        // the tick events are static and can outlive it. Only one of the two pre-ticks fires in a
        // frame, so the control is checked once.
        wiring.SubscribeTick(*tick, [](float dt) {
            if (auto* self = Instance(); self != nullptr && self->control) {
                self->control->Check(dt);
            }
        });
    }
}

void GameController::WireSaving(GameWiring& wiring) {
    wiring.Subscribe(Save, [] {
        if (auto* self = Instance(); self != nullptr && self->player) {
            self->player->Save();
        }
    });
    wiring.Subscribe(Save, [] {
        if (auto* s = StartUpModules::Store()) {
            s->Save();
        }
    });
    // `Step` fires `LoadedFrom` before `Loaded`, so the store has been told to load by the time
    // the player loads.
    wiring.SubscribeFrom(LoadedFrom, [](const std::string& from) {
        if (auto* s = StartUpModules::Store()) {
            s->Load(from);
        }
    });
    wiring.Subscribe(Loaded, [] {
        if (auto* self = Instance(); self != nullptr && self->player) {
            self->player->Load();
        }
    });
}

void GameController::WireFrame(GameWiring& wiring) {
    // Subscribed to `Tick` alone: one-shot actions that fall due during a tutorial wait for the
    // first normal running frame after it.
    wiring.SubscribeTick(Tick, [](float dt) {
        if (auto* self = Instance()) {
            self->OnCheckGameProcesses(dt);
        }
    });
    for (GameTickDelegate* tick : {&Tick, &TutorialTick}) {
        wiring.SubscribeTick(*tick, [](float dt) {
            if (auto* self = Instance()) {
                if (auto* h = self->raycastHandler.Get()) {
                    h->Tick(dt);
                }
            }
        });
    }
    // The camera follows its destination in every frame, with or without a tutorial.
    for (GameTickDelegate* tick : {&Tick, &TutorialTick}) {
        wiring.SubscribeTick(*tick, [](float dt) {
            if (auto* camera = Events::CameraControl::Instance()) {
                camera->Tick(dt);
            }
        });
    }
}

void GameController::OnStart() {
    if (!wired) {
        return;
    }
    wiring->RunAtStart();
}

void GameController::OnUpdate() {
    if (!wired) {
        return;
    }
    Step();
}

void GameController::OnDestroy() {
    // The application handlers hold `this`, so they are dropped before the controller goes.
    connections.clear();
    if (wiring) {
        wiring->Disconnect();
    }
    if (instance == this) {
        instance = nullptr;
        SetCurrent(nullptr);
    }
}

// `nextState` is one step ahead: leaving a state copies it to `currentState` and then names the
// state after that. From `Starting` with `Requesting` next, the first frame ends in `Requesting`
// with `Loading` next. The path is starting, requesting, loading, decrypting, checking,
// initialising, building, running; a `return` without a change repeats the state in the next
// frame.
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
                // Called again each frame until `Done`; the checks start only then.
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
            // The order holds across retries. With entries A, B and C and B not ready, the next
            // frame skips A, tries B again and leaves C waiting.
            for (Core::IInitializable* entry : InitialisationList()) {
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
                // A failing grant repeats this call in the next frame too, so what runs here must
                // bear being run more than once.
                wiring->RunBeforeInitialized();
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
            // The routine leaves this state itself when the build is done; the flag keeps later
            // frames from starting a second one.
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
            // `PerformEnd` has already set `nextState` to `Ending`, so the end follows one frame
            // after the save.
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
    // Compares the text with the last failure only: the messages A, A, B, A log three lines.
    if (lastStepFailure != e.what()) {
        lastStepFailure = e.what();
        Log::Exception(e);
    }
}

void GameController::Ticks() {
    const float dt = Engine::Time::DeltaTime();
    // A tutorial replaces the normal ticks: their handlers, the per-frame work of the wiring and
    // the developer keys rest until it ends.
    if (wiring->TutorialActive()) {
        FireTick(TutorialPreTick, dt);
        FireTick(TutorialTick, dt);
        FireTick(TutorialAfterTick, dt);
        return;
    }
    wiring->RunEachRunningFrame();
#ifndef NDEBUG
    Core::Cheats::Check();
    Core::Cheats::RecievedDialog();
#endif
    FireTick(PreTick, dt);
    FireTick(Tick, dt);
    FireTick(AfterTick, dt);
}

Events::RaycastHandler* GameController::RaycastHandler() const {
    // The reference yields null once its component has been destroyed, so callers must check.
    return raycastHandler.Get();
}

Core::TimeRequest* GameController::TimeRequest() const {
    return timeRequest.Get();
}

}  // namespace QueloHospitalMobile
