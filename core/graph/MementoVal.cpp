/*
 * Writes optional values (MementoVal) as text in XML elements and reads them back. The named form
 * works with a parent element. Its Save appends a child with that name only when the value is set.
 * Its Load answers false when no child has that name and otherwise takes the first one. The
 * element form puts the text into the given element itself, and empty text stands for no value
 * there. Rectangles and points are split at commas. A wrong count of parts throws inside the parse
 * helpers, and the CRect and CPoint loaders turn that into false.
 */
#include "core/graph/MementoVal.h"

#include "core/base/Base64.h"
#include "core/base/TextConv.h"
#include "core/base/XmlElement.h"
#include "core/graph/PixelMath.h"

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// An empty name writes nothing, so a value saved under an empty name is dropped instead of
// producing a nameless child.
void AppendValueChild(const QString& name, XmlElement& parent, const QString& text)
{
    if (name.isEmpty())
        return;
    parent.AddChild(std::make_unique<XmlElement>(name, text));
}

// The text of the first child named `name`; null when there is none.
const QString* FindValueText(const XmlElement& parent, const QString& name)
{
    const XmlElement* child = parent.FindChild(name);
    return child ? &child->text : nullptr;
}

// Keeps the first set bit of the horizontal group (0x10, 0x20, 0x40) and of the vertical group
// (0x01, 0x02, 0x04), defaulting to 0x10 and 0x01. For example, 0x36 gives 0x10 | 0x02 = 0x12.
BYTE NormalizeAlignment(BYTE v)
{
    const BYTE horizontal = (v & 0x10) ? 0x10 : (v & 0x20) ? 0x20 : (v & 0x40) ? 0x40 : 0x10;
    const BYTE vertical = (v & 0x01) ? 0x01 : (v & 0x02) ? 0x02 : (v & 0x04) ? 0x04 : 0x01;
    return BYTE(horizontal | vertical);
}

// The numbers of rectangles and points (positions, areas) are bounded as pixel offsets are, so
// that the layout's sums and differences of a few of them cannot overflow an int however the file
// was made. No value a program writes comes near the bound. Single integers (widths, sizes,
// counts) and the four sides of paddings and margins are kept as read, so that a document saved
// again holds them unchanged; what draws or lays out with them bounds them itself.
int Bounded(int value)
{
    return std::clamp(value, -vngGraph::PixelMath::kPixelLimit, vngGraph::PixelMath::kPixelLimit);
}

// `text` cut at every comma (empty parts count), each part read as a C _wtoi. Any other number
// of parts than `count` throws std::runtime_error naming the codec.
std::vector<int> ParseIntList(const QString& text, qsizetype count, const char* codec)
{
    // QString::split keeps empty parts by default, so "1,,3,4" counts as four parts.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != count) {
        // The message names the codec and includes the offending text.
        throw std::runtime_error(
            QStringLiteral("書式が違います。%1 str=%2").arg(QLatin1String(codec), text).toStdString());
    }
    std::vector<int> values;
    values.reserve(std::size_t(count));
    for (const QString& part : parts)
        values.push_back(ParseCInt(part));
    return values;
}

// Four sides (a padding or margin), as read.
RECT ParseSidesText(const QString& text)
{
    // Not clamped, because paddings and margins are kept as read.
    const std::vector<int> v = ParseIntList(text, 4, "MementoVal<CRect>");
    return RECT{v[0], v[1], v[2], v[3]};
}

RECT ParseRectText(const QString& text)
{
    // Reads the four parts like a padding, then clamps each coordinate to plus or minus
    // kPixelLimit.
    const RECT r = ParseSidesText(text);
    return RECT{Bounded(r.left), Bounded(r.top), Bounded(r.right), Bounded(r.bottom)};
}

POINT ParsePointText(const QString& text)
{
    const std::vector<int> v = ParseIntList(text, 2, "MementoVal<CPoint>");
    return POINT{Bounded(v[0]), Bounded(v[1])};
}

// Plain decimals with no spaces, the form ParseSidesText reads back.
QString RectText(const RECT& r)
{
    return QString::asprintf("%d,%d,%d,%d", int(r.left), int(r.top), int(r.right), int(r.bottom));
}

} // namespace

// int ----------------------------------------------------------------------------------------

