/*
 * Writes the parts of a .kmx document through a KmxWriter: the root file element, the base and
 * group elements, and one ch element per record of a KmxChRecordSet. Each write is followed by a
 * Check with its own step code, so the first rejected text throws with that step. The root is left
 * open; the caller writes base, group and ch inside it and ends the document with the writer's
 * Finish. WriteKmxCh works out the set-wide texts once before its loop, then turns each record's
 * fields into element texts.
 */
#include "libs/filewriter/KmxDocument.h"

#include "core/base/TextConv.h"
#include "libs/filewriter/KmxChRecordSet.h"
#include "libs/filewriter/KmxText.h"
#include "libs/filewriter/KmxWriter.h"
#include "libs/filewriter/ModelNameTable.h"

#include <algorithm>

namespace vnfl {
namespace {

// In the Plain form of a decibel-variant set, every channel is written with this type instead of
// the record's own.
constexpr std::int32_t kTypeDecibel = 154;

// Cumulative types: one entry per record, no data id or interval of their own.
bool HasNoDataId(std::int32_t type)
{
    return type == 329 || type == 341;
}

// These types write an empty interval element; 329 and 341 also write an empty data_id.
bool HasNoInterval(std::int32_t type)
{
    return type == 329 || type == 333 || type == 334 || type == 341;
}

// Model codes whose loggers store their scale texts in UTF-8.
bool ScaleIsUtf8(std::int32_t modelCode)
{
    return modelCode == 64 || modelCode == 65 || modelCode == 66 || modelCode == 258 || modelCode == 259;
}

// Minus a bias, wrapping at the 32-bit limits as the device's own arithmetic does.
std::int32_t Negated(std::int32_t value)
{
    // Negating in unsigned arithmetic avoids signed overflow, so INT32_MIN comes back as itself;
    // e.g. a bias of -540 gives 540.
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value));
}

QString LimitText(std::int32_t on, std::uint16_t raw)
{
    // A limit that is not in use still writes its element, with empty text.
    return on != 0 ? FormatInt(raw) : QString();
}

}  // namespace

void WriteKmxRoot(KmxWriter& writer, const QString& version, const QString& fileName, const QString& author)
{
    QXmlStreamWriter& xml = writer.Xml();
    xml.writeStartElement(QStringLiteral("file"));
    writer.Check(kStepFileStart);
    xml.writeAttribute(QStringLiteral("format"), QStringLiteral("recorded_data"));
    writer.Check(kStepFileFormat);
    xml.writeAttribute(QStringLiteral("version"), version);
    writer.Check(kStepFileVersion);
    // Both separator kinds are searched; e.g. "C:\data/a.kmx" gives positions 2 and 7, so the name
    // is "a.kmx". A plain "a.kmx" has no separator and writes no name attribute.
    const qsizetype separator = std::max(fileName.lastIndexOf(u'\\'), fileName.lastIndexOf(u'/'));
    const QString name = separator < 0 ? QString() : fileName.mid(separator + 1);
    if (!name.isEmpty()) {
        xml.writeAttribute(QStringLiteral("name"), name);
        writer.Check(kStepFileName);
    }
    if (!author.isEmpty()) {
        xml.writeAttribute(QStringLiteral("author"), author);
        writer.Check(kStepFileAuthor);
    }
}

void WriteKmxBase(KmxWriter& writer, std::uint32_t serial, const QString& name)
{
    writer.Xml().writeStartElement(QStringLiteral("base"));
    writer.Check(kStepBaseStart);
    writer.TextElement(QStringLiteral("serial"), FormatHex8(serial), kStepBaseSerial);
    writer.TextElement(QStringLiteral("model"), GetModelName(serial, 0), kStepBaseModel);
    writer.TextElement(QStringLiteral("name"), name, kStepBaseName);
    writer.Xml().writeEndElement();
    writer.Check(kStepBaseEnd);
}

void WriteKmxGroup(KmxWriter& writer, const QString& groupName)
{
    writer.Xml().writeStartElement(QStringLiteral("group"));
    writer.Check(kStepGroupStart);
    writer.TextElement(QStringLiteral("name"), groupName, kStepGroupName);
    writer.Xml().writeEndElement();
    writer.Check(kStepGroupEnd);
}

