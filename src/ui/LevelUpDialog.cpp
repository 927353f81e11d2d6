/*
 * Turns the levels gained since the last payout into cards, shows them in a dialog and pays them
 * when it closes. OnLevelUp builds the rewards list for the levels from paidLevel + 1 to
 * shownLevel: unlock cards first, then reward cards, each made from one template by MakeCard. That
 * list drives both the pop-in animation and Pay, so what is shown is also what is paid. OnClose
 * moves paidLevel up, pays, saves and leaves the cards to a delayed ClearAfter. ReadPaidLevel
 * should run before CheckOwedLevels, and isClosing with clearGeneration keeps a late clear away
 * from a newer opening.
 */
#include "ui/LevelUpDialog.h"

#include "characters/doctors/DoctorController.h"
#include "characters/doctors/DoctorData.h"
#include "core/game/Game.h"
#include "core/language/LanguageRefresher.h"
#include "core/player/Player.h"
#include "core/price/Price.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/LevelDefinition.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Room.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "tutorial/Controller.h"
#include "ui/DialogContainer.h"
#include "ui/EffectLayer.h"
#include "ui/RateUsDialog.h"
#include "ui/UiSounds.h"
#include "world_view/RoomOverlays.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace QueloHospitalMobile::UI {

namespace {

// The hook is static and outlives any one dialog, so its reset is registered here. Once it is
// empty, OnClose skips the step that sends a doctor to rest.
const Engine::JoinReset joined([] { LevelUpDialog::SendADoctorToRest = nullptr; });

constexpr const char* kCardTemplate = "Prefabs/UI/Dialogs/LevelUp/panel_LevelUpItem";
// Limits only the flying icons, not the payout: a reward of 120 medicines shows 50 icons and still
// adds 120.
constexpr int kMedicineIconCap = 50;

// Returns null when nothing of that name is found; SetText, SetPicture and Show then do nothing,
// so a template may lack a part.
Engine::SceneObject* ObjectBelow(const Engine::SceneObject& root, std::string_view name) {
    auto* t = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Transform>(
        &root.GetTransform(), name);
    return t != nullptr ? &t->GetSceneObject() : nullptr;
}

void SetText(const Engine::SceneObject& card, std::string_view name, const std::string& text,
             bool translate) {
    auto* object = ObjectBelow(card, name);
    if (object == nullptr) {
        return;
    }
    auto* refresher = object->GetComponent<Language::LanguageRefresher>();
    // A translated text goes through the refresher as a language key. Without a refresher the key
    // itself ends up on the label as plain text.
    if (translate && refresher != nullptr) {
        refresher->SetLanguageId(text);
        return;
    }
    // A literal text, such as an amount, must not share its label with a refresher, which works
    // from a language key and could overwrite it.
    if (refresher != nullptr) {
        Engine::Destroy(refresher);
    }
    if (auto* label = object->GetComponent<Engine::Text>()) {
        label->SetText(text);
    }
}

void SetPicture(const Engine::SceneObject& card, std::string_view name,
                const std::shared_ptr<Engine::Sprite>& sprite) {
    if (auto* object = ObjectBelow(card, name)) {
        // Setting a picture also switches its object on, so callers need no Show for it, even if
        // the template has it hidden.
        object->SetActive(true);
        if (auto* image = object->GetComponent<Engine::Image>()) {
            image->SetSprite(sprite);
        }
    }
}

void Show(const Engine::SceneObject& card, std::string_view name, bool active) {
    if (auto* object = ObjectBelow(card, name)) {
        object->SetActive(active);
    }
}

Core::Player* CurrentPlayer() {
    auto* game = Game::Current();
    return game != nullptr ? &game->Player() : nullptr;
}

// These strings do double duty: MakeCard looks up the currency's sprite by them, and Pay compares
// them with the card's id to get the currency back. Changing one affects both.
std::string_view CurrencyName(Currencies currency) {
    switch (currency) {
        case Currencies::Experience:
            return "Experience";
        case Currencies::HardCurrency:
            return "HardCurrency";
        case Currencies::SoftCurrency:
            return "SoftCurrency";
        case Currencies::Books:
            return "Books";
        case Currencies::Euro:
            return "Euro";
    }
    return "";
}

}  // namespace

