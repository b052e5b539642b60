#pragma once

#include <QStringView>

#include <cstddef>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>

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

// Result codes of XmlLiteWalkTree and XmlLiteReadTree (0 = success).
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

// Takes the character data of chosen elements instead of their `text`, piece by piece as the
// walk meets it, so that a long text (Base64 sample data) is never held whole.
class XmlLiteTextSink {
public:
    virtual ~XmlLiteTextSink() = default;

    // The name of the elements the sink may take; printable ASCII.
    virtual std::string_view ElementName() const = 0;
    // Asked once for each element of that name as it opens (linked into its parent, attributes
    // read, no children yet): whether its character data goes to the sink. The `text` of an
    // element taken stays empty.
    virtual bool Takes(const XmlElement& element) = 0;
    // One run of character data of a taken element, a run as the walk delimits them (white space
    // only included), all before the element ends: BeginRun, the pieces in order, EndRun. A piece
    // is either `ascii`, printable ASCII characters and white space as the document holds them
    // (line breaks not yet turned into line feeds: CR LF and a lone CR each stand for one LF), or
    // `text` as the parser hands it over.
    virtual void BeginRun(const XmlElement& element) = 0;
    virtual void AppendRun(std::string_view ascii) = 0;
    virtual void AppendRun(QStringView text) = 0;
    virtual void EndRun() = 0;
};

// Walks an XML document, building the elements that `sink` hands out and reporting their starts
// and ends; the character data of the elements that `textSink` takes goes to it instead of into
// their text (null: none is taken). The encoding comes from the byte-order mark or the XML
// declaration (UTF-8 when neither names one); Shift_JIS (also named windows-31j, cp932, MS_Kanji,
// csShiftJIS, csWindows31J) is read by the CP932 table of Cp932.h, the other encodings the text
// codecs know by the codecs; bytes that are no character of the encoding make the text not
// well-formed. Element and attribute names are local names; namespace declarations are ordinary
// attributes. Whitespace-only text, CDATA, comments and processing instructions are skipped; of
// several text runs of one element the last stays. Returns 0 on success, 4800 for text that is not
// well-formed (or an unknown encoding; the elements keep what was read), 4810 for a document type
// declaration. Never throws for bad input; exceptions of the sinks pass through.
//
// `size` bytes at `data`: 6001 for null data, 0 for size 0.
int XmlLiteWalkTree(const void* data, std::size_t size, XmlLiteTreeSink& sink, XmlLiteTextSink* textSink = nullptr);
// The bytes that `input` holds, read in pieces: the document is never held whole. A stream
// without bytes gives 0; a failing stream counts as its end.
int XmlLiteWalkTree(std::istream& input, XmlLiteTreeSink& sink, XmlLiteTextSink* textSink = nullptr);

// XmlLiteWalkTree into `root` (cleared first) as the document element and new elements below it;
// an empty input leaves the root cleared.
int XmlLiteReadTree(const void* data, std::size_t size, XmlElement& root);
int XmlLiteReadTree(std::istream& input, XmlElement& root, XmlLiteTextSink* textSink);
