#pragma once

#include "platform/draw/GdiTypes.h"

#include <QString>

#include <optional>

struct XmlElement;

// Codec tag of a text alignment byte (horizontal 0x10 left, 0x20 centre, 0x40 right; vertical
// 0x01 top, 0x02 middle, 0x04 bottom). Never defined: it only selects the codec.
struct Alignment;

// What a codec tag stores. Most tags store themselves; the GDI structure tags select the one field
// that mementos keep of them.
template <class Tag>
struct MementoValTraits {
    using Value = Tag;
};
template <>
struct MementoValTraits<LOGPEN> {
    using Value = UINT;  // the pen style
};
template <>
struct MementoValTraits<LOGFONT> {
    using Value = BYTE;  // the rotation code: 0 none, 1 90, 2 180, 3 270 degrees
};
template <>
struct MementoValTraits<Alignment> {
    using Value = BYTE;
};

// One optional value of a memento (absent until set) with the text codec of its tag. The texts are
// a file format; numbers are written and read in the C locale.
//
// Child placement: Save(name, parent, value[, format]) appends one child element named `name`
// holding the value's text when the value is present; Load(value, parent, name) reads the first
// child of that name, answers false and leaves the value as it was when there is none.
// Own-text placement (single-value mementos): Save(value, element) makes the value's text the
// element's own text (empty when absent); Load(value, element) reads it back, an empty text giving
// an absent value.
//
// Codecs (tag: value type, placement, text written / read):
//   int:       int,   child, `format` ("%d") / decimal-or-hex (ParseIntText); never fails
//   LOGPEN:    UINT,  child ("lopn_style"), `format` of the pen style / decimal-or-hex
//   BYTE:      BYTE,  child, `format` ("0x%02X") / C literal (wcstoul base 0), low 8 bits
//              own text (the axis type): "0x%02X" / decimal-or-hex, low 8 bits
//   COLORREF:  32-bit, child, `format` ("0x%08X", "0x%06X", "%d") / C literal
//   (= DWORD)  own text (the glyph flag word): "0x%08X" / decimal-or-hex
//   Alignment: BYTE,  child, "0x%02x" / C literal, low 8 bits, then normalised so that exactly one
//              horizontal and one vertical bit are set (the first of 0x10, 0x20, 0x40, else 0x10;
//              the first of 0x1, 0x2, 0x4, else 0x1)
//   LOGFONT:   BYTE,  child ("rotation"), "%d" / decimal-or-hex
//   double:    double, child, Base64 of the 8 bytes in memory order / exactly 8 decoded bytes give
//              the value, any other text gives 0.0 (present, answers true)
//   QString:   QString, child, the text itself / the child's text
//   CRect:     RECT,  child, "%d,%d,%d,%d" (left, top, right, bottom) / exactly 4 comma-separated
//              parts, each a C _wtoi bounded to [-PixelMath::kPixelLimit, PixelMath::kPixelLimit];
//              any other count answers false and leaves the value unchanged
//              own text (padding, margin): as the child, but each part kept as read (layout
//              takes DeviceSides of them); an empty text is absent and answers true
//   CPoint:    POINT, child ("origin"), "%d,%d" / exactly 2 parts, as the rectangle
template <class Tag>
class MementoVal : public std::optional<typename MementoValTraits<Tag>::Value> {
public:
    using Value = typename MementoValTraits<Tag>::Value;
    using std::optional<Value>::optional;

    MementoVal& operator=(const Value& value)
    {
        std::optional<Value>::operator=(value);
        return *this;
    }
    MementoVal& operator=(std::nullopt_t)
    {
        this->reset();
        return *this;
    }

    // Codecs whose text form the kind chooses (int, LOGPEN, BYTE, COLORREF).
    static void Save(const QString& name, XmlElement& parent, const MementoVal& value,
                     const char* format);
    // Codecs with a fixed text form (Alignment, LOGFONT, double, QString, CRect, CPoint).
    static void Save(const QString& name, XmlElement& parent, const MementoVal& value);
    static bool Load(MementoVal& value, const XmlElement& parent, const QString& name);

    // Own-text codecs (BYTE, COLORREF/DWORD, CRect).
    static void Save(const MementoVal& value, XmlElement& element);
    static bool Load(MementoVal& value, const XmlElement& element);
};

template <>
void MementoVal<int>::Save(const QString&, XmlElement&, const MementoVal&, const char*);
template <>
bool MementoVal<int>::Load(MementoVal&, const XmlElement&, const QString&);

template <>
void MementoVal<LOGPEN>::Save(const QString&, XmlElement&, const MementoVal&, const char*);
template <>
bool MementoVal<LOGPEN>::Load(MementoVal&, const XmlElement&, const QString&);

template <>
void MementoVal<BYTE>::Save(const QString&, XmlElement&, const MementoVal&, const char*);
template <>
bool MementoVal<BYTE>::Load(MementoVal&, const XmlElement&, const QString&);
template <>
void MementoVal<BYTE>::Save(const MementoVal&, XmlElement&);
template <>
bool MementoVal<BYTE>::Load(MementoVal&, const XmlElement&);

template <>
void MementoVal<COLORREF>::Save(const QString&, XmlElement&, const MementoVal&, const char*);
template <>
bool MementoVal<COLORREF>::Load(MementoVal&, const XmlElement&, const QString&);
template <>
void MementoVal<COLORREF>::Save(const MementoVal&, XmlElement&);
template <>
bool MementoVal<COLORREF>::Load(MementoVal&, const XmlElement&);

template <>
void MementoVal<Alignment>::Save(const QString&, XmlElement&, const MementoVal&);
template <>
bool MementoVal<Alignment>::Load(MementoVal&, const XmlElement&, const QString&);

template <>
void MementoVal<LOGFONT>::Save(const QString&, XmlElement&, const MementoVal&);
template <>
bool MementoVal<LOGFONT>::Load(MementoVal&, const XmlElement&, const QString&);

template <>
void MementoVal<double>::Save(const QString&, XmlElement&, const MementoVal&);
template <>
bool MementoVal<double>::Load(MementoVal&, const XmlElement&, const QString&);

template <>
void MementoVal<QString>::Save(const QString&, XmlElement&, const MementoVal&);
template <>
bool MementoVal<QString>::Load(MementoVal&, const XmlElement&, const QString&);

template <>
void MementoVal<CRect>::Save(const QString&, XmlElement&, const MementoVal&);
template <>
bool MementoVal<CRect>::Load(MementoVal&, const XmlElement&, const QString&);
template <>
void MementoVal<CRect>::Save(const MementoVal&, XmlElement&);
template <>
bool MementoVal<CRect>::Load(MementoVal&, const XmlElement&);

template <>
void MementoVal<CPoint>::Save(const QString&, XmlElement&, const MementoVal&);
template <>
bool MementoVal<CPoint>::Load(MementoVal&, const XmlElement&, const QString&);
