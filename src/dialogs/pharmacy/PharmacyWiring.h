#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// The pharmacy's dialogs: a tap on a pharmacy room opens its dialog.
void RegisterPharmacyDialogs(GameWiring& wiring);
/// Their scene components: "PharmacyDialog", "MedShelf", "Pharmachine", "ProdSlot",
/// "MedicineItem", "InventoryDialog", "InventoryItem", "MedTooltip", "ItemDescriptionDialog",
/// "MedShopDialog", "BestPriceOffer", "RegularOffer", "MedShopButton", "PharmaShopButton",
/// and the toolkit's "VerticalList" and "Tab".
void RegisterPharmacyDialogComponents();

}  // namespace QueloHospitalMobile
