#include "ui/Dialog.h"

#include "core/input/PlayerInputEvent.h"
#include "engine/core/SceneObject.h"
#include "engine/reset/ResetList.h"
#include "ui/DialogContainer.h"

#include <algorithm>

namespace QueloHospitalMobile::UI {

void Dialog::OnCreate() {
    UIItem::OnCreate();
    DialogContainer::Instance().Register(*this);
}

void Dialog::OnDestroy() {
    DialogContainer::Instance().Unregister(*this);
}

void Dialog::Open() {
    if (isOpen) {
        return;
    }
    GetSceneObject().SetActive(true);
    Events::PlayerInputEvent::EnableAll(false);
    isOpen = true;
    Opened.Raise(*this);
}

void Dialog::Close() {
    if (!isOpen) {
        return;
    }
    isOpen = false;
    GetSceneObject().SetActive(false);
    Closed.Raise(*this);
    DialogContainer::Instance().OnDialogClosed();
}

DialogContainer& DialogContainer::Instance() {
    static Engine::Single<DialogContainer> instance;
    return instance.Get();
}

void DialogContainer::Register(Dialog& dialog) {
    Engine::Ref<Dialog> ref(&dialog);
    if (std::find(dialogs.begin(), dialogs.end(), ref) == dialogs.end()) {
        dialogs.push_back(ref);
    }
}

void DialogContainer::Unregister(Dialog& dialog) {
    std::erase_if(dialogs, [&](const Engine::Ref<Dialog>& r) { return r.Get() == &dialog || !r; });
}

bool DialogContainer::IsDialogOpen() const {
    return std::any_of(dialogs.begin(), dialogs.end(),
                       [](const Engine::Ref<Dialog>& r) { return r && r->IsOpen(); });
}

void DialogContainer::OnDialogClosed() {
    if (!IsDialogOpen()) {
        Events::PlayerInputEvent::EnableAll(true);
    }
}

}  // namespace QueloHospitalMobile::UI
