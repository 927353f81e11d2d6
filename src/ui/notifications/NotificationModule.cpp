/*
 * Schedules device notifications when the application pauses or quits and cancels them when the
 * player returns. The handler walks rooms, processes and the doctors on the roof, takes the latest
 * end of each kind and hands the module one record per kind; the module passes it to the platform
 * service and stores its request code in the preferences. The request code is the enum value, so
 * each kind has a single slot. Cancelling goes by the stored codes, so OnRegister must have read
 * them first; OnCreate registers the module for that reason, ahead of the cancel in OnStart.
 */
#include "ui/notifications/NotificationModule.h"

#include "characters/NPCRecords.h"
#include "core/game/Game.h"
#include "core/language/LanguageLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/io/Prefs.h"
#include "engine/log/Log.h"
#include "foundation/IInitializable.h"
#include "foundation/modules/Core/ModuleLogger.h"
#include "foundation/modules/Core/ModuleManager.h"
#include "hospital/data/HospitalData.h"
#include "hospital/data/HospitalDataRoom.h"
#include "hospital/data/NPCHolderData.h"
#include "hospital/pharmacy/MedicineData.h"
#include "hospital/pharmacy/Medicines.h"
#include "hospital/processes/Process.h"
#include "hospital/processes/ProcessMediator.h"
#include "hospital/processes/Processor.h"
#include "hospital/processes/Production.h"
#include "hospital/scene/Hospital.h"
#include "hospital/scene/HospitalController.h"
#include "hospital/scene/HospitalRoom.h"
#include "platform/ILocalNotifications.h"
#include "tutorial/Controller.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>

namespace Orvane::Modules::Notifications {

Engine::Connection NotificationModule::AddErrorHandler(NotificationErrorHandler handler) {
    return errorHandler.Add(std::move(handler));
}

void NotificationModule::RemoveErrorHandler(Engine::Connection& connection) {
    connection.Disconnect();
}

void NotificationModule::OnRegister() {
    // Starting from an empty record keeps a repeated registration from mixing codes in memory with
    // the stored ones.
    data = {};
    if (Engine::Prefs::HasKey(kPreferenceKey)) {
        try {
            data = ReadNotificationsData(Engine::Prefs::GetString(kPreferenceKey, ""));
        } catch (const std::exception& e) {
            Engine::Log::Warning(
                "The preference \"NotificationData\" cannot be read and is "
                "deleted: " +
                std::string(e.what()));
            // Left in place, the same unreadable text could fail again at the next start.
            Engine::Prefs::DeleteKey(kPreferenceKey);
            data = {};
        }
    }
    // This touches only notifications already on display; those still pending stay until
    // CancelAllLocalNotifications works through the codes read above.
    Platform::ILocalNotifications::Current().ClearShown();
}

// Scheduling the same code again leaves the list as it is, so a later cancel meets each code once.
// The linear search is enough for the five codes in use.
void NotificationModule::Keep(std::uint32_t code) {
    auto& codes = data.ScheduledNotifications;
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) {
        codes.push_back(code);
    }
}

// Rewrites the whole record. It runs after every successful hand-over to the service, because the
// process may end in the background and the next run has only this text to cancel by.
void NotificationModule::Save() const {
    Engine::Prefs::SetString(kPreferenceKey, WriteNotificationsData(data));
}

namespace {

// Copies what one-off and repeating notifications share. Timing is left to the caller: the one-off
// branch writes the delay into the result, the repeating branch passes interval and time-out as
// separate arguments.
Platform::LocalNotification ToPlatform(const OrvaneNotification& record) {
    Platform::LocalNotification out;
    out.id = record.RequestCode;
    out.title = record.ActionButtonText;
    out.message = record.NotificationText;
    out.color[0] = record.BackgroundColor.r;
    out.color[1] = record.BackgroundColor.g;
    out.color[2] = record.BackgroundColor.b;
    out.color[3] = record.BackgroundColor.a;
    out.badgeNumber = record.badgeNumber;
    out.sound = !record.SoundName.empty();
    out.vibrate = record.Vibrate;
    out.lights = record.ShowLight;
    out.bigIcon = record.IconBig;
    out.soundName = record.SoundName;
    out.channel = "default";
    return out;
}

}  // namespace

