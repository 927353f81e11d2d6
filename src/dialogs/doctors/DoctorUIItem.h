#pragma once

#include "commerce/offers/IOffer.h"
#include "core/price/Price.h"
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "ui/VerticalList.h"
#include "ui/base/ProcessListenerUserInterface.h"
#include "ui/base/UIItem.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

enum class DoctorTabTypes;

namespace Engine {
class Image;
class SceneObject;
class Slider;
class Sprite;
class Text;
}  // namespace Engine
namespace NonPlayerCharacter {
class Doctor;
class DoctorData;
class NPCData;
}  // namespace NonPlayerCharacter

namespace QueloHospitalMobile::UI {

class DoctorActionButton;

/// One foldable row of the doctors dialog: a doctor of the hospital
/// ("Prefabs/UI/Dialogs/Doctor/panel_DoctorItem") or a doctor on offer ("…/panel_DoctorOffer").
/// The top part shows portrait, "Dr. " and the name, level, the stamina ring, the running
/// process's bar and time and the action button; the middle part the attributes and
/// specialisations; the bottom part the disease of the patient being treated. The row picks the
/// button's state from the tab and the doctor's processes and keeps timer, price and state
/// current while the doctor's processes run; out of its list's view it keeps only the state
/// (the skip price included) and shows bar, time and price when it comes into view.
class DoctorUIItem : public ProcessListenerUserInterface, public IRealHeightRow, public IInViewRow {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Dialogs/Doctor/panel_DoctorItem";
    static constexpr const char* kOfferTemplate = "Prefabs/UI/Dialogs/Doctor/panel_DoctorOffer";
    /// The treatment row's disease frame while the doctor's room has no patient.
    static constexpr const char* kNoPatientPicture = "Art/RoomUI/disease_bg_none";

    /// Binds the row to a doctor of the hospital and fills it; std::invalid_argument "data" for
    /// none, "Expected a DoctorData instance!" for another record. A row already bound fills
    /// itself again from its own doctor.
    void Setup(const std::shared_ptr<NonPlayerCharacter::NPCData>& data);
    /// Binds the row to the doctor of an offer and turns its button into a buy button;
    /// std::invalid_argument "Given offer doesn't contain a doctor! " + the row's name when it
    /// holds none.
    void Setup(const Offers::OfferPtr& offer);
    /// The button and the tab's own parts for a tab of the dialog.
    void Customize(DoctorTabTypes type);
    void SetBestChoice(bool active);
    [[nodiscard]] bool IsBestChoice() const { return bestChoice; }

    /// Hides the middle part.
    void FoldIn();
    /// Hides the middle part, then unfolds it again folding every other row in.
    void FoldOut();
    /// Shows or hides the middle part; unfolded, every other row folds in; the list is laid
    /// out again.
    void FoldOrUnfold();
    void SetContentVisible(bool middle, bool bottom);
    [[nodiscard]] bool MiddleVisible() const;
    [[nodiscard]] bool BottomVisible() const;
    /// The top part's minimum height and the middle and bottom parts' when shown.
    [[nodiscard]] float GetRealHeight() const override;
    void SetInView(bool inView) override;
    [[nodiscard]] bool InView() const { return inView; }

    [[nodiscard]] const std::shared_ptr<NonPlayerCharacter::DoctorData>& Data() const {
        return data;
    }
    [[nodiscard]] const Offers::OfferPtr& Offer() const { return offer; }
    /// Made from the offer template (its name holds "offer").
    [[nodiscard]] bool IsOffer() const;
    /// The doctor in the scene, or none (an offer's doctor before it is bought).
    [[nodiscard]] NonPlayerCharacter::Doctor* Character() const;
    /// The doctor in the scene this row's record belongs to, when the caller has it at hand:
    /// `Character` then needs no search of every character (it still searches when this one
    /// is gone or holds another record).
    void SetCharacter(NonPlayerCharacter::Doctor* doctor);
    [[nodiscard]] DoctorActionButton* ActionButton() const;
    [[nodiscard]] const ::Price& CurrentPrice() const { return currentPrice; }
    /// The stamina ring's marks, in the order made.
    [[nodiscard]] std::vector<Engine::SceneObject*> StaminaMarks() const;

