// The pharmacist's place, look and status interface in the scene.
#include "characters/Pharmacist.h"

#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/scene/HospitalRoom.h"

#include <map>
#include <stdexcept>

namespace NonPlayerCharacter {

namespace {

constexpr const char* kCanvas = "Prefabs/IngameUI/Staff/canvas_PharmacistUI";

/// Her spot (x, z) in each pharmacy kind, for a room on the left.
const std::map<std::string, std::pair<float, float>>& Positions() {
    // The table is built on the first call and kept from then on. It holds no height, because
    // SetPosition takes that from the room.
    static const std::map<std::string, std::pair<float, float>> positions{
        {"pharmacy_01", {-12.16f, 0.36f}},  {"pharmacy_02", {-11.36f, 0.44f}},
        {"pharmacy_03", {-14.52f, 0.0f}},   {"pharmacy_04", {-11.61f, 1.09f}},
        {"pharmacy_05", {-10.88f, 0.86f}},  {"pharmacy_06", {-12.07f, 0.85f}},
        {"pharmacy_07", {-12.10f, -0.77f}},
    };
    return positions;
}

// Searches depth first and counts the root itself as a candidate, so with several objects of one
// name the first in child order wins. The result is null when nothing matches, and callers must
// check for it.
Engine::SceneObject* Named(Engine::SceneObject& root, std::string_view name) {
    if (root.Name() == name) {
        return &root;
    }
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        if (Engine::SceneObject* found = Named(root.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

QueloHospitalMobile::Hospital::HospitalRoom* Pharmacist::Room() const {
    return room.Get();
}

// The reference is stored before anything else because SetPosition and CreateCanvas read the room
// from the member, not from an argument. With null or a room without a record, only the reference
// changes, and place, skin and canvas stay as they were.
void Pharmacist::SetRoom(QueloHospitalMobile::Hospital::HospitalRoom* value) {
    room = Engine::Ref<QueloHospitalMobile::Hospital::HospitalRoom>(value);
    if (value == nullptr || !value->Data()) {
        return;
    }
    // SetPosition throws for a room id outside the table. Catching it here lets the skin,
    // animation and canvas still be set up.
    try {
        SetPosition();
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);  // she keeps the template's place
    }
    const auto& record = *value->Data();
    pharmacy = record.RoomId();
    if (auto* body = GetSceneObject().GetComponentInChildren<Engine::SkeletonAnimation>(true)) {
        body->initialSkinName = record.Producer();
        body->Initialize(true);
        std::string animation = pharmacy;
        // The animations use a shorter prefix than the room ids: "pharmacy_04" becomes
        // "pharma_04". The 9 is the length of "pharmacy_" and must change along with it.
        if (const auto at = animation.find("pharmacy_"); at != std::string::npos) {
            animation.replace(at, 9, "pharma_");
        }
        if (body->HasAnimation(animation)) {
            body->SetAnimation(0, animation, true);
        }
    }
    CreateCanvas();
}

void Pharmacist::SetPosition() {
    auto* target = room.Get();
    if (target == nullptr || !target->Data()) {
        return;
    }
    const std::string& id = target->Data()->RoomId();
    const auto spot = Positions().find(id);
    if (spot == Positions().end()) {
        throw std::invalid_argument("Unable to find position for " + id + " (identifier)");
    }
    // A room on the right mirrors the spot, so the -12.16 of "pharmacy_01" becomes 12.16 there
    // while z stays the same.
    const float x = target->Data()->IsRight() ? -spot->second.first : spot->second.first;
    GetTransform().SetLocalPosition(
        Engine::Vector3(x, target->GetTransform().Position().y, spot->second.second));
}

void Pharmacist::CreateCanvas() {
    // The canvas is made once and reused when SetRoom runs again. Without a valid template the
    // method ends here, before any state or listener is set.
    if (!canvas) {
        const Engine::Template source = PrefabResources::Instance().Get(kCanvas);
        if (!source.Valid()) {
            return;
        }
        canvas = Engine::Ref<Engine::SceneObject>(&Engine::Instantiate(source, &GetSceneObject()));
    }
    if (Engine::SceneObject* icon = Named(GetSceneObject(), "img_RoomIcon")) {
        if (auto* image = icon->GetComponent<Engine::Image>()) {
            image->SetSprite(SpriteResources::Instance().GetRoomIcon("pharmacy_04"));
        }
    }
    SetState(States::Idle);
    auto* target = room.Get();
    // This must come after SetState, which switches the canvas on. While the room is not both
    // built and unlocked, the canvas is hidden again and waits for BuildFinished.
    if (target != nullptr && target->Data() &&
        !(target->Data()->Builded() && target->Data()->Unlocked())) {
        buildFinished = target->Data()->BuildFinished.Add(
            [this](QueloHospitalMobile::Hospital::Data::HospitalDataRoom& record) {
                ShowCanvas(record);
            });
        canvas->SetActive(false);
    }
}

// Setting a state also makes the canvas visible, so a caller that wants it hidden has to hide it
// afterwards.
void Pharmacist::SetState(States state) {
    EnableCanvas();
    if (Engine::SceneObject* work = Named(GetSceneObject(), "img_RoomIcon")) {
        work->SetActive(state == States::Work);
    }
    if (Engine::SceneObject* idle = Named(GetSceneObject(), "img_IdleIcon")) {
        idle->SetActive(state == States::Idle);
    }
}

void Pharmacist::DisableCanvas() {
    if (canvas) {
        canvas->SetActive(false);
    }
}

void Pharmacist::EnableCanvas() {
    if (canvas) {
        canvas->SetActive(true);
    }
}

void Pharmacist::ShowCanvas(QueloHospitalMobile::Hospital::Data::HospitalDataRoom& /*record*/) {
    // Emptying the connection ends the wait for BuildFinished, as the canvas needs showing just
    // once.
    buildFinished = {};
    EnableCanvas();
}

}  // namespace NonPlayerCharacter