void LevelUpItem::Enable(float time) {
    // MakeCard leaves the card inactive. It becomes active here, and the zero scale keeps it out
    // of sight until PopIn resumes.
    GetSceneObject().SetActive(true);
    SetScale({0.0f, 0.0f, 0.0f});
    StartRoutine(PopIn(time));
}

Engine::Routine LevelUpItem::PopIn(float time) {
    co_await Engine::WaitForSeconds{time};
    if (auto* animator = GetSceneObject().GetComponent<Engine::Animator>()) {
        animator->SetEnabled(true);
        animator->Play("PopIn");
    } else {
        // Without an animator nothing else would bring the scale back from zero, so the card
        // appears at full size at once.
        SetScale({1.0f, 1.0f, 1.0f});
    }
}

void LevelUpDialog::InitializeCustom() {
    unlockedContainer = Below<Engine::RectTransform>(*this, "panel_UnlockedItemsContainer");
    rewardsContainer = Below<Engine::RectTransform>(*this, "panel_RewardsContainer");
    if (auto* ok = Below<Engine::Button>(*this, "btn_Ok")) {
        ok->onClick.AddListener(*this, [this] { OnOk(); });
    }
    // The level-up subscription needs a running game at this moment; if there is none, the dialog
    // does not listen to LeveledUp.
    if (auto* player = CurrentPlayer()) {
        Listen(player->LeveledUp, [this](Core::Player& p) { OnLevelUp(p); });
    }
    Listen(Closed, [this](Dialog& dialog) { OnClose(dialog); });
    Listen(Opened, [this](Dialog& dialog) {
        // The event hands over a dialog, so the sound is tied to this one; OnClose makes the same
        // check.
        if (&dialog == this) {
            UiSounds::Play(UiSounds::Sounds::PlayerLevelUpIn);
        }
    });
}

// Starts from the player's current level, so each path that finds no usable key leaves nothing
// owed.
void LevelUpDialog::ReadPaidLevel(const Core::Player& player) {
    paidLevelRead = true;
    paidLevel = player.Level();
    auto* store = SaveHandler::Module();
    if (store == nullptr || !store->ContainsKey(kPaidLevelKey)) {
        return;  // a game from before the key: nothing is owed
    }
    try {
        const int saved = store->Get<int>(kPaidLevelKey);
        // With the player at level 7, a saved 5 is accepted and leaves levels 6 and 7 owed, while
        // -1 or 9 is refused with a warning and paidLevel stays 7.
        if (saved >= 0 && saved <= player.Level()) {
            paidLevel = saved;
            return;
        }
        Engine::Log::Warning(std::string("\"") + kPaidLevelKey + "\" holds " +
                             std::to_string(saved) + ", out of 0.." +
                             std::to_string(player.Level()) + "; taken as the loaded level");
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("\"") + kPaidLevelKey + "\" cannot be read (" + e.what() +
                             "); taken as the loaded level");
    }
}

void LevelUpDialog::CheckOwedLevels(Core::Player& player) {
    // Before ReadPaidLevel has run, paidLevel is still 0 and any player above level 0 would look
    // owed.
    if (paidLevel < player.Level()) {
        OnLevelUp(player);
    }
}

void LevelUpDialog::SetLevel(int level) {
    if (auto* text = Below<Engine::Text>(*this, "txt_Level")) {
        text->SetText(std::to_string(level));
    }
}

