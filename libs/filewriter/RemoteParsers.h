#pragma once

// Family parsers of remote units, behind ParseRemoteData and the pair parsers (KmxBuilders.h).
// Each takes the set, the unit and a copy of its settings block, fills the set's records and its
// unit index, name and interval, or throws VNFL_Exception (category 10000, the check's code).
//
// Codes of ParseRemoteData (10000 + n):
//   1 time null, 2 remote null, 3 settings size 0, 4 settings null, 5 data size > 0 with null data,
//   6 settings block shorter than 40 bytes (too short to hold the serial), or a negative size.
// Unsupported model code: category 30, code 0.

#include "IVnFlRemote.h"
#include "libs/filewriter/DeviceCheckCodes.h"
#include "libs/filewriter/KmxChRecordSet.h"

#include <cstdint>
#include <span>

namespace vnfl {

// Models 64, 65, 92, 93: one temperature channel; the set holds 1 record.
void ParseRemoteTemp(KmxChRecordSet& set, const IVnFlRemote* remote, std::span<const std::uint8_t> block);
// Models 66, 94, 99, 259: temperature and humidity; 2 records.
void ParseRemoteTempHumidity(KmxChRecordSet& set, const IVnFlRemote* remote, std::span<const std::uint8_t> block);
// Models 9-14, 26-28: two channels of the block's types; 2 records.
void ParseRemoteTwoCh(KmxChRecordSet& set, const IVnFlRemote* remote, std::span<const std::uint8_t> block);
// Model 96 (128-byte block): illuminance and UV with their cumulative readings, or temperature and
// humidity; 6 records addressed by channel type.
void ParseRemoteLightUv(KmxChRecordSet& set, const IVnFlRemote* remote, std::span<const std::uint8_t> block);
// Models 97, 258: a pulse channel, plus its cumulative count for variant 165; sizes the records.
void ParseRemotePulse(KmxChRecordSet& set, const IVnFlRemote* remote, std::span<const std::uint8_t> block);
// Model 98 (128-byte block): CO2, or temperature and humidity; 3 records addressed by channel type.
void ParseRemoteCo2(KmxChRecordSet& set, const IVnFlRemote* remote, std::span<const std::uint8_t> block);

// The limit and data steps of ParseRemoteLightUv and ParseRemoteCo2 for one unit of a 128-byte
// block, shared with the pair parsers: they fill the records that the unit's channel types address.
// They use the set's interval for the sample times.
void FillLightUvUnit(KmxChRecordSet& set, const IVnFlRemote& remote, std::span<const std::uint8_t> block);
void FillCo2Unit(KmxChRecordSet& set, const IVnFlRemote& remote, std::span<const std::uint8_t> block);

}  // namespace vnfl
