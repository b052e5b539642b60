/*
 * Checks the common header of every Sky Locker answer and supplies the text readers the parsers
 * share. Parse verifies the length, tag and status word before handing the body to the derived
 * ParseBody. The header also carries a record count and a continuation time. SplitCsvLine reads
 * the plain comma lines, my::str::ParseCSV reads the quoted ones, and DecimalToRawValue turns
 * decimal text into the 16-bit raw form of a value.
 */
#include "libs/advancedopen/cloud/SkyLkrRequestParser.h"

#include "libs/advancedopen/cloud/SkyLkrHttp.h"
#include "libs/advancedopen/cloud/SkyLkrValues.h"

#include "core/base/TextConv.h"

#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cmath>

namespace SkyLkr {

namespace {

// The character at `pos`, 0 past the end, as the replies' texts end in a 0 character.
char16_t At(const QString& text, qsizetype pos)
{
    return pos < text.size() ? text.at(pos).unicode() : u'\0';
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

qsizetype SkipDigits(const QString& text, qsizetype pos)
{
    while (IsDigit(At(text, pos)))
        ++pos;
    return pos;
}

} // namespace

SkyLkrRequestParser::SkyLkrRequestParser(std::string_view tag) : m_tag(tag)
{
    if (m_tag.size() != 4)
        throw varnel::WinHttp::Exception{varnel::WinHttp::kE_INVALIDARG, QString()};
}

int SkyLkrRequestParser::Parse(const char* first, const char* end)
{
    m_statusWord = 0;
    m_message.clear();
    // The answer must be longer than the header; a header alone is rejected.
    if (end - first <= static_cast<std::ptrdiff_t>(kHeaderSize)) {
        m_message = QStringLiteral("received data is not SLS response data. (1)");
        return 0;
    }
    if (std::string_view(first, 4) != m_tag) {
        m_message = QStringLiteral("received data is not SLS response data. (2)");
        return 0;
    }
    // The status is a little-endian word right after the four tag bytes. A failure keeps it in
    // m_statusWord, so status 3 on "SLFG" gives "SLFG (error code = 3)".
    const int status = qFromLittleEndian<quint16>(first + 4);
    if (status != kStatusSuccess) {
        m_statusWord = status;
        m_message = QStringLiteral("%1 (error code = %2)")
                        .arg(MultiByteToWString(QByteArray::fromStdString(m_tag), CP_ACP))
                        .arg(status);
        return 0;
    }
    const int result = ParseBody(first, end);
    // A ParseBody that succeeds without setting a message gets "OK".
    if (result != 0 && m_message.isEmpty())
        m_message = QStringLiteral("OK");
    return result;
}

std::uint16_t SkyLkrRequestParser::HeaderCount(const char* first)
{
    // The record count is the little-endian word at offset 6, and the continuation below is the
    // 32-bit value at offset 8.
    return qFromLittleEndian<quint16>(first + 6);
}

std::uint32_t SkyLkrRequestParser::HeaderContinuation(const char* first)
{
    return qFromLittleEndian<quint32>(first + 8);
}

QString SkyLkrRequestParser::BodyText(const char* first, const char* end)
{
    const char* body = first + kHeaderSize;
    // The body is UTF-8 text up to the first 0 byte or the end of the range.
    return QString::fromUtf8(body, std::find(body, end, '\0') - body);
}

int SplitCsvLine(QStringList& fields, const QString& text, qsizetype& pos)
{
    fields.clear();
    // Fields end at a comma, CR, LF or the end of text, and a line ends at LF or CR LF, so
    // "a,b\r\nc" gives a and b and leaves pos at c.
    if (At(text, pos) == u'\0')
        return 0;
    for (;;) {
        qsizetype stop = pos;
        for (char16_t c = At(text, stop); c != u',' && c != u'\r' && c != u'\n' && c != u'\0';
             c = At(text, stop))
            ++stop;
        fields.append(text.mid(pos, stop - pos));
        pos = stop;
        const char16_t c = At(text, pos);
        if (c == u'\0')
            break;
        if (c == u'\n' || (c == u'\r' && At(text, pos + 1) == u'\n')) {
            pos += c == u'\n' ? 1 : 2;
            break;
        }
        // A lone CR separates fields like a comma does; a comma at the very end of the text adds
        // no empty last field.
        ++pos; // ',' or a lone CR
        if (At(text, pos) == u'\0')
            break;
    }
    return static_cast<int>(fields.size());
}

std::uint32_t HexFieldToUInt(const QString& text)
{
    // The 0x prefix makes the base-0 parse read the field as hexadecimal.
    return ParseCUnsignedLong(QString(QStringLiteral("0x") + text), 0);
}

bool IsNumberText(const QString& text, qsizetype& pos)
{
    qsizetype at = pos;
    if (At(text, at) == u'+' || At(text, at) == u'-')
        ++at;
    // Accepts an optional sign, digits with no leading 0 before another digit, an optional
    // fraction and an optional exponent. "012" and ".5" are rejected, "1." stops before the dot,
    // and pos moves only on success.
    if (!IsDigit(At(text, at)) || (At(text, at) == u'0' && IsDigit(At(text, at + 1))))
        return false;
    at = SkipDigits(text, at);
    if (At(text, at) == u'.' && IsDigit(At(text, at + 1)))
        at = SkipDigits(text, at + 1);
    if (At(text, at) == u'e' || At(text, at) == u'E') {
        qsizetype exponent = at + 1;
        if (At(text, exponent) == u'+' || At(text, exponent) == u'-')
            ++exponent;
        if (IsDigit(At(text, exponent)))
            at = SkipDigits(text, exponent);
    }
    pos = at;
    return true;
}

std::uint16_t DecimalToRawValue(const QString& text)
{
    qsizetype pos = 0;
    if (!IsNumberText(text, pos) || At(text, pos) != u'\0')
        return kRawNoData;
    // The value is scaled to tenths, rounded half away from zero, offset by 1000 and cut to 16
    // bits: "23.4" gives 1234 and "-5" gives 950.
    long double x = static_cast<long double>(ParseCDouble(text)) * 10;
    x = x > 0 ? x + 0.5L : x - 0.5L;
    // Beyond the int range the conversion gives the C runtime's indefinite integer, INT_MIN.
    const long double truncated = std::trunc(x);
    const int tenths = truncated >= static_cast<long double>(INT_MIN) &&
                               truncated <= static_cast<long double>(INT_MAX)
                           ? static_cast<int>(truncated)
                           : INT_MIN;
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(tenths) + 1000u);
}

} // namespace SkyLkr

