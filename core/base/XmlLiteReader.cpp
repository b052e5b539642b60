#include "core/base/XmlLiteReader.h"

#include "core/base/XmlElement.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>
#include <vector>

using VnGraphFileLib::FileStuff::XmlLiteHelperException;

namespace {

bool IsXmlSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r';
}

// Builds the elements from the reader's nodes. A run of character data (entity references already
// replaced) is one text node; a run of white space only is skipped, and so are CDATA sections,
// comments and processing instructions. A text node replaces the text of the innermost open
// element, so of several runs split by child elements the last stays.
void XmlLiteReadElements(QXmlStreamReader& reader, XmlLiteTreeSink& sink)
{
    std::vector<XmlElement*> open;
    QString run;
    bool inRun = false;
    auto endRun = [&] {
        if (inRun && !open.empty() && !std::all_of(run.cbegin(), run.cend(), IsXmlSpace))
            open.back()->text = run;
        run.clear();
        inRun = false;
    };

    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Characters && !reader.isCDATA()) {
            run += reader.text();
            inRun = true;
            continue;
        }
        endRun();
        switch (token) {
        case QXmlStreamReader::StartElement: {
            XmlElement& element = sink.NewElement(open.empty() ? nullptr : open.back());
            element.name = reader.name().toString();
            element.attributes.clear();
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element.attributes.insert_or_assign(attribute.name().toString(), attribute.value().toString());
            open.push_back(&element);
            sink.ElementStarted(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.empty()) {
                XmlElement& element = *open.back();
                open.pop_back();
                sink.ElementEnded(element);
            }
            break;
        case QXmlStreamReader::DTD:
            throw XmlLiteHelperException(kXmlDocumentTypeDeclared, 0);
        default:
            break;
        }
    }
    endRun();
    if (reader.hasError())
        throw XmlLiteHelperException(kXmlNotWellFormed, 0);
}

// The sink of XmlLiteReadTree: the document element is the given root.
class TreeBuilder : public XmlLiteTreeSink {
public:
    explicit TreeBuilder(XmlElement& root) : m_root(root) {}

    XmlElement& NewElement(XmlElement* parent) override
    {
        return parent ? *parent->AddChild(std::make_unique<XmlElement>()) : m_root;
    }

private:
    XmlElement& m_root;
};

}  // namespace

int XmlLiteWalkTree(const void* data, std::size_t size, XmlLiteTreeSink& sink)
{
    if (data == nullptr)
        return kXmlNoData;
    if (size == 0)
        return 0;
    try {
        // The reader decodes by the byte-order mark or the declaration's encoding name.
        QXmlStreamReader reader(
            QByteArray::fromRawData(static_cast<const char*>(data), static_cast<qsizetype>(size)));
        reader.setNamespaceProcessing(false);
        XmlLiteReadElements(reader, sink);
    } catch (const XmlLiteHelperException& e) {
        return e.code;
    }
    return 0;
}

int XmlLiteReadTree(const void* data, std::size_t size, XmlElement& root)
{
    root.Clear();
    TreeBuilder builder(root);
    return XmlLiteWalkTree(data, size, builder);
}
