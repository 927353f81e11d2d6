#pragma once

#include "engine/math/Vector2.h"
#include "ui/base/UIItem.h"

#include <deque>
#include <memory>
#include <string>

namespace QueloHospitalMobile::UI {

/// The small HUD panel that slides in from the side for three seconds when medicine enters the
/// inventory or books are earned: the stored count over the capacity with a bar, or the books
/// owned. Arrivals are queued and shown one at a time, each its full time: the next slides in
/// only once the panel is out again; an arrival of the kind on show (not sliding out) updates
/// it in place, and one of a kind already queued updates that entry.
class CollectibleUpdatePanel : public UIItem {
public:
    static constexpr float displayDuration = 3.0f;

    struct CollectibleData {
        float Value = 0.0f;
        float MinValue = 0.0f;
        float MaxValue = 0.0f;
        std::string Type;
        [[nodiscard]] float Progress() const;
    };

    /// The slide between the two anchored positions, 0.5 s each way on a cubic ease.
    class MoveInAndOut {
    public:
        static constexpr Engine::Vector2 movedInPosition{-165.0f, -140.0f};
        static constexpr Engine::Vector2 movedOutPosition{165.0f, -140.0f};
        static constexpr float duration = 0.5f;

        void ILikeToMoveItIn();
        void ILikeToMoveItOut();
        void Tick(float deltaTime);
        [[nodiscard]] bool IsMoving() const { return moveIn || moveOut; }
        [[nodiscard]] Engine::Vector2 Current() const { return current; }
        /// Out, sliding in, in, sliding out.
        [[nodiscard]] bool MovingOut() const { return moveOut; }
        [[nodiscard]] bool IsIn() const { return !IsMoving() && current == movedInPosition; }
        [[nodiscard]] bool IsOut() const { return !IsMoving() && current == movedOutPosition; }

    private:
        bool moveIn = false;
        bool moveOut = false;
        float timer = 0.0f;
        Engine::Vector2 current = movedOutPosition;
    };

    /// Medicine entered the stock; `collectedCount` already counts it.
    void OnCollectMedicine(int collectedCount, int capacity);
    /// Books were earned; `books` is what the player owns now.
    void OnCollectedBooks(int books);

    [[nodiscard]] const CollectibleData* Current() const { return current.get(); }
    [[nodiscard]] std::size_t QueueSize() const { return queue.size(); }
    [[nodiscard]] const MoveInAndOut& Move() const { return move; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Arrive(std::shared_ptr<CollectibleData> entry);
    void Setup(const CollectibleData& data);
    void WriteText(const CollectibleData& data);

    std::deque<std::shared_ptr<CollectibleData>> queue;
    std::shared_ptr<CollectibleData> current;
    float timer = 0.0f;
    bool wasDisplayed = false;
    MoveInAndOut move;
};

}  // namespace QueloHospitalMobile::UI
