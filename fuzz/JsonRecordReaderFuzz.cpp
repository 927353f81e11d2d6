// Reads arbitrary text into a record with every kind of described field, the way static data,
// templates and server answers are read. Anything but a JsonException is a finding.
#include "engine/json/JsonException.h"
#include "engine/json/JsonMath.h"
#include "engine/json/JsonSerializer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum class Kind { A = 0, B = 1 };

struct Inner {
    std::string id;
    int amount = 0;
    std::vector<float> weights;
    static void Describe(Engine::JsonFields<Inner>& f) {
        f.Field("id", &Inner::id).Field("amount", &Inner::amount).Field("weights", &Inner::weights);
    }
};

// One record mixes scalars, an enum, a nested record, lists and engine value types, so a single
// input can reach many field readers. Inner is described once and met twice, alone in inner and
// repeated in list.
struct Outer {
    std::string name;
    int count = 0;
    std::int64_t big = 0;
    // The integer widths differ so that one number can fit one field and not another: 300 fits
    // count but not small, and 3000000000 fits big but not count.
    std::uint8_t small = 0;
    float price = 0;
    double ratio = 0;
    bool on = false;
    Kind kind = Kind::A;
    Inner inner;
    std::vector<Inner> list;
    std::vector<std::vector<int>> grid;
    std::vector<std::string> tags;
    Engine::Vector3 position;
    Engine::Color color;
    // Each call pairs a JSON name with a member pointer. A member left out here is never filled
    // from the text and keeps its default.
    static void Describe(Engine::JsonFields<Outer>& f) {
        f.Field("name", &Outer::name)
            .Field("count", &Outer::count)
            .Field("big", &Outer::big)
            .Field("small", &Outer::small)
            .Field("price", &Outer::price)
            .Field("ratio", &Outer::ratio)
            .Field("on", &Outer::on)
            .Field("kind", &Outer::kind)
            .Field("inner", &Outer::inner)
            .Field("list", &Outer::list)
            .Field("grid", &Outer::grid)
            .Field("tags", &Outer::tags)
            .Field("position", &Outer::position)
            .Field("color", &Outer::color);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The fuzzer's bytes carry no closing zero, so the length has to come from size.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A JsonException is the accepted end for a bad text; an exception of another type leaves the
    // function uncaught and stops the run.
    try {
        Outer record = Engine::JsonSerializer::FromJson<Outer>(text, "fuzz");
        // What was read must write and read back.
        (void)Engine::JsonSerializer::FromJson<Outer>(Engine::JsonSerializer::ToJson(record));
    } catch (const Engine::JsonException&) {
    }
    return 0;
}
