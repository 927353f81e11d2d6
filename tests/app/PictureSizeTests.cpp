// No picture is much larger than it is drawn: the game runs at the reference size (1080 x 1920),
// shows its start screen, the HUD, the main menu, the dialogs a player opens from them (a waiting
// patient's medical record among them), a pharmacy and the tower with the camera at its start
// and close to a room, and every interface picture drawn on one of them (an image of the
// interface, on the screen or over the tower) is measured where it is drawn. A picture may be at
// most twice as wide or as tall as the largest it is drawn at (a quarter of its pixels shown):
// somewhat larger keeps it sharp on a screen finer than the reference and when the camera comes
// closer, much larger is memory and loading time spent on pixels nobody sees. Nor may it be drawn
// more than a quarter larger than its pixels: the icon sizes step by about a quarter to a third
// (64, 96, 128, 160), so a picture stretched further belongs to the next size, and stretched
// further its outline and edges are visibly soft (a 128-px icon at 160 px spreads each pixel
// over one and a quarter). The members of a
// family (the diseases, the qualities' backgrounds, ...) are drawn in the same places, so the
// largest any of them is drawn at counts for all. Sliced pictures are left out (they are drawn
// stretched around fixed corners), as are the pictures of the tower's scenery and characters,
// which are drawn in the world at whatever zoom the player chooses.
#include "support/RecievedItemsSample.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include "app/GameHarness.h"
#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/NPCControllerExtension.h"
#include "core/controller/GameController.h"
#include "core/player/Player.h"
#include "dialogs/AssignPatientDialog.h"
#include "dialogs/MedicalRecordDialog.h"
#include "dialogs/build/BuildRoomsDialog.h"
#include "dialogs/doctors/DoctorInfoDialog.h"
#include "dialogs/doctors/DoctorLevelUpDialog.h"
#include "dialogs/doctors/DoctorsDialog.h"
#include "dialogs/pharmacy/InventoryDialog.h"
#include "dialogs/pharmacy/MedicineItem.h"
#include "dialogs/pharmacy/PharmacyDialog.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/presentation/SdlPresentation.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiGeometry.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/Dialog.h"
#include "ui/DialogContainer.h"
#include "ui/HUD.h"
#include "ui/HelpDialog.h"
#include "ui/InformationDialog.h"
#include "ui/LevelUpDialog.h"
#include "ui/MainMenu.h"
#include "ui/StartScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace UI = QueloHospitalMobile::UI;
using QueloHospitalMobile::Hospital::HospitalController;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr double kMostOversize = 2.0;
constexpr double kMostStretched = 1.25;

/// The families whose members one place shows in turn, by the start of their paths.
constexpr std::array<std::string_view, 12> kFamilies = {
    "Art/Diseases/",
    "Art/Medicines/",
    "Art/RoomIcons/",
    "Art/Achievements/",
    "Art/Quests/",
    "Art/Booster/",
    "Art/RoomUI/disease_bg",
    "Art/Pins/icon_quality_",
    "Art/MedicineCabinet/icon_Level_",
    "Avatars/",
    "Art/Pins/Icon_Activity_",
    "Art/Shop/IMG_PaymentShop_",
};

std::string FamilyOf(const std::string& path) {
    for (const auto family : kFamilies) {
        if (path.starts_with(family)) {
            return std::string(family);
        }
    }
    return path;
}

/// The largest a picture is drawn at, in pixels of the screen, and where.
struct Drawn {
    double width = 0.0;
    double height = 0.0;
    std::string where;
};

bool InTheWorld(const Engine::SceneObject& object) {
    for (const auto* at = &object; at != nullptr; at = at->Parent()) {
        if (const auto* canvas = at->GetComponent<Engine::Canvas>()) {
            return canvas->Mode() == Engine::Canvas::RenderMode::WorldSpace;
        }
    }
    return false;
}

