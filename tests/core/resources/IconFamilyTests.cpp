// The icons of one family must tell apart at a glance on a phone-sized window. Every family the
// sprite catalogue keys by a table's records or by a fixed list, the pins the pin factory's
// templates show with the disease pin's quality underlays, the wishes the activity pins name and
// the buttons of the HUD, its main menu and the game's screens, the moods of a message and the
// save indicator's states, is read through the catalogue and the engine's picture loader, shown
// at 48 px on a dialog panel, and every pair of it compared.
//
// What a glance sees: the picture laid on the cream panel, each 48 px pixel the average of the
// picture's pixels it covers (a filtered downscale), then softened by a 3 x 3 binomial blur, which
// leaves the silhouette and the big areas of colour and drops lines and dots under about two
// pixels. Two such pictures are compared pixel by pixel in CIELAB: a pixel "differs clearly" when
// the colours are at least 20 apart (Delta E 1976), the step between colours a player names
// differently (red and orange, blue and teal), far above the 2-3 at which two flat patches start
// to look unequal. At least an eighth of the 48 x 48 box (12.5 %, a patch of 17 x 17 px, a third
// of the icon's side) must differ so, in the colours as drawn and again as a player with red-green
// colour blindness sees them (protanopia and deuteranopia simulated, the lower share counts; about
// one man in twelve): a family whose members differ only in red against green fails.
//
// A mean difference over the whole box would let a family pass whose members differ only in a
// small sign: the shared frame dilutes it. Counting the area that looks different asks for a
// difference as big as an eye can take in at once.

#include "support/TestPaths.h"

#include "core/prototypes/Achievement.h"
#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Disease.h"
#include "core/prototypes/DiseaseQuality.h"
#include "core/prototypes/Medicine.h"
#include "core/prototypes/Prototypes.h"
#include "core/prototypes/Room.h"
#include "core/resources/SpriteResources.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "foundation/Boosts.h"
#include "world_view/pins/PinFactory.h"
#include "world_view/pins/PinKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace QueloHospitalMobile::Prototype;
using QueloHospitalMobile::Boosters::Boosts;
using QueloHospitalMobile::Hospital::UI::ActivityPin;
using QueloHospitalMobile::Hospital::UI::DiseasePin;
using QueloHospitalMobile::Hospital::UI::PinFactory;

constexpr int kSide = 48;
constexpr double kClearColour = 20.0;  // Delta E 1976
constexpr double kMinClearShare = 1.0 / 8.0;
constexpr std::array<std::uint8_t, 3> kPanel{0xFF, 0xF3, 0xDC};  // the dialogs' cream

struct Lab {
    double l = 0.0;
    double a = 0.0;
    double b = 0.0;
};

double Linear(double srgb) {
    const double v = srgb / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

using Matrix = std::array<std::array<double, 3>, 3>;
// Linear RGB as drawn, and as seen with protanopia and deuteranopia (Machado, Oliveira and
// Fernandes 2009, severity 1).
constexpr std::array<Matrix, 3> kViews{
    Matrix{{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}},
    Matrix{{{0.152286, 1.052583, -0.204868},
            {0.114503, 0.786281, 0.099216},
            {-0.003882, -0.048116, 1.051998}}},
    Matrix{{{0.367322, 0.860646, -0.227968},
            {0.280085, 0.672501, 0.047413},
            {-0.011820, 0.042940, 0.968881}}},
};

Lab ToLab(const Matrix& view, double r, double g, double b) {
    std::array<double, 3> lin{Linear(r), Linear(g), Linear(b)};
    std::array<double, 3> seen{};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t k = 0; k < 3; ++k) {
            seen[row] += view[row][k] * lin[k];
        }
        seen[row] = std::clamp(seen[row], 0.0, 1.0);
    }
    const double lr = seen[0];
    const double lg = seen[1];
    const double lb = seen[2];
    const double x = (0.4124 * lr + 0.3576 * lg + 0.1805 * lb) / 0.95047;
    const double y = 0.2126 * lr + 0.7152 * lg + 0.0722 * lb;
    const double z = (0.0193 * lr + 0.1192 * lg + 0.9505 * lb) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

