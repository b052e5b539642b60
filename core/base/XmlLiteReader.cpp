#include "core/base/XmlLiteReader.h"

#include "core/base/Cp932.h"
#include "core/base/XmlElement.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using VnGraphFileLib::FileStuff::XmlLiteHelperException;

namespace {

// Bytes read from a stream at a time. Small enough that a program's first read writes few new
// pages (each first write of a page is slow on some machines), large enough for few reads.
constexpr std::size_t kPieceSize = 64 * 1024;
constexpr std::size_t kHeadSize = 1024;  // bytes looked at for the XML declaration

bool IsXmlSpace(char16_t u)
{
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r';
}

// Characters that stand for themselves in element content of every encoding read byte-wise here,
// and that the parser would hand over unchanged but for line breaks: printable ASCII and white
// space, without the markup starts '<' and '&' and without ']' (of a forbidden "]]>").
constexpr std::array<bool, 256> kPlainAscii = [] {
    std::array<bool, 256> plain{};
    for (unsigned c = 0x20; c < 0x7F; ++c)
        plain[c] = c != '<' && c != '&' && c != ']';
    plain['\t'] = plain['\n'] = plain['\r'] = true;
    return plain;
}();

// Whether all 64 bytes at `bytes` are plain ASCII, tested 16 lanes at a time: the bulk of a
// sample text.
bool AllPlainAscii64(const char* bytes)
{
    using Lanes = unsigned char __attribute__((vector_size(16)));
    auto notPlain = [bytes](int i) {
        Lanes v;
        std::memcpy(&v, bytes + 16 * i, sizeof v);
        return ((v < 0x20) & (v != '\t') & (v != '\n') & (v != '\r')) | (v >= 0x7F) | (v == '<') | (v == '&') |
               (v == ']');
    };
    const auto any = notPlain(0) | notPlain(1) | notPlain(2) | notPlain(3);
    std::uint64_t halves[2];
    static_assert(sizeof any == sizeof halves);
    std::memcpy(halves, &any, sizeof halves);
    return (halves[0] | halves[1]) == 0;
}

std::size_t PlainAsciiLength(std::string_view bytes)
{
    std::size_t n = 0;
    while (n + 64 <= bytes.size() && AllPlainAscii64(bytes.data() + n))
        n += 64;
    while (n < bytes.size() && kPlainAscii[static_cast<unsigned char>(bytes[n])])
        ++n;
    return n;
}

// The bytes of a document: those read and not yet used, and reading more.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::string_view Pending() const = 0;
    virtual void Use(std::size_t n) = 0;
    // Reads more bytes behind the pending ones; false at the end of the input.
    virtual bool ReadMore() = 0;
    // Whether bytes handed out stay where they are until the parse ends.
    virtual bool Stays() const = 0;
};

class MemorySource final : public ByteSource {
public:
    MemorySource(const char* data, std::size_t size) : bytes_(data, size) {}

    std::string_view Pending() const override { return bytes_; }
    void Use(std::size_t n) override { bytes_.remove_prefix(n); }
    bool ReadMore() override { return false; }
    bool Stays() const override { return true; }

private:
    std::string_view bytes_;
};

class StreamSource final : public ByteSource {
public:
    explicit StreamSource(std::istream& input) : input_(input) {}

