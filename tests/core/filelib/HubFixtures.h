/*
 * Builds Log Hub reply pages as picojson trees for the HubChart and HubGCh tests. Page wraps
 * Channel objects, and each Channel holds Block objects whose sample bytes come from U16s, U32s or
 * Records and are stored as Base64. At and Erase edit a built page by a dotted path, so a test can
 * add, change or remove a single key. Parse and Update serialize the page and hand the text to a
 * HubChart.
 */
#pragma once

#include "core/base/Base64.h"
#include "core/base/Json.h"
#include "core/filelib/HubChart.h"
#include "core/filelib/Result.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Log Hub answer pages built in code from the reply layout (HubChart.h).
namespace HubFixtures {

// The default serial text, which HubChart reads as hexadecimal 0x1A2B3C4D.
inline constexpr const char* Serial = "1A2B3C4D";

// The Base64 text of raw sample bytes, in the encoder's line form (CR LF every 64 characters).
inline std::string Base64(const std::string& bytes)
{
    return Base64EncodeToString(std::vector<std::uint8_t>(bytes.begin(), bytes.end())).toStdString();
}

// A block object with the required keys; optional ones are added by the caller.
inline picojson::value Block(std::int64_t first, std::int32_t interval, std::int32_t type,
                             const std::string& sampleBytes, bool connect = false)
{
    picojson::object block;
    block["connect"] = picojson::value(connect);
    block["data"] = picojson::value(Base64(sampleBytes));
    // picojson holds numbers as double, so times and intervals go in as doubles; whole numbers up
    // to 2^53 pass through exactly.
    block["first"] = picojson::value(static_cast<double>(first));
    block["interval"] = picojson::value(static_cast<double>(interval));
    block["type"] = picojson::value(static_cast<double>(type));
    // The optional scaleExpr, upperLimit and lowerLimit keys are not set here, so a fresh block
    // has none of them.
    return picojson::value(block);
}

inline picojson::value Channel(std::int32_t number, const std::string& name,
                               std::initializer_list<picojson::value> blocks)
{
    picojson::object ch;
    ch["chNumber"] = picojson::value(static_cast<double>(number));
    ch["chName"] = picojson::value(name);
    // The blocks keep the order given, which is the order the parser reads them in.
    ch["blocks"] = picojson::value(picojson::array(blocks));
    return picojson::value(ch);
}

inline picojson::value Page(std::initializer_list<picojson::value> channels,
                            const std::string& serial = Serial)
{
    picojson::object result;
    result["serial"] = picojson::value(serial);
    result["model"] = picojson::value(std::string("VR-71"));
    result["loggerName"] = picojson::value(std::string("倉庫A"));
    // 32400 s is the default time difference, which HubGCh reports as 32400000 ms.
    result["timeDiff"] = picojson::value(32400.0);
    result["channels"] = picojson::value(picojson::array(channels));
    picojson::object root;
    // Status 200 is the value the parser takes as success.
    root["status"] = picojson::value(200.0);
    root["result"] = picojson::value(result);
    return picojson::value(root);
}

// The value at a path of object keys and array indices ("result.channels.0.blocks.1").
inline picojson::value& At(picojson::value& root, std::string_view path)
{
    picojson::value* current = &root;
    while (!path.empty()) {
        const std::size_t dot = path.find('.');
        // The segment up to the next dot, or the whole rest when there is no dot.
        const std::string key(path.substr(0, dot));
        // With no dot left the path becomes empty, and the loop ends after this step.
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
        // Array segments are indices read with stoul, and at throws std::out_of_range past the
        // end. Object segments use operator[], which inserts a null value for a missing key, so At
        // can also create keys.
        if (current->is<picojson::array>())
            current = &current->get<picojson::array>().at(std::stoul(key));
        else
            current = &current->get<picojson::object>()[key];
    }
    return *current;
}

// Removes the last key of `path` from its object.
inline void Erase(picojson::value& root, std::string_view path)
{
    const std::size_t dot = path.rfind('.');
    // A path without a dot names a key of the root object itself.
    picojson::value& parent = dot == std::string_view::npos ? root : At(root, path.substr(0, dot));
    // When there is no dot, dot is npos and npos + 1 wraps to 0, so the whole path is the key.
    parent.get<picojson::object>().erase(std::string(path.substr(dot + 1)));
}

// Little-endian bytes.
inline std::string U16s(std::initializer_list<std::uint16_t> codes)
{
    std::string bytes;
    for (const std::uint16_t code : codes) {
        // Low byte first: 1250 is 0x04E2 and becomes E2 04.
        bytes.push_back(static_cast<char>(code & 0xFF));
        bytes.push_back(static_cast<char>(code >> 8));
    }
    return bytes;
}

inline std::string U32s(std::initializer_list<std::uint32_t> codes)
{
    std::string bytes;
    for (const std::uint32_t code : codes) {
        // Four bytes, low byte first: 100000 is 0x000186A0 and becomes A0 86 01 00.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>((code >> (8 * i)) & 0xFF));
    }
    return bytes;
}

inline std::string I64(std::int64_t value)
{
    std::string bytes;
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF));
    return bytes;
}

// Records of samples with their own times: seconds, then the raw code of `width` bytes.
inline std::string Records(std::initializer_list<std::pair<std::int64_t, std::uint32_t>> records,
                           int width)
{
    std::string bytes;
    for (const auto& [seconds, raw] : records)
        bytes += I64(seconds) + (width == 2 ? U16s({static_cast<std::uint16_t>(raw)}) : U32s({raw}));
    return bytes;
}

inline VnGraphFileLib::Result Parse(VnGraphFileLib::HubChart& chart, const picojson::value& page)
{
    // The text has to outlive the call, because Parse gets only a pointer and a size.
    const std::string text = page.serialize();
    return chart.Parse(text.data(), text.size());
}

inline VnGraphFileLib::Result Update(VnGraphFileLib::HubChart& chart, const picojson::value& page)
{
    // Update gets the same serialized form as Parse, so both see identical bodies.
    const std::string text = page.serialize();
    return chart.Update(text.data(), text.size());
}

} // namespace HubFixtures
