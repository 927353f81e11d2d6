/*
 * Enters the overlay's component types in the shared component registry, each under a name. Two of
 * them, RoomStandby and ObservationRow, also get a setter that turns a JSON value into their
 * public fields; the others are registered by name alone.
 */
#include "world_view/overlays/OverlaysWiring.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/JsonValues.h"
#include "world_view/overlays/AssignPanel.h"
#include "world_view/overlays/CabinetMedicines.h"
#include "world_view/overlays/ObservationRow.h"
#include "world_view/overlays/Room.h"
#include "world_view/overlays/RoomBuildOverview.h"
#include "world_view/overlays/RoomDetails.h"
#include "world_view/overlays/RoomHeadOfDepartment.h"
#include "world_view/overlays/RoomNPCFit.h"
#include "world_view/overlays/RoomPatient.h"
#include "world_view/overlays/RoomPatients.h"
#include "world_view/overlays/RoomPharmacy.h"
#include "world_view/overlays/RoomPlaceholder.h"
#include "world_view/overlays/RoomSelection.h"
#include "world_view/overlays/RoomStandby.h"

#include <stdexcept>

namespace QueloHospitalMobile {

void RegisterOverlayComponents() {
    using namespace Hospital::UI;
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<Room>("Room");
    registry.Register<RoomDetails>("RoomDetails");
    registry.Register<RoomBuildOverview>("RoomBuildOverview");
    registry.Register<RoomSelection>("RoomSelection");
    registry.Register<RoomPatient>("RoomPatient");
    registry.Register<RoomPatients>("RoomPatients");
    registry.Register<RoomPharmacy>("RoomPharmacy");
    registry.Register<RoomPlaceholder>("RoomPlaceholder");
    registry.Register<RoomStandby>("RoomStandby")
        .Setter("pharmacyPosition", [](RoomStandby& marker, const nlohmann::ordered_json& v) {
            marker.pharmacyPosition = Engine::JsonValues::Vec2(v);
        });
    registry.Register<ObservationRow>("ObservationRow")
        .Setter("places", [](ObservationRow& row, const nlohmann::ordered_json& v) {
            // Anything but an object is refused with an exception before the row's present places
            // are touched.
            if (!v.is_object()) {
                throw std::invalid_argument("expected an object of names and places");
            }
            // Setting the value again replaces the old places instead of adding to them.
            row.places.clear();
            // An ordered_json object keeps its keys as written, so {"b": …, "a": …} gives the
            // places b, then a, and ObservationRow::Setup moves the widgets in that order.
            for (const auto& [name, place] : v.items()) {
                row.places.emplace_back(name, Engine::JsonValues::Vec2(place));
            }
        });
    registry.Register<AssignPanel>("AssignPanel");
    registry.Register<RoomNPCFit>("RoomNPCFit");
    registry.Register<CabinetMedicines>("CabinetMedicines");
    // This type lies outside the namespace opened by the using directive above and needs its full
    // name.
    registry.Register<QueloHospitalMobile::UI::RoomHeadOfDepartment>("RoomHeadOfDepartment");
}

}  // namespace QueloHospitalMobile