// Rebuilds the dialog from scratch for everything unpaid. If it is already open for level 5 with
// level 4 paid and the player reaches 6, the cards are made again for 5 and 6, because paidLevel
// moves only on closing.
void LevelUpDialog::OnLevelUp(Core::Player& player) {
    if (!paidLevelRead) {
        // Levelled up before the load was read: everything up to the level before is paid.
        paidLevelRead = true;
        paidLevel = std::max(0, player.Level() - 1);
    }
    // What is paid so far goes into every save from now on, so a save made while the dialog is
    // open (a focus loss) keeps the new level owed when the game is killed before the payout.
    if (auto* store = SaveHandler::Module()) {
        store->Set<int>(kPaidLevelKey, paidLevel);
    }
    // Raising clearGeneration makes the waiting ClearAfter see a number other than its own and
    // stop.
    if (isClosing) {
        // The clear pending from the last close runs now, so it cannot hide this opening.
        ++clearGeneration;
        ClearCards();
    }
    // Also covers a level-up while the dialog is open: the old cards go, otherwise their levels
    // would be listed and paid twice.
    ClearCards();
    shownLevel = player.Level();
    SetLevel(shownLevel);
    // Unlocks of all owed levels are added before any rewards. The order of the list is the order
    // of the pop-in, so the two loops must stay separate to keep it.
    for (int level = paidLevel + 1; level <= shownLevel; ++level) {
        AddUnlocked(level);
    }
    for (int level = paidLevel + 1; level <= shownLevel; ++level) {
        AddRewards(level);
    }
    auto& dialogs = DialogContainer::Instance();
    dialogs.ForEach([this](Dialog& dialog) {
        // This dialog is left out because closing it would trigger the payout of cards the player
        // has not seen yet.
        if (&dialog != this && dialog.IsOpen()) {
            dialog.Close();
        }
    });
    Open();
    int i = 0;
    for (const auto& card : rewards) {
        if (auto* object = card.object.Get()) {
            if (auto* item = object->GetComponent<LevelUpItem>()) {
                item->index = i;
                // The delays grow by a quarter second: 0.5 for the first card, 0.75 for the
                // second, 1.0 for the third. An entry without an object still uses up its turn, so
                // index matches the position in rewards.
                item->Enable(0.5f + 0.25f * static_cast<float>(i));
            }
        }
        ++i;
    }
    // A row of more cards than its view shows starts at its first card.
    Engine::Canvas::ForceUpdateCanvases();
    // The canvases are updated first so that the scroll position applies to a row already laid out
    // with the new cards.
    if (auto* row = Below<Engine::ScrollRect>(*this, "panel_UnlockedItems")) {
        row->SetHorizontalNormalizedPosition(0.0f);
    }
    isClosing = false;
}

void LevelUpDialog::AddUnlocked(int level) {
    const auto& prototypes = Prototype::Prototypes::Instance();
    const auto unlocked = Prototype::PrototypesExtension::GetUnlockedPrototypes(prototypes, level);
    // Makes cards for one kind per call, so the three calls below group a level's unlocks as
    // rooms, diseases, medicines. Records of other kinds get no card.
    const auto add = [&](Prototype::RecordKind kind, Card::Kind cardKind) {
        for (const auto& record : unlocked) {
            if (record != nullptr && record->Kind() == kind) {
                Card card{cardKind, record->Id(), level, 0, 0, {}};
                card.object = MakeCard(unlockedContainer.Get(), card);
                rewards.push_back(card);
            }
        }
    };
    add(Prototype::RecordKind::Room, Card::Kind::Room);
    add(Prototype::RecordKind::Disease, Card::Kind::Disease);
    add(Prototype::RecordKind::Medicine, Card::Kind::Medicine);
    // A room the player may build now lights the new-content hint of every empty side.
    const bool newContent = std::any_of(unlocked.begin(), unlocked.end(), [](const auto& record) {
        return record != nullptr && record->Kind() == Prototype::RecordKind::Room &&
               Tutorial::TutorialChecker::UnlockedByTutorial(record->Id());
    });
    if (newContent) {
        // The flag is set only if it is not set yet, while the hints below are lit each time.
        if (auto* player = CurrentPlayer(); player != nullptr && !player->UnlockedNewContent()) {
            player->SetUnlockedNewContent(true);
        }
        const auto* controller = Hospital::HospitalController::Instance();
        // Without a hospital controller or an active tower there are no sides to light, and only
        // the player's flag is kept.
        if (auto* tower = controller != nullptr ? controller->Active() : nullptr) {
            std::vector<Hospital::UI::INewContentHint*> placeholders;
            tower->GetSceneObject().GetComponentsInChildren(placeholders, true);
            for (auto* placeholder : placeholders) {
                placeholder->SetHint(true);
            }
        }
    }
    // Counts the unlock cards of all levels added so far, not just this one, so the call for the
    // last level decides. Three cards hide the scroll arrows, four show them.
    int count = 0;
    for (const auto& card : rewards) {
        count += card.kind == Card::Kind::Room || card.kind == Card::Kind::Disease ||
                         card.kind == Card::Kind::Medicine
                     ? 1
                     : 0;
    }
    Show(GetSceneObject(), "btn_RewardsLeft", count > 3);
    Show(GetSceneObject(), "btn_RewardsRight", count > 3);
}

