/*
 * Keeps the player's boosters, saves them as JSON text and shows the active ones as icons on the
 * HUD. A booster runs either until an end time or until its count of uses is spent, and adding a
 * kind already held extends that entry. Changes raise HasChanged, whose two listeners redraw the
 * icons and write the save. Load has to run before Save writes anything. Tick drops spent
 * boosters, while the icons refresh their own text and fill level from the data that RefreshUI
 * hands them.
 */
#include "commerce/BoosterController.h"

#include "core/game/Game.h"
#include "core/prototypes/Constants.h"
#include "core/resources/PrefabResources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NumberExtension.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "foundation/modules/SaveLoad/SaveLoadModule.h"
#include "ui/DialogContainer.h"
#include "ui/HUD.h"
#include "ui/InformationDialog.h"
#include "world_view/cooldown/VideoPinCooldown.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <stdexcept>

namespace QueloHospitalMobile::Boosters {

namespace {

// These names are more than labels: they are written to the save, begin the keys of the constants
// ("Time" gives "TimeBoostDuration") and end the icon's prefab path. Changing one makes ReadText
// skip the entries saved under the old name.
constexpr std::array<std::pair<Boosts, std::string_view>, 4> kNames{{{Boosts::Time, "Time"},
                                                                     {Boosts::AutoPin, "AutoPin"},
                                                                     {Boosts::PowerPin, "PowerPin"},
                                                                     {Boosts::Money, "Money"}}};

constexpr std::array<std::pair<Boosts, std::string_view>, 4> kInformationKeys{
    {{Boosts::Time, "timeboost01"},
     {Boosts::AutoPin, "autopinboost01"},
     {Boosts::PowerPin, "powerpinboost01"},
     {Boosts::Money, "moneyboost01"}}};

// Stands in for a missing save, so a first start goes through ReadText like any other and logs no
// warning.
constexpr const char* kEmpty = "{ \"data\" : [ ] }";

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

const Prototype::Constants& Table() {
    return Prototype::Constants::Instance();
}

// Takes a fraction and adds no percent sign: 0.25 is formatted as the number 25.
std::string Percent(float value) {
    return NumberExtension::GeneralFormat(value * 100.0f);
}

}  // namespace

std::optional<Boosts> BoostFromName(std::string_view name, bool ignoreCase) {
    for (const auto& [type, known] : kNames) {
        if (ignoreCase ? SameIgnoringCase(known, name) : known == name) {
            return type;
        }
    }
    return std::nullopt;
}

std::string_view BoostName(Boosts type) {
    for (const auto& [kind, name] : kNames) {
        if (kind == type) {
            return name;
        }
    }
    return {};
}

std::string_view InformationKey(Boosts type) {
    for (const auto& [kind, key] : kInformationKeys) {
        if (kind == type) {
            return key;
        }
    }
    return {};
}

std::optional<std::vector<std::string>> InformationValues(std::string_view key) {
    const auto& table = Table();
    // The time impact is a factor, so 1 is taken off to show the gain: 1.5 is shown as 50. The
    // money and power pin impacts are already fractions and are used as they are.
    if (key == "timeboost01") {
        return std::vector<std::string>{
            Percent(table.Get("TimeBoostImpact") - 1.0f),
            NumberExtension::ToGameTimeShortened(table.Get("TimeBoostDuration"))};
    }
    if (key == "moneyboost01") {
        // The money booster's duration is a number of uses, so it is formatted as a plain number
        // and not as a time.
        return std::vector<std::string>{
            Percent(table.Get("MoneyBoostImpact")),
            NumberExtension::GeneralFormat(table.Get("MoneyBoostDuration"))};
    }
    if (key == "powerpinboost01") {
        return std::vector<std::string>{
            Percent(table.Get("PowerPinBoostImpact")),
            NumberExtension::ToGameTimeShortened(table.Get("PowerPinBoostDuration"))};
    }
    if (key == "autopinboost01") {
        return std::vector<std::string>{
            NumberExtension::GeneralFormat(table.Get("AutoPinBoostNumber"))};
    }
    return std::nullopt;
}

// --- One booster ------------------------------------------------------------------------------

BoosterData::BoosterData(Boosts kind)
    : name(BoostName(kind)),
      type(GetBoostTypeFromBoosts(kind)),
      duration(GetDurationFromConstants(kind)) {
    // The end is fixed once from the game's clock, so the remaining time needs no counting down. A
    // booster by value gets no end time here.
    if (type == BoostType::byTime) {
        endTime = Engine::UtcText(Game::GlobalTime() + std::chrono::seconds(duration));
    }
}

BoosterData::BoostType BoosterData::GetBoostTypeFromBoosts(Boosts type) {
    return type == Boosts::AutoPin || type == Boosts::Money ? BoostType::byValue
                                                            : BoostType::byTime;
}

// The constants name a booster's length in one of two ways, and the duration key wins when both
// exist. Without an "AutoPinBoostDuration", for example, "AutoPinBoostNumber" is read. The result
// is seconds for a booster by time and uses for one by value, with any fraction cut off.
int BoosterData::GetDurationFromConstants(Boosts type) {
    const std::string kind(BoostName(type));
    const std::string length = kind + "BoostDuration";
    return static_cast<int>(Table().Contains(length) ? Table().Get(length)
                                                     : Table().Get(kind + "BoostNumber"));
}

// An empty or unreadable text gives the clock's default time, which lies in the past, so IsActive
// then reports the booster as over.
Engine::UtcTime BoosterData::EndTime() const {
    if (endTime.empty()) {
        return Engine::UtcTime{};
    }
    return Hospital::UI::VideoPinCooldown::Parse(endTime).value_or(Engine::UtcTime{});
}

// The length of a single booster by today's constants, not the stored duration, which grows with
// Expand and shrinks with use. A name that matches no kind gives 0.
float BoosterData::ConstDuration() const {
    const auto kind = BoostFromName(name);
    return kind ? static_cast<float>(GetDurationFromConstants(*kind)) : 0.0f;
}

// For a booster by time only the end counts; the duration field plays no part. A booster by value
// is active while uses are left.
bool BoosterData::IsActive() const {
    if (type == BoostType::byTime) {
        return !endTime.empty() && Game::GlobalTime() < EndTime();
    }
    return duration > 0;
}

void BoosterData::Expand(Boosts kind) {
    const int amount = GetDurationFromConstants(kind);
    duration += amount;
    ++stack;
    if (type == BoostType::byTime) {
        // The new length is added to the present end and not to the current time, so time still
        // left is kept: a booster ending at 12:00 that gains 3600 seconds ends at 13:00.
        endTime = Engine::UtcText(EndTime() + std::chrono::seconds(amount));
    }
}

// There is no lower bound here. A result below zero counts as spent in IsActive, just as zero
// does.
void BoosterData::ReduceDuration(int amount) {
    duration -= amount;
}

std::string BoosterData::ToJsonText() const {
    Engine::JsonValue json = Engine::JsonValue::object();
    json["name"] = name;
    // The type is stored as the enum's number, and ReadText takes 1 for byValue and any other
    // number for byTime. Renumbering the enum would change the meaning of existing saves.
    json["type"] = static_cast<int>(type);
    json["duration"] = duration;
    json["endTime"] = endTime;
    json["stack"] = stack;
    return Engine::Json::Dump(json);
}

// --- The store --------------------------------------------------------------------------------

BoosterController& BoosterController::Instance() {
    static Engine::Single<BoosterController> instance;
    return instance.Get();
}

// Both listeners run on each HasChanged, so code that changes the list only has to raise the event
// to have it drawn and saved. The connections are kept in a member.
BoosterController::BoosterController() {
    own.push_back(HasChanged.Add([this] { RefreshUI(); }));
    own.push_back(HasChanged.Add([this] { Save(); }));
}

void BoosterController::Load() {
    // A second call must not read the store again, or it would replace the boosters in memory with
    // the saved ones.
    if (isLoaded) {
        return;
    }
    std::string text;
    if (auto* store = SaveHandler::Module()) {
        text = store->Get<std::string>(kKey);
    }
    if (!ReadText(text.empty() ? std::string(kEmpty) : text)) {
        Engine::Log::Warning("[BoosterController.Load: the saved boosters do not read; none]");
    }
    RefreshUI();
    isLoaded = true;
}

// Before Load has run, the list does not yet reflect the save, and writing it would overwrite the
// stored boosters. A change made that early is therefore not written.
void BoosterController::Save() {
    if (!isLoaded) {
        return;
    }
    if (auto* store = SaveHandler::Module()) {
        store->Set<std::string>(kKey, ToJsonText());
        store->Save("BoosterController.Save");
    }
}

std::string BoosterController::ToJsonText() const {
    Engine::JsonValue list = Engine::JsonValue::array();
    for (const auto& booster : data) {
        // The booster's text is parsed again so that it is nested as a JSON object and not as a
        // quoted string.
        list.push_back(Engine::Json::Parse(booster.ToJsonText(), kKey));
    }
    Engine::JsonValue json = Engine::JsonValue::object();
    json["data"] = std::move(list);
    return Engine::Json::Dump(json);
}

// Reads all or nothing: entries go into a local list that replaces the held one only at the end.
// One entry with a missing or wrongly typed name, type, duration or stack empties the list and
// gives false. A missing end time is accepted and becomes an empty text.
bool BoosterController::ReadText(const std::string& text) {
    std::vector<BoosterData> read;
    try {
        const Engine::JsonValue json = Engine::Json::Parse(text, kKey);
        const auto list = json.find("data");
        if (!json.is_object() || list == json.end() || !list->is_array()) {
            throw std::runtime_error("no list \"data\"");
        }
        for (const auto& entry : *list) {
            BoosterData booster;
            booster.name = entry.at("name").get<std::string>();
            // Checked before the other fields are read, so an entry of an unknown kind is skipped
            // even if its remaining fields would not read.
            if (!BoostFromName(booster.name)) {
                continue;  // a kind the game does not know
            }
            booster.type = entry.at("type").get<int>() == 1 ? BoosterData::BoostType::byValue
                                                            : BoosterData::BoostType::byTime;
            booster.duration = entry.at("duration").get<int>();
            const auto end = entry.find("endTime");
            booster.endTime =
                end != entry.end() && end->is_string() ? end->get<std::string>() : std::string();
            booster.stack = entry.at("stack").get<int>();
            read.push_back(std::move(booster));
        }
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("[BoosterController: ") + e.what() + "]");
        data.clear();
        return false;
    }
    data = std::move(read);
    return true;
}

