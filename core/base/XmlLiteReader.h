#pragma once

#include <stdexcept>
#include <string>

#include <cstddef>

struct XmlElement;

namespace VnGraphFileLib::FileStuff {

// The failure of one step of the XML reading and writing operations; never leaves them (turned into
// their result code). The message is "XmlLiteHelperException" for the whole document, or names the
// element (and attribute) whose step failed.
class XmlLiteHelperException : public std::runtime_error {
public:
    XmlLiteHelperException(int code, int hresult, const std::string& message = "XmlLiteHelperException")
        : std::runtime_error(message), code(code), hresult(hresult) {}

    int code = 0;     // number of the failing step (the operation's result code)
    int hresult = 0;  // result of the failing system call; 0 for the element steps
};

}  // namespace VnGraphFileLib::FileStuff

// Result codes of XmlLiteReadTree (0 = success).
enum XmlLiteReadCode : int {
    kXmlReadElementName = 4200,
    kXmlReadFirstAttribute = 4400,
    kXmlReadAttributeName = 4410,
    kXmlReadAttributeValue = 4420,
    kXmlReadText = 4600,
    kXmlNotWellFormed = 4800,        // syntax error or truncated document; the tree keeps what was read
    kXmlDocumentTypeDeclared = 4810, // a DTD is never accepted (no entity is expanded)
    kXmlNoData = 6001,
    // Steps of the system's COM set-up; kept for the table, never produced here.
    kXmlComInit = 6005,
    kXmlCreateReader = 6010,
    kXmlCreateStream = 6020,
    kXmlWriteStream = 6025,
    kXmlSeekStream = 6027,
    kXmlSetInput = 6030,
    kXmlCreateMultiLanguage = 6040,
    kXmlSetMultiLanguage = 6050,
};

// Receives the elements of XmlLiteWalkTree in document order.
class XmlLiteTreeSink {
public:
    virtual ~XmlLiteTreeSink() = default;

    // The element that a start tag opens: a new child of `parent`, or the document element when
    // `parent` is null. The walk then sets its name and attributes and calls ElementStarted; its
    // text and children follow until ElementEnded.
    virtual XmlElement& NewElement(XmlElement* parent) = 0;
    virtual void ElementStarted(XmlElement&) {}
    // At the element's end tag (at once for an empty element): name, attributes, text and every
    // descendant are complete.
    virtual void ElementEnded(XmlElement&) {}
};

// Walks `size` bytes of XML text, building the elements the sink hands out and reporting their
// starts and ends; the reading rules and results are those of XmlLiteReadTree. Exceptions of the
// sink pass through.
int XmlLiteWalkTree(const void* data, std::size_t size, XmlLiteTreeSink& sink);

// Parses `size` bytes of XML text into `root` (cleared first). The encoding comes from the
// byte-order mark or the XML declaration (UTF-8 when neither names one); Shift_JIS and the
// other encodings the text codecs know are read. Element and attribute names are local names;
// namespace declarations are ordinary attributes. Whitespace-only text, CDATA, comments and
// processing instructions are skipped; of several text runs of one element the last stays.
// Returns 0 on success and for size 0 (root left cleared), 6001 for null data, 4800 for text
// that is not well-formed (or an unknown encoding), 4810 for a document type declaration.
// Never throws for bad input.
int XmlLiteReadTree(const void* data, std::size_t size, XmlElement& root);