template <>
void MementoVal<int>::Save(const QString& name, XmlElement& parent, const MementoVal& value,
                           const char* format)
{
    // The caller's printf format decides the text, so it must consume one int. Load reads the text
    // back with ParseIntText.
    if (value)
        AppendValueChild(name, parent, QString::asprintf(format, *value));
}

template <>
bool MementoVal<int>::Load(MementoVal& value, const XmlElement& parent, const QString& name)
{
    const QString* text = FindValueText(parent, name);
    if (!text)
        return false;
    // Load answers true whenever the child exists, whatever ParseIntText makes of its text.
    value = ParseIntText(*text);
    return true;
}

// LOGPEN (pen style) ---------------------------------------------------------------------------

template <>
void MementoVal<LOGPEN>::Save(const QString& name, XmlElement& parent, const MementoVal& value,
                              const char* format)
{
    if (value)
        AppendValueChild(name, parent, QString::asprintf(format, *value));
}

template <>
bool MementoVal<LOGPEN>::Load(MementoVal& value, const XmlElement& parent, const QString& name)
{
    const QString* text = FindValueText(parent, name);
    if (!text)
        return false;
    // The parsed int passes through UINT, so -1 wraps to 0xFFFFFFFF.
    value = UINT(ParseIntText(*text));
    return true;
}

// BYTE -----------------------------------------------------------------------------------------

template <>
void MementoVal<BYTE>::Save(const QString& name, XmlElement& parent, const MementoVal& value,
                            const char* format)
{
    // Passed as unsigned to match unsigned conversions such as %X in the caller's format.
    if (value)
        AppendValueChild(name, parent, QString::asprintf(format, unsigned(*value)));
}

template <>
bool MementoVal<BYTE>::Load(MementoVal& value, const XmlElement& parent, const QString& name)
{
    const QString* text = FindValueText(parent, name);
    if (!text)
        return false;
    // Only the low eight bits are kept, so a parsed 511 becomes 255.
    value = BYTE(ParseCUnsignedLong(*text, 0) & 0xFF);
    return true;
}

template <>
void MementoVal<BYTE>::Save(const MementoVal& value, XmlElement& element)
{
    // Two uppercase hex digits, or empty text for no value, which Load turns back into reset.
    element.text = value ? QString::asprintf("0x%02X", unsigned(*value)) : QString();
}

template <>
bool MementoVal<BYTE>::Load(MementoVal& value, const XmlElement& element)
{
    if (element.text.isEmpty())
        value.reset();
    else
        value = BYTE(ParseIntText(element.text) & 0xFF);
    // Every text counts as success, including empty text.
    return true;
}

// COLORREF / DWORD -----------------------------------------------------------------------------

template <>
void MementoVal<COLORREF>::Save(const QString& name, XmlElement& parent, const MementoVal& value,
                                const char* format)
{
    if (value)
        AppendValueChild(name, parent, QString::asprintf(format, *value));
}

template <>
bool MementoVal<COLORREF>::Load(MementoVal& value, const XmlElement& parent, const QString& name)
{
    const QString* text = FindValueText(parent, name);
    if (!text)
        return false;
    value = ParseCUnsignedLong(*text, 0);
    return true;
}

template <>
void MementoVal<COLORREF>::Save(const MementoVal& value, XmlElement& element)
{
    // Eight uppercase hex digits, for example 0x000000FF, or empty text for no value.
    element.text = value ? QString::asprintf("0x%08X", *value) : QString();
}

template <>
bool MementoVal<COLORREF>::Load(MementoVal& value, const XmlElement& element)
{
    if (element.text.isEmpty())
        value.reset();
    else
        value = DWORD(ParseIntText(element.text));
    return true;
}

// Alignment ------------------------------------------------------------------------------------

template <>
void MementoVal<Alignment>::Save(const QString& name, XmlElement& parent, const MementoVal& value)
{
    // A fixed two-digit lowercase hex form, so the caller supplies no format.
    if (value)
        AppendValueChild(name, parent, QString::asprintf("0x%02x", unsigned(*value)));
}

template <>
bool MementoVal<Alignment>::Load(MementoVal& value, const XmlElement& parent, const QString& name)
{
    const QString* text = FindValueText(parent, name);
    if (!text)
        return false;
    // Normalised so that a restored alignment always holds exactly one horizontal and one vertical
    // bit.
    value = NormalizeAlignment(BYTE(ParseCUnsignedLong(*text, 0) & 0xFF));
    return true;
}

