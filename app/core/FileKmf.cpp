/*
 * Reads and writes the KMF file. The file starts with a fixed header (magic, version, compression
 * flag, channel count, temperature unit), written byte for byte. After it comes a body of channel
 * records, a memo block and a graph-state XML block, in that order, passed through a compressing
 * stream when the header's flag is set. LoadImpl reads the same order that SaveImpl writes. Every
 * failure is reported through CheckKmf with a code (51 write, 52 read, others for content) and a
 * tag unique to the step. BuildFileKmfFromApp fills a FileKmf from the application model and the
 * current graph before it is saved.
 */
#include "app/core/FileKmf.h"

#include "app/core/AppCh.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/FileKmfStream.h"
#include "app/core/IAppServices.h"
#include "core/base/XmlElement.h"
#include "core/filelib/Stuff.h"
#include "core/filelib/ThrowNotImplemented.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/edit/Memento.h"
#include "core/io/XmlLiteHelper.h"
#include "core/io/ZStream.h"

#include <QByteArray>

#include <limits>
#include <optional>

namespace {

constexpr std::array<char, 3> kMagic = {'K', 'M', 'F'};
constexpr std::array<char, 4> kMemoTag = {'M', 'e', 'm', 'o'};
constexpr std::array<char, 3> kGraphStateTag = {'G', 'r', 'D'};

// Writes exactly N bytes with no terminator.
template <std::size_t N>
bool WriteTag(std::ostream& os, const std::array<char, N>& tag)
{
    return bool(os.write(tag.data(), N));
}

// Reads the tag's width; the first check is the read, the second the comparison.
template <std::size_t N>
void ReadTag(std::istream& is, const std::array<char, N>& expected, int readTag, int compareTag, const char* where)
{
    std::array<char, N> tag{};
    CheckKmf(bool(is.read(tag.data(), N)), 52, readTag, where);
    // A short read and a wrong tag both give code 52, unlike the header's magic, which gives 53 on
    // a mismatch.
    CheckKmf(tag == expected, 52, compareTag, where);
}

// A temperature channel: a Celsius (13, 269) or Fahrenheit (14) device type, or without one a user kind of 1 or 2.
bool HoldsTemperatures(const AppCh& channel)
{
    if (channel.kind.isDeviceType)
        return channel.kind.deviceType == 13 || channel.kind.deviceType == 14 || channel.kind.deviceType == 269;
    return channel.kind.userKind == 1 || channel.kind.userKind == 2;
}

}  // namespace

FileKmfFileHeader::FileKmfFileHeader()
{
    // Only the first three bytes are set here; version, flag, count and unit are set by the
    // setters before saving.
    std::copy(kMagic.begin(), kMagic.end(), bytes.begin());
}

void FileKmfFileHeader::SaveImpl(std::ostream& os)
{
    CheckKmf(bool(os.write(reinterpret_cast<const char*>(bytes.data()), kSize)), 51, 5100,
          "FileKmfFileHeader::SaveImpl");
}

void FileKmfFileHeader::LoadImpl(std::istream& is)
{
    constexpr char where[] = "FileKmfFileHeader::LoadImpl";
    CheckKmf(bool(is.read(reinterpret_cast<char*>(bytes.data()), kSize)), 52, 5110, where);
    CheckKmf(std::equal(kMagic.begin(), kMagic.end(), bytes.begin()), 53, 5111, where);
    // Older versions are accepted; only a version newer than kVersion fails, with code 54.
    CheckKmf(GetVersion() <= kVersion, 54, 5112, where);
}

std::uint16_t FileKmfFileHeader::GetVersion() const
{
    // Little-endian: bytes[3] = 0x02 and bytes[4] = 0x01 give 0x0102 = 258.
    return std::uint16_t(bytes[3] | (bytes[4] << 8));
}

void FileKmfFileHeader::SetVersion(std::uint16_t version)
{
    bytes[3] = std::uint8_t(version & 0xFF);
    bytes[4] = std::uint8_t(version >> 8);
}

