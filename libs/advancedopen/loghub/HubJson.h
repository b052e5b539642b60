#pragma once

// Reading and writing the JSON bodies of the Log Hub calls. The readers answer the member's value
// or throw HubParseError with the code given for a member that is missing or of the wrong kind.

#include "core/base/Json.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace vnadvopen {

struct HubParseError {
    int code = 0;
    QString message;
};

// The object that the bytes hold, parsed as JsonParse parses (nesting bounded); null when they
// are not a JSON object. `holder` keeps it.
const picojson::object* HubParseObject(const std::vector<std::uint8_t>& bytes, picojson::value& holder);
// Compact JSON, members in ascending byte order of their names.
std::vector<std::uint8_t> HubCompactJson(const picojson::object& object);

namespace hubjson {

const picojson::object& Object(const picojson::value& value, int code);
const picojson::object& Object(const picojson::object& object, const char* name, int code);
const picojson::array& Array(const picojson::object& object, const char* name, int code);
std::int32_t Int32(const picojson::object& object, const char* name, int code);
std::uint32_t UInt32(const picojson::object& object, const char* name, int code);
bool Bool(const picojson::object& object, const char* name, int code);
QString Text(const picojson::object& object, const char* name, int code);
// The UTF-8 bytes of a text as they came.
QByteArray Utf8(const picojson::object& object, const char* name, int code);
// A text of hexadecimal digits without "0x"; digits that do not parse read as 0.
std::uint32_t Serial(const picojson::object& object, const char* name, int code);

}  // namespace hubjson

}  // namespace vnadvopen
