#pragma once

namespace QueloHospitalMobile {

class GameWiring;

/// The sales: loaded on `Loaded`, ticked outside the tutorial; the shop's and the medicine
/// shop's rows show the running sale's variants.
void RegisterSales(GameWiring& wiring);

/// The HUD's sale button and the sale announcement as the templates name them.
void RegisterSalesComponents();

}  // namespace QueloHospitalMobile
