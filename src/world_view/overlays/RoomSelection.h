#pragma once

#include "ui/base/UIItem.h"

namespace QueloHospitalMobile::Hospital::UI {

/// Two buttons ("…Left…", "…Right…") that put the room chosen in the build catalogue on that side
/// of a new floor.
class RoomSelection final : public QueloHospitalMobile::UI::UIItem {
public:
    void Left();
    void Right();

protected:
    void OnCreate() override;

private:
    void PlaceOnNewFloor(bool left);
};

}  // namespace QueloHospitalMobile::Hospital::UI
