/*
 * Gives each kind of pin its look, sound and effect when tapped. The Customize overloads prepare a
 * new pin from its handler, patient record or room, and the click methods count the tap and hand
 * out rewards. The video pin has the longest path: a tap may first ask for consent or open a
 * dialog, Show then blocks input and starts the advert, and the result either performs the
 * handler's click or just removes the pin. Counters live in the save module, and most helpers do
 * nothing when their service is absent.
 */
#include "world_view/pins/PinKinds.h"

#include "characters/NPCRecords.h"
#include "core/game/Game.h"
#include "core/input/PlayerInputEvent.h"
#include "core/price/Price.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "core/sound/SoundManager.h"
#include "dialogs/VideoPinDialog.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Sprite.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Currencies.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/scene/HospitalRoom.h"
#include "platform/IRewardedAds.h"
#include "tutorial/Controller.h"
#include "ui/DialogContainer.h"
#include "ui/EffectLayer.h"
#include "ui/VideoAdConsent.h"
#include "world_view/PinHandler.h"
#include "world_view/cooldown/VideoPinCooldown.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace QueloHospitalMobile::Hospital::UI {

namespace {

// Holds references that go empty when a pin is gone, so entries may be stale; Count skips them and
// OnCreate removes them.
std::vector<Engine::Ref<VideoPin>> videoPins;
const Engine::JoinReset joined([] {
    ActivityPin::Collected.Clear();
    videoPins.clear();
    VideoPin::gameId.clear();
});

Orvane::Modules::SaveLoad::SaveLoadModule* Store() {
    return SaveHandler::Module();
}

void AddOne(const char* key) {
    // A missing counter starts at 0, so its first call stores 1. Without a save module nothing is
    // counted. This sets the value but does not call Save.
    if (auto* store = Store()) {
        store->Set<int>(key, store->Get<int>(key, 0) + 1);
    }
}

void PlaySound(SoundManager::Sounds sound) {
    if (SoundManager* sounds = SoundManager::TryInstance()) {
        sounds->InvokeSound(sound);
    }
}

bool OverCharacter(const PinHandler& handler) {
    // Guards the activity, video, power and bonus pins: for any other owner their Customize
    // returns before the handler is set, leaving the pin as its template made it.
    return handler.Owner() == PinHandler::Owners::Patient ||
           handler.Owner() == PinHandler::Owners::Doctor;
}

// Shows the sprite on the image and sizes the image's rectangle to the sprite's own size.
void ShowSized(Engine::Image& image, std::shared_ptr<Engine::Sprite> sprite) {
    // A null sprite clears the picture but leaves the rectangle's size alone. The size is read
    // before the sprite is moved into the image below.
    if (sprite != nullptr) {
        if (auto* rect = image.GetSceneObject().GetComponent<Engine::RectTransform>()) {
            const Engine::Rect area = sprite->GetRect();
            rect->SetSizeDelta({area.width, area.height});
        }
    }
    image.SetSprite(std::move(sprite));
}

Engine::RectTransform* RectOf(const Pin& pin) {
    return pin.RectTransform();
}

}  // namespace

// --- Activity pin -----------------------------------------------------------------------------

void ActivityPin::FireCollected() {
    // Counted before the event is raised, so a listener reading the counter already sees this pin.
    AddOne("ActivityPinsCollected");
    Collected.Raise();
}

void ActivityPin::Customize(PinHandler& handler) {
    if (!OverCharacter(handler)) {
        return;
    }
    SetHandler(&handler);
    std::string_view wish;
    // Patients and doctors draw from separate lists, and the index range comes from the list's own
    // size, so wishes can be added without touching this code.
    if (handler.Owner() == PinHandler::Owners::Patient) {
        wish = patientWishes[static_cast<std::size_t>(
            Engine::Random::Next(static_cast<int>(patientWishes.size())))];
    } else {
        wish = doctorWishes[static_cast<std::size_t>(
            Engine::Random::Next(static_cast<int>(doctorWishes.size())))];
    }
    if (Engine::Image* image = Icon()) {
        ShowSized(*image, SpriteResources::Instance().GetFromPath(wish));
    }
    PlaySound(SoundManager::Sounds::ActivityIn);
}

