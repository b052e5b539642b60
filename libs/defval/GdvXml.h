#pragma once

// The library's writers and readers of default-value documents (UTF-8 XML, root "GDV", one
// element per object kind, the groups "Overall", "View" and "Font", one element per key whose
// text is the value). Numbers are written "%d" and colours "0x%08X" in the C locale; read by
// the C rules with the base from the prefix and a 32-bit result ("-1", "4294967295" and
// "0xFFFFFFFF" are all -1, "010" is 8, "08" is 0, text without a number 0). Lookups take the
// first child of a name.

#include <QByteArray>
#include <QString>

#include <memory>

struct XmlElement;
class CMFCPropertyGridProperty;
class CMFCPropertyGridColorProperty;

namespace vndefval {

// A new "GDV" root with the attribute version = "3"; the caller owns it.
std::unique_ptr<XmlElement> WriteGdvRoot();
// A child `name` of `parent` whose text is `value` in `format` (null: "%d").
void GdvAddInt(const QString& name, const char16_t* format, XmlElement& parent, int value);
// A child whose text is "%d,%d,%d,%d" of the four values (left, top, right, bottom).
void GdvAddQuad(const QString& name, int left, int top, int right, int bottom, XmlElement& parent);
// A child whose text is the item's value as text.
void GdvAddItemText(const CMFCPropertyGridProperty& item, XmlElement& parent, const QString& name);

// False (out unchanged) for an empty text; else the number of the text.
bool GdvReadUInt(const XmlElement& element, int& out);
// False when there is no child `name`; else GdvReadUInt of the first one.
bool GdvReadChildUInt(int& out, const XmlElement& parent, const QString& name);
// Exactly four comma-separated fields (empty fields count), each read as _wtoi reads it; false
// (outs unchanged) for an empty text or another number of fields.
bool GdvParseQuad(int& left, int& top, int& right, int& bottom, const XmlElement& element);
bool GdvReadChildQuad(int& left, int& top, int& right, int& bottom, const XmlElement& parent, const QString& name);

// When the child exists: the item's value becomes its text; otherwise nothing happens.
void GdvSetItemText(CMFCPropertyGridProperty& item, const XmlElement& parent, const QString& name);
// When the child exists: the item's value becomes the number of its text (0 when empty).
void GdvSetItemInt(CMFCPropertyGridProperty& item, const XmlElement& parent, const QString& name);
// When the child exists: the item's colour becomes the number of its text (0 when empty) and its
// modified mark follows the committed colour.
void GdvSetItemColor(CMFCPropertyGridColorProperty& item, const XmlElement& parent, const QString& name);

// The tree as a UTF-8 document with one zero byte appended; false when the writer failed (a
// character that XML 1.0 cannot carry), `text` then unchanged.
bool WriteGdvText(const XmlElement& root, QByteArray& text);
// A document of the path's elements ("GDV/Legend": trimmed of "/" at both ends, one element per
// part, each the only child of the one before, no attributes) with `group` below the last one.
std::unique_ptr<XmlElement> BuildPageXmlText(const QString& path, std::unique_ptr<XmlElement> group);

}  // namespace vndefval
