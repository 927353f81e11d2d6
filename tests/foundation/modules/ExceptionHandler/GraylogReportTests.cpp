/*
 * Pins down the crash report as text: its signature, the order and form of its members, and the
 * scoped device id. It also covers the JSON form of ExceptionMessage and the queue that keeps one
 * waiting entry per type. Settings and Message supply fixed inputs, so the literal digests hold
 * only while those texts stay as they are. The tests set up no scene, clock or server.
 */
#include "foundation/modules/ExceptionHandler/GraylogReport.h"
#include "foundation/modules/ExceptionHandler/PendingExceptions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Orvane::Modules::ExceptionHandler;

GraylogSettings Settings() {
    GraylogSettings settings;
    settings.Secret = "0123456789abcdef0123456789abcdef";
    settings.GameId = "quelozidoziduzover";
    settings.QHT_GameVersion = "1.4.2";
    settings.QHT_DeviceId = "e64fa969a1a79a0d5b96084f745e94b7";
    // Negative, so that the body test can show the sign surviving the conversion to text.
    settings.QHT_PlayerId = -42;
    settings.QHT_DeviceType = "Desktop";
    settings.QHT_DeviceModel = "PC";
    settings.QHT_OperatingSystem = "Linux";
    settings.QHT_EngineVersion = "0.1.0";
    return settings;
}

// Only the stack varies between callers, as it is the one part of the message that enters the
// signature. It is taken by value and moved into place.
ExceptionMessage Message(std::string stack) {
    ExceptionMessage message;
    message.Type = "HospitalException";
    message.Message = "broken";
    message.StackTrace = std::move(stack);
    return message;
}

// Lists the names in the order of the parsed text, because ordered_json keeps insertion order.
// Plain nlohmann::json would sort them and hide a wrong order.
std::vector<std::string> MemberNames(const nlohmann::ordered_json& json) {
    std::vector<std::string> names;
    for (const auto& item : json.items()) {
        names.push_back(item.key());
    }
    return names;
}

TEST(GraylogReport, SignatureIsSha1OfGameStackAndSecret) {
    const GraylogSettings settings = Settings();
    // Reference digests computed outside the game with a standard SHA-1 tool.
    EXPECT_EQ(GraylogReport::Signature(settings,
                                       Message("HospitalException: broken\n  at Hospital.Build()")),
              "63335c389ae662552d951ced4d8b71c3e75657ba");
    // A signature is still produced when no secret has been set and the stack is empty.
    GraylogSettings bare;
    bare.GameId = "quelozidoziduzover";
    EXPECT_EQ(GraylogReport::Signature(bare, Message("")),
              "0e73465fff3471bf4af53900313ddc5d9472ae51");
}

TEST(GraylogReport, SignatureDependsOnlyOnGameStackAndSecret) {
    const GraylogSettings settings = Settings();
    ExceptionMessage a = Message("at A()");
    ExceptionMessage b = Message("at A()");
    b.Type = "OtherException";
    b.Message = "other text";
    GraylogSettings other = settings;
    other.QHT_PlayerId = 7;
    other.QHT_DeviceModel = "Tablet";
    EXPECT_EQ(GraylogReport::Signature(settings, a), GraylogReport::Signature(other, b));
    // This copy already differs in player id and device model, but the match above has shown that
    // those do not count, so the secret alone explains the new signature.
    other.Secret = "ffffffffffffffffffffffffffffffff";
    EXPECT_NE(GraylogReport::Signature(settings, a), GraylogReport::Signature(other, a));
    EXPECT_NE(GraylogReport::Signature(settings, a),
              GraylogReport::Signature(settings, Message("at B()")));
}

TEST(GraylogReport, BodyHasTheMembersInOrder) {
    // Goes through the text and back, so the order is checked in the body as sent and not in the
    // form object.
    const auto body = nlohmann::ordered_json::parse(
        GraylogReport::Body(GraylogReport::BuildForm(Settings(), Message("at A()"))));
    EXPECT_EQ(MemberNames(body),
              (std::vector<std::string>{"Game", "Message", "FullMessage", "Code", "Signature",
                                        "QHT_DeviceId", "QHT_DeviceType", "QHT_DeviceModel",
                                        "QHT_OperatingSystem", "QHT_AppVersion",
                                        "QHT_EngineVersion", "QHT_PlayerId", "QHT_HospitalData"}));
    EXPECT_EQ(body["Game"], "quelozidoziduzover");
    EXPECT_EQ(body["Message"], "broken");
    EXPECT_EQ(body["FullMessage"], "at A()");
    EXPECT_EQ(body["Code"], "12345");
    EXPECT_EQ(body["QHT_AppVersion"], "1.4.2");
    EXPECT_EQ(body["QHT_PlayerId"], "-42");
    EXPECT_EQ(body["QHT_HospitalData"], "");  // unset texts are sent as empty strings
    // SHA-1 gives 20 bytes, which is 40 hex digits. The exact value is left to the signature test.
    EXPECT_EQ(body["Signature"].get<std::string>().size(), 40u);
}

TEST(GraylogReport, AppScopedDeviceIdHidesTheMachineId) {
    // The literal fixes the result, so one machine keeps the same id from run to run.
    EXPECT_EQ(GraylogReport::AppScopedDeviceId("machine-42"), "e64fa969a1a79a0d5b96084f745e94b7");
    EXPECT_NE(GraylogReport::AppScopedDeviceId("machine-43"),
              GraylogReport::AppScopedDeviceId("machine-42"));
}

TEST(ExceptionMessage, JsonKeepsFieldOrderAndSurvivesBrokenText) {
    ExceptionMessage message = Message("at A()");
    // The byte FF never occurs in valid UTF-8, and nlohmann's dump throws on it by default, so
    // ToJsonString has to deal with it for the parse below to succeed. The space after it ends the
    // hex escape; a hex digit there would be read as part of it.
    message.Message = "bad \xff byte";
    message.LogType = 4;
    message.IsCritical = true;
    const auto json = nlohmann::ordered_json::parse(message.ToJsonString());
    EXPECT_EQ(MemberNames(json),
              (std::vector<std::string>{"Type", "Message", "StackTrace", "GameName", "LogType",
                                        "Filter", "Timestamp", "Version", "VersionCode", "UserId",
                                        "DeviceId", "DeviceName", "OS", "AdditionalLogParams",
                                        "Screenshot", "IsCritical"}));
    EXPECT_EQ(json["LogType"], 4);
    EXPECT_EQ(json["IsCritical"], true);
}

TEST(PendingExceptions, OneWaitingEntryPerTypeAcrossThreads) {
    PendingExceptions pending;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&pending, t] {
            for (int i = 0; i < 200; ++i) {
                ExceptionMessage m;
                m.Type = "Type" + std::to_string(i % 3);
                m.Message = std::to_string(t);
                pending.Append(std::move(m));
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Four threads make 800 appends, but i % 3 yields just Type0, Type1 and Type2, so three
    // entries remain. If looking for a type and adding it were not one step under a lock, two
    // threads could both add the same type.
    EXPECT_EQ(pending.Count(), 3u);
    const auto first = pending.TakeFirst();
    ASSERT_TRUE(first.has_value());
    // Once taken, the same type may queue again.
    ExceptionMessage again;
    again.Type = first->Type;
    // Three entries less the one taken plus this one make three again. The second append finds its
    // type waiting and reports the refusal by returning false.
    EXPECT_TRUE(pending.Append(again));
    EXPECT_FALSE(pending.Append(again));
    EXPECT_EQ(pending.Count(), 3u);
}

}  // namespace
