// The news popup against a loopback stand-in of the news service that checks the request's
// hash: paging, the link, pictures, the answers it refuses, the language and the don't-show
// switch; and the answer reader on its own.
#include "support/LocalServer.h"

#include "core/controller/GameSceneFixture.h"
#include "core/resources/PrefabResources.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/ComponentExtensions.h"
#include "platform/RecordingBrowser.h"
#include "ui/NewsModule.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace {

using News = NewsModule::NewsModule;
constexpr const char* kSalt = "q7#Lm2pX!v9Zr4";

// The news service on a free loopback port: it answers the news request with `answer` when the
// hash fits the game, the language and the salt, and serves pictures.
class StandIn {
public:
    // The handlers capture `this` and can run as soon as the server listens, so the routes are
    // registered and the picture is loaded before Start at the very end.
    StandIn() {
        auto& routes = local.Routes();
        routes.Get("/orv_partner/public/index.php",
                   [this](const httplib::Request& req, httplib::Response& res) {
                       const std::string language = req.get_param_value("language");
                       {
                           // The handler runs on a server thread while the test reads through
                           // Requests() and LastLanguage(). The block ends the lock before the
                           // stall below, so those two never wait for a held answer.
                           std::lock_guard lock(mutex);
                           ++requests;
                           lastLanguage = language;
                       }
                       // The hashed text is the salt, the game number and the language in that
                       // order, so for "en" it ends in "113en". A request that fails here has
                       // already been counted, but gets 403 instead of the news.
                       if (req.get_param_value("game") != "113" ||
                           req.get_param_value("hash") !=
                               News::MD5Hash(std::string(kSalt) + "113" + language)) {
                           res.status = 403;
                           return;
                       }
                       // The hold of 15 s is longer than the 14 s the timeout test waits, so the
                       // popup there has to give up by itself and cannot pass because the answer
                       // ended.
                       if (stall) {
                           local.Hold(std::chrono::seconds(15));
                           return;
                       }
                       // `answer` has no lock, unlike the counters, so a test must set it before
                       // Make() starts a request.
                       res.status = status;
                       res.set_content(answer, "application/json");
                   });
        routes.Get("/img/ok.png", [this](const httplib::Request&, httplib::Response& res) {
            // The delay leaves a test time to turn the page while the picture is still on its way.
            if (slowPicture) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            res.set_content(png, "image/png");
        });
        routes.Get("/img/big.png", [this](const httplib::Request&, httplib::Response& res) {
            // The body starts with the real picture and only then adds 3 MiB of zeros, so it is
            // its size that gets it refused and not a bad beginning.
            res.set_content(png + std::string(3 * 1024 * 1024, '\0'), "image/png");
        });
        // A picture of the game itself is served, so it can be decoded and its width compared with
        // the same file on disk.
        const auto bytes =
            Engine::Files::ReadBytes(Engine::Resources::Root() / "Art/HUD/icon_Coin.png");
        png.assign(bytes.begin(), bytes.end());
        local.Start();
    }
    // The server stops before any member goes, since its handlers use the mutex, the strings and
    // the flags.
    ~StandIn() { local.Stop(); }
    // The routes hold the address of this object, so it must stay where it was built.
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    [[nodiscard]] std::string Base() const { return local.Base(); }
    int Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }
    std::string LastLanguage() {
        std::lock_guard lock(mutex);
        return lastLanguage;
    }

    std::string answer;
    // The three switches are atomic because the test sets them on its own thread while the
    // handlers read them on the server's.
    std::atomic<int> status{200};
    std::atomic<bool> stall{false};
    std::atomic<bool> slowPicture{false};

private:
    std::mutex mutex;
    int requests = 0;
    std::string lastLanguage;
    std::string png;
    // Declared last, so it is destroyed first, while the members the handlers use still exist.
    QueloTest::LocalServer local;
};

