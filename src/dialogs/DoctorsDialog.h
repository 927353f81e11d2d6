#pragma once

#include "ui/Dialog.h"

#include <string>
#include <utility>

enum class DoctorTabTypes;

namespace QueloHospitalMobile::UI {

/// The doctors dialog ("dialog_Doctors"). So far it only remembers the tab it was asked to show,
/// the room the tab is for and the doctor to focus; its lists come with the management dialogs.
class DoctorsDialog : public Dialog {
public:
    void SetActiveTab(DoctorTabTypes tab, std::string roomId, int doctorId) {
        activeTab = tab;
        room = std::move(roomId);
        focusedDoctor = doctorId;
        ++tabChanges;
    }
    [[nodiscard]] DoctorTabTypes ActiveTab() const { return activeTab; }
    [[nodiscard]] const std::string& RoomId() const { return room; }
    [[nodiscard]] int FocusedDoctor() const { return focusedDoctor; }
    /// How often a tab was chosen since the dialog was made.
    [[nodiscard]] int TabChanges() const { return tabChanges; }

protected:
    void InitializeCustom() override {}

private:
    DoctorTabTypes activeTab{};
    std::string room;
    int focusedDoctor = 0;
    int tabChanges = 0;
};

}  // namespace QueloHospitalMobile::UI