bool FileKmfFileHeader::IsCompressed() const
{
    // Only the value 1 counts as compressed; any other byte reads as uncompressed.
    return bytes[5] == 1;
}

void FileKmfFileHeader::SetCompressed(bool compressed)
{
    bytes[5] = compressed ? 1 : 0;
}

std::uint16_t FileKmfFileHeader::GetChannelCount() const
{
    // Also little-endian, in bytes 6 and 7.
    return std::uint16_t(bytes[6] | (bytes[7] << 8));
}

void FileKmfFileHeader::SetChannelCount(std::uint16_t count)
{
    bytes[6] = std::uint8_t(count & 0xFF);
    bytes[7] = std::uint8_t(count >> 8);
}

std::uint8_t FileKmfFileHeader::GetTemperatureUnit() const
{
    return bytes[8];
}

void FileKmfFileHeader::SetTemperatureUnit(std::uint8_t unit)
{
    bytes[8] = unit;
}

void FileKmfMemo::SaveImpl(std::ostream& os)
{
    constexpr char where[] = "FileKmfMemo::SaveImpl";
    CheckKmf(WriteTag(os, kMemoTag), 51, 5400, where);
    // Twelve zero bytes follow the tag; loading skips them without checking them.
    CheckKmf(WriteZeroBytes(os, 12), 51, 5401, where);
    CheckKmf(WriteWString(os, text), 51, 5402, where);
}

void FileKmfMemo::LoadImpl(std::istream& is)
{
    constexpr char where[] = "FileKmfMemo::LoadImpl";
    ReadTag(is, kMemoTag, 5420, 5421, where);
    CheckKmf(SkipBytes(is, 12), 52, 5422, where);
    CheckKmf(ReadWString(is, text), 52, 5423, where);
}

void FileKmfGraphState::SaveImpl(std::ostream& os)
{
    constexpr char where[] = "FileKmfGraphState::SaveImpl";
    CheckKmf(tree != nullptr, 56, 5300, where);
    QByteArray xml;
    xml.reserve(4096);
    // The XML is serialized before anything of this block is written, so a failure writes none of
    // it. Its size must fit the 32-bit length field that precedes it.
    CheckKmf(XmlLiteHelper::WriteToMemory(*tree, xml) == 0
              && std::uint64_t(xml.size()) <= std::numeric_limits<std::uint32_t>::max(),
          56, 5301, where);
    CheckKmf(WriteTag(os, kGraphStateTag), 51, 5302, where);
    CheckKmf(WriteZeroBytes(os, 9), 51, 5303, where);
    VnGraphFileLib::Stuff::WriteValue(os, std::uint32_t(xml.size()), 5304, where);
    CheckKmf(bool(os.write(xml.constData(), xml.size())), 51, 5305, where);
}

void FileKmfGraphState::LoadImpl(std::istream& is)
{
    constexpr char where[] = "FileKmfGraphState::LoadImpl";
    ReadTag(is, kGraphStateTag, 5320, 5321, where);
    CheckKmf(SkipBytes(is, 9), 52, 5322, where);
    std::uint32_t count = 0;
    VnGraphFileLib::Stuff::ReadValue(is, count, 5423, where);
    std::vector<std::uint8_t> xml;
    VnGraphFileLib::Stuff::ReadBinary(where, is, count, xml, 5424);
    // tree is replaced only after the text has parsed.
    auto root = std::make_shared<XmlElement>();
    // An empty text is no XML document either.
    CheckKmf(!xml.empty() && XmlLiteHelper::ReadFromMemory(xml.data(), xml.size(), *root) == 0, 55, 5426, where);
    tree = std::move(root);
}

FileKmf::FileKmf() = default;
FileKmf::~FileKmf() = default;

