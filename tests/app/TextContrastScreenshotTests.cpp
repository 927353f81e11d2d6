// Every text the HUD, the main dialogs and the tower show, measured on an offscreen picture of the
// game at the reference size (1080 x 1920): the text's colour against the colour most of its box
// is drawn in must keep a contrast of at least 4.5 : 1. The tower's texts are those written in
// the world (room names, build timers, counts), where the camera projects them; at the camera's
// starting zoom their letters must also be drawn large enough to read. The pictures are kept
// beside the test as contrast_<screen>.png, and each measured text is printed with its ratio and
// the size its font is drawn at.
#include "support/RecievedItemsSample.h"
#include "support/TempDir.h"

#include "app/GameHarness.h"
#include "characters/NPC.h"
#include "characters/NPCRecords.h"
#include "characters/doctors/DoctorData.h"
#include "characters/scene/NPCController.h"
#include "characters/scene/Patient.h"
#include "commerce/BoosterController.h"
#include "commerce/ShopDialog.h"
#include "commerce/coupons/CouponModule.h"
#include "commerce/daily/CompensationGiftDialog.h"
#include "commerce/purchases/FirstPayment.h"
#include "commerce/purchases/RecievedItemsDialog.h"
#include "commerce/sales/SaleController.h"
#include "core/controller/GameController.h"
#include "core/player/Player.h"
#include "core/resources/PrefabResources.h"
#include "core/statistics/GameLogger.h"
#include "dialogs/AssignPatientDialog.h"
#include "dialogs/MedicalRecordDialog.h"
#include "dialogs/PatientItem.h"
#include "dialogs/SkipBreakDialog.h"
#include "dialogs/build/BuildRoomsDialog.h"
#include "dialogs/doctors/DoctorInfoDialog.h"
#include "dialogs/doctors/DoctorLevelUpDialog.h"
#include "dialogs/pharmacy/InventoryDialog.h"
#include "dialogs/pharmacy/MedicineItem.h"
#include "dialogs/pharmacy/PharmacyDialog.h"
#include "dialogs/pharmacy/RemoveFromInventoryDialog.h"
#include "dialogs/quests/QuestProgressPanel.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Settings.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/presentation/SdlPresentation.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IFontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "foundation/Currencies.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataLevel.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalLevel.h"
#include "hospital/scene/HospitalRoom.h"
#include "tutorial/quests/QuestController.h"
#include "tutorial/quests/QuestData.h"
#include "ui/Dialog.h"
#include "ui/DialogContainer.h"
#include "ui/HUD.h"
#include "ui/HelpDialog.h"
#include "ui/InformationDialog.h"
#include "ui/LevelUpDialog.h"
#include "ui/PauseScreen.h"
#include "ui/SettingsDialog.h"
#include "ui/StartScreen.h"
#include "world_view/Pin.h"
#include "world_view/PinHandler.h"
#include "world_view/overlays/CabinetMedicines.h"
#include "world_view/overlays/RoomBuildOverview.h"

#include <gtest/gtest.h>
#include <unistd.h>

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
#include <vector>

namespace {

namespace UI = QueloHospitalMobile::UI;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr double kMinimumContrast = 4.5;
/// The smallest font, in pixels of the picture, of a text written over the tower at the camera's
/// starting zoom.
constexpr double kSmallestWorldText = 22.0;

struct Rgb {
    double r, g, b;  // 0..255
};

double Channel(double v) {
    v /= 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb c) {
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}

double Contrast(Rgb a, Rgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double Distance(Rgb a, Rgb b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

std::string Describe(Rgb c) {
    return std::to_string(static_cast<int>(c.r)) + "," + std::to_string(static_cast<int>(c.g)) +
           "," + std::to_string(static_cast<int>(c.b));
}

/// What one text's box looks like on the picture.
struct Measure {
    bool drawn = false;  // some pixels of the box are in the text's colour
    Rgb text{};
    Rgb panel{};
    double ratio = 0.0;
    double fontPixels = 0.0;  // the font's size as drawn on the picture
};

/// Whether the text is written in the world (on a world-space canvas) rather than on the screen.
bool InTheWorld(const Engine::Text& text) {
    for (const auto* at = &text.GetSceneObject(); at != nullptr; at = at->Parent()) {
        if (const auto* canvas = at->GetComponent<Engine::Canvas>()) {
            return canvas->Mode() == Engine::Canvas::RenderMode::WorldSpace;
        }
    }
    return false;
}

/// Screen boxes (x, y, width, height in pixels).
using Boxes = std::vector<std::array<float, 4>>;

/// Where the HUD's pictures stand over the world: a text of the tower behind them shows only
/// around them.
Boxes HudCovers() {
    Boxes covers;
    const auto* hud = UI::HUD::Instance();
    if (hud == nullptr || !hud->GetSceneObject().ActiveInHierarchy()) {
        return covers;
    }
    std::vector<Engine::Image*> images;
    hud->GetSceneObject().GetComponentsInChildren(images);
    for (const auto* image : images) {
        const auto* rect = image->GetSceneObject().GetComponent<Engine::RectTransform>();
        if (!image->IsActiveAndEnabled() || image->GetSprite() == nullptr || rect == nullptr ||
            image->GetColor().a * Engine::CanvasGroup::EffectiveAlpha(image->GetSceneObject()) <
                0.9f) {
            continue;
        }
        covers.push_back(
            Engine::UiGeometry::Bounds(Engine::UiGeometry::ScreenCorners(*rect, nullptr)));
    }
    return covers;
}

/// The text's colour (blended by its alpha over the panel) against the colour that most pixels
/// of its on-screen box have, leaving out the pixels in the text's own colour. A text in the
/// world is found where the camera projects its box, and only where none of `covers` (the
/// interface over the world) hides it.
Measure MeasureText(const Engine::Texture& picture, const Engine::Text& text,
                    const Boxes& covers = {}) {
    const auto& rect = *text.GetSceneObject().GetComponent<Engine::RectTransform>();
    const std::function<Engine::Vector3(Engine::Vector3)> toScreen = [](Engine::Vector3 world) {
        return Engine::Camera::Main()->WorldToScreenPoint(world);
    };
    const std::function<Engine::Vector3(Engine::Vector3)>* project =
        InTheWorld(text) ? &toScreen : nullptr;
    const auto bounds =
        Engine::UiGeometry::Bounds(Engine::UiGeometry::ScreenCorners(rect, project));
    Measure out;
    if (rect.Size().y > 0.0f) {
        out.fontPixels = text.FontSize() * bounds[3] / rect.Size().y;
    }
    int x0 = std::max(0, static_cast<int>(std::floor(bounds[0])));
    int y0 = std::max(0, static_cast<int>(std::floor(bounds[1])));
    int x1 = std::min(picture.Width(), static_cast<int>(std::ceil(bounds[0] + bounds[2])));
    int y1 = std::min(picture.Height(), static_cast<int>(std::ceil(bounds[1] + bounds[3])));
    // Only the part inside the masks above it is drawn (a list clips its rows): a text scrolled
    // out of its list is not measured against whatever shows where it would be.
    for (const auto* at = text.GetSceneObject().Parent(); at != nullptr; at = at->Parent()) {
        const auto* mask = at->GetComponent<Engine::RectMask2D>();
        const auto* area = at->GetComponent<Engine::RectTransform>();
        if (mask == nullptr || !mask->Enabled() || area == nullptr) {
            continue;
        }
        const auto clip =
            Engine::UiGeometry::Bounds(Engine::UiGeometry::ScreenCorners(*area, project));
        x0 = std::max(x0, static_cast<int>(std::floor(clip[0])));
        y0 = std::max(y0, static_cast<int>(std::floor(clip[1])));
        x1 = std::min(x1, static_cast<int>(std::ceil(clip[0] + clip[2])));
        y1 = std::min(y1, static_cast<int>(std::ceil(clip[1] + clip[3])));
    }
    if (x1 - x0 < 2 || y1 - y0 < 2) {
        return out;
    }
    const Engine::Color declared = text.GetColor();
    const float alpha = declared.a * Engine::CanvasGroup::EffectiveAlpha(text.GetSceneObject());
    const Rgb own{declared.r * 255.0, declared.g * 255.0, declared.b * 255.0};
    const auto pixel = [&](int x, int yFromBottom) {
        const int row = picture.Height() - 1 - yFromBottom;
        const auto* p = picture.Pixels().data() + (row * picture.Width() + x) * 4;
        return Rgb{static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])};
    };
    // The panel: the most common colour (in steps of 8) of the pixels unlike the text.
    std::map<int, std::pair<int, std::array<double, 3>>> counts;
    int nearText = 0;
    const bool inTheWorld = project != nullptr;
    const auto covered = [&](int x, int y) {
        return inTheWorld &&
               std::any_of(covers.begin(), covers.end(), [x, y](const std::array<float, 4>& box) {
                   return static_cast<float>(x) + 0.5f >= box[0] &&
                          static_cast<float>(x) + 0.5f < box[0] + box[2] &&
                          static_cast<float>(y) + 0.5f >= box[1] &&
                          static_cast<float>(y) + 0.5f < box[1] + box[3];
               });
    };
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (covered(x, y)) {
                continue;
            }
            const Rgb c = pixel(x, y);
            if (Distance(c, own) < 48.0) {
                ++nearText;
                continue;
            }
            const int key = (static_cast<int>(c.r) / 8) << 10 | (static_cast<int>(c.g) / 8) << 5 |
                            (static_cast<int>(c.b) / 8);
            auto& [n, sum] = counts[key];
            ++n;
            sum[0] += c.r;
            sum[1] += c.g;
            sum[2] += c.b;
        }
    }
    if (counts.empty()) {
        return out;
    }
    const auto most = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
        return a.second.first < b.second.first;
    });
    const double n = most->second.first;
    out.panel = {most->second.second[0] / n, most->second.second[1] / n,
                 most->second.second[2] / n};
    out.text = {own.r * alpha + out.panel.r * (1.0 - alpha),
                own.g * alpha + out.panel.g * (1.0 - alpha),
                own.b * alpha + out.panel.b * (1.0 - alpha)};
    out.drawn = nearText > 0 && alpha > 0.0f;
    out.ratio = Contrast(out.text, out.panel);
    return out;
}

