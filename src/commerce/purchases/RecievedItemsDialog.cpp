/*
 * Builds and clears the rows that show which doctors, currency amounts and medicine stacks were
 * received. The dialog's Setup has the factory instantiate a template and fill it by child name,
 * then hangs the finished row under the container panel and notes the item in the matching shown
 * list. Repeated fillings pile up in both places until the Closed event arrives for this dialog,
 * when Clear empties them together. A child missing from a row template leaves that part unfilled,
 * whereas a missing container panel makes the dialog's Setup throw.
 */
#include "commerce/purchases/RecievedItemsDialog.h"

#include "characters/doctors/DoctorData.h"
#include "core/language/LanguageRefresher.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "core/resources/Sprites.h"
#include "dialogs/doctors/DoctorProperty.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/EnumTraits.h"
#include "foundation/NumberExtension.h"
#include "hospital/pharmacy/MedicineData.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace QueloHospitalMobile::UI {

namespace {

/// A text as it is, with no translation put back over it.
void SetPlain(Engine::SceneObject* object, std::string text) {
    if (object != nullptr) {
        Language::ShowPlainText(*object, std::move(text));
    }
}

// Handles the object's own images, then recurses into its children, so images at any depth below
// the row stop being raycast targets.
void StopCatchingTaps(Engine::SceneObject& object) {
    std::vector<Engine::Image*> images;
    object.GetComponents(images);
    for (auto* image : images) {
        image->SetRaycastTarget(false);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        StopCatchingTaps(object.GetChild(i));
    }
}

// Both failures end in null, so callers test the result before setting the row up. The new object
// has no parent yet; whoever receives the row must place it.
RecievedItem* Make(const char* path) {
    const auto prefab = PrefabResources::Instance().Get(path);
    if (!prefab.Valid()) {
        Engine::Log::Error(std::string("RecievedItem: no template ") + path);
        return nullptr;
    }
    auto& made = Engine::Instantiate(prefab);
    auto* row = made.GetComponent<RecievedItem>();
    if (row == nullptr) {
        Engine::Log::Error(std::string("RecievedItem: the template ") + path + " has no row");
        // The instance exists by now and the caller gets only null, so it has to be destroyed here
        // or it would be left behind without an owner.
        Engine::Destroy(&made);
    }
    return row;
}

}  // namespace

void RecievedItem::OnCreate() {
    UIItem::OnCreate();
    StopCatchingTaps(GetSceneObject());
}

RecievedItem* RecievedItem::Factory::Create(const Price& price) {
    auto* row = Make(smallItemPath);
    if (row != nullptr) {
        row->Setup(price);
    }
    return row;
}

RecievedItem* RecievedItem::Factory::Create(
    const std::shared_ptr<Medicine::MedicineData>& medicine) {
    auto* row = Make(smallItemPath);
    if (row != nullptr) {
        row->Setup(medicine);
    }
    return row;
}

RecievedItem* RecievedItem::Factory::Create(
    const std::shared_ptr<NonPlayerCharacter::DoctorData>& doctor) {
    auto* row = Make(wideItemPath);
    if (row != nullptr) {
        row->Setup(doctor);
    }
    return row;
}

// A null record returns before anything is touched, leaving the row as the template made it.
void RecievedItem::Setup(const std::shared_ptr<NonPlayerCharacter::DoctorData>& record) {
    if (record == nullptr) {
        return;
    }
    // The property widgets below are given raw attribute pointers, so the row shares ownership of
    // the record to keep it alive while they are shown.
    doctor = record;
    SetPlain(ObjectBelow(*this, "txt_Name"), "Dr." + record->Name());
    if (auto* portrait = Below<Engine::Image>(*this, "img_DoctorPortrait")) {
        portrait->SetSprite(SpriteResources::Instance().GetAvatar(*record));
    }
    auto* attributes = ObjectBelow(*this, "panel_Attributes");
    for (const auto& attribute : record->Attributes()) {
        auto* widget = DoctorPropertyFactory::Create(attribute.get(), true);
        if (widget != nullptr && attributes != nullptr) {
            widget->GetSceneObject().SetParent(attributes, true);
        }
    }
}

void RecievedItem::Setup(const Price& price) {
    if (auto* icon = ObjectBelow(*this, "img_Currency")) {
        // Currency and medicine rows come from the same small template, so each Setup switches on
        // the part it needs.
        icon->SetActive(true);
        if (auto* image = icon->GetComponent<Engine::Image>()) {
            // The picture is found by the enumerator's name, so renaming a currency also changes
            // which sprite is asked for.
            image->SetSprite(SpriteResources::Instance().Get(EnumName(price.Currency())));
        }
    }
    SetAmount(price.Value());
}

