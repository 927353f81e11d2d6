/*
 * Checks the on-disk cache for bytes and textures: how files are named and indexed, when entries
 * expire, and what happens when a write, an index or a download fails. A byte-vector cache
 * exercises the generic part, so stored files can be compared with their input, and the last two
 * tests use textures. The fixture gives each test its own data folder, a fake clock and a frame
 * loop that polls web requests. Several tests load a second cache from the same folder, which sees
 * only what reached the disk. Downloads need frames to run before their results can be checked.
 */
#include "support/LocalServer.h"
#include "support/TempDir.h"

#include "aux_modules/cache/AbstractCache.h"
#include "aux_modules/cache/CacheIndex.h"
#include "aux_modules/cache/TextureCache.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/HeadlessPresentation.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Texture.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/web/WebRequest.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Orvane::Cache::AbstractCache;
using Orvane::Cache::CacheCore;
using Orvane::Cache::CacheIndexException;
using Orvane::Cache::CacheWrapper;
using Orvane::Cache::TextureCache;
using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// The generic cache over plain bytes: its files turn back into what was stored.
class ByteCache final : public AbstractCache<Bytes> {
public:
    [[nodiscard]] Engine::Connection AddEventFileDownloaded(Downloaded callback) override {
        return downloaded.Add(std::move(callback));
    }
    void RemoveEventFileDownloaded(Engine::Connection& connection) override {
        downloaded.Remove(connection);
    }
    // Declaring this overload hides the inherited ones of the same name, so the using-declaration
    // below has to bring them back.
    void AddToCache(const std::string& url, const Bytes& object,
                    const std::string& expireDate) override {
        // The explicit span picks the inherited overload. Passing the vector itself would match
        // this method again and recurse without end.
        AddToCache(url, std::span<const std::uint8_t>(object), expireDate);
    }
    using AbstractCache::AddToCache;
    // A coroutine that ends at once: this cache has nothing to download, and the download path is
    // exercised with textures instead.
    [[nodiscard]] Engine::Routine DownloadAndCache(std::string, std::string) override { co_return; }
    // Handing the bytes back unchanged lets a test compare what it reads with exactly what it
    // stored.
    [[nodiscard]] Bytes ObjectFromBytes(const Bytes& bytes) override { return bytes; }

private:
    Engine::Event<const std::string&, const Bytes&> downloaded;
};

// The pixels depend only on the size, so two calls with the same size give equal pictures. The
// download test relies on this when it compares a cached texture with a newly made one.
std::shared_ptr<Engine::Texture> Picture(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        // Neighbouring bytes differ and stay within 0 to 250: bytes 0, 1 and 7 become 0, 37 and 8
        // (259 - 251).
        rgba[i] = static_cast<std::uint8_t>(i * 37 % 251);
    }
    return std::make_shared<Engine::Texture>("picture", width, height, std::move(rgba));
}

// A headless frame loop with the web requests polled at each frame's start, a data folder of
// its own and a fake clock (2026-01-01 12:00 UTC, local time one hour ahead).
class CacheTest : public ::testing::Test {
protected:
    CacheTest() : clock(Engine::FakeClock::DefaultStart(), std::chrono::minutes{60}) {}

    void SetUp() override {
        Engine::Time::Reset();
        // The data path has to be set before a cache is loaded, because the cache folders lie
        // below it.
        Engine::Application::SetPersistentDataPath(data.Path());
        loop =
            std::make_unique<Engine::FrameLoop>(scenes, presentation, Engine::FrameLoop::Options{});
        // Requests make progress only when polled, so without this a plain RunFrame would never
        // move a download on.
        polling = loop->FrameStarted().Add([] { Engine::WebRequest::PollAll(); });
        host = &Engine::SceneObject::Create("Caches");
    }

    template <class C>
    C& MakeCache(const std::string& name) {
        // The component is added to the host object, so a second call with the same name gives a
        // second cache over the same folder.
        C& cache = host->AddComponent<C>();
        cache.LoadCache(name);
        return cache;
    }

    // Fits the byte caches only: a TextureCache puts a further "Textures" folder between "Cache"
    // and its name.
    [[nodiscard]] fs::path Folder(const std::string& name) const {
        return data.Path() / "Cache" / name;
    }