// Through this method a kind has at most one entry. If it is held already, that entry grows by the
// length from the constants, and the duration of the booster passed in is not used. Otherwise the
// booster is appended as it is.
void BoosterController::Add(const BoosterData& booster) {
    const auto held = std::find_if(
        data.begin(), data.end(), [&](const BoosterData& b) { return b.Name() == booster.Name(); });
    if (held != data.end()) {
        if (const auto kind = BoostFromName(booster.Name(), true)) {
            held->Expand(*kind);
        }
        HasChanged.Raise();
    } else {
        data.push_back(booster);
    }
    Added.Raise();
    HasChanged.Raise();
}

bool BoosterController::HasActive(Boosts type) const {
    const std::string_view name = BoostName(type);
    return std::any_of(data.begin(), data.end(),
                       [&](const BoosterData& b) { return b.IsActive() && b.Name() == name; });
}

// Gives false and raises nothing when no active booster of the kind is held. When the last use
// goes, the entry stays in the list until the next Tick, but RefreshUI leaves it out and its icon
// goes at once.
bool BoosterController::Reduce(Boosts type, int amount) {
    const std::string_view name = BoostName(type);
    const auto found = std::find_if(data.begin(), data.end(), [&](const BoosterData& b) {
        return b.IsActive() && b.Name() == name;
    });
    if (found == data.end()) {
        return false;
    }
    found->ReduceDuration(amount);
    HasChanged.Raise();
    return true;
}

