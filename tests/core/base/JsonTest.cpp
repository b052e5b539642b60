/*
 * Checks the JSON helpers: JsonParse caps nesting depth and rejects bad or overflowing input,
 * JsonFindPath walks dot-separated keys through nested objects, and the typed getters report
 * found, missing or mistyped values as 0, -1 and -2. The path and getter tests share one reply
 * document, kReply, which Parse turns into its top-level object. Each test then looks up its cases
 * in that object.
 */
#include "core/base/Json.h"

#include <gtest/gtest.h>

#include <QString>

#include <climits>
#include <string>

namespace {

// Records a test failure if JsonParse returns an error message, and returns the top-level object.
// A value that is not an object gives an empty object, so later lookups just find nothing.
picojson::object Parse(const std::string& text)
{
    picojson::value value;
    const std::string error = JsonParse(value, text);
    EXPECT_EQ(error, "") << text;
    return value.is<picojson::object>() ? value.get<picojson::object>() : picojson::object();
}

// The values straddle the int and unsigned 32-bit limits (2147483648, -2147483648, 4294967295,
// 4294967296), and 3.5 is not integral. The empty key, both at the top level and inside, lets the
// path tests reach keys named by empty segments.
const char* const kReply = R"({
  "result": {"applicationId": "app", "count": 3.0, "half": 3.5, "big": 2147483648, "low": -2147483648,
             "neg": -1, "umax": 4294967295, "over": 4294967296, "flag": true, "text": "\u6e29\u5ea6",
             "list": [1, 2], "inner": {"x": 1}},
  "a": 5,
  "": {"": 7, "k": 8}
})";

TEST(Json, ParseBoundsNestingAndRejectsBadInput)
{
    picojson::value value;
    // Exactly kJsonMaxDepth levels of brackets are accepted, so the limit is inclusive, while
    // 100000 levels must fail.
    EXPECT_EQ(JsonParse(value, std::string(kJsonMaxDepth, '[') + std::string(kJsonMaxDepth, ']')), "");
    const std::string tooDeep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_NE(JsonParse(value, tooDeep), "");
    // A failed parse leaves the value null, not a partial result.
    EXPECT_TRUE(value.is<picojson::null>());
    EXPECT_NE(JsonParse(value, std::string(100000, '{')), "");
    // 1e999 overflows a double and is rejected instead of becoming infinity.
    EXPECT_NE(JsonParse(value, "{\"n\": 1e999}"), "");
    EXPECT_NE(JsonParse(value, "{\"n\": "), "");
    EXPECT_NE(JsonParse(value, ""), "");
    // Trailing white space after the value is accepted.
    EXPECT_EQ(JsonParse(value, "{\"n\": -1.5e3}\n"), "");
    EXPECT_EQ(value.get("n").get<double>(), -1500.0);
}

// Each segment between dots is an object key. A path through a non-object (a.b) or into an array
// by index (result.list.0) finds nothing. An empty segment names the empty key: "" gives the
// object under it, "." gives that object's own empty-key member (7) and ".k" its k. "result..x"
// and "a." look for empty keys that are not there.
TEST(Json, FindPath)
{
    const picojson::object root = Parse(kReply);
    const struct {
        const char* path;
        const char* found;  // serialized value, or null for none
    } cases[] = {
        {"result.applicationId", "\"app\""}, {"a", "5"}, {"a.b", nullptr}, {"missing", nullptr},
        {"result.inner.x", "1"}, {"result.inner.y", nullptr}, {"result.list.0", nullptr},
        {"", "{\"\":7,\"k\":8}"}, {".k", "8"}, {".", "7"}, {"result..x", nullptr}, {"a.", nullptr},
    };
    for (const auto& c : cases) {
        const picojson::value* value = JsonFindPath(root, c.path);
        // Comparing the serialized text covers both type and value, and "none" stands for a null
        // result on both sides.
        EXPECT_EQ(value ? value->serialize() : std::string("none"), c.found ? c.found : "none") << c.path;
    }
}

// The output keeps its 99 unless the code is 0. For example, result.big is 2147483648, one past
// INT_MAX, so JsonGetInt gives -2 while JsonGetUInt gives 0 and 2147483648u. result.neg is -1,
// which fits an int but not an unsigned. 3.5, a string and a bool are all -2 for both getters.
TEST(Json, IntegerGetters)
{
    const picojson::object root = Parse(kReply);
    const struct {
        const char* path;
        int intResult;
        int intValue;
        int uintResult;
        unsigned uintValue;
    } cases[] = {
        {"result.count", 0, 3, 0, 3u},
        {"result.half", -2, 99, -2, 99u},
        {"result.big", -2, 99, 0, 2147483648u},
        {"result.low", 0, INT_MIN, -2, 99u},
        {"result.neg", 0, -1, -2, 99u},
        {"result.umax", -2, 99, 0, 4294967295u},
        {"result.over", -2, 99, -2, 99u},
        {"result.applicationId", -2, 99, -2, 99u},
        {"result.flag", -2, 99, -2, 99u},
        {"result.nothing", -1, 99, -1, 99u},
    };
    for (const auto& c : cases) {
        // Both outputs are reset each round so that an untouched output shows as 99.
        int i = 99;
        unsigned u = 99;
        EXPECT_EQ(JsonGetInt(root, c.path, i), c.intResult) << c.path;
        EXPECT_EQ(i, c.intValue) << c.path;
        EXPECT_EQ(JsonGetUInt(root, c.path, u), c.uintResult) << c.path;
        EXPECT_EQ(u, c.uintValue) << c.path;
    }
    int out = 0;
    // Negative zero counts as the integer 0, but a string of digits is not converted.
    EXPECT_TRUE(JsonGetInt32(picojson::value(-0.0), out));
    EXPECT_FALSE(JsonGetInt32(picojson::value("3"), out));
}

// Uses the same 0/-1/-2 codes. A failed string lookup leaves the output as it was, and
// JsonGetArray's pointer argument may be left out to check only presence and type.
TEST(Json, BoolStringAndArrayGetters)
{
    const picojson::object root = Parse(kReply);
    bool flag = false;
    EXPECT_EQ(JsonGetBool(root, "result.flag", flag), 0);
    EXPECT_TRUE(flag);
    EXPECT_EQ(JsonGetBool(root, "result.count", flag), -2);
    EXPECT_EQ(JsonGetBool(root, "result.none", flag), -1);

    QString text = "untouched";
    EXPECT_EQ(JsonGetString(root, "result.count", text), -2);
    EXPECT_EQ(JsonGetString(root, "nothing", text), -1);
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(JsonGetString(root, "result.text", text), 0);
    EXPECT_EQ(text, QString::fromUtf8("\u6e29\u5ea6"));

    const picojson::array* list = nullptr;
    EXPECT_EQ(JsonGetArray(root, "result.list", &list), 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 2u);
    EXPECT_EQ(JsonGetArray(root, "result.list"), 0);
    EXPECT_EQ(JsonGetArray(root, "result.inner", &list), -2);
    EXPECT_EQ(JsonGetArray(root, "result.none"), -1);
}

}  // namespace