struct Screen {
    const char* name;
    /// Opens the screen in the running game and returns the object whose texts are measured.
    std::function<Engine::SceneObject*()> open;
    /// Texts at least this many must be measured, so an empty picture cannot pass.
    int atLeast;
    /// Frames run between opening and the picture.
    int settle = 30;
    /// Ends what the screen started besides dialogs (those are closed after every screen).
    std::function<void()> leave = [] {};
};

UI::Dialog* Named(const char* name) {
    return UI::DialogContainer::Instance().OpenNamed(name);
}

/// The first component of that kind below an object, inactive ones included.
template <class T>
T* Below(Engine::SceneObject& root) {
    std::vector<T*> found;
    root.GetComponentsInChildren(found, true);
    return found.empty() ? nullptr : found.front();
}

/// The first patient of the game with a disease (those waiting in the lobby), and his record.
std::pair<NonPlayerCharacter::NPC*, std::shared_ptr<NonPlayerCharacter::PatientData>>
WaitingPatient() {
    for (auto* npc : NonPlayerCharacter::NPCController::Instance().All()) {
        if (npc == nullptr || !npc->HasData()) {
            continue;
        }
        auto record = std::dynamic_pointer_cast<NonPlayerCharacter::PatientData>(npc->Data());
        if (record != nullptr && record->Disease() != nullptr) {
            return {npc, record};
        }
    }
    return {nullptr, nullptr};
}

/// The practice (floor 1, on the right) and its medicine cabinet's popup.
std::pair<QueloHospitalMobile::Hospital::HospitalRoom*,
          QueloHospitalMobile::Hospital::UI::CabinetMedicines*>
PracticeCabinet() {
    auto* tower = QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
    auto* room = tower != nullptr ? tower->Levels().at(0)->Right() : nullptr;
    if (room == nullptr) {
        return {nullptr, nullptr};
    }
    return {room,
            Below<QueloHospitalMobile::Hospital::UI::CabinetMedicines>(room->GetSceneObject())};
}

/// The inventory's first medicine in stock, as its row shows it (the inventory open).
UI::MedicineItem* StockedMedicine() {
    auto* inventory = UI::DialogContainer::Instance().Get<UI::InventoryDialog>();
    if (inventory == nullptr || !inventory->IsOpen()) {
        return nullptr;
    }
    const auto& stock = QueloHospitalMobile::Medicine::Medicines::Instance();
    for (auto* row : inventory->Rows()) {
        for (auto* item : row != nullptr ? row->Medicines() : std::vector<UI::MedicineItem*>{}) {
            if (item != nullptr && item->MedicineData() != nullptr &&
                stock.CountStored(item->MedicineData()->RoomKind(), item->Quality()) > 0) {
                return item;
            }
        }
    }
    return nullptr;
}

/// Where the camera shows a rectangle of a world canvas (x, y, width, height in screen pixels).
std::array<float, 4> WorldBounds(const Engine::SceneObject& object) {
    const std::function<Engine::Vector3(Engine::Vector3)> toScreen = [](Engine::Vector3 world) {
        return Engine::Camera::Main()->WorldToScreenPoint(world);
    };
    return Engine::UiGeometry::Bounds(Engine::UiGeometry::ScreenCorners(
        *object.GetComponent<Engine::RectTransform>(), &toScreen));
}

bool Overlap(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}

std::string Describe(const std::array<float, 4>& box) {
    char out[64];
    std::snprintf(out, sizeof out, "(%.0f, %.0f, %.0f x %.0f)", box[0], box[1], box[2], box[3]);
    return out;
}

