#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "ui/base/UIItem.h"

#include <memory>

namespace Engine {
class SceneObject;
}
namespace QueloHospitalMobile::Prototype {
class Achievement;
}

namespace QueloHospitalMobile::UI {

/// One achievement of the career dialog ("Prefabs/UI/Dialogs/Career/panel_AchievementItem"): its
/// tier, icon, name, description and reward, with a bar towards the required count or, once it
/// is reached, a wiggling collect button. Collecting pays the tier once and the row turns into
/// the next tier of the same achievement; after the last tier it shows that tier complete.
class AchievementItem : public UIItem {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Dialogs/Career/panel_AchievementItem";

    void Setup(std::shared_ptr<Prototype::Achievement> achievement, float currentAmount);
    /// Shows the current tier of this row's achievement.
    void Refresh();
    /// "btn_Collect": pays the tier, flies its reward and shows the next tier.
    void OnClick();
    [[nodiscard]] bool CanBeCollected() const { return isCompleted && !hasBeenCollected; }
    [[nodiscard]] const std::shared_ptr<Prototype::Achievement>& Prototype() const {
        return prototype;
    }
    /// A wiggle of the collect button was started in the row's life.
    [[nodiscard]] bool WiggleStarted() const { return static_cast<bool>(wiggleRoutine); }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool hasBeenCollected = false;
    bool isCompleted = false;
    std::shared_ptr<Prototype::Achievement> prototype;
    Engine::Ref<Engine::SceneObject> effect;
    Engine::RoutineHandle wiggleRoutine{};
    Engine::Ref<Engine::Transform> star;
    Engine::Vector3 starScale{1.0f, 1.0f, 1.0f};
};

}  // namespace QueloHospitalMobile::UI
