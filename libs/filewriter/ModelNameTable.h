#pragma once

#include <QString>

#include <cstdint>

namespace vnfl {

struct KmxChRecordSet;

// Model code carried by bits 17-23 of a serial; with bit 16 set, 63 becomes 276, 81 becomes 257,
// 97 becomes 258 and 99 becomes 259.
int GetModelCode(std::uint32_t serial);

// Standard or alternative model name of a serial (the column that VnFlSetOEM chose). The variant
// (161-165) picks the name for the models 97 and 258; empty text when the table has no entry.
QString GetModelName(std::uint32_t serial, std::uint32_t variant);

// Whether the set's settings copy identifies the decibel variant of model 258.
bool IsDecibelVariant(const KmxChRecordSet& set);

// Model text of every `ch` of the set.
QString GetChModelText(const KmxChRecordSet& set);

// Builds the table if needed and selects the alternative column for 1, the standard one otherwise.
void SetModelNameColumn(int code);

}  // namespace vnfl
