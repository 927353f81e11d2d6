// Makes the game's sound effects and music loops: every clip is synthesised from a short recipe
// (tones, sweeps, noise bursts, little tunes) and written as a mono 8-bit WAVE file, so the
// whole set stays small. The output is deterministic: running it again gives the same bytes.
//
//   quelo-generate-sounds OUTPUT_FOLDER      (normally resources/Sounds)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Samples per second. Frequencies above half of this, 5512.5 Hz, would fold back as false lower
// tones; the highest fundamental in the recipes is 2600 Hz.
constexpr int kRate = 11025;
constexpr double kTau = 2.0 * std::numbers::pi;

using Samples = std::vector<float>;

// A small fixed-seed generator, so noise is the same on every run and every machine.
class Noise {
public:
    // A state of 0 would stay 0 through every shift and xor below and give a constant instead of
    // noise, so seed 0 is replaced by 1.
    explicit Noise(std::uint32_t seed) : state(seed == 0 ? 1u : seed) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to the range -1 to 1: a state of 2147483648 gives 0.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state;
};

enum class Wave { Sine, Square, Triangle, Saw };

// `phase` counts whole cycles, not radians, and may grow without limit because only its fraction
// is used. Square peaks at 0.6 and saw at 0.7 while sine and triangle reach 1, so the same gain
// gives different peaks from one wave to another.
double Oscillator(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTau * p);
        case Wave::Square:
            return p < 0.5 ? 0.6 : -0.6;
        case Wave::Triangle:
            // Starts at its top: p = 0 gives 1, 0.25 gives 0 and 0.5 gives -1. The attack of the
            // envelope hides that jump from silence.
            return 4.0 * std::abs(p - 0.5) - 1.0;
        case Wave::Saw:
            return 0.7 * (2.0 * p - 1.0);
    }
    return 0.0;
}

// Rounds to the nearest sample: 0.05 s is 551.25 samples and gives 551. Callers round start and
// length separately, so the end of a layer can differ by one sample from the rounded sum.
int Count(double seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}

// Attack and release envelope with an exponential tail.
double Envelope(double t, double length, double attack, double decay) {
    // Three factors are multiplied: a linear rise over `attack`, a decay that runs from t = 0 and
    // a linear fade over the last 10 ms, which keeps the end from clicking. For length 0.25,
    // attack 0.005 and decay 6, t = 0.1 gives 1 * 0.549 * 1, and t = 0.245 gives 1 * 0.230 * 0.5,
    // about 0.115. An attack of 0 starts at full level and avoids the division.
    if (t < 0.0 || t >= length) {
        return 0.0;
    }
    const double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    const double tail = std::exp(-t * decay);
    const double release = std::min(1.0, (length - t) / 0.01);
    return rise * tail * release;
}

// Only ever grows the buffer, with silence, so layers can be mixed in any order and a short one
// does not cut off a longer one.
void Ensure(Samples& out, int size) {
    if (static_cast<int>(out.size()) < size) {
        out.resize(static_cast<std::size_t>(size), 0.0f);
    }
}

// A tone gliding from one frequency to another, mixed into `out` at `start` seconds.
void Tone(Samples& out, double start, double length, double fromHz, double toHz, Wave wave,
          double gain, double decay = 6.0, double attack = 0.005) {
    const int first = Count(start);
    const int n = Count(length);
    Ensure(out, first + n);
    // The phase is summed step by step because the frequency changes. Computing it as hz * t would
    // glide twice as far: 300 to 900 Hz would end up sounding like 1500 Hz.
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = fromHz + (toHz - fromHz) * (t / length);
        phase += hz / kRate;
        // Added to what is already there, with no limit on the sum; Wave8() scales the finished
        // clip down when it is too loud.
        out[static_cast<std::size_t>(first + i)] +=
            static_cast<float>(gain * Envelope(t, length, attack, decay) * Oscillator(wave, phase));
    }
}

