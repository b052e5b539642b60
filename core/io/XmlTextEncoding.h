#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The encodings in which the program writes XML documents, known by the names that the documents'
// declarations carry.
enum class XmlEncoding { Utf8, Utf16, ShiftJis };

// The encoding of a name: "utf-8", "utf-16", "shift_jis", "windows-31j" or "cp932", in any letter
// case; false (encoding untouched) for any other name.
bool XmlEncodingFromName(const QString& name, XmlEncoding& encoding);

// The bytes of a document text: UTF-8 without a byte-order mark; UTF-16 little-endian with one;
// Shift_JIS as code page 932, where a character the code page lacks becomes a character reference
// (valid in texts and attribute values only: names must pass CanEncodeXmlName).
QByteArray EncodeXmlText(const QString& text, XmlEncoding encoding);

// Whether every character of a name has a code in the encoding (always for UTF-8 and UTF-16).
bool CanEncodeXmlName(QStringView name, XmlEncoding encoding);

// Whether every character of the text is one XML allows: no control character but tab, line feed
// and carriage return, no U+FFFE or U+FFFF, and no surrogate outside a pair.
bool IsXmlText(QStringView text);

// Whether the name is a non-empty XML name whose every character has a code in the encoding.
bool IsXmlName(QStringView name, XmlEncoding encoding);