    // Frames until every request has finished and one more frame has seen it (bounded).
    void RunDownloads() {
        // Bounded at 200 rounds of up to 20 ms of waiting, about 4 seconds. Running out is not
        // reported here; the checks after the call would fail instead.
        for (int i = 0; i < 200; ++i) {
            // Uses the steady clock and not the fixture's fake one, because the sockets answer in
            // real time.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
            while (Engine::WebRequest::ActiveCount() > 0 &&
                   std::chrono::steady_clock::now() < until) {
                Engine::WebRequest::PollAll();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // A frame runs in each round, even with requests still open, so that waiting routines
            // get their turn.
            loop->RunFrame();
            // The index condition forces at least four frames (0 to 3). A count of zero in the
            // first ones may only mean that a routine has not sent its request yet.
            if (Engine::WebRequest::ActiveCount() == 0 && i > 2) {
                return;
            }
        }
    }

    // The order of these members matters: they are destroyed from last to first. The loop is built
    // on the scenes and the presentation, so it has to go before them, and the data folder,
    // declared first, goes last.
    QueloTest::TempDir data;
    Engine::FakeClock clock;
    Engine::LogCapture log;
    Engine::SceneManager scenes;
    Engine::HeadlessPresentation presentation;
    std::unique_ptr<Engine::FrameLoop> loop;
    Engine::Connection polling;
    Engine::SceneObject* host = nullptr;
};

TEST_F(CacheTest, FilesAreNamedByTheUrlHash) {
    struct Case {
        const char* url;
        // Null where only the form of the name is checked and not its exact value.
        const char* hash;
    };
    // The escaped bytes are UTF-8 characters of two and four bytes, which pins the hash outside
    // ASCII too. The last URL looks like a path out of the folder, and its file name must still be
    // a plain hash.
    const Case cases[] = {{"abc", "418632AA"},
                          {"", "162A16FE"},
                          {"a", "162CB7BD"},
                          {"https://cdn.example/\xC3\xA9.png", "A0E903CF"},
                          {"x\xF0\x9F\x98\x80y", "AC28D342"},
                          {"../../saveGame.txt", nullptr}};
    ByteCache& cache = MakeCache<ByteCache>("Default");
    EXPECT_EQ(cache.PathToCache(), data.Path().string() + "/Cache/Default/");
    EXPECT_TRUE(fs::is_directory(Folder("Default")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const std::string hash = CacheCore::GetUrlHash(c.url);
        if (c.hash != nullptr) {
            EXPECT_EQ(hash, c.hash);
        }
        EXPECT_TRUE(Orvane::Cache::IsUrlHashName(hash));
        // Simple joining works because PathToCache ends with a slash.
        EXPECT_EQ(cache.GetCachedFile(c.url), cache.PathToCache() + hash);
    }
    // The published SHA-256 digest of "abc", in lower-case hex. Content hashes are thus a
    // different kind from the eight-digit names made from URLs.
    EXPECT_EQ(CacheCore::HashData(std::string_view("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Characters outside ASCII count as '?'.
    EXPECT_EQ(CacheCore::HashData(std::string_view("a\xC3\xA9")), CacheCore::HashData("a?"));
    // A cache name becomes a folder name, so an empty one, a dot name or one with a slash or
    // backslash is refused before it can lead elsewhere.
    for (const char* name : {"", ".", "..", "a/b", "..\\up"}) {
        EXPECT_THROW(cache.LoadCache(name), std::invalid_argument) << name;
    }
}

TEST_F(CacheTest, AddingStoresOnceAndTheIndexReadsBack) {
    ByteCache& cache = MakeCache<ByteCache>("Store");
    cache.ShowLogs = true;
    const Bytes first{1, 2, 3};
    cache.AddToCache("https://a.example/one", first, "");
    // A second add for a known URL changes nothing, neither the bytes nor the expiry: the file
    // below still holds 1, 2, 3 and the index an empty ExpireDate.
    cache.AddToCache("https://a.example/one", Bytes{9, 9}, "2027-01-01");
    EXPECT_TRUE(log.Contains("[Cache] - File already cached! Not caching again!"));
    ASSERT_EQ(cache.GetCachedEntities().size(), 1u);
    const std::string file = cache.GetCachedFile("https://a.example/one");
    EXPECT_EQ(Engine::Files::ReadBytes(file), first);

    // No save was asked for, so this also shows that adding an entry writes the index by itself.
    const std::string index = Engine::Files::ReadText(cache.PathToCacheConfig());
    const std::string hash = CacheCore::HashData(first);
    const std::string name = CacheCore::GetUrlHash("https://a.example/one");
    // The index keeps whole seconds since the epoch, hence the rounding down.
    const std::int64_t now =
        std::chrono::floor<std::chrono::seconds>(clock.UtcNow()).time_since_epoch().count();
    // Compared as exact text, so the order of the fields and the absence of spaces are part of the
    // file format.
    EXPECT_EQ(index, "{\"CachedFiles\":[{\"Obj\":{\"ExpireDate\":\"\",\"Hash\":\"" + hash +
                         "\",\"FileName\":\"" + name +
                         "\",\"Url\":\"https://a.example/one\",\"CreationTimestamp\":" +
                         std::to_string(now) + "},\"Key\":\"https://a.example/one\"}]}");

    // A second component starts without entries in memory, so whatever it finds has come from the
    // index file.
    ByteCache& again = host->AddComponent<ByteCache>();
    again.LoadCache("Store");
    Bytes read;
    EXPECT_TRUE(again.TryGetCachedEntity("https://a.example/one", read));
    EXPECT_EQ(read, first);
    EXPECT_TRUE(again.HasCached("https://a.example/one", hash));
    // A miss also empties the output: it still held 1, 2, 3 from the hit before.
    EXPECT_FALSE(again.TryGetCachedEntity("https://a.example/two", read));
    EXPECT_TRUE(read.empty());

    // Changed on disk: the recorded hash no longer holds.
    Engine::Files::WriteBytes(file, Bytes{7});
    // Without a hash, the entry and its file are enough; the content is not compared.
    EXPECT_TRUE(again.HasCached("https://a.example/one"));
    EXPECT_FALSE(again.HasCached("https://a.example/one", hash));
    // The new content's own hash fails as well, because it has to match the hash recorded in the
    // index and not just the file.
    EXPECT_FALSE(again.HasCached("https://a.example/one", CacheCore::HashData(Bytes{7})));
}

TEST_F(CacheTest, CleanUpRemovesExpiredAndIncompleteEntries) {
    ByteCache& cache = MakeCache<ByteCache>("Expiry");
    // Local time is 2026-01-01 13:00.
    struct Case {
        const char* url;
        const char* expiry;
        bool kept;
    };
    // An expiry equal to the current moment already counts as past, and one second later is kept.
    // Times ending in Z are moved to local time first: 11:59:59Z is 12:59:59 here and expired,
    // while 12:00:01.5Z is 13:00:01.5 and stays.
    const Case cases[] = {
        {"https://a.example/never", "", true},
        {"https://a.example/past", "2025-12-31", false},
        {"https://a.example/now", "2026-01-01 13:00:00", false},
        {"https://a.example/soon", "2026-01-01T13:00:01", true},
        {"https://a.example/utc-past", "2026-01-01T11:59:59Z", false},
        {"https://a.example/utc-soon", "2026-01-01T12:00:01.5Z", true},
        {"https://a.example/later", "2030-06-01", true},
    };
    for (const Case& c : cases) {
        cache.AddToCache(c.url, Bytes{1}, c.expiry);
    }
    // An entry without a file name goes from the index alone.
    cache.AddToCache("https://a.example/nameless", Bytes{2}, "2030-01-01");
    // Relies on the nameless entry being the last one added. Only the list in memory is changed;
    // the file was already written under its normal name.
    cache.CacheWrapperClass.CachedFiles.back().Obj.FileName.clear();
    cache.CleanUpCache();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(cache.HasCached(c.url), c.kept);
        // Entry and file have to go together, so the disk is checked separately from HasCached.
        EXPECT_EQ(Engine::Files::Exists(cache.GetCachedFile(c.url)), c.kept);
    }
    EXPECT_FALSE(cache.HasCached("https://a.example/nameless"));
    // With no name in the entry, the clean-up cannot tell which file belonged to it, so the file
    // stays.
    EXPECT_TRUE(Engine::Files::Exists(cache.GetCachedFile("https://a.example/nameless")));
    ByteCache& reread = host->AddComponent<ByteCache>();
    reread.LoadCache("Expiry");
    // The four kept rows are never, soon, utc-soon and later. Reading them through a new cache
    // shows that a completed clean-up saves the index.
    EXPECT_EQ(reread.GetCachedEntities().size(), 4u);

    // An expiry that is no date stops the clean-up; what was removed after it in the index is
    // gone from memory only.
    cache.AddToCache("https://a.example/bad", Bytes{3}, "next tuesday");
    // Added after the bad entry and yet removed before that one throws, so the clean-up walks the
    // list from its end to its start.
    cache.AddToCache("https://a.example/gone", Bytes{4}, "2020-01-01");
    const std::string before = Engine::Files::ReadText(cache.PathToCacheConfig());
    EXPECT_THROW(cache.CleanUpCache(), std::invalid_argument);
    EXPECT_FALSE(cache.HasCached("https://a.example/gone"));
    // The exception leaves before the index is saved, so the file still lists the entry that
    // memory has lost.
    EXPECT_EQ(Engine::Files::ReadText(cache.PathToCacheConfig()), before);
}

TEST_F(CacheTest, ExpiryTexts) {
    using namespace std::chrono;
    // Builds the expected local time to the millisecond, the precision the parser returns.
    const auto at = [](int y, unsigned m, unsigned d, int h, int min, int s, int ms) {
        return local_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s} +
               milliseconds{ms};
    };
    struct Case {
        const char* text;
        std::optional<local_time<milliseconds>> moment;
    };
    // A date alone means midnight, and a fraction is read as such, so .25 is 250 ms. Refused are
    // days that do not exist, hour 24, a time without seconds, numeric offsets and other date
    // orders. Empty text is no date either, although an entry with an empty expiry is kept for
    // good.
    const Case cases[] = {
        {"2026-03-04", at(2026, 3, 4, 0, 0, 0, 0)},
        {"2026-03-04 05:06:07", at(2026, 3, 4, 5, 6, 7, 0)},
        {"2026-03-04T05:06:07.25", at(2026, 3, 4, 5, 6, 7, 250)},
        {"2026-03-04T05:06:07Z", at(2026, 3, 4, 6, 6, 7, 0)},  // local is UTC + 1 h
        {"2026-02-30", std::nullopt},
        {"2026-03-04 24:00:00", std::nullopt},
        {"2026-03-04 05:06", std::nullopt},
        {"2026-03-04T05:06:07+01", std::nullopt},
        {"04.03.2026", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CacheCore::ParseExpireDate(c.text), c.moment);
    }
}

TEST_F(CacheTest, RemovingAndClearing) {
    ByteCache& cache = MakeCache<ByteCache>("Remove");
    cache.AddToCache("https://a.example/1", Bytes{1}, "");
    cache.AddToCache("https://a.example/2", Bytes{2}, "");
    cache.RemoveFromCache("https://a.example/1");
    // An unknown URL is ignored: no exception, and the other entry stays.
    cache.RemoveFromCache("https://a.example/unknown");
    EXPECT_FALSE(Engine::Files::Exists(cache.GetCachedFile("https://a.example/1")));
    EXPECT_EQ(cache.GetCachedEntities().size(), 1u);
    // The index file still lists it until the next save; the file is gone either way.
    ByteCache& next = host->AddComponent<ByteCache>();
    next.LoadCache("Remove");
    EXPECT_EQ(next.GetCachedEntities().size(), 2u);
    // The entry was read from the old index, but HasCached also wants the file, which is gone.
    EXPECT_FALSE(next.HasCached("https://a.example/1"));
    EXPECT_TRUE(next.HasCached("https://a.example/2"));

    // One of the two listed files is already missing here, so clearing has to cope with that. It
    // removes the index and the files but leaves the folder.
    next.ClearCache();
    EXPECT_TRUE(next.GetCachedEntities().empty());
    EXPECT_FALSE(Engine::Files::Exists(next.PathToCacheConfig()));
    EXPECT_FALSE(Engine::Files::Exists(next.GetCachedFile("https://a.example/2")));
    EXPECT_TRUE(fs::is_directory(Folder("Remove")));
}

TEST_F(CacheTest, AFileThatCannotBeWrittenIsLoggedAndRecorded) {
    ByteCache& cache = MakeCache<ByteCache>("Blocked");
    // A folder where the file should go: the write fails whoever runs the test.
    fs::create_directory(cache.GetCachedFile("https://a.example/x"));
    cache.AddToCache("https://a.example/x", Bytes{5}, "");
    EXPECT_TRUE(log.Contains("Warning: Error while trying to write to cache in "));
    ASSERT_EQ(cache.GetCachedEntities().size(), 1u);
    // The hash is taken from the bytes handed in, since there is no file to read them from.
    EXPECT_EQ(cache.GetCachedEntities()[0].Hash, CacheCore::HashData(Bytes{5}));
    // Recorded but not usable: a folder in the file's place does not count as a cached file.
    EXPECT_FALSE(cache.HasCached("https://a.example/x"));
}

TEST_F(CacheTest, AnUnreadableIndexIsSetAsideAndTheCacheStartsEmpty) {
    const std::string valid =
        "{\"CachedFiles\":[{\"Obj\":{\"ExpireDate\":\"\",\"Hash\":\"h\",\"FileName\":\"1A\","
        "\"Url\":\"u\",\"CreationTimestamp\":5},\"Key\":\"u\"}]}";
    struct Case {
        std::string text;
        const char* why;  // a part of the message; none for a readable index
    };
    // Missing members are accepted, wrong types are not. File names have to look like the cache's
    // own hashes: "1A" passes, while "1a" and a path do not, so an index cannot point to a file
    // elsewhere. A timestamp has to be a whole number in range, and 4294967296 (2 to the power of
    // 32) is too large.
    const Case cases[] = {
        {valid, nullptr},
        {"{}", nullptr},
        {"{\"CachedFiles\":[{}]}", nullptr},
        {"not json", "cache.json"},
        {"[]", "the index is a array, not an object"},
        {"{\"CachedFiles\":{}}", "CachedFiles is a object, not a list"},
        {"{\"CachedFiles\":[3]}", "CachedFiles[0] is a number"},
        {"{\"CachedFiles\":[{\"Key\":4}]}", "CachedFiles[0].Key is a number"},
        {"{\"CachedFiles\":[{\"Obj\":{\"FileName\":\"../../saveGame.txt\"}}]}",
         "CachedFiles[0].Obj.FileName is no file name of this cache"},
        {"{\"CachedFiles\":[{\"Obj\":{\"FileName\":\"1a\"}}]}", "FileName is no file name"},
        {"{\"CachedFiles\":[{\"Obj\":{\"CreationTimestamp\":1.5}}]}",
         "CreationTimestamp is a number, not a whole number"},
        {"{\"CachedFiles\":[{\"Obj\":{\"CreationTimestamp\":4294967296}}]}",
         "CreationTimestamp is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CacheWrapper wrapper;
        // Three entries are there beforehand so that the check in the handler can see whether a
        // failed read touched them.
        wrapper.CachedFiles.resize(3);
        try {
            CacheWrapper::FromJsonOverwrite(c.text, wrapper);
            // Reached only when nothing was thrown, so a row that expects a message fails here.
            EXPECT_EQ(c.why, nullptr);
        } catch (const CacheIndexException& e) {
            // Has to stop the test on null, because searching for a null text below would be
            // undefined.
            ASSERT_NE(c.why, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
            EXPECT_EQ(wrapper.CachedFiles.size(), 3u);
        }
    }
    CacheWrapper kept;
    kept.CachedFiles.resize(2);
    CacheWrapper::FromJsonOverwrite("{}", kept);
    EXPECT_EQ(kept.CachedFiles.size(), 2u);  // a missing list keeps the one in memory

    fs::create_directories(Folder("Broken"));
    // The broken index has to be on disk before the cache is loaded, as loading is what reads it.
    Engine::Files::WriteText(Folder("Broken") / "cache.json", "{\"CachedFiles\":[7]}");
    ByteCache& cache = MakeCache<ByteCache>("Broken");
    EXPECT_TRUE(cache.GetCachedEntities().empty());
    EXPECT_FALSE(Engine::Files::Exists(Folder("Broken") / "cache.json"));
    // The text is kept unchanged under another name, so a damaged index can still be looked at.
    EXPECT_EQ(Engine::Files::ReadText(Folder("Broken") / "cache.json.unreadable"),
              "{\"CachedFiles\":[7]}");
    EXPECT_TRUE(log.Contains("set aside"));
    cache.AddToCache("https://a.example/after", Bytes{1}, "");
    EXPECT_TRUE(cache.HasCached("https://a.example/after"));
}

TEST_F(CacheTest, TexturesAreStoredAsJpegOnlyForJpgAddresses) {
    TextureCache& cache = MakeCache<TextureCache>("Pictures");
    EXPECT_EQ(cache.PathToCache(), data.Path().string() + "/Cache/Textures/Pictures/");
    const auto picture = Picture(5, 3);
    struct Case {
        const char* url;
        bool jpeg;
    };
    // Only an address ending in lower-case ".jpg", dot included, is stored as JPEG; the others
    // become PNG.
    const Case cases[] = {{"https://a.example/photo.jpg", true},
                          {"https://a.example/photo.JPG", false},
                          {"https://a.example/a.jpeg", false},
                          {"https://a.example/a.png", false},
                          {"xjpg", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        cache.AddToCache(c.url, picture, "");
        const Bytes stored = Engine::Files::ReadBytes(cache.GetCachedFile(c.url));
        // Stops the test on a short file, since the next lines index its first bytes.
        ASSERT_GE(stored.size(), 4u);
        // JPEG files start with FF D8 and PNG files with 89 and "P", so the format is read from
        // the content and not from the name.
        EXPECT_EQ(stored[0] == 0xFF && stored[1] == 0xD8, c.jpeg);
        EXPECT_EQ(stored[0] == 0x89 && stored[1] == 'P', !c.jpeg);
        TextureCache::TexturePtr read;
        ASSERT_TRUE(cache.TryGetCachedEntity(c.url, read));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Width(), 5);
        EXPECT_EQ(read->Height(), 3);
        // JPEG loses detail, so for it only the size is compared; PNG has to give back each pixel.
        if (!c.jpeg) {
            EXPECT_EQ(read->Pixels(), picture->Pixels());
        }
    }
    // A cached file that is no picture fails as the decoder does.
    Engine::Files::WriteBytes(cache.GetCachedFile("https://a.example/a.png"), Bytes{1, 2, 3});
    TextureCache::TexturePtr read;
    // The entry is still listed, but a decoding error reaches the caller instead of counting as a
    // miss.
    EXPECT_THROW(static_cast<void>(cache.TryGetCachedEntity("https://a.example/a.png", read)),
                 Engine::RenderException);
}

TEST_F(CacheTest, DownloadsAreStoredAndAnnounced) {
    // Declared before the server, whose route refers to these bytes while it runs.
    const Bytes png = Picture(4, 4)->EncodeToPNG();
    QueloTest::LocalServer server;
    server.Routes().Get("/pic.png", [&png](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(png.begin(), png.end()), "image/png");
    });
    server.Routes().Get("/page", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such picture", "text/plain");
    });
    server.Start();
    const std::string base = server.Base();

    TextureCache& cache = MakeCache<TextureCache>("Downloads");
    std::vector<std::string> announced;
    const Engine::Connection listening = cache.AddEventFileDownloaded(
        [&announced](const std::string& url, const TextureCache::TexturePtr& texture) {
            // The width shows that the listener gets a decoded texture along with the address.
            announced.push_back(url + " " + std::to_string(texture->Width()));
        });
    // Three outcomes side by side: a picture, an error answer with text, and a connection that
    // fails.
    cache.DownloadToCache(base + "/pic.png", "2030-01-01");
    cache.DownloadToCache(base + "/page", "");
    cache.DownloadToCache("http://127.0.0.1:9/none.png", "");  // nothing listens there
    RunDownloads();
    // Stopped before the checks, so the picture read below can come only from the cache.
    server.Stop();

    // Exactly one announcement: failed downloads do not reach the listeners.
    EXPECT_EQ(announced, std::vector<std::string>{base + "/pic.png 4"});
    ASSERT_EQ(cache.GetCachedEntities().size(), 1u);
    EXPECT_EQ(cache.GetCachedEntities()[0].ExpireDate, "2030-01-01");
    TextureCache::TexturePtr read;
    ASSERT_TRUE(cache.TryGetCachedEntity(base + "/pic.png", read));
    EXPECT_EQ(read->Pixels(), Picture(4, 4)->Pixels());
    EXPECT_TRUE(log.Contains(base + "/page gave no picture"));
    // A download that gets no answer leaves no line with its address, unlike the 404 above.
    EXPECT_FALSE(log.Contains("none.png"));
}

}  // namespace