class NewsTest : public QueloTest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        Platform::IBrowser::Use(&browser);
        // These settings and the locale are only the starting values: the popup is built later in
        // Make(), so a test can still change them first, as the German and the settings tests do.
        Engine::Settings::SetString("newsServiceAddress", service.Base());
        Engine::Settings::SetString("newsSalt", kSalt);
        ::setenv("LC_ALL", "en_GB.UTF-8", 1);
        LoadGame();
        // A fatal failure here makes googletest skip the test body, so no test runs against a
        // scene that did not start.
        ASSERT_GT(PressPlay(), 0);
    }
    void TearDown() override {
        // The browser is a member of the fixture, so the global pointer to it must be cleared
        // before the fixture is destroyed.
        Platform::IBrowser::Use(nullptr);
        ::unsetenv("LC_ALL");
        GameSceneTest::TearDown();
    }
    // The Ref turns false once the popup has been destroyed. Tests rely on that to see the popup
    // remove itself, and check `news` before each use inside a wait.
    Engine::Ref<News> Make() {
        auto prefab = PrefabResources::Instance().Get("Prefabs/NewsModule");
        auto& object = Engine::Instantiate(prefab);
        return Engine::Ref<News>(object.GetComponent<News>());
    }
    /// Frames, with real time for the loopback, until `done` (at most `seconds` of real time).
    bool RunUntil(const std::function<bool()>& done, double seconds = 5.0) {
        // The deadline counts real time, since the loopback answers in real time whatever the test
        // clock says. The default of 5.0 gives 5000 ms.
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::milliseconds(static_cast<long>(seconds * 1000));
        while (std::chrono::steady_clock::now() < until) {
            if (done()) {
                return true;
            }
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The last frame may have met the condition just as the time ran out, so it is asked once
        // more.
        return done();
    }
    static std::string Text(News& news, std::string_view name) {
        auto* text = ComponentExtensions::GetComponentInAnchestorsByName<Engine::Text>(&news, name);
        return text != nullptr ? text->GetText() : "<none>";
    }
    // A popup without this button also counts as hiding it, so the paging test checks the shown
    // state as well.
    static bool LinkShown(News& news) {
        for (auto* b : ComponentExtensions::GetComponentsInAnchestors<Engine::Button>(&news)) {
            if (b->GetSceneObject().Name() == "btn_Href") {
                return b->GetSceneObject().ActiveSelf();
            }
        }
        return false;
    }

    // The server starts in its constructor, so its address is known by the time SetUp asks for it.
    StandIn service;
    Platform::RecordingBrowser browser;
};

// The first page has a picture but no link, the second a link but no picture, the third an address
// that is not a web one. IMG is filled in at run time because the port is not known before.
const char* kThree = R"([
 {"heading": "New rooms", "text": "Build the ear room.", "url_text": "null", "url": "https://example.test/a", "img_path": "IMG"},
 {"heading": "Doctors", "text": "Train them.", "url_text": "Read more", "url": "https://example.test/b", "img_path": ""},
 {"heading": "Party", "text": "Tonight.", "url_text": "Go", "url": "file:///etc/passwd", "img_path": ""}
])";

// The search is case-sensitive, so it passes over the name "img_path" and finds the placeholder in
// capitals.
std::string Three(const StandIn& service) {
    std::string text = kThree;
    text.replace(text.find("IMG"), 3, service.Base() + "/img/ok.png");
    return text;
}

TEST_F(NewsTest, ThreePagesPageAndTheLinkOpensOnlyWebAddresses) {
    service.answer = Three(service);
    auto news = Make();
    // The picture comes by a request of its own, so the page can be visible before it; the wait
    // covers both.
    ASSERT_TRUE(RunUntil([&] { return news && news->IsVisible() && news->Picture() != nullptr; }));
    // Only the news route counts requests, so the picture fetched by now does not raise the
    // number.
    EXPECT_EQ(service.Requests(), 1);
    EXPECT_EQ(service.LastLanguage(), "en");
    EXPECT_EQ(Text(*news, "txt_Pages"), "1 / 3");
    EXPECT_EQ(Text(*news, "txt_Head"), "New rooms");
    EXPECT_EQ(Text(*news, "txt_Body"), "Build the ear room.");
    EXPECT_EQ(Text(*news, "Label"), "Don't show again today");
    EXPECT_FALSE(LinkShown(*news)) << "\"null\" hides the link";
    // The served picture, decoded: as wide as the coin the stand-in serves.
    EXPECT_EQ(
        news->Picture()->GetTexture()->Width(),
        Engine::Texture::LoadFile(Engine::Resources::Root() / "Art/HUD/icon_Coin.png")->Width());

    news->OnClickedPrevious();
    EXPECT_EQ(news->CurrentItem(), 0) << "nothing before the first page";
    news->OnClickedNext();
    EXPECT_EQ(Text(*news, "txt_Pages"), "2 / 3");
    EXPECT_TRUE(LinkShown(*news));
    EXPECT_EQ(news->Picture(), nullptr) << "a page without a picture shows none";
    news->OnClickedHref();
    news->OnClickedNext();
    // The first call reaches page 3 and the second has no page to go to, so the label below still
    // reads "3 / 3".
    news->OnClickedNext();
    EXPECT_EQ(Text(*news, "txt_Pages"), "3 / 3");
    news->OnClickedHref();  // not a web address: refused by the browser
    // The popup hands both addresses on unchanged and the recording browser lists them; telling a
    // web address from another is left to IsOpenableUrl.
    EXPECT_EQ(browser.opened,
              (std::vector<std::string>{"https://example.test/b", "file:///etc/passwd"}));
    EXPECT_FALSE(Platform::IBrowser::IsOpenableUrl(browser.opened.back()));
    news->OnClickedClose();
    Frames(1);
    EXPECT_FALSE(news);
    EXPECT_FALSE(Engine::Prefs::HasKey(News::kDontShowKey)) << "the toggle was off";
}