/// What a glance takes in of a picture at 48 px, in CIELAB, rows from the top: as drawn, and as
/// seen with protanopia and with deuteranopia.
using Glance = std::array<std::vector<Lab>, 3>;

/// The weights by which the source pixels [0, from) fall into `to` equal cells.
std::vector<std::vector<std::pair<int, double>>> CellWeights(int from, int to) {
    std::vector<std::vector<std::pair<int, double>>> cells(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int cell = 0; cell < to; ++cell) {
        const double start = cell * step;
        const double end = start + step;
        for (int px = static_cast<int>(start); px < from && px < end; ++px) {
            const double overlap =
                std::min(end, px + 1.0) - std::max(start, static_cast<double>(px));
            if (overlap > 0.0) {
                cells[static_cast<std::size_t>(cell)].emplace_back(px, overlap / step);
            }
        }
    }
    return cells;
}

Glance GlanceOf(const Engine::Sprite& sprite) {
    const auto& texture = *sprite.GetTexture();
    const auto rect = sprite.GetRect();
    const int x0 = static_cast<int>(rect.x);
    const int y0 = static_cast<int>(rect.y);
    const int w = static_cast<int>(rect.width);
    const int h = static_cast<int>(rect.height);
    const auto& rgba = texture.Pixels();
    // Laid on the panel, then averaged into 48 x 48 cells.
    std::vector<std::array<double, 3>> flat(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto at = (static_cast<std::size_t>(y0 + y) * texture.Width() + (x0 + x)) * 4;
            const double alpha = rgba[at + 3] / 255.0;
            for (std::size_t c = 0; c < 3; ++c) {
                flat[static_cast<std::size_t>(y * w + x)][c] =
                    rgba[at + c] * alpha + kPanel[c] * (1.0 - alpha);
            }
        }
    }
    const auto across = CellWeights(w, kSide);
    const auto down = CellWeights(h, kSide);
    std::vector<std::array<double, 3>> small(kSide * kSide);
    for (int cy = 0; cy < kSide; ++cy) {
        for (int cx = 0; cx < kSide; ++cx) {
            std::array<double, 3> sum{};
            for (const auto& [py, wy] : down[static_cast<std::size_t>(cy)]) {
                for (const auto& [px, wx] : across[static_cast<std::size_t>(cx)]) {
                    const auto& p = flat[static_cast<std::size_t>(py * w + px)];
                    for (std::size_t c = 0; c < 3; ++c) {
                        sum[c] += p[c] * wy * wx;
                    }
                }
            }
            small[static_cast<std::size_t>(cy * kSide + cx)] = sum;
        }
    }
    // The 3 x 3 binomial blur, the edges repeated.
    Glance out;
    for (auto& view : out) {
        view.resize(kSide * kSide);
    }
    constexpr std::array<double, 3> kernel{1.0, 2.0, 1.0};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            std::array<double, 3> sum{};
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sy = std::clamp(y + dy, 0, kSide - 1);
                    const int sx = std::clamp(x + dx, 0, kSide - 1);
                    const double weight = kernel[static_cast<std::size_t>(dy + 1)] *
                                          kernel[static_cast<std::size_t>(dx + 1)] / 16.0;
                    for (std::size_t c = 0; c < 3; ++c) {
                        sum[c] += small[static_cast<std::size_t>(sy * kSide + sx)][c] * weight;
                    }
                }
            }
            for (std::size_t v = 0; v < kViews.size(); ++v) {
                out[v][static_cast<std::size_t>(y * kSide + x)] =
                    ToLab(kViews[v], sum[0], sum[1], sum[2]);
            }
        }
    }
    return out;
}

struct Difference {
    double clear = 0.0;        // share of the box whose colours differ clearly
    double colourBlind = 0.0;  // the same with red-green colour blindness, the lower of two
};

double ClearShare(const std::vector<Lab>& one, const std::vector<Lab>& other) {
    int clear = 0;
    for (std::size_t i = 0; i < one.size(); ++i) {
        const double dl = one[i].l - other[i].l;
        const double da = one[i].a - other[i].a;
        const double db = one[i].b - other[i].b;
        clear += std::sqrt(dl * dl + da * da + db * db) >= kClearColour ? 1 : 0;
    }
    return clear / static_cast<double>(one.size());
}

