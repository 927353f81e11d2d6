#pragma once

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "foundation/LogicalParent.h"
#include "tutorial/Controller.h"
#include "ui/base/UIItem.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Animator;
class RectTransform;
class SceneObject;
class SkeletonAnimation;
}  // namespace Engine
namespace QueloHospitalMobile::Language {
class LanguageRefresher;
}
namespace Orvane::Modules::Processes {
class Process;
}

namespace Tutorial {

namespace Hands {

/// The fixed offsets from a hand's target to the hand, by the target's scene path.
class Offsets {
public:
    static constexpr Engine::Vector2 leftRoomOffset{-30, 35};
    static constexpr Engine::Vector2 rightRoomOffset{30, 35};
    static constexpr Engine::Vector2 pinOffset{0, -48};

    Offsets() = delete;
    /// The table's offset for `name` ((0, 0) when it has none), shifted 10 units down.
    [[nodiscard]] static Engine::Vector3 Get(std::string_view name);
    [[nodiscard]] static std::size_t Count();
};

/// The motion of a drag gesture from one anchor to another.
class Drag {
public:
    Engine::Event<> Started, Ended;

    /// A duration that is not a number becomes one second.
    Drag(const LogicalParent& source, const LogicalParent& destination, float duration);

    void Start();
    void Reset();
    void Refresh(float deltaTime);
    [[nodiscard]] Engine::Vector3 Position() const { return position; }
    void SetPosition(Engine::Vector3 value) { position = value; }
    [[nodiscard]] bool Running() const { return running; }

private:
    Engine::Vector3 position;
    bool running = false;
    const LogicalParent& src;
    const LogicalParent& dst;
    float timer = 0;
    float duration;
};

}  // namespace Hands

/// The animated hand that points at what the player should touch. It follows its target every
/// tutorial tick, so it stays on a room or a character while the camera moves.
class Hand : public Engine::Component, public Engine::IAnimationEventReceiver {
public:
    ~Hand() override;
    void PerformTab(Engine::SceneObject& target, Engine::Vector3 offset);
    void PerformDrag(Engine::SceneObject& source, Engine::Vector3 sourceOffset,
                     Engine::SceneObject& destination, Engine::Vector3 destinationOffset);
    void SetAnimationTrigger(std::string_view trigger);
    /// The hand's clips: "end" when the press has finished, "start" when the release has.
    void OnAnimationEvent(std::string_view function, std::string_view argument) override;
    void OnCommand(std::string_view command);

    void TickTab(float deltaTime);
    void TickDrag(float deltaTime);
    [[nodiscard]] const Hands::Drag* CurrentDrag() const { return drag.get(); }
    [[nodiscard]] bool IsPerformingAnimation() const { return isPerformingAnimation; }
    /// What the hand points at: its tap's target or its drag's start; none before either.
    [[nodiscard]] Engine::SceneObject* Target() const {
        return source ? source->Transform() : nullptr;
    }

protected:
    void OnCreate() override;

private:
    void Bind();
    [[nodiscard]] Engine::RectTransform& Parent() const;

    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Ref<Engine::Animator> animator;
    std::optional<LogicalParent> source;
    std::optional<LogicalParent> destination;
    std::unique_ptr<Hands::Drag> drag;
    bool isPerformingAnimation = false;
    Engine::Connection tick;
    Engine::Connection dragEnded;
};

/// The guide character's panel: slides in from the side at the place the step asks for, plays
/// the step's animation, shows the step's text page by page in a speech bubble, slides out, and
/// shows a countdown while the player waits for a treatment or an activity.
class Guide : public QueloHospitalMobile::UI::UIItem {
public:
    using GuideEvent = Engine::Event<>;
    GuideEvent MovedIn, MovedOut;

    static constexpr Engine::Vector2 editorSize{295, 412};
    static constexpr Engine::Vector2 padding{32, 12};
    [[nodiscard]] static float Scale() { return 475.0f / editorSize.y * 0.75f; }