// Filtered noise; `smooth` near 1 keeps the low part (thuds, rumble), near 0 the hiss.
void Burst(Samples& out, double start, double length, double gain, double smooth,
           std::uint32_t seed, double decay = 20.0) {
    const int first = Count(start);
    const int n = Count(length);
    Ensure(out, first + n);
    Noise noise(seed);
    float low = 0.0f;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A one-pole low-pass filter: each output keeps `smooth` of the previous one and takes the
        // rest from fresh noise. Averaging also shrinks the noise, so at equal gain a burst with
        // 0.97 comes out much quieter than one with 0.2, even after the doubling below.
        low = static_cast<float>(smooth) * low + static_cast<float>(1.0 - smooth) * noise.Next();
        out[static_cast<std::size_t>(first + i)] +=
            static_cast<float>(gain * Envelope(t, length, 0.002, decay)) * low * 2.0f;
    }
}

// A voice-like tone: a pitch glide with a few harmonics shaped like a vowel.
void Voice(Samples& out, double start, double length, double fromHz, double toHz, double gain,
           double brightness) {
    const int first = Count(start);
    const int n = Count(length);
    Ensure(out, first + n);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double x = t / length;
        // The straight glide is bent by a vibrato of 6 Hz either way, 5.5 times a second.
        const double hz = fromHz + (toHz - fromHz) * x + 6.0 * std::sin(kTau * 5.5 * t);
        phase += hz / kRate;
        double v = 0.0;
        for (int h = 1; h <= 5; ++h) {
            // All harmonics share one phase, which keeps them at exact multiples of the gliding
            // pitch. `brightness` sets how fast they fade: at 0.5 the first three weigh 1, 0.25
            // and about 0.083.
            v += std::sin(kTau * phase * h) * std::pow(brightness, h - 1) / h;
        }
        // Half a sine over the whole length, zero at both ends, so the voice swells and fades
        // without needing Envelope().
        const double shape = std::sin(std::numbers::pi * x);
        out[static_cast<std::size_t>(first + i)] += static_cast<float>(gain * shape * v);
    }
}

// Equal temperament around A4: 0 is 440 Hz, 12 is 880 Hz, -12 is 220 Hz and 3 is about 523 Hz.
double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Notes one after another, each `step` seconds apart.
void Arpeggio(Samples& out, double start, double step, const std::vector<int>& notes, Wave wave,
              double gain, double ring = 0.25, double decay = 8.0) {
    // `ring` is the length of a single note and independent of `step`, so notes overlap when it is
    // longer. Three notes with step 0.05 and ring 0.35 sound together from 0.1 s on and end at
    // 0.45 s.
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double hz = Note(notes[i]);
        Tone(out, start + step * static_cast<double>(i), ring, hz, hz, wave, gain, decay);
    }
}

// A looping tune: a melody over a bass line, `beat` seconds per step; 0 in the melody rests.
// The loop ends exactly where it began, so it repeats without a click.
Samples Loop(double beat, const std::vector<int>& melody, const std::vector<int>& bass, Wave lead,
             std::uint32_t seed) {
    const double length = beat * static_cast<double>(melody.size());
    Samples out(static_cast<std::size_t>(Count(length)), 0.0f);
    for (std::size_t i = 0; i < melody.size(); ++i) {
        // Since 0 means a rest, a melody cannot play A4 itself. The bass below has no rests; a 0
        // there would sound at 440 Hz.
        if (melody[i] != 0) {
            const double hz = Note(melody[i]);
            // Lasting 95% of the beat, each note has faded out before the next one starts.
            Tone(out, beat * static_cast<double>(i), beat * 0.95, hz, hz, lead, 0.22, 4.0);
        }
    }
    // The bass notes share the length of the melody evenly: 16 steps of 0.25 s over 4 bass notes
    // give 1 s each, of which 0.9 s sounds.
    const double bassStep = length / static_cast<double>(bass.size());
    for (std::size_t i = 0; i < bass.size(); ++i) {
        const double hz = Note(bass[i]);
        Tone(out, bassStep * static_cast<double>(i), bassStep * 0.9, hz, hz, Wave::Triangle, 0.3,
             2.0, 0.02);
    }
    // A short tick of noise on every second step. Adding the step to the seed gives each tick its
    // own noise while the result stays repeatable.
    for (std::size_t i = 0; i < melody.size(); i += 2) {
        Burst(out, beat * static_cast<double>(i), 0.05, 0.08, 0.1,
              seed + static_cast<std::uint32_t>(i), 60.0);
    }
    // Mixing may have grown the buffer past the last step, for instance when a tick on the final
    // step outlasts a very short beat. Cutting back to whole steps keeps the repeat in time.
    out.resize(static_cast<std::size_t>(Count(length)));
    return out;
}

