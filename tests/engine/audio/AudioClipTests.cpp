/*
 * Reads format and length from WAVE and Ogg Vorbis bytes built in memory, then loads one clip from
 * disk. The good inputs run through a table and compare container, frequency, channels and
 * seconds. The bad ones must throw AudioException rather than yield a half-filled info. Only the
 * last test touches the file system, inside a temporary directory.
 */
#include "support/TempDir.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipInfo.h"
#include "engine/audio/AudioTestFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Engine::AudioClipInfo;
using Engine::AudioException;

TEST(AudioClipInfo, ReadsFormatAndLength) {
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        AudioClipInfo::Container container;
        int frequency;
        int channels;
        double seconds;
    };
    // Seconds are sample frames divided by frequency: 44100 / 22050 = 2.0 and 11025 / 44100 =
    // 0.25. For Vorbis the last granule position is the frame count, so 72000 / 48000 = 1.5 and
    // the earlier 24000 plays no part.
    const std::vector<Case> cases = {
        {"wave mono", QueloTest::MakeWave(22050, 1, 44100), AudioClipInfo::Container::Wave, 22050,
         1, 2.0},
        {"wave stereo", QueloTest::MakeWave(44100, 2, 11025), AudioClipInfo::Container::Wave, 44100,
         2, 0.25},
        {"wave empty", QueloTest::MakeWave(8000, 1, 0), AudioClipInfo::Container::Wave, 8000, 1,
         0.0},
        {"vorbis, last page counts", QueloTest::MakeOggVorbisHeaders(48000, 2, {24000, 72000}),
         AudioClipInfo::Container::OggVorbis, 48000, 2, 1.5},
        {"vorbis, headers only", QueloTest::MakeOggVorbisHeaders(44100, 1, {}),
         AudioClipInfo::Container::OggVorbis, 44100, 1, 0.0},
    };
    for (const auto& c : cases) {
        const auto info = AudioClipInfo::Read(c.bytes);
        EXPECT_EQ(info.container, c.container) << c.name;
        EXPECT_EQ(info.frequency, c.frequency) << c.name;
        EXPECT_EQ(info.channels, c.channels) << c.name;
        EXPECT_DOUBLE_EQ(info.lengthSeconds, c.seconds) << c.name;
    }
}

TEST(AudioClipInfo, DataCutShortCountsWhatIsThere) {
    auto wave = QueloTest::MakeWave(1000, 1, 1000);
    // The data chunk still declares 2000 bytes but 1000 remain, which is 500 frames of 2 bytes. At
    // 1000 Hz that gives 0.5 seconds, so the length follows the bytes present, not the declared
    // size.
    wave.resize(wave.size() - 1000);  // half the samples are missing
    EXPECT_DOUBLE_EQ(AudioClipInfo::Read(wave).lengthSeconds, 0.5);
}

TEST(AudioClipInfo, RefusesWhatItCannotRead) {
    auto noFormat = QueloTest::MakeWave(1000, 1, 10);
    // The chunk name starts at byte 12, after "RIFF", the 4-byte size and "WAVE".
    noFormat[12] = 'x';  // "fmt " chunk renamed
    auto zeroRate = QueloTest::MakeWave(0, 1, 10);
    auto cutOgg = QueloTest::MakeOggVorbisHeaders(44100, 2, {1000});
    cutOgg.resize(cutOgg.size() - 10);
    auto notVorbis = QueloTest::MakeOggVorbisHeaders(44100, 2, {});
    // The page header takes 27 bytes plus one lacing byte, so the body starts at 28. Its first
    // byte is the packet type and the next is the 'v' of "vorbis".
    notVorbis[28 + 1] = 'V';
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"riff header only", {'R', 'I', 'F', 'F', 0, 0, 0, 0}},
        {"no format chunk", noFormat},
        {"zero frequency", zeroRate},
        {"ogg page cut short", cutOgg},
        {"ogg of another codec", notVorbis},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_THROW((void)AudioClipInfo::Read(bytes), AudioException) << name;
    }
}

TEST(AudioClip, LoadFile_NamesTheClipAfterTheFile) {
    QueloTest::TempDir dir;
    const auto wave = QueloTest::MakeWave(8000, 1, 4000);
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before LoadFile opens it.
    std::ofstream(dir / "door_open.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wave.data()),
               static_cast<std::streamsize>(wave.size()));
    const auto clip = Engine::AudioClip::LoadFile(dir / "door_open.wav");
    EXPECT_EQ(clip->Name(), "door_open");
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    EXPECT_THROW((void)Engine::AudioClip::LoadFile(dir / "missing.wav"), AudioException);
}

}  // namespace