void LevelUpDialog::AddRewards(int level) {
    const auto definition =
        Prototype::PrototypesExtension::GetLevel(Prototype::Prototypes::Instance(), level);
    // A missing record skips only this level's rewards. The level still counts as paid on closing,
    // since paidLevel is raised to shownLevel.
    if (definition == nullptr) {
        Engine::Log::Warning("Level " + std::to_string(level) +
                             " has no record in the level table; it pays nothing");
        return;
    }
    for (const auto& currency : definition->Currencies()) {
        // A currency card carries the currency's name as its id; Pay relies on that to find the
        // currency again.
        Card card{Card::Kind::Currency,
                  std::string(CurrencyName(currency.Currency())),
                  level,
                  0,
                  currency.Value(),
                  {}};
        card.object = MakeCard(rewardsContainer.Get(), card);
        rewards.push_back(card);
    }
    for (const auto& item : definition->Items()) {
        Card card{Card::Kind::Item, item.Id(), level, item.Quality(), item.Amount(), {}};
        card.object = MakeCard(rewardsContainer.Get(), card);
        rewards.push_back(card);
    }
}

// Returns null without a container or template. The callers keep the card in the list all the
// same, so a reward that cannot be drawn is still paid, just without flying icons.
Engine::SceneObject* LevelUpDialog::MakeCard(Engine::RectTransform* container, const Card& card) {
    if (container == nullptr) {
        return nullptr;
    }
    auto prefab = PrefabResources::Instance().Get(kCardTemplate);
    if (!prefab.Valid()) {
        return nullptr;
    }
    auto& object = Engine::Instantiate(prefab, &container->GetSceneObject());
    object.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Stays hidden until OnLevelUp calls Enable with the card's delay.
    object.SetActive(false);
    // The row is told apart by its object's name: "panel_RewardsContainer" contains "Reward",
    // "panel_UnlockedItemsContainer" does not. Renaming either in the template can change which
    // cards show a type line.
    const bool rewardRow = container->GetSceneObject().Name().find("Reward") != std::string::npos;
    if (rewardRow) {
        Show(object, "txt_ItemType", false);
    }
    auto& sprites = SpriteResources::Instance();
    // A failed picture lookup must not stop the level-up. The card is returned with whatever was
    // filled in before the exception, and the reward stays payable.
    try {
        switch (card.kind) {
            case Card::Kind::Room:
                SetPicture(object, "img_SingleIcon", sprites.GetRoomIcon(card.id));
                Show(object, "panel_DiseaseAndMedicine", false);
                SetText(object, "txt_ItemTitle", "room_" + card.id, true);
                SetText(object, "txt_ItemType", "txt_Room", true);
                break;
            case Card::Kind::Disease:
                Show(object, "img_SingleIcon", false);
                Show(object, "panel_DiseaseAndMedicine", true);
                SetPicture(object, "img_Background", sprites.GetDiseaseBackground(1));
                SetPicture(object, "img_ContentDisease", sprites.GetDisease(card.id));
                Show(object, "img_ContentMedicine", false);
                SetText(object, "txt_ItemTitle", "disease_" + card.id, true);
                SetText(object, "txt_ItemType", "txt_Disease", true);
                break;
            case Card::Kind::Medicine:
            case Card::Kind::Item:
                Show(object, "img_SingleIcon", false);
                Show(object, "panel_DiseaseAndMedicine", true);
                // Only a reward item of quality 3 gets the best background; an unlocked medicine
                // has quality 0 and takes the ordinary one.
                SetPicture(object, "img_Background",
                           sprites.Get(card.kind == Card::Kind::Item && card.quality == 3
                                           ? Sprites::MedicineBackgroundBest
                                           : Sprites::MedicineBackgroundAvailable));
                Show(object, "img_ContentDisease", false);
                SetPicture(object, "img_ContentMedicine", sprites.GetMedicine(card.id));
                if (card.kind == Card::Kind::Medicine) {
                    SetText(object, "txt_ItemTitle", card.id, true);
                    SetText(object, "txt_ItemType", "txt_Medicine", true);
                } else {
                    SetText(object, "txt_ItemTitle",
                            NumberExtension::ToCurrency(static_cast<std::int64_t>(card.amount)),
                            false);
                    // The range check protects the array index: quality 2 reads kMarks[1], while 0
                    // or 4 sets no mark.
                    if (card.quality > 0 && card.quality <= 3) {
                        static constexpr Sprites kMarks[] = {Sprites::MedicineQuality1,
                                                             Sprites::MedicineQuality2,
                                                             Sprites::MedicineQuality3};
                        SetPicture(object, "img_Quality", sprites.Get(kMarks[card.quality - 1]));
                    }
                }
                break;
            case Card::Kind::Currency:
                SetPicture(object, "img_SingleIcon", sprites.Get(std::string_view(card.id)));
                Show(object, "panel_DiseaseAndMedicine", false);
                SetText(object, "txt_ItemTitle",
                        NumberExtension::ToCurrency(static_cast<std::int64_t>(card.amount)), false);
                break;
        }
    } catch (const std::exception& e) {
        Engine::Log::Warning("Level " + std::to_string(card.level) + ": no picture for " + card.id +
                             " (" + e.what() + ")");
    }
    return &object;
}

