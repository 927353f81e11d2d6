#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "ui/Dialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace QueloHospitalMobile::Core {
class Player;
}

namespace QueloHospitalMobile::Prototype {
class BasePrototype;
}

namespace QueloHospitalMobile::UI {

/// A card of the level-up dialog: it pops in from scale zero after its delay.
class LevelUpItem : public UIItem {
public:
    int index = 0;
    /// Shows the card at scale zero and starts its pop-in after `time` seconds.
    void Enable(float time);

private:
    Engine::Routine PopIn(float time);
};

/// Opens by itself when the player reaches a new level and shows, as cards popping in one after
/// the other, what the levels reached since the last payout unlock and pay. Closing it pays:
/// the save key "LevelUpPaidLevel" (the highest level paid) is set, the rewards are paid with
/// their flying icons, and the game saves once, so a restart finds either both or neither and
/// never pays a level twice. A key below the player's level after Play opens it again.
class LevelUpDialog : public Dialog {
public:
    static constexpr const char* kPaidLevelKey = "LevelUpPaidLevel";
    /// Sends one doctor of the tower to rest (the characters' registry sets it); closing the
    /// dialog at level 3 calls it when no doctor needs recovery yet. Without it nobody is sent.
    static inline std::function<void()> SendADoctorToRest;

    void SetLevel(int level);
    void OnLevelUp(Core::Player& player);
    void OnOk();

    /// The highest level paid, as read at load (damaged or missing: the loaded level).
    [[nodiscard]] int PaidLevel() const { return paidLevel; }
    /// Reads the key against the loaded player's level.
    void ReadPaidLevel(const Core::Player& player);
    /// After Play: opens when levels are owed.
    void CheckOwedLevels(Core::Player& player);

    [[nodiscard]] bool IsClosing() const { return isClosing; }
    [[nodiscard]] std::vector<Engine::SceneObject*> Cards() const;

protected:
    void InitializeCustom() override;
    [[nodiscard]] bool ClosesOnBackdrop() const override { return false; }
    [[nodiscard]] bool PlaysPopupSounds() const override { return false; }

private:
    struct Card {
        enum class Kind { Room, Disease, Medicine, Currency, Item } kind;
        std::string id;
        int level = 0;
        int quality = 0;
        int amount = 0;
        Engine::Ref<Engine::SceneObject> object;
    };

    void OnClose(Dialog& dialog);
    void AddUnlocked(int level);
    void AddRewards(int level);
    Engine::SceneObject* MakeCard(Engine::RectTransform* container, const Card& card);
    void Pay();
    void ClearCards();
    Engine::Routine ClearAfter(float seconds, int generation);

    std::vector<Card> rewards;
    Engine::Ref<Engine::RectTransform> unlockedContainer;
    Engine::Ref<Engine::RectTransform> rewardsContainer;
    int paidLevel = 0;
    int shownLevel = 0;
    bool isClosing = false;
    bool paidLevelRead = false;
    int clearGeneration = 0;
};

}  // namespace QueloHospitalMobile::UI
