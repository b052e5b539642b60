#pragma once

#include <QString>

#include <cstdint>

namespace vnfl {

class KmxWriter;
struct KmxChRecordSet;

// The two forms of `ch`: Plain writes `name` as a simple element and writes type 154 for every
// channel of a decibel-variant set; Tagged writes the record's tag on `name` and every record's own
// type.
enum class KmxChForm { Plain, Tagged };

// Starts the root `file` (left open until the document ends) with `format`, `version`, `name` (the
// part of `fileName` after its last '\' or '/'; left out when there is no separator or nothing
// follows it) and `author` (left out when empty).
void WriteKmxRoot(KmxWriter& writer, const QString& version, const QString& fileName, const QString& author);

// `base` with `serial`, `model` (standard model name, no variant) and `name`.
void WriteKmxBase(KmxWriter& writer, std::uint32_t serial, const QString& name);

// `group` with one child `name`.
void WriteKmxGroup(KmxWriter& writer, const QString& groupName);

// One `ch` per record that holds data, numbered by position in the set (from 1, records without
// data counted). Returns the number of records.
int WriteKmxCh(KmxWriter& writer, const KmxChRecordSet& set, KmxChForm form);

}  // namespace vnfl