    std::string_view Pending() const override { return {buffer_.data() + begin_, end_ - begin_}; }
    void Use(std::size_t n) override { begin_ += n; }
    bool ReadMore() override
    {
        if (begin_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        }
        if (buffer_.size() < end_ + kPieceSize)
            buffer_.resize(end_ + kPieceSize);
        input_.read(buffer_.data() + end_, static_cast<std::streamsize>(kPieceSize));
        const auto read = static_cast<std::size_t>(input_.gcount());
        end_ += read;
        return read > 0;
    }
    bool Stays() const override { return false; }

private:
    std::istream& input_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

// Who turns the document's bytes into characters.
enum class Decoding {
    Utf8,    // the parser, as UTF-8
    Cp932,   // the CP932 table; the parser gets text
    Parser,  // the parser, by the byte-order mark or the declaration
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

bool IsCp932Name(std::string_view name)
{
    for (const std::string_view known : {"Shift_JIS", "MS_Kanji", "csShiftJIS", "Windows-31J", "csWindows31J", "cp932"}) {
        if (EqualsIgnoringCase(name, known))
            return true;
    }
    return false;
}

bool IsSpaceByte(char c)
{
    return IsXmlSpace(char16_t(static_cast<unsigned char>(c)));
}

// The decoding of a document that starts with `head`: by the encoding its XML declaration names
// (after a UTF-8 byte-order mark), else UTF-8 unless its first bytes hold a zero or a UTF-16
// byte-order mark. Whatever cannot be read plainly here is left to the parser.
Decoding DecodingOf(std::string_view head)
{
    const bool utf8Mark = head.starts_with("\xEF\xBB\xBF");
    if (utf8Mark)
        head.remove_prefix(3);
    if (!head.starts_with("<?xml") || head.size() < 6 || !IsSpaceByte(head[5])) {
        if (utf8Mark)
            return Decoding::Utf8;
        const bool plain = head.size() >= 2 && head[0] != '\0' && head[1] != '\0' && !head.starts_with("\xFE\xFF") &&
                           !head.starts_with("\xFF\xFE");
        return plain ? Decoding::Utf8 : Decoding::Parser;
    }
    // The pseudo-attributes of the declaration: name = "value" or 'value'.
    std::size_t i = 5;
    auto skipSpace = [&] {
        while (i < head.size() && IsSpaceByte(head[i]))
            ++i;
    };
    bool named = false;
    std::string_view encoding;
    for (;;) {
        skipSpace();
        if (head.substr(i).starts_with("?>"))
            break;
        const std::size_t nameStart = i;
        while (i < head.size() && ((head[i] >= 'a' && head[i] <= 'z') || (head[i] >= 'A' && head[i] <= 'Z')))
            ++i;
        const std::string_view name = head.substr(nameStart, i - nameStart);
        skipSpace();
        if (name.empty() || i >= head.size() || head[i] != '=')
            return Decoding::Parser;
        ++i;
        skipSpace();
        if (i >= head.size() || (head[i] != '"' && head[i] != '\''))
            return Decoding::Parser;
        const std::size_t close = head.find(head[i], i + 1);
        if (close == std::string_view::npos)
            return Decoding::Parser;
        if (name == "encoding") {
            named = true;
            encoding = head.substr(i + 1, close - i - 1);
        }
        i = close + 1;
    }
    if (!named || EqualsIgnoringCase(encoding, "UTF-8"))
        return Decoding::Utf8;
    return IsCp932Name(encoding) ? Decoding::Cp932 : Decoding::Parser;
}

// The length of the longest end of `bytes` that is the start of `tag` but not the whole tag.
std::size_t PartialTagAtEnd(std::string_view bytes, std::string_view tag)
{
    for (std::size_t n = std::min(bytes.size(), tag.size() - 1); n > 0; --n) {
        if (bytes.substr(bytes.size() - n) == tag.substr(0, n))
            return n;
    }
    return 0;
}

// Walks the elements of the reader's nodes. A run of character data (entity references already
// replaced) is one text node; a run of white space only is skipped, and so are CDATA sections,
// comments and processing instructions. A text node replaces the text of the innermost open
// element, so of several runs split by child elements the last stays. The runs of the elements
// the text sink takes go to it instead.
class ElementWalk {
public:
    ElementWalk(XmlLiteTreeSink& sink, XmlLiteTextSink* textSink) : sink_(sink), textSink_(textSink)
    {
        if (textSink_ != nullptr) {
            const std::string_view name = textSink_->ElementName();
            takenName_ = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
        }
    }