double Length(Engine::Vector2 a, Engine::Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

/// The shipped pictures' resource paths ("Art/HUD/icon_Coin") by the name the engine gives a
/// loaded one (its file's stem). Names are not unique: a character's sheet and its portrait, a
/// room's icon and its medicine's ("icon_orthopedics") share one.
std::multimap<std::string, std::string> ShippedPictures() {
    std::multimap<std::string, std::string> out;
    const auto root = QueloTest::ResourcesDir();
    for (const char* folder : {"Art", "Avatars"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".png") {
                continue;
            }
            auto path = std::filesystem::relative(entry.path(), root).replace_extension();
            out.emplace(entry.path().stem().string(), path.generic_string());
        }
    }
    return out;
}

/// The resource path of a loaded picture: the shipped picture of its name that the engine loaded
/// as this very texture (it loads each path once); empty for one the game made itself.
std::string PicturePath(const std::multimap<std::string, std::string>& shipped,
                        const std::shared_ptr<Engine::Texture>& texture) {
    const auto [first, last] = shipped.equal_range(texture->Name());
    for (auto it = first; it != last; ++it) {
        if (Engine::Texture::Load(it->second) == texture) {
            return it->second;
        }
    }
    return {};
}

/// How many times the picture is larger than it is drawn: on the side where it is most so.
double Oversize(const Engine::Sprite& sprite, const Drawn& drawn) {
    const auto rect = sprite.GetRect();
    return std::max(rect.width / std::max(drawn.width, 1.0),
                    rect.height / std::max(drawn.height, 1.0));
}

/// How many times it is drawn larger than its pixels: on the side where it is most so.
double Stretch(const Engine::Sprite& sprite, const Drawn& drawn) {
    const auto rect = sprite.GetRect();
    return std::max(drawn.width / std::max(static_cast<double>(rect.width), 1.0),
                    drawn.height / std::max(static_cast<double>(rect.height), 1.0));
}

/// Every interface picture drawn on the screen now, at the size it is drawn at; the larger of
/// two sizes is kept.
void MeasureDrawnPictures(
    const Engine::Scene& scene, const std::string& screen,
    const std::multimap<std::string, std::string>& shipped,
    std::map<std::string, std::pair<std::shared_ptr<Engine::Sprite>, Drawn>>& largest) {
    const std::function<Engine::Vector3(Engine::Vector3)> toScreen = [](Engine::Vector3 world) {
        return Engine::Camera::Main()->WorldToScreenPoint(world);
    };
    std::vector<Engine::SceneObject*> roots;
    scene.GetRootObjects(roots);
    for (const auto* root : roots) {
        std::vector<Engine::Image*> images;
        root->GetComponentsInChildren(images);
        for (const auto* image : images) {
            const auto& sprite = image->GetSprite();
            if (!image->IsActiveAndEnabled() || sprite == nullptr ||
                image->GetType() == Engine::Image::Type::Sliced || image->GetColor().a <= 0.0f) {
                continue;
            }
            const auto name = PicturePath(shipped, sprite->GetTexture());
            if (name.empty()) {
                continue;
            }
            const auto* rect = image->GetSceneObject().GetComponent<Engine::RectTransform>();
            const bool world = InTheWorld(image->GetSceneObject());
            const auto quad = Engine::UiGeometry::ScreenCorners(*rect, world ? &toScreen : nullptr);
            Drawn drawn{Length(quad[0], quad[3]), Length(quad[0], quad[1]),
                        screen + ": " + image->GetSceneObject().Name()};
            if (image->PreserveAspect()) {
                // Fitted into its box, the picture's shape kept.
                const auto own = sprite->GetRect();
                const double scale = std::min(drawn.width / own.width, drawn.height / own.height);
                drawn.width = own.width * scale;
                drawn.height = own.height * scale;
            }
            if (drawn.width < 1.0 || drawn.height < 1.0 || drawn.width > 4 * kWidth) {
                continue;  // collapsed while it animates in, or behind the camera
            }
            auto [at, added] = largest.try_emplace(name, sprite, drawn);
            if (!added &&
                drawn.width * drawn.height > at->second.second.width * at->second.second.height) {
                at->second.second = drawn;
            }
        }
    }
}

