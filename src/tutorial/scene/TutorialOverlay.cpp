/*
 * Shows the player what a tutorial step wants, with a pointing hand and a speaking guide. The
 * overlay reacts to the runner's step events, looks up the object named by the step's trigger
 * until it exists, and creates a Hand aimed at it. The hand re-reads its target positions on
 * tutorial ticks, and for drags it exchanges signals with its own animation. The guide slides in
 * and out through an interpolation whose start and finish handlers depend on the movedIn flag, so
 * that flag must hold the old state until a slide has finished.
 */
#include "tutorial/scene/TutorialOverlay.h"

#include "characters/NPC.h"
#include "characters/scene/NPCController.h"
#include "core/game/Game.h"
#include "core/language/LanguageRefresher.h"
#include "core/resources/PrefabResources.h"
#include "core/sound/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/NumberExtension.h"
#include "foundation/extensions/Hierarchy.h"
#include "hospital/processes/ActivityProcess.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/Treatment.h"
#include "tutorial/scene/TutorialEventMediator.h"
#include "world_view/Pin.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace Tutorial {

namespace {

using ::SoundManager;

// Without a sound manager the tutorial goes on silently.
void Sound(SoundManager::Sounds sound) {
    if (auto* sounds = SoundManager::TryInstance()) {
        sounds->InvokeSound(sound);
    }
}

// Keys must equal the trigger text of a step character for character, since Search passes the
// trigger itself to the lookup. The transparent comparator lets a string_view be looked up without
// building a string.
const std::map<std::string, Engine::Vector2, std::less<>>& OffsetTable() {
    using O = Hands::Offsets;
    static const std::map<std::string, Engine::Vector2, std::less<>> table{
        {"panel_Guide", {152, -678.7f}},
        {"PatientController > FirstPatient > canvas_PatientUI > panel_PinHandler > "
         "panel_DiseasePin",
         O::pinOffset},
        {"PatientController > FirstPatient > canvas_PatientUI > panel_PinHandler > "
         "panel_ActivityPin",
         O::pinOffset},
        {"PatientController > FirstPatient > canvas_PatientUI > panel_PinHandler > "
         "panel_EnclosedPin",
         O::pinOffset},
        {"PatientController > SecondPatient > canvas_PatientUI > panel_PinHandler > "
         "panel_DiseasePin",
         O::pinOffset},
        {"HospitalController > Hospital - 0 > HospitalLevel - Edit > Placeholder(right)",
         O::rightRoomOffset},
        {"HospitalController > Hospital - 0 > HospitalLevel - Edit > Placeholder(left)",
         O::leftRoomOffset},
        {"HospitalController > Hospital - 0 > HospitalLevel-1 > Placeholder(left)",
         O::leftRoomOffset},
        {"HospitalController > Hospital - 0 > HospitalLevel-1 > GeneralMedicalPractice(left)",
         O::leftRoomOffset},
        {"HospitalController > Hospital - 0 > HospitalLevel-1 > GeneralMedicalPractice(right)",
         O::rightRoomOffset},
        {"HospitalController > Hospital - 0 > HospitalLevel-2 > Break(right)", O::rightRoomOffset},
        {"HospitalController > Hospital - 0 > HospitalLevel-2 > Placeholder(left)",
         O::leftRoomOffset},
        {"HospitalController > Hospital - 0 > HospitalLevel-2 > Pharmacy04(left)",
         O::leftRoomOffset},
        {"HospitalController > Hospital - 0 > HospitalLevel-1 > GeneralMedicalPractice(right) > "
         "canvas_RoomUI > panel_PinHandler > panel_CabinetPin",
         O::pinOffset},
        {"UI > dialog_TransferPatients > panel_BackgroundDialog > btn_Close", {-60, -60}},
    };
    return table;
}

// The last counted second is static and so outlives a guide; this puts it back to its "nothing
// counted yet" value on a reset.
const Engine::JoinReset joinedResetList([] { Guide::currentTime = 0; });

}  // namespace

// ---------------------------------------------------------------------------------------------
// Offsets and drag

