// The static-data table reader, on the text of a table as shipped or downloaded. The first byte
// picks the record class (or the whole-set document of every table); every lazily converted
// property is read as the game would.
#include "core/prototypes/ConfigAssetResources.h"
#include "core/prototypes/Constant.h"
#include "core/prototypes/Prototypes.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace {

using namespace QueloHospitalMobile::Prototype;

// Runs one property read and swallows any std::exception from it, so a value that will not convert
// does not keep the next property of the same record from being read.
template <typename F>
void Try(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

// Parses the text as a table of T, then hands every record to touch. A text that does not parse
// ends quietly here, but the loop stands outside the try: an exception from Id, Name, ToString or
// an unwrapped read in touch leaves the function and counts as a finding.
template <typename T, typename Touch>
void Read(const std::string& text, Touch&& touch) {
    Collection<T> collection;
    try {
        collection = ReadCollection<T>(ConfigAssetResources::Wrap(text));
    } catch (const std::exception&) {
        return;
    }
    for (const auto& record : collection.Data) {
        (void)record->Id();
        (void)record->Name();
        (void)record->ToString();
        touch(*record);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The size check above keeps size - 1 from wrapping round and makes data[0] readable. An input
    // of one byte gives an empty table text.
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    // The remainder runs from 0 to 10, and 10 lands in default. A first byte of 25 gives 3 and
    // reads Upgrade; 21 gives 10 and reads Constant.
    switch (data[0] % 11) {
        case 0:
            Read<Room>(text, [](const Room& r) { Try([&] { (void)r.Price(); }); });
            break;
        case 1:
            Read<LevelDefinition>(text, [](const LevelDefinition& l) {
                // No Try here: once the table has parsed, listing currencies and items must not
                // throw.
                for (const auto& c : l.Currencies()) {
                    (void)c.ToString();
                }
                for (const auto& i : l.Items()) {
                    (void)i.ToString();
                }
            });
            break;
        case 2:
            Read<Offer>(text, [](const Offer& o) {
                // Each getter has its own Try, so an offer with a bad shop still has its price,
                // start and rewards read.
                Try([&] { (void)o.Shop(); });
                Try([&] { (void)o.Price(); });
                Try([&] { (void)o.StartDateTime(); });
                Try([&] { (void)o.StartEvent(); });
                Try([&] { (void)o.Rewards(); });
            });
            break;
        case 3:
            Read<Upgrade>(text, [](const Upgrade& u) {
                Try([&] { (void)u.UpgradeType(); });
                Try([&] { (void)u.Price(); });
            });
            break;
        case 4:
            Read<MedicineQuality>(text,
                                  [](const MedicineQuality& q) { Try([&] { (void)q.IsBest(); }); });
            break;
        case 5:
            Read<Sale>(text, [](const Sale& s) { Try([&] { (void)s.Trigger(); }); });
            break;
        case 6:
            Read<Achievement>(text, [](const Achievement& a) { Try([&] { (void)a.Reward(); }); });
            break;
        case 7:
            Read<OfferReward>(text, [](const OfferReward& r) { Try([&] { (void)r.Currency(); }); });
            break;
        case 8:
            Read<Quest>(text, [](const Quest& q) { (void)q.Goals(); });
            break;
        case 9:
            // The whole set goes into the shared Prototypes instance instead of a local
            // Collection, so no records are walked afterwards.
            Try([&] { Prototypes::Instance().ReadWholeSet(text); });
            break;
        default:
            Read<Constant>(text, [](const Constant& c) { (void)c.Value(); });
            break;
    }
    return 0;
}