// --- Video pin --------------------------------------------------------------------------------

int VideoPin::Count() {
    // Counts only references that still resolve. The factory compares this number with the tower's
    // limit before it makes another video pin.
    return static_cast<int>(std::count_if(videoPins.begin(), videoPins.end(),
                                          [](const Engine::Ref<VideoPin>& pin) { return !!pin; }));
}

void VideoPin::OnCreate() {
    ActivityPin::OnCreate();
    // Clearing stale entries whenever a pin is added keeps the list from growing through a long
    // game.
    std::erase_if(videoPins, [](const Engine::Ref<VideoPin>& pin) { return !pin; });
    videoPins.emplace_back(this);
}

void VideoPin::Customize(PinHandler& handler) {
    if (!OverCharacter(handler)) {
        return;
    }
    SetHandler(&handler);
    PlaySound(SoundManager::Sounds::ActivityIn);
    // The adverts are initialized when the pin appears, not when it is tapped, since OnUpdate
    // keeps the button off until an advert is ready.
    Platform::IRewardedAds::Current().Initialize(gameId);
    if (auto* store = Store()) {
        const float seconds = Prototype::Constants::Instance().Get("VideoPinCoolDown");
        const auto length = std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0f));
        // The cooldown starts when the pin is shown, whether or not its advert is ever watched.
        // The constant is in seconds: 90 becomes 90000 ms, and the stored value is the end time,
        // not the length. Only the cooldown's key is saved here.
        VideoPinCooldown::Write(*store, Game::GlobalTime() + length);
        store->Save(VideoPinCooldown::kKey);
    }
}

void VideoPin::OnUpdate() {
    Engine::Button* button = Button();
    if (button == nullptr) {
        return;
    }
    // Readiness can change at any time, so it is polled on each update; the button is touched only
    // when its state differs.
    const bool ready =
        Platform::IRewardedAds::Current().IsReady(Platform::IRewardedAds::kPlacement);
    if (button->Interactable() != ready) {
        button->SetInteractable(ready);
    }
}

void VideoPin::OnClick() {
    // First stage of a tap: consent that was never stored counts as "false" and is asked for.
    // Accepting leads straight to Show without the pin's own dialog, and closing counts as a
    // denial. If the question cannot be asked, the tap goes on to the dialog stage.
    if (Engine::Prefs::GetString(Orvane::OrvaneVideoAdHandler::playerPrefsKey, "false") ==
        "false") {
        if (Orvane::OrvaneVideoAdHandler* consent = Orvane::OrvaneVideoAdHandler::Ask()) {
            prompt.clear();
            prompt.push_back(consent->Activated.Add([this] { Show(); }));
            prompt.push_back(consent->Closed.Add([this] { DestroyByDenial(); }));
            isListeningToNotification = true;
            return;
        }
    }
    std::string dontShow = "false";
    if (auto* store = Store()) {
        dontShow = store->Get<std::string>(std::string(kDontShowAgain), "false");
    }
    // Only the exact text "false" brings up the dialog, and that is also the default without a
    // saved choice or a save module. With the dialog turned off or unavailable, the advert starts
    // at once.
    auto* dialog = dontShow == "false" ? QueloHospitalMobile::UI::DialogContainer::Instance()
                                             .Get<QueloHospitalMobile::UI::VideoPinDialog>()
                                       : nullptr;
    if (dialog == nullptr) {
        Show();
        return;
    }
    // Connections of an earlier tap are dropped first, so one answer is handled once, and the new
    // ones are in place before the dialog opens.
    prompt.clear();
    prompt.push_back(dialog->Accepted.Add([this] { Show(); }));
    prompt.push_back(dialog->Denied.Add([this] { DestroyByDenial(); }));
    isListeningToVideoDialog = true;
    dialog->Open();
}