Difference Compare(const Glance& one, const Glance& other) {
    return {ClearShare(one[0], other[0]),
            std::min(ClearShare(one[1], other[1]), ClearShare(one[2], other[2]))};
}

struct Member {
    std::string key;
    SpriteResources::SpritePtr sprite;
};

struct Family {
    std::string name;
    std::vector<Member> members;
};

std::string Percent(double share) {
    std::ostringstream out;
    out.precision(1);
    out << std::fixed << share * 100.0 << " %";
    return out.str();
}

/// Every pair of the family that a glance cannot tell apart, one line each; and the closest pair.
std::vector<std::string> PairsTooAlike(const Family& family, std::string* closest = nullptr) {
    std::vector<std::pair<std::string, Glance>> glances;
    std::vector<std::string> faults;
    for (const auto& member : family.members) {
        if (!member.sprite) {
            faults.push_back(family.name + ": " + member.key + " has no picture");
            continue;
        }
        glances.emplace_back(member.key, GlanceOf(*member.sprite));
    }
    double lowest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < glances.size(); ++i) {
        for (std::size_t j = i + 1; j < glances.size(); ++j) {
            const auto d = Compare(glances[i].second, glances[j].second);
            const auto pair = family.name + ": " + glances[i].first + " / " + glances[j].first;
            const auto scores = "differ clearly over " + Percent(d.clear) + ", colour-blind over " +
                                Percent(d.colourBlind) + " of the icon at 48 px";
            if (std::min(d.clear, d.colourBlind) < kMinClearShare) {
                faults.push_back(pair + " " + scores + " (needs " + Percent(kMinClearShare) + ")");
            }
            if (closest && std::min(d.clear, d.colourBlind) < lowest) {
                lowest = std::min(d.clear, d.colourBlind);
                *closest = pair + " " + scores;
            }
        }
    }
    return faults;
}

// ------------------------------------------------------------------------------------------------
// The measure on drawn cases.

/// A 128 px picture drawn by a function of the pixel's place (0..1 across and down).
SpriteResources::SpritePtr Drawn(
    const std::function<std::array<std::uint8_t, 4>(double, double)>& at) {
    constexpr int size = 128;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(size * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const auto p = at((x + 0.5) / size, (y + 0.5) / size);
            rgba.insert(rgba.end(), p.begin(), p.end());
        }
    }
    return Engine::Sprite::Create(
        std::make_shared<Engine::Texture>("drawn", size, size, std::move(rgba)));
}