void LevelUpDialog::OnOk() {
    Close();
}

// Runs the payout once per closing: while isClosing is set, a further Closed event is ignored.
// Taking the larger of paidLevel and shownLevel means the paid level never goes down here.
void LevelUpDialog::OnClose(Dialog& dialog) {
    if (&dialog != this || isClosing) {
        return;
    }
    UiSounds::Play(UiSounds::Sounds::PlayerLevelUpOut);
    if (auto* sound = SoundManager::TryInstance()) {
        sound->InvokeMusic();
    }
    // The key and the payout go into the same save, so a restart finds both or neither.
    paidLevel = std::max(paidLevel, shownLevel);
    if (auto* store = SaveHandler::Module()) {
        store->Set<int>(kPaidLevelKey, paidLevel);
    }
    // Must come after the key is set and before PerformSave, so that the one save holds the new
    // key together with the rewards.
    Pay();
    if (auto* game = Game::Current()) {
        game->PerformSave();
        Engine::Ref<LevelUpDialog> self(this);
        // The number is taken now so that ClearAfter can tell whether a new level-up has cleared
        // the cards in the meantime.
        const int generation = clearGeneration;
        // The cards outlive the payout by a second, since Pay has just given their transforms to
        // the effect layer as the icons' source. The game's runner carries the wait, not the
        // dialog.
        game->Runner().StartRoutine(ClearAfter(1.0f, generation));
    }
    // At level 3 a doctor goes to rest, so that the break room's tutorial can begin.
    if (shownLevel == 3 && SendADoctorToRest) {
        const auto& doctors = NonPlayerCharacter::DoctorController::Instance().Data();
        // Null entries are passed over, and an empty list counts as nobody needing recovery, so
        // the hook is called then too.
        if (std::none_of(doctors.begin(), doctors.end(), [](const auto& doctor) {
                return doctor != nullptr && doctor->NeedsRecovery();
            })) {
            SendADoctorToRest();
        }
    }
    // From here until the cards are cleared, OnLevelUp knows that a delayed clear may be pending
    // and finishes it first.
    isClosing = true;

    auto& tutorial = Tutorial::Controller::Instance();
    auto* store = SaveHandler::Module();
    const bool rated = store != nullptr && store->Get<bool>("Rated", false);
    // The rating prompt comes at even levels from 8 on, so 8, 10 and 12 qualify but 9 does not,
    // and only after both tutorials and while "Rated" is not set.
    if (tutorial.HasPlayed(Tutorial::Tutorials::Training) &&
        tutorial.HasPlayed(Tutorial::Tutorials::Booster) && !rated && shownLevel >= 8 &&
        shownLevel % 2 == 0) {
        if (auto* rate = DialogContainer::Instance().Get<RateUsDialog>()) {
            rate->Open();
        }
    }
}

