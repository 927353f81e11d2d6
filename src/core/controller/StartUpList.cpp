#include "core/controller/StartUpList.h"

#include "characters/scene/CharactersWiring.h"
#include "commerce/CommerceWiring.h"
#include "commerce/coupons/CouponsWiring.h"
#include "commerce/daily/DailyWiring.h"
#include "commerce/purchases/PurchasesWiring.h"
#include "commerce/sales/SalesWiring.h"
#include "core/controller/GameController.h"
#include "core/language/LanguageWiring.h"
#include "core/prototypes/PrototypesWiring.h"
#include "core/resources/ResourcePreload.h"
#include "core/sound/SoundWiring.h"
#include "core/statistics/StatisticsWiring.h"
#include "dialogs/DialogsWiring.h"
#include "dialogs/assign/AssignWiring.h"
#include "dialogs/build/BuildWiring.h"
#include "dialogs/pharmacy/PharmacyWiring.h"
#include "hospital/scene/HospitalWiring.h"
#include "tutorial/TutorialWiring.h"
#include "tutorial/quests/relay/QuestsWiring.h"
#include "tutorial/scene/TutorialSceneWiring.h"
#include "ui/UiWiring.h"
#include "world_view/WorldViewWiring.h"
#include "world_view/effects/InterfaceEffects.h"
#include "world_view/handlers/HandlersWiring.h"
#include "world_view/overlays/OverlaysWiring.h"
#include "world_view/pins/PinsWiring.h"
#include "world_view/widgets/WidgetsWiring.h"

namespace QueloHospitalMobile {

std::span<const GameRegistration> StartUpList() {
    // The order decides, for each event, whose handler runs first: the input is checked before
    // the quests tick; the quests are saved before the profile, and the store writes last; the
    // profile loads before the characters, the hospital and commerce; the translations are read
    // before the static data; the one-shot actions, the raycast handler and the camera come last
    // in each tick; the first ticks read what the interface shows later.
    static constexpr GameRegistration list[] = {
        &GameController::WireInputControl,
        &RegisterTutorial,
        &RegisterQuests,
        &GameController::WireSaving,
        &RegisterCharacters,
        &RegisterLanguage,
        &RegisterPrototypes,
        &RegisterStatistics,
        &RegisterHospital,
        &RegisterSound,
        &RegisterCommerce,
        &RegisterSales,
        &RegisterDaily,
        &RegisterCoupons,
        &RegisterPurchases,
        &RegisterCharacterAnimation,
        &RegisterResourcePreload,
        &GameController::WireFrame,
        &RegisterUi,
        &RegisterPins,
        &RegisterPinHandlers,
        &RegisterPharmacyDialogs,
        &RegisterBuildDialogs,
        &RegisterDialogs,
        &RegisterAssign,
        &RegisterTutorialScene,
    };
    return list;
}

std::span<const ComponentRegistration> ComponentList() {
    // One registration a line.
    // clang-format off
    static constexpr ComponentRegistration list[] = {
        &RegisterHospitalComponents,
        &RegisterCharacterComponents,
        &RegisterWorldViewComponents,
        &RegisterPinComponents,
        &RegisterPinHandlerComponents,
        &RegisterOverlayComponents,
        &RegisterWidgetComponents,
        &RegisterDialogComponents,
        &RegisterAssignComponents,
        &RegisterBuildDialogComponents,
        &RegisterInterfaceComponents,
        &RegisterPharmacyDialogComponents,
        &RegisterCommerceComponents,
        &RegisterSalesComponents,
        &RegisterDailyComponents,
        &RegisterCouponComponents,
        &RegisterPurchaseComponents,
        &Hospital::UI::RegisterEffectComponents,
        &RegisterTutorialComponents,
    };
    // clang-format on
    return list;
}

}  // namespace QueloHospitalMobile