// Compares by content, not by address, because Tick passes copies. If several entries are equal,
// the first is erased; without a match no event is raised.
void BoosterController::Remove(const BoosterData& booster) {
    const auto held = std::find_if(data.begin(), data.end(), [&](const BoosterData& b) {
        return b.Name() == booster.Name() && b.EndTimeText() == booster.EndTimeText() &&
               b.Duration() == booster.Duration() && b.Stack() == booster.Stack();
    });
    if (held != data.end()) {
        data.erase(held);
        HasChanged.Raise();
    }
}

void BoosterController::Tick(float /*deltaTime*/) {
    if (data.empty()) {
        return;
    }
    // The usual case, with nothing spent, ends here without building a list.
    if (std::all_of(data.begin(), data.end(),
                    [](const BoosterData& booster) { return booster.IsActive(); })) {
        return;
    }
    // Spent boosters are copied out first because Remove erases from the list and would invalidate
    // a loop running over it. Each removal raises HasChanged, so it is also drawn and saved.
    std::vector<BoosterData> spent;
    for (const auto& booster : data) {
        if (!booster.IsActive()) {
            spent.push_back(booster);
        }
    }
    for (const auto& booster : spent) {
        Remove(booster);
    }
}

void BoosterController::RefreshUI() {
    auto* hud = UI::HUD::Instance();
    auto* panel = hud != nullptr ? hud->BoosterPanel() : nullptr;
    if (panel == nullptr) {
        return;
    }
    // The active boosters that still need an icon. The pointers lead into the held list, which
    // must not change while this method runs.
    std::vector<const BoosterData*> pending;
    for (const auto& booster : data) {
        if (booster.IsActive()) {
            pending.push_back(&booster);
        }
    }
    const auto setUp = [](BoosterItem& item, const BoosterData& booster) {
        if (booster.Type() == BoosterData::BoostType::byValue) {
            item.Setup(booster, booster.Duration());
        } else {
            item.Setup(booster, booster.EndTime());
        }
    };
    auto& icons = panel->GetSceneObject();
    // The children are gathered before any is destroyed, so that removing one cannot shift the
    // indices of those still to be visited.
    std::vector<Engine::SceneObject*> children;
    for (std::size_t i = 0; i < icons.ChildCount(); ++i) {
        children.push_back(&icons.GetChild(i));
    }
    for (auto* child : children) {
        auto* item = child->GetComponent<BoosterItem>();
        const auto found =
            item == nullptr || item->Data() == nullptr
                ? pending.end()
                : std::find_if(pending.begin(), pending.end(), [&](const BoosterData* b) {
                      return b->Name() == item->Data()->Name();
                  });
        // Icons without data, and those whose booster is no longer active, are taken away. A
        // second icon of one kind also ends up here, since its booster has already left the
        // pending list.
        if (found == pending.end()) {
            child->SetActive(false);
            Engine::Destroy(child);
            continue;
        }
        setUp(*item, **found);
        // Erasing comes after the setup, which still reads through the iterator. What remains
        // after the loop are the boosters without an icon.
        pending.erase(found);
    }
    for (const auto* booster : pending) {
        const auto prefab = PrefabResources::Instance().Get(kIconFolder + booster->Name());
        if (!prefab.Valid()) {
            Engine::Log::Warning("No booster icon item_" + booster->Name());
            continue;
        }
        auto& made = Engine::Instantiate(prefab, &icons);
        made.SetParent(&icons, false);
        // OnClick finds the kind by cutting "item_" off this name, so the prefix must match there.
        made.SetName("item_" + booster->Name());
        if (auto* item = made.GetComponent<BoosterItem>()) {
            setUp(*item, *booster);
        }
    }
}