    /// The icon of a room; no room or the roof show the lobby's.
    [[nodiscard]] static std::shared_ptr<Engine::Sprite> LoadRoomIcon(std::string_view roomId);
    /// A read of each portrait the rows can show, asked once the save is read: those of the
    /// hospital's doctors and of the doctors on offer, each picture once. A row then shows a
    /// portrait read while the game loaded instead of decoding it at its first showing.
    static void DeclarePictures(std::vector<std::function<void()>>& reads);

    /// The buy button of an offer row. Too little money: the dialog closes and the not-enough
    /// prompt opens, nobody comes. Opened for a room the player tapped: the doctor is hired
    /// (charged first) into it, or goes again with the prompt when the hire could not be paid.
    /// Otherwise the bought doctor waits for assign mode, which charges it once placed.
    void Buy();

protected:
    void OnCreate() override;
    void ListenTo(Process& process, bool listen) override;

private:
    void FindParts();
    /// The stamina ring, and the property widgets once the middle part shows (made then).
    void RefreshProperties();
    void RefreshPropertyWidgets();
    void RefreshStamina();
    void SetStaminaFill();
    void RebuildMarks(int maximum);
    void SetDiseaseIcon(bool active);
    void SetBackground(int tint);
    void ShowMiddle(bool show);
    void ShowBottom(bool show);
    void ShowStatusBar(bool show);
    /// Stacks the shown parts from the top and gives the row their height.
    void LayOutParts();
    void SetButton(int state);

    void OnAddedProcess(Process& process);
    void OnRemovedProcess(Process& process);
    void OnProcessStarted(Process& process);
    void OnProcessRefreshed(Process& process);
    void OnProcessRefreshed(Process& process, bool training);
    /// Bar, time and skip price of the process as its last refresh left it.
    void ShowProcess();
    void OnProcessEnded(Process& process);
    void OnRecievedSkiptime();
    void OnProcessCollected();

    Engine::Ref<Engine::SceneObject> topContent;
    Engine::Ref<Engine::SceneObject> midContent;
    Engine::Ref<Engine::SceneObject> botContent;
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Text> sliderText;
    Engine::Ref<Engine::Image> foldArrow;
    Engine::Ref<Engine::Image> processIcon;
    Engine::Ref<DoctorActionButton> actionButton;
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::Image> portrait;
    Engine::Ref<Engine::Image> staminaFull;
    Engine::Ref<Engine::Image> diseaseIcon;
    Engine::Ref<Engine::SceneObject> fullyTrained;
    Engine::Ref<Engine::SceneObject> noSpecifications;
    Engine::Ref<Engine::SceneObject> bestChoiceMark;
    Engine::Ref<Engine::SceneObject> staminaSeparator;
    Engine::Ref<Engine::SceneObject> portraitFrame;
    Engine::Ref<Engine::SceneObject> attributesPanel;
    Engine::Ref<Engine::SceneObject> specificationsPanel;
    Engine::Ref<NonPlayerCharacter::Doctor> character;
    Offers::OfferPtr offer;
    ::Price currentPrice;
    std::shared_ptr<NonPlayerCharacter::DoctorData> data;

    int tab = 0;
    bool foldable = true;
    bool bestChoice = false;
    bool partsFound = false;
    // The property widgets wait for the middle part to show (a folded row never needs them).
    bool propertiesDue = false;
    std::vector<Engine::Ref<Engine::SceneObject>> marks;
    int marksMaximum = -1;
    long long shownMinutes = -2;  // the timer text's whole minutes (-1: none left to show)
    // What the skip price was last worked out for (minutes left rounded up).
    float pricedMinutes = -1.0f;
    bool pricedInTutorial = false;
    bool pricedTraining = false;
    bool inView = true;
    // A refresh came while out of view: bar, time and price show it when the row comes back.
    bool processDue = false;
    float refreshedRemaining = 0.0f;
    int refreshedDuration = 0;
    Engine::Connection added;
    Engine::Connection removed;
};

/// The caption between groups of doctor rows ("Prefabs/UI/Dialogs/Doctor/panel_CategorySeperator",
/// its text "txt_DoctorCategory").
class CategorySeperatorPanel : public UIItem {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/Dialogs/Doctor/panel_CategorySeperator";
};

}  // namespace QueloHospitalMobile::UI
