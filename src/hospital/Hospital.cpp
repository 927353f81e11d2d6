/*
 * Finds the tower's roof on the first request and keeps the reference; a search that finds nothing
 * is made again on the next call.
 */
#include "hospital/Hospital.h"

#include "foundation/ComponentExtensions.h"
#include "hospital/HospitalRoof.h"

namespace QueloHospitalMobile::Hospital {

HospitalRoof* Hospital::Roof() {
    if (!roof) {
        roof = Engine::Ref<HospitalRoof>(
            ComponentExtensions::GetComponentInAnchestorsByName<HospitalRoof>(this,
                                                                              "HospitalRoof"));
    }
    return roof.Get();
}

}  // namespace QueloHospitalMobile::Hospital
