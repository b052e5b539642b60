#pragma once

#include "core/base/Base64.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// XML recorded-data file texts built element by element for the .kmx reader's tests.
namespace KmxFixtures {

// Sample bytes in the channel layouts: 2-byte raw codes, 10-byte (seconds, raw code) records and
// 12-byte (seconds, count) records, all little-endian.
inline void PutLe(std::vector<std::uint8_t>& out, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline std::vector<std::uint8_t> Codes(const std::vector<std::uint16_t>& raws)
{
    std::vector<std::uint8_t> out;
    for (const auto raw : raws)
        PutLe(out, raw, 2);
    return out;
}

inline std::vector<std::uint8_t> Records10(const std::vector<std::pair<std::int64_t, std::uint16_t>>& records)
{
    std::vector<std::uint8_t> out;
    for (const auto& [seconds, raw] : records) {
        PutLe(out, static_cast<std::uint64_t>(seconds), 8);
        PutLe(out, raw, 2);
    }
    return out;
}

inline std::vector<std::uint8_t> Records12(const std::vector<std::pair<std::int64_t, std::uint32_t>>& records)
{
    std::vector<std::uint8_t> out;
    for (const auto& [seconds, count] : records) {
        PutLe(out, static_cast<std::uint64_t>(seconds), 8);
        PutLe(out, count, 4);
    }
    return out;
}

inline std::string Base64(const std::vector<std::uint8_t>& bytes)
{
    return Base64EncodeToString(std::vector<unsigned char>(bytes.begin(), bytes.end())).toStdString();
}

// One `ch` element: its children in order, each with a text and optional attributes.
class Ch
{
public:
    // A Celsius channel of three samples (25.0, no data, -0.1) a minute apart from 1600000000;
    // `extended` adds the elements of the versions after 1.10.
    explicit Ch(bool extended = true)
    {
        children_ = {
            {"serial", "5A2C0001", ""},      {"name", "Logger1", " tag=\"Temp\""},
            {"num", "1", ""},                {"time_diff", "540", ""},
            {"std_bias", "0", ""},           {"dst_bias", "-60", ""},
            {"time_zone", "Tokyo", ""},      {"type", "13", ""},
            {"unix_time", "1600000000", ""}, {"data_id", "7", ""},
            {"interval", "60", ""},          {"count", "3", ""},
            {"data", Base64(Codes({1250, 0xEEEE, 999})), ""},
            {"upper_limit", "1250", ""},     {"lower_limit", "", ""},
        };
        if (extended) {
            children_.push_back({"model", "VR-71", ""});
            children_.push_back({"scale_expr", "", ""});
            children_.push_back({"record_prop", "", ""});
        }
    }

    // Replaces the text of the first child of that name, or appends the child.
    Ch& Set(const std::string& name, const std::string& text)
    {
        for (auto& child : children_) {
            if (child.name == name) {
                child.text = text;
                return *this;
            }
        }
        children_.push_back({name, text, ""});
        return *this;
    }
    Ch& Data(const std::vector<std::uint8_t>& bytes) { return Set("data", Base64(bytes)); }
    Ch& Attrs(const std::string& name, const std::string& attrs)
    {
        for (auto& child : children_)
            if (child.name == name)
                child.attrs = attrs;
        return *this;
    }
    Ch& Remove(const std::string& name)
    {
        std::erase_if(children_, [&](const Child& child) { return child.name == name; });
        return *this;
    }
    Ch& Append(const std::string& name, const std::string& text)
    {
        children_.push_back({name, text, ""});
        return *this;
    }

    std::string Xml() const
    {
        std::string xml = "<ch>";
        for (const auto& child : children_)
            xml += "<" + child.name + child.attrs + ">" + child.text + "</" + child.name + ">";
        return xml + "</ch>";
    }

private:
    struct Child
    {
        std::string name;
        std::string text;
        std::string attrs;
    };
    std::vector<Child> children_;
};

// A Celsius channel (raw = tenths of a degree + 1000) of `raws` from `unixTime` at
// `intervalSeconds`, of logger `serial` (hex text) with channel number `num` and a time difference
// of `timeDiffMinutes`.
inline Ch CelsiusCh(const std::string& serial, int num, std::int64_t unixTime, int intervalSeconds,
                    const std::vector<std::uint16_t>& raws, int timeDiffMinutes = 540)
{
    Ch ch;
    ch.Set("serial", serial)
        .Set("num", std::to_string(num))
        .Set("time_diff", std::to_string(timeDiffMinutes))
        .Set("unix_time", std::to_string(unixTime))
        .Set("interval", std::to_string(intervalSeconds))
        .Set("count", std::to_string(raws.size()))
        .Data(Codes(raws))
        .Set("upper_limit", "")
        .Set("model", "VR-10");
    return ch;
}

// A whole file; the default is a version 1.23 recorded-data file with one channel.
struct Doc
{
    std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    std::optional<std::string> format = "recorded_data";  // nullopt: no attribute
    std::optional<std::string> version = "1.23";
    std::string rootExtra;  // further root attributes, each with a leading blank
    std::string base = "<base><serial>52C10001</serial><model>VR-500</model><name>Office</name></base>";
    std::vector<Ch> chs{Ch()};
    std::string tail;       // more children after the channels

    // The first schema (versions 1.00 and 1.10): no model elements.
    static Doc First(const std::string& version)
    {
        Doc doc;
        doc.version = version;
        doc.base = "<base><serial>52C10001</serial><name>Office</name></base>";
        doc.chs = {Ch(false)};
        return doc;
    }

    std::string Xml() const
    {
        std::string xml = declaration + "<file";
        if (format)
            xml += " format=\"" + *format + "\"";
        if (version)
            xml += " version=\"" + *version + "\"";
        xml += rootExtra + ">" + base;
        for (const auto& ch : chs)
            xml += ch.Xml();
        return xml + tail + "</file>";
    }
};

} // namespace KmxFixtures
