#include "libs/filewriter/KmxWriter.h"

#include "core/io/SaveFile.h"
#include "libs/filewriter/VNFL_Exception.h"

#include <QFileDevice>

namespace vnfl {
namespace {

[[noreturn]] void Fail(WriterStep step)
{
    throw VNFL_Exception{kCategoryWriter, step};
}

}  // namespace

KmxWriter::KmxWriter(const QString& path, const QString& encoding)
{
    m_file = std::make_unique<CheckedSaveFile>(path);
    if (path.isEmpty() || !m_file->Open())
        Fail(kStepOpenFile);
    if (!XmlEncodingFromName(encoding, m_encoding))
        Fail(kStepOutputEncoding);
    StartText(encoding);
}

KmxWriter::KmxWriter(QIODevice* stream, const QString& encoding) : m_stream(stream)
{
    if (stream == nullptr || !XmlEncodingFromName(encoding, m_encoding))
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

void KmxWriter::Check(WriterStep step)
{
    // Only the markup and texts written since the last check are looked at.
    if (m_xml->hasError() || !IsXmlText(QStringView(m_text).sliced(m_checked)))
        Fail(step);
    m_checked = m_text.size();
}

void KmxWriter::TextElement(const QString& name, const QString& text, WriterStep step)
{
    m_xml->writeTextElement(name, text);
    Check(step);
}

void KmxWriter::Finish()
{
    m_xml->writeEndDocument();
    Check(kStepEndDocument);
    const QByteArray bytes = EncodeXmlText(m_text, m_encoding);
    if (m_file) {
        if (!m_file->Write(bytes) || !m_file->Commit())
            Fail(kStepFlush);
        return;
    }
    if (m_stream->write(bytes) != bytes.size())
        Fail(kStepFlush);
    if (auto* file = qobject_cast<QFileDevice*>(m_stream); file != nullptr && !file->flush())
        Fail(kStepFlush);
}

}  // namespace vnfl
