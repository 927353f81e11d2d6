/*
 * Lets the player send waiting lobby patients away, free once the cooldown is over and for hard
 * currency before that. `TransferButton` appears from a certain level on and toggles the dialog;
 * the dialog builds one `TransferItem` per patient each time it opens. A row's transfer checks the
 * patient, settles the payment, moves the patient and has the dialog rebuild and close. Meanwhile
 * the dialog's update counts down its copy of the cooldown's end and rebuilds the rows when it
 * runs out.
 */
#include "dialogs/TransferPatientsDialog.h"

#include "characters/NPCRecords.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "core/game/Game.h"
#include "core/input/CameraControl.h"
#include "core/language/LanguageRefresher.h"
#include "core/player/Player.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Disease.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "hospital/scene/HospitalController.h"
#include "ui/DialogContainer.h"
#include "ui/InformationDialog.h"
#include "ui/VerticalList.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

namespace QueloHospitalMobile::UI {

namespace {

void SetText(const Engine::Component& root, std::string_view name, std::string value) {
    if (auto* text = Below<Engine::Text>(root, name)) {
        Language::ShowPlainText(text->GetSceneObject(), std::move(value));
    }
}

void Show(const Engine::Component& root, std::string_view name, bool shown) {
    if (auto* object = ObjectBelow(root, name)) {
        object->SetActive(shown);
    }
}

std::string Plus(std::string_view number) {
    std::string out = "+";
    out += number;
    return out;
}

// One row template for every dialog of the run.
Engine::Template& RowTemplate() {
    static Engine::Template prefab;
    return prefab;
}
// The shared template outlives single dialogs, so a registered reset empties it;
// `InitializeCustom` loads it again whenever it is not valid.
const Engine::JoinReset joined([] { RowTemplate() = {}; });

// Null while no game is current, which is why each caller checks the result.
Core::Player* ThePlayer() {
    Game* game = Game::Current();
    return game != nullptr ? &game->Player() : nullptr;
}

// Without a player the answer is no, so a row then shows the price and not the free transfer.
bool CooldownIsOver() {
    Core::Player* player = ThePlayer();
    return player != nullptr && player->TransferCooldownIsOver();
}

// The patient still waits in the lobby and may go: alive, interactable, uncured, not leaving.
bool StillInLobby(NonPlayerCharacter::Patient* patient) {
    // The null test comes first because the checks after it read the patient. The last word
    // belongs to the controller's current lobby list, searched by pointer.
    if (patient == nullptr || patient->IsLeaving() || !patient->HasData()) {
        return false;
    }
    const auto waiting = NonPlayerCharacter::NPCController::Instance().GetPatientsInLobby();
    return std::find(waiting.begin(), waiting.end(), patient) != waiting.end();
}

}  // namespace

// The button.

void TransferButton::OnCreate() {
    UIItem::OnCreate();
    if (auto* button = GetComponent<Engine::Button>()) {
        button->onClick.AddListener(*this, [this] { OnClick(); });
    }
    auto* controller = Hospital::HospitalController::Instance();
    // The lobby's overlay is made again when the tower is: a tower already standing is not
    // announced any more.
    if (controller != nullptr && controller->IsInitialized()) {
        // With a tower standing the visibility is settled at once; with one still being built it
        // waits for the event. Without a controller the button simply keeps its initial
        // visibility.
        OnBuildedHospital();
    } else if (controller != nullptr) {
        buildConnection = controller->BuildedHospital.Add([this] { OnBuildedHospital(); });
    }
    GetSceneObject().SetActive(isVisible);
}

void TransferButton::OnBuildedHospital() {
    // The building event is needed once. Level-ups are followed only while the player's level is
    // still too low.
    buildConnection.Disconnect();
    Refresh();
    if (!isVisible) {
        if (Core::Player* player = ThePlayer()) {
            levelConnection = player->LeveledUp.Add([this](Core::Player&) { Refresh(); });
        }
    }
}

void TransferButton::Refresh() {
    Core::Player* player = ThePlayer();
    // The first level itself counts: the button shows at `kFirstLevel` and above.
    isVisible = player != nullptr && player->Level() >= kFirstLevel;
    if (isVisible) {
        // Once visible, further level-ups no longer matter. This may run from inside the
        // `LeveledUp` event whose connection it drops.
        levelConnection.Disconnect();
    }
    GetSceneObject().SetActive(isVisible);
}

void TransferButton::Focus() {
    if (hasFocus) {
        return;
    }
    if (auto* camera = Events::CameraControl::Instance()) {
        const Engine::Vector3 at = GetTransform().Position();
        (void)camera->EnterFocusMode(at.x, at.y);
    }
    // Set even when there is no camera, so the next call returns at once either way.
    hasFocus = true;
}

void TransferButton::OnClick() {
    if (!isVisible) {
        return;
    }
    auto* dialog = DialogContainer::Instance().Get<TransferPatientsDialog>();
    if (dialog == nullptr) {
        return;
    }
    if (dialog->IsOpen()) {
        dialog->Close();
    } else {
        dialog->Open();
    }
}

// A row.

void TransferItem::OnCreate() {
    UIItem::OnCreate();
    if (auto* button = Below<Engine::Button>(*this, "btn_Transfer")) {
        button->onClick.AddListener(*this, [this] { Transfer(); });
    }
}

NonPlayerCharacter::Patient* TransferItem::Patient() const {
    return patient.Get();
}

// Fills the row from the patient's record and fixes the price for a paid transfer. The patient is
// kept as a reference, since the character may vanish while the row is still on screen.
void TransferItem::Setup(NonPlayerCharacter::Patient& value) {
    patient = Engine::Ref<NonPlayerCharacter::Patient>(&value);
    const NonPlayerCharacter::PatientData& record = value.Record();
    auto& sprites = SpriteResources::Instance();
    SetText(*this, "txt_Name", record.Name());
    if (auto* portrait = Below<Engine::Image>(*this, "img_Portrait")) {
        portrait->SetSprite(sprites.GetAvatar(record));
    }
    if (auto* quality = Below<Engine::Image>(*this, "img_DiseaseQuality")) {
        quality->SetSprite(sprites.GetDiseaseBackground(record.DiseaseQualityValue()));
    }
    const auto disease = record.Disease();
    if (auto* icon = Below<Engine::Image>(*this, "img_Disease"); icon != nullptr && disease) {
        icon->SetSprite(sprites.GetDisease(disease->Id()));
    }
    // Soft currency is shown without its fraction, so 12.9 reads "+12". Unlike the assign dialog's
    // rows, no doctor's bonus enters here.
    for (const ::Price& reward : record.TreatmentRewards()) {
        if (reward.Currency() == Currencies::SoftCurrency) {
            SetText(*this, "txt_HC",
                    Plus(std::to_string(static_cast<int>(std::trunc(reward.Value())))));
        } else if (reward.Currency() == Currencies::Experience) {
            SetText(*this, "txt_XP", Plus(NumberExtension::GeneralFormat(reward.Value())));
        }
    }
    SetText(*this, "txt_TreatmentTime",
            NumberExtension::ToGameTimeShortened(
                static_cast<std::int64_t>(disease != nullptr ? disease->TreatmentTime() : 0)));
    // Exactly one of the two is shown: the free transfer's image or the price panel. This is only
    // the display; `Transfer` asks for the cooldown again.
    const bool free = CooldownIsOver();
    Show(*this, "img_Transfer", free);
    Show(*this, "panel_Price", !free);
    // Whole units within int, whatever the table holds.
    const float cost = Prototype::Constants::Instance().Get("PatientTransferPrice");
    // 49.9 becomes 49 and a negative cost becomes 0. The upper bound is the largest float below
    // 2^31, so the amount still fits a 32-bit int. Infinity and NaN are sorted out first, as NaN
    // has no order and `clamp` could not bring it into range.
    price = ::Price(Currencies::HardCurrency,
                    std::isfinite(cost) ? std::trunc(std::clamp(cost, 0.0f, 2147483520.0f)) : 0.0f);
    SetText(*this, "txt_Price", NumberExtension::GeneralFormat(price.Value()));
}

// The order matters: first the patient is checked, then the cooldown or the price is settled, and
// only then is the patient moved. Every return before the move leaves the patient in the lobby.
void TransferItem::Transfer() {
    auto* dialog = DialogContainer::Instance().Get<TransferPatientsDialog>();
    NonPlayerCharacter::Patient* who = patient.Get();
    if (!StillInLobby(who)) {
        // Gone since the rows were made (cured, placed, walked out): nothing is charged.
        if (dialog != nullptr) {
            dialog->SetItems(false);
        }
        return;
    }
    Core::Player* player = ThePlayer();
    if (player == nullptr) {
        return;
    }
    // Checked at the press, not taken from the row, so a cooldown that ended since the row was
    // made still gives a free transfer.
    if (player->TransferCooldownIsOver()) {
        // The constant is in seconds and may have a fraction: 1.5 becomes 1500 ms. Only the free
        // transfer starts a new cooldown; a bought one leaves the running one as it is.
        const auto downtime = std::chrono::milliseconds{static_cast<std::int64_t>(
            std::llround(Prototype::Constants::Instance().Get("ReceptionDowntime") * 1000.0))};
        player->SetTransferCooldown(Engine::Clock::UtcNow() + downtime);
    } else if (!price.CanBeBought()) {
        // Too little currency leads to the not-enough prompt, while a purchase that fails
        // afterwards ends quietly.
        if (auto* information = DialogContainer::Instance().Get<InformationDialog>()) {
            information->SetNotEnough(price);
        }
        return;
    } else if (!price.Buy("BoughtTransferPatient")) {
        return;
    }
    NonPlayerCharacter::NPCController::Instance().SetLastTransferedDisease(who->Record().Disease());
    who->Transfer();
    if (dialog != nullptr) {
        // The rebuild takes over the cooldown just started and clears the free flag, so the
        // countdown runs again when the dialog is next opened.
        dialog->SetItems(true);
        dialog->Close();
    }
}

// The dialog.

void TransferPatientsDialog::InitializeCustom() {
    // The prefab is fetched only while the shared template is empty; later dialogs reuse it.
    if (!RowTemplate().Valid()) {
        RowTemplate() = PrefabResources::Instance().Get(kRowTemplate);
    }
    items = Engine::Ref<VerticalList>(Below<VerticalList>(*this, "panel_ListContainer"));
    remaining = Engine::Ref<Engine::Text>(Below<Engine::Text>(*this, "txt_RefreshTime"));
    if (!items) {
        Engine::Log::Warning("TransferPatientsDialog: no list \"panel_ListContainer\"");
    }
    // Rows are made at each opening, not here, because the lobby's patients change between
    // openings.
    Listen(Opened, [this](Dialog& dialog) { Setup(dialog); });
}

void TransferPatientsDialog::Setup(Dialog& dialog) {
    // The event passes the dialog that opened; any other one is ignored.
    if (&dialog == this) {
        SetItems(false);
    }
}

void TransferPatientsDialog::Clear() {
    if (auto* list = items.Get()) {
        list->Clear();
    }
    rows.clear();
}

// Rebuilds all rows from the current lobby. `reset` is true after a transfer and ends the free
// state; the other callers pass false, which leaves that state as it was.
void TransferPatientsDialog::SetItems(bool reset) {
    Clear();
    if (reset) {
        isForFree = false;
    }
    // No countdown value is negative, so -1 makes the next `ShowRemaining` write its text even if
    // the second is unchanged.
    shownSeconds = -1;
    if (Core::Player* player = ThePlayer()) {
        cooldownEnd = player->TransferCooldown();
    }
    auto* list = items.Get();
    if (list != nullptr && RowTemplate().Valid()) {
        for (NonPlayerCharacter::Patient* patient :
             NonPlayerCharacter::NPCController::Instance().GetPatientsInLobby()) {
            // One already on its way out is not offered again.
            if (patient == nullptr || patient->IsLeaving()) {
                continue;
            }
            Engine::SceneObject& made = Engine::Instantiate(RowTemplate(), &list->GetSceneObject());
            auto* row = made.GetComponent<TransferItem>();
            if (row == nullptr) {
                Engine::Log::Warning(
                    "TransferPatientsDialog: the row template has no TransferItem");
                // Every row comes from the same template, so the remaining patients would fail in
                // the same way: the stray object is removed and the loop ends.
                Engine::Destroy(&made);
                break;
            }
            row->Setup(*patient);
            list->Add(*row);
            rows.emplace_back(row);
        }
    }
    // The note also appears when the list or the template is missing, since no rows are made then.
    Show(*this, "txt_Empty", rows.empty());
}

// Rows whose objects are gone are left out; the others keep the order in which they were made.
std::vector<TransferItem*> TransferPatientsDialog::Rows() const {
    std::vector<TransferItem*> shown;
    for (const auto& row : rows) {
        if (auto* item = row.Get()) {
            shown.push_back(item);
        }
    }
    return shown;
}

void TransferPatientsDialog::ShowRemaining(std::int64_t seconds) {
    // Called on every update while the countdown runs, so the text is formatted only when the
    // second changes.
    if (seconds == shownSeconds) {
        return;
    }
    shownSeconds = seconds;
    if (auto* text = remaining.Get()) {
        Language::ShowPlainText(text->GetSceneObject(), NumberExtension::ToGameTime(seconds));
    }
}

void TransferPatientsDialog::OnUpdate() {
    RefreshCountdown();
}

void TransferPatientsDialog::RefreshCountdown() {
    if (!IsOpen() || isForFree) {
        return;
    }
    const auto left = cooldownEnd - Engine::Clock::UtcNow();
    if (left <= std::chrono::milliseconds::zero()) {
        // Set before the rebuild, and `SetItems(false)` does not clear it, so the following
        // updates return early instead of rebuilding the rows each time.
        isForFree = true;
        if (auto* text = remaining.Get()) {
            auto* refresher = text->GetSceneObject().GetComponent<Language::LanguageRefresher>();
            // The text object may have no refresher yet; one is added then, and an existing one is
            // reused.
            if (refresher == nullptr) {
                refresher = &text->GetSceneObject().AddComponent<Language::LanguageRefresher>();
            }
            refresher->SetEnabled(true);
            refresher->SetLanguageId("txt_Instant");
        }
        // The rows still show the price panel; making them again swaps it for the free transfer's
        // image.
        SetItems(false);
        return;
    }
    // The countdown shows whole seconds, rounded up, and changes only when its second does.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
    // 1 ms and 1000 ms both show 1 second, 1001 ms shows 2, so the display does not reach 0 while
    // a whole millisecond is left.
    ShowRemaining((ms + 999) / 1000);
}

}  // namespace QueloHospitalMobile::UI
