/*
 * Finishes the scene in a fixed order: medicine stock, hospital check, camera zoom positions, then
 * the prefab holder on "UI". The first two are required, so a failure in either throws and nothing
 * after it runs. The camera, the "UI" object and its holder are optional and are passed over when
 * absent.
 */
#include "core/controller/SceneInitialisationController.h"

#include "core/input/CameraControl.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "foundation/PrefabHolder.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/scene/HospitalController.h"

#include <stdexcept>

namespace QueloHospitalMobile {

SceneInitialisationController& SceneInitialisationController::Instance() {
    static Engine::Single<SceneInitialisationController> instance;
    return instance.Get();
}

void SceneInitialisationController::TryToInitialize() {
    auto& medicines = Medicine::Medicines::Instance();
    medicines.Load();
    if (!medicines.IsLoaded()) {
        throw std::runtime_error(
            "[SceneInitialisationController.TryToInitialize : Medicines.Instance.IsLoaded ]");
    }
    auto* hospital = Hospital::HospitalController::Instance();
    // The null test has to stand first, because the second half dereferences the pointer. The
    // medicines are already loaded when this throws, so a repeated call goes through Load again.
    if (hospital == nullptr || !hospital->IsInitialized()) {
        throw std::runtime_error(
            "[SceneInitialisationController.TryToInitialize : "
            "!HospitalController.Instance.IsInitialized ]");
    }
    // A scene without a camera control (tests of the start-up alone) has nothing to place.
    if (auto* camera = Events::CameraControl::Instance()) {
        camera->CalculateZoomPositions();
    }
    Engine::Log::Info("CameraControl.Instance.CalculateZoomPositions");
    if (auto* ui = Engine::SceneObject::Find("UI")) {
        if (auto* holder = ui->GetComponent<PrefabHolder>()) {
            holder->Initialize();
        }
    }
}

}  // namespace QueloHospitalMobile
