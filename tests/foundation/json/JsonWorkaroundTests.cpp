/*
 * Checks a small JSON layer that reads text into variant values, arrays and objects, and a table
 * view built over a decoded object. The tests pin down how forgiving each layer is: which getters
 * fall back to zero, empty text or null, and which throw. Conversions between text and numbers
 * differ from one layer to the next, so the expected values are not interchangeable.
 */
#include "foundation/json/workaround/Json.h"
#include "foundation/json/workaround/JsonTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace JsonWorkaround;

// The lower-case decode returns any kind of value, while Decode returns null unless the text holds
// an array or object. The typed decoders take only their own kind, except that DecodeDouble also
// accepts a whole number.
TEST(JsonWorkaround, DecodeGivesTheReadersKinds) {
    const JsonValue value =
        Json::decode(R"({"a":1,"b":2.5,"c":"x","d":true,"e":null,"f":[1,"2"]})");
    const auto object = std::get<std::shared_ptr<JsonObject>>(value);
    EXPECT_EQ(std::get<std::int64_t>(object->At("a")), 1);
    EXPECT_DOUBLE_EQ(std::get<double>(object->At("b")), 2.5);
    EXPECT_EQ(std::get<std::string>(object->At("c")), "x");
    EXPECT_TRUE(std::get<bool>(object->At("d")));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(object->At("e")));
    ASSERT_NE(object->GetArray("f"), nullptr);
    EXPECT_EQ(Json::Decode("[1]")->ToArray()->values.size(), 1u);
    EXPECT_EQ(Json::Decode("[1]")->ToObject(), nullptr);
    EXPECT_EQ(Json::Decode("\"text\""), nullptr);
    EXPECT_EQ(Json::Decode("{broken"), nullptr);
    EXPECT_EQ(Json::DecodeString("\"text\""), "text");
    EXPECT_EQ(Json::DecodeString("3"), std::nullopt);
    EXPECT_DOUBLE_EQ(Json::DecodeDouble("3"), 3.0);
    EXPECT_THROW((void)Json::DecodeDouble("\"3\""), std::invalid_argument);
    EXPECT_TRUE(Json::DecodeBool("true"));
    EXPECT_THROW((void)Json::DecodeBool("1"), std::invalid_argument);
    // The members come back in the order they were read, so the encoded text equals the input
    // exactly.
    EXPECT_EQ(Json::encode(value), R"({"a":1,"b":2.5,"c":"x","d":true,"e":null,"f":[1,"2"]})");
    EXPECT_EQ(Json::Encode(std::string("q\"")), R"("q\"")");
    // Hostile nesting reads as none instead of exhausting the stack.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(
        Json::decode(std::string(100000, '[') + std::string(100000, ']'))));
}

// Text elements are converted when the getter asks for another kind: "8" gives 8, "1" gives true,
// and text holding an object is parsed into one. A bad index or an unusable element gives the
// getter's neutral value.
TEST(JsonWorkaround, ArrayGettersNeverFail) {
    const auto array =
        Json::Decode(R"([7, "8", 2.5, "TRUE", "1", "{\"k\":1}", [3], "x"])")->ToArray();
    EXPECT_EQ(array->GetInt(0), 7);
    EXPECT_EQ(array->GetInt(1), 8);
    EXPECT_EQ(array->GetInt(2), 0);  // 2.5 is not a 32-bit integer text
    EXPECT_EQ(array->GetInt(99), 0);
    EXPECT_DOUBLE_EQ(array->GetDouble(2), 2.5);
    EXPECT_DOUBLE_EQ(array->GetDouble(7), 0.0);
    EXPECT_TRUE(array->GetBool(3));
    EXPECT_TRUE(array->GetBool(4));
    EXPECT_FALSE(array->GetBool(0));
    EXPECT_EQ(array->GetString(7), "x");
    EXPECT_EQ(array->GetString(-1), "");
    ASSERT_NE(array->GetObject(5), nullptr);
    EXPECT_EQ(array->GetObject(5)->GetInt("k"), 1);
    EXPECT_EQ(array->GetObject(7), nullptr);
    ASSERT_NE(array->GetArray(6), nullptr);
    EXPECT_EQ(array->GetArray(0), nullptr);
}

// Unlike the array getter, GetInt accepts a decimal text here. A missing key gives 0 from GetInt
// but throws from GetObject, and SetValue refuses a key that is already present.
TEST(JsonWorkaround, ObjectGetters) {
    auto object = Json::Decode(R"({"n":"12","d":"7.9","t":"true","o":{},"s":5})")->ToObject();
    EXPECT_EQ(object->GetInt("n"), 12);
    EXPECT_EQ(object->GetInt("d"), 7);  // a decimal is cut toward zero
    EXPECT_EQ(object->GetInt("missing"), 0);
    EXPECT_TRUE(object->GetBool("t"));
    EXPECT_EQ(object->GetString("s"), "5");
    EXPECT_NE(object->GetObject("o"), nullptr);
    EXPECT_EQ(object->GetArray("o"), nullptr);
    EXPECT_THROW((void)object->GetObject("missing"), std::out_of_range);
    object->SetValue(std::string("v"), "new");
    EXPECT_TRUE(object->Contains("new"));
    EXPECT_THROW(object->SetValue(true, "new"), std::invalid_argument);
}

// Whole numbers are rounded to nearest with ties to even, so 2.5 gives 2 and 3.5 gives 4. ToJson
// gives empty text for 9000000000, which is above the 32-bit limit of 2147483647, and for
// fractions.
TEST(JsonWorkaround, TableConversions) {
    const JsonTable table(
        Json::Decode(
            R"({"sub":{"x":1},"list":[1],"half":2.5,"odd":3.5,"word":"hi","flag":true,"big":9000000000})")
            ->ToObject());
    EXPECT_TRUE(table.IsTable("sub"));
    EXPECT_FALSE(table.IsArray("sub"));
    EXPECT_TRUE(table.IsArray("list"));
    EXPECT_EQ(table.GetSubtable("sub").ToInt("x"), 1);
    EXPECT_EQ(table.ToInt("half"), 2);  // ties to the even neighbour
    EXPECT_EQ(table.ToInt("odd"), 4);
    EXPECT_TRUE(table.ToBoolean("flag"));
    EXPECT_EQ(table.ToString("word"), "hi");
    EXPECT_EQ(table.ToJson("sub"), R"({"x":1})");
    EXPECT_EQ(table.ToJson("word"), R"("hi")");
    EXPECT_EQ(table.ToJson("flag"), "true");
    EXPECT_EQ(table.ToJson("big"), "");  // not a 32-bit number
    EXPECT_EQ(table.ToJson("half"), "");
    EXPECT_THROW((void)table.ToInt("missing"), std::out_of_range);
    // Without a key the table itself is converted, and an object cannot become a number.
    EXPECT_THROW((void)table.ToInt(), std::invalid_argument);
    EXPECT_THROW((void)table.ToArray("word"), std::invalid_argument);
    EXPECT_EQ(JsonTable(nullptr).ToJson(), "{}");
}

}  // namespace