// The kind is found by dynamic_cast, which works because the record has a virtual destructor. A
// plain OrvaneNotification matches neither branch, so its code is not kept and nothing is saved.
void NotificationModule::ScheduleLocalNotification(const OrvaneNotification& notification) {
    auto& service = Platform::ILocalNotifications::Current();
    if (const auto* once = dynamic_cast<const UniqueNotification*>(&notification)) {
        Keep(once->RequestCode);
        Core::ModuleLogger::Log(*this, "Scheduling notification with request code " +
                                           std::to_string(once->RequestCode));
        auto sent = ToPlatform(*once);
        // The service takes a delay and not a point in time: a FireDateTime ten seconds ahead
        // becomes 10000 ms. Fractions of a millisecond are cut off.
        sent.delay = std::chrono::duration_cast<std::chrono::milliseconds>(once->FireDateTime -
                                                                           Engine::Clock::UtcNow());
        service.SendOnce(sent);
        Save();
    } else if (const auto* repeating = dynamic_cast<const RepeatingNotification*>(&notification)) {
        Keep(repeating->RequestCode);
        service.SendRepeating(ToPlatform(*repeating), repeating->RepeatingInterval,
                              repeating->TimeOut);
        Save();
    } else {
        Engine::Log::Warning("A notification that is neither one-off nor repeating is not sent");
    }
}

void NotificationModule::CancelLocalNotification(const OrvaneNotification& notification) {
    CancelLocalNotification(notification.RequestCode);
}

void NotificationModule::CancelLocalNotification(std::uint32_t requestCode) {
    Platform::ILocalNotifications::Current().Cancel(requestCode);
}

// Cancels by the kept codes only, then empties the list and the preference together so that memory
// and storage agree. With an empty list the loop does nothing, which makes repeated calls
// harmless.
void NotificationModule::CancelAllLocalNotifications() {
    for (const auto code : data.ScheduledNotifications) {
        Platform::ILocalNotifications::Current().Cancel(code);
    }
    data.ScheduledNotifications.clear();
    Engine::Prefs::DeleteKey(kPreferenceKey);
}

void NotificationModule::ClearAllNotifications() {
    Platform::ILocalNotifications::Current().ClearShown();
}

}  // namespace Orvane::Modules::Notifications

namespace {

using Orvane::Modules::Notifications::NotificationModule;
using Orvane::Modules::Notifications::UniqueNotification;
using QueloHospitalMobile::Hospital::Hospital;
using QueloHospitalMobile::Hospital::HospitalController;

// The order must follow the values of NotificationCodes, since the value is the index: buildroom
// is 2 and finds the third name. The names also form the translation keys, so renaming one changes
// which text is looked up.
constexpr std::string_view kCodeNames[] = {"treatment", "medicine", "buildroom", "training",
                                           "idle"};

// Precondition: the code is one of the declared enumerators, as its value indexes the table
// directly.
std::string_view NameOf(NotificationHandler::NotificationCodes code) {
    return kCodeNames[static_cast<std::size_t>(code)];
}

// Null means either no controller or no active hospital; callers treat both as nothing to remind
// of.
Hospital* ActiveTower() {
    auto* controller = HospitalController::Instance();
    return controller != nullptr ? controller->Active() : nullptr;
}

bool GameIsInitialized() {
    // A dynamic_cast of a null pointer gives null, so having no current game counts as not
    // initialized, just like a game that lacks the interface.
    const auto* initializable = dynamic_cast<const QueloHospitalMobile::Core::IInitializable*>(
        QueloHospitalMobile::Game::Current());
    return initializable != nullptr && initializable->IsInitialized();
}

// The candidate ending last, kept while the candidates are walked.
struct Latest {
    // Stays empty until a candidate passes Offer; the senders read that as "send nothing".
    std::optional<Engine::UtcTime> end;
    float seconds = 0.0f;
    // Offered 0.5 s, 40 s and 90 s in turn, it ignores the first, takes the second and ends with
    // the third. On equal ends the earlier offer stays, because the comparison is strict.
    void Offer(Engine::UtcTime candidateEnd, float remaining) {
        if (remaining < 1.0f) {
            return;  // under a second: done before the player could read it
        }
        if (!end || candidateEnd > *end) {
            end = candidateEnd;
            seconds = remaining;
        }
    }
};

}  // namespace

