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

// Builds the tree from the reader's nodes. A run of character data (entity references already
// replaced) is one text node; a run of white space only is skipped, and so are CDATA sections,
// comments and processing instructions. A text node replaces the text of the innermost open
// element, so of several runs split by child elements the last stays.
void XmlLiteReadElements(QXmlStreamReader& reader, XmlElement& root)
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
            XmlElement* element = &root;
            if (!open.empty())
                element = open.back()->AddChild(std::make_unique<XmlElement>());
            element->name = reader.name().toString();
            element->attributes.clear();
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element->attributes.insert_or_assign(attribute.name().toString(), attribute.value().toString());
            open.push_back(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.empty())
                open.pop_back();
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

}  // namespace

int XmlLiteReadTree(const void* data, std::size_t size, XmlElement& root)
{
    root.Clear();
    if (data == nullptr)
        return kXmlNoData;
    if (size == 0)
        return 0;
    try {
        // The reader decodes by the byte-order mark or the declaration's encoding name.
        QXmlStreamReader reader(
            QByteArray::fromRawData(static_cast<const char*>(data), static_cast<qsizetype>(size)));
        reader.setNamespaceProcessing(false);
        XmlLiteReadElements(reader, root);
    } catch (const XmlLiteHelperException& e) {
        return e.code;
    }
    return 0;
}