    void Handle(const QXmlStreamReader& reader, QXmlStreamReader::TokenType token)
    {
        openedTaken_ = false;
        if (token == QXmlStreamReader::Characters && !reader.isCDATA()) {
            StartRun();
            if (runTaken_)
                textSink_->AppendRun(reader.text());
            else
                run_ += reader.text();
            return;
        }
        EndRun();
        switch (token) {
        case QXmlStreamReader::StartElement: {
            XmlElement& element = sink_.NewElement(open_.empty() ? nullptr : open_.back().element);
            element.name = reader.name().toString();
            element.attributes.clear();
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element.attributes.insert_or_assign(attribute.name().toString(), attribute.value().toString());
            const bool taken = textSink_ != nullptr && element.name == takenName_ && textSink_->Takes(element);
            open_.push_back({&element, taken});
            openedTaken_ = taken;
            sink_.ElementStarted(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open_.empty()) {
                XmlElement& element = *open_.back().element;
                open_.pop_back();
                rootClosed_ = open_.empty();
                sink_.ElementEnded(element);
            }
            break;
        case QXmlStreamReader::DTD:
            throw XmlLiteHelperException(kXmlDocumentTypeDeclared, 0);
        default:
            break;
        }
    }

    // Character data of the element whose start tag was the last node, read past the parser.
    void AppendAscii(std::string_view ascii)
    {
        StartRun();
        textSink_->AppendRun(ascii);
    }

    // Ends the run of character data read so far, if any.
    void EndRun()
    {
        if (!inRun_)
            return;
        if (runTaken_) {
            textSink_->EndRun();
        } else if (!open_.empty() && !std::all_of(run_.cbegin(), run_.cend(), [](QChar c) { return IsXmlSpace(c.unicode()); })) {
            open_.back().element->text = run_;
        }
        run_.clear();
        inRun_ = false;
    }

    // Whether the last node handled (since Forget) was the start of an element the text sink takes.
    bool OpenedTaken() const { return openedTaken_; }
    void Forget() { openedTaken_ = false; }
    bool RootClosed() const { return rootClosed_; }

private:
    void StartRun()
    {
        if (inRun_)
            return;
        inRun_ = true;
        runTaken_ = !open_.empty() && open_.back().taken;
        if (runTaken_)
            textSink_->BeginRun(*open_.back().element);
    }

    struct OpenElement {
        XmlElement* element;
        bool taken;
    };

    XmlLiteTreeSink& sink_;
    XmlLiteTextSink* textSink_;
    QString takenName_;
    std::vector<OpenElement> open_;
    QString run_;
    bool inRun_ = false;
    bool runTaken_ = false;
    bool openedTaken_ = false;
    bool rootClosed_ = false;
};

// One parse: hands the source's bytes to the parser in pieces and the parser's nodes to the walk.
// When a text sink takes elements and the document's bytes are ASCII-compatible, the character
// data that follows the start tag of a taken element goes to the text sink as bytes, past the
// parser, for as long as it is plain ASCII: the tag is handed to the parser alone, so that the
// parser itself confirms it is a start tag in element content.
class Parse {
public:
    Parse(ByteSource& source, Decoding decoding, XmlLiteTreeSink& sink, XmlLiteTextSink* textSink)
        : source_(source), decoding_(decoding), walk_(sink, textSink)
    {
        reader_.setNamespaceProcessing(false);
        if (textSink != nullptr && decoding != Decoding::Parser)
            startTag_ = "<" + std::string(textSink->ElementName()) + ">";
    }

    void Run()
    {
        for (;;) {
            const std::string_view pending = source_.Pending();
            const std::size_t at = startTag_.empty() ? std::string_view::npos : pending.find(startTag_);
            if (at == std::string_view::npos) {
                Feed(pending.size() - (startTag_.empty() ? 0 : PartialTagAtEnd(pending, startTag_)), false);
                if (!Drain())
                    return;
                if (!source_.ReadMore()) {
                    FeedRest();
                    Drain();
                    return;
                }
                continue;
            }
            Feed(at, true);
            if (!Drain())
                return;
            walk_.Forget();
            Feed(startTag_.size(), true);
            if (!Drain())
                return;
            if (walk_.OpenedTaken())
                PassRun();
        }
    }

private:
    // Hands the first `n` pending bytes to the parser. `endsCharacter`: the byte after them starts
    // a character; otherwise a CP932 lead byte at their end waits for the next bytes.
    void Feed(std::size_t n, bool endsCharacter)
    {
        const std::string_view bytes = source_.Pending().substr(0, n);
        if (bytes.empty() || broken_)
            return;
        if (decoding_ != Decoding::Cp932) {
            const auto size = static_cast<qsizetype>(bytes.size());
            reader_.addData(source_.Stays() ? QByteArray::fromRawData(bytes.data(), size) : QByteArray(bytes.data(), size));
            source_.Use(bytes.size());
            return;
        }
        QString text;
        const vg::cp932::DecodedPiece piece = vg::cp932::DecodePiece(bytes.data(), bytes.size(), text);
        if (!text.isEmpty())
            reader_.addData(text);
        source_.Use(piece.used);
        broken_ = piece.invalid || (endsCharacter && piece.used < bytes.size());
    }

