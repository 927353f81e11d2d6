/*
 * Mirrors the save store's unsaved state in two icons, of which one is meant to be visible at a
 * time. OnUpdate polls the store and calls Show only when the state differs from the remembered
 * one; OnCreate calls it too, so a new indicator starts with the last known state.
 */
#include "ui/SaveControlHandler.h"

#include "engine/reset/ResetList.h"
#include "engine/ui/Image.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"

namespace {
// What this file keeps for the whole run goes back to its start when the game is torn down.
const Engine::JoinReset joined([] {
    SaveControlHandler::dirty = false;
    SaveControlHandler::dirtyImg = {};
    SaveControlHandler::cleanImg = {};
});
}  // namespace

namespace {

Engine::SceneObject* FindImage(const Engine::Component& root, std::string_view name) {
    auto* image = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Image>(&root, name);
    return image != nullptr ? &image->GetSceneObject() : nullptr;
}

}  // namespace

void SaveControlHandler::OnCreate() {
    UIItem::OnCreate();
    // A living image found by an earlier indicator is kept; the search runs only when the shared
    // reference is empty.
    if (!dirtyImg) {
        dirtyImg = FindImage(*this, "img_DirtyIcon");
    }
    if (!cleanImg) {
        cleanImg = FindImage(*this, "img_CleanIcon");
    }
    Show();
}

void SaveControlHandler::OnUpdate() {
    const auto* store = SaveHandler::Module();
    if (store != nullptr && store->IsDirty() != dirty) {
        dirty = store->IsDirty();
        Show();
    }
}

void SaveControlHandler::Show() {
    if (auto* image = dirtyImg.Get()) {
        image->SetActive(dirty);
    }
    if (auto* image = cleanImg.Get()) {
        image->SetActive(!dirty);
    }
}
