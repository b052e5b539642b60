#include "core/io/XmlLiteHelper.h"

#include "core/base/TextConv.h"
#include "core/base/XmlElement.h"
#include "core/io/SaveFile.h"
#include "core/io/XmlTextEncoding.h"

#include <QFile>
#include <QXmlStreamWriter>

#include <utility>
#include <vector>

namespace {

[[noreturn]] void FailElement(int code, const XmlElement& element)
{
    throw XmlLiteHelperException(code, 0, WideToAnsiFromCString(XmlElementPath(element)));
}

// The document text of one tree, before encoding.
class DocumentText {
public:
    DocumentText(const XmlWriteSettings& settings, XmlEncoding encoding, int declarationCode)
        : m_encoding(encoding)
    {
        static const char* const standalone[] = {"", " standalone=\"yes\"", " standalone=\"no\""};
        if (settings.standalone < 0 || settings.standalone > 2)
            throw XmlLiteHelperException(declarationCode, 0);
        // Qt's writer names no encoding when it writes into a string: the declaration is ours.
        m_text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"%2?>")
                     .arg(settings.encoding.toHtmlEscaped(), QLatin1String(standalone[settings.standalone]));
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(2);
    }

    // Writes the tree without recursion: documents read from outside may nest deeply.
    void Write(const XmlElement& root)
    {
        struct Open {
            const XmlElement* element;
            std::size_t next;
        };
        std::vector<Open> open;
        auto enter = [&](const XmlElement& element) {
            Start(element);
            if (element.children.empty())
                Leaf(element);
            else
                open.push_back({&element, 0});
        };
        enter(root);
        while (!open.empty()) {
            Open& top = open.back();
            if (top.next < top.element->children.size()) {
                enter(*top.element->children[top.next++]);
            } else {
                m_xml.writeEndElement();
                open.pop_back();
            }
        }
        m_xml.writeEndDocument();
    }

    QByteArray Encoded() const { return EncodeXmlText(m_text, m_encoding); }

private:
    void Start(const XmlElement& element)
    {
        if (!IsXmlName(element.name, m_encoding))
            FailElement(kXmlWriteStartTag, element);
        m_xml.writeStartElement(element.name);
        const QString inherited = element.parent ? element.parent->namespaceUri : QString();
        if (!element.namespaceUri.isEmpty() && element.namespaceUri != inherited
            && element.attributes.count(QStringLiteral("xmlns")) == 0) {
            if (!IsXmlText(element.namespaceUri))
                FailElement(kXmlWriteStartTag, element);
            m_xml.writeAttribute(QStringLiteral("xmlns"), element.namespaceUri);
        }
        for (const auto& [name, value] : element.attributes) {
            if (!IsXmlName(name, m_encoding) || !IsXmlText(value)) {
                const QString path = XmlElementPath(element) + QStringLiteral(" Attribute(%1=%2)").arg(name, value);
                throw XmlLiteHelperException(kXmlWriteAttribute, 0, WideToAnsiFromCString(path));
            }
            m_xml.writeAttribute(name, value);
        }
    }

    // The text and the end tag of an element without children.
    void Leaf(const XmlElement& element)
    {
        if (!IsXmlText(element.text))
            FailElement(kXmlWriteText, element);
        // An empty text still closes the start tag, so that the end tag stands apart. A reader
        // turns a carriage return into a line feed: it is written as a reference.
        const QList<QStringView> lines = QStringView(element.text).split(u'\r');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                m_xml.writeEntityReference(QStringLiteral("#13"));
            m_xml.writeCharacters(lines[i].toString());
        }
        m_xml.writeEndElement();
    }

    XmlEncoding m_encoding;
    QString m_text;
    QXmlStreamWriter m_xml{&m_text};
};

// The encoded document, or throws the failing step's exception; `encodingCode` and
// `declarationCode` are the form's codes of those steps.
QByteArray EncodeDocument(const XmlElement& root, const XmlWriteSettings& settings, int encodingCode,
                          int declarationCode)
{
    XmlEncoding encoding = XmlEncoding::Utf8;
    if (!XmlEncodingFromName(settings.encoding, encoding))
        throw XmlLiteHelperException(encodingCode, 0);
    DocumentText document(settings, encoding, declarationCode);
    document.Write(root);
    return document.Encoded();
}

}  // namespace

namespace XmlLiteHelper {

int WriteToFile(const XmlElement& root, const QString& path, const XmlWriteSettings& settings)
{
    if (path.isEmpty())
        return kXmlWriteNoPath;
    try {
        CheckedSaveFile file(path);
        if (!file.Open())
            throw XmlLiteHelperException(kXmlWriteOpenFile, 0);
        const QByteArray bytes = EncodeDocument(root, settings, kXmlWriteEncoding, kXmlWriteDeclaration);
        if (!file.Write(bytes) || !file.Commit())
            throw XmlLiteHelperException(kXmlWriteFlush, 0);
    } catch (const XmlLiteHelperException& e) {
        return e.code;
    }
    return 0;
}

int WriteToMemory(const XmlElement& root, QByteArray& output, const XmlWriteSettings& settings)
{
    try {
        output = EncodeDocument(root, settings, kXmlMemoryEncoding, kXmlMemoryDeclaration);
    } catch (const XmlLiteHelperException& e) {
        return e.code;
    }
    return 0;
}

int ReadFromFile(const QString& path, XmlElement& root)
{
    if (path.isEmpty())
        return kXmlReadNoPath;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return kXmlReadOpenFile;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return kXmlReadOpenFile;
    // A file may be empty: the reader still gets a (non-null) pointer.
    return XmlLiteReadTree(bytes.constData(), static_cast<std::size_t>(bytes.size()), root);
}

int ReadFromMemory(const void* data, std::size_t count, XmlElement& root)
{
    return XmlLiteReadTree(data, count, root);
}

}  // namespace XmlLiteHelper