void VideoPin::Show() {
    // An answer counts once: after an advert has started or the pin was denied, later calls end
    // here.
    if (answered || !IsAlive()) {
        return;
    }
    auto& adverts = Platform::IRewardedAds::Current();
    // Time may have passed while a prompt was open, so readiness is asked again. Without an advert
    // the player gets an ordinary activity pin instead of a dead tap.
    if (!adverts.IsReady(Platform::IRewardedAds::kPlacement)) {
        DestroyByDenial();
        return;
    }
    answered = true;
    prompt.clear();
    if (Game* game = Game::Current()) {
        game->SetIsVideoActive(true);
    }
    // Input is blocked under this pin's own reason, and holdsInput remembers that this pin must
    // lift it again in ReleaseInput.
    Events::PlayerInputEvent::SetBlocked(kInputReason, true);
    holdsInput = true;
    AddOne("CollectedVideoPins");
    // The callback keeps a reference that can go empty instead of a bare pointer, because the pin
    // may be destroyed while the advert plays. The result is then ignored.
    const Engine::Ref<VideoPin> self(this);
    adverts.Show(Platform::IRewardedAds::kPlacement, [self](Platform::AdResult result) {
        if (VideoPin* pin = self.Get()) {
            pin->HandleShowResult(result);
        }
    });
}

void VideoPin::HandleShowResult(Platform::AdResult result) {
    switch (result) {
        case Platform::AdResult::Failed:
            Engine::Log::Error("[VideoPin : The ad failed to be shown.]");
            break;
        case Platform::AdResult::Finished:
            // Only an advert watched to its end performs the handler's click. A failed or skipped
            // one gives nothing, but all three results go on to the clean-up below and remove the
            // pin.
            if (PinHandler* owner = Handler()) {
                owner->PerformClick();
            }
            break;
        case Platform::AdResult::Skipped:
            break;
    }
    Processes::ProcessMediator::RefreshAll();
    ReleaseInput();
    // The click or the refresh may already have removed this pin, so it is destroyed only if still
    // alive.
    if (IsAlive()) {
        Engine::Destroy(&GetSceneObject());
    }
}

void VideoPin::DestroyByDenial() {
    if (!IsAlive()) {
        return;
    }
    // Set before the handler is called, so a late answer from a prompt cannot start an advert for
    // a denied pin.
    answered = true;
    prompt.clear();
    // The handler's replacement removes this pin first, so the factory no longer counts it.
    if (PinHandler* owner = Handler()) {
        owner->SpawnPin(PinTypes::Activity);
    }
    // Covers a pin without a handler, or one that the handler did not remove.
    if (IsAlive()) {
        Engine::Destroy(&GetSceneObject());
    }
}

void VideoPin::ReleaseInput() {
    // Runs both after a result and on destruction; the flag makes the second call do nothing, so a
    // block set later by another video pin is not lifted by this one.
    if (!holdsInput) {
        return;
    }
    holdsInput = false;
    Events::PlayerInputEvent::SetBlocked(kInputReason, false);
    if (Game* game = Game::Current()) {
        game->SetIsVideoActive(false);
    }
}

void VideoPin::OnDestroy() {
    ActivityPin::OnDestroy();
    // A pin destroyed while its advert plays never handles the result, so the block on input and
    // the video flag must be lifted here.
    ReleaseInput();
    prompt.clear();
    isListeningToNotification = false;
    isListeningToVideoDialog = false;
}

// --- Power and bonus pins ---------------------------------------------------------------------

void PowerPin::Customize(PinHandler& handler) {
    if (!OverCharacter(handler)) {
        return;
    }
    SetHandler(&handler);
    PlaySound(SoundManager::Sounds::ActivityIn);
}