// Turns the mix into a complete WAVE file in memory. A clip is scaled only when its peak is above
// 0.9: a peak of 1.8 halves every sample, which keeps the balance of its layers, while quieter
// clips keep their level.
std::vector<std::uint8_t> Wave8(const Samples& samples) {
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    const float scale = peak > 0.9f ? 0.9f / peak : 1.0f;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size());
    std::vector<std::uint8_t> out;
    // WAVE numbers are little-endian. Writing them byte by byte makes the file independent of the
    // machine: 11025 becomes 11 2B 00 00 in hex.
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    auto u16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // Copies exactly four characters, without the terminating zero, so a tag must have at least
    // that many.
    auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples and their padding. For 1103 samples that is 36
    // + 1103 + 1 = 1140.
    u32(36 + dataBytes + (dataBytes & 1u));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate);  // bytes per second
    u16(1);      // block size
    u16(8);      // bits per sample
    tag("data");
    // Unlike the RIFF size above, the size of the data chunk does not count the padding byte.
    u32(dataBytes);
    for (float s : samples) {
        // 8-bit WAVE samples are unsigned with silence at 128, so -1 becomes 1, 0 becomes 128 and
        // 1 becomes 255.
        const long v = std::lround(128.0 + 127.0 * std::clamp(s * scale, -1.0f, 1.0f));
        out.push_back(static_cast<std::uint8_t>(std::clamp(v, 0L, 255L)));
    }
    // RIFF chunks take up an even number of bytes; an odd clip gets one extra byte, at the level
    // of silence.
    if (dataBytes & 1u) {
        out.push_back(128);
    }
    return out;
}

// Holds a function instead of samples, so main() synthesises one clip at a time, just before
// writing it.
struct Recipe {
    const char* path;  // under the output folder, without extension
    std::function<Samples()> make;
};

// Hands `build` an empty buffer. The layers grow it through Ensure(), so a clip is as long as its
// latest-ending layer.
Samples Make(const std::function<void(Samples&)>& build) {
    Samples s;
    build(s);
    return s;
}

// A rising (in) or falling (out) swoosh for panels and popups.
Samples Swoosh(double fromHz, double toHz, double length, Wave wave) {
    return Make([=](Samples& s) { Tone(s, 0, length, fromHz, toHz, wave, 0.6, 10.0); });
}

// A square tone falling by a fifth of its pitch, 900 to 720 Hz for instance, over a 20 ms tick of
// noise. The frequency doubles as the noise seed, so changing the pitch also changes the tick.
Samples Click(double hz, double length) {
    return Make([=](Samples& s) {
        Tone(s, 0, length, hz, hz * 0.8, Wave::Square, 0.5, 40.0, 0.001);
        Burst(s, 0, 0.02, 0.2, 0.2, static_cast<std::uint32_t>(hz));
    });
}

// `pitch` is passed on as the smoothing of the noise, so a higher value sounds duller, not higher.
// `pace` is the time between the starts of the four steps: at 0.18 they begin at 0, 0.18, 0.36 and
// 0.54 s and the clip ends at 0.62 s.
Samples Steps(double pitch, double pace, std::uint32_t seed) {
    return Make([=](Samples& s) {
        for (int i = 0; i < 4; ++i) {
            Burst(s, pace * i, 0.08, 0.7, pitch, seed + static_cast<std::uint32_t>(i), 45.0);
        }
    });
}