TEST_F(NewsTest, RefusedAnswersRemoveThePopupUnseen_Table) {
    // An empty `logged` means that no message is checked. The large body holds 300 * 1024 = 307200
    // letters against a limit of 262144 bytes, and in the last case the byte after \xC3 cannot
    // continue a character.
    const struct {
        const char* name;
        std::string answer;
        int status;
        const char* logged;
    } cases[] = {
        {"empty list", "[]", 200, ""},
        {"empty body", "", 200, ""},
        {"server error", "[]", 500, "Error during download(HTTP/1.1 500"},
        {"not JSON", "[{", 200, "not JSON"},
        {"an object", R"({"heading": "x"})", 200, "not a JSON array"},
        {"300 KiB", "[\"" + std::string(300 * 1024, 'a') + "\"]", 200, "larger than 256 KiB"},
        {"invalid UTF-8", "[{\"heading\": \"\xC3\x28\"}]", 200, "not UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.answer = c.answer;
        service.status = c.status;
        // A new capture for each case, made before the popup, so a message from an earlier case
        // cannot satisfy this one.
        Engine::LogCapture log;
        auto news = Make();
        bool seen = false;
        // Visibility is noted before each frame, because once the popup is gone it can no longer
        // be asked whether it was ever shown.
        ASSERT_TRUE(RunUntil([&] {
            seen = seen || (news && news->IsVisible());
            return !news;
        }));
        EXPECT_FALSE(seen);
        if (*c.logged != '\0') {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        EXPECT_FALSE(log.Contains(News::MD5Hash(std::string(kSalt) + "113en")))
            << "the hash is masked";
    }
}

TEST_F(NewsTest, MembersOfOtherTypesReadEmptyAndLongTextsAreCut) {
    const std::string longText(5000, 'x');
    // Three elements: an object with members of wrong types, a bare number and a good object. The
    // bare number is skipped, while the first object keeps its page with an empty heading and no
    // link.
    service.answer = R"([{"heading": 5, "text": ")" + longText +
                     R"(", "url_text": ["a"], "url": null}, 7, {"heading": "two"}])";
    auto news = Make();
    ASSERT_TRUE(RunUntil([&] { return news && news->IsVisible(); }));
    ASSERT_EQ(news->Items().size(), 2u) << "the number is no page";
    EXPECT_EQ(Text(*news, "txt_Head"), "");
    EXPECT_EQ(news->Items()[0].text.size(), NewsModule::kMaxText);
    EXPECT_FALSE(LinkShown(*news)) << "a label of another type hides the link";
    EXPECT_EQ(Text(*news, "txt_Pages"), "1 / 2");
}

TEST_F(NewsTest, AStalledAnswerEndsAfterTheTimeout) {
    service.stall = true;
    Engine::LogCapture log;
    auto news = Make();
    // While the answer is pending the popup exists but stays hidden.
    Frames(5);
    EXPECT_TRUE(news);
    EXPECT_FALSE(news->IsVisible());
    ASSERT_TRUE(RunUntil([&] { return !news; }, 14.0));
    EXPECT_TRUE(log.Contains("Error during download("));
    EXPECT_TRUE(log.Contains("hash=***"));
}