struct Screen {
    const char* name;
    /// Shows the screen; false when it could not.
    std::function<bool()> open;
    /// Ends it again (dialogs are closed after every screen).
    std::function<void()> leave = [] {};
};

std::vector<Screen> Screens() {
    const auto dialog = [](const char* name) {
        return [name] { return UI::DialogContainer::Instance().OpenNamed(name) != nullptr; };
    };
    const auto menu = [] {
        auto* hud = UI::HUD::Instance();
        std::vector<UI::MainMenuPanel*> panels;
        if (hud != nullptr) {
            hud->GetSceneObject().GetComponentsInChildren(panels, true);
        }
        return panels.empty() ? nullptr : panels.front();
    };
    const auto practice = [] {
        auto* tower = HospitalController::Instance()->Active();
        return tower != nullptr && !tower->Levels().empty() ? tower->Levels().at(0)->Right()
                                                            : nullptr;
    };
    std::vector<Screen> screens = {
        {"HUD", [] { return UI::HUD::Instance() != nullptr; }},
        {"MainMenu",
         [menu] {
             auto* panel = menu();
             if (panel != nullptr) {
                 panel->Open();
             }
             return panel != nullptr;
         },
         [menu] {
             if (auto* panel = menu()) {
                 panel->Close();
             }
         }},
        // The camera close to the practice, as a tap on the room brings it.
        {"RoomFocus",
         [practice] {
             auto* room = practice();
             if (room != nullptr && !room->HasFocus()) {
                 room->SetFocus();
             }
             return room != nullptr;
         },
         [practice] {
             auto* room = practice();
             if (room != nullptr && room->HasFocus()) {
                 room->SetFocus();
             }
         }},
    };
    // The settings with every switch on, so that their ticks show.
    const auto toggles = [](bool on) {
        auto* d = UI::DialogContainer::Instance().OpenNamed("dialog_Settings");
        std::vector<Engine::Toggle*> found;
        if (d != nullptr) {
            d->GetSceneObject().GetComponentsInChildren(found, true);
        }
        for (auto* toggle : found) {
            toggle->SetIsOnWithoutNotify(on);
        }
        return d != nullptr;
    };
    screens.push_back(
        {"dialog_Settings", [toggles] { return toggles(true); }, [toggles] { toggles(false); }});
    // A pharmacy built on a new floor, the camera close to it: its pharmacist's idle marker.
    screens.push_back({"PharmacyFocus", [] {
                           auto* tower = HospitalController::Instance()->Active();
                           if (tower == nullptr) {
                               return false;
                           }
                           auto& floor = tower->Data()->GenerateLevel();
                           floor.SetLeft("pharmacy_04");
                           auto& pharmacy = *floor.Left();
                           pharmacy.BuildEnd();
                           pharmacy.SetBuildFinished();
                           for (int i = 0; i < 30; ++i) {
                               Engine::FrameLoop::Current()->RunFrame();
                           }
                           for (auto* room : tower->Rooms()) {
                               if (room != nullptr && room->Data().get() == &pharmacy) {
                                   room->SetFocus();
                                   return true;
                               }
                           }
                           return false;
                       }});
    // A waiting patient's medical record: his disease drawn large on its quality's background.
    screens.push_back(
        {"dialog_MedicalRecord_Patient", [] {
             auto* d = UI::DialogContainer::Instance().Get<UI::MedicalRecordDialog>();
             for (auto* npc : NonPlayerCharacter::NPCController::Instance().All()) {
                 auto record =
                     npc != nullptr && npc->HasData()
                         ? std::dynamic_pointer_cast<NonPlayerCharacter::PatientData>(npc->Data())
                         : nullptr;
                 if (d != nullptr && record != nullptr && record->Disease() != nullptr) {
                     d->Setup(record);
                     d->Open();
                     return true;
                 }
             }
             return false;
         }});
    for (const char* name : {"dialog_Doctors",
                             "dialog_BuildRooms",
                             "dialog_Career",
                             "dialog_Quests",
                             "dialog_Inventory",
                             "dialog_MedShop",
                             "dialog_TimeSkip",
                             "dialog_VideoPin",
                             "dialog_SwapRoomPayback",
                             "dialog_TransferPatients",
                             "dialog_DoctorSkillInformation",
                             "dialog_Information",
                             "dialog_QuitGame",
                             "dialog_RateUs",
                             "dialog_Help",
                             "dialog_HeadOfDepartmentInfo",
                             "dialog_MedicalRecord",
                             "dialog_DailyLogin",
                             "dialog_DailyLoginBoost",
                             "dialog_CompensationGift"}) {
        screens.push_back({name, dialog(name)});
    }
    // The other tabs of the catalogue and of the doctors dialog.
    for (const int tab : {1, 2}) {
        screens.push_back(
            {tab == 1 ? "dialog_BuildRooms_Pharmacy" : "dialog_BuildRooms_Other", [tab] {
                 auto* d = UI::DialogContainer::Instance().Get<UI::BuildRoomsDialog>();
                 if (d == nullptr) {
                     return false;
                 }
                 d->Open();
                 d->SetTab(tab, "");
                 return true;
             }});
    }
    for (const auto& [name, tab] : {std::pair{"dialog_Doctors_Training", DoctorTabTypes::Training},
                                    std::pair{"dialog_Doctors_Break", DoctorTabTypes::Break},
                                    std::pair{"dialog_Doctors_Buy", DoctorTabTypes::Buy}}) {
        screens.push_back({name, [tab] {
                               auto* d = UI::DialogContainer::Instance().Get<UI::DoctorsDialog>();
                               if (d == nullptr) {
                                   return false;
                               }
                               d->Open();
                               d->SetActiveTab(tab, "", -1);
                               return true;
                           }});
    }
    // The shop on the tabs a currency leads to (the diamonds' is empty without a store).
    for (const auto& [name, currency] :
         {std::pair{"dialog_Shop_SoftCurrency", Currencies::SoftCurrency},
          std::pair{"dialog_Shop_Books", Currencies::Books}}) {
        screens.push_back({name, [currency] {
                               if (!UI::InformationDialog::OpenShop) {
                                   return false;
                               }
                               UI::InformationDialog::OpenShop(currency);
                               return true;
                           }});
    }
    screens.push_back(
        {"dialog_RecievedItems", [] { return QueloTest::OpenRecievedItemsSample(); }});
    for (const char* name : {"dialog_FirstGoPackage", "dialog_FirstPayment"}) {
        screens.push_back(
            {name, [name] { return UI::DialogContainer::Instance().OpenNamed(name) != nullptr; }});
    }
    // The practice's doctor: his info, then his level-up.
    screens.push_back({"dialog_DoctorInfo", [practice] {
                           auto* d = UI::DialogContainer::Instance().Get<UI::DoctorInfoDialog>();
                           if (d == nullptr || practice() == nullptr) {
                               return false;
                           }
                           d->Setup(practice());
                           d->Open();
                           return true;
                       }});
    screens.push_back({"dialog_DoctorLevelUp", [] {
                           auto* info = UI::DialogContainer::Instance().Get<UI::DoctorInfoDialog>();
                           auto* d = UI::DialogContainer::Instance().Get<UI::DoctorLevelUpDialog>();
                           if (info == nullptr || info->Data() == nullptr || d == nullptr) {
                               return false;
                           }
                           d->Setup(info->Data());
                           d->Open();
                           return true;
                       }});
    screens.push_back({"dialog_AssignPatient", [practice] {
                           auto* d = UI::DialogContainer::Instance().Get<UI::AssignPatientDialog>();
                           if (d == nullptr || practice() == nullptr) {
                               return false;
                           }
                           d->Open();
                           d->Setup(practice());
                           return true;
                       }});
    // A message in each of its moods.
    for (const auto& [name, mood] : {std::pair{"dialog_Tooltip_Good", UI::Tooltip::Moods::Good},
                                     std::pair{"dialog_Tooltip_Normal", UI::Tooltip::Moods::Normal},
                                     std::pair{"dialog_Tooltip_Bad", UI::Tooltip::Moods::Bad}}) {
        screens.push_back({name, [mood] {
                               auto* d = UI::DialogContainer::Instance().Get<UI::Tooltip>();
                               if (d == nullptr) {
                                   return false;
                               }
                               d->Open();
                               d->SetTitle("Felix Ionescu");
                               d->SetText("I have been waiting for a doctor far too long.");
                               d->SetMood(mood);
                               return true;
                           }});
    }
    screens.push_back({"dialog_XpInfo", [] {
                           auto* d = UI::DialogContainer::Instance().Get<UI::XpInfoDialog>();
                           if (d == nullptr) {
                               return false;
                           }
                           d->SetInformation(
                               QueloHospitalMobile::GameController::Instance()->Player());
                           d->Open();
                           return true;
                       }});
    // A medicine in stock tapped in the inventory: its tooltip.
    screens.push_back({"dialog_Inventory_Tooltip", [] {
                           auto* d = UI::DialogContainer::Instance().Get<UI::InventoryDialog>();
                           if (d == nullptr) {
                               return false;
                           }
                           d->Open();
                           for (int i = 0; i < 30; ++i) {
                               Engine::FrameLoop::Current()->RunFrame();  // its rows made
                           }
                           const auto& stock = QueloHospitalMobile::Medicine::Medicines::Instance();
                           for (auto* row : d->Rows()) {
                               for (auto* item : row->Medicines()) {
                                   const auto medicine = item->MedicineData();
                                   if (medicine != nullptr &&
                                       stock.CountStored(medicine->RoomKind(), item->Quality()) >
                                           0) {
                                       item->OnClick();
                                       return true;
                                   }
                               }
                           }
                           return false;
                       }});
    // The first room of the catalogue picked: build mode's panel with its icon and price.
    screens.push_back({"HUD_BuildMode",
                       [] {
                           auto* d = UI::DialogContainer::Instance().Get<UI::BuildRoomsDialog>();
                           if (d == nullptr) {
                               return false;
                           }
                           d->Open();
                           for (int i = 0; i < 30 && !d->Filled(); ++i) {
                               Engine::FrameLoop::Current()->RunFrame();
                           }
                           const auto rows = d->CreatedItems();
                           if (rows.empty()) {
                               return false;
                           }
                           rows.front()->Click();
                           return QueloHospitalMobile::Hospital::HospitalRoom::Build::Expected();
                       },
                       [] { QueloHospitalMobile::Hospital::HospitalRoom::Build::Disable(); }});
    // The pharmacy built above, its dialog as a tap on the room opens it.
    screens.push_back({"dialog_Pharmacy", [] {
                           auto* tower = HospitalController::Instance()->Active();
                           if (tower == nullptr) {
                               return false;
                           }
                           for (auto* room : tower->Rooms()) {
                               if (room != nullptr && room->Data() && room->Data()->IsPharmacy()) {
                                   QueloHospitalMobile::Hospital::HospitalRoom::OpenPharmacyDialog(
                                       *room);
                                   break;
                               }
                           }
                           auto* d = UI::DialogContainer::Instance().Get<PharmacyDialog>();
                           return d != nullptr && d->IsOpen();
                       }});
    // A second treatment room built beside the practice: the main menu with every button it
    // offers (the doctors' from two treatment rooms on, the inventory's and the shop's with the
    // pharmacy above).
    screens.push_back({"MainMenu_Grown",
                       [menu] {
                           auto* tower = HospitalController::Instance()->Active();
                           auto* panel = menu();
                           if (tower == nullptr || panel == nullptr) {
                               return false;
                           }
                           auto& floor = *tower->Data()->Levels().at(0);
                           floor.SetLeft("orthopedics");
                           floor.Left()->BuildEnd();
                           floor.Left()->SetBuildFinished();
                           for (int i = 0; i < 30; ++i) {
                               Engine::FrameLoop::Current()->RunFrame();
                           }
                           panel->RefreshButtons();
                           panel->Open();
                           return true;
                       },
                       [menu] {
                           if (auto* panel = menu()) {
                               panel->Close();
                           }
                       }});
    // The next level reached: its cards popped in (last: the player's level stays raised).
    screens.push_back({"dialog_LevelUp", [] {
                           QueloHospitalMobile::GameController::Instance()->Player().ForceLevelUp(
                               1);
                           auto* d = UI::DialogContainer::Instance().Get<UI::LevelUpDialog>();
                           return d != nullptr && d->IsOpen();
                       }});
    return screens;
}

