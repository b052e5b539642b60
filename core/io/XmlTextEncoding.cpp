#include "core/io/XmlTextEncoding.h"

#include "core/base/Cp932.h"

#include <QStringEncoder>

namespace {

// CP932 bytes of the text; a character that CP932 lacks becomes a character reference.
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

bool XmlEncodingFromName(const QString& name, XmlEncoding& encoding)
{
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
    return {};
}

bool CanEncodeXmlName(QStringView name, XmlEncoding encoding)
{
    // '?' is no name character, so a '?' in the code page's bytes marks a character without a code.
    return encoding != XmlEncoding::ShiftJis || !vg::cp932::Encode(name).contains('?');
}
