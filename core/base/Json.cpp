/*
 * Parses JSON text into a picojson value with a nesting limit, then reads typed values from it by
 * dotted path. JsonParse turns a thrown number overflow into an error text and resets the output
 * on any error. JsonFindPath walks one object per key. Each getter calls JsonFindPath, then checks
 * the kind and range before it writes `out`, so `out` changes only on success.
 */
#include "core/base/Json.h"

#include "core/base/TextConv.h"

#include <cmath>
#include <stdexcept>

std::string JsonParse(picojson::value& out, const char* data, std::size_t size)
{
    std::string error;
    try {
        // The context stops at nesting deeper than kJsonMaxDepth, so deep input ends as a parse
        // error and the parser recurses no further.
        picojson::default_parse_context context(&out, kJsonMaxDepth);
        picojson::_parse(context, data, data + size, &error);
    } catch (const std::overflow_error&) {
        // picojson refuses a number beyond the double range by throwing.
        error = "number out of range";
    }
    // On any error the output is reset to null, so a caller never keeps a half-built value.
    if (!error.empty())
        out = picojson::value();
    return error;
}

std::string JsonParse(picojson::value& out, const std::string& text)
{
    return JsonParse(out, text.data(), text.size());
}

const picojson::value* JsonFindPath(const picojson::object& object, const std::string& path)
{
    const picojson::object* current = &object;
    std::size_t begin = 0;
    while (true) {
        const std::size_t dot = path.find('.', begin);
        // With npos, substr takes the rest of the path. For "a.b" the first pass reads "a" (begin
        // 0, dot 1) and the second reads "b" from begin 2.
        const std::string key = path.substr(begin, dot == std::string::npos ? std::string::npos : dot - begin);
        const auto it = current->find(key);
        if (it == current->end())
            return nullptr;
        if (dot == std::string::npos)
            return &it->second;
        // Only an object can hold the next key, so an array or scalar in the middle of the path
        // ends the walk with null.
        if (!it->second.is<picojson::object>())
            return nullptr;
        current = &it->second.get<picojson::object>();
        begin = dot + 1;
    }
}

bool JsonGetInt32(const picojson::value& value, int& out)
{
    if (!value.is<double>())
        return false;
    const double number = value.get<double>();
    // fmod rejects fractions, and also infinities, whose fmod is NaN and so unequal to 0. The
    // bounds are the exact int limits, so 2147483648 fails.
    if (std::fmod(number, 1.0) != 0.0 || number < -2147483648.0 || number > 2147483647.0)
        return false;
    out = static_cast<int>(number);
    return true;
}

int JsonGetBool(const picojson::object& object, const std::string& path, bool& out)
{
    const picojson::value* value = JsonFindPath(object, path);
    if (value == nullptr)
        return -1;
    if (!value->is<bool>())
        return -2;
    out = value->get<bool>();
    return 0;
}

int JsonGetInt(const picojson::object& object, const std::string& path, int& out)
{
    const picojson::value* value = JsonFindPath(object, path);
    if (value == nullptr)
        return -1;
    return JsonGetInt32(*value, out) ? 0 : -2;
}

int JsonGetUInt(const picojson::object& object, const std::string& path, unsigned int& out)
{
    const picojson::value* value = JsonFindPath(object, path);
    if (value == nullptr)
        return -1;
    if (!value->is<double>())
        return -2;
    const double number = value->get<double>();
    // The same test over the unsigned range: -1 or 4294967296 gives -2.
    if (std::fmod(number, 1.0) != 0.0 || number < 0.0 || number > 4294967295.0)
        return -2;
    out = static_cast<unsigned int>(number);
    return 0;
}

int JsonGetString(const picojson::object& object, const std::string& path, QString& out)
{
    const picojson::value* value = JsonFindPath(object, path);
    if (value == nullptr)
        return -1;
    if (!value->is<std::string>())
        return -2;
    // picojson keeps strings as UTF-8 bytes, and this conversion stops at an embedded NUL.
    out = StdStringToWString(value->get<std::string>(), CP_UTF8);
    return 0;
}

int JsonGetArray(const picojson::object& object, const std::string& path, const picojson::array** out)
{
    const picojson::value* value = JsonFindPath(object, path);
    if (value == nullptr)
        return -1;
    if (!value->is<picojson::array>())
        return -2;
    // A null `out` makes the call a check that an array sits at the path.
    if (out != nullptr)
        *out = &value->get<picojson::array>();
    return 0;
}
