/*
 * Makes the management dialogs known to the engine and to the game's load. One function enters
 * their component types in the shared ComponentRegistry under text names, and the other hands the
 * doctor picture declaration to ResourcePreload. Neither creates a dialog, and the two do not
 * depend on each other here.
 */
#include "dialogs/DialogsWiring.h"

#include "core/resources/ResourcePreload.h"
#include "dialogs/AssignPatientDialog.h"
#include "dialogs/MedicalRecordDialog.h"
#include "dialogs/PatientItem.h"
#include "dialogs/SkipBreakDialog.h"
#include "dialogs/TimeSkipDialog.h"
#include "dialogs/TransferPatientsDialog.h"
#include "dialogs/VideoPinDialog.h"
#include "dialogs/career/AchievementItem.h"
#include "dialogs/career/CareerDialog.h"
#include "dialogs/doctors/DoctorActionButton.h"
#include "dialogs/doctors/DoctorDetailPanel.h"
#include "dialogs/doctors/DoctorInfoDialog.h"
#include "dialogs/doctors/DoctorLevelUpDialog.h"
#include "dialogs/doctors/DoctorProperty.h"
#include "dialogs/doctors/DoctorUIItem.h"
#include "dialogs/doctors/DoctorsDialog.h"
#include "dialogs/quests/QuestItem.h"
#include "dialogs/quests/QuestProgressPanel.h"
#include "dialogs/quests/QuestsDialog.h"
#include "engine/core/ComponentRegistry.h"
#include "ui/TabBar.h"

namespace QueloHospitalMobile {

// Each name is the class name without its namespace. The text is not tied to the type by the
// compiler, so renaming a class leaves the registered name as it was. A new dialog component needs
// its header included above and a line here.
void RegisterDialogComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.Register<UI::TimeSkipDialog>("TimeSkipDialog");
    registry.Register<UI::VideoPinDialog>("VideoPinDialog");
    registry.Register<UI::SkipBreakDialog>("SkipBreakDialog");
    registry.Register<UI::AssignPatientDialog>("AssignPatientDialog");
    registry.Register<UI::PatientItem>("PatientItem");
    registry.Register<UI::MedicalRecordDialog>("MedicalRecordDialog");
    registry.Register<UI::HeadOfDepartmentInfoDialog>("HeadOfDepartmentInfoDialog");
    registry.Register<UI::TransferButton>("TransferButton");
    registry.Register<UI::TransferPatientsDialog>("TransferPatientsDialog");
    registry.Register<UI::TransferItem>("TransferItem");
    // The tab bar comes from the general ui folder but is registered along with the dialogs.
    registry.Register<UI::TabBar>("TabBar");
    registry.Register<UI::AchievementItem>("AchievementItem");
    registry.Register<UI::CareerDialog>("CareerDialog");
    registry.Register<UI::StatisticItem>("StatisticItem");
    registry.Register<UI::QuestItem>("QuestItem");
    registry.Register<UI::AnimatedQuestItem>("AnimatedQuestItem");
    registry.Register<UI::PowerPinQuestItem>("PowerPinQuestItem");
    registry.Register<UI::QuestsDialog>("QuestsDialog");
    registry.Register<UI::QuestProgressPanel>("QuestProgressPanel");
    registry.Register<UI::DoctorsDialog>("DoctorsDialog");
    registry.Register<UI::DoctorUIItem>("DoctorUIItem");
    registry.Register<UI::DoctorActionButton>("DoctorActionButton");
    // The spelling is the same in the class and in the registered name; correcting only one would
    // make them differ.
    registry.Register<UI::CategorySeperatorPanel>("CategorySeperatorPanel");
    registry.Register<UI::DoctorProperty>("DoctorProperty");
    registry.Register<UI::DoctorDetailPanel>("DoctorDetailPanel");
    registry.Register<UI::DoctorSkillInformationDialog>("DoctorSkillInformationDialog");
    registry.Register<UI::DoctorInfoDialog>("DoctorInfoDialog");
    registry.Register<UI::DoctorLevelUpDialog>("DoctorLevelUpDialog");
    registry.Register<UI::DoctorSkillOptionsPanel>("DoctorSkillOptionsPanel");
    registry.Register<UI::DoctorOption>("DoctorOption");
}

// The wiring parameter is unnamed because no game event is subscribed here; it keeps the same
// signature as RegisterStatistics.
void RegisterDialogs(GameWiring& /*wiring*/) {
    // Passes the function itself rather than calling it, so ResourcePreload decides when the
    // pictures are declared.
    ResourcePreload::Instance().Declare(&UI::DoctorUIItem::DeclarePictures);
}

}  // namespace QueloHospitalMobile