bool InDisc(double x, double y, double cx, double cy, double r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

using Colour = std::array<std::uint8_t, 4>;
constexpr Colour kClear{0, 0, 0, 0};
constexpr Colour kInk{0x26, 0x30, 0x44, 255};
constexpr Colour kWhite{255, 255, 255, 255};
constexpr Colour kRed{0xE2, 0x57, 0x4C, 255};
constexpr Colour kBlue{0x40, 0x73, 0xD9, 255};
constexpr Colour kNavy{0x33, 0x49, 0x8F, 255};
constexpr Colour kYellow{0xFF, 0xD8, 0x4A, 255};
// A grey and a blue of one lightness (L* 70).
constexpr Colour kGrey{0xAB, 0xAB, 0xAB, 255};
constexpr Colour kPaleBlue{0x8C, 0xAE, 0xE8, 255};
// A red and an olive far apart as drawn, all but one colour with deuteranopia.
constexpr Colour kBrickRed{0xD9, 0x38, 0x2F, 255};
constexpr Colour kOlive{0x7A, 0x8A, 0x2A, 255};

/// A badge: an ink-edged disc in a colour with a sign drawn on it.
SpriteResources::SpritePtr Badge(Colour fill,
                                 const std::function<std::optional<Colour>(double, double)>& sign) {
    return Drawn([=](double x, double y) -> Colour {
        if (!InDisc(x, y, 0.5, 0.5, 0.46)) {
            return kClear;
        }
        if (!InDisc(x, y, 0.5, 0.5, 0.43)) {
            return kInk;
        }
        return sign(x, y).value_or(fill);
    });
}

std::optional<Colour> NoSign(double, double) {
    return std::nullopt;
}

TEST(IconFamilies, TheMeasureTellsWhatAGlanceTellsApart) {
    auto dot = [](double r, Colour c) {
        return [=](double x, double y) -> std::optional<Colour> {
            return InDisc(x, y, 0.5, 0.5, r) ? std::optional(c) : std::nullopt;
        };
    };
    auto square = [](double half, Colour c) {
        return [=](double x, double y) -> std::optional<Colour> {
            return std::abs(x - 0.5) <= half && std::abs(y - 0.5) <= half ? std::optional(c)
                                                                          : std::nullopt;
        };
    };
    // Fine stripes one pixel wide at 128 px: nothing of them is left at 48 px.
    auto stripes = [](double x, double) -> std::optional<Colour> {
        return static_cast<int>(x * 128) % 2 == 0 ? std::optional(kInk) : std::optional(kWhite);
    };
    auto midGrey = [](double, double) -> std::optional<Colour> {
        return Colour{0x93, 0x97, 0xA1, 255};
    };
    struct Case {
        const char* what;
        SpriteResources::SpritePtr one;
        SpriteResources::SpritePtr other;
        bool apart;
    };
    const std::vector<Case> cases = {
        {"the same picture", Badge(kBlue, NoSign), Badge(kBlue, NoSign), false},
        {"one badge with a small red sign (4 % of the box)", Badge(kBlue, NoSign),
         Badge(kBlue, dot(0.11, kRed)), false},
        {"one badge with a big white sign", Badge(kBlue, NoSign), Badge(kBlue, dot(0.28, kWhite)),
         true},
        {"a big round and a small square white sign", Badge(kBlue, dot(0.36, kWhite)),
         Badge(kBlue, square(0.12, kWhite)), true},
        {"navy and yellow badges", Badge(kNavy, NoSign), Badge(kYellow, NoSign), true},
        {"red and blue badges", Badge(kRed, NoSign), Badge(kBlue, NoSign), true},
        {"grey and blue badges of one lightness", Badge(kGrey, NoSign), Badge(kPaleBlue, NoSign),
         true},
        {"a red and an olive badge, alike without red and green", Badge(kBrickRed, NoSign),
         Badge(kOlive, NoSign), false},
        {"fine stripes and the grey they blend to", Badge(kBlue, stripes), Badge(kBlue, midGrey),
         false},
    };
    for (const auto& c : cases) {
        const Family family{"drawn", {{"one", c.one}, {"other", c.other}}};
        const auto faults = PairsTooAlike(family);
        EXPECT_EQ(faults.empty(), c.apart)
            << c.what << (faults.empty() ? std::string(": told apart") : ": " + faults.front());
    }
}

TEST(IconFamilies, OnlyThePairsTooAlikeAreNamed) {
    const Family family{"drawn",
                        {{"plain", Badge(kBlue, NoSign)},
                         {"dotted", Badge(kBlue,
                                          [](double x, double y) -> std::optional<Colour> {
                                              return InDisc(x, y, 0.5, 0.5, 0.1)
                                                         ? std::optional(kRed)
                                                         : std::nullopt;
                                          })},
                         {"yellow", Badge(kYellow, NoSign)},
                         {"missing", nullptr}}};
    const auto faults = PairsTooAlike(family);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0], "drawn: missing has no picture");
    EXPECT_EQ(faults[1].rfind("drawn: plain / dotted differ clearly over ", 0), 0u) << faults[1];
}

// ------------------------------------------------------------------------------------------------
// The shipped families.

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// The pictures matching `picture` that a scene or template (a resource path without ".json")
/// names, and those of every template it places, each read once.
void NamedPictures(const std::string& file, const std::regex& picture,
                   std::set<std::string>& pictures, std::set<std::string>& read) {
    if (!read.insert(file).second) {
        return;
    }
    const auto text = ReadFile(QueloTest::ResourcesDir() / (file + ".json"));
    ASSERT_TRUE(text.has_value()) << file << " is missing";
    for (auto it = std::sregex_iterator(text->begin(), text->end(), picture);
         it != std::sregex_iterator(); ++it) {
        pictures.insert((*it)[1].str());
    }
    const std::regex placed("\"template\"\\s*:\\s*\"([^\"]+)\"");
    for (auto it = std::sregex_iterator(text->begin(), text->end(), placed);
         it != std::sregex_iterator(); ++it) {
        NamedPictures((*it)[1].str(), picture, pictures, read);
    }
}