/// The first object named so below `root` (itself included), inactive ones too.
const Engine::SceneObject* NamedBelow(const Engine::SceneObject& root, std::string_view name) {
    if (root.Name() == name) {
        return &root;
    }
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        if (const auto* found = NamedBelow(root.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

/// The round body of a pin's picture where the camera shows it (its point below left out): each
/// pin picture's bubble spans 88 % of its box's width and the box's top 4 % to 78 %.
std::array<float, 4> PinBubble(const Engine::SceneObject& pin) {
    const auto box = WorldBounds(pin);
    return {box[0] + box[2] * 0.06f, box[1] + box[3] * 0.22f, box[2] * 0.88f, box[3] * 0.74f};
}

/// Where the camera shows them, the pins shown over the patients in the room cover none of the
/// room's row (its icon, its add-patient button, its patient count: those shown) nor an
/// observation room's places; how many pins were looked at.
int ExpectPinsClearOfTheRow(const QueloHospitalMobile::Hospital::HospitalRoom& room) {
    int pins = 0;
    for (auto* npc : NonPlayerCharacter::NPCController::Instance().All()) {
        if (npc == nullptr || !npc->HasData() || !npc->Data()->IsPatient() ||
            npc->Data()->Holder() != &room.Data()->Holder()) {
            continue;
        }
        const auto* handler = npc->GetPinHandler<QueloHospitalMobile::Hospital::UI::PinHandler>();
        if (handler == nullptr || handler->CurrentPin() == nullptr || !handler->IsActive() ||
            handler->GetTransform().LocalScale() != handler->ScaleDestination()) {
            continue;
        }
        ++pins;
        const auto a = PinBubble(handler->CurrentPin()->GetSceneObject());
        for (const char* row : {"img_RoomIcon", "btn_AddPatient", "panel_PatientCount",
                                "panel_Observation/panel_Slot0", "panel_Observation/panel_Slot1",
                                "panel_Observation/panel_Slot2"}) {
            const auto* shown = room.Overlay()->FindChild(row);
            if (shown == nullptr || !shown->ActiveInHierarchy()) {
                continue;
            }
            const auto b = WorldBounds(*shown);
            EXPECT_FALSE(Overlap(a, b))
                << "the pin of the patient in place " << npc->Data()->Slot() << " " << Describe(a)
                << " covers " << row << " " << Describe(b);
        }
    }
    return pins;
}

/// Where the camera shows them, none of these widgets of a room's overlay covers the room's icon,
/// its add-patient button or its patient count (those of them the room has).
void ExpectClearOfTheRow(const Engine::SceneObject& overlay,
                         std::initializer_list<const char*> widgets) {
    for (const char* widget : widgets) {
        const auto* own = overlay.FindChild(widget);
        EXPECT_NE(own, nullptr) << widget;
        for (const char* row : {"img_RoomIcon", "btn_AddPatient", "panel_PatientCount"}) {
            const auto* shown = overlay.FindChild(row);
            if (own == nullptr || shown == nullptr || !shown->ActiveInHierarchy()) {
                continue;
            }
            const auto a = WorldBounds(*own);
            const auto b = WorldBounds(*shown);
            EXPECT_FALSE(Overlap(a, b))
                << widget << " " << Describe(a) << " covers " << row << " " << Describe(b);
        }
    }
}

/// Where the camera shows the room's name, no widget of its overlay's top row (icon, add-patient
/// button, patient count, standby marker, doctor's ring) rises above the name's baseline under
/// the name's letters: the row would stand over the name's lower half.
void ExpectNameAboveTheRow(const QueloHospitalMobile::Hospital::HospitalRoom& room) {
    const auto* overlay = room.Overlay();
    const auto* label = NamedBelow(room.GetSceneObject(), "txt_RoomName");
    if (overlay == nullptr || label == nullptr || !label->ActiveInHierarchy()) {
        return;
    }
    const auto& text = *label->GetComponent<Engine::Text>();
    const Engine::Rect r = label->GetComponent<Engine::RectTransform>()->GetRect();
    const float lineHeight =
        Engine::FontMetrics::Current().LineHeight(text.FontSize()) * text.LineSpacing();
    const float width = Engine::FontMetrics::Current().Width(text.GetText(), text.FontSize());
    // One line, in the middle of its box.
    const float top = r.YMax() - (r.height - lineHeight) * 0.5f;
    const float baseline = top - Engine::Font::Default()->Ascent(text.FontSize());
    const Engine::Matrix4x4& m = text.GetTransform().LocalToWorldMatrix();
    const auto* camera = Engine::Camera::Main();
    const Engine::Vector3 a = camera->WorldToScreenPoint(
        m.MultiplyPoint3x4({r.Center().x - width * 0.5f, baseline, 0.0f}));
    const Engine::Vector3 b = camera->WorldToScreenPoint(
        m.MultiplyPoint3x4({r.Center().x + width * 0.5f, baseline, 0.0f}));
    const float left = std::min(a.x, b.x);
    const float right = std::max(a.x, b.x);
    const float line = std::min(a.y, b.y);
    for (const char* name : {"img_RoomIcon", "btn_AddPatient", "panel_PatientCount",
                             "panel_RoomStandby", "panel_RoomDoctor"}) {
        const auto* widget = overlay->FindChild(name);
        if (widget == nullptr || !widget->ActiveInHierarchy()) {
            continue;
        }
        const auto box = WorldBounds(*widget);
        if (box[0] + box[2] <= left || box[0] >= right) {
            continue;  // not under the letters
        }
        EXPECT_LE(box[1] + box[3], line)
            << room.Data()->RoomId() << ": " << name << " " << Describe(box)
            << " rises into the name \"" << text.GetText() << "\" (baseline at " << line << ")";
    }
}

/// Where a screen canvas draws a rectangle (x, y, width, height in screen pixels).
std::array<float, 4> ScreenBounds(const Engine::SceneObject& object) {
    return Engine::UiGeometry::Bounds(
        Engine::UiGeometry::ScreenCorners(*object.GetComponent<Engine::RectTransform>(), nullptr));
}

/// In each shown row below `root` whose name starts with `row`, the widget `a` (when shown)
/// and the widget `b` do not overlap; how many rows were looked at.
int ExpectApartInEachRow(const Engine::SceneObject& root, std::string_view row, const char* a,
                         const char* b) {
    int rows = 0;
    const std::function<void(const Engine::SceneObject&)> visit =
        [&](const Engine::SceneObject& o) {
            if (o.Name().rfind(row, 0) == 0 && o.ActiveInHierarchy()) {
                const auto* first = o.FindChild(a);
                const auto* second = o.FindChild(b);
                if (first != nullptr && second != nullptr && first->ActiveInHierarchy() &&
                    second->ActiveInHierarchy()) {
                    ++rows;
                    const auto x = ScreenBounds(*first);
                    const auto y = ScreenBounds(*second);
                    EXPECT_FALSE(Overlap(x, y)) << o.Name() << ": " << a << " " << Describe(x)
                                                << " touches " << b << " " << Describe(y);
                }
                return;
            }
            for (std::size_t i = 0; i < o.ChildCount(); ++i) {
                visit(o.GetChild(i));
            }
        };
    visit(root);
    return rows;
}

std::vector<Screen> Screens() {
    const auto dialog = [](const char* name) {
        return [name]() -> Engine::SceneObject* {
            auto* d = Named(name);
            return d != nullptr ? &d->GetSceneObject() : nullptr;
        };
    };
    const auto help = [](const char* content) {
        return [content]() -> Engine::SceneObject* {
            auto* d = UI::DialogContainer::Instance().Get<UI::HelpDialog>();
            if (d == nullptr) {
                return nullptr;
            }
            d->Show(content, false);
            return &d->GetSceneObject();
        };
    };
    return {
        {"HUD",
         []() -> Engine::SceneObject* {
             auto* hud = UI::HUD::Instance();
             return hud != nullptr ? &hud->GetSceneObject() : nullptr;
         },
         3},
        // A booster in force: its icon's time left under it.
        {"HUD_Boosters",
         []() -> Engine::SceneObject* {
             auto* hud = UI::HUD::Instance();
             if (hud == nullptr) {
                 return nullptr;
             }
             QueloHospitalMobile::Boosters::BoosterController::Instance().Add(
                 QueloHospitalMobile::Boosters::BoosterData(
                     QueloHospitalMobile::Boosters::Boosts::Time));
             return &hud->GetSceneObject();
         },
         4, 30,
         [] {
             // Gone again: the screens after it play without a booster.
             auto& boosters = QueloHospitalMobile::Boosters::BoosterController::Instance();
             const auto held = boosters.Data();
             for (const auto& booster : held) {
                 boosters.Remove(booster);
             }
         }},
        // A sale running: the sale button with its time left under it.
        {"HUD_Sale",
         []() -> Engine::SceneObject* {
             auto* hud = UI::HUD::Instance();
             auto& sales = QueloHospitalMobile::Offers::SaleController::Instance();
             const auto sale = sales.GetSaleByTrigger(
                 QueloHospitalMobile::Offers::SaleController::Triggers::Treatments);
             if (hud == nullptr || sale == nullptr) {
                 return nullptr;
             }
             sales.Add(sale);
             return &hud->GetSceneObject();
         },
         4, 30,
         [] {
             // Over again: the screens after it play without a sale.
             auto& sales = QueloHospitalMobile::Offers::SaleController::Instance();
             sales.ReadText(QueloHospitalMobile::Offers::SaleController::kEmpty);
             sales.HasChanged.Raise();
         }},
        {"dialog_Doctors", dialog("dialog_Doctors"), 5},
        {"dialog_BuildRooms", dialog("dialog_BuildRooms"), 5},
        {"dialog_DoctorInfo",
         []() -> Engine::SceneObject* {
             auto* tower = QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
             auto* d = UI::DialogContainer::Instance().Get<UI::DoctorInfoDialog>();
             if (tower == nullptr || d == nullptr) {
                 return nullptr;
             }
             d->Setup(tower->Levels().at(0)->Right());
             d->Open();
             return &d->GetSceneObject();
         },
         4},
        {"dialog_DoctorLevelUp",
         []() -> Engine::SceneObject* {
             // The practice's doctor, as the info dialog (still set up from above) holds it.
             auto* info = UI::DialogContainer::Instance().Get<UI::DoctorInfoDialog>();
             auto* d = UI::DialogContainer::Instance().Get<UI::DoctorLevelUpDialog>();
             if (info == nullptr || info->Data() == nullptr || d == nullptr) {
                 return nullptr;
             }
             d->Setup(info->Data());
             d->Open();
             return &d->GetSceneObject();
         },
         2},
        // Each achievement's level star stands clear of its title.
        {"dialog_Career", dialog("dialog_Career"), 3, 30,
         [] {
             auto* d = UI::DialogContainer::Instance().Get("dialog_Career");
             ASSERT_NE(d, nullptr);
             EXPECT_GE(ExpectApartInEachRow(d->GetSceneObject(), "panel_AchievementItem",
                                            "panel_Level/img_LevelStar", "txt_Header"),
                       3)
                 << "achievement rows looked at";
         }},
        // The day's quests: the first one has a goal done, the others are under way.
        {"dialog_Quests",
         []() -> Engine::SceneObject* {
             auto& quests = Quests::QuestController::Instance();
             const auto all = quests.GetQuests();
             quests.Check(all.front()->Current().Condition(),
                          all.front()->Current().RequiredAmount());
             quests.Check(all.front()->Current().Condition(), 1);
             auto* d = Named("dialog_Quests");
             return d != nullptr ? &d->GetSceneObject() : nullptr;
         },
         10},
        // The HUD's quest panel slid in with a goal's progress.
        {"panel_QuestProgress",
         []() -> Engine::SceneObject* {
             auto& quests = Quests::QuestController::Instance();
             const auto first = quests.GetQuests().front();
             quests.Check(first->Current().Condition(), 1);
             auto* hud = UI::HUD::Instance();
             auto* panel =
                 hud != nullptr
                     ? hud->GetSceneObject().GetComponentInChildren<UI::QuestProgressPanel>()
                     : nullptr;
             return panel != nullptr ? &panel->GetSceneObject() : nullptr;
         },
         2},
        {"dialog_Inventory", dialog("dialog_Inventory"), 1},
        // A medicine in stock tapped in the inventory: its tooltip over the list.
        {"dialog_Inventory_Tooltip",
         []() -> Engine::SceneObject* {
             auto* inventory = UI::DialogContainer::Instance().Get<UI::InventoryDialog>();
             if (inventory == nullptr) {
                 return nullptr;
             }
             inventory->Open();
             for (int i = 0; i < 30; ++i) {
                 Engine::FrameLoop::Current()->RunFrame();  // its rows made
             }
             auto* item = StockedMedicine();
             if (item == nullptr) {
                 return nullptr;
             }
             item->OnClick();
             return &inventory->GetSceneObject();
         },
         4},
        // The tooltip's remove button: how many units go, and what they fetch.
        {"dialog_RemoveFromInventory",
         []() -> Engine::SceneObject* {
             auto* inventory = UI::DialogContainer::Instance().Get<UI::InventoryDialog>();
             auto* d = UI::DialogContainer::Instance().Get<UI::RemoveFromInventoryDialog>();
             if (inventory == nullptr || d == nullptr) {
                 return nullptr;
             }
             inventory->Open();
             for (int i = 0; i < 30; ++i) {
                 Engine::FrameLoop::Current()->RunFrame();
             }
             auto* item = StockedMedicine();
             if (item == nullptr) {
                 return nullptr;
             }
             d->Setup(*item);
             inventory->Close();
             d->Open();
             return &d->GetSceneObject();
         },
         4},
        // A medicine's name and what one unit takes off a treatment (the game has no place
        // that opens it yet).
        {"dialog_ItemDescription",
         []() -> Engine::SceneObject* {
             auto* inventory = UI::DialogContainer::Instance().Get<UI::InventoryDialog>();
             auto* d = UI::DialogContainer::Instance().Get<UI::ItemDescriptionDialog>();
             if (inventory == nullptr || d == nullptr) {
                 return nullptr;
             }
             inventory->Open();
             for (int i = 0; i < 30; ++i) {
                 Engine::FrameLoop::Current()->RunFrame();
             }
             auto* item = StockedMedicine();
             if (item == nullptr) {
                 return nullptr;
             }
             const auto medicine = item->MedicineData();
             inventory->Close();
             d->Setup(medicine, nullptr);
             d->Open();
             return &d->GetSceneObject();
         },
         2},
        // Each pack's bonus burst stands clear of the pack's picture.
        {"dialog_MedShop", dialog("dialog_MedShop"), 1, 30,
         [] {
             auto* d = UI::DialogContainer::Instance().Get("dialog_MedShop");
             ASSERT_NE(d, nullptr);
             EXPECT_GE(ExpectApartInEachRow(d->GetSceneObject(), "panel_Offer", "panel_Discount",
                                            "img_Package"),
                       1)
                 << "packs with a bonus looked at";
         }},
        // The shop on its coins and its boosters tabs (the diamonds' needs a store).
        {"dialog_Shop_SoftCurrency",
         []() -> Engine::SceneObject* {
             auto* shop = UI::DialogContainer::Instance().Get<UI::ShopDialog>();
             if (shop == nullptr) {
                 return nullptr;
             }
             shop->Open();
             shop->SetTab(UI::ShopDialog::TabTypes::SoftCurrency);
             return &shop->GetSceneObject();
         },
         10},
        {"dialog_Shop_Boosters",
         []() -> Engine::SceneObject* {
             auto* shop = UI::DialogContainer::Instance().Get<UI::ShopDialog>();
             if (shop == nullptr) {
                 return nullptr;
             }
             shop->Open();
             shop->SetTab(UI::ShopDialog::TabTypes::Boosters);
             return &shop->GetSceneObject();
         },
         10},
        {"dialog_Settings", dialog("dialog_Settings"), 1},
        // The coupon window as the settings' coupon button opens it, a code typed.
        {"CouponWindow",
         []() -> Engine::SceneObject* {
             auto* settings = Named("dialog_Settings");
             if (settings == nullptr || !UI::SettingsDialog::RedeemCoupon) {
                 return nullptr;
             }
             UI::SettingsDialog::RedeemCoupon();
             auto* module = dynamic_cast<Orvane::Modules::Coupons::CouponModule*>(
                 Orvane::Modules::Core::ModuleManager::GetModule<
                     Orvane::Modules::Coupons::ICouponModule>());
             auto* window = module != nullptr ? module->Window() : nullptr;
             if (window == nullptr) {
                 return nullptr;
             }
             window->Input()->SetText("ABCD-1234-EFGH");
             // Measured alone: the settings below it go.
             settings->Close();
             return &window->GetSceneObject();
         },
         4, 30,
         [] {
             auto* module = dynamic_cast<Orvane::Modules::Coupons::CouponModule*>(
                 Orvane::Modules::Core::ModuleManager::GetModule<
                     Orvane::Modules::Coupons::ICouponModule>());
             if (module != nullptr && module->Window() != nullptr) {
                 module->Window()->CloseThisWindow();
             }
         }},
        {"dialog_TimeSkip", dialog("dialog_TimeSkip"), 1},
        {"dialog_VideoPin", dialog("dialog_VideoPin"), 1},
        {"dialog_SwapRoomPayback", dialog("dialog_SwapRoomPayback"), 1},
        {"dialog_TransferPatients", dialog("dialog_TransferPatients"), 1},
        {"dialog_DoctorSkillInformation", dialog("dialog_DoctorSkillInformation"), 1},
        {"dialog_Information", dialog("dialog_Information"), 1},
        // Too few diamonds for a price: the prompt with the price and the way to the shop.
        {"dialog_Information_NotEnough",
         []() -> Engine::SceneObject* {
             auto* d = UI::DialogContainer::Instance().Get<UI::InformationDialog>();
             if (d == nullptr) {
                 return nullptr;
             }
             d->SetNotEnough(::Price(Currencies::HardCurrency, 250.0f));
             return d->IsOpen() ? &d->GetSceneObject() : nullptr;
         },
         2},
        {"dialog_QuitGame", dialog("dialog_QuitGame"), 3},
        // The login calendar: nine days, their amounts and the collect button.
        {"dialog_DailyLogin", dialog("dialog_DailyLogin"), 19},
        // The day's free booster: its title, what it is and the collect button.
        {"dialog_DailyLoginBoost", dialog("dialog_DailyLoginBoost"), 3},
        // The compensation gift listed for a hospital that lacks a hired doctor.
        {"dialog_CompensationGift",
         []() -> Engine::SceneObject* {
             auto* d = UI::DialogContainer::Instance().Get<UI::CompensationGiftDialog>();
             if (d == nullptr) {
                 return nullptr;
             }
             QueloHospitalMobile::Core::GameLogger::Log("DoctorsHire");
             d->Setup();
             d->Open();
             return &d->GetSceneObject();
         },
         6},
        // The HUD's experience box: what the next level still needs.
        {"dialog_XpInfo",
         []() -> Engine::SceneObject* {
             auto* d = UI::DialogContainer::Instance().Get<UI::XpInfoDialog>();
             if (d == nullptr) {
                 return nullptr;
             }
             d->SetInformation(QueloHospitalMobile::GameController::Instance()->Player());
             d->Open();
             return &d->GetSceneObject();
         },
         1},
        // A message with its title and mood.
        {"dialog_Tooltip",
         []() -> Engine::SceneObject* {
             auto* d = UI::DialogContainer::Instance().Get<UI::Tooltip>();
             if (d == nullptr) {
                 return nullptr;
             }
             // Its texts are set once it shows.
             d->Open();
             d->SetTitle("Felix Ionescu");
             d->SetText("I have been waiting for a doctor far too long.");
             d->SetMood(UI::Tooltip::Moods::Bad);
             return &d->GetSceneObject();
         },
         3},
        {"dialog_RateUs", dialog("dialog_RateUs"), 1},
        {"dialog_Help", dialog("dialog_Help"), 1},
        // The help unfolded at each of its panels: the bodies' texts on their inner panels.
        {"dialog_Help_Observation", help("Observation"), 4},
        {"dialog_Help_SpecialTreatment", help("SpecialTreatment"), 6},
        {"dialog_HeadOfDepartmentInfo", dialog("dialog_HeadOfDepartmentInfo"), 1},
        {"dialog_MedicalRecord", dialog("dialog_MedicalRecord"), 1},
        // The record of a patient waiting in the lobby: name, disease, rewards and room.
        {"dialog_MedicalRecord_Patient",
         []() -> Engine::SceneObject* {
             auto* d = UI::DialogContainer::Instance().Get<UI::MedicalRecordDialog>();
             auto patient = WaitingPatient().second;
             if (d == nullptr || patient == nullptr) {
                 return nullptr;
             }
             d->Setup(patient);
             d->Open();
             return &d->GetSceneObject();
         },
         4},
        // The practice's patients that may be moved in, as its add-patient button opens it.
        {"dialog_AssignPatient",
         []() -> Engine::SceneObject* {
             auto* tower = QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
             auto* d = UI::DialogContainer::Instance().Get<UI::AssignPatientDialog>();
             if (tower == nullptr || d == nullptr) {
                 return nullptr;
             }
             d->Open();
             d->Setup(tower->Levels().at(0)->Right());
             return &d->GetSceneObject();
         },
         3},
        // The practice's doctor's break (the doctor found as the info dialog finds it).
        {"dialog_SkipBreak",
         []() -> Engine::SceneObject* {
             auto* tower = QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
             auto* info = UI::DialogContainer::Instance().Get<UI::DoctorInfoDialog>();
             if (tower == nullptr || info == nullptr) {
                 return nullptr;
             }
             // The game has no place that opens it yet: it is made beside the other dialogs.
             auto* d = UI::DialogContainer::Instance().Get<UI::SkipBreakDialog>();
             if (d == nullptr) {
                 const auto made =
                     PrefabResources::Instance().Get("Prefabs/UI/Dialogs/dialog_SkipBreak");
                 if (!made.Valid()) {
                     return nullptr;
                 }
                 (void)Engine::Instantiate(made, info->GetSceneObject().Parent());
                 d = UI::DialogContainer::Instance().Get<UI::SkipBreakDialog>();
             }
             if (d == nullptr) {
                 return nullptr;
             }
             info->Setup(tower->Levels().at(0)->Right());
             if (info->Data() == nullptr) {
                 return nullptr;
             }
             d->Setup(info->Data());
             d->Open();
             return &d->GetSceneObject();
         },
         1},
        // The tower from inside, with an orthopaedics room being built on the free side of floor
        // 1: its name and build time over it, the practice's name, the roof's training count.
        {"Tower",
         []() -> Engine::SceneObject* {
             auto* controller = QueloHospitalMobile::Hospital::HospitalController::Instance();
             auto* tower = controller->Active();
             if (tower == nullptr) {
                 return nullptr;
             }
             tower->Data()->Levels().at(0)->SetLeft("orthopedics");
             tower->DeactivateFaccade();
             return &controller->GetSceneObject();
         },
         3, 60},
        // The premium skip of that room's building, as a tap on its build timer asks for it.
        {"dialog_TimeSkip_Building",
         []() -> Engine::SceneObject* {
             auto* tower = QueloHospitalMobile::Hospital::HospitalController::Instance()->Active();
             auto* room = tower != nullptr ? tower->Levels().at(0)->Left() : nullptr;
             auto* overview = room != nullptr
                                  ? Below<QueloHospitalMobile::Hospital::UI::RoomBuildOverview>(
                                        room->GetSceneObject())
                                  : nullptr;
             auto* d = UI::DialogContainer::Instance().Get("dialog_TimeSkip");
             if (overview == nullptr || d == nullptr) {
                 return nullptr;
             }
             overview->Click();
             return d->IsOpen() ? &d->GetSceneObject() : nullptr;
         },
         2},
        // The same room once built and collected: its patient counter.
        {"TowerBuilt",
         []() -> Engine::SceneObject* {
             auto* controller = QueloHospitalMobile::Hospital::HospitalController::Instance();
             auto* tower = controller->Active();
             if (tower == nullptr) {
                 return nullptr;
             }
             auto& room = *tower->Data()->Levels().at(0)->Left();
             room.BuildEnd();
             room.SetBuildFinished();
             return &controller->GetSceneObject();
         },
         4},
        // A patient of the lobby being placed: the reward and time each treatment room that
        // can take him would give, over the rooms; then, still placing him, the HUD's panel of
        // the patient placed.
        {"TowerAssigning",
         []() -> Engine::SceneObject* {
             auto* controller = QueloHospitalMobile::Hospital::HospitalController::Instance();
             auto [npc, patient] = WaitingPatient();
             if (controller->Active() == nullptr || patient == nullptr) {
                 return nullptr;
             }
             // The rooms as built: each one's name stands clear above its row.
             int named = 0;
             for (const auto* room : controller->Active()->Rooms()) {
                 if (room != nullptr && room->Data() && !room->Data()->IsLobby()) {
                     ExpectNameAboveTheRow(*room);
                     ++named;
                 }
             }
             EXPECT_GE(named, 2) << "the rooms' names looked at";
             // As a tap on the patient's pin starts it.
             QueloHospitalMobile::Hospital::HospitalRoom::Assign::Enable(patient);
             NonPlayerCharacter::NPC::AssignStart.Raise(*npc);
             return &controller->GetSceneObject();
         },
         4},
        {"HUD_Assigning",
         []() -> Engine::SceneObject* {
             auto* hud = UI::HUD::Instance();
             return hud != nullptr &&
                            QueloHospitalMobile::Hospital::HospitalRoom::Assign::IsEnabled()
                        ? &hud->GetSceneObject()
                        : nullptr;
         },
         2, 5,
         [] {
             if (QueloHospitalMobile::Hospital::HospitalRoom::Assign::IsEnabled()) {
                 QueloHospitalMobile::Hospital::HospitalRoom::Assign::Disable(false);
             }
         }},
        // A patient of the lobby sent into the practice, as the assign-patient dialog's row sends
        // him: once he is in, the treatment's timer over the room.
        {"TowerTreating",
         []() -> Engine::SceneObject* {
             auto* controller = QueloHospitalMobile::Hospital::HospitalController::Instance();
             auto* tower = controller->Active();
             auto* d = UI::DialogContainer::Instance().Get<UI::AssignPatientDialog>();
             if (tower == nullptr || d == nullptr) {
                 return nullptr;
             }
             d->Open();
             d->Setup(tower->Levels().at(0)->Right());
             const auto rows = d->Rows();
             if (rows.empty()) {
                 return nullptr;
             }
             rows.front()->Assign();
             return &controller->GetSceneObject();
         },
         5, 300},
        // The practice's medicine cabinet during that treatment, as a tap on it opens it once
        // the cabinet's cooldown is over (the camera comes close to the room): a medicine at
        // each quality with its stock, what it takes off the treatment and its price.
        {"CabinetPopup",
         []() -> Engine::SceneObject* {
             auto [room, popup] = PracticeCabinet();
             if (room == nullptr || popup == nullptr) {
                 return nullptr;
             }
             if (!room->HasFocus()) {
                 room->SetFocus();
             }
             popup->Open();
             return &popup->GetSceneObject();
         },
         8, 60,
         [] {
             // As a second tap: the popup closes, and the camera goes back.
             auto [room, popup] = PracticeCabinet();
             if (popup != nullptr) {
                 popup->Close();
             }
             if (room != nullptr && room->HasFocus()) {
                 room->SetFocus();
             }
         }},
        // A pharmacy built on a new floor, its dialog as a tap on the room opens it.
        {"dialog_Pharmacy",
         []() -> Engine::SceneObject* {
             auto* controller = QueloHospitalMobile::Hospital::HospitalController::Instance();
             auto* tower = controller->Active();
             if (tower == nullptr) {
                 return nullptr;
             }
             auto& floor = tower->Data()->GenerateLevel();
             floor.SetLeft("pharmacy_04");
             auto& pharmacy = *floor.Left();
             pharmacy.BuildEnd();
             pharmacy.SetBuildFinished();
             for (auto* room : tower->Rooms()) {
                 if (room != nullptr && room->Data().get() == &pharmacy) {
                     QueloHospitalMobile::Hospital::HospitalRoom::OpenPharmacyDialog(*room);
                 }
             }
             auto* d = UI::DialogContainer::Instance().Get<PharmacyDialog>();
             return d != nullptr && d->IsOpen() ? &d->GetSceneObject() : nullptr;
         },
         4},
        // The next level reached: its cards popped in.
        {"dialog_LevelUp",
         []() -> Engine::SceneObject* {
             QueloHospitalMobile::GameController::Instance()->Player().ForceLevelUp(1);
             auto* d = UI::DialogContainer::Instance().Get<UI::LevelUpDialog>();
             return d != nullptr ? &d->GetSceneObject() : nullptr;
         },
         3, 90},
        // A new floor with an observation room and a break room, built and collected: the
        // observation room's places and the break room's counts over them.
        {"TowerObservationBreak",
         []() -> Engine::SceneObject* {
             auto* controller = QueloHospitalMobile::Hospital::HospitalController::Instance();
             auto* tower = controller->Active();
             if (tower == nullptr) {
                 return nullptr;
             }
             auto& floor = tower->Data()->GenerateLevel();
             floor.SetLeft("observation");
             floor.SetRight("break");
             for (const auto& room : {floor.Left(), floor.Right()}) {
                 room->BuildEnd();
                 room->SetBuildFinished();
             }
             tower->DeactivateFaccade();
             // The break room's discs (its doctors, those waiting for it) stand clear of its row.
             Engine::FrameLoop::Current()->RunFrame();
             int breakRooms = 0;
             for (auto* room : tower->Rooms()) {
                 if (room != nullptr && room->Data() && room->Data()->IsBreak() &&
                     room->Overlay() != nullptr) {
                     ExpectClearOfTheRow(*room->Overlay(),
                                         {"panel_BreakRoomUI/img_DoctorCircle",
                                          "panel_BreakRoomUI/panel_WaitingQueue"});
                     ++breakRooms;
                 }
             }
             EXPECT_EQ(breakRooms, 1) << "the break room's overlay looked at";
             return &controller->GetSceneObject();
         },
         4, 60},
        // Patients of the lobby sent into that observation room, as the assign-patient dialog's
        // rows send them: once they are in, each place's timer over its bed.
        {"TowerObserving",
         []() -> Engine::SceneObject* {
             auto* controller = QueloHospitalMobile::Hospital::HospitalController::Instance();
             auto* tower = controller->Active();
             auto* d = UI::DialogContainer::Instance().Get<UI::AssignPatientDialog>();
             if (tower == nullptr || d == nullptr) {
                 return nullptr;
             }
             QueloHospitalMobile::Hospital::HospitalRoom* observation = nullptr;
             for (auto* room : tower->Rooms()) {
                 if (room != nullptr && room->Data() && room->Data()->IsObservation()) {
                     observation = room;
                 }
             }
             if (observation == nullptr || observation->Overlay() == nullptr) {
                 return nullptr;
             }
             // Its three places stand clear of the room's own row, whoever is in them.
             ExpectClearOfTheRow(*observation->Overlay(),
                                 {"panel_Observation/panel_Slot0", "panel_Observation/panel_Slot1",
                                  "panel_Observation/panel_Slot2"});
             // Each patient's pin, once he is in his place, stands clear of the row too.
             int pins = 0;
             using Assign = QueloHospitalMobile::Hospital::HospitalRoom::Assign;
             const auto placed = [&] {
                 int count = 0;
                 for (auto* npc : NonPlayerCharacter::NPCController::Instance().All()) {
                     count += npc != nullptr && npc->HasData() && npc->Data()->IsPatient() &&
                                      npc->Data()->Holder() == &observation->Data()->Holder()
                                  ? 1
                                  : 0;
                 }
                 return count;
             };
             for (int sent = 0; sent < 3; ++sent) {
                 // A row's tap that placed nobody (the lobby empty for a moment, or the tap
                 // taken by the tower) is tried again. The room takes only a patient whose
                 // disease may still worsen, so the row tapped is the first such patient's.
                 for (int attempt = 0; attempt < 20 && placed() <= sent; ++attempt) {
                     d->Open();
                     d->Setup(observation);
                     for (auto* row : d->Rows()) {
                         if (row->Patient() != nullptr && row->Patient()->FitsTo(observation)) {
                             row->Assign();
                             break;
                         }
                     }
                     for (int i = 0; i < 30; ++i) {
                         Engine::FrameLoop::Current()->RunFrame();
                     }
                     if (Assign::IsEnabled()) {
                         Assign::Disable(false);
                     }
                     if (d->IsOpen()) {
                         d->Close();
                     }
                 }
                 // Until his pin shows (his first activity's), the player's first look at it.
                 const auto shown = [&] {
                     int count = 0;
                     for (auto* npc : NonPlayerCharacter::NPCController::Instance().All()) {
                         auto* handler =
                             npc != nullptr && npc->HasData() && npc->Data()->IsPatient() &&
                                     npc->Data()->Holder() == &observation->Data()->Holder()
                                 ? npc->GetPinHandler<
                                       QueloHospitalMobile::Hospital::UI::PinHandler>()
                                 : nullptr;
                         count += handler != nullptr && handler->CurrentPin() != nullptr &&
                                          handler->IsActive() &&
                                          handler->GetTransform().LocalScale() ==
                                              handler->ScaleDestination()
                                      ? 1
                                      : 0;
                     }
                     return count > sent;
                 };
                 for (int i = 0; i < 1200 && !shown(); ++i) {
                     Engine::FrameLoop::Current()->RunFrame();
                 }
                 pins += ExpectPinsClearOfTheRow(*observation);
             }
             EXPECT_GE(pins, 3) << "the patients' pins looked at";
             if (d->IsOpen()) {
                 d->Close();
             }
             return &controller->GetSceneObject();
         },
         6, 450},
        // Every kind of pharmacy built on new floors, on either side, producing nothing: its
        // standby marker (the room's) and its pharmacist's status icon (hers, over her head
        // wherever her kind puts her) are both shown, and neither covers the other; the marker
        // covers nothing of the room's row either.
        {"TowerPharmacies",
         []() -> Engine::SceneObject* {
             auto* controller = QueloHospitalMobile::Hospital::HospitalController::Instance();
             auto* tower = controller->Active();
             if (tower == nullptr) {
                 return nullptr;
             }
             const std::array<const char*, 7> kinds{"pharmacy_01", "pharmacy_02", "pharmacy_03",
                                                    "pharmacy_04", "pharmacy_05", "pharmacy_06",
                                                    "pharmacy_07"};
             std::vector<QueloHospitalMobile::Hospital::Data::HospitalDataRoom*> built;
             for (std::size_t i = 0; i < kinds.size(); i += 2) {
                 auto& floor = tower->Data()->GenerateLevel();
                 floor.SetLeft(kinds[i]);
                 built.push_back(floor.Left().get());
                 if (i + 1 < kinds.size()) {
                     floor.SetRight(kinds[i + 1]);
                     built.push_back(floor.Right().get());
                 }
             }
             for (auto* room : built) {
                 room->BuildEnd();
                 room->SetBuildFinished();
             }
             for (int i = 0; i < 5; ++i) {
                 Engine::FrameLoop::Current()->RunFrame();
             }
             int both = 0;
             for (auto* room : tower->Rooms()) {
                 if (room == nullptr || !room->Data() ||
                     std::find(built.begin(), built.end(), room->Data().get()) == built.end()) {
                     continue;
                 }
                 SCOPED_TRACE(room->Data()->RoomId() +
                              (room->Data()->IsRight() ? " (right)" : " (left)"));
                 const auto* overlay = room->Overlay();
                 const auto* marker =
                     overlay != nullptr ? overlay->FindChild("panel_RoomStandby") : nullptr;
                 const auto* pharmacist = room->Pharmacist();
                 const Engine::SceneObject* icon = nullptr;
                 for (const char* name : {"img_IdleIcon", "img_RoomIcon"}) {
                     const auto* found = pharmacist != nullptr
                                             ? NamedBelow(pharmacist->GetSceneObject(), name)
                                             : nullptr;
                     if (found != nullptr && found->ActiveInHierarchy()) {
                         icon = found;
                     }
                 }
                 if (marker == nullptr || !marker->ActiveInHierarchy() || icon == nullptr) {
                     ADD_FAILURE() << "the idle pharmacy shows no standby marker or its "
                                      "pharmacist no status icon";
                     continue;
                 }
                 ++both;
                 const auto a = WorldBounds(*marker);
                 const auto b = WorldBounds(*icon);
                 EXPECT_FALSE(Overlap(a, b))
                     << "the standby marker " << Describe(a) << " covers the pharmacist's "
                     << icon->Name() << " " << Describe(b);
                 ExpectClearOfTheRow(*overlay, {"panel_RoomStandby"});
             }
             EXPECT_EQ(both, static_cast<int>(kinds.size())) << "pharmacies looked at";
             return &controller->GetSceneObject();
         },
         4, 60},
        // The first room of the catalogue picked: build mode's panel with its icon and price.
        {"HUD_BuildMode",
         []() -> Engine::SceneObject* {
             auto* d = UI::DialogContainer::Instance().Get<UI::BuildRoomsDialog>();
             if (d == nullptr) {
                 return nullptr;
             }
             d->Open();
             for (int i = 0; i < 30 && !d->Filled(); ++i) {
                 Engine::FrameLoop::Current()->RunFrame();
             }
             const auto rows = d->CreatedItems();
             if (rows.empty()) {
                 return nullptr;
             }
             rows.front()->Click();
             auto* hud = UI::HUD::Instance();
             return hud != nullptr && QueloHospitalMobile::Hospital::HospitalRoom::Build::Expected()
                        ? &hud->GetSceneObject()
                        : nullptr;
         },
         3, 30, [] { QueloHospitalMobile::Hospital::HospitalRoom::Build::Disable(); }},
        // Swap mode, as the main menu starts it: the hint and the two prices.
        {"HUD_SwapMode",
         []() -> Engine::SceneObject* {
             QueloHospitalMobile::Hospital::HospitalRoom::Swap::Enable();
             auto* hud = UI::HUD::Instance();
             return hud != nullptr && QueloHospitalMobile::Hospital::HospitalRoom::Swap::IsEnabled()
                        ? &hud->GetSceneObject()
                        : nullptr;
         },
         6, 30, [] { QueloHospitalMobile::Hospital::HospitalRoom::Swap::Disable(); }},
        // The practice's doctor being placed: the HUD's panel of the doctor placed.
        {"HUD_AssigningDoctor",
         []() -> Engine::SceneObject* {
             for (auto* npc : NonPlayerCharacter::NPCController::Instance().All()) {
                 if (npc == nullptr || !npc->HasData() ||
                     std::dynamic_pointer_cast<NonPlayerCharacter::DoctorData>(npc->Data()) ==
                         nullptr) {
                     continue;
                 }
                 QueloHospitalMobile::Hospital::HospitalRoom::Assign::Enable(npc->Data());
                 NonPlayerCharacter::NPC::AssignStart.Raise(*npc);
                 auto* hud = UI::HUD::Instance();
                 return hud != nullptr ? &hud->GetSceneObject() : nullptr;
             }
             return nullptr;
         },
         5, 30,
         [] {
             if (QueloHospitalMobile::Hospital::HospitalRoom::Assign::IsEnabled()) {
                 QueloHospitalMobile::Hospital::HospitalRoom::Assign::Disable(false);
             }
         }},
        // What a first starter pack brings: the doctor, the coins and books, the medicines. After
        // the tower's screens: making a doctor draws on the game's shared random sequence, which
        // the patients of those screens come from.
        {"dialog_RecievedItems",
         []() -> Engine::SceneObject* {
             if (!QueloTest::OpenRecievedItemsSample()) {
                 return nullptr;
             }
             return &UI::DialogContainer::Instance()
                         .Get<UI::RecievedItemsDialog>()
                         ->GetSceneObject();
         },
         6},
        // The starter pack's offer (its price unknown without a store) and the first payment's
        // doctor with its details shown.
        {"dialog_FirstGoPackage", dialog("dialog_FirstGoPackage"), 8},
        {"dialog_FirstPayment",
         []() -> Engine::SceneObject* {
             auto* d = Named("dialog_FirstPayment");
             if (d == nullptr) {
                 return nullptr;
             }
             QueloHospitalMobile::UI::FirstPaymentDialog::ResetDetailedView();
             static_cast<QueloHospitalMobile::UI::FirstPaymentDialog*>(d)->OpenOrCloseDetails();
             return &d->GetSceneObject();
         },
         4, 30, [] { QueloHospitalMobile::UI::FirstPaymentDialog::ResetDetailedView(); }},
        // The game paused (the window lost): the pause screen over the tower (its links show
        // only where the settings name a page).
        {"PauseScreen",
         []() -> Engine::SceneObject* {
             auto* hud = UI::HUD::Instance();
             auto* canvas = hud != nullptr ? hud->GetSceneObject().Parent() : nullptr;
             auto* pause = canvas != nullptr ? Below<UI::PauseScreen>(*canvas) : nullptr;
             if (pause == nullptr) {
                 return nullptr;
             }
             pause->OnPause();
             return &pause->GetSceneObject();
         },
         2, 30, [] {}},
    };
}

/// Where each line of a text on a screen canvas is drawn (x, y, width, height in screen pixels),
/// laid out as the text lays out its lines: the block aligned in the rectangle, each line in it.
std::vector<std::array<float, 4>> LineBoxes(const Engine::Text& text) {
    std::vector<std::array<float, 4>> boxes;
    const auto* rect = text.GetSceneObject().GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        return boxes;
    }
    const Engine::Rect r = rect->GetRect();
    const Engine::IFontMetrics& metrics = Engine::FontMetrics::Current();
    const auto& lines = text.Lines();
    const float lineHeight = metrics.LineHeight(text.FontSize()) * text.LineSpacing();
    const float block = lineHeight * static_cast<float>(lines.size());
    const int column = static_cast<int>(text.GetAlignment()) % 3;
    const int row = static_cast<int>(text.GetAlignment()) / 3;
    const float top = row == 0   ? r.YMax()
                      : row == 1 ? r.YMax() - (r.height - block) * 0.5f
                                 : r.YMin() + block;
    const Engine::Matrix4x4& m = text.GetTransform().LocalToWorldMatrix();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float w = metrics.Width(lines[i], text.FontSize());
        const float x = column == 0   ? r.XMin()
                        : column == 1 ? r.XMin() + (r.width - w) * 0.5f
                                      : r.XMax() - w;
        const float y = top - lineHeight * static_cast<float>(i);
        const Engine::Vector3 a = m.MultiplyPoint3x4({x, y - lineHeight, 0.0f});
        const Engine::Vector3 b = m.MultiplyPoint3x4({x + w, y, 0.0f});
        boxes.push_back(
            {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
    }
    return boxes;
}

/// Pictures the screen whose texts are below `root` (opened and settled) and measures each of
/// them; a dialog's close button must stand inside its window.
void MeasureScreen(Engine::SdlPresentation& presentation, const std::filesystem::path& data,
                   const Screen& screen, Engine::SceneObject& root) {
    // No other dialog stands over the one measured: a text it covers would be measured
    // against the cover.
    UI::DialogContainer::Instance().ForEach([&root](const UI::Dialog& other) {
        EXPECT_FALSE(other.IsOpen() && &other.GetSceneObject() != &root)
            << other.GetSceneObject().Name() << " is open over it";
    });
    std::vector<Engine::Button*> buttons;
    root.GetComponentsInChildren(buttons);
    for (const auto* button : buttons) {
        const Engine::SceneObject* close = &button->GetSceneObject();
        if (close->Name() != "btn_Close" || close->Parent() == nullptr) {
            continue;
        }
        const auto inside = Engine::UiGeometry::Bounds(Engine::UiGeometry::ScreenCorners(
            *close->Parent()->GetComponent<Engine::RectTransform>(), nullptr));
        const auto drawn = Engine::UiGeometry::Bounds(Engine::UiGeometry::ScreenCorners(
            *close->GetComponent<Engine::RectTransform>(), nullptr));
        EXPECT_TRUE(drawn[0] >= inside[0] && drawn[1] >= inside[1] &&
                    drawn[0] + drawn[2] <= inside[0] + inside[2] &&
                    drawn[1] + drawn[3] <= inside[1] + inside[3])
            << "the close button hangs outside " << close->Parent()->Name();
        // No line of the dialog's texts runs under it.
        std::vector<Engine::Text*> texts;
        root.GetComponentsInChildren(texts);
        for (const auto* text : texts) {
            if (!text->IsActiveAndEnabled() || text->GetText().empty() || InTheWorld(*text)) {
                continue;
            }
            for (const auto& line : LineBoxes(*text)) {
                EXPECT_FALSE(line[0] < drawn[0] + drawn[2] && drawn[0] < line[0] + line[2] &&
                             line[1] < drawn[1] + drawn[3] && drawn[1] < line[1] + line[3])
                    << text->GetSceneObject().Name() << " \"" << text->GetText().substr(0, 24)
                    << "\" runs under the close button";
            }
        }
    }
    const std::string file = std::string("contrast_") + screen.name + ".png";
    const std::filesystem::path shot = data / file;
    presentation.SaveScreenshot(shot);
    const auto picture = Engine::Texture::LoadFile(shot.string());
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->Width(), kWidth);
    const Boxes covers = HudCovers();
    std::vector<Engine::Text*> texts;
    root.GetComponentsInChildren(texts);
    int measured = 0;
    for (const auto* text : texts) {
        if (!text->IsActiveAndEnabled() ||
            text->GetText().find_first_not_of(" \n") == std::string::npos) {
            continue;
        }
        const Measure m = MeasureText(*picture, *text, covers);
        if (!m.drawn) {
            continue;  // scrolled out of its list, or covered
        }
        ++measured;
        const std::string what = text->GetSceneObject().Name() + " \"" +
                                 text->GetText().substr(0, 24) + "\": " + Describe(m.text) +
                                 " on " + Describe(m.panel);
        std::printf("%s %-40s %5.2f : 1, %3.0f px\n", screen.name, what.c_str(), m.ratio,
                    m.fontPixels);
        EXPECT_GE(m.ratio, kMinimumContrast) << what;
        if (InTheWorld(*text)) {
            EXPECT_GE(m.fontPixels, kSmallestWorldText) << what << " is too small to read";
        }
    }
    EXPECT_GE(measured, screen.atLeast) << "texts found drawn";
    // Each run draws into its own folder, then puts its picture where it is kept in one step.
    const std::filesystem::path kept = std::filesystem::path(QH_CONTRAST_PICTURES) / file;
    const std::filesystem::path copy = kept.string() + "." + std::to_string(::getpid());
    std::filesystem::copy_file(shot, copy, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(copy, kept);
}

TEST(TextContrastScreenshot, EveryTextOnTheHudAndTheMainDialogsKeepsItsContrast) {
    QueloTest::TempDir data;
    Engine::SdlPresentation presentation(Engine::SdlPresentation::Mode::Offscreen, kWidth, kHeight);
    Quelo::GameHarness game({data.Path(), data / "settings.json", {}});
    game.LeaveOutTutorialScripts();
    game.Start(presentation, {});
    // With the legal pages' address set, the start screen, the pause screen and the settings
    // show their links to them.
    Engine::Settings::SetString("legalPagesAddress", "https://legal.example.test");
    game.LoadScene("Game");
    // The start screen while its bar fills (the title, the share loaded, the links) and once
    // Play is offered.
    bool loading = false;
    bool played = false;
    for (int i = 0; i < 600 && !played; ++i) {
        game.Loop().RunFrame();
        auto* start = UI::StartScreen::Instance();
        const auto* percent = start != nullptr
                                  ? start->GetSceneObject().FindChild("slider_Loading/txt_Percent")
                                  : nullptr;
        const auto* share = percent != nullptr ? percent->GetComponent<Engine::Text>() : nullptr;
        if (!loading && share != nullptr && share->IsActiveAndEnabled() &&
            share->GetText() != "0%" && !start->PlayEnabled()) {
            SCOPED_TRACE("StartScreen_Loading");
            MeasureScreen(presentation, data.Path(), Screen{"StartScreen_Loading", {}, 3},
                          start->GetSceneObject());
            loading = true;
        }
        if (start != nullptr && start->PlayEnabled()) {
            SCOPED_TRACE("StartScreen");
            for (int j = 0; j < 30; ++j) {
                game.Loop().RunFrame();
            }
            MeasureScreen(presentation, data.Path(), Screen{"StartScreen", {}, 1},
                          start->GetSceneObject());
            start->OnPlay();
            played = true;
        }
    }
    EXPECT_TRUE(loading) << "the start screen's bar was never seen filling";
    ASSERT_TRUE(played) << "the start screen never offered Play";
    for (int i = 0; i < 30; ++i) {
        game.Loop().RunFrame();
    }
    ASSERT_NE(UI::HUD::Instance(), nullptr);
    for (const auto& screen : Screens()) {
        SCOPED_TRACE(screen.name);
        Engine::SceneObject* root = screen.open();
        ASSERT_NE(root, nullptr);
        for (int i = 0; i < screen.settle; ++i) {
            game.Loop().RunFrame();  // opened, its rows made
        }
        MeasureScreen(presentation, data.Path(), screen, *root);
        screen.leave();
        // Closing a dialog may open another (the doctors list comes back after the doctors'
        // own dialogs): close until none is left.
        for (int round = 0; round < 4 && UI::DialogContainer::Instance().IsDialogOpen(); ++round) {
            UI::DialogContainer::Instance().CloseAll();
            for (int i = 0; i < 30; ++i) {
                game.Loop().RunFrame();
            }
        }
    }
    game.Quit();
}

}  // namespace
