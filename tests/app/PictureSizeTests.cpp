// No picture is much larger than it is drawn: the game runs at the reference size (1080 x 1920),
// shows its start screen, the HUD, the main menu, the dialogs a player opens from them (a waiting
// patient's medical record among them), a pharmacy and the tower with the camera at its start
// and close to a room, and every interface picture drawn on one of them (an image of the
// interface, on the screen or over the tower) is measured where it is drawn. A picture may be at
// most twice as wide or as tall as the largest it is drawn at (a quarter of its pixels shown):
// somewhat larger keeps it sharp on a screen finer than the reference and when the camera comes
// closer, much larger is memory and loading time spent on pixels nobody sees. The members of a
// family (the diseases, the qualities' backgrounds, ...) are drawn in the same places, so the
// largest any of them is drawn at counts for all. Sliced pictures are left out (they are drawn
// stretched around fixed corners), as are the pictures of the tower's scenery and characters,
// which are drawn in the world at whatever zoom the player chooses.
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include "app/GameHarness.h"
#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "characters/scene/NPCController.h"
#include "dialogs/MedicalRecordDialog.h"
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
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoom.h"
#include "ui/Dialog.h"
#include "ui/DialogContainer.h"
#include "ui/HUD.h"
#include "ui/MainMenu.h"
#include "ui/StartScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

/// The shipped pictures by the name the engine gives a loaded one (its file's stem): each one's
/// resource path ("Art/HUD/icon_Coin") and size. A character's sheet and its portrait share a
/// name; their sizes tell them apart.
struct Shipped {
    std::string path;
    int width = 0;
    int height = 0;
};
std::multimap<std::string, Shipped> ShippedPictures() {
    std::multimap<std::string, Shipped> out;
    const auto root = QueloTest::ResourcesDir();
    for (const char* folder : {"Art", "Avatars"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".png") {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            std::array<unsigned char, 24> head{};
            in.read(reinterpret_cast<char*>(head.data()), head.size());
            const auto be = [&head](std::size_t at) {
                std::uint32_t value = 0;
                for (std::size_t i = 0; i < 4; ++i) {
                    value = value << 8 | head[at + i];
                }
                return static_cast<int>(value);
            };
            auto path = std::filesystem::relative(entry.path(), root).replace_extension();
            out.emplace(entry.path().stem().string(),
                        Shipped{path.generic_string(), be(16), be(20)});
        }
    }
    return out;
}

/// The resource path of a loaded picture; empty for one the game made itself.
std::string PicturePath(const std::multimap<std::string, Shipped>& shipped,
                        const Engine::Texture& texture) {
    const auto [first, last] = shipped.equal_range(texture.Name());
    for (auto it = first; it != last; ++it) {
        if (it->second.width == texture.Width() && it->second.height == texture.Height()) {
            return it->second.path;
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

/// Every interface picture drawn on the screen now, at the size it is drawn at; the larger of
/// two sizes is kept.
void MeasureDrawnPictures(
    const Engine::Scene& scene, const std::string& screen,
    const std::multimap<std::string, Shipped>& shipped,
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
            const auto name = PicturePath(shipped, *sprite->GetTexture());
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
    for (const char* name :
         {"dialog_Doctors", "dialog_BuildRooms", "dialog_Career", "dialog_Inventory",
          "dialog_MedShop", "dialog_TimeSkip", "dialog_VideoPin", "dialog_SwapRoomPayback",
          "dialog_TransferPatients", "dialog_DoctorSkillInformation", "dialog_Information",
          "dialog_QuitGame", "dialog_RateUs", "dialog_Help", "dialog_HeadOfDepartmentInfo",
          "dialog_MedicalRecord"}) {
        screens.push_back({name, dialog(name)});
    }
    return screens;
}

TEST(PictureSize, NoInterfacePictureIsMuchLargerThanItIsDrawnAtTheReferenceSize) {
    QueloTest::TempDir data;
    Engine::SdlPresentation presentation(Engine::SdlPresentation::Mode::Offscreen, kWidth, kHeight);
    Quelo::GameHarness game({data.Path(), data / "settings.json", {}});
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
    }
    std::sort(lines.rbegin(), lines.rend());
    for (const auto& [oversize, line] : lines) {
        std::printf("%4.2fx %s\n", oversize, line.c_str());
    }
    // The screens show the HUD's buttons, the room icons, the pins' pictures and the dialogs'.
    EXPECT_GT(largest.size(), 100u);
}

}  // namespace
