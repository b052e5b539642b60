#pragma once

// The common frame of every Sky Locker reply: a 16-byte header (tag, status, record count,
// continuation; little-endian) and a body of UTF-8 comma-separated lines or, for a file fetch, a
// binary table with the file bytes. Also the field readers that the parsers share.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>

namespace SkyLkr {

inline constexpr int kStatusSuccess = 2000;
inline constexpr std::size_t kHeaderSize = 16;

class SkyLkrRequestParser {
public:
    virtual ~SkyLkrRequestParser() = default;

    // [first, end) is the answer followed by the one 0 byte that the request appends. Checks the
    // header, then reads the body. Nonzero = good; the status word and the message tell why not.
    int Parse(const char* first, const char* end);

    int StatusWord() const { return m_statusWord; }
    const QString& Message() const { return m_message; }

protected:
    // A tag of exactly 4 characters; another length throws the client's invalid-argument error.
    explicit SkyLkrRequestParser(std::string_view tag);

    // The body reader; the range is that of Parse, header already checked.
    virtual int ParseBody(const char* first, const char* end) = 0;

    static std::uint16_t HeaderCount(const char* first);
    static std::uint32_t HeaderContinuation(const char* first);
    // The body's UTF-8 text up to its first 0 byte (never past end).
    static QString BodyText(const char* first, const char* end);

    QString m_message;

private:
    int m_statusWord = 0; // 0 until a header with a status other than 2000 was seen
    std::string m_tag;
};

// Reads one line of plain fields (split at ',' and lone CR; no quotes, nothing trimmed, empty
// fields kept) and steps past its LF or CR LF; a ',' or CR right before the end of the text adds no
// field. `fields` is emptied first. Returns the line's field count, 0 at the end of the text (a 0
// character or its length).
int SplitCsvLine(QStringList& fields, const QString& text, qsizetype& pos);

// Field readers with the C library's rules: "0x" + text read by wcstoul with base detection.
std::uint32_t HexFieldToUInt(const QString& text);
// A whole decimal number text as a raw sample value; kRawNoData when it is not one.
std::uint16_t DecimalToRawValue(const QString& text);
// An optional sign, digits without a leading 0 (unless it is the only one), an optional '.'
// with digits, an optional exponent with digits. On success `pos` is after the number.
bool IsNumberText(const QString& text, qsizetype& pos);

} // namespace SkyLkr

namespace my::str {

// Reads one record of double-quoted fields separated by ',' (blanks and tabs around fields
// skipped, "" inside a field for one quote, CR inside a field kept) ending at CR LF, LF or the
// end of the text. Returns 1 when a record was read; 0 on a syntax error, `pos` back at the
// record's start.
int ParseCSV(QStringList& fields, const QString& text, qsizetype& pos);

} // namespace my::str