void RecievedItem::Setup(const std::shared_ptr<Medicine::MedicineData>& stack) {
    if (stack == nullptr) {
        return;
    }
    medicine = stack;
    auto& sprites = SpriteResources::Instance();
    auto* panel = ObjectBelow(*this, "panel_Medicine");
    if (panel != nullptr) {
        panel->SetActive(true);
    }
    if (auto* picture = Below<Engine::Image>(*this, "img_Medicine")) {
        // A stack without a prototype looks up an empty id rather than dereferencing null.
        auto sprite = sprites.GetMedicine(stack->Prototype() != nullptr ? stack->Prototype()->Id()
                                                                        : std::string());
        if (sprite != nullptr) {
            if (auto* rect = picture->GetSceneObject().GetComponent<Engine::RectTransform>()) {
                // The size has to be read before the sprite is moved into the picture below,
                // because the local pointer is given up there. Without a sprite the template's
                // size stays.
                rect->SetSizeDelta({sprite->GetRect().width, sprite->GetRect().height});
            }
        }
        picture->SetSprite(std::move(sprite));
    }
    const auto& quality = stack->Quality();
    // A missing quality counts as 0, which hides the quality mark further down.
    const int value = quality != nullptr ? quality->Value() : 0;
    // For the best quality, or when none is known, the panel keeps the background the template
    // gave it.
    if (quality != nullptr && !quality->IsBest() && panel != nullptr) {
        if (auto* background = panel->GetComponent<Engine::Image>()) {
            background->SetSprite(sprites.Get(Sprites::MedicineBackgroundAvailable));
        }
    }
    if (auto* mark = ObjectBelow(*this, "img_Quality")) {
        mark->SetActive(value != 0);
        if (value != 0) {
            if (auto* image = mark->GetComponent<Engine::Image>()) {
                // The mark is chosen by its numeric position in Sprites: quality 1 takes entry 6
                // and quality 3 takes entry 8. Inserting or reordering entries in that enum
                // therefore changes the marks shown here.
                image->SetSprite(sprites.Get(static_cast<Sprites>(5 + value)));
            }
        }
    }
    SetAmount(static_cast<float>(stack->Amount()));
}

void RecievedItem::SetAmount(float amount) {
    SetPlain(ObjectBelow(*this, "txt_Amount"), NumberExtension::ToCurrency(amount));
}

void RecievedItemsDialog::InitializeCustom() {
    if (auto* ok = Below<Engine::Button>(*this, "btn_Ok")) {
        ok->onClick.AddListener(*this, [this] { OnOk(); });
    }
    // The event passes the dialog that closed, and the comparison keeps another dialog's closing
    // from emptying this one. Clearing hangs on the event rather than on OnOk, so a close that
    // bypasses the button but raises Closed also clears the rows.
    closed = Dialog::Closed.Add([this](Dialog& dialog) {
        if (&dialog == this) {
            Clear();
        }
    });
}

Engine::SceneObject* RecievedItemsDialog::Container() const {
    return ObjectBelow(*this, "panel_RecievedItems");
}

void RecievedItemsDialog::Add(RecievedItem* row, Engine::SceneObject& container) {
    if (row != nullptr) {
        row->GetSceneObject().SetParent(&container, false);
    }
}

// The container is checked before the loops, so a throw leaves the shown lists unchanged too. The
// three loops fix the row order: one doctor, two prices and one medicine give the doctor first,
// the prices second and third, and the medicine fourth.
void RecievedItemsDialog::Setup(const Doctors& doctors, const std::vector<Price>& prices,
                                const Medicines& medicines) {
    auto* container = Container();
    if (container == nullptr) {
        throw std::invalid_argument("Unable to find items container panel!");
    }
    for (const auto& doctor : doctors) {
        if (doctor != nullptr) {
            Add(RecievedItem::Factory::Create(doctor), *container);
            // The item is recorded even when the factory returned null and Add skipped the row, so
            // the shown lists can hold more entries than Rows returns.
            shownDoctors.push_back(doctor);
        }
    }
    for (const auto& price : prices) {
        Add(RecievedItem::Factory::Create(price), *container);
        shownPrices.push_back(price);
    }
    for (const auto& medicine : medicines) {
        if (medicine != nullptr) {
            Add(RecievedItem::Factory::Create(medicine), *container);
            shownMedicines.push_back(medicine);
        }
    }
}

void RecievedItemsDialog::OnOk() {
    Close();
}

// Reads the container's children afresh instead of keeping a second list. The active check leaves
// out rows that Clear has hidden but that still exist until the frame ends.
std::vector<RecievedItem*> RecievedItemsDialog::Rows() const {
    std::vector<RecievedItem*> rows;
    if (auto* container = Container()) {
        for (std::size_t i = 0; i < container->ChildCount(); ++i) {
            auto& child = container->GetChild(i);
            if (auto* row = child.GetComponent<RecievedItem>();
                row != nullptr && child.ActiveSelf()) {
                rows.push_back(row);
            }
        }
    }
    return rows;
}

// The lists are emptied before the container is looked up, so they are reset even when the panel
// is missing.
void RecievedItemsDialog::Clear() {
    shownDoctors.clear();
    shownPrices.clear();
    shownMedicines.clear();
    auto* container = Container();
    if (container == nullptr) {
        return;
    }
    // The children are collected first, so the loop that destroys them does not depend on indices
    // into a child list that may change meanwhile.
    std::vector<Engine::SceneObject*> old;
    for (std::size_t i = 0; i < container->ChildCount(); ++i) {
        old.push_back(&container->GetChild(i));
    }
    for (auto* row : old) {
        // Gone at the end of the frame; hidden at once, no longer listed.
        row->SetActive(false);
        Engine::Destroy(row);
    }
}

}  // namespace QueloHospitalMobile::UI