class ShippedIcons : public testing::Test {
protected:
    void SetUp() override {
        Engine::Resources::SetRoot(QueloTest::ResourcesDir());
        Prototypes::Instance().Reset();
        ConfigAssetResources::Instance().SetSources({{}, [](const std::string& path) {
                                                         return ReadFile(QueloTest::ResourcesDir() /
                                                                         (path + ".json"));
                                                     }});
        Prototypes::Instance().Initialize();
        ASSERT_TRUE(Prototypes::Instance().IsInitialized());
    }
    void TearDown() override {
        Prototypes::Instance().Reset();
        Engine::Resources::SetRoot({});
    }

    template <typename T>
    static std::vector<std::shared_ptr<T>> All() {
        std::vector<std::shared_ptr<T>> records;
        for (const auto& record : Prototypes::Instance().All()) {
            if (record->Kind() == T::kKind) {
                records.push_back(std::static_pointer_cast<T>(record));
            }
        }
        return records;
    }

    /// One member per distinct key the records give, looked up as the game looks it up.
    template <typename T>
    Family Keyed(std::string name, const std::function<std::string(const T&)>& key,
                 const std::function<SpriteResources::SpritePtr(const std::string&)>& lookup) {
        Family family{std::move(name), {}};
        std::set<std::string> seen;
        for (const auto& record : All<T>()) {
            const auto k = key(*record);
            if (seen.insert(k).second) {
                family.members.push_back({k, lookup(k)});
            }
        }
        return family;
    }

    SpriteResources catalogue;
};