int WriteKmxCh(KmxWriter& writer, const KmxChRecordSet& set, KmxChForm form)
{
    QXmlStreamWriter& xml = writer.Xml();
    const QString serial = FormatHex8(set.serial);
    const QString model = GetChModelText(set);
    const bool decibel = form == KmxChForm::Plain && IsDecibelVariant(set);
    // These texts are the same for every channel, so they are computed once; each is the negation
    // of a time-zone bias.
    const QString timeDiff = FormatInt(Negated(set.time.GetBias()));
    const QString stdBias = FormatInt(Negated(set.time.GetStandardBias()));
    const QString dstBias = FormatInt(Negated(set.time.GetDaylightBias()));
    const QString timeZone = set.time.GetTimeZoneName();
    const unsigned int scaleCodePage = ScaleIsUtf8(set.model_code) ? CP_UTF8 : CP_ACP;

    const int records = static_cast<int>(set.records.size());
    for (int i = 0; i < records; ++i) {
        const KmxChRecord& record = set.records[static_cast<std::size_t>(i)];
        // A skipped record still advances i, so num keeps each record's position: if only records
        // 0 and 2 hold data, their ch elements are numbered 1 and 3.
        if (record.data.empty())
            continue;
        xml.writeStartElement(QStringLiteral("ch"));
        writer.Check(kStepChStart);
        writer.TextElement(QStringLiteral("serial"), serial, kStepChSerial);
        writer.TextElement(QStringLiteral("model"), model, kStepChModel);
        if (form == KmxChForm::Plain) {
            writer.TextElement(QStringLiteral("name"), set.name, kStepChName);
        } else {
            // Tagged form: name gets an optional tag attribute and the logger name as its text,
            // and each is checked as its own step.
            xml.writeStartElement(QStringLiteral("name"));
            writer.Check(kStepTagNameStart);
            if (!record.tag.empty()) {
                xml.writeAttribute(QStringLiteral("tag"), AnsiToWide(record.tag));
                writer.Check(kStepTagNameTag);
            }
            xml.writeCharacters(set.name);
            writer.Check(kStepTagNameText);
            xml.writeEndElement();
            writer.Check(kStepTagNameEnd);
        }
        writer.TextElement(QStringLiteral("num"), FormatUInt(static_cast<std::uint32_t>(i) + 1), kStepChNum);
        writer.TextElement(QStringLiteral("time_diff"), timeDiff, kStepChTimeDiff);
        writer.TextElement(QStringLiteral("std_bias"), stdBias, kStepChStdBias);
        writer.TextElement(QStringLiteral("dst_bias"), dstBias, kStepChDstBias);
        writer.TextElement(QStringLiteral("time_zone"), timeZone, kStepChTimeZone);
        writer.TextElement(QStringLiteral("type"), FormatInt(decibel ? kTypeDecibel : record.type), kStepChType);
        writer.TextElement(QStringLiteral("unix_time"), FormatUInt64(record.unix_time), kStepChUnixTime);
        // The element is always written; for types without a data id its text is empty.
        writer.TextElement(QStringLiteral("data_id"), HasNoDataId(record.type) ? QString() : FormatInt(record.data_id),
                           kStepChDataId);
        writer.TextElement(QStringLiteral("interval"), HasNoInterval(record.type) ? QString() : FormatInt(set.interval),
                           kStepChInterval);
        writer.TextElement(QStringLiteral("count"), FormatInt(record.count), kStepChCount);
        writer.TextElement(QStringLiteral("data"), Base64Text(record.data), kStepChData);
        writer.TextElement(QStringLiteral("upper_limit"), LimitText(record.upper_on, record.upper_limit), kStepChUpperLimit);
        writer.TextElement(QStringLiteral("lower_limit"), LimitText(record.lower_on, record.lower_limit), kStepChLowerLimit);
        writer.TextElement(QStringLiteral("scale_expr"), CodePageToWide(record.scale, scaleCodePage), kStepChScaleExpr);
        writer.TextElement(QStringLiteral("record_prop"), Base64Text(record.record_prop), kStepChRecordProp);
        xml.writeEndElement();
        writer.Check(kStepChEnd);
    }
    // Counts all records, including those skipped for having no data.
    return records;
}

}  // namespace vnfl