namespace my::str {

namespace {

using SkyLkr::At;

qsizetype SkipBlanks(const QString& text, qsizetype pos)
{
    while (At(text, pos) == u' ' || At(text, pos) == u'\t')
        ++pos;
    return pos;
}

// One double-quoted field from `pos` (blanks already skipped); false on a syntax error.
bool ReadQuotedField(const QString& text, qsizetype& pos, QString& field)
{
    // A field must start with a quote, and a doubled quote inside it stands for one quote, so
    // "a""b" reads as a"b. An LF or the end of text before the closing quote is a syntax error.
    if (At(text, pos) != u'"')
        return false;
    ++pos;
    for (;;) {
        const char16_t c = At(text, pos);
        if (c == u'\0' || c == u'\n')
            return false;
        if (c == u'"') {
            if (At(text, pos + 1) != u'"') {
                ++pos;
                return true;
            }
            ++pos;
        }
        field.append(QChar(c));
        ++pos;
    }
}

} // namespace

int ParseCSV(QStringList& fields, const QString& text, qsizetype& pos)
{
    fields.clear();
    qsizetype at = pos;
    for (;;) {
        at = SkipBlanks(text, at);
        QString field;
        if (!ReadQuotedField(text, at, field))
            return 0;
        fields.append(field);
        at = SkipBlanks(text, at);
        const char16_t c = At(text, at);
        if (c == u',') {
            ++at;
            if (At(text, at) == u'\0')
                break;
            continue;
        }
        // A record ends at LF, CR LF or the end of text, and anything else after a field fails the
        // parse. Blanks around fields are skipped, and pos moves only on success.
        if (c == u'\n')
            ++at;
        else if (c == u'\r' && At(text, at + 1) == u'\n')
            at += 2;
        else if (c != u'\0')
            return 0;
        break;
    }
    pos = at;
    return 1;
}

} // namespace my::str
