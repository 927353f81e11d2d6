/*
 * Fills the career dialog's list with statistics or achievements, depending on the active tab.
 * Opening the dialog or changing the tab leads to SetItems, which empties the list and builds the
 * rows for that tab from the game logger's counters. Rows are made from a template under the list,
 * filled and then added. The tab subscription lasts from enabling to disabling, and disabling also
 * clears the list, so the rows are built anew for the next opening.
 */
#include "dialogs/career/CareerDialog.h"

#include "core/exceptions/GameExceptions.h"
#include "core/language/LanguageRefresher.h"
#include "core/prototypes/Achievement.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/PrototypesExtension.h"
#include "core/prototypes/Statistic.h"
#include "core/resources/PrefabResources.h"
#include "core/resources/SpriteResources.h"
#include "core/statistics/GameLogger.h"
#include "dialogs/career/AchievementItem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "ui/TabBar.h"
#include "ui/VerticalList.h"

#include <string>

namespace QueloHospitalMobile::UI {

namespace {

// Completed quests are counted by their goals.
constexpr std::string_view kQuestGoals = "questGoalComplete";

// Creates a row as a child of the list but does not add it; the caller fills it first and then
// calls Add. Returns null when the template is not valid or carries no Row component.
template <class Row>
Row* MakeRow(std::string_view path, VerticalList& list) {
    const Engine::Template prefab = PrefabResources::Instance().Get(path);
    if (!prefab.Valid()) {
        return nullptr;
    }
    Engine::SceneObject& made = Engine::Instantiate(prefab, &list.GetSceneObject());
    auto* row = made.GetComponent<Row>();
    if (row == nullptr) {
        Engine::Log::Warning(std::string("CareerDialog: ") + std::string(path) +
                             " has no row component");
        // The object already hangs below the list here, so without this an empty row would remain
        // there without the caller having a pointer to it.
        Engine::Destroy(&made);
    }
    return row;
}

}  // namespace

// A statistic row.

void StatisticItem::Setup(const Prototype::Statistic& statistic, float amount) {
    SetIcon(statistic.Id());
    SetHeader("statistic_" + statistic.Id());
    SetAmount(amount);
}

// Needs both a sprite and an image; if either is missing, the picture and size from the template
// stay.
void StatisticItem::SetIcon(std::string_view condition) {
    const auto sprite = SpriteResources::Instance().GetCareerIcon(condition);
    auto* image = Below<Engine::Image>(*this, "img_Icon");
    if (sprite == nullptr || image == nullptr) {
        return;
    }
    image->SetSprite(sprite);
    image->SetNativeSize();
}

// Gives the text a language id such as "statistic_" plus the statistic's id, adding the refresher
// if the template has none.
void StatisticItem::SetHeader(std::string_view languageId) {
    auto* text = Below<Engine::Text>(*this, "txt_Description");
    if (text == nullptr) {
        return;
    }
    auto& object = text->GetSceneObject();
    auto* refresher = object.GetComponent<Language::LanguageRefresher>();
    if (refresher == nullptr) {
        refresher = &object.AddComponent<Language::LanguageRefresher>();
    }
    // An existing refresher may be switched off in the template, so it is turned on before it gets
    // its id.
    refresher->SetEnabled(true);
    refresher->SetLanguageId(languageId);
}

void StatisticItem::SetAmount(float current) {
    if (auto* text = Below<Engine::Text>(*this, "txt_Progress")) {
        text->SetText(NumberExtension::GeneralFormat(current));
    }
}

// The dialog.

void CareerDialog::InitializeCustom() {
    tabs = Engine::Ref<TabBar>(ComponentExtensions::GetComponentInAnchestor<TabBar>(this));
    items =
        Engine::Ref<VerticalList>(ComponentExtensions::GetComponentInAnchestor<VerticalList>(this));
    // Without tabs or a list the dialog could show nothing, so a layout lacking either stops here
    // with the object's name in the message.
    if (!tabs) {
        throw Exception::UIException("Unable to find TabBar! " + GetSceneObject().Name());
    }
    if (!items) {
        throw Exception::UIException("Unable to find VerticalList! " + GetSceneObject().Name());
    }
    Listen(Opened, [this](Dialog& dialog) {
        // The event passes the dialog it concerns, and the opening of another one must not rebuild
        // this list.
        if (&dialog == this) {
            SetItems(tabs.Get() != nullptr ? tabs.Get()->ActiveIndex : 0);
        }
    });
}

void CareerDialog::OnEnable() {
    Dialog::OnEnable();
    // Empty if the dialog is enabled before InitializeCustom has found the tab bar; then no
    // subscription is made.
    if (auto* bar = tabs.Get()) {
        tabConnection = bar->OnIndexChanged.Add([this](int index) { SetItems(index); });
    }
}

void CareerDialog::OnDisable() {
    // Disconnected first, so a tab change can no longer refill the list while it is being cleared.
    tabConnection.Disconnect();
    if (auto* list = items.Get()) {
        list->Clear();
    }
    Dialog::OnDisable();
}

VerticalList* CareerDialog::Items() const {
    return items.Get();
}

TabBar* CareerDialog::TabStrip() const {
    return tabs.Get();
}

// The index argument is ignored and the tab bar's own ActiveIndex decides, so both callers end
// with the tab that is really active.
void CareerDialog::SetItems(int /*listIndex*/) {
    auto* list = items.Get();
    auto* bar = tabs.Get();
    if (list == nullptr || bar == nullptr) {
        return;
    }
    // Cleared before the tab is looked at: rows do not pile up when the same tab is set twice, and
    // an index without a case leaves the list empty.
    list->Clear();
    switch (static_cast<Tabs>(bar->ActiveIndex)) {
        case Tabs::Statistics:
            SetStatisticItems();
            break;
        case Tabs::Achievements:
            SetAchievementItems();
            break;
        default:
            break;
    }
}

void CareerDialog::SetStatisticItems() {
    auto* list = items.Get();
    if (list == nullptr) {
        return;
    }
    for (const auto& statistic :
         Prototype::PrototypesExtension::GetPlayerStatistics(Prototype::Prototypes::Instance())) {
        // The comparison is case-sensitive: statistic ids are matched in lower case here,
        // achievement conditions in mixed case further down.
        if (statistic->Id() == "diseasediagnosed") {
            continue;
        }
        auto* row = MakeRow<StatisticItem>(StatisticItem::kTemplate, *list);
        if (row == nullptr) {
            // Each row uses the same template, so after one failure the rest would fail too;
            // stopping also limits the warning to one.
            return;
        }
        // Only the counter is exchanged. The icon and header still come from the statistic's own
        // id, because Setup receives the statistic unchanged.
        const std::string_view counted =
            statistic->Id() == "questcomplete" ? kQuestGoals : std::string_view(statistic->Id());
        row->Setup(*statistic, Core::GameLogger::Get(counted));
        list->Add(*row);
    }
}

// Works like the statistics tab, but passes the shared achievement on to the row, which keeps it
// for later clicks and refreshes.
void CareerDialog::SetAchievementItems() {
    auto* list = items.Get();
    if (list == nullptr) {
        return;
    }
    for (const auto& achievement : Core::GameLogger::GetCurrentlyActiveAchievements()) {
        if (achievement->Condition() == "diseaseDiagnosed") {
            continue;
        }
        auto* row = MakeRow<AchievementItem>(AchievementItem::kTemplate, *list);
        if (row == nullptr) {
            return;
        }
        const std::string_view counted = achievement->Condition() == "questComplete"
                                             ? kQuestGoals
                                             : std::string_view(achievement->Condition());
        // Filled before it is added, so the list receives a row whose contents are already set.
        row->Setup(achievement, Core::GameLogger::Get(counted));
        list->Add(*row);
    }
}

}  // namespace QueloHospitalMobile::UI