// --- The HUD's icon ---------------------------------------------------------------------------

namespace {

/// The T of the first object named so below the icon, at any depth.
template <class T>
T* Part(const Engine::Component& root, std::string_view name) {
    return ComponentExtensions::GetComponentInAnchestorsByName<T>(&root, name);
}

}  // namespace

void BoosterItem::OnCreate() {
    UIItem::OnCreate();
    auto& object = GetSceneObject();
    std::string name = object.Name();
    // Strips the 7 characters of the suffix an instantiated object may carry: "item_Time(Clone)"
    // becomes "item_Time", which OnClick can then resolve to a kind.
    if (const auto clone = name.find("(Clone)"); clone != std::string::npos) {
        name.erase(clone, 7);
        object.SetName(name);
    }
    textpanel = Part<Engine::Text>(*this, "txt_Lifetime");
    overlay = Part<Engine::Image>(*this, "img_ActiveOverlay");
    icon = Part<Engine::Image>(*this, "img_ActiveIcon");
    if (auto* button = object.GetComponent<Engine::Button>()) {
        button->onClick.AddListener(*this, [this] { OnClick(); });
    }
}

// The -1 differs from any number of uses left, so the next OnUpdate writes the text even if the
// number is the same as before.
void BoosterItem::Setup(const BoosterData& value, int uses) {
    data = value;
    shownValue = -1;
    type = BoosterData::BoostType::byValue;
    number = uses;
    duration = value.Duration();
}

