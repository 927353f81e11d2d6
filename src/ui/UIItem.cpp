/*
 * Gives the widget base a defaulted destructor and an `OnCreate` that does nothing.
 */
#include "ui/UIItem.h"

namespace QueloHospitalMobile::UI {

UIItem::~UIItem() = default;

void UIItem::OnCreate() {}

}  // namespace QueloHospitalMobile::UI
