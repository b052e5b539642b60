/*
 * Parses a Log Hub response body into a picojson object, writes an object back as compact JSON,
 * and offers typed readers for members. HubParseObject parses with a context that trims each
 * string's spare capacity, fills the caller's holder and returns a pointer into it, so the pointer
 * is good only while the holder lives. The hubjson readers find a member through Member, check its
 * kind, and throw HubParseError with the caller's code and an empty message when it is missing or
 * of the wrong kind, so a caller can chain many reads and catch one error.
 */
#include "libs/advancedopen/loghub/HubJson.h"

#include "core/base/TextConv.h"

#include <stdexcept>
#include <string>

namespace vnadvopen {

namespace {

// picojson's tree, but every string given back the room its growth left over: the Base64
// samples of a chart page are most of its bytes, and with that room the tree would take half as
// much again as the page.
class ExactStringContext : public picojson::default_parse_context {
public:
    using default_parse_context::default_parse_context;

    // The string is built in place inside the output value, then its unused capacity is released;
    // the parse result is returned as it came, so a broken string still fails the parse.
    template <typename Iter>
    bool parse_string(picojson::input<Iter>& in)
    {
        *out_ = picojson::value(picojson::string_type, false);
        std::string& text = out_->get<std::string>();
        const bool parsed = picojson::_parse_string(text, in);
        text.shrink_to_fit();
        return parsed;
    }
    // Each element gets a fresh ExactStringContext over the new slot, so strings nested at any
    // depth are trimmed too; depths_ is handed on so the nesting bound keeps counting across
    // levels.
    template <typename Iter>
    bool parse_array_item(picojson::input<Iter>& in, std::size_t)
    {
        picojson::array& array = out_->get<picojson::array>();
        array.emplace_back();
        ExactStringContext item(&array.back(), depths_);
        return picojson::_parse(item, in);
    }
    template <typename Iter>
    bool parse_object_item(picojson::input<Iter>& in, const std::string& key)
    {
        // operator[] creates the slot under its key; a repeated key parses into the same slot, so
        // the later value replaces the earlier one.
        ExactStringContext member(&out_->get<picojson::object>()[key], depths_);
        return picojson::_parse(member, in);
    }
};

}  // namespace

const picojson::object* HubParseObject(const std::vector<std::uint8_t>& bytes, picojson::value& holder)
{
    const char* text = reinterpret_cast<const char*>(bytes.data());
    std::string error;
    try {
        // kJsonMaxDepth bounds the nesting; input nested deeper makes the parse fail with an error
        // text.
        ExactStringContext context(&holder, kJsonMaxDepth);
        picojson::_parse(context, text, text + bytes.size(), &error);
    } catch (const std::overflow_error&) {
        // A number beyond the double range.
        return nullptr;
    }
    // A parse error, or valid JSON whose top level is an array, string, number or literal, gives
    // null.
    if (!error.empty() || !holder.is<picojson::object>())
        return nullptr;
    return &holder.get<picojson::object>();
}

std::vector<std::uint8_t> HubCompactJson(const picojson::object& object)
{
    // Called with no prettify argument, serialize writes no added spaces or line breaks.
    const std::string text = picojson::value(object).serialize();
    return {text.begin(), text.end()};
}

namespace hubjson {

namespace {

// The lookup that most readers share; a missing name throws with the caller's code.
const picojson::value& Member(const picojson::object& object, const char* name, int code)
{
    const auto found = object.find(name);
    if (found == object.end())
        throw HubParseError{code, {}};
    return found->second;
}

const std::string& String(const picojson::object& object, const char* name, int code)
{
    const picojson::value& value = Member(object, name, code);
    if (!value.is<std::string>())
        throw HubParseError{code, {}};
    return value.get<std::string>();
}

}  // namespace

const picojson::object& Object(const picojson::value& value, int code)
{
    if (!value.is<picojson::object>())
        throw HubParseError{code, {}};
    return value.get<picojson::object>();
}

const picojson::object& Object(const picojson::object& object, const char* name, int code)
{
    return Object(Member(object, name, code), code);
}

const picojson::array& Array(const picojson::object& object, const char* name, int code)
{
    const picojson::value& value = Member(object, name, code);
    if (!value.is<picojson::array>())
        throw HubParseError{code, {}};
    return value.get<picojson::array>();
}

std::int32_t Int32(const picojson::object& object, const char* name, int code)
{
    int number = 0;
    // The member must exist; JsonGetInt32 judges its value, and a false answer becomes the
    // caller's code.
    if (!JsonGetInt32(Member(object, name, code), number))
        throw HubParseError{code, {}};
    return number;
}

std::uint32_t UInt32(const picojson::object& object, const char* name, int code)
{
    unsigned int number = 0;
    // This reader skips Member and lets JsonGetUInt look the name up itself; any nonzero answer
    // throws the caller's code.
    if (JsonGetUInt(object, name, number) != 0)
        throw HubParseError{code, {}};
    return number;
}

bool Bool(const picojson::object& object, const char* name, int code)
{
    const picojson::value& value = Member(object, name, code);
    if (!value.is<bool>())
        throw HubParseError{code, {}};
    return value.get<bool>();
}

QString Text(const picojson::object& object, const char* name, int code)
{
    return QString::fromStdString(String(object, name, code));
}

QByteArray Utf8(const picojson::object& object, const char* name, int code)
{
    return QByteArray::fromStdString(String(object, name, code));
}

std::uint32_t Serial(const picojson::object& object, const char* name, int code)
{
    // The text is prefixed with 0x before parsing, so "1A2B" is read as 0x1A2B, 6699.
    return ParseCUnsignedLong(QStringLiteral("0x") + Text(object, name, code), 0);
}

}  // namespace hubjson

}  // namespace vnadvopen
