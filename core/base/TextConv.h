#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <string>

// Code pages as the conversions take them.
constexpr unsigned int CP_ACP = 0;       // the ANSI code page: CP932 (Japanese Shift_JIS, Windows form)
constexpr unsigned int CP_UTF8 = 65001;

// Code pages known: CP_ACP and 932 (the same), CP_UTF8; any other gives an empty result.
// Every conversion reads its input up to the first NUL. A character that the target code page
// lacks becomes '?'; input bytes that are invalid in the source code page become U+FFFD.

// Wide text to the ANSI code page.
std::string WideToAnsi(const QString& text);
// Wide text to the given code page.
std::string WideToAnsi(const QString& text, unsigned int codePage);
std::string WStringToAnsi(const QString& text);          // WideToAnsi(text)
std::string WideToAnsiFromCString(const QString& text);  // WideToAnsi(text)

// Multibyte text in the given code page to wide text. A null pointer gives an empty text.
QString MultiByteToWString(const char* text, unsigned int codePage);
QString MultiByteToWString(const QByteArray& text, unsigned int codePage);
QString StdStringToWString(const std::string& text, unsigned int codePage);
QString StdStringToCString(const std::string& text, unsigned int codePage);  // StdStringToWString
QString Utf8ToWide(const std::string& text, unsigned int codePage);          // StdStringToWString
QString Utf8ToCString(const std::string& text);  // StdStringToWString(text, CP_UTF8)

// The C library's number readers over wide text, with 32-bit results as on the system the
// files come from: leading white space (space, \t \n \v \f \r) skipped, an optional sign,
// reading stops at the first character that does not fit, no digits gives 0.
// wcstoul: base 2..36, or 0 to detect "0x"/"0X" (hexadecimal), a leading "0" (octal), else
// decimal; base 16 also accepts the "0x" prefix. A minus sign negates modulo 2^32; a magnitude
// beyond 32 bits gives 4294967295. Any other base gives 0.
unsigned int ParseCUnsignedLong(QStringView text, int base);
// _wtoi: decimal; beyond the int range gives INT_MAX or INT_MIN.
int ParseCInt(QStringView text);

// wcstod in the C locale: the leading floating-point number after white space (decimal with an
// optional exponent, or the C library's hexadecimal, "inf" and "nan" forms); 0 when there is none.
// A magnitude beyond the double range gives an infinity, one below it 0 or a subnormal.
double ParseCDouble(QStringView text);

// A text of at least 3 characters starting "0x"/"0X": wcstoul base 0 taken as int (so
// "0xFFFFFFFF" gives -1); any other text: _wtoi.
int ParseIntText(QStringView text);
