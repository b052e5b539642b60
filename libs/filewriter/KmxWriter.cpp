#include "libs/filewriter/KmxWriter.h"

#include "core/base/Cp932.h"
#include "libs/filewriter/VNFL_Exception.h"

#include <QFileDevice>
#include <QSaveFile>
#include <QStringEncoder>

namespace vnfl {
namespace {

[[noreturn]] void Fail(WriterStep step)
{
    throw VNFL_Exception{kCategoryWriter, step};
}

// CP932 bytes of the document; a character that CP932 lacks becomes a character reference, which
// XML allows wherever such a character can stand in our documents (texts and attribute values).
QByteArray EncodeCp932(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            out.append(static_cast<char>(c.unicode()));
            ++i;
            continue;
        }
        const qsizetype units = c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QStringView one(text.constData() + i, units);
        const QByteArray bytes = vg::cp932::Encode(one);
        if (bytes == "?") {
            const char32_t code = units == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : c.unicode();
            out.append("&#").append(QByteArray::number(static_cast<quint32>(code))).append(';');
        } else {
            out.append(bytes);
        }
        i += units;
    }
    return out;
}

}  // namespace

bool KmxEncodingFromName(const QString& name, KmxEncoding& encoding)
{
    const QString lower = name.toLower();
    if (lower == u"utf-8")
        encoding = KmxEncoding::Utf8;
    else if (lower == u"utf-16")
        encoding = KmxEncoding::Utf16;
    else if (lower == u"shift_jis" || lower == u"windows-31j" || lower == u"cp932")
        encoding = KmxEncoding::ShiftJis;
    else
        return false;
    return true;
}

KmxWriter::KmxWriter(const QString& path, const QString& encoding)
{
    m_file = std::make_unique<QSaveFile>(path);
    if (path.isEmpty() || !m_file->open(QIODevice::WriteOnly))
        Fail(kStepOpenFile);
    if (!KmxEncodingFromName(encoding, m_encoding))
        Fail(kStepOutputEncoding);
    StartText(encoding);
}

KmxWriter::KmxWriter(QIODevice* stream, const QString& encoding) : m_stream(stream)
{
    if (stream == nullptr || !KmxEncodingFromName(encoding, m_encoding))
        Fail(kStepOutputEncoding);
    if (!stream->isOpen() || !stream->isWritable())
        Fail(kStepSetOutput);
    StartText(encoding);
}

// The temporary file of an unfinished path form is removed here, the target left as it was.
KmxWriter::~KmxWriter() = default;

void KmxWriter::StartText(const QString& encodingName)
{
    // Qt's writer names no encoding when it writes into a string: the declaration is ours.
    m_text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(encodingName.toHtmlEscaped());
    m_xml = std::make_unique<QXmlStreamWriter>(&m_text);
    m_xml->setAutoFormatting(true);
    m_xml->setAutoFormattingIndent(2);
}

void KmxWriter::Check(WriterStep step) const
{
    if (m_xml->hasError())
        Fail(step);
}

void KmxWriter::TextElement(const QString& name, const QString& text, WriterStep step)
{
    m_xml->writeTextElement(name, text);
    Check(step);
}

QByteArray KmxWriter::Encode() const
{
    switch (m_encoding) {
    case KmxEncoding::Utf8:
        return QStringEncoder(QStringEncoder::Utf8).encode(m_text);
    case KmxEncoding::Utf16:
        return QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom).encode(m_text);
    case KmxEncoding::ShiftJis:
        return EncodeCp932(m_text);
    }
    return {};
}

void KmxWriter::Finish()
{
    m_xml->writeEndDocument();
    Check(kStepEndDocument);
    const QByteArray bytes = Encode();
    if (m_file) {
        if (m_file->write(bytes) != bytes.size() || !m_file->commit())
            Fail(kStepFlush);
        return;
    }
    if (m_stream->write(bytes) != bytes.size())
        Fail(kStepFlush);
    if (auto* file = qobject_cast<QFileDevice*>(m_stream); file != nullptr && !file->flush())
        Fail(kStepFlush);
}

}  // namespace vnfl
