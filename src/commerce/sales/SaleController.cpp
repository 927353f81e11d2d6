/*
 * Decides when a timed sale starts, keeps its state and stores it as JSON text. Tick retries
 * ListenTo until six game events are subscribed; these lead to Trigger, which asks IsAvailable,
 * compares a progress counter with the sale's value and hands a due sale to Add. Add sets the
 * running sale with its times and raises HasChanged, which the constructor has tied to Save. Load
 * must have run before anything is written, because Save does nothing until then. Times are held
 * as UTC text and parsed at each query, so a sale ends by the clock alone, without an event.
 */
#include "commerce/sales/SaleController.h"

#include "characters/scene/Patient.h"
#include "core/exceptions/GameExceptions.h"
#include "core/game/Game.h"
#include "core/player/Player.h"
#include "core/prototypes/Constants.h"
#include "core/prototypes/Offer.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/RecordReader.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/reset/ResetList.h"
#include "foundation/modules/SaveLoad/SaveHandler.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "world_view/cooldown/VideoPinCooldown.h"
#include "world_view/pins/PinKinds.h"

#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace QueloHospitalMobile::Offers {

namespace {

/// The zero moment (year 1) a controller starts with: no sale has ended yet.
Engine::UtcTime ZeroTime() {
    using namespace std::chrono;
    return Engine::UtcTime{sys_days{year{1} / January / 1}};
}

// A text that does not parse becomes year 1, so a sale with such an end counts as over.
Engine::UtcTime ParseTime(const std::string& text) {
    return Hospital::UI::VideoPinCooldown::Parse(text).value_or(ZeroTime());
}

int SavedInt(const char* key) {
    auto* store = SaveHandler::Module();
    return store != nullptr ? store->Get<int>(key, 0) : 0;
}

// The keys must stay the ones ReadSale asks for: a required key renamed only here would make the
// next load refuse the whole save.
Engine::JsonValue SaleJson(const Prototype::Sale& sale) {
    Engine::JsonValue json = Engine::JsonValue::object();
    json["id"] = sale.Id();
    json["type"] = sale.Type();
    json["name"] = sale.Name();
    json["duration"] = sale.Duration();
    json["paymentOffersBase"] = sale.OfferBase();
    json["paymentOffersSale"] = sale.OfferSale();
    json["trigger"] = sale.TriggerName();
    json["values"] = sale.Value();
    json["repeatable"] = sale.IsRepeatable();
    return json;
}

/// A saved sale: every member there with its type, and a trigger the game knows.
std::shared_ptr<const Prototype::Sale> ReadSale(const Engine::JsonValue& json,
                                                const std::string& path) {
    if (!json.is_object()) {
        throw std::runtime_error(path + ": expected an object, found " +
                                 Engine::Json::TypeName(json));
    }
    // SaleJson also writes "type" and "name", but a save without them is not refused by this
    // check.
    for (const char* member : {"id", "duration", "paymentOffersBase", "paymentOffersSale",
                               "trigger", "values", "repeatable"}) {
        if (!json.contains(member)) {
            throw std::runtime_error(path + ": no member \"" + member + "\"");
        }
    }
    auto sale = std::make_shared<Prototype::Sale>();
    // Asking for the trigger here makes an unknown name fail during the load and not at some later
    // use. The path put before the message tells which entry was at fault, such as data[2].
    try {
        sale->Read(Prototype::RecordReader(json));
        (void)sale->Trigger();
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    // Later arithmetic relies on finite numbers: Add casts the duration to int, and Trigger
    // compares a counter with the value.
    if (!std::isfinite(sale->Duration()) || !std::isfinite(sale->Value())) {
        throw std::runtime_error(path + ": duration and values must be finite");
    }
    return sale;
}

std::string ReadTime(const Engine::JsonValue& json, const char* member) {
    const auto it = json.find(member);
    if (it == json.end() || !it->is_string()) {
        throw std::runtime_error(std::string(member) + ": expected a text");
    }
    const std::string text = it->get<std::string>();
    // The parse serves only as a check; the caller gets the text exactly as it was saved.
    if (!Hospital::UI::VideoPinCooldown::Parse(text)) {
        throw std::runtime_error(std::string(member) + ": \"" + text + "\" is no moment");
    }
    return text;
}

}  // namespace

SaleController& SaleController::Instance() {
    static Engine::Single<SaleController> instance;
    return instance.Get();
}

SaleController::SaleController()
    : startTime(Engine::UtcText(ZeroTime())), endTime(Engine::UtcText(ZeroTime())) {
    // Tied up at construction, so no Add can come before it. A sale added before Load is still not
    // written, as Save looks at isLoaded.
    saving = HasChanged.Add([this] { Save(); });
}

Engine::UtcTime SaleController::StartTime() const {
    return ParseTime(startTime);
}

Engine::UtcTime SaleController::EndTime() const {
    return ParseTime(endTime);
}

int SaleController::Remaining() const {
    const auto now = Game::GlobalTime();
    const auto end = EndTime();
    if (now >= end) {
        return -1;
    }
    // The cast drops fractions: with 0.4 seconds left the result is 0, which IsActive already
    // counts as ended, while -1 comes only at or after the end.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(end - now).count());
}

bool SaleController::IsActive() const {
    return current != nullptr && Remaining() > 0;
}

UI::ShopDialog::TabTypes SaleController::ShopTabType() const {
    using Tabs = UI::ShopDialog::TabTypes;
    if (current == nullptr || current->OfferBase().empty()) {
        return Tabs::HardCurrency;
    }
    // The first base offer alone decides. Its id is looked up among the offer records and its shop
    // number matched with the four tabs below. An unknown id, or an offer whose shop belongs to
    // none of them, falls to the hard currency tab.
    const std::string& first = current->OfferBase().front();
    for (const auto& record : Prototype::Prototypes::Instance().All()) {
        if (record->Kind() != Prototype::Offer::kKind || record->Id() != first) {
            continue;
        }
        const auto shop =
            static_cast<int>(std::static_pointer_cast<const Prototype::Offer>(record)->Shop());
        for (const Tabs tab :
             {Tabs::HardCurrency, Tabs::SoftCurrency, Tabs::Books, Tabs::Boosters}) {
            if (UI::ShopDialog::ShopTypeOf(tab) == shop) {
                return tab;
            }
        }
        break;
    }
    return Tabs::HardCurrency;
}

void SaleController::Tick(float /*deltaTime*/) {
    if (!isListening) {
        ListenTo();
    }
}

bool SaleController::ListenTo() {
    // Each step subscribes one trigger; a failed step is tried again at the next tick, the
    // steps before it are not repeated.
    const auto player = []() -> Core::Player& {
        auto* game = Game::Current();
        if (game == nullptr) {
            throw Exception::InitialisationException("no game runs");
        }
        return game->Player();
    };
    // The member listened is an index into this array, so the order of the steps matters. With a
    // running game but no active tower, the first two steps succeed and listened stops at 2; the
    // next call begins with the tower step.
    const std::array<std::function<Engine::Connection()>, 6> steps{
        [&] {
            return player().LeveledUp.Add([this](Core::Player&) { Trigger(Triggers::LevelUp); });
        },
        [&] {
            return player().RecievedCurrency.Add([this](Currencies currency, float) {
                if (currency == Currencies::Experience) {
                    Trigger(Triggers::XP);
                }
            });
        },
        [&] {
            auto* towers = Hospital::HospitalController::Instance();
            auto* tower = towers != nullptr ? towers->Active() : nullptr;
            if (tower == nullptr) {
                throw Exception::InitialisationException("no tower stands");
            }
            return tower->CreatedRoom.Add([this] { Trigger(Triggers::Rooms); });
        },
        [&] {
            return NonPlayerCharacter::Patient::Cured.Add(
                [this](NonPlayerCharacter::NPC&) { Trigger(Triggers::Treatments); });
        },
        [&] {
            return Hospital::UI::ActivityPin::Collected.Add([this] { Trigger(Triggers::Pins); });
        },
        [&] { return Game::Started.Add([this] { Trigger(Triggers::Logins); }); },
    };
    try {
        while (listened < static_cast<int>(steps.size())) {
            // The connection is stored before the count goes up, so a step that throws leaves
            // listened pointing at itself.
            listening.push_back(steps[static_cast<std::size_t>(listened)]());
            ++listened;
        }
    } catch (const Exception::InitialisationException& e) {
        Engine::Log::Error(std::string("[SaleController.ListenTo: ") + e.what() + "]");
        return false;
    }
    isListening = true;
    return true;
}

std::shared_ptr<const Prototype::Sale> SaleController::GetSaleByTrigger(Triggers trigger) const {
    for (const auto& sale : Prototype::Prototypes::Instance().PaymentSales()) {
        // The try stands inside the loop so that one record with an unknown trigger does not hide
        // the records after it.
        try {
            if (sale->Trigger() == trigger) {
                return sale;
            }
        } catch (const std::exception&) {
            // A record whose trigger the game does not know starts nothing.
        }
    }
    return nullptr;
}

bool SaleController::IsAvailable(Triggers trigger) const {
    // The constant counts seconds and is rounded to whole milliseconds, so 1.5 gives 1500. As the
    // cooldown is added to the end of the last sale, a running sale holds back new ones too, while
    // the year 1 end of a fresh state lets the first sale through.
    const auto coolDown = std::chrono::milliseconds(static_cast<std::int64_t>(std::llround(
        static_cast<double>(Prototype::Constants::Instance().Get("SaleCoolDown")) * 1000.0)));
    if (Game::GlobalTime() < EndTime() + coolDown) {
        return false;
    }
    const auto sale = GetSaleByTrigger(trigger);
    if (sale == nullptr) {
        return false;
    }
    if (sale->IsRepeatable()) {
        return true;
    }
    // A sale that is not repeatable starts once. Ids are compared and not pointers, since sales
    // read from a save are new objects, distinct from those of the static data.
    for (const auto& started : data) {
        if (started->Id() == sale->Id()) {
            return false;
        }
    }
    return true;
}

void SaleController::Trigger(Triggers trigger) {
    if (!IsAvailable(trigger)) {
        return;
    }
    // Not null here, because IsAvailable has just found a sale with the same lookup.
    const auto sale = GetSaleByTrigger(trigger);
    double counter = 0.0;
    // Level and experience come from the running game and the room count from the hospital, while
    // the other three counters are read from the save, where a missing store counts as 0.
    switch (sale->Trigger()) {
        case Triggers::LevelUp:
        case Triggers::XP: {
            auto* game = Game::Current();
            if (game == nullptr) {
                return;
            }
            counter =
                sale->Trigger() == Triggers::LevelUp ? game->Player().Level() : game->Player().Xp();
            break;
        }
        case Triggers::Rooms: {
            auto* towers = Hospital::HospitalController::Instance();
            counter = towers != nullptr ? static_cast<double>(towers->AllRooms().size()) : 0.0;
            break;
        }
        case Triggers::Treatments:
            counter = SavedInt("PatientsCured");
            break;
        case Triggers::Pins:
            counter = SavedInt("ActivityPinsCollected");
            break;
        case Triggers::Logins:
            counter = SavedInt("Started");
            break;
    }
    // A repeatable sale is due at exact multiples: with a value of 5, a counter of 10 is due and
    // 12 is not. A value of 0 gives NaN, so such a sale is never due. A one-time sale is due from
    // its truncated value on: 5.8 becomes 5, so 5, 6 and higher all qualify, and a sale held back
    // by the cooldown can still start at a later trigger.
    const bool due = sale->IsRepeatable()
                         ? std::fmod(counter, static_cast<double>(sale->Value())) == 0.0
                         : counter >= std::trunc(static_cast<double>(sale->Value()));
    if (due) {
        Add(sale);
    }
}

void SaleController::Add(std::shared_ptr<const Prototype::Sale> sale) {
    if (sale == nullptr) {
        return;
    }
    // Has to be copied before the parameter is moved into the list below; both then share one sale
    // object.
    current = sale;
    duration = static_cast<int>(sale->Duration());
    const auto now = Game::GlobalTime();
    startTime = Engine::UtcText(now);
    // Counted from the start as its text reads back and not from now, so the two saved times stay
    // the duration apart even where the text is coarser than the clock.
    endTime = Engine::UtcText(StartTime() + std::chrono::seconds(duration));
    data.push_back(std::move(sale));
    // Raised last, because Save and the other listeners read the state set above.
    HasChanged.Raise();
}

void SaleController::Load() {
    if (isLoaded) {
        return;
    }
    // Without a store the state stays as it is, yet the controller counts as loaded and Restored
    // is still raised.
    if (auto* store = SaveHandler::Module()) {
        const std::string text = store->Get<std::string>(kKey);
        if (!ReadText(text.empty() ? std::string(kEmpty) : text)) {
            // The refused text is set aside first, since the next Save overwrites the main key.
            // ReadText left the state untouched when it failed, so reading the empty form is what
            // clears it.
            store->Set<std::string>(kUnreadableKey, text);
            ReadText(kEmpty);
        }
    }
    isLoaded = true;
    Restored.Raise();
}

void SaleController::Save() {
    if (!isLoaded) {
        return;
    }
    if (auto* store = SaveHandler::Module()) {
        store->Set<std::string>(kKey, ToJsonText());
        store->Save("SaleController.Save");
    }
}

std::string SaleController::ToJsonText() const {
    Engine::JsonValue json = Engine::JsonValue::object();
    // No current sale is written as null, which ReadText takes as none.
    json["current"] = current != nullptr ? SaleJson(*current) : Engine::JsonValue();
    json["startTime"] = startTime;
    json["endTime"] = endTime;
    json["duration"] = duration;
    Engine::JsonValue list = Engine::JsonValue::array();
    for (const auto& sale : data) {
        list.push_back(SaleJson(*sale));
    }
    json["data"] = std::move(list);
    return Engine::Json::Dump(json);
}

bool SaleController::ReadText(const std::string& text) {
    // Everything is read into locals and moved into the members only after the last check, so a
    // failure halfway changes nothing. The list "data" alone is required; other absent members
    // keep these defaults, which is why the short kEmpty text reads.
    std::shared_ptr<const Prototype::Sale> readCurrent;
    std::string readStart = Engine::UtcText(ZeroTime());
    std::string readEnd = readStart;
    int readDuration = 0;
    std::vector<std::shared_ptr<const Prototype::Sale>> readData;
    try {
        const Engine::JsonValue json = Engine::Json::Parse(text, kKey);
        if (!json.is_object()) {
            throw std::runtime_error(std::string("expected an object, found ") +
                                     Engine::Json::TypeName(json));
        }
        const auto list = json.find("data");
        if (list == json.end() || !list->is_array()) {
            throw std::runtime_error("no list \"data\"");
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            readData.push_back(ReadSale((*list)[i], "data[" + std::to_string(i) + "]"));
        }
        if (const auto it = json.find("current"); it != json.end() && !it->is_null()) {
            readCurrent = ReadSale(*it, "current");
        }
        if (json.contains("startTime")) {
            readStart = ReadTime(json, "startTime");
        }
        if (json.contains("endTime")) {
            readEnd = ReadTime(json, "endTime");
        }
        if (const auto it = json.find("duration"); it != json.end()) {
            // Refuses fractions, negative numbers and values above the int range, such as
            // 2147483648, before the narrowing read below.
            if (!it->is_number_integer() || it->get<std::int64_t>() < 0 ||
                it->get<std::int64_t>() > std::numeric_limits<int>::max()) {
                throw std::runtime_error("duration: expected a whole number of seconds");
            }
            readDuration = it->get<int>();
        }
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("[SaleController.Load: the saved sales do not read (") +
                             e.what() + "); kept under " + kUnreadableKey + ", starting afresh]");
        return false;
    }
    current = std::move(readCurrent);
    startTime = std::move(readStart);
    endTime = std::move(readEnd);
    duration = readDuration;
    data = std::move(readData);
    return true;
}

}  // namespace QueloHospitalMobile::Offers
