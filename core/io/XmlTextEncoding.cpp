/*
 * Turns a document text into bytes in one of three encodings, and tests names and texts against
 * XML's character rules. EncodeXmlText passes UTF-8 and UTF-16 to QStringEncoder and Shift_JIS to
 * EncodeCp932. EncodeCp932 walks the text one code point at a time and replaces each character
 * that code page 932 lacks with a decimal character reference. IsXmlText and IsXmlName share
 * AllCodePoints, which joins surrogate pairs before a test sees them. IsXmlName also asks
 * CanEncodeXmlName, because a reference cannot stand inside a name.
 */
#include "core/io/XmlTextEncoding.h"

#include "core/base/Cp932.h"

#include <QStringEncoder>

namespace {

// CP932 bytes of the text; a character that CP932 lacks becomes a character reference.
QByteArray EncodeCp932(const QString& text)
{
    QByteArray out;
    // One byte per UTF-16 unit is exact for ASCII text; wider characters grow the array as they
    // come.
    out.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            out.append(static_cast<char>(c.unicode()));
            ++i;
            continue;
        }
        // A high surrogate followed by a low one is one character of two units; a lone surrogate
        // is encoded by itself.
        const qsizetype units = c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QStringView one(text.constData() + i, units);
        const QByteArray bytes = vg::cp932::Encode(one);
        // A literal '?' is ASCII and was copied above, so a "?" here can only be the encoder's
        // mark for a missing character.
        if (bytes == "?") {
            const char32_t code = units == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : c.unicode();
            // For the pair D83D DE00 the code is 0x1F600, which is written as "&#128512;".
            out.append("&#").append(QByteArray::number(static_cast<quint32>(code))).append(';');
        } else {
            out.append(bytes);
        }
        i += units;
    }
    return out;
}

bool IsXmlChar(char32_t c)
{
    // The ranges leave out the surrogates D800 to DFFF and the code points U+FFFE and U+FFFF.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

bool IsNameStartChar(char32_t c)
{
    return c == u':' || c == u'_' || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')
        || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF)
        || (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D)
        || (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF)
        || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c)
{
    return IsNameStartChar(c) || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9') || c == 0xB7
        || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Calls `accept` with each code point of the text; a lone surrogate is given as itself, which no
// test accepts.
template <class Accept>
bool AllCodePoints(QStringView text, Accept accept)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (text[i].isSurrogate()) {
            return false;
        }
        if (!accept(c))
            return false;
    }
    return true;
}

}  // namespace

bool XmlEncodingFromName(const QString& name, XmlEncoding& encoding)
{
    // Compared in lower case, so "UTF-8", "Utf-8" and "utf-8" all match.
    const QString lower = name.toLower();
    if (lower == u"utf-8")
        encoding = XmlEncoding::Utf8;
    else if (lower == u"utf-16")
        encoding = XmlEncoding::Utf16;
    else if (lower == u"shift_jis" || lower == u"windows-31j" || lower == u"cp932")
        encoding = XmlEncoding::ShiftJis;
    else
        return false;
    return true;
}

QByteArray EncodeXmlText(const QString& text, XmlEncoding encoding)
{
    switch (encoding) {
    case XmlEncoding::Utf8:
        return QStringEncoder(QStringEncoder::Utf8).encode(text);
    case XmlEncoding::Utf16:
        return QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom).encode(text);
    case XmlEncoding::ShiftJis:
        return EncodeCp932(text);
    }
    // Reached only for a value outside the three enumerators, and gives no bytes.
    return {};
}

bool CanEncodeXmlName(QStringView name, XmlEncoding encoding)
{
    // '?' is no name character, so a '?' in the code page's bytes marks a character without a code.
    return encoding != XmlEncoding::ShiftJis || !vg::cp932::Encode(name).contains('?');
}

bool IsXmlText(QStringView text)
{
    return AllCodePoints(text, IsXmlChar);
}

bool IsXmlName(QStringView name, XmlEncoding encoding)
{
    bool first = true;
    // `first` belongs to this call, so each name starts again with the name-start test.
    auto accept = [&first](char32_t c) {
        const bool ok = first ? IsNameStartChar(c) : IsNameChar(c);
        first = false;
        return ok;
    };
    // The empty check comes first because AllCodePoints accepts an empty text. The code-page test
    // encodes the whole name, so it runs last.
    return !name.isEmpty() && AllCodePoints(name, accept) && CanEncodeXmlName(name, encoding);
}
