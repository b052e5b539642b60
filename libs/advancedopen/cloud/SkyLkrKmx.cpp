/*
 * Builds the bytes and names of downloaded files. For HX4 devices, CreateKmxFile fills a VnFlTime
 * and a VnFlKS4hxUSB from the device info and one data block and lets the VnFl writer produce a
 * KMX image in a memory stream. Callers are expected to pass only blocks already split by
 * KmxImageBlocks. For KS6 devices, WriteKmx builds an XML tree from a "file" root, a "base"
 * element and one "ch" element, made either from a data block or from monitor items, and
 * serializes it as UTF-8. Both paths store the result in the file's bytes.
 */
#include "libs/advancedopen/cloud/SkyLkrKmx.h"

#include "libs/advancedopen/cloud/SkyLkrHttp.h"

#include "core/base/Base64.h"
#include "core/base/TextConv.h"
#include "core/base/UtcTime.h"
#include "core/base/XmlElement.h"
#include "core/io/XmlLiteHelper.h"
#include "VnFl.h"

#include <QtEndian>

namespace SkyLkr {

namespace {

// The caller must leave two bytes of room at that offset.
void PutLe16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t value)
{
    qToLittleEndian<quint16>(value, out.data() + at);
}

// Each value becomes two bytes, low byte first, e.g. 0x1234 becomes 34 12.
std::vector<std::uint8_t> LeBytes(const std::vector<std::uint16_t>& values)
{
    std::vector<std::uint8_t> bytes(values.size() * 2);
    for (std::size_t i = 0; i < values.size(); ++i)
        PutLe16(bytes, 2 * i, values[i]);
    return bytes;
}

QString Hex8(std::uint32_t value)
{
    // Eight upper-case hex digits, zero-padded, e.g. 0x1A2B gives "00001A2B".
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

XmlElement* Add(XmlElement& parent, const QString& name, const QString& text = QString())
{
    // The returned pointer is owned by the parent and is used to add attributes.
    return parent.AddChild(std::make_unique<XmlElement>(name, text));
}

// "ch" up to its "unix_time"; the caller adds the rest.
std::unique_ptr<XmlElement> MakeChHead(const KS6RINFOValue& info, const QString& tag, const QString& num,
                                       const QString& type, std::int64_t firstTime)
{
    auto ch = std::make_unique<XmlElement>(QStringLiteral("ch"));
    Add(*ch, QStringLiteral("serial"), Hex8(info.serial));
    Add(*ch, QStringLiteral("model"), info.model);
    XmlElement* name = Add(*ch, QStringLiteral("name"), info.deviceName);
    if (!tag.isEmpty())
        name->attributes[QStringLiteral("tag")] = tag;
    Add(*ch, QStringLiteral("num"), num);
    // Seconds become whole minutes, truncated toward zero, e.g. 5400 becomes 90.
    Add(*ch, QStringLiteral("time_diff"), QString::number(info.timeDiff / 60));
    Add(*ch, QStringLiteral("std_bias"), QStringLiteral("0"));
    Add(*ch, QStringLiteral("dst_bias"), QString::number(info.dstBias / 60));
    Add(*ch, QStringLiteral("time_zone"));
    Add(*ch, QStringLiteral("type"), type);
    Add(*ch, QStringLiteral("unix_time"), QString::number(static_cast<std::uint64_t>(firstTime)));
    return ch;
}

void AddChTail(XmlElement& ch, const QString& dataId, const QString& interval, std::size_t count,
               const std::vector<std::uint8_t>& data)
{
    Add(ch, QStringLiteral("data_id"), dataId);
    Add(ch, QStringLiteral("interval"), interval);
    Add(ch, QStringLiteral("count"), QString::number(count));
    Add(ch, QStringLiteral("data"), Base64EncodeToString(data));
    // These elements are written empty.
    for (const char* empty : {"upper_limit", "lower_limit", "scale_expr", "record_prop"})
        Add(ch, QString::fromLatin1(empty));
}

int Write(KS6DLDATAFile& file, const QString& author, const QString& name, const KS6RINFOValue& info,
          std::unique_ptr<XmlElement> ch)
{
    file.name = name;
    file.author = author;
    // Cleared first, so a failed write leaves no bytes.
    file.bytes.clear();
    const auto root = KS6DLDATAFile::MakeRootElement(file);
    root->AddChild(KS6DLDATAFile::MakeBaseElement(info));
    root->AddChild(std::move(ch));
    QByteArray image;
    const int result = XmlLiteHelper::WriteToMemory(*root, image, XmlWriteSettings{QStringLiteral("UTF-8"), 0});
    // The bytes are taken only when the writer reports 0.
    if (result == 0)
        file.bytes.assign(image.begin(), image.end());
    return result;
}

} // namespace

QString MakeDownloadFileName(const QString& groupName, const QString& deviceName, std::uint32_t serial,
                             std::int64_t timeDiff, std::int64_t startTime)
{
    QString name = groupName;
    if (!name.isEmpty())
        name += u'_';
    name += deviceName + u'(' + Hex8(serial) + u')';
    name += u'_';
    // Local start time is startTime plus timeDiff, as yyyymmdd-hhmmss with the zero-based month
    // shifted by one. If the time cannot be broken down, that part is left out and the name ends
    // in "_.kmx".
    if (const auto t = UtcTime::BreakDown(startTime + timeDiff))
        name += QString::asprintf("%4d%02d%02d-%02d%02d%02d", t->year, t->month + 1, t->day, t->hour,
                                  t->minute, t->second);
    return name + QStringLiteral(".kmx");
}

std::vector<HX4DLDATABlock> KmxImageBlocks(const HX4DLDATABlock& block)
{
    // Intervals that fit in 16 bits pass through as the one block.
    if (block.interval <= 0xFFFF)
        return {block};
    // The writer counts every earlier sample's time back from the last one by the interval: a
    // wider interval would be cut to its low 16 bits and shift them all.
    const std::size_t count = block.values1.size();
    std::vector<HX4DLDATABlock> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        HX4DLDATABlock& sample = samples[i];
        sample.filled = 1;
        // Each sample gets its own time, e.g. firstTime 1000 with interval 70000 gives 141000 for
        // i = 2. Numbers count back from the last, e.g. count 3 and lastNumber 10 give 8, 9 and
        // 10.
        sample.firstTime = sample.lastTime = block.firstTime + std::int64_t(block.interval) * std::int64_t(i);
        sample.lastNumber = static_cast<std::uint16_t>(block.lastNumber - (count - 1 - i));
        sample.values1 = {block.values1[i]};
        sample.values2 = {block.values2[i]};
    }
    return samples;
}

