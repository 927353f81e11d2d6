#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// Building and swapping: a tap on an empty place and a medicine's "where is it made" open the
/// build-rooms catalogue; the start screen offers the swap payback.
void RegisterBuildDialogs(GameWiring& wiring);
/// Their scene components: "BuildRoomsDialog" (member "ItemPrefab": a template path),
/// "BuildRoomItem", "BuildRoomPanel", "BuildModePanel", "SwapModePanel", "SwapRoomPaybackDialog".
void RegisterBuildDialogComponents();

}  // namespace QueloHospitalMobile