// The final dereference relies on OnCreate, which sets the pointer while the component is being
// added.
NotificationHandler& NotificationHandler::Instance() {
    if (instance == nullptr) {
        auto& object = Engine::SceneObject::Create("NotificationHandler");
        object.AddComponent<NotificationHandler>();
    }
    return *instance;
}

void NotificationHandler::OnCreate() {
    instance = this;
    // A module already on the object is reused, so its settings and codes are not split between
    // two components.
    notificationModule = GetSceneObject().GetComponent<NotificationModule>();
    if (notificationModule == nullptr) {
        notificationModule = &GetSceneObject().AddComponent<NotificationModule>();
    }
    // The registry tells the module `OnRegister`, which reads the kept codes.
    Orvane::Modules::Core::ModuleManager::RegisterComponentModule<
        Orvane::Modules::Notifications::INotificationModule>(*notificationModule);
    Listen(Engine::Application::PauseChanged(),
           [this](bool paused) { OnApplicationPause(paused); });
    Listen(Engine::Application::FocusChanged(),
           [this](bool focused) { OnApplicationFocus(focused); });
    Listen(Engine::Application::Quitting(), [this] { OnApplicationQuit(); });
}

void NotificationHandler::OnDestroy() {
    // A handler made later takes over the pointer; the end of an older one must not clear it.
    if (instance == this) {
        instance = nullptr;
    }
}

// The player is in the game now, so pending reminders from an earlier run are cancelled first and
// those already displayed are removed after.
void NotificationHandler::OnStart() {
    notificationModule->CancelAllLocalNotifications();
    notificationModule->ClearAllNotifications();
}

void NotificationHandler::OnUpdate() {
    Platform::ILocalNotifications::Current().Poll();
}

// The flag lets one absence schedule once: a pause followed by a quit calls this twice with true,
// and the second call does nothing. Returning resets it. It is set even when UpdateNotifications
// declines, for example during a tutorial, but not while the game is uninitialized.
void NotificationHandler::OnApplicationPause(bool paused) {
    if (!paused) {
        scheduling = false;
        CancelAllNotifications();
        return;
    }
    if (GameIsInitialized() && !scheduling) {
        UpdateNotifications();
        scheduling = true;
    }
}

void NotificationHandler::OnApplicationFocus(bool focused) {
    // Focus may arrive along with the return from a pause; the second cancel then finds an empty
    // list.
    if (focused && GameIsInitialized()) {
        CancelAllNotifications();
    }
}

// Takes the pause path, so quitting from the foreground still schedules, while quitting during a
// pause does not schedule again.
void NotificationHandler::OnApplicationQuit() {
    OnApplicationPause(true);
}

void NotificationHandler::CancelAllNotifications() {
    notificationModule->CancelAllLocalNotifications();
}

// The treatment code gives the key "pushntf_treatment_title".
std::string NotificationHandler::GetTitle(NotificationCodes code) {
    return QueloHospitalMobile::Language::LanguageLoader::Instance().GetTranslation(
        "pushntf_" + std::string(NameOf(code)) + "_title");
}

std::string NotificationHandler::GetText(NotificationCodes code) {
    return QueloHospitalMobile::Language::LanguageLoader::Instance().GetTranslation(
        "pushntf_" + std::string(NameOf(code)) + "_text");
}

void NotificationHandler::PushNotification(NotificationCodes code, Engine::UtcTime time) {
    UniqueNotification notification;
    notification.ActionButtonText = GetTitle(code);
    notification.NotificationText = GetText(code);
    notification.FireDateTime = time;
    // One id per kind means a new reminder reuses the slot of the old one. The value must not
    // exceed kHighestCode, or ReadNotificationsData drops it and the next run cannot cancel it.
    notification.RequestCode = static_cast<std::uint32_t>(code);
    notificationModule->ScheduleLocalNotification(notification);
}

// Turns the span into a point in time, which ScheduleLocalNotification turns back into a delay
// against a second reading of the clock.
void NotificationHandler::PushNotification(NotificationCodes code, int seconds) {
    PushNotification(code, Engine::Clock::UtcNow() + std::chrono::seconds(seconds));
}

