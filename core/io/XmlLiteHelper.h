#pragma once

#include "core/base/XmlLiteReader.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

struct XmlElement;

using XmlLiteHelperException = VnGraphFileLib::FileStuff::XmlLiteHelperException;

// What the writing operations take.
struct XmlWriteSettings {
    QString encoding = QStringLiteral("UTF-8");  // a name XmlEncodingFromName knows
    int standalone = 0;  // the declaration's standalone part: 0 none, 1 "yes", 2 "no"
};

// Result codes of the writing operations (0 = success). Besides these, the reading operations
// answer the codes of XmlLiteReadTree (4800 not well-formed, 4810 a document type declaration,
// 6001 no data). Codes of the system's COM set-up steps are kept for the table and never produced.
enum XmlLiteHelperCode : int {
    kXmlWriteNoPath = 1000,
    kXmlWriteCreateWriter = 1010,
    kXmlWriteOpenFile = 1020,       // the file (its temporary file beside it) cannot be created
    kXmlWriteEncoding = 1030,       // unknown encoding name
    kXmlWriteSetOutput = 1040,
    kXmlWriteCreateMultiLanguage = 1050,
    kXmlWriteSetMultiLanguage = 1060,
    kXmlWriteIndent = 1070,
    kXmlWriteDeclaration = 1080,    // a standalone value other than 0, 1 and 2
    kXmlWriteEndDocument = 1090,
    kXmlWriteFlush = 1100,          // writing the file out or renaming it over the target failed

    kXmlWriteStartTag = 2000,       // an element name XML (or the encoding) cannot carry
    kXmlWriteAttribute = 2010,      // an attribute name or value XML cannot carry
    kXmlWriteText = 2020,           // a text with a character XML cannot carry
    kXmlWriteEndTag = 2030,

    kXmlReadNoPath = 3000,
    kXmlReadCreateReader = 3010,
    kXmlReadOpenFile = 3020,        // the file cannot be opened or read
    kXmlReadSetInput = 3030,
    kXmlReadCreateMultiLanguage = 3040,
    kXmlReadSetMultiLanguage = 3050,

    kXmlMemoryCreateWriter = 5010,
    kXmlMemoryCreateStream = 5020,
    kXmlMemoryEncoding = 5030,      // unknown encoding name
    kXmlMemorySetOutput = 5040,
    kXmlMemoryCreateMultiLanguage = 5050,
    kXmlMemorySetMultiLanguage = 5060,
    kXmlMemoryIndent = 5070,
    kXmlMemoryDeclaration = 5080,   // a standalone value other than 0, 1 and 2
    kXmlMemoryEndDocument = 5090,
    kXmlMemoryFlush = 5100,
    kXmlMemoryRewind = 5110,
    kXmlMemoryCopyOut = 5114,
};

// An XML document to and from the element tree. No operation throws for an XML failure: each
// answers 0 or one of the codes above. Any thread may call them; calls share nothing.
//
// Writing: the declaration (version 1.0, the settings' encoding name as given, the standalone
// part), then the root and its subtree indented by two spaces: attributes in the map's (name)
// order; an element without children gets its text and a separate end tag (never self-closing),
// an element with children gets its children and no text; carriage returns in texts are written
// as character references, so that a reader gives them back. A namespace text that differs from
// the parent's is written as the element's "xmlns" attribute.
namespace XmlLiteHelper {

// Writes the document to a temporary file beside `path` and renames it over the target, so that
// a failure leaves an existing file as it was. 1000 empty path, 1020, 1030, 1080, 2000 to 2020,
// 1100.
int WriteToFile(const XmlElement& root, const QString& path, const XmlWriteSettings& settings = {});

// The encoded document into `output` (replaced on success only). 5030, 5080, 2000 to 2020.
int WriteToMemory(const XmlElement& root, QByteArray& output, const XmlWriteSettings& settings = {});

// Reads the file into `root` as XmlLiteReadTree does. 3000 empty path and 3020 leave the root
// untouched.
int ReadFromFile(const QString& path, XmlElement& root);

// XmlLiteReadTree: the root is emptied first; a count of 0 answers 0, null data 6001.
int ReadFromMemory(const void* data, std::size_t count, XmlElement& root);

}  // namespace XmlLiteHelper
