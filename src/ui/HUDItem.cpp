/*
 * Sets up a HUD item when its object is created and then adds it to one shared registry; the base
 * Open and Close throw, so derived classes supply them.
 */
#include "ui/HUDItem.h"

#include "engine/reset/ResetList.h"

#include <stdexcept>

namespace QueloHospitalMobile::UI {

void HUDItem::Open() {
    throw std::logic_error(Name() + ": Open is not implemented");
}

void HUDItem::Close() {
    throw std::logic_error(Name() + ": Close is not implemented");
}

void HUDItem::OnCreate() {
    UIItem::OnCreate();
    Initialize();
    HUDContainer::Instance().Add(*this);
}

HUDContainer& HUDContainer::Instance() {
    static Engine::Single<HUDContainer> instance;
    return instance.Get();
}

}  // namespace QueloHospitalMobile::UI
