#pragma once

// The one place the project includes picojson, so that every translation unit sees it with the
// same options.
#include <picojson.h>

#include <QString>

#include <cstddef>
#include <string>

// Deepest nesting of arrays and objects that JsonParse accepts.
constexpr std::size_t kJsonMaxDepth = 64;

// Parses JSON text from outside (server replies). Returns an empty text on success, else the
// parser's error text; nesting deeper than kJsonMaxDepth is an error, so no reply can exhaust
// the stack. Text after the first complete value is ignored.
std::string JsonParse(picojson::value& out, const char* data, std::size_t size);
std::string JsonParse(picojson::value& out, const std::string& text);

// The value at a dotted path ("result.applicationId"), each key looked up in the current
// object; null when a key is missing or a step before the last is not an object. An empty key
// (empty path, "a..b", trailing dot) is looked up as the empty name.
const picojson::value* JsonFindPath(const picojson::object& object, const std::string& path);

// true and `out` when the value is a whole number in the int range; false (out untouched) else.
bool JsonGetInt32(const picojson::value& value, int& out);

// The getters answer 0 and set `out`; -1 when the path finds nothing; -2 when the value has the
// wrong kind or range. On -1 and -2 `out` is untouched.
int JsonGetBool(const picojson::object& object, const std::string& path, bool& out);
int JsonGetInt(const picojson::object& object, const std::string& path, int& out);
int JsonGetUInt(const picojson::object& object, const std::string& path, unsigned int& out);
int JsonGetString(const picojson::object& object, const std::string& path, QString& out);
// `out` (may be null) points at the array inside `object` on success.
int JsonGetArray(const picojson::object& object, const std::string& path,
                 const picojson::array** out = nullptr);