    /// A straight slide between two points, three container lengths per second.
    class PositionInterpolation {
    public:
        Engine::Event<> Started, Finished;
        void Start(Engine::Vector2 from, Engine::Vector2 to);
        void StartReversed() { Start(destination, source); }
        void Tick(float deltaTime);
        [[nodiscard]] Engine::Vector2 Current() const { return current; }
        [[nodiscard]] bool Running() const { return run; }
        [[nodiscard]] Engine::Vector2 Source() const { return source; }
        [[nodiscard]] Engine::Vector2 Destination() const { return destination; }

    private:
        Engine::Vector2 current;
        bool run = false;
        Engine::Vector2 source;
        Engine::Vector2 destination;
        float timer = 0;
        float oldSqrMagnitude = 0;
    };

    [[nodiscard]] bool IsMoving() const { return isMoving; }
    [[nodiscard]] bool IsIn() const { return movedIn; }
    [[nodiscard]] Engine::Vector2 Size();
    [[nodiscard]] PositionInterpolation& Interpolater() { return interpolater; }

    void MoveInTo(float horizontal, float vertical);
    void SetAnimation(const std::string& name);
    void SetText(const Step* step);
    void SetTimer(float remaining);
    void Tick(float deltaTime);

    void OnGuideMoveIn(Step& step);
    void OnGuideMoveOut(Step& step);
    void OnRefresh(Step& step);

    /// The seconds the countdown showed last, for all guides.
    static inline int currentTime = 0;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnInterpolatorStarted();
    void OnInterpolatorFinished();
    void OnProcessCommand(Orvane::Modules::Processes::Process* process, const std::string& command);
    void PlayBubble(std::string_view state);
    [[nodiscard]] Engine::RectTransform* Container();

    const Step* currentStep = nullptr;
    bool movedIn = false;
    bool isMoving = false;
    std::optional<Engine::Vector2> size;
    Engine::Ref<Engine::Animator> speechBubbleAnimator;
    Engine::Ref<QueloHospitalMobile::Language::LanguageRefresher> text;
    Engine::Ref<Engine::SkeletonAnimation> skeleton;
    PositionInterpolation interpolater;
    std::vector<Engine::Connection> connections;
    Engine::Connection processRefreshed;
};

/// The tutorial's layer on the interface: holds the guide and, for each active step, the hand
/// that shows where to tap.
class TutorialOverlay : public Engine::Component {
public:
    static constexpr std::string_view handTemplate = "Prefabs/Tutorial/panel_TutorialHand";

    [[nodiscard]] static TutorialOverlay* Instance() { return instance; }
    [[nodiscard]] Guide* GetGuide() const { return guide.Get(); }
    [[nodiscard]] Hand* CurrentHand() const { return hand.Get(); }

    void OnStepActivated(Step& step);
    void OnStepDeactivated(Step& step);
    void GenerateTabHand(Engine::SceneObject& target, Engine::Vector3 offset);
    void GenerateDragHand(Engine::SceneObject& source, Engine::Vector3 sourceOffset,
                          Engine::SceneObject& destination, Engine::Vector3 destinationOffset);
    Hand* CreateHand();
    void DestroyHand();
    [[nodiscard]] static bool StepShowsHand(const Step& step);
    /// A relay on the overlay that, for a step waiting for a pin tap, tries the step's hand
    /// again when the next pin is created (once).
    void AddEventMediator(const Step& step);
    void RetryCreation();
    [[nodiscard]] bool CreationSucceeded() const { return creationSucceeded; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// Looks for the pending hand target, once a frame until it appears.
    void Search(float deltaTime);

    static inline TutorialOverlay* instance = nullptr;
    Engine::Ref<Guide> guide;
    Engine::Ref<Hand> hand;
    const Step* currentStep = nullptr;
    std::string pendingTrigger;
    bool creationSucceeded = false;
    std::vector<Engine::Connection> connections;
};

}  // namespace Tutorial