void BoosterItem::Setup(const BoosterData& value, Engine::UtcTime end) {
    data = value;
    shownValue = -1;
    type = BoosterData::BoostType::byTime;
    endTime = end;
    duration = value.Duration();
}

namespace {

// Negative once the end has passed; Usage therefore raises it to 0 before dividing.
double SecondsUntil(Engine::UtcTime end) {
    return std::chrono::duration<double>(end - Game::GlobalTime()).count();
}

}  // namespace

std::string BoosterItem::LifetimeText() const {
    if (type == BoosterData::BoostType::byValue) {
        return std::to_string(number);
    }
    return NumberExtension::ToGameTimeShortest(SecondsUntil(endTime));
}

// The fill level is what is left divided by the full length of all stacked boosters. With a
// constant of 3600 seconds, a stack of 2 and 1800 seconds left, it is 1800 / 7200 = 0.25. The
// clamp keeps it within 0 to 1 if the constants are now smaller than when the booster was added,
// and a full length of 0 gives 0 instead of a division by zero.
float BoosterItem::Usage() const {
    if (!data) {
        return 0.0f;
    }
    const double left =
        type == BoosterData::BoostType::byValue ? number : std::max(0.0, SecondsUntil(endTime));
    const double full = static_cast<double>(data->ConstDuration()) * data->Stack();
    return full > 0.0 ? static_cast<float>(std::clamp(left / full, 0.0, 1.0)) : 0.0f;
}

void BoosterItem::OnUpdate() {
    if (!data) {
        return;
    }
    // The text changes once a second (or a use) at most: it is made only then.
    const std::int64_t shown = type == BoosterData::BoostType::byValue
                                   ? number
                                   : static_cast<std::int64_t>(SecondsUntil(endTime));
    if (auto* text = textpanel.Get(); text != nullptr && shown != shownValue) {
        shownValue = shown;
        text->SetText(LifetimeText());
    }
    // Unlike the text, the fill is set on every update, so it moves smoothly between two whole
    // seconds.
    const float usage = Usage();
    for (auto* image : {overlay.Get(), icon.Get()}) {
        if (image != nullptr) {
            image->SetFillAmount(usage);
        }
    }
}

void BoosterItem::OnClick() {
    std::string name = GetSceneObject().Name();
    if (name.rfind("item_", 0) == 0) {
        name.erase(0, 5);
    }
    auto* dialog = UI::DialogContainer::Instance().Get<UI::InformationDialog>();
    if (dialog == nullptr) {
        return;
    }
    // The kind comes from the object's name, so "item_Time" leads to "Time" and the key
    // "timeboost01". With a name that matches no kind, the dialog still opens, but its message is
    // not set here.
    if (const auto kind = BoostFromName(name)) {
        const std::string_view key = InformationKey(*kind);
        dialog->SetMessage(key, InformationValues(key).value_or(std::vector<std::string>{}));
    }
    dialog->SetAction([dialog] { dialog->Close(); });
    dialog->Open();
}

}  // namespace QueloHospitalMobile::Boosters