TEST_F(NewsTest, PicturesThatFailLeaveThePageWithoutOne) {
    std::string answer = kThree;
    answer.replace(answer.find("IMG"), 3, service.Base() + "/img/missing.png");
    const std::string big = service.Base() + "/img/big.png";
    // The searched text, 14 characters long, first occurs on the second page, as the first page's
    // path is already filled in. The third page stays without a picture.
    answer.replace(answer.find("\"img_path\": \"\""), 14, "\"img_path\": \"" + big + "\"");
    service.answer = answer;
    Engine::LogCapture log;
    auto news = Make();
    ASSERT_TRUE(RunUntil([&] { return news && news->IsVisible(); }));
    // A null picture would also hold before the answer came, so the test waits for the log line
    // that tells the download has failed.
    ASSERT_TRUE(RunUntil([&] { return log.Contains("no picture"); }));
    EXPECT_EQ(news->Picture(), nullptr) << "404";
    news->OnClickedNext();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("larger than 2 MiB"); }));
    EXPECT_EQ(news->Picture(), nullptr);
    EXPECT_TRUE(news->IsVisible());
}

TEST_F(NewsTest, APictureArrivingForAPageNoLongerShownIsDropped) {
    service.answer = Three(service);
    service.slowPicture = true;
    auto news = Make();
    ASSERT_TRUE(RunUntil([&] { return news && news->IsVisible(); }));
    news->OnClickedNext();  // before the first page's picture came
    // No frame runs during this sleep, which outlasts the 300 ms delay, so the picture is met by
    // the frames after the page was turned. Page 2 has no picture of its own, so any picture there
    // would be the late one.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Frames(10);
    EXPECT_EQ(news->CurrentItem(), 1);
    EXPECT_EQ(news->Picture(), nullptr);
}

TEST_F(NewsTest, AGermanDeviceAsksForGermanNews) {
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    service.answer = Three(service);
    auto news = Make();
    ASSERT_TRUE(RunUntil([&] { return news && news->IsVisible(); }));
    EXPECT_EQ(service.LastLanguage(), "de");
    EXPECT_EQ(Text(*news, "Label"), "Heute nicht mehr anzeigen");
}

TEST_F(NewsTest, DontShowAgainKeepsItAwayUntilLocalMidnight) {
    using namespace std::chrono;
    clock.SetLocalOffset(minutes(60));
    clock.SetUtc(sys_days{year{2026} / 12 / 28} + hours(22) + minutes(59));  // 23:59 local
    service.answer = Three(service);
    auto news = Make();
    ASSERT_TRUE(RunUntil([&] { return news && news->IsVisible(); }));
    ComponentExtensions::GetComponentInAnchestor<Engine::Toggle>(news.Get())->SetIsOn(true);
    news->OnClickedClose();
    Frames(1);
    EXPECT_EQ(Engine::Prefs::GetString(News::kDontShowKey, ""), "2026-12-28");

    // The popup goes within one frame and the request count stays at 1, so the stored day is
    // checked before anything is sent.
    auto again = Make();
    Frames(1);
    EXPECT_FALSE(again) << "the same day";
    EXPECT_EQ(service.Requests(), 1);
    // The older form of the date reads too.
    Engine::Prefs::SetString(News::kDontShowKey, "12/28/2026 00:00:00");
    // This form has the month first and a time after it, and still counts as the same day as
    // "2026-12-28".
    auto old = Make();
    Frames(1);
    EXPECT_FALSE(old);

    // In UTC it is now 23:01, still on the 28th, so the popup can only come back if the local date
    // is compared.
    clock.Advance(minutes(2));  // 00:01 on the next local day
    auto tomorrow = Make();
    ASSERT_TRUE(RunUntil([&] { return tomorrow && tomorrow->IsVisible(); }));
    EXPECT_EQ(service.Requests(), 2);
}

TEST_F(NewsTest, WithoutTheServiceSettingsNothingIsAsked_Table) {
    const struct {
        const char* key;
        const char* value;
    } cases[] = {{"newsServiceAddress", ""},
                 {"newsSalt", ""},
                 {"newsSalt", "short"},
                 {"newsSalt", "fourteen chars"}};  // a blank is not printable here
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // Both settings are made good again in each round, so just the one from the table is
        // wrong. "fourteen chars" is as long as the valid salt, which leaves the blank as the
        // difference.
        Engine::Settings::SetString("newsServiceAddress", service.Base());
        Engine::Settings::SetString("newsSalt", kSalt);
        Engine::Settings::SetString(c.key, c.value);
        auto news = Make();
        Frames(1);
        EXPECT_FALSE(news);
    }
    // Requests with a wrong hash are counted too, so zero means that nothing was sent at all.
    EXPECT_EQ(service.Requests(), 0);
}