void VnFlTime::SetFromHX4RINFO(const HX4RINFOValue& info)
{
    // Minutes with the opposite sign, e.g. timeDiff 3600 becomes -60.
    m_bias = static_cast<int>(-info.timeDiff / 60);
    m_standardBias = 0;
    m_daylightBias = static_cast<int>(info.dstBias / 60);
    m_timeZoneName.clear();
}

void VnFlKS4hxUSB::Fill(const HX4RINFOValue& info, const HX4DLDATABlock& block)
{
    m_serial = info.serial;
    m_groupName = WideToAnsi(info.groupName);
    m_deviceName = WideToAnsi(info.deviceName);
    m_ch1Name = WideToAnsi(info.ch1Name);
    m_ch2Name = WideToAnsi(info.ch2Name);
    m_ch1UpperOn = info.ch1Upper.has_value();
    m_ch1LowerOn = info.ch1Lower.has_value();
    m_ch1Upper = info.ch1Upper.value_or(0);
    m_ch1Lower = info.ch1Lower.value_or(0);
    m_ch2UpperOn = info.ch2Upper.has_value();
    m_ch2LowerOn = info.ch2Lower.has_value();
    m_ch2Upper = info.ch2Upper.value_or(0);
    m_ch2Lower = info.ch2Lower.value_or(0);

    // Bits 17 to 23 of the serial select the layout: codes 29 to 31 use 128 bytes with fields at
    // 30, 31 and 108, the rest use 64 bytes with fields at 32, 33 and 10.
    const std::uint32_t model = info.serial >> 17 & 0x7F;
    const bool wide = model == 29 || model == 30 || model == 31;
    m_settings.assign(wide ? 128 : 64, 0);
    // Only the low 16 bits of the interval fit here, which is why KmxImageBlocks splits wider
    // intervals.
    PutLe16(m_settings, 0, static_cast<std::uint16_t>(block.interval));
    m_settings[wide ? 30 : 32] = static_cast<std::uint8_t>(info.ch1Kind);
    m_settings[wide ? 31 : 33] = static_cast<std::uint8_t>(info.ch2Kind);
    qToLittleEndian<quint32>(block.lastNumber, m_settings.data() + (wide ? 108 : 10));

    m_ch1 = LeBytes(block.values1);
    m_ch2 = LeBytes(block.values2);
    m_lastTime = block.lastTime;
}

