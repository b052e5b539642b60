#pragma once

#include "app/core/FileKmfCh.h"
#include "core/filelib/IFile.h"
#include "core/filelib/Result.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct XmlElement;

namespace vngGraph {
class Axis;
}

// The graph document (.kmf): a 32-byte header, then the body: one channel block per channel, the
// memo block and the graph-state block, as one gzip member when the header says so. Little-endian,
// no padding. Bytes after the body (after the gzip member) are ignored.

// The header: "KMF", the version (unsigned 16-bit; 6 written, 7 or more refused), the compressed
// byte (1: the body is a gzip member), the channel count (unsigned 16-bit), the temperature unit
// of the shown limits (1 Celsius, 2 Fahrenheit, 0 none) and 23 zero bytes.
class FileKmfFileHeader : public VnGraphFileLib::IBlock {
public:
    static constexpr std::size_t kSize = 32;
    static constexpr std::uint16_t kVersion = 6;
    static constexpr std::uint8_t kNoUnit = 0;
    static constexpr std::uint8_t kCelsius = 1;
    static constexpr std::uint8_t kFahrenheit = 2;

    // Zero bytes with the magic.
    FileKmfFileHeader();

    // Throws Result {51, 5100, "FileKmfFileHeader::SaveImpl"} when the bytes cannot be written.
    void SaveImpl(std::ostream& os) override;
    // Throws Result {52, 5110} for fewer than 32 bytes, {53, 5111} for another magic, {54, 5112}
    // for version 7 or more (where "FileKmfFileHeader::LoadImpl").
    void LoadImpl(std::istream& is) override;

    std::uint16_t GetVersion() const;
    void SetVersion(std::uint16_t version);
    bool IsCompressed() const;
    void SetCompressed(bool compressed);
    std::uint16_t GetChannelCount() const;
    void SetChannelCount(std::uint16_t count);
    std::uint8_t GetTemperatureUnit() const;
    void SetTemperatureUnit(std::uint8_t unit);

    std::array<std::uint8_t, kSize> bytes{};
};

// The memo block: "Memo", 12 zero bytes, the text.
class FileKmfMemo : public VnGraphFileLib::IBlock {
public:
    // Throws Result {51, 5400 / 5401 / 5402, "FileKmfMemo::SaveImpl"}; 5402 also for a text over
    // 32767 code units.
    void SaveImpl(std::ostream& os) override;
    // Throws Result {52, 5420 / 5421 (another tag) / 5422 / 5423, "FileKmfMemo::LoadImpl"}.
    void LoadImpl(std::istream& is) override;

    QString text;
};

// The graph-state block: "GrD", 9 zero bytes, the byte count (unsigned 32-bit) and the graph's
// memento tree as UTF-8 XML.
class FileKmfGraphState : public VnGraphFileLib::IBlock {
public:
    // Throws Result {56, 5300} without a tree, {56, 5301} when the XML writer refuses it, {51,
    // 5302 .. 5305} for a failed write (where "FileKmfGraphState::SaveImpl").
    void SaveImpl(std::ostream& os) override;
    // Throws Result {52, 5320 / 5321 (another tag) / 5322 / 5423 / 5424} for a failed read (5424
    // also for a count beyond the data; the bytes are read in bounded pieces) and {55, 5426} for
    // text that is not well-formed XML (where "FileKmfGraphState::LoadImpl").
    void LoadImpl(std::istream& is) override;

    std::shared_ptr<XmlElement> tree;
};

// One graph document in memory, built for one save or read by one load. Reading changes nothing
// but the object (records, memo and tree are the caller's to apply), so documents may be read on
// worker threads.
class FileKmf : public VnGraphFileLib::IFile {
public:
    FileKmf();
    ~FileKmf() override;

    // The header with the records' count, then the records, the memo and the graph state through
    // a compressing stream when the header says so. Throws the blocks' results; {56, 5506,
    // "FileKmf::SaveImpl"} for more than 65535 records.
    void SaveImpl(std::ostream& os) override;
    // The header, then as many records as it counts, the memo and the graph state, through a
    // decompressing stream when the header says so (a broken gzip body fails the first block that
    // follows). Throws the blocks' results.
    void LoadImpl(std::istream& is) override;
    // Not offered for documents: throws std::logic_error ("not impremented"); the loader reads the
    // records.
    std::vector<std::shared_ptr<VnGraphFileLib::ICh>> GetChannels() override;

    FileKmfFileHeader header;
    std::vector<FileKmfCh> records;
    FileKmfMemo memo;
    FileKmfGraphState graphState;
};

// Fills a new document from the application state and the main frame's graph: version 6,
// compressed unless the debug mode is on, one record per application channel, the temperature
// unit when a channel holds temperatures, the graph's memento tree and the merged memo text.
// Result {0, 0, ""}; else an empty where text and {56, 5506} for more than 65535 channels,
// {56, 5500} a record that could not be filled, {56, 5501} no graph window, {56, 5502} a window
// without a graph, {57, 5505} 10 or more Y axes, {56, 5503} no memento of the graph.
VnGraphFileLib::Result BuildFileKmfFromApp(FileKmf& kmf);

// The axis's id in the current graph: 10 + index among the time X axes, 20 + among the left Y
// axes, 30 + among the right Y axes, 40 + among the value X axes; 0 when it is in none of them or
// there is no graph.
int GetAxisIdInGraph(const std::shared_ptr<vngGraph::Axis>& axis);