TEST_F(ShippedIcons, EveryFamilyTellsApartAt48Px) {
    auto& c = catalogue;
    std::vector<Family> families;
    families.push_back(Keyed<Disease>(
        "diseases", [](const Disease& d) { return d.Id(); },
        [&](const std::string& id) { return c.GetDisease(id); }));
    families.push_back(Keyed<Medicine>(
        "medicines", [](const Medicine& m) { return m.Id(); },
        [&](const std::string& id) { return c.GetMedicine(id); }));
    families.push_back(Keyed<Room>(
        "rooms", [](const Room& r) { return r.Id(); },
        [&](const std::string& id) { return c.GetRoomIcon(id); }));
    families.push_back(Keyed<Achievement>(
        "achievements", [](const Achievement& a) { return a.Condition(); },
        [&](const std::string& condition) { return c.GetCareerIcon(condition); }));
    families.push_back(Keyed<DiseaseQuality>(
        "disease qualities",
        [](const DiseaseQuality& q) { return std::to_string(q.QualityValue()); },
        [&](const std::string& q) { return c.GetDiseaseBackground(std::stoi(q)); }));
    Family quests{"quests", {}};
    for (const auto& [condition, path] : SpriteResources::questIconNamePathMapping) {
        quests.members.push_back({condition, c.GetQuestIcon(condition)});
    }
    families.push_back(quests);
    families.push_back({"boosters",
                        {{"Time", c.GetBoostIcon(Boosts::Time)},
                         {"AutoPin", c.GetBoostIcon(Boosts::AutoPin)},
                         {"PowerPin", c.GetBoostIcon(Boosts::PowerPin)},
                         {"Money", c.GetBoostIcon(Boosts::Money)}}});
    families.push_back({"currencies",
                        {{"Experience", c.Get(Sprites::Experience)},
                         {"SoftCurrency", c.Get(Sprites::SoftCurrency)},
                         {"HardCurrency", c.Get(Sprites::HardCurrency)},
                         {"Books", c.Get(Sprites::Books)}}});
    families.push_back({"medicine qualities",
                        {{"1", c.Get(Sprites::MedicineQuality1)},
                         {"2", c.Get(Sprites::MedicineQuality2)},
                         {"3", c.Get(Sprites::MedicineQuality3)}}});
    // A doctor's row shows the attributes beside the specialisations, the treatment rooms' icons.
    Family properties{"doctor properties", {}};
    for (const char* attribute : {"Speed", "Skill", "Stamina"}) {
        properties.members.push_back({attribute, c.GetDoctorPropertyIcon(attribute)});
    }
    std::set<std::string> specialisations;
    for (const auto& room : All<Room>()) {
        if (room->IsTreatment() && specialisations.insert(room->Id()).second) {
            properties.members.push_back({room->Id(), c.GetDoctorPropertyIcon(room->Id())});
        }
    }
    families.push_back(properties);
    // The pins over the tower, by the templates the pin factory makes them from.
    Family pins{"pins", {}};
    std::set<std::string> pinPictures;
    for (const auto& entry : PinFactory::Entries()) {
        std::set<std::string> shown;
        std::set<std::string> read;
        NamedPictures(entry.Path, std::regex("\"(Art/Pins/pin_[A-Za-z_]+)\""), shown, read);
        EXPECT_FALSE(shown.empty()) << entry.Path << " shows no pin picture";
        pinPictures.insert(shown.begin(), shown.end());
    }
    for (const auto& path : pinPictures) {
        pins.members.push_back({path, c.GetFromPath(path)});
    }
    families.push_back(pins);
    // Under a waiting patient's disease pin, the disease's quality.
    Family underlays{"disease pin underlays", {}};
    for (const auto& quality : All<DiseaseQuality>()) {
        const auto path = DiseasePin::QualityPicture(quality->QualityValue());
        if (std::none_of(underlays.members.begin(), underlays.members.end(),
                         [&](const Member& m) { return m.key == path; })) {
            underlays.members.push_back({path, c.GetFromPath(path)});
        }
    }
    families.push_back(underlays);
    // The buttons of the game's screens, its HUD and the dialogs it opens, and those the main
    // menu fans out (made from the menu's own templates when it opens).
    Family buttons{"HUD and menu buttons", {}};
    std::set<std::string> buttonPictures;
    std::set<std::string> read;
    const std::regex buttonPicture("\"(Art/HUD/icon_btn_[A-Za-z_]+)\"");
    NamedPictures("Scenes/Game", buttonPicture, buttonPictures, read);
    for (const auto& entry : std::filesystem::directory_iterator(QueloTest::ResourcesDir() /
                                                                 "Prefabs/UI/HUD/Buttons")) {
        if (entry.path().extension() == ".json") {
            NamedPictures("Prefabs/UI/HUD/Buttons/" + entry.path().stem().string(), buttonPicture,
                          buttonPictures, read);
        }
    }
    for (const auto& path : buttonPictures) {
        buttons.members.push_back({path, c.GetFromPath(path)});
    }
    families.push_back(buttons);
    // The faces a message is told with, and the save indicator's two states, as the tooltip's
    // template and the scene name them.
    for (const auto& [name, file, pattern] :
         {std::tuple{"moods", "Prefabs/UI/Dialogs/dialog_Tooltip", "Art/HUD/icon_Mood[A-Za-z]+"},
          std::tuple{"save indicator", "Scenes/Game", "Art/HUD/icon_Save[A-Za-z]+"}}) {
        std::set<std::string> shown;
        std::set<std::string> placed;
        NamedPictures(file, std::regex(std::string("\"(") + pattern + ")\""), shown, placed);
        Family family{name, {}};
        for (const auto& path : shown) {
            family.members.push_back({path, c.GetFromPath(path)});
        }
        families.push_back(family);
    }
    // What an activity pin shows over its body: a patient's or a doctor's wishes.
    for (const auto& [name, wishes] :
         {std::pair{"patient wishes",
                    std::vector<std::string_view>(ActivityPin::patientWishes.begin(),
                                                  ActivityPin::patientWishes.end())},
          std::pair{"doctor wishes",
                    std::vector<std::string_view>(ActivityPin::doctorWishes.begin(),
                                                  ActivityPin::doctorWishes.end())}}) {
        Family family{name, {}};
        for (const auto path : wishes) {
            family.members.push_back({std::string(path), c.GetFromPath(path)});
        }
        families.push_back(family);
    }

    for (const auto& family : families) {
        ASSERT_GE(family.members.size(), 2u) << family.name;
        std::string closest;
        const auto faults = PairsTooAlike(family, &closest);
        std::ostringstream text;
        for (const auto& fault : faults) {
            text << "\n  " << fault;
        }
        EXPECT_TRUE(faults.empty()) << faults.size() << " pairs too alike" << text.str();
        std::cout << "[closest] " << closest << "\n";
    }
}

}  // namespace