Engine::Vector3 Hands::Offsets::Get(std::string_view name) {
    // An unknown name is no error: it yields (0, -10, 0). The 10 units are taken off known entries
    // too, so "panel_Guide" gives (152, -688.7, 0).
    const auto& table = OffsetTable();
    const auto it = table.find(name);
    const Engine::Vector2 offset = it != table.end() ? it->second : Engine::Vector2{0, 0};
    return {offset.x, offset.y - 10.0f, 0.0f};
}

std::size_t Hands::Offsets::Count() {
    return OffsetTable().size();
}

// A NaN length stands for "not given" and becomes one second.
Hands::Drag::Drag(const LogicalParent& source, const LogicalParent& destination, float length)
    : position(source.Position()),
      src(source),
      dst(destination),
      duration(std::isnan(length) ? 1.0f : length) {}

void Hands::Drag::Start() {
    running = true;
    timer = 0;
    position = src.Position();
    Started.Raise();
}

// Returns to the source without touching the running flag, so the drag waits there until Start is
// called.
void Hands::Drag::Reset() {
    timer = 0;
    position = src.Position();
}

// The position is worked out even while the drag is not running, so the hand keeps up with a
// source or destination that moves. With a duration of 0.75 and a timer of 0.3, t is 0.4. After
// the end the timer stays at or above the duration, which holds the hand at the destination until
// Reset. A duration of zero skips the division and gives t = 1.
void Hands::Drag::Refresh(float deltaTime) {
    const float t = duration > 0 ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
    const Engine::Vector3 a = src.Position();
    const Engine::Vector3 b = dst.Position();
    position = a + (b - a) * t;
    if (!running) {
        return;
    }
    timer += deltaTime;
    if (timer >= duration) {
        // Stopping and placing come before the event, so handlers of Ended see a finished drag at
        // its destination.
        running = false;
        position = dst.Position();
        Ended.Raise();
    }
}

// ---------------------------------------------------------------------------------------------
// Hand

Hand::~Hand() = default;

void Hand::Bind() {
    rectTransform = GetSceneObject().GetComponent<Engine::RectTransform>();
    animator = GetSceneObject().GetComponent<Engine::Animator>();
}

void Hand::OnCreate() {
    Bind();
    if (animator.Get() == nullptr) {
        throw TutorialException("Unable to find tutorial hand's animator!");
    }
}

// Target positions are expressed relative to this rectangle, so a hand placed under anything else
// cannot work and raises an exception.
Engine::RectTransform& Hand::Parent() const {
    Engine::SceneObject* parent = GetSceneObject().Parent();
    auto* rect = parent != nullptr ? parent->GetComponent<Engine::RectTransform>() : nullptr;
    if (rect == nullptr) {
        throw TutorialException("A tutorial hand needs an interface rectangle to live in!");
    }
    return *rect;
}

// The hand is put on the target immediately and then again on tutorial ticks, so it follows a
// target that scrolls or walks.
void Hand::PerformTab(Engine::SceneObject& target, Engine::Vector3 offset) {
    if (rectTransform.Get() == nullptr) {
        Bind();
    }
    source.emplace(Parent(), target, offset);
    if (auto* rect = rectTransform.Get()) {
        rect->SetAnchoredPosition(source->Position2D());
    }
    // One tick connection serves both tapping and dragging; the former one is dropped so that two
    // handlers do not move the same rectangle.
    tick.Disconnect();
    tick = QueloHospitalMobile::Game::TutorialTick.Add([this](float dt) { TickTab(dt); });
    SetAnimationTrigger("Tab");
}

void Hand::TickTab(float) {
    if (source && rectTransform.Get() != nullptr) {
        rectTransform.Get()->SetAnchoredPosition(source->Position2D());
    }
}