    // Hands every byte left in the input to the parser.
    void FeedRest()
    {
        for (;;) {
            Feed(source_.Pending().size(), false);
            if (!source_.ReadMore())
                break;
        }
        Feed(source_.Pending().size(), true);
        fedAll_ = true;
    }

    // Handles the parser's nodes until it needs more bytes (true) or the document ended (false).
    // Throws for a document that is not well-formed.
    bool Drain()
    {
        for (;;) {
            // A complete document is one whose parser meets the end of the bytes after the root:
            // from there on it gets all of them.
            if (walk_.RootClosed() && !fedAll_)
                FeedRest();
            const QXmlStreamReader::TokenType token = reader_.readNext();
            if (token == QXmlStreamReader::Invalid) {
                if (reader_.error() == QXmlStreamReader::PrematureEndOfDocumentError && !fedAll_ && !broken_)
                    return true;
                walk_.EndRun();
                throw XmlLiteHelperException(kXmlNotWellFormed, 0);
            }
            walk_.Handle(reader_, token);
            if (token == QXmlStreamReader::EndDocument) {
                walk_.EndRun();
                if (broken_)
                    throw XmlLiteHelperException(kXmlNotWellFormed, 0);
                return false;
            }
        }
    }

    // Hands the plain ASCII character data that follows a taken element's start tag to the text sink.
    void PassRun()
    {
        for (;;) {
            const std::string_view pending = source_.Pending();
            const std::size_t n = PlainAsciiLength(pending);
            if (n > 0) {
                walk_.AppendAscii(pending.substr(0, n));
                source_.Use(n);
            }
            if (n < pending.size() || !source_.ReadMore())
                return;
        }
    }

    ByteSource& source_;
    Decoding decoding_;
    QXmlStreamReader reader_;
    ElementWalk walk_;
    std::string startTag_;  // of the elements the text sink takes; empty: no bytes pass the parser
    bool fedAll_ = false;
    bool broken_ = false;   // bytes that are no CP932 characters ended the text handed over
};

int Walk(ByteSource& source, XmlLiteTreeSink& sink, XmlLiteTextSink* textSink)
{
    try {
        while (source.Pending().size() < kHeadSize && source.ReadMore()) {
        }
        if (source.Pending().empty())
            return 0;
        const Decoding decoding = DecodingOf(source.Pending());
        if (decoding == Decoding::Cp932 && source.Pending().starts_with("\xEF\xBB\xBF"))
            source.Use(3);
        Parse(source, decoding, sink, textSink).Run();
    } catch (const XmlLiteHelperException& e) {
        return e.code;
    }
    return 0;
}

// The sink of XmlLiteReadTree: the document element is the given root.
class TreeBuilder final : public XmlLiteTreeSink {
public:
    explicit TreeBuilder(XmlElement& root) : root_(root) {}

    XmlElement& NewElement(XmlElement* parent) override
    {
        return parent != nullptr ? *parent->AddChild(std::make_unique<XmlElement>()) : root_;
    }

private:
    XmlElement& root_;
};

}  // namespace

int XmlLiteWalkTree(const void* data, std::size_t size, XmlLiteTreeSink& sink, XmlLiteTextSink* textSink)
{
    if (data == nullptr)
        return kXmlNoData;
    MemorySource source(static_cast<const char*>(data), size);
    return Walk(source, sink, textSink);
}

int XmlLiteWalkTree(std::istream& input, XmlLiteTreeSink& sink, XmlLiteTextSink* textSink)
{
    StreamSource source(input);
    return Walk(source, sink, textSink);
}

int XmlLiteReadTree(const void* data, std::size_t size, XmlElement& root)
{
    root.Clear();
    TreeBuilder builder(root);
    return XmlLiteWalkTree(data, size, builder);
}

int XmlLiteReadTree(std::istream& input, XmlElement& root, XmlLiteTextSink* textSink)
{
    root.Clear();
    TreeBuilder builder(root);
    return XmlLiteWalkTree(input, builder, textSink);
}
