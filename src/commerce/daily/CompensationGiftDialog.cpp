/*
 * Works out a gift of doctors, books and medicines, lists it in a dialog and credits it when the
 * player collects. Setup fills three reward vectors and builds the rows from them, and
 * OnClickedCollect credits those same vectors, so the list and the grant come from one
 * calculation. The entitlement and the receipt are kept under two separate keys of the save store.
 * InitializeCustom has to find the list container before Setup can show rows.
 */
#include "commerce/daily/CompensationGiftDialog.h"

#include "characters/NPCFactory.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/Attribute.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "commerce/purchases/RewardCredit.h"
#include "core/language/LanguageLoader.h"
#include "core/language/LanguageRefresher.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/MedicineQuality.h"
#include "core/prototypes/Prototypes.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "core/statistics/GameLogger.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/Controller.h"
#include "tutorial/Tutorials.h"
#include "ui/VerticalList.h"

#include <cmath>
#include <map>
#include <string>

namespace QueloHospitalMobile::UI {

namespace {

constexpr int kBooksPerDoctor = 10;
constexpr int kDoctorLevel = 7;

// Does nothing when the row has no text of that name, so a template may leave it out.
void SetPlain(const Engine::Component& root, std::string_view name, const std::string& value) {
    if (auto* text = Below<Engine::Text>(root, name)) {
        Language::ShowPlainText(text->GetSceneObject(), value);
    }
}

// Null means either that there is no controller or that no hospital is active.
Hospital::Hospital* Tower() {
    auto* towers = Hospital::HospitalController::Instance();
    return towers != nullptr ? towers->Active() : nullptr;
}

}  // namespace

// Answers false without writing anything until the store is loaded, so the entitlement is not
// derived from a game that has not been read. The first call after that stores whether the
// training has been played, and later calls return the stored value. A player stored as false
// therefore stays false, even after finishing the training.
bool CompensationGiftDialog::CheckForCompensation() {
    auto* store = SaveHandler::Module();
    if (store == nullptr || !store->IsLoaded()) {
        return false;
    }
    if (!store->ContainsKey(kEntitledKey)) {
        store->Set<bool>(kEntitledKey,
                         Tutorial::Controller::Instance().HasPlayed(Tutorial::Tutorials::Training));
    }
    return store->Get<bool>(kEntitledKey, false);
}

void CompensationGiftDialog::InitializeCustom() {
    // The dialog is made with the scene, mostly before the saved game is read: then the
    // entitlement is derived once it is (`Loaded`), not by loading the store early.
    if (auto* store = SaveHandler::Module(); store != nullptr && store->IsLoaded()) {
        entitled = CheckForCompensation();
    }
    if (auto* collect = Below<Engine::Button>(*this, "btn_Collect")) {
        collect->onClick.AddListener(*this, [this] { OnClickedCollect(); });
    }
    // A list that is already set is kept; the search by name is only the fallback.
    if (list.Get() == nullptr) {
        list = Below<VerticalList>(*this, "panel_ListContainer");
    }
}

// Does nothing while a tutorial is active. Otherwise the rows are built before the dialog opens.
void CompensationGiftDialog::OnFaccadeChanged() {
    if (Tutorial::Controller::Instance().IsActive()) {
        return;
    }
    Setup();
    Open();
}

void CompensationGiftDialog::CalculateDoctorRewards() {
    const int hired = static_cast<int>(Core::GameLogger::Get("DoctorsHire"));
    int present = 0;
    for (auto* npc : NonPlayerCharacter::NPCController::Instance().All()) {
        present += npc != nullptr && npc->HasData() && npc->Data()->IsDoctor() ? 1 : 0;
    }
    // The target is one doctor more than the hire count. With 5 hired and 4 present, 5 + 1 - 4 = 2
    // are missing, which gives 2 doctors and 2 * 10 = 20 books. With 6 or more present, neither
    // doctors nor books are added.
    const int missing = hired + 1 - present;
    if (missing < 1) {
        return;
    }
    for (int i = 0; i < missing; ++i) {
        const auto gender = Engine::Random::Value() <= 0.5f ? NPCGenders::Male : NPCGenders::Female;
        auto doctor = NonPlayerCharacter::NPCFactory::CreateDoctorData(gender, "", false);
        for (const auto& attribute : doctor->Attributes()) {
            attribute->Upgrade();
            attribute->Upgrade();
        }
        doctor->PreSetLevel(kDoctorLevel);
        doctorRewards.push_back(std::move(doctor));
    }
    priceRewards.emplace_back(Currencies::Books, static_cast<float>(missing * kBooksPerDoctor),
                              true);
}

void CompensationGiftDialog::CalculateMedicineRewards() {
    auto* tower = Tower();
    if (tower == nullptr) {
        return;
    }
    const auto quality = Rewards::BestMedicineQuality();
    // Each treatment room id in order of first appearance: 2 units, 4 once it is met again.
    std::vector<std::string> order;
    // The map iterates by id, not by appearance, which is why the ids are also kept in a vector.
    std::map<std::string, int> units;
    for (auto* room : tower->Rooms()) {
        const auto& data = room != nullptr ? room->Data() : nullptr;
        if (data == nullptr || !data->IsTreatment() || data->IsSpecialTreatment() ||
            data->IsIntensiveCareUnit()) {
            continue;
        }
        // An id that is already in the map is left alone and reported as not new, and its units
        // are then set, not added to. Rooms A, B, A, A give 4 units for A and 2 for B.
        const auto [it, first] = units.emplace(data->RoomId(), 2);
        if (first) {
            order.push_back(data->RoomId());
        } else {
            it->second = 4;
        }
    }
    if (quality == nullptr) {
        return;
    }
    for (const auto& id : order) {
        const auto medicine =
            Prototype::Prototypes::Instance().Get<Prototype::Medicine>("med_" + id);
        if (medicine == nullptr) {
            continue;
        }
        // The index operator adds no entry here, because the vector holds only ids that were put
        // into the map.
        medicineRewards.push_back(
            std::make_shared<Medicine::MedicineData>(0, medicine, quality, units[id]));
    }
}

void CompensationGiftDialog::Setup() {
    // Worked out afresh each time: a second set-up lists (and grants) the gift once, not twice.
    doctorRewards.clear();
    priceRewards.clear();
    medicineRewards.clear();
    CalculateDoctorRewards();
    CalculateMedicineRewards();
    // The rewards are already worked out at this point; a missing container only means that no
    // rows are built.
    auto* rows = list.Get();
    if (rows == nullptr) {
        Engine::Log::Warning("[CompensationGiftDialog: no panel_ListContainer]");
        return;
    }
    rows->Clear();
    auto& templates = PrefabResources::Instance();
    // Callers must test the result: it is null when the template is missing, and also when the
    // made object carries no RegularItem.
    const auto addRow = [&](const char* path) -> RegularItem* {
        const auto prefab = templates.Get(path);
        if (!prefab.Valid()) {
            Engine::Log::Warning(std::string("[CompensationGiftDialog: no template ") + path + "]");
            return nullptr;
        }
        auto& made = Engine::Instantiate(prefab, &rows->GetSceneObject());
        auto* row = made.GetComponent<RegularItem>();
        if (row != nullptr) {
            rows->Add(*row);
        }
        return row;
    };
    if (!doctorRewards.empty()) {
        if (auto* row = addRow(kDoctorTemplate)) {
            SetPlain(*row, "txt_Amount", std::to_string(doctorRewards.size()) + "x");
        }
        // One row stands for all doctors, and one for their books, which are added only together
        // with doctors. Three doctors show as "3x" and "30x".
        int books = 0;
        for (const auto& price : priceRewards) {
            books += price.Currency() == Currencies::Books ? static_cast<int>(price.Value()) : 0;
        }
        if (auto* row = addRow(kBookTemplate)) {
            SetPlain(*row, "txt_Amount", std::to_string(books) + "x");
        }
    }
    for (const auto& medicine : medicineRewards) {
        auto* row = addRow(kMedicineTemplate);
        if (row == nullptr) {
            continue;
        }
        // The prototype's room picks both the translated name and the icon. Without a sprite the
        // template's own image stays.
        const std::string& room = medicine->Prototype()->Room();
        SetPlain(*row, "txt_MedicineName",
                 Language::LanguageLoader::Instance().GetTranslation("med_" + room));
        SetPlain(*row, "txt_Amount", std::to_string(medicine->Amount()) + "x");
        if (auto* icon = Below<Engine::Image>(*row, "img_IconMedicine")) {
            if (auto sprite = SpriteResources::Instance().GetMedicine(room)) {
                icon->SetSprite(std::move(sprite));
                icon->SetNativeSize();
            }
        }
    }
}

void CompensationGiftDialog::OnClickedCollect() {
    // A click that arrives once the dialog is closed credits nothing.
    if (!IsOpen()) {
        return;
    }
    Rewards::Credit(doctorRewards, priceRewards, medicineRewards);
    // Granted once: what was listed is spent.
    doctorRewards.clear();
    priceRewards.clear();
    medicineRewards.clear();
    // The receipt is written after the rewards have been credited, and the save names just this
    // key.
    if (auto* store = SaveHandler::Module()) {
        store->Set<bool>(kReceivedKey, true);
        store->Save(kReceivedKey);
    }
    Close();
    StopListening();
}

void CompensationGiftDialog::StopListening() {
    // Nothing in the game offers the gift yet, so nothing subscribes it to the facade.
    isListening = false;
}

void CompensationGiftDialog::OnDestroy() {
    StopListening();
    // The override replaces the base version, so that one has to be called by hand for the
    // dialog's own clean-up to run.
    Dialog::OnDestroy();
}

}  // namespace QueloHospitalMobile::UI