void NotificationHandler::UpdateNotifications() {
    auto* controller = HospitalController::Instance();
    // The null test has to stay before IsInitialized, as the short circuit protects that call.
    if (Tutorial::Controller::Instance().IsActive() || !GameIsInitialized() ||
        controller == nullptr || !controller->IsInitialized() ||
        QueloHospitalMobile::Hospital::HospitalRoom::Swap::IsEnabled()) {
        return;
    }
    SendReminder();
    SendBuildingRoom();
    SendTreatment();
    SendTraining();
    SendMedicine();
}

// Depends on no room or process, so it goes out whenever the checks in UpdateNotifications pass.
void NotificationHandler::SendReminder() {
    PushNotification(NotificationCodes::idle,
                     Engine::Clock::UtcNow() + std::chrono::hours(PlayReminderTime));
}

void NotificationHandler::SendBuildingRoom() {
    auto* tower = ActiveTower();
    if (tower == nullptr) {
        return;
    }
    Latest latest;
    for (auto* room : tower->Rooms()) {
        // The conditional yields a temporary; binding it to a const reference keeps it alive for
        // the loop body.
        const auto& data = room != nullptr ? room->Data() : nullptr;
        // Finished rooms are left out. Two builds with 120 s and 300 s to go lead to one
        // notification, 300 s from now.
        if (data != nullptr && !data->Builded()) {
            latest.Offer(data->EndTime(), static_cast<float>(data->RemainingTime()));
        }
    }
    if (latest.end) {
        PushNotification(NotificationCodes::buildroom, static_cast<int>(latest.seconds));
    }
}

void NotificationHandler::SendTreatment() {
    Latest latest;
    // Needs no tower, unlike the other searches, because the processes come straight from the
    // mediator.
    for (const auto& process : QueloHospitalMobile::Processes::ProcessMediator::All()) {
        if (process != nullptr && process->IsRunning()) {
            latest.Offer(process->EndTime(), process->Remaining());
        }
    }
    if (latest.end) {
        // Whole seconds are sent: 89.7 becomes 89.
        PushNotification(NotificationCodes::treatment,
                         static_cast<int>(std::floor(latest.seconds)));
    }
}

void NotificationHandler::SendTraining() {
    auto* tower = ActiveTower();
    const auto* data = tower != nullptr ? tower->Data() : nullptr;
    // A missing tower or missing data falls through to a null roof, so one test below covers all
    // three cases.
    const auto& roof = data != nullptr ? data->Roof() : nullptr;
    if (roof == nullptr) {
        return;
    }
    Latest latest;
    for (const auto& occupant : roof->Holder().AllNPCs()) {
        // Empty places and occupants who are not doctors do not count as training.
        if (occupant == nullptr || !occupant->IsDoctor()) {
            continue;
        }
        const auto* process = occupant->Processor().Current();
        if (process != nullptr && process->IsRunning()) {
            latest.Offer(process->EndTime(), process->Remaining());
        }
    }
    if (latest.end) {
        PushNotification(NotificationCodes::training, static_cast<int>(std::floor(latest.seconds)));
    }
}

void NotificationHandler::SendMedicine() {
    auto* tower = ActiveTower();
    if (tower == nullptr) {
        return;
    }
    Latest latest;
    auto& stock = QueloHospitalMobile::Medicine::Medicines::Instance();
    for (auto* room : tower->Rooms()) {
        const auto& data = room != nullptr ? room->Data() : nullptr;
        if (data == nullptr || !data->IsPharmacy()) {
            continue;
        }
        // A pharmacy may have several stacks; only what Current returns for each is compared, and
        // all pharmacies share one Latest, hence one notification.
        for (const auto& stack : stock.GetInProductionByRoom(data->Identifier())) {
            const auto& production = stack != nullptr ? stack->Current() : nullptr;
            if (production != nullptr && production->IsRunning()) {
                latest.Offer(production->EndTime(), production->Remaining());
            }
        }
    }
    if (latest.end) {
        PushNotification(NotificationCodes::medicine, static_cast<int>(std::floor(latest.seconds)));
    }
}
