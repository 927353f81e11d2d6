/*
 * Turns stock and book events into entries and plays them through one sliding panel. The event
 * handlers build an entry and pass it to Arrive, which either refreshes what is on show or queues
 * it. OnUpdate takes the next entry, starts the slide in, counts the display time and starts the
 * slide out, while MoveInAndOut only works out positions. The slide must be ticked until it
 * reports rest, because both the display timer and the next entry wait for that.
 */
#include "ui/CollectibleUpdatePanel.h"

#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Upgrade.h"
#include "core/resources/SpriteResources.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/Easings.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "ui/UiSounds.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

namespace QueloHospitalMobile::UI {

namespace {

// Rounds to the nearest whole number, halves away from zero, so 2.5 gives "3".
std::string Whole(float value) {
    return std::to_string(static_cast<long long>(std::lround(value)));
}

std::string Lower(const std::string& text) {
    std::string lower = text;
    // The lambda takes an unsigned char because std::tolower is undefined for negative char
    // values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

float CollectibleUpdatePanel::CollectibleData::Progress() const {
    // An entry without a maximum gives an empty bar instead of a division by zero. Otherwise 30 of
    // 40 gives 0.75, and 50 of 40 is held at 1.
    return MaxValue == 0.0f ? 0.0f : Engine::Mathf::Clamp01(Value / MaxValue);
}

// Tick always starts from the fixed end position, not from where the panel is, so call this only
// at rest; in the middle of a slide the panel would jump.
void CollectibleUpdatePanel::MoveInAndOut::ILikeToMoveItIn() {
    timer = 0.0f;
    moveIn = true;
    moveOut = false;
    UiSounds::Play(UiSounds::Sounds::CollectiblePanelIn);
}

void CollectibleUpdatePanel::MoveInAndOut::ILikeToMoveItOut() {
    timer = 0.0f;
    moveIn = false;
    moveOut = true;
    UiSounds::Play(UiSounds::Sounds::CollectiblePanelOut);
}

// The position is worked out before the timer advances, so the first tick still shows the starting
// point. With ticks of 0.25 s, the first eases at t = 0 and the second at t = 0.5; the second also
// brings the timer to 0.5 and ends the slide.
void CollectibleUpdatePanel::MoveInAndOut::Tick(float deltaTime) {
    const float t = timer / duration;
    const auto lerp = [](Engine::Vector2 a, Engine::Vector2 b, float w) {
        return Engine::Vector2{Engine::Mathf::LerpUnclamped(a.x, b.x, w),
                               Engine::Mathf::LerpUnclamped(a.y, b.y, w)};
    };
    if (moveIn) {
        current = lerp(movedOutPosition, movedInPosition, Easings::EaseIn(t, EasingTypes::Cubic));
    } else if (moveOut) {
        current = lerp(movedInPosition, movedOutPosition, Easings::EaseOut(t, EasingTypes::Cubic));
    } else {
        return;
    }
    timer += deltaTime;
    if (timer >= duration) {
        // The exact end position is stored because IsIn and IsOut compare with ==; a nearly
        // reached end would leave the queue waiting forever. It has to be chosen before moveIn is
        // cleared.
        current = moveIn ? movedInPosition : movedOutPosition;
        moveIn = moveOut = false;
    }
}

void CollectibleUpdatePanel::OnCreate() {
    UIItem::OnCreate();
    SetPosition(move.Current());
    auto& medicines = Medicine::Medicines::Instance();
    const auto onMedicine = [this](const std::shared_ptr<Medicine::MedicineData>&) {
        auto* game = Game::Current();
        if (game == nullptr) {
            return;
        }
        // The capacity is looked up at each event, so a change of inventory level shows with the
        // next arrival.
        const auto upgrade = Prototype::PrototypesExtension::GetInventoryUpgradeForLevel(
            Prototype::Prototypes::Instance(), game->Player().InventoryLevel());
        if (upgrade == nullptr) {
            return;
        }
        OnCollectMedicine(Medicine::Medicines::Instance().CollectedCount(), upgrade->Capacity());
    };
    Listen(medicines.Collect, onMedicine);
    Listen(medicines.Added, onMedicine);
    if (auto* game = Game::Current()) {
        auto& player = game->Player();
        Listen(player.RecievedCurrency, [this, &player](Currencies currency, float) {
            if (currency == Currencies::Books) {
                // The amount carried by the event is ignored, as the panel shows the total owned.
                OnCollectedBooks(player.Get(Currencies::Books));
            }
        });
    }
}

void CollectibleUpdatePanel::OnCollectMedicine(int collectedCount, int capacity) {
    auto entry = std::make_shared<CollectibleData>();
    entry->Value = static_cast<float>(collectedCount);
    entry->MinValue = 0.0f;
    entry->MaxValue = static_cast<float>(capacity);
    entry->Type = "Inventory";
    Arrive(std::move(entry));
}

void CollectibleUpdatePanel::OnCollectedBooks(int books) {
    auto entry = std::make_shared<CollectibleData>();
    entry->Value = static_cast<float>(books);
    // Equal minimum and maximum make WriteText print the count alone, and a maximum of 1 fills the
    // bar from the first book on.
    entry->MinValue = 1.0f;
    entry->MaxValue = 1.0f;
    entry->Type = "Books";
    Arrive(std::move(entry));
}

void CollectibleUpdatePanel::Arrive(std::shared_ptr<CollectibleData> entry) {
    // Once the slide out begins, OnUpdate has already released current, so an arrival of the same
    // kind is queued and brings the panel back in afterwards.
    if (current != nullptr && current->Type == entry->Type && !move.MovingOut()) {
        *current = *entry;
        Setup(*current);
        // The refreshed entry gets its full display time again.
        timer = 0.0f;
        return;
    }
    // Overwriting in place keeps the entry's turn and holds the queue to one entry for each type.
    for (auto& queued : queue) {
        if (queued->Type == entry->Type) {
            *queued = *entry;
            return;
        }
    }
    queue.push_back(std::move(entry));
}

void CollectibleUpdatePanel::Setup(const CollectibleData& data) {
    if (auto* icon = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(
            this, "img_TypeIcon")) {
        try {
            icon->SetSprite(SpriteResources::Instance().Get(std::string_view(Lower(data.Type))));
        } catch (const std::exception&) {
            // The panel shows its text and bar without the icon.
        }
    }
    if (auto* bar = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Slider>(
            this, "slider_Statusbar")) {
        // Set without notifying, so listeners to the slider do not take this for user input.
        bar->SetValueWithoutNotify(data.Progress());
    }
    WriteText(data);
}

void CollectibleUpdatePanel::WriteText(const CollectibleData& data) {
    if (auto* text = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(
            this, "txt_Progress")) {
        // 12 of 40 medicines reads "12/40", while 7 books read "7".
        text->SetText(data.MinValue != data.MaxValue
                          ? Whole(data.Value) + "/" + Whole(data.MaxValue)
                          : Whole(data.Value));
    }
}

void CollectibleUpdatePanel::OnUpdate() {
    // The next entry waits until the slide out has fully ended, since current is already null
    // while the panel is still leaving.
    if (current == nullptr && !queue.empty() && move.IsOut()) {
        current = queue.front();
        queue.pop_front();
        Setup(*current);
        timer = 0.0f;
        wasDisplayed = false;
        move.ILikeToMoveItIn();
    }
    if (current == nullptr && !move.IsMoving()) {
        return;  // at rest, out of sight
    }
    SetPosition(move.Current());
    if (move.IsMoving()) {
        move.Tick(Engine::Time::DeltaTime());
        SetPosition(move.Current());
        // Leaving here keeps the display timer still during a slide, so the three seconds count
        // only while the panel rests in place.
        return;
    }
    timer += Engine::Time::DeltaTime();
    if (timer >= displayDuration && !wasDisplayed) {
        timer = 0.0f;
        wasDisplayed = true;
        move.ILikeToMoveItOut();
        // Releasing the entry now does not stop the slide: the early return above also checks
        // IsMoving, so later frames keep ticking it.
        current = nullptr;
    }
}

}  // namespace QueloHospitalMobile::UI