TEST(NewsAnswer, ReadsTheFirstTwentyObjectsAndCutsCharactersNotBytes) {
    std::string answer = "[";
    for (int i = 0; i < 25; ++i) {
        answer += std::string(i ? "," : "") + R"({"heading": ")" + std::string(250, 'h') + "\"}";
    }
    answer += "]";
    const auto items = NewsModule::ReadNews(answer);
    // Of 25 objects the first 20 are kept, and each heading of 250 letters is cut to 200.
    ASSERT_EQ(items.size(), 20u);
    EXPECT_EQ(items[0].heading.size(), 200u);
    EXPECT_EQ(items[0].urlText, "null") << "a missing label hides the link";
    // "ü" is two bytes: 200 characters are 400 bytes.
    std::string umlauts;
    for (int i = 0; i < 250; ++i) {
        umlauts += "\xC3\xBC";
    }
    // The 250 characters take 500 bytes. Cutting at 200 characters leaves 400 bytes, where a cut
    // at 200 bytes would leave only 100 characters.
    EXPECT_EQ(NewsModule::ReadNews(R"([{"heading": ")" + umlauts + "\"}]")[0].heading.size(), 400u);
    // The refused ones are an overlong form, a surrogate half, a value above the last code point,
    // a character cut short and a continuation byte on its own.
    const struct {
        const char* text;
        bool valid;
    } utf8[] = {{"plain", true},     {"\xC3\xBC", true},      {"\xF0\x9F\x98\x80", true},
                {"\xC0\xAF", false}, {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false},
                {"\xC3", false},     {"\x80", false}};
    for (const auto& c : utf8) {
        EXPECT_EQ(NewsModule::IsValidUtf8(c.text), c.valid) << c.text;
    }
    // Only the value up to the next "&" is replaced, so the other parameters stay readable in the
    // log.
    EXPECT_EQ(NewsModule::MaskHash("https://a/b?x=1&hash=abc&y=2"), "https://a/b?x=1&hash=***&y=2");
    EXPECT_EQ(News::MD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

// Answers where a fast reader easily parts from the JSON library: both must give the same pages
// or the same refusal.
TEST(NewsAnswer, TheFastReaderReadsAsTheJsonLibrary_Table) {
    // 2000 arrays inside each other, used below as the first element. The test does not say
    // whether this is read or refused, only that both readers agree.
    const std::string deep = std::string(2000, '[') + std::string(2000, ']');
    // The checks after the loop use the first two entries by index, so new cases belong after
    // them.
    const std::string cases[] = {
        R"([{"heading": "a", "heading": "b", "url_text": 3, "text": null}])",  // last name counts
        R"([{"heading": "a", "heading": 1}, 7, "x", [], {"url_text": "Go", "url": "u"}])",
        R"([{"heading": "big", "n": 123456789012345678901234567890, "f": 1e999}])",
        R"([{"heading": "esc \u00fc \ud83d\ude00 \n \/"}])",
        "\xEF\xBB\xBF[{\"heading\": \"after a byte-order mark\"}]",
        R"([{"heading": "lone \ud800 surrogate"}])",
        R"([{"heading": "a"}] [])",
        R"([{"heading": "a"},])",
        "[" + deep + R"(, {"heading": "after deep nesting"}])",
        R"({"heading": "an object"})",
        " \t\n",
        "null",
    };
    for (const auto& answer : cases) {
        std::vector<NewsModule::NewsItem> fast, library;
        // Both start as "none", so a reader that refuses never matches one that accepts. An
        // exception of another type is not caught here and fails the test.
        std::string fastRefusal = "none", libraryRefusal = "none";
        try {
            fast = NewsModule::ReadNews(answer);
        } catch (const NewsModule::NewsError& e) {
            fastRefusal = e.what();
        }
        try {
            library = NewsModule::ReadNewsWithTheJsonLibrary(answer);
        } catch (const NewsModule::NewsError& e) {
            libraryRefusal = e.what();
        }
        EXPECT_EQ(fastRefusal, libraryRefusal) << answer.substr(0, 80);
        EXPECT_TRUE(fast == library) << answer.substr(0, 80);
    }
    const auto first = NewsModule::ReadNews(cases[0]);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].heading, "b");
    EXPECT_EQ(first[0].urlText, "null") << "a label that is no text hides the link";
    // Two of the five elements are objects. In the first one the later heading, a number, replaces
    // the text "a", so the heading reads empty.
    const auto mixed = NewsModule::ReadNews(cases[1]);
    ASSERT_EQ(mixed.size(), 2u) << "elements that are no objects are no pages";
    EXPECT_EQ(mixed[0].heading, "");
    EXPECT_EQ(mixed[1].urlText, "Go");
}

}  // namespace
