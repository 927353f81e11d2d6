#include "world_view/widgets/RoomSwapUI.h"

#include "core/prototypes/Room.h"
#include "core/resources/SpriteResources.h"
#include "core/sound/SoundManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/HospitalRoom.h"
#include "world_view/widgets/WidgetParts.h"

#include <cstddef>

namespace QueloHospitalMobile::Hospital::UI {

namespace {

namespace Parts = WidgetParts;
using Swap = HospitalRoom::Swap;

void Play(SoundManager::Sounds sound) {
    if (SoundManager* sounds = SoundManager::TryInstance()) {
        sounds->InvokeSoundMultiple(sound);
    }
}

}  // namespace

void RoomSwapUI::ResetShared() {
    selectedSprite.reset();
    standardSprite.reset();
    current = nullptr;
    ungreying.Disconnect();
    greyed.clear();
}

void RoomSwapUI::EnableGreyed() {
    // Only a greyed button has anything to undo: the others are tappable and white already.
    for (std::size_t i = 0; i < greyed.size(); ++i) {
        greyed[i]->EnableButton();
    }
    greyed.clear();
}

void RoomSwapUI::OnCreate() {
    UIItem::OnCreate();
    Prepare();
}

void RoomSwapUI::Prepare() {
    if (prepared) {
        return;
    }
    prepared = true;
    roomIcon = Parts::Find<Engine::Image>(*this, "img_RoomIcon");
    coloredBackground = Parts::Find<Engine::Image>(*this, "img_SelectedColor");
    select = Parts::Find<Engine::Button>(*this, "btn_Select");
    if (select != nullptr) {
        select->onClick.AddListener(*this, [this] { OnClickedSelect(); });
        face = select->GetSceneObject().GetComponent<Engine::Image>();
        // Named once, so that greying and un-greying do not look the face up among the
        // button's components each time.
        if (face != nullptr) {
            select->SetTargetGraphic(face);
        }
    }
    group = &Parts::GroupOf(*this);
    auto& sprites = SpriteResources::Instance();
    if (!selectedSprite) {
        selectedSprite = sprites.GetFromPath("Art/Buttons/btn_SquareBigGreenPressed");
    }
    if (!standardSprite) {
        standardSprite = sprites.GetFromPath("Art/Buttons/btn_SquareBigGreenDefault");
    }
    // The face's picture is the button's normal one: the button's own changes of state (pressed,
    // released, tappable again) show whatever look the swap mode gave it, and the standard look
    // is one copy of the picture instead of two traded on every swap.
    if (select != nullptr && face != nullptr && standardSprite) {
        select->normalSprite = standardSprite;
        face->SetSprite(standardSprite);
    }
    connections.push_back(Swap::Enabled.Add([this] { Open(); }));
    connections.push_back(Swap::Disabled.Add([this] { Close(); }));
    connections.push_back(Swap::FinishedSelection.Add([this] { DisableButton(); }));
    // `Selected` makes every button tappable again: one handler for all of them reaches the
    // buttons the second choice greyed, instead of every room's button on each choice.
    if (!ungreying.Connected()) {
        ungreying = Swap::Selected.Add([] { EnableGreyed(); });
    }
}

void RoomSwapUI::SetIconX(float x) {
    if (roomIcon != nullptr) {
        if (auto* rect = roomIcon->GetSceneObject().GetComponent<Engine::RectTransform>()) {
            rect->SetAnchoredPosition({x, kIconY});
        }
    }
}

void RoomSwapUI::Setup(HospitalRoom* room) {
    Prepare();
    if (room == nullptr) {
        return;
    }
    if (!hasBeenSetup) {
        parent = room;
        if (room->Data() != nullptr && !room->Data()->IsEmpty() && room->Entry() != nullptr) {
            if (roomIcon != nullptr) {
                roomIcon->SetSprite(SpriteResources::Instance().GetFromPath("Art/RoomIcons/icon_" +
                                                                            room->Entry()->Id()));
            }
            if (room->Data()->IsLeft()) {
                SetIconX(kLeftIconX);
                isFlipped = true;
            }
        }
        hasBeenSetup = true;
    }
    swapped = parent->Swapped.Add([this](HospitalRoom& trigger) { OnSwapped(trigger); });
    Close();
}

void RoomSwapUI::ShowLook(bool chosen) {
    look = chosen ? Look::Chosen : Look::Standard;
    if (coloredBackground != nullptr) {
        coloredBackground->SetColor(chosen ? selectedColor : standardColor);
    }
    const std::shared_ptr<Engine::Sprite>& picture = chosen ? selectedSprite : standardSprite;
    if (select != nullptr && picture) {
        select->normalSprite = picture;
    }
    if (face != nullptr) {
        face->SetSprite(picture);
    }
}

void RoomSwapUI::Open() {
    group->SetBlocksRaycasts(true);
    group->SetAlpha(1.0f);
    // Every button opens in the standard look; most are in it already, from the last round's
    // end, and are left untouched.
    if (look != Look::Standard) {
        ShowLook(false);
    }
    isOpen = true;
    isSelected = false;
}

void RoomSwapUI::Close() {
    group->SetBlocksRaycasts(false);
    group->SetAlpha(0.0f);
    // A room still chosen when the mode ends is left in the standard look, unseen, as the next
    // round opens it.
    if (look == Look::Chosen) {
        ShowLook(false);
    }
    isOpen = false;
}

void RoomSwapUI::OnClickedSelect() {
    current = this;
    isSelected = Swap::SelectRoom(parent);
    ShowLook(isSelected);
    Play(isSelected ? SoundManager::Sounds::PatientFit : SoundManager::Sounds::PatientDoesntFit);
}

void RoomSwapUI::EnableButton() {
    if (select == nullptr) {
        return;
    }
    isGreyed = false;
    select->SetInteractable(true);
    if (face != nullptr) {
        face->SetColor(Engine::Color::White());
    }
}

void RoomSwapUI::DisableButton() {
    // The button that chose the second room hears this before its own answer: it stays
    // tappable as the one tapped last.
    if (select == nullptr || isSelected || current == this) {
        return;
    }
    select->SetInteractable(false);
    if (face != nullptr) {
        face->SetColor(greyedColor);
    }
    if (!isGreyed) {
        isGreyed = true;
        greyed.push_back(this);
    }
}

void RoomSwapUI::OnSwapped(HospitalRoom& trigger) {
    if (&trigger != parent || parent->Data() == nullptr) {
        return;
    }
    const bool left = parent->Data()->IsLeft();
    if (left && !isFlipped) {
        SetIconX(kLeftIconX);
        isFlipped = true;
    } else if (!left && isFlipped) {
        SetIconX(kRightIconX);
        isFlipped = false;
    }
}

void RoomSwapUI::OnDestroy() {
    UIItem::OnDestroy();
    if (current == this) {
        current = nullptr;
    }
    std::erase(greyed, this);
    connections.clear();
    swapped.Disconnect();
}

}  // namespace QueloHospitalMobile::Hospital::UI
