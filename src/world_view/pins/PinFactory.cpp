/*
 * Builds pins from a table that maps each kind to a template path. Create looks at the handler on
 * the parent, lets BecomesVideo swap the kind, instantiates the template and raises Created.
 * Templates are loaded through the table rows on demand or ahead of time by the reads that
 * DeclarePictures queues, and both ways share the same cached rows until a reset drops them.
 */
#include "world_view/pins/PinFactory.h"

#include "characters/NPCRecords.h"
#include "core/game/Game.h"
#include "core/prototypes/Prototypes.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/reset/ResetList.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "hospital/processes/Processor.h"
#include "hospital/processes/Treatment.h"
#include "platform/IRewardedAds.h"
#include "tutorial/Controller.h"
#include "world_view/Pin.h"
#include "world_view/PinHandler.h"
#include "world_view/cooldown/VideoPinCooldown.h"
#include "world_view/pins/PinKinds.h"

#include <span>
#include <stdexcept>

namespace QueloHospitalMobile::Hospital::UI {

namespace {

std::vector<PinFactory::PinPrefabEntry> MakeTable() {
    const auto row = [](PinTypes type, std::string_view suffix) {
        return PinFactory::PinPrefabEntry{
            type, std::string(PinFactory::prefabPath) + std::string(suffix), {}};
    };
    // A kind must have a row here to be created; InstantiatePin throws for one that has none. The
    // suffixes are joined to prefabPath, giving for example
    // "Prefabs/IngameUI/Staff/panel_BreakPin".
    return {
        row(PinTypes::Disease, "/Patient/panel_DiseasePin"),
        row(PinTypes::Activity, "/Patient/panel_ActivityPin"),
        row(PinTypes::Enclosed, "/Patient/panel_EnclosedPin"),
        row(PinTypes::Angry, "/Patient/panel_AngryPin"),
        row(PinTypes::Power, "/Patient/panel_PowerPin"),
        row(PinTypes::Bonus, "/Patient/panel_BonusPin"),
        row(PinTypes::Video, "/Patient/panel_VideoPin"),
        row(PinTypes::BuildReady, "/Room/Pins/panel_BuildFinPin"),
        row(PinTypes::PharmaEmpty, "/Room/Pins/panel_PharmaEmptyPin"),
        row(PinTypes::PharmaReady, "/Room/Pins/panel_PharmaFinPin"),
        row(PinTypes::CabinetReady, "/Room/Pins/panel_CabinetPin"),
        row(PinTypes::Break, "/Staff/panel_BreakPin"),
    };
}

std::vector<PinFactory::PinPrefabEntry>& Table() {
    // Built on first use, so the table is ready even when another static object asks for it during
    // start-up.
    static std::vector<PinFactory::PinPrefabEntry> table = MakeTable();
    return table;
}

// A reset drops the listeners, the room counter and the loaded templates, but keeps the rows with
// their kinds and paths.
const Engine::JoinReset joined([] {
    PinFactory::Created.Clear();
    PinFactory::TowerRooms = nullptr;
    // The templates are read again by the next game.
    for (auto& entry : Table()) {
        entry.prefab = {};
    }
});

constexpr std::string_view kCloneSuffix = "(Clone)";

}  // namespace

std::vector<PinFactory::PinPrefabEntry>& PinFactory::Entries() {
    return Table();
}

const Engine::Template& PinFactory::PinPrefabEntry::GetPrefab() {
    // Only a valid template is kept. After a failure the row stays empty, so the next call tries
    // the resources again before throwing.
    if (!prefab.Valid()) {
        prefab = PrefabResources::Instance().Get(Path);
        if (!prefab.Valid()) {
            throw PinNotFound("Pin with path " + Path + " not found!");
        }
    }
    return prefab;
}

void PinFactory::DeclarePictures(std::vector<std::function<void()>>& reads) {
    for (std::size_t row = 0; row < Table().size(); ++row) {
        // The row is captured by index, not by reference, and looked up when the read runs, so
        // queuing loads nothing.
        reads.emplace_back([row] {
            // A missing template throws here and is reported by the preload.
            SpriteResources::Instance().ReadPicturesOf(Table()[row].GetPrefab());
        });
    }
    const int qualities = Prototype::Prototypes::Instance().MaximumDiseaseQuality();
    // Qualities count from 1 up to and including the maximum: with a maximum of 3, pictures 1, 2
    // and 3 are read.
    for (int quality = 1; quality <= qualities; ++quality) {
        reads.emplace_back([quality] {
            (void)SpriteResources::Instance().GetFromPath(DiseasePin::QualityPicture(quality));
        });
    }
    for (const auto& wishes : {std::span<const std::string_view>(ActivityPin::patientWishes),
                               std::span<const std::string_view>(ActivityPin::doctorWishes)}) {
        for (std::string_view wish : wishes) {
            reads.emplace_back([wish] { (void)SpriteResources::Instance().GetFromPath(wish); });
        }
    }
}

int PinFactory::MaximumVideoPins(std::size_t rooms) {
    // Adding 7 before the integer division rounds up: 8 rooms give 1, 9 give 2 and 17 give 3. No
    // rooms would give 0, which max raises to 1.
    return std::max(1, static_cast<int>((rooms + 7) / 8));
}

bool PinFactory::BecomesVideo(PinTypes kind, const PinHandler* handler) {
    if (handler == nullptr || handler->Owner() != PinHandler::Owners::Patient) {
        return false;
    }
    const NonPlayerCharacter::NPCData* record = handler->Record();
    // With no current process the cast also yields null, so an idle patient is turned down here
    // too.
    if (record == nullptr ||
        dynamic_cast<const Processes::Treatment*>(record->Processor().Current()) == nullptr) {
        return false;
    }
    auto* store = SaveHandler::Module();
    if (store == nullptr || !VideoPinCooldown::HasPassed(*store, Game::GlobalTime())) {
        return false;
    }
    // Adverts that can never be shown would leave the pin untappable.
    if (!Platform::IRewardedAds::Current().IsOn()) {
        return false;
    }
    // An unset counter is taken as zero rooms, which still allows one video pin.
    const std::size_t rooms = TowerRooms ? TowerRooms() : 0;
    if (VideoPin::Count() >= MaximumVideoPins(rooms)) {
        return false;
    }
    // Testing the kind any earlier would skip HasPassed for other kinds, and with it the storing
    // of a missing cooldown key.
    return kind == PinTypes::Activity && !Tutorial::Controller::Instance().IsActive();
}

Pin& PinFactory::InstantiatePin(PinTypes kind, Engine::Transform* parent) {
    PinPrefabEntry* entry = nullptr;
    for (auto& row : Table()) {
        if (row.Type == kind) {
            entry = &row;
            break;
        }
    }
    // An unknown kind is a caller's mistake and is reported differently from a missing template,
    // which GetPrefab throws before any object exists.
    if (entry == nullptr) {
        throw std::invalid_argument("No pin template for the kind " +
                                    std::to_string(static_cast<int>(kind)));
    }
    const Engine::Template& prefab = entry->GetPrefab();
    Engine::SceneObject& object =
        Engine::Instantiate(prefab, parent != nullptr ? &parent->GetSceneObject() : nullptr);
    std::string name = object.Name();
    // Searches from the end, so only the last suffix is removed if the text occurs more than once.
    if (const auto at = name.rfind(kCloneSuffix); at != std::string::npos) {
        name.erase(at, kCloneSuffix.size());
        object.SetName(std::move(name));
    }
    Pin* pin = object.GetComponent<Pin>();
    if (pin == nullptr) {
        // The object is already in the scene, so it is destroyed before throwing; otherwise it
        // would stay below the parent as a pin nobody holds.
        Engine::Destroy(&object);
        throw PinNotFound("Pin with path " + entry->Path + " carries no pin");
    }
    return *pin;
}

Pin& PinFactory::Create(PinTypes kind, Engine::Transform& parent) {
    // Only a handler on the parent object itself is considered. Without one, BecomesVideo refuses
    // and the requested kind is made as asked. Calling InstantiatePin directly skips both this
    // swap and the Created event.
    const PinHandler* handler = parent.GetSceneObject().GetComponent<PinHandler>();
    const PinTypes made = BecomesVideo(kind, handler) ? PinTypes::Video : kind;
    Pin& pin = InstantiatePin(made, &parent);
    Created.Raise(pin);
    return pin;
}

}  // namespace QueloHospitalMobile::Hospital::UI