void PowerPin::OnClicked() {
    AddOne("CollectedPowerPins");
    AddOne("DailyPowerPins");
    auto* store = Store();
    if (store == nullptr) {
        return;
    }
    // Read after the increment above, so the current tap is included.
    const int daily = store->Get<int>("DailyPowerPins", 0);
    const float every = Prototype::Constants::Instance().Get("PowerPinSpecialReward");
    // The special reward falls on multiples of the constant. With 5, the 5th and 10th taps pass,
    // while the 7th leaves a remainder of 2 and returns.
    if (std::fmod(static_cast<float>(daily), every) != 0.0f) {
        return;  // fmod by 0 is NaN, which never matches
    }
    PinHandler* owner = Handler();
    // Handler, patient, disease and medicine are resolved in a chain where any missing link gives
    // null, so a single check further down covers them all.
    auto* patient = owner != nullptr
                        ? dynamic_cast<NonPlayerCharacter::PatientData*>(owner->Record())
                        : nullptr;
    const auto disease = patient != nullptr ? patient->Disease() : nullptr;
    const auto& prototypes = Prototype::Prototypes::Instance();
    const auto medicine = disease != nullptr
                              ? prototypes.Get<Prototype::Medicine>("med_" + disease->Room())
                              : nullptr;
    std::shared_ptr<Prototype::MedicineQuality> quality;
    for (const auto& record : prototypes.All()) {
        // The kind is compared before the static cast, which has no check of its own. The first
        // record with value 2 is taken.
        if (record->Kind() == Prototype::MedicineQuality::kKind) {
            auto candidate = std::static_pointer_cast<Prototype::MedicineQuality>(record);
            if (candidate->Value() == 2) {
                quality = std::move(candidate);
                break;
            }
        }
    }
    // Both counters have already gone up, so a skipped reward is not made up by the next tap but
    // waits for the next multiple.
    if (medicine == nullptr || quality == nullptr) {
        Engine::Log::Warning("[PowerPin: no medicine " +
                             (disease != nullptr ? "\"med_" + disease->Room() + "\""
                                                 : std::string("for no disease")) +
                             (quality == nullptr ? " or no medicine quality 2" : "") +
                             "; the special reward is skipped]");
        return;
    }
    Medicine::Medicines::Instance().AddMedicineAsReward(
        std::make_shared<Medicine::MedicineData>(0, medicine, quality, 1));
    if (auto* layer = QueloHospitalMobile::UI::EffectLayer::Instance()) {
        layer->Generate(1, medicine->Id(), RectOf(*this));
    }
}

void BonusPin::Customize(PinHandler& handler) {
    if (!OverCharacter(handler)) {
        return;
    }
    SetHandler(&handler);
    PlaySound(SoundManager::Sounds::ActivityIn);
}

void BonusPin::OnClicked() {
    AddOne("CollectedBonusPins");
    // The constant is cut to a whole number, 12.9 becoming 12, so that the amount collected and
    // the amount shown by the effect agree.
    const int reward =
        static_cast<int>(std::trunc(Prototype::Constants::Instance().Get("ChiefDoctorPinReward")));
    Price(Currencies::SoftCurrency, static_cast<float>(reward), true).Collect(1.0f);
    if (auto* layer = QueloHospitalMobile::UI::EffectLayer::Instance()) {
        layer->Generate(reward, "softcurrency", RectOf(*this));
    }
}

// --- Disease, angry and break pins ------------------------------------------------------------

std::string DiseasePin::QualityPicture(int quality) {
    // Quality 2 gives "Art/Pins/icon_quality_2". The factory's preload builds its paths through
    // this method too, so the pictures read ahead are the ones shown.
    return "Art/Pins/icon_quality_" + std::to_string(quality);
}

void DiseasePin::Customize(NonPlayerCharacter::NPCData& record) {
    auto* patient = dynamic_cast<NonPlayerCharacter::PatientData*>(&record);
    // A record that is not a patient's leaves the pin with its template's pictures.
    if (patient == nullptr) {
        return;
    }
    auto& sprites = SpriteResources::Instance();
    if (Engine::Image* image = Underlay()) {
        image->SetSprite(sprites.GetFromPath(QualityPicture(patient->DiseaseQualityValue())));
    }
    if (Engine::Image* image = Icon()) {
        // The underlay depends only on the quality value, so it is set even when the patient has
        // no disease; the icon then stays as it was.
        if (const auto disease = patient->Disease()) {
            image->SetSprite(sprites.GetFromPath("Art/Diseases/icon_" + disease->Id()));
        }
    }
}

