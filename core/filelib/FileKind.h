#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

// File kinds: which recorded-data format a path holds, decided by its extension alone. A kind is
// an unsigned 32-bit flag with exactly one bit set; 0 = unknown. Channel kinds (ChClassTables.h)
// share the same 32-bit space: a format's channel class is registered under its file kind.
namespace VnGraphFileLib {

inline constexpr std::uint32_t FileKindBhl = 0x1;
inline constexpr std::uint32_t FileKindCsv = 0x2;          // no reader
inline constexpr std::uint32_t FileKindYlm = 0x4;
inline constexpr std::uint32_t FileKindCm8 = 0x8;
inline constexpr std::uint32_t FileKindCmq = 0x10;
inline constexpr std::uint32_t FileKindQy4 = 0x20;         // no reader
inline constexpr std::uint32_t FileKindQh4 = 0x40;
inline constexpr std::uint32_t FileKindKs8 = 0x80;         // no reader
inline constexpr std::uint32_t FileKindKs4 = 0x100;        // no reader
inline constexpr std::uint32_t FileKindKsq = 0x200;        // no reader
inline constexpr std::uint32_t FileKindKmf = 0x400;        // the graph document: the application loads it
inline constexpr std::uint32_t FileKindKmp = 0x800;
inline constexpr std::uint32_t FileKindKmx = 0x1000;
inline constexpr std::uint32_t FileKindSh4 = 0x4000;
inline constexpr std::uint32_t FileKindXjk = 0x8000;       // no reader
inline constexpr std::uint32_t FileKindQbn = 0x10000;
inline constexpr std::uint32_t FileKindQbs = 0x20000;
inline constexpr std::uint32_t FileKindN6m = 0x400000;
inline constexpr std::uint32_t FileKindN6k = 0x800000;
inline constexpr std::uint32_t FileKindKmb = 0x1000000;

// The kind of the path's extension (the text after the last dot of the last path element,
// compared without regard to case); 0 for an extension without a kind and for a path without
// an extension. Thread-safe.
std::uint32_t GetFileKind(QStringView path);

// Every extension that has a kind, readable or not: lower case, without the dot, in ordinal
// order. Built once; thread-safe.
const std::vector<QString>& GetKnownExtensions();

} // namespace VnGraphFileLib
