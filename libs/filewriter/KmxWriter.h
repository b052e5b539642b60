#pragma once

#include "core/io/XmlTextEncoding.h"

#include <QString>
#include <QXmlStreamWriter>

#include <cstdint>
#include <memory>

class CheckedSaveFile;
class QIODevice;

namespace vnfl {

// Writing steps; a failing step throws VNFL_Exception {kCategoryWriter, step}.
enum WriterStep : std::int32_t {
    kStepOpenFile = 2,        // the file (its temporary file) cannot be created
    kStepOutputEncoding = 3,  // unknown encoding name, or no stream
    kStepSetOutput = 4,       // the stream is not open for writing
    kStepFileStart = 20,
    kStepFileFormat = 21,
    kStepFileVersion = 22,
    kStepFileName = 23,
    kStepFileAuthor = 24,
    kStepEndDocument = 30,
    kStepFlush = 31,          // writing the document out, or renaming the file, failed
    kStepBaseStart = 40,
    kStepBaseSerial = 41,
    kStepBaseModel = 42,
    kStepBaseName = 43,
    kStepBaseEnd = 44,
    kStepChStart = 50,
    kStepChSerial = 51,
    kStepChModel = 52,
    kStepChName = 53,
    kStepChNum = 54,
    kStepChTimeDiff = 55,
    kStepChStdBias = 56,
    kStepChDstBias = 57,
    kStepChTimeZone = 58,
    kStepChType = 59,
    kStepChUnixTime = 60,
    kStepChDataId = 61,
    kStepChInterval = 62,
    kStepChCount = 63,
    kStepChData = 64,
    kStepChUpperLimit = 65,
    kStepChLowerLimit = 66,
    kStepChScaleExpr = 67,
    kStepChRecordProp = 68,
    kStepChEnd = 69,
    kStepTagNameStart = 70,
    kStepTagNameTag = 71,
    kStepTagNameText = 72,
    kStepTagNameEnd = 73,
    kStepGroupStart = 100,
    kStepGroupName = 101,
    kStepGroupEnd = 102,
};

// The output of one .kmx document: an indented XML text built in memory, encoded and handed to a
// file or a stream only by Finish, so that a failure before it leaves no partial output. The XML
// declaration names the caller's encoding text as given.
class KmxWriter {
public:
    // Path form: prepares a temporary file beside `path` that Finish renames over it.
    KmxWriter(const QString& path, const QString& encoding);
    // Stream form: Finish writes the document at the device's current position.
    KmxWriter(QIODevice* stream, const QString& encoding);
    ~KmxWriter();

    KmxWriter(const KmxWriter&) = delete;
    KmxWriter& operator=(const KmxWriter&) = delete;

    QXmlStreamWriter& Xml() { return *m_xml; }

    // Throws the step's failure when the step wrote a character that XML does not allow: one the
    // XML writer refused, or a surrogate outside a pair, which that writer lets through (no
    // encoding can write it). The writer stays failed.
    void Check(WriterStep step);
    // Writes a whole element with a text, then checks the step.
    void TextElement(const QString& name, const QString& text, WriterStep step);

    // Ends the document (closing every open element), encodes it and writes it out.
    void Finish();

private:
    void StartText(const QString& encodingName);

    std::unique_ptr<CheckedSaveFile> m_file;
    QIODevice* m_stream = nullptr;
    XmlEncoding m_encoding = XmlEncoding::Utf8;
    QString m_text;                          // the document so far
    qsizetype m_checked = 0;                 // the length of m_text at the last passed check
    std::unique_ptr<QXmlStreamWriter> m_xml;  // writes into m_text
};

}  // namespace vnfl