// Goes through all cards but pays only items and currencies; unlock cards fall through both
// branches. A card that cannot be paid is logged and skipped, and the rest are still paid.
void LevelUpDialog::Pay() {
    const auto& prototypes = Prototype::Prototypes::Instance();
    auto* layer = EffectLayer::Instance();
    for (const auto& card : rewards) {
        auto* object = card.object.Get();
        // A card whose object is gone has no source for icons, but its payment does not depend on
        // that.
        auto* source = object != nullptr ? object->GetComponent<Engine::RectTransform>() : nullptr;
        if (card.kind == Card::Kind::Item) {
            const auto medicine = prototypes.Get<Prototype::Medicine>(card.id);
            std::shared_ptr<Prototype::MedicineQuality> quality;
            // The item stores quality as a number, while MedicineData needs the record, so the
            // records are searched for the first one with that value.
            for (const auto& record : prototypes.All()) {
                if (record->Kind() == Prototype::RecordKind::MedicineQuality) {
                    auto q = std::static_pointer_cast<Prototype::MedicineQuality>(record);
                    // A quality record whose value cannot be read is skipped, and the search goes
                    // on with the next.
                    try {
                        if (q->Value() == card.quality) {
                            quality = q;
                            break;
                        }
                    } catch (const std::exception&) {
                    }
                }
            }
            if (medicine == nullptr || quality == nullptr) {
                Engine::Log::Warning(
                    "Level " + std::to_string(card.level) + ": the medicine " + card.id +
                    " of quality " + std::to_string(card.quality) + " is not paid (" +
                    (medicine == nullptr ? "no such medicine" : "no such quality") + ")");
                continue;
            }
            if (layer != nullptr && source != nullptr) {
                // The icons are decoration: an exception from them is logged here so that the
                // medicine below is still added.
                try {
                    layer->Generate(std::min(card.amount, kMedicineIconCap), card.id, source);
                } catch (const std::exception& e) {
                    Engine::Log::Warning(std::string("Reward icons: ") + e.what());
                }
            }
            Medicine::Medicines::Instance().AddMedicineAsReward(
                std::make_shared<Medicine::MedicineData>(0, medicine, quality, card.amount));
        } else if (card.kind == Card::Kind::Currency) {
            // The icon count grows with the natural logarithm, so large sums do not flood the
            // screen: 1 gives 5 icons, 100 gives 4 + 5 = 9, 1000 gives 6 + 5 = 11.
            const int icons = card.amount > 1
                                  ? static_cast<int>(std::log(static_cast<double>(card.amount))) + 5
                                  : 5;
            if (layer != nullptr && source != nullptr) {
                try {
                    layer->Generate(icons, card.id, source);
                } catch (const std::exception& e) {
                    Engine::Log::Warning(std::string("Reward icons: ") + e.what());
                }
            }
            Currencies currency = Currencies::SoftCurrency;
            bool known = false;
            // Translates the card's name back into the currency. Euro is not in this list, so a
            // Euro card ends in the warning below and is not paid.
            for (Currencies c : {Currencies::Experience, Currencies::HardCurrency,
                                 Currencies::SoftCurrency, Currencies::Books}) {
                if (CurrencyName(c) == card.id) {
                    currency = c;
                    known = true;
                }
            }
            if (!known) {
                Engine::Log::Warning("Level " + std::to_string(card.level) + ": the currency " +
                                     card.id + " is not paid");
                continue;
            }
            Price(currency, static_cast<float>(card.amount), true).Collect(1.0f);
        }
    }
}

// Destroys the card objects that still exist and ends the closing state, which lets the next
// Closed event pay again.
void LevelUpDialog::ClearCards() {
    for (auto& card : rewards) {
        if (auto* object = card.object.Get()) {
            Engine::Destroy(object);
        }
    }
    rewards.clear();
    isClosing = false;
}

Engine::Routine LevelUpDialog::ClearAfter(float seconds, int generation) {
    // The dialog may be destroyed during the wait, so after it the code goes through this
    // reference and does not touch members directly.
    Engine::Ref<LevelUpDialog> self(this);
    co_await Engine::WaitForSeconds{seconds};
    auto* dialog = self.Get();
    // If the wait began with generation 2 and a level-up has since raised it to 3, the list now
    // holds new cards that must not be cleared.
    if (dialog == nullptr || dialog->clearGeneration != generation) {
        co_return;  // finished early by a new level-up
    }
    dialog->ClearCards();
    // A dialog that is open again by now keeps its object active.
    if (!dialog->IsOpen()) {
        dialog->GetSceneObject().SetActive(false);
    }
}

// Gives the objects in list order, unlocks before rewards. An entry is null when its card was
// never created or is already gone, so callers must check.
std::vector<Engine::SceneObject*> LevelUpDialog::Cards() const {
    std::vector<Engine::SceneObject*> cards;
    for (const auto& card : rewards) {
        cards.push_back(card.object.Get());
    }
    return cards;
}

}  // namespace QueloHospitalMobile::UI