// The knock lasts 60 ms; the noise under it runs on and sets the clip length of 0.25 s.
Samples Golf(double hz, std::uint32_t seed) {
    return Make([=](Samples& s) {
        Tone(s, 0, 0.06, hz, hz * 0.7, Wave::Triangle, 0.8, 50.0, 0.001);
        Burst(s, 0.0, 0.25, 0.25, 0.5, seed, 10.0);
    });
}

// Root, fifth and octave: note 3 plays 3, 10 and 15, about 523, 784 and 1047 Hz. The star clips in
// the table climb with notes 3, 5, 7, 8, 10 and 12.
Samples Star(int note) {
    return Make([=](Samples& s) {
        Arpeggio(s, 0, 0.05, {note, note + 7, note + 12}, Wave::Sine, 0.5, 0.35, 7.0);
    });
}

// The table main() works through in order. Each path must be unique, since a later clip would
// overwrite an earlier one, and every noise seed is a constant, on which the repeatable output
// rests.
std::vector<Recipe> Recipes() {
    return {
        {"bgm/QH_BGM_01",
         [] {
             // 16 steps of 0.25 s make a loop of 4 s, with one bass note for every four steps. The
             // two zeros are rests.
             return Loop(0.25, {3, 7, 10, 7, 12, 10, 7, 0, 5, 8, 12, 8, 15, 12, 10, 0},
                         {-21, -16, -19, -14}, Wave::Square, 11);
         }},
        {"bgm/QH_BGM_02",
         [] {
             // The melody both opens and ends with a rest, so bass and tick alone carry the moment
             // where the loop starts again. It lasts 16 * 0.22 = 3.52 s.
             return Loop(0.22, {0, 4, 7, 4, 9, 7, 4, 2, 5, 9, 12, 9, 7, 4, 2, 0},
                         {-24, -19, -22, -17}, Wave::Triangle, 23);
         }},
        {"bgm/QH_BGM_03",
         [] {
             // Negative values are ordinary notes below A4, -2 being about 392 Hz; only the zeros
             // rest.
             return Loop(0.24, {-2, 2, 5, 2, 7, 5, 2, 0, 3, 7, 10, 7, 5, 3, 0, -2},
                         {-26, -21, -24, -19}, Wave::Saw, 37);
         }},
        {"fx/BGSFX",
         [] {
             return Make([](Samples& s) {
                 // A decay of 0.3 is almost steady: after 2 s the level is still about 0.55 before
                 // the final fade. The heavy smoothing leaves a low rumble.
                 Burst(s, 0, 2.0, 0.25, 0.97, 5, 0.3);
                 Tone(s, 0, 2.0, 110, 110, Wave::Sine, 0.15, 0.3, 0.4);
             });
         }},
        {"fx/tutorial_01", [] { return Swoosh(300, 900, 0.25, Wave::Sine); }},
        {"fx/tutorial_02",
         [] { return Make([](Samples& s) {
                  Arpeggio(s, 0, 0.06, {5, 9}, Wave::Sine, 0.5);
              }); }},
        {"fx/tutorial_03", [] { return Swoosh(900, 300, 0.25, Wave::Sine); }},
        {"fx/glove",
         [] {
             return Make([](Samples& s) {
                 Burst(s, 0, 0.12, 0.6, 0.6, 7, 25.0);
                 Tone(s, 0, 0.1, 500, 300, Wave::Sine, 0.3, 30.0);
             });
         }},
        {"fx/second", [] { return Click(1800, 0.04); }},
        {"fx/time_reducer_button_in", [] { return Swoosh(400, 1200, 0.15, Wave::Triangle); }},
        {"fx/time_reducer_button_out", [] { return Swoosh(1200, 400, 0.15, Wave::Triangle); }},
        {"fx/clock",
         [] {
             return Make([](Samples& s) {
                 for (int i = 0; i < 4; ++i) {
                     // Even ticks drop from 1900 to 1500 Hz and odd ones stay at 1500, which gives
                     // the alternating tick and tock.
                     Tone(s, 0.15 * i, 0.03, i % 2 ? 1500 : 1900, 1500, Wave::Square, 0.4, 60.0,
                          0.001);
                 }
             });
         }},
        {"fx/clock_bar",
         [] {
             return Make([](Samples& s) {
                 Tone(s, 0, 0.3, 600, 1400, Wave::Triangle, 0.4, 5.0);
                 // Begins 20 ms before the sweep ends, so there is no gap between the two.
                 Tone(s, 0.28, 0.04, 2000, 2000, Wave::Square, 0.3, 50.0, 0.001);
             });
         }},
        {"fx/elements_flying",
         [] {
             return Make([](Samples& s) {
                 Arpeggio(s, 0, 0.04, {12, 16, 19, 24, 28}, Wave::Sine, 0.35, 0.12, 20.0);
             });
         }},
        {"fx/build",
         [] {
             return Make([](Samples& s) {
                 for (int i = 0; i < 3; ++i) {
                     Burst(s, 0.14 * i, 0.1, 0.8, 0.85, 31 + static_cast<std::uint32_t>(i), 30.0);
                     Tone(s, 0.14 * i, 0.06, 220, 160, Wave::Square, 0.3, 40.0, 0.001);
                 }
             });
         }},
        {"fx/3stars",
         [] {
             return Make([](Samples& s) {
                 for (int i = 0; i < 3; ++i) {
                     // Each pass plays a fifth, and the next one starts 5 semitones higher: 7 and
                     // 14, then 12 and 19, then 17 and 24.
                     Arpeggio(s, 0.15 * i, 0.04, {7 + 5 * i, 14 + 5 * i}, Wave::Sine, 0.45, 0.3);
                 }
             });
         }},
        {"fx/doctor_new",
         [] {
             return Make([](Samples& s) {
                 Arpeggio(s, 0, 0.07, {0, 4, 7, 12}, Wave::Triangle, 0.5);
             });
         }},
        {"fx/doctor_line", [] { return Steps(0.7, 0.18, 41); }},
        {"fx/room_green_light",
         [] { return Make([](Samples& s) {
                  Arpeggio(s, 0, 0.06, {7, 12}, Wave::Sine, 0.5);
              }); }},
        {"fx/room_gray_light",
         [] {
             return Make([](Samples& s) { Tone(s, 0, 0.18, 200, 160, Wave::Square, 0.4, 10.0); });
         }},
        {"fx/door_open",
         [] {
             return Make([](Samples& s) {
                 Tone(s, 0, 0.3, 300, 500, Wave::Saw, 0.2, 6.0, 0.05);
                 Burst(s, 0, 0.3, 0.3, 0.9, 51, 8.0);
             });
         }},
        {"fx/door_close",
         [] {
             return Make([](Samples& s) {
                 Burst(s, 0, 0.15, 0.9, 0.9, 53, 25.0);
                 Tone(s, 0, 0.1, 120, 80, Wave::Sine, 0.5, 30.0, 0.001);
             });
         }},
        {"fx/sliding_door_open",
         [] {
             return Make([](Samples& s) {
                 Burst(s, 0, 0.45, 0.4, 0.5, 55, 3.0);
                 Tone(s, 0, 0.45, 250, 350, Wave::Sine, 0.15, 3.0, 0.1);
             });
         }},
        {"fx/sliding_door_close",
         [] {
             return Make([](Samples& s) {
                 Burst(s, 0, 0.45, 0.4, 0.5, 57, 3.0);
                 Tone(s, 0, 0.45, 350, 250, Wave::Sine, 0.15, 3.0, 0.1);
                 // A thud that starts 50 ms before the slide ends and outlasts it by 10 ms, so
                 // this clip is slightly longer than the opening one.
                 Burst(s, 0.4, 0.06, 0.6, 0.9, 58, 40.0);
             });
         }},
        {"fx/cup_in", [] { return Swoosh(700, 1400, 0.12, Wave::Sine); }},
        {"fx/element_selection",
         [] {
             return Make([](Samples& s) {
                 Arpeggio(s, 0, 0.05, {12, 19}, Wave::Triangle, 0.45, 0.15);
             });
         }},
        {"fx/check_in",
         [] { return Make([](Samples& s) {
                  Arpeggio(s, 0, 0.06, {4, 11}, Wave::Sine, 0.5);
              }); }},
        {"fx/check_out",
         [] { return Make([](Samples& s) {
                  Arpeggio(s, 0, 0.06, {11, 4}, Wave::Sine, 0.5);
              }); }},
        {"fx/band-aid_flying",
         [] {
             return Make([](Samples& s) {
                 Tone(s, 0, 0.3, 500, 1500, Wave::Sine, 0.4, 4.0);
                 Burst(s, 0, 0.3, 0.15, 0.3, 61, 6.0);
             });
         }},
        {"fx/coins_flying",
         [] {
             return Make([](Samples& s) {
                 for (int i = 0; i < 5; ++i) {
                     // The five notes step down by 120 Hz, from 2600 to 2120 Hz.
                     Tone(s, 0.05 * i, 0.12, 2600 - 120 * i, 2600 - 120 * i, Wave::Square, 0.25,
                          25.0, 0.001);
                 }
             });
         }},
        {"fx/elixir_flying",
         [] {
             return Make([](Samples& s) {
                 Tone(s, 0, 0.35, 800, 1800, Wave::Sine, 0.35, 4.0);
                 // Starts 0.05 s later but is shorter by the same amount, so both sweeps end
                 // together at 0.35 s.
                 Tone(s, 0.05, 0.3, 1200, 2400, Wave::Sine, 0.2, 5.0);
             });
         }},
        {"fx/quackery",
         [] {
             return Make([](Samples& s) {
                 for (int i = 0; i < 6; ++i) {
                     // Multiplying by 7 and taking the rest modulo 5 jumbles the order without
                     // random numbers: 300, 480, 660, 390, 570 and 300 Hz.
                     const double hz = 300.0 + 90.0 * ((i * 7) % 5);
                     Tone(s, 0.07 * i, 0.08, hz, hz * 1.6, Wave::Sine, 0.4, 25.0);
                 }
             });
         }},
        {"fx/coffe_in", [] { return Swoosh(500, 900, 0.15, Wave::Triangle); }},
        {"fx/coffe_out", [] { return Swoosh(900, 500, 0.15, Wave::Triangle); }},
        {"fx/inventory_bar_in", [] { return Swoosh(350, 700, 0.18, Wave::Triangle); }},
        {"fx/inventory_bar_out", [] { return Swoosh(700, 350, 0.18, Wave::Triangle); }},
        {"fx/popup_01_in", [] { return Swoosh(400, 800, 0.14, Wave::Sine); }},
        {"fx/popup_01_out", [] { return Swoosh(800, 400, 0.14, Wave::Sine); }},
        {"fx/popup_02_in", [] { return Swoosh(600, 1100, 0.14, Wave::Sine); }},
        {"fx/popup_02_out", [] { return Swoosh(1100, 600, 0.14, Wave::Sine); }},
        {"fx/popup_03",
         [] {
             return Make([](Samples& s) {
                 Arpeggio(s, 0, 0.1, {-2, -7}, Wave::Square, 0.35, 0.2);
             });
         }},
        {"fx/popup_elements",
         [] {
             return Make([](Samples& s) {
                 Arpeggio(s, 0, 0.03, {9, 14, 21}, Wave::Sine, 0.35, 0.12);
             });
         }},
        {"fx/button_settings", [] { return Click(900, 0.06); }},
        {"fx/button_cash",
         [] {
             return Make([](Samples& s) {
                 Tone(s, 0, 0.05, 1200, 1200, Wave::Square, 0.35, 30.0, 0.001);
                 Arpeggio(s, 0.05, 0.05, {19, 24}, Wave::Sine, 0.4, 0.2);
             });
         }},
        {"fx/button_doctor", [] { return Click(700, 0.07); }},
        {"fx/menu_tab_01", [] { return Click(1100, 0.05); }},
        {"fx/menu_tab_02",
         [] {
             return Make([](Samples& s) {
                 Tone(s, 0, 0.1, 900, 1300, Wave::Triangle, 0.45, 20.0);
                 Burst(s, 0, 0.1, 0.15, 0.2, 71, 20.0);
             });
         }},
        {"fx/trim_diseases_in", [] { return Swoosh(250, 650, 0.2, Wave::Triangle); }},
        {"fx/trim_diseases_out", [] { return Swoosh(650, 250, 0.2, Wave::Triangle); }},
        {"fx/menu_buttons_in", [] { return Swoosh(450, 1000, 0.12, Wave::Triangle); }},
        {"fx/menu_buttons_out", [] { return Swoosh(1000, 450, 0.12, Wave::Triangle); }},
        {"fx/submenu_popup", [] { return Swoosh(550, 950, 0.1, Wave::Sine); }},
        {"fx/submenu_popup_out", [] { return Swoosh(950, 550, 0.1, Wave::Sine); }},
        {"fx/band-aid_message_in", [] { return Swoosh(600, 1000, 0.16, Wave::Sine); }},
        {"fx/band-aid_message_out", [] { return Swoosh(1000, 600, 0.16, Wave::Sine); }},
        {"fx/chose_room",
         [] {
             return Make([](Samples& s) {
                 Arpeggio(s, 0, 0.05, {2, 9}, Wave::Triangle, 0.45, 0.15);
             });
         }},
        {"fx/adult_joy_female",
         [] { return Make([](Samples& s) { Voice(s, 0, 0.35, 330, 520, 0.5, 0.55); }); }},
        {"fx/adult_joy_male",
         [] { return Make([](Samples& s) { Voice(s, 0, 0.35, 150, 260, 0.5, 0.6); }); }},
        {"fx/adult_sit_down_female",
         [] { return Make([](Samples& s) { Voice(s, 0, 0.3, 300, 220, 0.4, 0.45); }); }},
        {"fx/adult_sit_down_male",
         [] { return Make([](Samples& s) { Voice(s, 0, 0.3, 140, 100, 0.4, 0.5); }); }},
        {"fx/adult_stand_up_female",
         [] { return Make([](Samples& s) { Voice(s, 0, 0.25, 240, 330, 0.4, 0.45); }); }},
        {"fx/adult_stand_up_male",
         [] { return Make([](Samples& s) { Voice(s, 0, 0.25, 110, 150, 0.4, 0.5); }); }},
        {"fx/adult_steps_female", [] { return Steps(0.3, 0.16, 81); }},
        {"fx/adult_steps_male", [] { return Steps(0.6, 0.2, 83); }},
        {"fx/child_joy",
         [] { return Make([](Samples& s) { Voice(s, 0, 0.3, 450, 700, 0.5, 0.5); }); }},
        {"fx/child_sit_down",
         [] { return Make([](Samples& s) { Voice(s, 0, 0.25, 420, 320, 0.4, 0.45); }); }},
        {"fx/child_stand_up",
         [] { return Make([](Samples& s) { Voice(s, 0, 0.22, 360, 480, 0.4, 0.45); }); }},
        {"fx/child_steps", [] { return Steps(0.2, 0.12, 85); }},
        {"fx/general_medical_practice",
         [] {
             return Make([](Samples& s) {
                 Arpeggio(s, 0, 0.08, {0, 4, 7}, Wave::Sine, 0.45, 0.3);
             });
         }},
        {"fx/childrens_ward",
         [] {
             return Make([](Samples& s) {
                 Arpeggio(s, 0, 0.07, {12, 16, 19, 16}, Wave::Triangle, 0.4, 0.2);
             });
         }},
        {"fx/dentistry",
         [] {
             return Make([](Samples& s) {
                 Tone(s, 0, 0.4, 1800, 2100, Wave::Saw, 0.2, 2.0, 0.05);
                 // Stays 5 Hz above the first tone through the whole glide, so the two beat
                 // against each other five times a second.
                 Tone(s, 0, 0.4, 1805, 2105, Wave::Sine, 0.2, 2.0, 0.05);
             });
         }},
        {"fx/dermatology",
         [] {
             return Make([](Samples& s) {
                 Arpeggio(s, 0, 0.08, {2, 5, 9}, Wave::Sine, 0.45, 0.3);
             });
         }},
        {"fx/ent",
         [] {
             return Make([](Samples& s) {
                 Arpeggio(s, 0, 0.08, {-3, 0, 4}, Wave::Sine, 0.45, 0.3);
             });
         }},
        {"fx/general_medical_pract",
         [] {
             return Make([](Samples& s) {
                 // Plays the notes of fx/general_medical_practice in falling order, as a clip with
                 // its own path.
                 Arpeggio(s, 0, 0.08, {7, 4, 0}, Wave::Sine, 0.45, 0.3);
             });
         }},
        {"fx/golf1", [] { return Golf(900, 91); }},
        {"fx/golf2", [] { return Golf(1000, 92); }},
        {"fx/golf3", [] { return Golf(800, 93); }},
        {"fx/golf4", [] { return Golf(1100, 94); }},
        {"fx/levelup_in",
         [] {
             return Make([](Samples& s) {
                 Arpeggio(s, 0, 0.08, {0, 4, 7, 12, 16}, Wave::Square, 0.3, 0.3, 5.0);
                 // Comes in at 0.4 s, where a sixth note of the run would fall, and holds the top
                 // note until 0.8 s.
                 Tone(s, 0.4, 0.4, Note(19), Note(19), Wave::Sine, 0.35, 3.0);
             });
         }},
        {"fx/levelup_out",
         [] {
             return Make([](Samples& s) {
                 Arpeggio(s, 0, 0.07, {12, 7, 4}, Wave::Sine, 0.4, 0.25);
             });
         }},
        {"fx/star_01", [] { return Star(3); }},
        {"fx/star_02", [] { return Star(5); }},
        {"fx/star_03", [] { return Star(7); }},
        {"fx/star_04", [] { return Star(8); }},
        {"fx/star_05", [] { return Star(10); }},
        {"fx/star_06", [] { return Star(12); }},
        {"fx/OnRoomReady",
         [] {
             return Make([](Samples& s) {
                 Arpeggio(s, 0, 0.09, {0, 7, 12, 7, 12}, Wave::Triangle, 0.4, 0.25);
             });
         }},
    };
}

}  // namespace

// Returns 2 on wrong usage and 1 at the first folder or file that fails; clips written before that
// stay on disk. Existing clips are overwritten.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::uintmax_t total = 0;
    int count = 0;
    for (const Recipe& recipe : Recipes()) {
        const std::filesystem::path file = root / (std::string(recipe.path) + ".wav");
        std::error_code error;
        // The overload with an error code reports failure without throwing, and a folder that
        // already exists is no error.
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            std::fprintf(stderr, "cannot create %s: %s\n", file.parent_path().c_str(),
                         error.message().c_str());
            return 1;
        }
        const std::vector<std::uint8_t> bytes = Wave8(recipe.make());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so a failure that shows only then, such as a
        // full disk, is caught by the check below.
        out.close();
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
        total += bytes.size();
        ++count;
    }
    std::printf("%d sounds, %ju bytes, in %s\n", count, total, root.c_str());
    return 0;
}