// Sets up a repeating exchange between code and animation. "DragStart" plays, the animation's
// "end" command starts the movement, the movement's end triggers "DragEnd", and the animation's
// "start" command puts the hand back and triggers "DragStart" again.
void Hand::PerformDrag(Engine::SceneObject& from, Engine::Vector3 fromOffset,
                       Engine::SceneObject& to, Engine::Vector3 toOffset) {
    if (rectTransform.Get() == nullptr) {
        Bind();
    }
    tick.Disconnect();
    tick = QueloHospitalMobile::Game::TutorialTick.Add([this](float dt) { TickDrag(dt); });
    // Both ends have to exist before the drag is built from them.
    source.emplace(Parent(), from, fromOffset);
    destination.emplace(Parent(), to, toOffset);
    drag = std::make_unique<Hands::Drag>(*source, *destination, 0.75f);
    dragEnded = drag->Ended.Add([this] { SetAnimationTrigger("DragEnd"); });
    SetAnimationTrigger("DragStart");
    // A step of zero time places the hand on the source now instead of at the next tick.
    TickDrag(0);
}

// While the hand is inactive the drag's timer stands still too, so the movement resumes where it
// stopped.
void Hand::TickDrag(float deltaTime) {
    if (!GetSceneObject().ActiveSelf() || drag == nullptr) {
        return;
    }
    drag->Refresh(deltaTime);
    if (auto* rect = rectTransform.Get()) {
        rect->SetAnchoredPosition(drag->Position().XY());
    }
}

void Hand::SetAnimationTrigger(std::string_view trigger) {
    if (!GetSceneObject().ActiveSelf()) {
        return;
    }
    if (animator.Get() == nullptr) {
        Bind();
    }
    if (auto* a = animator.Get()) {
        a->SetTrigger(trigger);
    }
}

// The function name is merely a filter; the command itself travels in the argument.
void Hand::OnAnimationEvent(std::string_view function, std::string_view argument) {
    if (function == "OnAnimationEvent") {
        OnCommand(argument);
    }
}