namespace {
void MakeInert(Pin& pin) {
    // Switches off the button alone; the pin stays visible. Each AngryPin overload calls this, so
    // the pin cannot be tapped whichever way it was customized.
    if (Engine::Button* button = pin.Button()) {
        button->SetInteractable(false);
    }
}
}  // namespace

void AngryPin::Customize() {
    MakeInert(*this);
}
void AngryPin::Customize(PinHandler& handler) {
    (void)handler;
    MakeInert(*this);
}
void AngryPin::Customize(NonPlayerCharacter::NPCData& record) {
    (void)record;
    MakeInert(*this);
}
void AngryPin::Customize(HospitalRoom& room) {
    (void)room;
    MakeInert(*this);
}

void BreakPin::Customize() {
    // The other three overloads ignore their argument and end here, so one Customize call plays
    // the sound once.
    PlaySound(SoundManager::Sounds::BreakPinAppears);
}
void BreakPin::Customize(PinHandler& handler) {
    (void)handler;
    Customize();
}
void BreakPin::Customize(NonPlayerCharacter::NPCData& record) {
    (void)record;
    Customize();
}
void BreakPin::Customize(HospitalRoom& room) {
    (void)room;
    Customize();
}

// --- Cabinet pin ------------------------------------------------------------------------------

void CabinetPin::Customize(HospitalRoom& room) {
    std::vector<Engine::Image*> images;
    GetSceneObject().GetComponentsInChildren<Engine::Image>(images, true);
    // The medicine's picture is found by object name, and the first match becomes the icon.
    // Without a match the icon set earlier, if any, is used.
    for (Engine::Image* image : images) {
        if (image->GetSceneObject().Name() == "img_MedIcon") {
            SetIcon(image);
            break;
        }
    }
    const auto& data = room.Data();
    if (data == nullptr) {
        return;
    }
    std::string treatmentRoom = data->RoomId();
    // These rooms have no medicine of their own to show: the room that normally treats the
    // patient's disease decides it. Without a patient or a disease the method ends here, before
    // the pin is placed or the sound is played.
    if (data->IsIntensiveCareUnit() || data->IsSpecialTreatment()) {
        auto* holder = room.Holder();
        const auto patient =
            holder != nullptr ? holder->Slots().First<NonPlayerCharacter::PatientData>() : nullptr;
        const auto disease = patient != nullptr ? patient->Disease() : nullptr;
        if (disease == nullptr) {
            return;
        }
        treatmentRoom = disease->Room();
    }
    const auto medicines = Prototype::PrototypesExtension::GetMedicinesByTreatmentRoom(
        Prototype::Prototypes::Instance(), treatmentRoom);
    // With no medicine for the room the icon is left alone, but the pin is still placed and heard.
    if (!medicines.empty()) {
        if (Engine::Image* image = Icon()) {
            ShowSized(*image, SpriteResources::Instance().GetMedicine(medicines.front()->Id()));
        }
    }
    float x = data->IsSpecialTreatment() ? kSpecialTreatmentX : kOtherX;
    // The offset is mirrored for a left room: 40 would become -40.
    if (data->IsLeft()) {
        x = -x;
    }
    // The canvas's layout places the pin from its anchored position (centred in its handler),
    // so the side is kept there as well as in the transform.
    if (Engine::RectTransform* rect = RectTransform()) {
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
    }
    Engine::Transform& transform = GetTransform();
    // Only x is replaced; the template's y and z are kept.
    Engine::Vector3 position = transform.LocalPosition();
    position.x = x;
    transform.SetLocalPosition(position);
    PlaySound(SoundManager::Sounds::MedicinePinAppears);
}

}  // namespace QueloHospitalMobile::Hospital::UI