VnOMemStream::VnOMemStream(const QString& fileName, const QString& author)
    : m_fileName(fileName), m_author(author)
{
    // Opened so the writer can both write and seek within the buffer.
    m_buffer.open(QIODevice::ReadWrite);
}

void HX4DLDATAFile::CreateKmxFile(const QString& author, HX4DLDATAFile& file, const QString& name,
                                  const HX4RINFOValue& info, const HX4DLDATABlock& block)
{
    file.name = name;
    file.bytes.clear();
    VnFlTime time;
    time.SetFromHX4RINFO(info);
    VnFlKS4hxUSB device;
    device.Fill(info, block);
    VnOMemStream stream(name, author);
    // A nonzero writer result throws with that result in the message, leaving the file's bytes
    // empty.
    if (const int d = VnFlCreateKmxRecordedDataKS4hxUSB(&stream, &time, &device); d != 0)
        throw varnel::WinHttp::Exception{varnel::WinHttp::kE_FAIL,
                                         QStringLiteral("HX4DLDATAFile::CreateKmxFile %1").arg(d)};
    file.bytes.assign(stream.Data().begin(), stream.Data().end());
}

std::unique_ptr<XmlElement> KS6DLDATAFile::MakeRootElement(const KS6DLDATAFile& file)
{
    auto root = std::make_unique<XmlElement>(QStringLiteral("file"));
    // Author and name attributes are written only when non-empty.
    if (!file.author.isEmpty())
        root->attributes[QStringLiteral("author")] = file.author;
    root->attributes[QStringLiteral("format")] = QStringLiteral("recorded_data");
    if (!file.name.isEmpty())
        root->attributes[QStringLiteral("name")] = file.name;
    root->attributes[QStringLiteral("version")] = QStringLiteral("1.24");
    return root;
}

std::unique_ptr<XmlElement> KS6DLDATAFile::MakeBaseElement(const KS6RINFOValue& info)
{
    auto base = std::make_unique<XmlElement>(QStringLiteral("base"));
    Add(*base, QStringLiteral("serial"), Hex8(info.serial));
    Add(*base, QStringLiteral("model"), info.model);
    Add(*base, QStringLiteral("name"), info.deviceName);
    return base;
}

std::unique_ptr<XmlElement> KS6DLDATAFile::MakeChElement(const KS6RINFOValue& info, const KS6DLDATABlock& block)
{
    auto ch = MakeChHead(info, info.chTag, QStringLiteral("1"), QString::number(info.kindCode), block.firstTime);
    // The data id carries only the low 16 bits of the last data number.
    AddChTail(*ch, QString::number(block.lastNumber & 0xFFFF), QString::number(block.interval),
              block.values1.size(), LeBytes(block.values1));
    return ch;
}

std::unique_ptr<XmlElement> KS6DLDATAFile::MakeMonitorChElement(const KS6RINFOValue& info,
                                                                const KS6DLDATAMonitor& monitor)
{
    auto ch = MakeChHead(info, info.monitorTag, QStringLiteral("2"), QStringLiteral("269"), monitor.firstTime);
    // Ten bytes per item: an 8-byte little-endian time followed by the 2-byte first value, e.g. 3
    // items take 30 bytes.
    std::vector<std::uint8_t> data(monitor.items.size() * 10);
    std::uint8_t* at = data.data();
    for (const auto& item : monitor.items) {
        qToLittleEndian<qint64>(item.time, at);
        qToLittleEndian<quint16>(item.value1, at + 8);
        at += 10;
    }
    // Monitor channels leave data id and interval empty.
    AddChTail(*ch, QString(), QString(), monitor.items.size(), data);
    return ch;
}

int KS6DLDATAFile::WriteKmx(KS6DLDATAFile& file, const QString& author, const QString& name,
                            const KS6RINFOValue& info, const KS6DLDATABlock& block)
{
    // Returns the writer's result; 0 means the file's bytes were filled.
    return Write(file, author, name, info, MakeChElement(info, block));
}

int KS6DLDATAFile::WriteKmx(KS6DLDATAFile& file, const QString& author, const QString& name,
                            const KS6RINFOValue& info, const KS6DLDATAMonitor& monitor)
{
    return Write(file, author, name, info, MakeMonitorChElement(info, monitor));
}

} // namespace SkyLkr