// isPerformingAnimation stays set from an accepted "end" to the next accepted "start". A repeated
// "end" in between is ignored and cannot restart a drag halfway. Commands are compared in lower
// case, so "End" works as well, and a tapping hand without a drag ignores them.
void Hand::OnCommand(std::string_view command) {
    std::string lower(command);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (drag == nullptr) {
        return;
    }
    if (lower == "end" && !isPerformingAnimation) {
        drag->Start();
        isPerformingAnimation = true;
    } else if (lower == "start" && isPerformingAnimation) {
        SetAnimationTrigger("DragStart");
        drag->Reset();
        TickDrag(0);
        isPerformingAnimation = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Guide

void Guide::PositionInterpolation::Start(Engine::Vector2 from, Engine::Vector2 to) {
    source = from;
    destination = to;
    current = from;
    run = true;
    timer = 0;
    // The largest float guarantees that the first tick is not taken for an overshoot.
    oldSqrMagnitude = std::numeric_limits<float>::max();
    Started.Raise();
}

// Arrival is noticed by the distance growing again, not by the timer reaching 1. Going from 0 to
// 100 in ticks of 0.3 leaves 70, 40 and 10, then passes the goal by 20; 400 is more than 100, so
// the position snaps to 100 and Finished is raised.
void Guide::PositionInterpolation::Tick(float deltaTime) {
    if (!run) {
        return;
    }
    timer += deltaTime;
    current = source + (destination - source) * timer;
    const Engine::Vector2 d = destination - current;
    const float sqr = d.x * d.x + d.y * d.y;
    if (sqr > oldSqrMagnitude) {
        run = false;
        current = destination;
        Finished.Raise();
    }
    oldSqrMagnitude = sqr;
}

// Computed on first use and then kept. The child's scale is set in the same step so that the drawn
// guide and the size used for placing it agree; a later change of the scale has no effect here.
Engine::Vector2 Guide::Size() {
    if (!size) {
        if (GetSceneObject().ChildCount() > 0) {
            GetSceneObject().GetChild(0).GetTransform().SetLocalScale({Scale(), Scale(), Scale()});
        }
        size = Engine::Vector2{editorSize.x * Scale(), editorSize.y * Scale()};
    }
    return *size;
}

Engine::RectTransform* Guide::Container() {
    Engine::SceneObject* parent = GetSceneObject().Parent();
    return parent != nullptr ? parent->GetComponent<Engine::RectTransform>() : nullptr;
}

void Guide::OnCreate() {
    UIItem::OnCreate();
    Controller& runner = Controller::Instance();
    connections.push_back(runner.GuideMoveIn.Add([this](Step& s) { OnGuideMoveIn(s); }));
    connections.push_back(runner.GuideMoveOut.Add([this](Step& s) { OnGuideMoveOut(s); }));
    connections.push_back(runner.StepRefreshed.Add([this](Step& s) { OnRefresh(s); }));
    using QueloHospitalMobile::Processes::ProcessMediator;
    // Registered under this guide's address, which OnDestroy uses to remove it. The sender can be
    // of several kinds, and those that are not a process are dropped.
    ProcessMediator::AddRegisterdEvent(
        this, [this](const ProcessMediator::Sender& sender, const std::string& command) {
            if (const auto* process = std::get_if<ProcessMediator::Process*>(&sender)) {
                OnProcessCommand(*process, command);
            }
        });
    speechBubbleAnimator = GetSceneObject().GetComponentInChildren<Engine::Animator>(true);
    text =
        GetSceneObject().GetComponentInChildren<QueloHospitalMobile::Language::LanguageRefresher>(
            true);
    skeleton = GetSceneObject().GetComponentInChildren<Engine::SkeletonAnimation>(true);
    connections.push_back(interpolater.Started.Add([this] { OnInterpolatorStarted(); }));
    connections.push_back(interpolater.Finished.Add([this] { OnInterpolatorFinished(); }));
    // The slide listens to both game clocks, so it advances whichever of them is ticking.
    connections.push_back(QueloHospitalMobile::Game::Tick.Add([this](float dt) { Tick(dt); }));
    connections.push_back(
        QueloHospitalMobile::Game::TutorialTick.Add([this](float dt) { Tick(dt); }));
}

// Writes the text again for a step that moved in before the guide started.
void Guide::OnStart() {
    if (currentStep != nullptr) {
        SetText(currentStep);
    }
}

void Guide::OnDestroy() {
    connections.clear();
    // This subscription is kept apart from the others because it lasts for one process; its
    // handler captures this guide, so it must go as well.
    processRefreshed.Disconnect();
    QueloHospitalMobile::Processes::ProcessMediator::RemoveRegisterdEvent(this);
}

// A repeated request for the step already shown is ignored once the guide is in. A different step
// clears movedIn, which makes the guide enter again from the side.
void Guide::OnGuideMoveIn(Step& step) {
    if (&step != currentStep) {
        movedIn = false;
    } else if (movedIn) {
        return;
    }
    currentStep = &step;
    MoveInTo(step.HorizontalPosition(), step.VerticalPosition());
    // The name is looked up in lower case, so the skeleton's own animation names have to be lower
    // case to be found.
    std::string animation = step.Animation();
    std::transform(animation.begin(), animation.end(), animation.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    SetAnimation(animation);
    SetText(&step);
    Sound(SoundManager::Sounds::GuideIn);
}

void Guide::MoveInTo(float horizontal, float vertical) {
    // Must be cleared before the interpolation starts: its handlers read the flag to tell a slide
    // in from a slide out.
    movedIn = false;
    isMoving = true;
    // Brings the layout up to date before the container's size is read below.
    Engine::Canvas::ForceUpdateCanvases();
    // Turns a 0 to 1 screen position into an offset from the centre between -0.5 and 0.5, clamping
    // values outside the range.
    const float h = std::clamp(horizontal, 0.0f, 1.0f) - 0.5f;
    const float v = std::clamp(vertical, 0.0f, 1.0f) - 0.5f;
    Engine::Vector2 area{0, 0};
    if (auto* container = Container()) {
        area = container->Size();
    }
    const Engine::Vector2 s = Size();
    // With an area 1000 wide, a guide 200 wide and a padding of 50, a horizontal position of 1
    // ends at x = 375 and starts at x = 750, beyond the right edge. A position of exactly 0.5
    // enters from the left. Start and end share their y, so the slide is level.
    const Engine::Vector2 to{h * (area.x - s.x - padding.x), v * (area.y - s.y - padding.y)};
    const float side = h > 0 ? 1.0f : -1.0f;
    const Engine::Vector2 from{side * (area.x * 0.5f + s.x + padding.x), to.y};
    // The speech bubble stands towards the middle of the screen: below a guide in the upper
    // half, above one in the lower half, shifted sideways towards the centre.
    if (Engine::SceneObject* bubble = GetSceneObject().FindChild("panel_SpeechBubble")) {
        if (auto* rect = bubble->GetComponent<Engine::RectTransform>()) {
            const float up = v > 0 ? -1.0f : 1.0f;
            // A guide at x = 375 has its bubble at -187.5. Half of both heights plus 10 leaves a
            // gap between them. A guide at exactly mid-height counts as being in the lower half.
            rect->SetAnchoredPosition(
                {-to.x * 0.5f, up * (s.y * 0.5f + rect->SizeDelta().y * 0.5f + 10.0f)});
        }
    }
    interpolater.Start(from, to);
    // Shows the guide at its starting point right away, so it does not flash at its former place
    // until the next tick.
    SetPosition(interpolater.Current());
}

// A request during a slide, or while the guide is out, is dropped and not queued. movedIn stays
// true during the slide out and is flipped when it finishes.
void Guide::OnGuideMoveOut(Step&) {
    if (!movedIn || isMoving) {
        return;
    }
    interpolater.StartReversed();
    Sound(SoundManager::Sounds::GuideOut);
}

void Guide::Tick(float deltaTime) {
    if (!interpolater.Running()) {
        return;
    }
    // The interpolation covers its path in one unit of time, so the factor 3 makes a slide last
    // about a third of a second.
    interpolater.Tick(deltaTime * 3.0f);
    SetPosition(interpolater.Current());
}

void Guide::PlayBubble(std::string_view state) {
    if (auto* bubble = speechBubbleAnimator.Get()) {
        bubble->Play(state);
    }
}

void Guide::OnInterpolatorStarted() {
    // movedIn still being true here means the guide is about to leave, so its bubble closes first.
    if (movedIn) {
        PlayBubble("Close");
    }
    if (auto* s = skeleton.Get()) {
        // Freezes the figure during the slide; the finish handler sets it going again.
        s->SetTimeScale(0);
    }
    isMoving = true;
}

void Guide::OnInterpolatorFinished() {
    if (!movedIn) {
        PlayBubble("Open");
        Sound(SoundManager::Sounds::SpeachIn);
    }
    if (auto* s = skeleton.Get()) {
        s->SetTimeScale(1);
    }
    isMoving = false;
    // The flag is flipped before the event is raised so that listeners see the new state, while
    // the saved value decides which of the two events it is.
    const bool wasIn = movedIn;
    movedIn = !movedIn;
    (wasIn ? MovedOut : MovedIn).Raise();
}

void Guide::SetAnimation(const std::string& name) {
    auto* s = skeleton.Get();
    // An unknown animation name leaves the current one playing.
    if (s == nullptr || !s->HasAnimation(name)) {
        return;
    }
    // Clearing the track and restoring the setup pose keeps parts moved by the former animation
    // from staying out of place in the new, looping one.
    s->ClearTrack(0);
    s->SetToSetupPose();
    s->SetAnimation(0, name, true);
}

void Guide::SetText(const Step* step) {
    auto* refresher = text.Get();
    if (step == nullptr || refresher == nullptr) {
        return;
    }
    // A step named "Intro" at tab index 2 uses the text id "tut_Intro_2", so the texts of a step
    // are told apart by index.
    refresher->SetLanguageId("tut_" + step->Name() + "_" + std::to_string(step->TabIndex()));
    refresher->Replace("<sickness/>", "barfritis");
}

// A step with a single text already received it when the guide moved in, so a refresh has nothing
// new to show.
void Guide::OnRefresh(Step& step) {
    if (step.TextItems() <= 1) {
        return;
    }
    PlayBubble("Close");
    if (auto* bubble = speechBubbleAnimator.Get()) {
        bubble->SetTrigger("Refresh");
    }
    SetText(&step);
}

// A null process fails the cast and is ignored like any process that is not an activity.
void Guide::OnProcessCommand(Orvane::Modules::Processes::Process* process,
                             const std::string& command) {
    auto* activity = dynamic_cast<QueloHospitalMobile::Processes::ActivityProcess*>(process);
    if (activity == nullptr || currentStep == nullptr) {
        return;
    }
    // The countdown belongs to steps that wait for some stage of a process; during other steps
    // process commands leave the timer panel alone.
    const bool waitsForProcess =
        std::any_of(currentStep->Requirements().begin(), currentStep->Requirements().end(),
                    [](const Requirement& r) {
                        switch (r.Interaction()) {
                            case Interactions::CanCollectActivity:
                            case Interactions::CanUseMedicine:
                            case Interactions::StartProcess:
                            case Interactions::EndProcess:
                            case Interactions::CollectActivity:
                            case Interactions::CollectProcess:
                                return true;
                            default:
                                return false;
                        }
                    });
    if (!waitsForProcess) {
        return;
    }
    std::string lower = command;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    Engine::SceneObject* timer = GetSceneObject().FindChild("panel_Timer");
    if (lower == "startprocess") {
        if (timer != nullptr) {
            timer->SetActive(true);
        }
        // The current step is read anew on each refresh, so when the step changes during a process
        // the countdown switches to the source that fits it. Collecting an activity takes
        // precedence over using medicine if a step expects both.
        processRefreshed = activity->Refreshed.Add([this](Orvane::Modules::Processes::Process& p) {
            if (currentStep == nullptr) {
                return;
            }
            if (currentStep->ExpectsInteraction(Interactions::CanCollectActivity)) {
                const auto& all = NonPlayerCharacter::NPCController::Instance().All();
                // The first character in the list supplies the time; with no character the value
                // is 0, which hides the panel.
                SetTimer(all.empty() || all.front() == nullptr
                             ? 0.0f
                             : all.front()->RemainingActivityCooldown());
            } else if (auto* treatment =
                           dynamic_cast<QueloHospitalMobile::Processes::Treatment*>(&p);
                       treatment != nullptr &&
                       currentStep->ExpectsInteraction(Interactions::CanUseMedicine)) {
                SetTimer(treatment->Cooldown());
            } else {
                SetTimer(0);
            }
        });
    } else if (lower == "endprocess") {
        if (timer != nullptr) {
            timer->SetActive(false);
        }
        processRefreshed.Disconnect();
    }
}

// Zero means "no countdown": the panel is hidden and no second is sounded.
void Guide::SetTimer(float remaining) {
    Engine::SceneObject* timer = GetSceneObject().FindChild("panel_Timer");
    if (timer != nullptr) {
        timer->SetActive(remaining != 0);
        if (Engine::SceneObject* label = timer->FindChild("txt_Timer")) {
            if (auto* t = label->GetComponent<Engine::Text>()) {
                t->SetText(NumberExtension::ToGameTime(remaining));
            }
        }
    }
    if (remaining == 0) {
        return;
    }
    // Rounding up makes 4.2 count as 5, so the value changes as the remaining time reaches each
    // whole number. The tick sounds on a change and not on every refresh; the first value after a
    // reset is stored silently.
    const int c = static_cast<int>(std::ceil(remaining));
    if (currentTime == 0) {
        currentTime = c;
    }
    if (c != currentTime) {
        currentTime = c;
        if (auto* sounds = SoundManager::TryInstance()) {
            // Stops a tick that is still playing so that two do not overlap.
            sounds->StopSound(SoundManager::Sounds::Second);
            sounds->InvokeSound(SoundManager::Sounds::Second);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Overlay

void TutorialOverlay::OnCreate() {
    instance = this;
    guide = GetSceneObject().GetComponentInChildren<Guide>(true);
    Controller& runner = Controller::Instance();
    connections.push_back(runner.StepActivated.Add([this](Step& s) { OnStepActivated(s); }));
    connections.push_back(runner.StepDeactivated.Add([this](Step& s) { OnStepDeactivated(s); }));
    connections.push_back(
        QueloHospitalMobile::Game::TutorialTick.Add([this](float dt) { Search(dt); }));
}

void TutorialOverlay::OnDestroy() {
    connections.clear();
    // A newer overlay may have taken over the instance pointer already; clearing it
    // unconditionally would lose that one.
    if (instance == this) {
        instance = nullptr;
    }
}

// These three interactions must match those tested in OnStepActivated. One added here alone would
// pass the check but leave no trigger to search for.
bool TutorialOverlay::StepShowsHand(const Step& step) {
    return step.ExpectsInteraction(Interactions::RoomClick) ||
           step.ExpectsInteraction(Interactions::PinClick) ||
           step.ExpectsInteraction(Interactions::Button);
}

void TutorialOverlay::OnStepActivated(Step& step) {
    currentStep = &step;
    // The player taps the guide to go on, so the hand points at the guide itself and any search
    // left from an earlier step is dropped.
    if (step.TabToContinue()) {
        pendingTrigger.clear();
        if (Guide* g = guide.Get()) {
            GenerateTabHand(g->GetSceneObject(), Hands::Offsets::Get("panel_Guide"));
        }
        return;
    }
    if (!StepShowsHand(step)) {
        return;
    }
    pendingTrigger.clear();
    // The first requirement that can be pointed at wins; a step with several still gets one hand.
    for (const Requirement& r : step.Requirements()) {
        if (r.Interaction() == Interactions::RoomClick || r.Interaction() == Interactions::Button ||
            r.Interaction() == Interactions::PinClick) {
            pendingTrigger = r.Trigger();
            break;
        }
    }
    creationSucceeded = false;
    // Tries at once, so an object that already exists gets its hand without waiting for a tick.
    Search(0);
}

// Runs on tutorial ticks and returns immediately unless a trigger is pending. An object that is
// not there yet is looked for again, whereas a path the lookup rejects with an exception is logged
// and given up, which avoids a warning every tick.
void TutorialOverlay::Search(float) {
    if (pendingTrigger.empty()) {
        return;
    }
    Engine::SceneObject* found = nullptr;
    try {
        found = Orvane::Extensions::Hierarchy::Find(pendingTrigger);
    } catch (const Orvane::Extensions::Hierarchy::HierarchyException& e) {
        Engine::Log::Warning(e.what());
        pendingTrigger.clear();
        return;
    }
    if (found == nullptr) {
        return;  // again next frame
    }
    // The copy is needed because the pending trigger is cleared to end the search, yet its text
    // still selects the offset.
    const std::string trigger = pendingTrigger;
    pendingTrigger.clear();
    GenerateTabHand(*found, Hands::Offsets::Get(trigger));
    creationSucceeded = true;
}

// Returns null when the template cannot be had; the callers then store null and show no hand.
Hand* TutorialOverlay::CreateHand() {
    auto prefab = ::PrefabResources::Instance().Get(handTemplate);
    if (!prefab.Valid()) {
        return nullptr;
    }
    Engine::SceneObject& object = Engine::Instantiate(prefab, &GetSceneObject());
    object.SetAsLastSibling();
    object.GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
    Sound(SoundManager::Sounds::HandIn);
    return object.GetComponent<Hand>();
}

// The former hand goes first, so changing the target does not leave two hands on screen.
void TutorialOverlay::GenerateTabHand(Engine::SceneObject& target, Engine::Vector3 offset) {
    DestroyHand();
    Hand* made = CreateHand();
    hand = made;
    if (made != nullptr) {
        made->PerformTab(target, offset);
    }
}

void TutorialOverlay::GenerateDragHand(Engine::SceneObject& source, Engine::Vector3 sourceOffset,
                                       Engine::SceneObject& destination,
                                       Engine::Vector3 destinationOffset) {
    Hand* made = CreateHand();
    hand = made;
    if (made != nullptr) {
        made->PerformDrag(source, sourceOffset, destination, destinationOffset);
    }
}

void TutorialOverlay::DestroyHand() {
    if (Hand* current = hand.Get()) {
        // Destroys the whole scene object, not just the component, so the picture disappears too.
        Engine::Destroy(&current->GetSceneObject());
    }
    hand = nullptr;
}

void TutorialOverlay::OnStepDeactivated(Step&) {
    DestroyHand();
}

}  // namespace Tutorial