// LOGFONT (rotation code) ----------------------------------------------------------------------

template <>
void MementoVal<LOGFONT>::Save(const QString& name, XmlElement& parent, const MementoVal& value)
{
    // The rotation code is written as a signed decimal.
    if (value)
        AppendValueChild(name, parent, QString::asprintf("%d", int(*value)));
}

template <>
bool MementoVal<LOGFONT>::Load(MementoVal& value, const XmlElement& parent, const QString& name)
{
    const QString* text = FindValueText(parent, name);
    if (!text)
        return false;
    // Truncated to BYTE, so 256 reads as 0.
    value = BYTE(ParseIntText(*text));
    return true;
}

// double ---------------------------------------------------------------------------------------

template <>
void MementoVal<double>::Save(const QString& name, XmlElement& parent, const MementoVal& value)
{
    if (!value)
        return;
    // The double's raw bytes in memory order are Base64 encoded. Every bit pattern, NaN and
    // infinities included, comes back exactly on the same byte order.
    std::vector<unsigned char> bytes(sizeof(double));
    std::memcpy(bytes.data(), &*value, sizeof(double));
    AppendValueChild(name, parent, Base64EncodeToString(bytes));
}

template <>
bool MementoVal<double>::Load(MementoVal& value, const XmlElement& parent, const QString& name)
{
    const QString* text = FindValueText(parent, name);
    if (!text)
        return false;
    // Every Base64 text decodes to fewer bytes than it has characters.
    std::vector<unsigned char> bytes(std::size_t(text->size()) + 1);
    const int count = Base64Decode(text->constData(), int(text->size()), bytes.data(),
                                   int(bytes.size()));
    // Text that does not decode to exactly eight bytes loads as 0.0, and Load still reports
    // success.
    double decoded = 0.0;
    if (count == int(sizeof(double)))
        std::memcpy(&decoded, bytes.data(), sizeof(double));
    value = decoded;
    return true;
}

// QString --------------------------------------------------------------------------------------

template <>
void MementoVal<QString>::Save(const QString& name, XmlElement& parent, const MementoVal& value)
{
    if (value)
        AppendValueChild(name, parent, *value);
}

template <>
bool MementoVal<QString>::Load(MementoVal& value, const XmlElement& parent, const QString& name)
{
    const QString* text = FindValueText(parent, name);
    if (!text)
        return false;
    // Empty text loads as an empty string, which is still a set value.
    value = *text;
    return true;
}

// CRect ----------------------------------------------------------------------------------------

template <>
void MementoVal<CRect>::Save(const QString& name, XmlElement& parent, const MementoVal& value)
{
    if (value)
        AppendValueChild(name, parent, RectText(*value));
}

template <>
bool MementoVal<CRect>::Load(MementoVal& value, const XmlElement& parent, const QString& name)
{
    const QString* text = FindValueText(parent, name);
    if (!text)
        return false;
    // A text without exactly four parts leaves the value as it was and reports failure.
    try {
        value = ParseRectText(*text);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

template <>
void MementoVal<CRect>::Save(const MementoVal& value, XmlElement& element)
{
    // Empty text stands for no value, so an unset rectangle round-trips through the element form.
    element.text = value ? RectText(*value) : QString();
}

template <>
bool MementoVal<CRect>::Load(MementoVal& value, const XmlElement& element)
{
    if (element.text.isEmpty()) {
        value.reset();
        return true;
    }
    try {
        // Unlike the named form, the element form keeps the four numbers as read, without
        // clamping.
        value = ParseSidesText(element.text);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// CPoint ---------------------------------------------------------------------------------------

template <>
void MementoVal<CPoint>::Save(const QString& name, XmlElement& parent, const MementoVal& value)
{
    // Plain decimals "x,y", the form ParsePointText reads back.
    if (value)
        AppendValueChild(name, parent, QString::asprintf("%d,%d", int(value->x), int(value->y)));
}

template <>
bool MementoVal<CPoint>::Load(MementoVal& value, const XmlElement& parent, const QString& name)
{
    const QString* text = FindValueText(parent, name);
    if (!text)
        return false;
    // A text without exactly two parts leaves the value as it was and reports failure. Otherwise
    // both coordinates are clamped to plus or minus kPixelLimit.
    try {
        value = ParsePointText(*text);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}