TEST(PictureSize, NoInterfacePictureIsMuchLargerThanItIsDrawnAtTheReferenceSize) {
    QueloTest::TempDir data;
    Engine::SdlPresentation presentation(Engine::SdlPresentation::Mode::Offscreen, kWidth, kHeight);
    Quelo::GameHarness game({data.Path(), data / "settings.json", {}});
    game.LeaveOutTutorialScripts();
    game.Start(presentation, {});
    game.LoadScene("Game");
    const auto shipped = ShippedPictures();
    std::map<std::string, std::pair<std::shared_ptr<Engine::Sprite>, Drawn>> largest;
    bool started = false;
    for (int i = 0; i < 600 && !started; ++i) {
        game.Loop().RunFrame();
        auto* start = UI::StartScreen::Instance();
        if (start != nullptr && start->PlayEnabled()) {
            for (int settle = 0; settle < 30; ++settle) {
                game.Loop().RunFrame();
            }
            MeasureDrawnPictures(game.Scenes().ActiveScene(), "StartScreen", shipped, largest);
            start->OnPlay();
            started = true;
        }
    }
    ASSERT_TRUE(started);
    for (int i = 0; i < 30; ++i) {
        game.Loop().RunFrame();
    }
    for (const auto& screen : Screens()) {
        SCOPED_TRACE(screen.name);
        ASSERT_TRUE(screen.open());
        for (int i = 0; i < 60; ++i) {
            game.Loop().RunFrame();  // opened, its rows made, the camera moved
        }
        MeasureDrawnPictures(game.Scenes().ActiveScene(), screen.name, shipped, largest);
        screen.leave();
        for (int round = 0; round < 4 && UI::DialogContainer::Instance().IsDialogOpen(); ++round) {
            UI::DialogContainer::Instance().CloseAll();
            for (int i = 0; i < 30; ++i) {
                game.Loop().RunFrame();
            }
        }
        for (int i = 0; i < 30; ++i) {
            game.Loop().RunFrame();
        }
    }
    game.Quit();

    // A family's members count the largest that any of them is drawn at.
    std::map<std::string, Drawn> familyLargest;
    for (const auto& [name, entry] : largest) {
        const auto& drawn = entry.second;
        auto [at, added] = familyLargest.try_emplace(FamilyOf(name), drawn);
        if (!added && drawn.width * drawn.height > at->second.width * at->second.height) {
            at->second = drawn;
        }
    }
    std::vector<std::pair<double, std::string>> lines;
    for (const auto& [name, entry] : largest) {
        const auto& sprite = entry.first;
        const auto& drawn = familyLargest.at(FamilyOf(name));
        const double oversize = Oversize(*sprite, drawn);
        const auto rect = sprite->GetRect();
        char line[256];
        std::snprintf(line, sizeof line, "%-55s %4.0f x %-4.0f drawn at most %5.0f x %-5.0f (%s)",
                      name.c_str(), rect.width, rect.height, drawn.width, drawn.height,
                      drawn.where.c_str());
        lines.emplace_back(oversize, line);
        EXPECT_LE(oversize, kMostOversize) << line;
        EXPECT_LE(Stretch(*sprite, drawn), kMostStretched)
            << "drawn larger than its pixels: " << line;
    }
    std::sort(lines.rbegin(), lines.rend());
    for (const auto& [oversize, line] : lines) {
        std::printf("%4.2fx %s\n", oversize, line.c_str());
    }
    // The screens show the HUD's buttons, the room icons, the pins' pictures and the dialogs'.
    EXPECT_GT(largest.size(), 100u);
}

}  // namespace