void FileKmf::SaveImpl(std::ostream& os)
{
    CheckKmf(records.size() <= std::numeric_limits<std::uint16_t>::max(), 56, 5506, "FileKmf::SaveImpl");
    // The header's count is set from the records, overriding whatever count the header held
    // before.
    header.SetChannelCount(std::uint16_t(records.size()));
    header.SaveImpl(os);
    const auto writeBody = [this](std::ostream& body) {
        for (FileKmfCh& record : records)
            record.SaveImpl(body);
        memo.SaveImpl(body);
        graphState.SaveImpl(body);
        // Flushes so that the stream's buffered bytes reach os before a compressing stream is
        // destroyed.
        body.flush();
    };
    if (header.IsCompressed()) {
        ozstream body(os);
        writeBody(body);
    } else {
        writeBody(os);
    }
}

void FileKmf::LoadImpl(std::istream& is)
{
    header.LoadImpl(is);
    // The optional keeps the decompressing stream alive for the whole function, so body stays
    // valid.
    std::optional<izstream> expanded;
    std::istream* body = &is;
    if (header.IsCompressed())
        body = &expanded.emplace(is);
    // Records are added as they arrive, so a count that the data does not hold costs nothing.
    records.clear();
    for (std::uint16_t i = 0; i < header.GetChannelCount(); ++i) {
        FileKmfCh record;
        record.LoadImpl(*body);
        records.push_back(std::move(record));
    }
    memo.LoadImpl(*body);
    graphState.LoadImpl(*body);
}

std::vector<std::shared_ptr<VnGraphFileLib::ICh>> FileKmf::GetChannels()
{
    VnGraphFileLib::ThrowNotImplemented();
}

VnGraphFileLib::Result BuildFileKmfFromApp(FileKmf& kmf)
{
    const auto failed = [](int code, int tag) { return VnGraphFileLib::Result(code, tag, {}); };
    const AppModel& model = GetAppModel();

    kmf.header.SetVersion(FileKmfFileHeader::kVersion);
    // A nonzero debugMode writes an uncompressed body.
    kmf.header.SetCompressed(model.debugMode == 0);
    if (model.channels.size() > std::numeric_limits<std::uint16_t>::max())
        return failed(56, 5506);
    kmf.header.SetChannelCount(std::uint16_t(model.channels.size()));

    // Records are made first and then filled in model order; the first channel that cannot be
    // converted stops the build with 5500.
    kmf.records.assign(model.channels.size(), FileKmfCh());
    for (std::size_t i = 0; i < model.channels.size(); ++i)
        if (!kmf.records[i].FillFromAppCh(*model.channels[i]))
            return failed(56, 5500);

    std::uint8_t unit = FileKmfFileHeader::kNoUnit;
    // The first temperature channel decides the unit: the shown unit 13 gives Celsius, 14 gives
    // Fahrenheit, and any other value gives no unit. Without temperature channels the header has
    // no unit.
    for (const std::shared_ptr<AppCh>& channel : model.channels) {
        if (!HoldsTemperatures(*channel))
            continue;
        const int shown = model.layoutInfo->viewTemperatureUnit;
        unit = shown == 13 ? FileKmfFileHeader::kCelsius
             : shown == 14 ? FileKmfFileHeader::kFahrenheit
                           : FileKmfFileHeader::kNoUnit;
        break;
    }
    kmf.header.SetTemperatureUnit(unit);

    IAppServices* services = GetAppServices();
    if (!services || !services->HasGraphWindow())
        return failed(56, 5501);
    const std::shared_ptr<vngGraph::Graph> graph = services->GetCurrentGraph();
    if (!graph)
        return failed(56, 5502);
    // A graph with 10 or more Y axes is refused with code 57.
    if (graph->GetAxes()->CountYAxes() >= 10)
        return failed(57, 5505);
    const std::shared_ptr<Memento> memento = graph->CreateMemento();
    if (!memento)
        return failed(56, 5503);
    kmf.graphState.tree = memento->ToXmlElement();

    kmf.memo.text = services->GetMergedMemoText();
    return {};
}

int GetAxisIdInGraph(const std::shared_ptr<vngGraph::Axis>& axis)
{
    const std::shared_ptr<vngGraph::Graph> graph = GetCurrentGraph();
    return graph && axis ? graph->GetAxes()->GetAxisId(axis) : 0;
}
